/*
 * Wraps a QTextEdit as an HTML editor driven by commands. Text enters through carregar, which
 * leaves it read-only until Edit is called, and leaves through HTMLText; the editing methods do
 * nothing until a first load sets m_temDocumento. Connected actions and buttons reach the methods
 * through ExecuteCommand. Changes of cursor, selection or format run estadoLer, which refreshes
 * the FIs flags, from which Bold, Italic and UnderLine toggle, and emits OnCommandChange.
 */
#include "client/controls/dd_HTMLEditor.h"

#include "platform/core/Prompts.h"
#include "platform/richtext/HtmlBody.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// CommandName indexes this list with the number of a TddHTMLEditorCommand, so the order here must
// follow that enum.
const char *const Comandos[] = {"insertunorderedlist", "Copy", "Paste", "Cut", "Redo", "Undo", "ForeColor", "Search",
                                "Outdent", "Indent", "InsertImage", "createlink", "tableInsert", "Italic",
                                "insertorderedlist", "Underline", "JustifyLeft", "JustifyCenter", "JustifyRight", "Bold",
                                "BackColor"};
// The left margin that one IdentLeft takes away once the block has no indent level left.
constexpr int Indentacao = 40;

// The point size that shows an HTML font size (1 to 7) as browsers do.
qreal pontos(int tamanhoHtml)
{
    static const qreal escala[] = {8, 10, 12, 14, 18, 24, 36};
    // Sizes outside 1 to 7 are clamped: 0 gives 8 points and 9 gives 36.
    return escala[qBound(1, tamanhoHtml, 7) - 1];
}

} // namespace

// Builds the text area with a hidden search bar below it, then fills the command lists and
// connects the state tracking. No document counts as loaded yet, so the editor starts read-only.
TddHTMLEditor::TddHTMLEditor(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("FHTMLEditor"));
    m_editor->setReadOnly(true);
    m_editor->setAcceptRichText(true);
    layout->addWidget(m_editor);

    m_localizar = new QWidget(this);
    m_localizar->setObjectName(QStringLiteral("barraLocalizar"));
    auto *barra = new QHBoxLayout(m_localizar);
    barra->setContentsMargins(2, 0, 2, 2);
    barra->addWidget(new QLabel(QStringLiteral("Localizar:"), m_localizar));
    m_localizarTexto = new QLineEdit(m_localizar);
    m_localizarTexto->setObjectName(QStringLiteral("edtLocalizar"));
    barra->addWidget(m_localizarTexto, 1);
    auto *anterior = new QPushButton(QStringLiteral("Anterior"), m_localizar);
    auto *proximo = new QPushButton(QStringLiteral("Próximo"), m_localizar);
    auto *fechar = new QToolButton(m_localizar);
    fechar->setText(QStringLiteral("×"));
    fechar->setToolTip(QStringLiteral("Fechar"));
    barra->addWidget(anterior);
    barra->addWidget(proximo);
    barra->addWidget(fechar);
    m_localizar->hide();
    layout->addWidget(m_localizar);
    // Enter in the search field searches forward, like the Próximo button.
    connect(m_localizarTexto, &QLineEdit::returnPressed, this, [this] { localizar(false); });
    connect(proximo, &QPushButton::clicked, this, [this] { localizar(false); });
    connect(anterior, &QPushButton::clicked, this, [this] { localizar(true); });
    connect(fechar, &QToolButton::clicked, m_localizar, &QWidget::hide);

    for (const char *comando : Comandos) {
        FCommandList.append(QLatin1String(comando));
        // One empty slot per command, so that the connect methods can assign by index without
        // growing the list.
        m_conectados.append(nullptr);
    }
    // Each of these signals can mean different formatting under the cursor, so the flags are read
    // again.
    for (auto sinal : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged})
        connect(m_editor, sinal, this, &TddHTMLEditor::estadoLer);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &TddHTMLEditor::estadoLer);
    // Gives an invalid colour when the dialog is cancelled, which ExecuteCommand takes as "change
    // nothing".
    m_corEscolher = [this](const QColor &atual) {
        QColorDialog dialogo(atual, this);
        dialogo.setOption(QColorDialog::DontUseNativeDialog);
        return dialogo.exec() == QDialog::Accepted ? dialogo.selectedColor() : QColor();
    };
}

TddHTMLEditor::~TddHTMLEditor() = default;

// The single way in for a whole new text: the stream, file, Edit and setHTMLText paths end here. A
// text being edited becomes read-only again.
void TddHTMLEditor::carregar(const QString &html)
{
    m_editor->setReadOnly(true);
    HtmlBody::load(*m_editor->document(), html);
    // The text just loaded is the starting point for the modified mark, which SaveToStream clears
    // as well.
    m_editor->document()->setModified(false);
    // Must be set before estadoLer, which returns at once without a document.
    m_temDocumento = true;
    estadoLer();
}

void TddHTMLEditor::LoadFromStream(QIODevice *AStream)
{
    if (!AStream)
        return;
    // A device that arrives closed is opened here and left open for its owner to close.
    if (!AStream->isOpen() && !AStream->open(QIODevice::ReadOnly))
        return;
    // The text is read from the beginning, wherever the device stood.
    AStream->seek(0);
    carregar(QString::fromUtf8(AStream->readAll()));
}

void TddHTMLEditor::LoadFromFile(const QString &AFileName)
{
    QFile arquivo(AFileName);
    // When the file is missing or can't be opened, the current text stays as it is.
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
        return;
    LoadFromStream(&arquivo);
}

void TddHTMLEditor::LoadDocumentFromStream(QIODevice *Stream)
{
    LoadFromStream(Stream);
}

void TddHTMLEditor::SaveToStream(QIODevice *AStream)
{
    if (!m_temDocumento || !AStream)
        return;
    // The device must already be open for writing; unlike LoadFromStream, this method doesn't open
    // it.
    AStream->seek(0);
    // The body's lines are joined again and wrapped in a minimal page, encoded as UTF-8 to match
    // what LoadFromStream reads.
    AStream->write(QStringLiteral("<html><body>%1</body></html>").arg(HTMLText().join(QLatin1Char('\n'))).toUtf8());
    m_editor->document()->setModified(false);
}

void TddHTMLEditor::SaveToFile(const QString &AFileName)
{
    QFile arquivo(AFileName);
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        SaveToStream(&arquivo);
}

void TddHTMLEditor::Edit()
{
    if (m_temDocumento)
        m_editor->setReadOnly(false);
}

// Stores nothing: it ends the editing that Edit started by making the text read-only. SaveToStream
// and SaveToFile do the writing.
void TddHTMLEditor::Save()
{
    if (m_temDocumento)
        m_editor->setReadOnly(true);
}

// Loads the text in either case; AutoEdit decides whether it can be changed right away or waits
// for Edit().
void TddHTMLEditor::Edit(const QString &Text, bool AutoEdit)
{
    carregar(Text);
    if (AutoEdit)
        Edit();
}

bool TddHTMLEditor::Editavel() const
{
    return m_temDocumento && !m_editor->isReadOnly();
}

QStringList TddHTMLEditor::HTMLText() const
{
    if (!m_temDocumento)
        return {};
    const QString corpo = HtmlBody::write(*m_editor->document());
    // Splitting an empty string would give a list with one empty line, so an empty body is
    // answered with an empty list.
    return corpo.isEmpty() ? QStringList() : corpo.split(QLatin1Char('\n'));
}

void TddHTMLEditor::setHTMLText(const QStringList &linhas)
{
    carregar(linhas.join(QLatin1Char('\n')));
}

void TddHTMLEditor::InsertHTMLcode(const QString &HTMLcode)
{
    // insertHtml replaces the selection if there is one; CreateLink relies on this.
    if (m_temDocumento)
        m_editor->textCursor().insertHtml(HtmlBody::prepare(HTMLcode));
}

QString TddHTMLEditor::TextoSelecionado() const
{
    if (!m_temDocumento)
        return {};
    // Going through the fragment gives ordinary line breaks, where QTextCursor::selectedText()
    // would put Unicode paragraph separators.
    return m_editor->textCursor().selection().toPlainText();
}

// The shared path of the character formats. The callback fills an empty format with just the
// properties to change, and the merge leaves the others alone, so making a word bold keeps its
// colour. With a selection the selected text changes, otherwise what is typed next.
void TddHTMLEditor::formatar(const std::function<void(QTextCharFormat &)> &mudar)
{
    if (!m_temDocumento)
        return;
    QTextCharFormat formato;
    mudar(formato);
    m_editor->mergeCurrentCharFormat(formato);
    // Called directly so the flags are up to date on return, whether or not the merge sent a
    // signal.
    estadoLer();
}

void TddHTMLEditor::FonteDefinir(const QString &FonteNome)
{
    formatar([&](QTextCharFormat &f) { f.setFontFamilies(QStringList{FonteNome}); });
}

void TddHTMLEditor::FonteTamanho(int Tamanho)
{
    const int html = FonteTamanhoHtml(Tamanho);
    formatar([html](QTextCharFormat &f) {
        // The adjustment records the distance from HTML size 3 and the point size sets how large
        // the text shows: size 5 gives +2 and 18 points.
        f.setProperty(QTextFormat::FontSizeAdjustment, html - 3);
        f.setFontPointSize(pontos(html));
    });
}

// Opens the search bar with the current selection as the text to find, itself selected so that
// typing replaces it.
void TddHTMLEditor::Search()
{
    if (!m_temDocumento)
        return;
    m_localizar->show();
    m_localizarTexto->setText(TextoSelecionado());
    m_localizarTexto->setFocus();
    m_localizarTexto->selectAll();
}

void TddHTMLEditor::localizar(bool paraTras)
{
    const QString texto = m_localizarTexto->text();
    if (texto.isEmpty())
        return;
    const QTextDocument::FindFlags opcoes = paraTras ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // find starts at the cursor and selects the match, so calling again moves on to the next one.
    if (!m_editor->find(texto, opcoes)) {
        // From the other end once.
        QTextCursor inicio(m_editor->document());
        if (paraTras)
            inicio.movePosition(QTextCursor::End);
        m_editor->setTextCursor(inicio);
        // The second try covers the whole document. If it fails too, the cursor stays at the end
        // it started from.
        m_editor->find(texto, opcoes);
    }
}

// Acts as a toggle: the style the current list already has takes the selected blocks out of it,
// while another style, or no list, makes a new list of them. Copying estilo to a numbered list
// from a bulleted one therefore changes its kind in one step.
void TddHTMLEditor::listaAlternar(int estilo)
{
    if (!m_temDocumento)
        return;
    QTextCursor cursor = m_editor->textCursor();
    QTextList *lista = cursor.currentList();
    if (lista && lista->format().style() == QTextListFormat::Style(estilo)) {
        // Out of the list: each selected block goes back to a plain paragraph.
        const QTextBlock fim = m_editor->document()->findBlock(cursor.selectionEnd());
        for (QTextBlock b = m_editor->document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
            if (QTextList *l = b.textList())
                l->remove(b);
            QTextCursor c(b);
            // Read after the block has left the list, because remove hands the list's indent over
            // to the block; the next line clears it.
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            c.setBlockFormat(f);
            // Tested after the work, so the block holding the end of the selection is changed as
            // well.
            if (b == fim)
                break;
        }
    } else {
        QTextListFormat formato;
        formato.setStyle(QTextListFormat::Style(estilo));
        cursor.createList(formato);
    }
    estadoLer();
}

void TddHTMLEditor::BulletList() { listaAlternar(QTextListFormat::ListDisc); }
void TddHTMLEditor::NumberedList() { listaAlternar(QTextListFormat::ListDecimal); }
void TddHTMLEditor::Copy() { if (m_temDocumento) m_editor->copy(); }
void TddHTMLEditor::Paste() { if (m_temDocumento) m_editor->paste(); }
void TddHTMLEditor::Cut() { if (m_temDocumento) m_editor->cut(); }
void TddHTMLEditor::Redo() { if (m_temDocumento) m_editor->redo(); }
void TddHTMLEditor::Undo() { if (m_temDocumento) m_editor->undo(); }

void TddHTMLEditor::SetForegroundColor(const QColor &AColor)
{
    formatar([&](QTextCharFormat &f) { f.setForeground(AColor); });
}

void TddHTMLEditor::SetBackGroundColor(const QColor &AColor)
{
    formatar([&](QTextCharFormat &f) { f.setBackground(AColor); });
}

void TddHTMLEditor::IdentRight()
{
    if (!m_temDocumento)
        return;
    QTextCursor cursor = m_editor->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    f.setIndent(f.indent() + 1);
    cursor.setBlockFormat(f);
}

// Takes away indent levels first and then left margin, down to zero. A block with no level and a
// margin of 60 goes to 20, then to 0.
void TddHTMLEditor::IdentLeft()
{
    if (!m_temDocumento)
        return;
    QTextCursor cursor = m_editor->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    if (f.indent() > 0)
        f.setIndent(f.indent() - 1);
    else
        f.setLeftMargin(qMax<qreal>(0, f.leftMargin() - Indentacao));
    cursor.setBlockFormat(f);
}

void TddHTMLEditor::InsertImage()
{
    if (!m_temDocumento)
        return;
    const std::optional<QString> endereco = Prompts::text(QStringLiteral("Endereço da imagem:"), QStringLiteral("https://"));
    // A cancelled prompt and a blank address both insert nothing. The address is escaped because
    // it goes inside a quoted attribute.
    if (endereco && !endereco->trimmed().isEmpty())
        InsertHTMLcode(QStringLiteral("<img src=\"") + HtmlBody::escape(endereco->trimmed()) + QStringLiteral("\">"));
}

void TddHTMLEditor::CreateLink()
{
    // Empty without a document too, so this one test covers both cases.
    const QString selecionado = TextoSelecionado();
    if (selecionado.isEmpty())
        return;
    const std::optional<QString> endereco = Prompts::text(QStringLiteral("Endereço do link:"), QStringLiteral("https://www."));
    // The selection is replaced by the link, with the selected text put back in it as escaped
    // plain text.
    if (endereco && !endereco->trimmed().isEmpty())
        InsertHTMLcode(QStringLiteral("<a href=\"") + HtmlBody::escape(endereco->trimmed()) + QStringLiteral("\">")
                       + HtmlBody::escape(selecionado) + QStringLiteral("</a>"));
}

void TddHTMLEditor::InsertTable()
{
    if (!m_temDocumento)
        return;
    QTextTableFormat formato;
    formato.setBorder(1);
    // Two rows and two columns, at the cursor.
    m_editor->textCursor().insertTable(2, 2, formato);
}

void TddHTMLEditor::Bold()
{
    // The new state is fixed before formatar runs, since the merge can change FIsBold through
    // estadoLer. It is the opposite of the state at the cursor and goes to the whole selection.
    const bool negrito = !FIsBold;
    formatar([negrito](QTextCharFormat &f) { f.setFontWeight(negrito ? QFont::Bold : QFont::Normal); });
}

void TddHTMLEditor::Italic()
{
    const bool italico = !FIsItalic;
    formatar([italico](QTextCharFormat &f) { f.setFontItalic(italico); });
}

void TddHTMLEditor::UnderLine()
{
    const bool sublinhado = !FIsUnderLine;
    formatar([sublinhado](QTextCharFormat &f) { f.setFontUnderline(sublinhado); });
}

void TddHTMLEditor::alinhar(Qt::Alignment alinhamento)
{
    if (!m_temDocumento)
        return;
    m_editor->setAlignment(alinhamento);
    // Setting the alignment doesn't move the cursor, so the state is read here explicitly.
    estadoLer();
}

// AlignAbsolute keeps left as left in right-to-left paragraphs, where Qt would otherwise swap the
// sides.
void TddHTMLEditor::AlignLeft() { alinhar(Qt::AlignLeft | Qt::AlignAbsolute); }
void TddHTMLEditor::AlignCenter() { alinhar(Qt::AlignHCenter); }
void TddHTMLEditor::AlignRight() { alinhar(Qt::AlignRight | Qt::AlignAbsolute); }

void TddHTMLEditor::estadoLer()
{
    if (!m_temDocumento)
        return;
    const QTextCursor cursor = m_editor->textCursor();
    const QTextCharFormat f = cursor.charFormat();
    FIsBold = f.fontWeight() >= QFont::Bold;
    FIsItalic = f.fontItalic();
    FIsUnderLine = f.fontUnderline();
    const Qt::Alignment a = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    FIsAlignCenter = a == Qt::AlignHCenter;
    FIsAlignRight = a == Qt::AlignRight;
    FIsAlignLeft = !FIsAlignCenter && !FIsAlignRight && a != Qt::AlignJustify;
    const QTextList *lista = cursor.currentList();
    const QTextListFormat::Style estilo = lista ? lista->format().style() : QTextListFormat::ListStyleUndefined;
    // Qt numbers the bullet styles from -1 (disc) to -3 (square) and the numbered ones from -4
    // down. ListDecimal, at -4, falls outside the range and counts as numbered.
    FIsBulletedList = lista && estilo < 0 && estilo >= QTextListFormat::ListSquare;
    FIsNumberedList = lista && !FIsBulletedList;
    // Sent at each reading, even when no flag has changed, so a listener should just refresh its
    // buttons.
    emit OnCommandChange();
}

void TddHTMLEditor::ExecuteCommand(TddHTMLEditorCommand EditorCommand)
{
    using C = TddHTMLEditorCommand;
    switch (EditorCommand) {
    case C::hecBulletList: BulletList(); break;
    case C::hecCopy: Copy(); break;
    case C::hecPaste: Paste(); break;
    case C::hecCut: Cut(); break;
    case C::hecRedo: Redo(); break;
    case C::hecUndo: Undo(); break;
    case C::hecSearch: Search(); break;
    case C::hecIdentLeft: IdentLeft(); break;
    case C::hecIdentRight: IdentRight(); break;
    case C::hecInsertImage: InsertImage(); break;
    case C::hecCreateLink: CreateLink(); break;
    case C::hecInsertTable: InsertTable(); break;
    case C::hecItalic: Italic(); break;
    case C::hecNumberedList: NumberedList(); break;
    case C::hecUnderLine: UnderLine(); break;
    case C::hecAlignLeft: AlignLeft(); break;
    case C::hecAlignCenter: AlignCenter(); break;
    case C::hecAlignRight: AlignRight(); break;
    case C::hecBold: Bold(); break;
    case C::hecForegroundColor:
    case C::hecBackGroundColor: {
        const bool frente = EditorCommand == C::hecForegroundColor;
        const QTextCharFormat atual = m_editor->currentCharFormat();
        // The picker opens on the colour at the cursor, text or background according to the
        // command.
        const QColor cor = m_corEscolher(frente ? atual.foreground().color() : atual.background().color());
        if (!cor.isValid())
            return;
        if (frente)
            SetForegroundColor(cor);
        else
            SetBackGroundColor(cor);
        break;
    }
    }
}

QString TddHTMLEditor::CommandName(TddHTMLEditorCommand EditorCommand) const
{
    // A number outside the list gives an empty name.
    return FCommandList.value(int(EditorCommand));
}

QObject *TddHTMLEditor::CommandObject(TddHTMLEditorCommand EditorCommand) const
{
    // Null while nothing is connected to the command.
    return m_conectados.value(int(EditorCommand));
}

void TddHTMLEditor::ConnectActionToCommand(TddHTMLEditorCommand EditorCommand, QAction *Action)
{
    if (!Action)
        return;
    // Only the latest object is remembered for CommandObject; one connected earlier still runs the
    // command.
    m_conectados[int(EditorCommand)] = Action;
    connect(Action, &QAction::triggered, this, [this, EditorCommand] { ExecuteCommand(EditorCommand); });
}

bool TddHTMLEditor::ConnectClickableControlToCommand(TddHTMLEditorCommand EditorCommand, QWidget *AControl)
{
    // The cast also fails for a null pointer, so that case returns false like a widget that isn't
    // a button.
    auto *botao = qobject_cast<QAbstractButton *>(AControl);
    if (!botao)
        return false;
    m_conectados[int(EditorCommand)] = botao;
    connect(botao, &QAbstractButton::clicked, this, [this, EditorCommand] { ExecuteCommand(EditorCommand); });
    return true;
}

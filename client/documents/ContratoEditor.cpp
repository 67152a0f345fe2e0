/*
 * Edits the rich text of one template row, held in DESCRICAO of the dataset modelos(), and writes
 * it back as RTF on saving. The constructor wires the window, the first showEvent loads the row,
 * and from then on the text lives in the QTextDocument until btnSalvarClick posts and applies it.
 * The document's modified flag decides in SalvarPerguntar whether the user is asked before the
 * text is left. The undo captions come from m_tipoAtual, which has to be set before an edit
 * because the undo signal copies it into m_desfazer. The margins take a separate path, through a
 * DataBinder on configuracoes().
 */
#include "client/documents/ContratoEditor.h"

#include "client/documents/ContratoEditorTexto.h"
#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "common/editor/ModuloEditor.h"
#include "common/editor/RichEditTexto.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_ContratoEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBlock>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

using namespace ContratoEditorTexto;

namespace {

const QString Crlf = QStringLiteral("\r\n");

} // namespace

TfrmContratoEditor::TfrmContratoEditor(TSM &sm, ModulosCliente &modulos, TEditor &editor, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmContratoEditor>()), m_sm(sm), m_modulos(modulos), m_editor(editor)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Utils.Tela = QStringLiteral("Cadastro de Contrato");
    Utils.FieldLog = QStringLiteral("TITULO");
    Utils.DataSetTela = &modelos();
    Utils.Ligar(modulos.DMO(), sm);
    Excecao.Ligar(Utils, modelos());
    if (!configuracoes().isActive())
        configuracoes().open();
    // The margins panel is bound to the settings dataset, which has to be open by now;
    // MargemConfirmar later sends or reloads the panel through this binder.
    m_margens = std::make_unique<DataBinder>(m_ui->pnMargens, configuracoes());

    QTextEdit &texto = *m_ui->reEditor;
    new ContratoDestaque(texto.document());
    auto *regua = new ContratoRegua(texto, m_ui->pnlRegua);
    auto *reguaLayout = new QVBoxLayout(m_ui->pnlRegua);
    reguaLayout->setContentsMargins(0, 0, 0, 0);
    reguaLayout->addWidget(regua);
    // Both objects need the filter: key presses reach the QTextEdit itself, while mouse and drop
    // events are delivered to its viewport.
    texto.installEventFilter(this);
    texto.viewport()->installEventFilter(this);
    setAcceptDrops(true);
    texto.setAcceptDrops(true);

    m_posicao = new QLabel(this);
    m_modificado = new QLabel(this);
    m_ui->StatusBar->addWidget(m_posicao);
    m_ui->StatusBar->addWidget(m_modificado);

    // The order matters: menusCriar looks up by name the actions and colour menus that
    // ferramentasCriar creates. The slots connected below use these actions too, so they are wired
    // afterwards.
    ferramentasCriar();
    menusCriar();
    connect(&texto, &QTextEdit::cursorPositionChanged, this, [this] { estadoAtualizar(); });
    connect(texto.document(), &QTextDocument::modificationChanged, this, [this] { estadoAtualizar(); });
    // One label is kept per undo level, so that m_desfazer runs parallel to the document's own
    // undo stack. A new edit makes the document drop its redo steps, hence the redo labels go as
    // well.
    connect(texto.document(), &QTextDocument::undoCommandAdded, this, [this] {
        m_desfazer.append(m_tipoAtual);
        m_refazer.clear();
        estadoAtualizar();
    });
    connect(&texto, &QTextEdit::copyAvailable, this, [this](bool sim) {
        m_acoes.value(QStringLiteral("Recortar"))->setEnabled(sim);
        m_acoes.value(QStringLiteral("Copiar"))->setEnabled(sim);
    });
    // The clipboard outlives this window; passing this as the context object ends the connection
    // when the dialog is destroyed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { m_acoes.value(QStringLiteral("Colar"))->setEnabled(m_ui->reEditor->canPaste()); });

    // The activated signal reports a choice by the user only, so filling the box in code does not
    // come through here and showEvent calls the slot itself.
    connect(m_ui->cbCadastros, &QComboBox::activated, this, [this] { cbCadastrosClick(); });
    connect(m_ui->btnInserir, &QToolButton::clicked, this, [this] { executar([this] { btnInserirClick(); }); });
    connect(m_ui->btnMargemOk, &QPushButton::clicked, this, [this] { executar([this] { MargemConfirmar(true); }); });
    connect(m_ui->btnMargemCancelar, &QPushButton::clicked, this, [this] { executar([this] { MargemConfirmar(false); }); });
    connect(m_ui->btnSaberMais, &QToolButton::clicked, this,
            [] { MensagemInformacao(QStringLiteral("As margens gravadas aqui, serão usadas em todos os outros contratos e cartas.")); });

    // Default file dialogs behind a replaceable hook. A cancelled dialog gives an empty name,
    // which the callers take as nothing to do.
    ArquivoEscolher = [this](bool salvar) {
        const QString filtro = QStringLiteral("Rich Text (*.rtf);;Texto (*.txt);;Todos os arquivos (*)");
        return salvar ? QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Como"), QString(), filtro)
                      : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), QCoreApplication::applicationDirPath(), filtro);
    };
}

// executar leaves the global handler pointing at this window's Excecao. It is reset here, or it
// would dangle once the member is gone; a handler that another window has set since then is left
// alone.
TfrmContratoEditor::~TfrmContratoEditor()
{
    if (TException::ExceptionAtual() == &Excecao)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmContratoEditor::modelos() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsContratoCadastro"));
}

ClientDataSet &TfrmContratoEditor::configuracoes() const
{
    return m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
}

// Runs a user action with this window's Excecao as the current handler. It is set again on each
// call because another window may have taken the place in the meantime.
bool TfrmContratoEditor::executar(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Excecao);
    return ActionGuard::run(trabalho);
}

QAction *TfrmContratoEditor::acao(const QString &nome) const
{
    return m_acoes.value(nome);
}

// Creates an action whose slot runs through executar, and registers it in m_acoes under its name,
// the key that acao, the tool bar and the menus use. Without an explicit hint the tooltip is the
// caption less its accelerator mark: "&Localizar..." gives "Localizar...".
void TfrmContratoEditor::acaoGuardada(const QString &nome, const QString &texto, std::function<void()> trabalho, const QString &dica)
{
    auto *a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setToolTip(dica.isEmpty() ? QString(texto).remove(QLatin1Char('&')) : dica);
    connect(a, &QAction::triggered, this, [this, trabalho = std::move(trabalho)] { executar(trabalho); });
    m_acoes.insert(nome, a);
}

// Applies a change of character format to the selection, or to the word under the caret when
// nothing is selected. The word is selected on a copy of the cursor, so the user's caret does not
// move.
void TfrmContratoEditor::formatar(const std::function<void(QTextCharFormat &)> &mudanca)
{
    QTextCursor c = m_ui->reEditor->textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    // The format starts empty and receives only what mudanca sets; the merge therefore leaves the
    // text's other properties as they are.
    QTextCharFormat f;
    mudanca(f);
    m_tipoAtual.clear();
    c.mergeCharFormat(f);
    // Also changes the editor's current format, so that text typed next at the caret takes it.
    m_ui->reEditor->mergeCurrentCharFormat(f);
}

void TfrmContratoEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // A dialog can be shown more than once; without this flag a later show would reload the row
    // over text still being edited.
    m_mostrado = true;
    if (QWidget *dono = parentWidget())
        setWindowIcon(dono->windowIcon());
    // The entries follow the order of m_editor.Tela, because cbCadastrosClick uses the box's index
    // directly as the index into that list.
    m_ui->cbCadastros->clear();
    for (const TTela &tela : m_editor.Tela)
        m_ui->cbCadastros->addItem(tela.Nome);
    cbCadastrosClick();
    executar([this] {
        ClientDataSet &m = modelos();
        if (m.state() == ClientDataSet::State::Browse)
            m.edit();
        textoCarregar();
    });
    tituloAtualizar();
}

void TfrmContratoEditor::textoCarregar()
{
    // Filling the document is itself an edit to Qt: it may add undo steps and labels. Both stacks
    // and the modified flag are therefore reset after the load, so that the user cannot undo back
    // to an empty text.
    RichEditTextoCarregar(*m_ui->reEditor->document(), modelos().value(QStringLiteral("DESCRICAO")).toString());
    m_ui->reEditor->document()->clearUndoRedoStacks();
    m_desfazer.clear();
    m_refazer.clear();
    m_ui->reEditor->document()->setModified(false);
    estadoAtualizar();
}

// Backslashes are turned into slashes first, so either separator works: the title "Modelos\Casa"
// gives "Casa". A closed or empty dataset counts as having no title.
QString TfrmContratoEditor::DocumentoNome() const
{
    const ClientDataSet &m = modelos();
    const QString titulo = m.isActive() && !m.isEmpty() ? m.value(QStringLiteral("TITULO")).toString() : QString();
    if (titulo.isEmpty())
        return QStringLiteral("Novo documento");
    return QString(titulo).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
}

void TfrmContratoEditor::tituloAtualizar()
{
    const QString aplicacao = QGuiApplication::applicationDisplayName();
    setWindowTitle(DocumentoNome() + (aplicacao.isEmpty() ? QString() : QStringLiteral(" - ") + aplicacao));
}

// Refreshes the status bar, the undo and redo entries and the ticks of the format actions from the
// caret's position. It ticks with setChecked, which does not emit triggered, so the refresh cannot
// set off a formatting action.
void TfrmContratoEditor::estadoAtualizar()
{
    QTextEdit &t = *m_ui->reEditor;
    const QTextCursor c = t.textCursor();
    m_posicao->setText(QStringLiteral("Linha: %1  Col: %2").arg(c.blockNumber() + 1, 3).arg(c.positionInBlock() + 1, 3));
    m_modificado->setText(t.document()->isModified() ? QStringLiteral("Modificado...") : QString());
    acao(QStringLiteral("Desfazer"))->setText(DesfazerTexto());
    acao(QStringLiteral("Refazer"))->setText(RefazerTexto());
    acao(QStringLiteral("Desfazer"))->setEnabled(t.document()->isUndoAvailable());
    acao(QStringLiteral("Refazer"))->setEnabled(t.document()->isRedoAvailable());
    const QTextCharFormat f = t.currentCharFormat();
    acao(QStringLiteral("Negrito"))->setChecked(f.fontWeight() >= QFont::Bold);
    acao(QStringLiteral("Italico"))->setChecked(f.fontItalic());
    acao(QStringLiteral("Sublinhado"))->setChecked(f.fontUnderline());
    acao(QStringLiteral("Sobrescrito"))->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    acao(QStringLiteral("Subescrito"))->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    const Qt::Alignment a = t.alignment() & Qt::AlignHorizontal_Mask;
    acao(QStringLiteral("Esquerda"))->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    acao(QStringLiteral("Centralizar"))->setChecked(a == Qt::AlignHCenter);
    acao(QStringLiteral("Direita"))->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
    acao(QStringLiteral("Justificar"))->setChecked(a == Qt::AlignJustify);
    // No member keeps the ruler; it is found as the first child widget of its panel.
    if (auto *regua = m_ui->pnlRegua->findChild<QWidget *>())
        regua->update();
}

QString TfrmContratoEditor::DesfazerTexto() const
{
    return QStringLiteral("&Desfazer ") + (m_desfazer.isEmpty() ? QString() : m_desfazer.last());
}

QString TfrmContratoEditor::RefazerTexto() const
{
    return QStringLiteral("&Refazer ") + (m_refazer.isEmpty() ? QString() : m_refazer.last());
}

// Returns true when the caller may go on: nothing was modified, the text was saved, or the user
// gave up the changes. A save that the dataset rejects throws SilentAbort through here and returns
// nothing.
bool TfrmContratoEditor::SalvarPerguntar()
{
    if (m_ui->reEditor->document()->isModified()) {
        switch (MensagemSimNaoCancelar(QStringLiteral("Deseja salvar as alterações de %1?").arg(DocumentoNome()), PromptIcon::Information)) {
        case PromptButton::Cancel:
            return false;
        case PromptButton::Yes:
            btnSalvarClick();
            break;
        default:
            // Giving up the changes drops the open edit and then the updates not yet applied, and
            // leaves the dataset out of edit. With the flag cleared the same question does not
            // come up again.
            modelos().cancel();
            modelos().cancelUpdates();
            m_ui->reEditor->document()->setModified(false);
            break;
        }
    }
    m_ui->reEditor->setFocus();
    return true;
}

// Empties the text of the current row and adds no row; DESCRICAO keeps its value until the next
// save.
void TfrmContratoEditor::btnNovoClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    if (modelos().state() == ClientDataSet::State::Browse)
        modelos().edit();
    if (!SalvarPerguntar())
        return;
    // Needed a second time, since answering No in SalvarPerguntar cancels the edit begun above.
    if (modelos().state() == ClientDataSet::State::Browse)
        modelos().edit();
    QTextEdit &t = *m_ui->reEditor;
    t.clear();
    t.setReadOnly(false);
    t.setCurrentCharFormat(QTextCharFormat());
    t.document()->setModified(false);
    estadoAtualizar();
}

void TfrmContratoEditor::btnAbrirClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    if (!SalvarPerguntar())
        return;
    const QString arquivo = ArquivoEscolher(false);
    if (!arquivo.isEmpty())
        Abrir(arquivo);
}

// Replaces the text with a file's content. A file that cannot be opened throws before the document
// or the dataset is touched.
void TfrmContratoEditor::Abrir(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
    const QByteArray conteudo = f.readAll();
    if (modelos().state() == ClientDataSet::State::Browse)
        modelos().edit();
    QTextDocument &d = *m_ui->reEditor->document();
    // The first 16 bytes are enough to tell the format; what is not RTF is taken as UTF-8 plain
    // text.
    if (RtfReader::isRtf(QString::fromLatin1(conteudo.left(16))))
        RtfReader::read(QByteArrayView(conteudo), d);
    else
        d.setPlainText(QString::fromUtf8(conteudo));
    // The new text is not in the row yet, so it is marked as modified and SalvarPerguntar will
    // offer to save it.
    d.setModified(true);
    estadoAtualizar();
}

void TfrmContratoEditor::btnSalvarClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &m = modelos();
    if (m.state() == ClientDataSet::State::Browse)
        m.edit();
    m.setValue(QStringLiteral("DESCRICAO"), RtfWriter::write(*m_ui->reEditor->document()));
    m.post();
    // Throwing here skips the lines below, so a rejected save leaves the text marked as modified.
    if (m.applyUpdates(0) > 0)
        throw SilentAbort(); // the error translator showed why
    m_ui->reEditor->document()->setModified(false);
    // Posting ended the edit; the row goes back into it because the window stays open for more
    // work.
    if (m.state() == ClientDataSet::State::Browse)
        m.edit();
    estadoAtualizar();
}

void TfrmContratoEditor::FileSaveAs()
{
    const QString arquivo = ArquivoEscolher(true);
    if (!arquivo.isEmpty())
        SalvarComo(arquivo);
}

// Writes a copy to disk and touches neither the row nor the modified flag. The content is RTF
// whatever name was chosen, so the extension is added when absent: "contrato.txt" becomes
// "contrato.txt.rtf", while "CONTRATO.RTF" stays. An existing file is overwritten.
void TfrmContratoEditor::SalvarComo(const QString &arquivo) const
{
    const QString destino = arquivo.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive) ? arquivo : arquivo + QStringLiteral(".rtf");
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(RtfWriter::write(*m_ui->reEditor->document()).toLatin1()) < 0)
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino));
}

void TfrmContratoEditor::cbCadastrosClick()
{
    const int indice = m_ui->cbCadastros->currentIndex();
    m_ui->SpinNumero->setMaximum(10);
    m_ui->SpinNumero->setValue(1);
    m_ui->cbDados->clear();
    // The index is -1 while the box has no entry; the field list then stays empty and
    // btnInserirClick does nothing.
    if (indice < 0 || indice >= m_editor.Tela.Count())
        return;
    const TTela &tela = m_editor.Tela[indice];
    for (const TDado &dado : tela.Dados)
        m_ui->cbDados->addItem(dado.DisplayLabel);
    m_ui->SpinNumero->setEnabled(tela.UsarSpinNumero);
}

void TfrmContratoEditor::btnInserirClick()
{
    if (m_ui->cbCadastros->currentText().isEmpty() || m_ui->cbDados->currentText().isEmpty())
        return;
    if (modelos().state() == ClientDataSet::State::Browse)
        modelos().edit();
    m_tipoAtual = QStringLiteral("colar");
    // The number is passed even when its box is disabled; cbCadastrosClick has put it back to 1 by
    // then. A refused insertion is answered with a beep.
    if (!TagInserir(*m_ui->reEditor, m_ui->cbCadastros->currentText(), m_ui->SpinNumero->value(), m_ui->cbDados->currentText()))
        QApplication::beep();
    m_ui->reEditor->setFocus();
}

void TfrmContratoEditor::btnMargemClick()
{
    m_ui->pnMargens->setVisible(true);
}

// Saves or drops the margins typed into the panel. When the update fails the exception leaves
// before the panel is hidden, so the user still sees the values.
void TfrmContratoEditor::MargemConfirmar(bool gravar)
{
    ClientDataSet &c = configuracoes();
    if (gravar) {
        m_margens->enviar();
        c.checkBrowseMode();
        if (c.changeCount() > 0 && c.applyUpdates(0) > 0)
            throw SilentAbort();
    } else {
        c.cancel();
        c.cancelUpdates();
        // Only after the dataset has gone back to its old values can the controls be filled from
        // it again.
        m_margens->recarregar();
    }
    m_ui->pnMargens->setVisible(false);
}

void TfrmContratoEditor::Localizar(const QString &texto, bool avisar)
{
    // The text is kept as data of the "find next" action, which repeats the search without asking.
    // The search runs forward from the caret and does not wrap around.
    acao(QStringLiteral("LocalizarProximo"))->setData(texto);
    QTextEdit &t = *m_ui->reEditor;
    if (t.find(texto))
        return;
    if (avisar)
        MensagemAtencao(QStringLiteral("Texto \"%1\" não encontrado.").arg(texto));
    else
        QApplication::beep();
}

// Replaces each hit outside protected text and returns how many were replaced; skipped hits are
// not counted. The edit block makes the whole run a single undo step.
int TfrmContratoEditor::SubstituirTudo(const QString &texto, const QString &novo)
{
    QTextDocument &d = *m_ui->reEditor->document();
    int vezes = 0;
    QTextCursor c(&d);
    c.beginEditBlock();
    // Each search resumes behind the last hit or its replacement, so new text is never searched
    // again: replacing "a" by "aa" in "aba" gives "aabaa" and returns 2, where starting over from
    // the beginning would not end.
    for (QTextCursor achado = d.find(texto, 0); !achado.isNull(); achado = d.find(texto, achado)) {
        if (ProtegidoAfetado(achado, Edicao::Digitar))
            continue;
        achado.insertText(novo);
        ++vezes;
    }
    c.endEditBlock();
    return vezes;
}

void TfrmContratoEditor::FiguraInserir(const QString &arquivo)
{
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        throw AppError(QStringLiteral("O arquivo \"%1\" não é uma figura que o editor leia (PNG, JPEG, GIF ou BMP).").arg(arquivo));
    QTextDocument &d = *m_ui->reEditor->document();
    // A fresh name for each insertion keeps pictures apart in the document's resources; a repeated
    // name would replace the earlier image.
    const QUrl nome(QStringLiteral("figura-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    d.addResource(QTextDocument::ImageResource, nome, imagem);
    QTextImageFormat f;
    f.setName(nome.toString());
    // The size is the image's pixels divided by the factor that the ruler defines, not the raw
    // pixel count.
    f.setWidth(imagem.width() / ContratoRegua::PixelsPorPonto);
    f.setHeight(imagem.height() / ContratoRegua::PixelsPorPonto);
    m_tipoAtual.clear();
    m_ui->reEditor->textCursor().insertImage(f);
}

void TfrmContratoEditor::linkAbrir(const QString &endereco)
{
    // A link with no scheme, or with one not listed below, is ignored without a message.
    const QUrl url(endereco);
    const QString esquema = url.scheme().toLower();
    // Only web and mail links leave the editor: a template must not start programs or open files.
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https") || esquema == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

// Checks keys, clicks and drops before the editor handles them. Returning true swallows the event,
// which is how changes to protected text are refused; the rest goes on to the base class.
bool TfrmContratoEditor::eventFilter(QObject *objeto, QEvent *evento)
{
    QTextEdit &t = *m_ui->reEditor;
    if (objeto == &t && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        Edicao edicao = Edicao::Digitar;
        // muda says whether the key would change the text: a printable character without Ctrl, or
        // one of the keys tested below. Arrow keys leave it false and pass through.
        bool muda = !tecla->text().isEmpty() && !(tecla->modifiers() & Qt::ControlModifier) && tecla->text().at(0).isPrint();
        if (tecla->key() == Qt::Key_Backspace)
            edicao = Edicao::ApagarAntes, muda = true;
        else if (tecla->key() == Qt::Key_Delete)
            edicao = Edicao::ApagarDepois, muda = true;
        else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab)
            muda = true;
        // Paste and cut are sent to their actions, which check the protection and set the undo
        // label. The key is swallowed, or the editor would paste or cut a second time.
        if (tecla->matches(QKeySequence::Paste) || tecla->matches(QKeySequence::Cut)) {
            acao(tecla->matches(QKeySequence::Paste) ? QStringLiteral("Colar") : QStringLiteral("Recortar"))->trigger();
            return true;
        }
        if (muda) {
            if (ProtegidoAfetado(t.textCursor(), edicao)) {
                QApplication::beep();
                return true;
            }
            m_tipoAtual = edicao == Edicao::Digitar ? QStringLiteral("digitação") : QStringLiteral("excluir");
        }
    }
    if (objeto == t.viewport()) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            const auto *clique = static_cast<QMouseEvent *>(evento);
            const QString ancora = t.anchorAt(clique->position().toPoint());
            // A drag that selects text over a link also ends in a button release; the selection
            // test keeps it from opening the link.
            if (clique->button() == Qt::LeftButton && !ancora.isEmpty() && !t.textCursor().hasSelection())
                linkAbrir(ancora);
        } else if (evento->type() == QEvent::Drop) {
            const auto *soltar = static_cast<QDropEvent *>(evento);
            // Dropping a local file opens it as the document instead of inserting its address; of
            // several files the first one counts.
            if (soltar->mimeData()->hasUrls() && soltar->mimeData()->urls().value(0).isLocalFile()) {
                const QString arquivo = soltar->mimeData()->urls().value(0).toLocalFile();
                executar([this, arquivo] {
                    if (SalvarPerguntar())
                        Abrir(arquivo);
                });
                return true;
            }
            if (ProtegidoAfetado(t.cursorForPosition(soltar->position().toPoint()), Edicao::Digitar))
                return true;
            m_tipoAtual = QStringLiteral("arrastar e soltar");
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmContratoEditor::closeEvent(QCloseEvent *event)
{
    bool fechar = true;
    executar([this, &fechar] { fechar = SalvarPerguntar(); });
    if (!fechar) {
        event->ignore();
        return;
    }
    // Loading and saving leave the row in edit, so that state is ended here before the window
    // goes.
    ClientDataSet &m = modelos();
    if (m.state() != ClientDataSet::State::Browse)
        m.cancel();
    QDialog::closeEvent(event);
}

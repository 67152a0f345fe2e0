/*
 * Builds the editor's commands once and shows them in two places, the tool bar and the menus.
 * ferramentasCriar registers the actions by name in m_acoes, creates the colour menus and fills
 * the tool bar; menusCriar runs after it and finds both by name. Since menu and button share one
 * QAction, enabling, ticking or renaming it in estadoAtualizar shows in both. Handlers that change
 * the text test the protection where it applies and set m_tipoAtual before the edit, because the
 * undo signal records that label as soon as the document changes.
 */
#include "client/documents/ContratoEditor.h"

#include "client/documents/ContratoEditorTexto.h"
#include "client/documents/ContratoParagrafo.h"
#include "client/documents/ContratoTabulacao.h"
#include "common/Mensagens.h"
#include "platform/richtext/RtfDocumentProperties.h"
#include "ui_ContratoEditor.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

// The editor's tools: the actions of its menus and tool bar, and the colour menus.
using namespace ContratoEditorTexto;

// Creates the actions first, then the tool bar that looks them up, and last the enabled state to
// start with. The slots may capture t by reference although they outlive this call: it refers to
// the editor widget held by the window's form, not to a local object.
void TfrmContratoEditor::ferramentasCriar()
{
    QTextEdit &t = *m_ui->reEditor;
    acaoGuardada(QStringLiteral("Novo"), QStringLiteral("&Novo"), [this] { btnNovoClick(); });
    acaoGuardada(QStringLiteral("Abrir"), QStringLiteral("&Abrir..."), [this] { btnAbrirClick(); }, QStringLiteral("Abrir"));
    acaoGuardada(QStringLiteral("Gravar"), QStringLiteral("&Salvar"), [this] { btnSalvarClick(); }, QStringLiteral("Gravar"));
    acaoGuardada(QStringLiteral("SalvarComo"), QStringLiteral("Salvar &Como..."), [this] { FileSaveAs(); });
    acaoGuardada(QStringLiteral("Imprimir"), QStringLiteral("&Imprimir"), [&t] { t.selectAll(); }, QStringLiteral("Imprimir"));
    // Closing through close() reaches closeEvent, so the question about unsaved changes is asked
    // here too.
    acaoGuardada(QStringLiteral("Sair"), QStringLiteral("S&air"), [this] { close(); });
    // Undoing adds no undo level, so the undo signal stays silent and the label is moved by hand.
    // With "digitação" and "colar" recorded, one undo moves "colar" to m_refazer; the captions
    // then read "Desfazer digitação" and "Refazer colar".
    acaoGuardada(QStringLiteral("Desfazer"), QStringLiteral("&Desfazer "), [this, &t] {
        if (!m_desfazer.isEmpty())
            m_refazer.append(m_desfazer.takeLast());
        t.undo();
        estadoAtualizar();
    }, QStringLiteral("Desfazer"));
    // The mirror of undo: the last label goes back to m_desfazer, and the refresh renews both
    // captions.
    acaoGuardada(QStringLiteral("Refazer"), QStringLiteral("&Refazer "), [this, &t] {
        const QString tipo = m_refazer.isEmpty() ? QString() : m_refazer.takeLast();
        t.redo();
        m_desfazer.append(tipo);
        estadoAtualizar();
    }, QStringLiteral("Refazer"));
    // The protection is tested before the label is set, so a refused cut changes nothing and only
    // beeps. The keyboard shortcut arrives here as well, sent by eventFilter.
    acaoGuardada(QStringLiteral("Recortar"), QStringLiteral("Recortar"), [this, &t] {
        if (ProtegidoAfetado(t.textCursor(), Edicao::ApagarAntes))
            return QApplication::beep();
        m_tipoAtual = QStringLiteral("recortar");
        t.cut();
    });
    acaoGuardada(QStringLiteral("Copiar"), QStringLiteral("Copiar"), [&t] { t.copy(); });
    acaoGuardada(QStringLiteral("Colar"), QStringLiteral("Colar"), [this, &t] {
        if (ProtegidoAfetado(t.textCursor(), Edicao::Digitar))
            return QApplication::beep();
        m_tipoAtual = QStringLiteral("colar");
        t.paste();
    });
    acaoGuardada(QStringLiteral("ColarEspecial"), QStringLiteral("Colar &Especial..."), [this, &t] {
        bool ok = false;
        const QString como = QInputDialog::getItem(this, QStringLiteral("Colar Especial"), QStringLiteral("Colar como:"),
                                                   {QStringLiteral("Texto formatado"), QStringLiteral("Texto sem formatação")}, 0, false, &ok);
        // Leaves on a cancelled choice, or when the caret or selection touches protected text.
        if (!ok || ProtegidoAfetado(t.textCursor(), Edicao::Digitar))
            return;
        m_tipoAtual = QStringLiteral("colar");
        // The plain choice takes the clipboard's text alone, so it is inserted in the format at
        // the caret; the other choice lets the editor paste what formatting the clipboard offers.
        if (como == QStringLiteral("Texto sem formatação"))
            t.textCursor().insertText(QApplication::clipboard()->text());
        else
            t.paste();
    });
    acaoGuardada(QStringLiteral("SelecionarTudo"), QStringLiteral("Selecion&ar Tudo"), [&t] { t.selectAll(); });
    // The box opens with the selected text. An empty entry is not searched, so the text remembered
    // for "find next" is not overwritten by it.
    acaoGuardada(QStringLiteral("Localizar"), QStringLiteral("&Localizar..."), [this, &t] {
        bool ok = false;
        const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar"), QStringLiteral("Localizar:"), QLineEdit::Normal,
                                                    t.textCursor().selectedText(), &ok);
        if (ok && !texto.isEmpty())
            Localizar(texto);
    });
    // Repeats the search with the text that Localizar stored in this action's data. Before the
    // first search there is none and nothing happens; a miss only beeps, as avisar is false.
    acaoGuardada(QStringLiteral("LocalizarProximo"), QStringLiteral("Localizar &Próximo"), [this] {
        const QString texto = acao(QStringLiteral("LocalizarProximo"))->data().toString();
        if (!texto.isEmpty())
            Localizar(texto, false);
    });
    acaoGuardada(QStringLiteral("Substituir"), QStringLiteral("Su&bstituir..."), [this, &t] {
        bool ok = false;
        const QString texto = QInputDialog::getText(this, QStringLiteral("Substituir"), QStringLiteral("Localizar:"), QLineEdit::Normal,
                                                    t.textCursor().selectedText(), &ok);
        if (!ok || texto.isEmpty())
            return;
        const QString novo = QInputDialog::getText(this, QStringLiteral("Substituir"), QStringLiteral("Substituir por:"),
                                                   QLineEdit::Normal, QString(), &ok);
        // Cancelling the second box replaces nothing, as ok is tested first. Confirming it with an
        // empty text is valid and deletes the hits.
        if (ok && SubstituirTudo(texto, novo) == 0)
            MensagemAtencao(QStringLiteral("Texto \"%1\" não encontrado.").arg(texto));
    });
    // Makes a checkable action for one character property. Qt flips the tick before it emits
    // triggered, so mudanca reads the new state from isChecked: in bold text the action is ticked,
    // the click unticks it, and the weight becomes Normal.
    const auto alternar = [this](const QString &nome, const QString &texto, auto mudanca) {
        acaoGuardada(nome, texto, [this, mudanca] { formatar(mudanca); });
        m_acoes.value(nome)->setCheckable(true);
    };
    alternar(QStringLiteral("Negrito"), QStringLiteral("Negrito"),
             [this](QTextCharFormat &f) { f.setFontWeight(acao(QStringLiteral("Negrito"))->isChecked() ? QFont::Bold : QFont::Normal); });
    alternar(QStringLiteral("Italico"), QStringLiteral("Itálico"),
             [this](QTextCharFormat &f) { f.setFontItalic(acao(QStringLiteral("Italico"))->isChecked()); });
    alternar(QStringLiteral("Sublinhado"), QStringLiteral("Sublinhado"),
             [this](QTextCharFormat &f) { f.setFontUnderline(acao(QStringLiteral("Sublinhado"))->isChecked()); });
    // Superscript and subscript are two values of one property, so choosing one replaces the
    // other; the next refresh unticks its action.
    alternar(QStringLiteral("Sobrescrito"), QStringLiteral("Sobrescrito"), [this](QTextCharFormat &f) {
        f.setVerticalAlignment(acao(QStringLiteral("Sobrescrito"))->isChecked() ? QTextCharFormat::AlignSuperScript
                                                                                : QTextCharFormat::AlignNormal);
    });
    alternar(QStringLiteral("Subescrito"), QStringLiteral("Subescrito"), [this](QTextCharFormat &f) {
        f.setVerticalAlignment(acao(QStringLiteral("Subescrito"))->isChecked() ? QTextCharFormat::AlignSubScript
                                                                               : QTextCharFormat::AlignNormal);
    });
    // Makes a checkable action for one paragraph alignment. The four are not in an exclusive
    // group, so the refresh at the end sets their ticks: it clears the previous one, and ticks
    // again an alignment that was clicked while already active.
    const auto alinhar = [this, &t](const QString &nome, const QString &texto, Qt::Alignment a) {
        acaoGuardada(nome, texto, [this, &t, a] {
            m_tipoAtual.clear();
            t.setAlignment(a);
            estadoAtualizar();
        });
        m_acoes.value(nome)->setCheckable(true);
    };
    alinhar(QStringLiteral("Esquerda"), QStringLiteral("Esquerda"), Qt::AlignLeft);
    alinhar(QStringLiteral("Centralizar"), QStringLiteral("Centralizar"), Qt::AlignHCenter);
    alinhar(QStringLiteral("Direita"), QStringLiteral("Direita"), Qt::AlignRight);
    alinhar(QStringLiteral("Justificar"), QStringLiteral("Justificar"), Qt::AlignJustify);
    acaoGuardada(QStringLiteral("Marcador"), QStringLiteral("Marcador"), [this, &t] {
        m_tipoAtual.clear();
        QTextCursor c = t.textCursor();
        if (QTextList *lista = c.currentList()) {
            QTextBlockFormat f = c.blockFormat();
            lista->remove(c.block());
            f.setIndent(0);
            c.setBlockFormat(f);
        } else {
            c.createList(QTextListFormat::ListDisc);
        }
    });
    acaoGuardada(QStringLiteral("Fonte"), QStringLiteral("&Fonte..."), [this, &t] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, t.currentCharFormat().font(), this, QStringLiteral("Fonte"));
        // Only the properties that the chosen font sets explicitly are merged; the others stay as
        // the text has them.
        if (ok)
            formatar([f](QTextCharFormat &formato) { formato.setFont(f, QTextCharFormat::FontPropertiesSpecifiedOnly); });
    });
    acaoGuardada(QStringLiteral("Paragrafo"), QStringLiteral("&Parágrafo..."), [this, &t] {
        TfrmContratoParagrafo dialogo(this);
        // The dialog is filled from the paragraph at the caret, and its result is built on that
        // same format, so properties it does not handle have a base to come from. With a
        // selection, the resulting format is set on each selected paragraph.
        dialogo.Ler(t.textCursor().blockFormat());
        if (dialogo.exec() == QDialog::Accepted) {
            m_tipoAtual.clear();
            t.textCursor().setBlockFormat(dialogo.Aplicar(t.textCursor().blockFormat()));
        }
    });
    // Works like the paragraph dialog above, with the same rule for a selection of several
    // paragraphs.
    acaoGuardada(QStringLiteral("Tabulacoes"), QStringLiteral("&Tabulações"), [this, &t] {
        TfrmContratoTabulacao dialogo(this);
        dialogo.Ler(t.textCursor().blockFormat());
        if (dialogo.exec() == QDialog::Accepted) {
            m_tipoAtual.clear();
            t.textCursor().setBlockFormat(dialogo.Aplicar(t.textCursor().blockFormat()));
        }
    });
    acaoGuardada(QStringLiteral("Figura"), QStringLiteral("&Figura..."), [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Figura"), QString(),
                                                             QStringLiteral("Figuras (*.png *.jpg *.jpeg *.gif *.bmp)"));
        if (!arquivo.isEmpty())
            FiguraInserir(arquivo);
    });
    // This action and the two after it differ in the property that AtributoAlternar switches on
    // the selection. The label is cleared, so the undo entry names no kind of action.
    acaoGuardada(QStringLiteral("Proteger"), QStringLiteral("Pr&oteger Seleção"), [this, &t] {
        m_tipoAtual.clear();
        AtributoAlternar(t, RtfProtectedProperty);
    });
    acaoGuardada(QStringLiteral("Desabilitar"), QStringLiteral("&Desabilitar Seleção"), [this, &t] {
        m_tipoAtual.clear();
        AtributoAlternar(t, RtfDisabledProperty);
    });
    acaoGuardada(QStringLiteral("Esconder"), QStringLiteral("&Esconder Seleção"), [this, &t] {
        m_tipoAtual.clear();
        AtributoAlternar(t, RtfHiddenProperty);
    });
    acaoGuardada(QStringLiteral("Margens"), QStringLiteral("&Margens"), [this] { btnMargemClick(); }, QStringLiteral("Configurar &Margens"));

    auto *barra = new QToolBar(m_ui->pnlFerramentas);
    barra->setIconSize(QSize(16, 16));
    auto *layout = new QVBoxLayout(m_ui->pnlFerramentas);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    // The names must match those registered above: acao gives a null pointer for an unknown name,
    // and that would reach addAction.
    for (const char *nome : {"Novo", "Abrir", "Gravar", "Imprimir"})
        barra->addAction(acao(QString::fromLatin1(nome)));
    barra->addSeparator();
    for (const char *nome : {"Recortar", "Copiar", "Colar", "Desfazer", "Refazer", "Localizar"})
        barra->addAction(acao(QString::fromLatin1(nome)));
    barra->addSeparator();
    auto *fonte = new QFontComboBox(barra);
    fonte->setObjectName(QStringLiteral("NomeFonte"));
    barra->addWidget(fonte);
    // textActivated is emitted for a choice by the user, not for changes made in code, so filling
    // the boxes does not reformat the text.
    connect(fonte, &QFontComboBox::textActivated, this,
            [this](const QString &nome) { formatar([nome](QTextCharFormat &f) { f.setFontFamilies({nome}); }); });
    auto *tamanho = new QComboBox(barra);
    tamanho->setObjectName(QStringLiteral("TamanhoFonte"));
    tamanho->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        tamanho->addItem(QString::number(s));
    barra->addWidget(tamanho);
    connect(tamanho, &QComboBox::textActivated, this, [this](const QString &texto) {
        // The box is editable, so any text can arrive. What is not a number converts to 0 and is
        // dropped by the same test as sizes that are too small; "10.5" is accepted.
        const double s = texto.toDouble();
        if (s >= 1) // sizes below 1 are ignored
            formatar([s](QTextCharFormat &f) { f.setFontPointSize(s); });
    });
    for (const char *nome : {"Negrito", "Italico", "Sublinhado", "Sobrescrito", "Subescrito"})
        barra->addAction(acao(QString::fromLatin1(nome)));
    // Each colour menu is created once, here. The tool bar shows it through its menu action, and
    // menusCriar adds the same menu to the format menu.
    barra->addAction(coresMenu(false)->menuAction());
    barra->addAction(coresMenu(true)->menuAction());
    barra->addSeparator();
    for (const char *nome : {"Esquerda", "Centralizar", "Direita", "Justificar", "Marcador", "Margens"})
        barra->addAction(acao(QString::fromLatin1(nome)));
    // copyAvailable and the clipboard signal report changes only, so the state at the start, with
    // nothing selected, is set by hand.
    m_acoes.value(QStringLiteral("Recortar"))->setEnabled(false);
    m_acoes.value(QStringLiteral("Copiar"))->setEnabled(false);
    m_acoes.value(QStringLiteral("Colar"))->setEnabled(t.canPaste());
}

// Builds the menu for the font colour or, with fundo, for the background. An invalid QColor stands
// for the automatic colour throughout: in the entry's data, in CorAplicar and in the comparison
// that ticks the current entry.
QMenu *TfrmContratoEditor::coresMenu(bool fundo)
{
    auto *menu = new QMenu(fundo ? QStringLiteral("Cor de Fundo") : QStringLiteral("Cor da Fonte"), this);
    // menusCriar finds the menu by this object name among the window's children, so the name and
    // the parent both matter.
    menu->setObjectName(fundo ? QStringLiteral("CorFundo") : QStringLiteral("CorFonte"));
    auto *grupo = new QActionGroup(menu);
    const auto item = [&](const QString &nome, const QColor &cor) {
        QPixmap amostra(12, 12);
        // The automatic entry has no colour of its own; its sample shows the window palette's text
        // or base colour.
        amostra.fill(cor.isValid() ? cor : palette().color(fundo ? QPalette::Base : QPalette::Text));
        QAction *a = menu->addAction(QIcon(amostra), nome);
        a->setCheckable(true);
        a->setData(cor);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this, fundo, cor] { executar([this, fundo, cor] { CorAplicar(fundo, cor); }); });
    };
    for (const Cor &c : Cores())
        item(c.Nome, c.Valor);
    menu->addSeparator();
    item(QStringLiteral("Automático"), QColor());
    // The current colour ticked when the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, fundo] {
        const QTextCharFormat f = m_ui->reEditor->currentCharFormat();
        const bool tem = fundo ? f.hasProperty(QTextFormat::BackgroundBrush) : f.hasProperty(QTextFormat::ForegroundBrush);
        // Text without the property yields an invalid colour, which equals the data of the
        // automatic entry and ticks it. A colour that is not in the list ticks none.
        const QColor atual = !tem ? QColor() : fundo ? f.background().color() : f.foreground().color();
        for (QAction *a : menu->actions())
            if (a->isCheckable())
                a->setChecked(a->data().value<QColor>() == atual);
    });
    return menu;
}

// Colours the selection, or the word under the caret when nothing is selected; an invalid colour
// removes the property.
void TfrmContratoEditor::CorAplicar(bool fundo, const QColor &cor)
{
    QTextCursor c = m_ui->reEditor->textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    // Works on the full format and sets it, where formatar merges: a merge can add or change a
    // property but not take one away, which the automatic colour needs.
    QTextCharFormat f = c.charFormat();
    if (fundo)
        cor.isValid() ? f.setBackground(cor) : f.clearBackground();
    else
        cor.isValid() ? f.setForeground(cor) : f.clearForeground();
    // Cleared before the format is set, or the undo entry would carry the label of the edit
    // before.
    m_tipoAtual.clear();
    c.setCharFormat(f);
}

// Builds the menu bar from lists of action names. ferramentasCriar must have run before, as it
// creates the actions and colour menus looked up here.
void TfrmContratoEditor::menusCriar()
{
    auto *menus = new QMenuBar(this);
    // A QDialog has no menu bar of its own; handing it to the main layout places it above the
    // content.
    m_ui->layoutPrincipal->setMenuBar(menus);
    const auto menu = [&](const QString &titulo, std::initializer_list<const char *> nomes) {
        QMenu *m = menus->addMenu(titulo);
        // An entry with no characters makes a separator; the others must be names registered in
        // m_acoes.
        for (const char *nome : nomes) {
            if (!*nome)
                m->addSeparator();
            else
                m->addAction(acao(QString::fromLatin1(nome)));
        }
        return m;
    };
    menu(QStringLiteral("&Arquivo"), {"Novo", "Abrir", "Gravar", "SalvarComo", "", "Imprimir", "", "Sair"});
    menu(QStringLiteral("&Editar"), {"Desfazer", "Refazer", "", "Recortar", "Copiar", "Colar", "ColarEspecial", "SelecionarTudo", "",
                                     "Localizar", "LocalizarProximo", "Substituir", "", "Proteger", "Desabilitar", "Esconder"});
    menu(QStringLiteral("&Inserir"), {"Figura"});
    QMenu *formato = menu(QStringLiteral("F&ormatar"), {"Fonte", "Paragrafo", "Tabulacoes", "Margens"});
    // The two colour menus are the ones already on the tool bar, found by the object names that
    // coresMenu gave them. Renaming one there would make this lookup return null.
    formato->addMenu(findChild<QMenu *>(QStringLiteral("CorFonte")));
    formato->addMenu(findChild<QMenu *>(QStringLiteral("CorFundo")));
}


/*
 * Edits one HTML text on three tabs: a visual page, its source and a preview. The source box is
 * the point of exchange: HtmlCodigoDefinir fills it, showEvent and paginaMudou load the visual
 * page from it, and leaving the visual page writes back to it. m_pagina remembers the current tab,
 * and m_carregando marks text put in by code so that it does not set m_alterado. ligar connects
 * tool bars, panels and tabs to the methods, and done stores a changed text in the data set, if
 * one is given.
 */
#include "client/editors/MelroHtmlEditor.h"

#include "client/editors/MelroHtmlEditorRegras.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/richtext/HtmlBody.h"
#include "platform/ui/ActionGuard.h"
#include "ui_MelroHtmlEditor.h"

#include <QBuffer>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTextEdit>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The values are tab indexes of pagerHtmlEditor, so they have to follow the order of its pages.
enum Pagina { Editar = 0, Codigo = 1, Visualizar = 2 };

// The tool bars' pictures, drawn: a few strokes or a glyph each.
QIcon desenho(const std::function<void(QPainter &)> &desenhar)
{
    // The callback runs at once on this local painter, so the lambdas that capture by reference do
    // not outlive their arguments. The coordinates in the functions below refer to this 20 by 20
    // canvas.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap));
    desenhar(p);
    return QIcon(pixmap);
}

QIcon glifo(const QString &texto, const QColor &cor = QColor(0x30, 0x30, 0x30), bool negrito = false, bool italico = false,
            bool sublinhado = false)
{
    return desenho([&](QPainter &p) {
        QFont f = p.font();
        f.setPixelSize(15);
        f.setBold(negrito);
        f.setItalic(italico);
        f.setUnderline(sublinhado);
        p.setFont(f);
        p.setPen(cor);
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, texto);
    });
}

QIcon alinhamento(int modo) // 0 left, 1 centre, 2 right
{
    return desenho([modo](QPainter &p) {
        for (int i = 0; i < 4; ++i) {
            // Long and short lines alternate, flush at 2, centred on 10 or ending at 18. A short
            // line aligned right starts at 18 - 10 = 8.
            const int largura = i % 2 ? 10 : 16;
            const int x = modo == 0 ? 2 : modo == 1 ? 10 - largura / 2 : 18 - largura;
            p.drawLine(x, 4 + i * 4, x + largura, 4 + i * 4);
        }
    });
}

QIcon lista(bool numerada)
{
    return desenho([numerada](QPainter &p) {
        QFont f = p.font();
        f.setPixelSize(6);
        p.setFont(f);
        for (int i = 0; i < 3; ++i) {
            // The rows lie at 5, 10 and 15; the number's box runs from 4 above to 4 below, which
            // centres the digit on its line.
            const int y = 5 + i * 5;
            if (numerada)
                p.drawText(QRect(0, y - 4, 6, 8), Qt::AlignCenter, QString::number(i + 1));
            else
                p.drawEllipse(QPointF(3, y), 1.2, 1.2);
            p.drawLine(8, y, 18, y);
        }
    });
}

QIcon grade()
{
    return desenho([](QPainter &p) {
        p.drawRect(2, 3, 16, 14);
        p.drawLine(2, 8, 18, 8);
        p.drawLine(2, 13, 18, 13);
        p.drawLine(10, 3, 10, 17);
    });
}

QIcon regua()
{
    return desenho([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.4));
        p.drawLine(2, 10, 18, 10);
    });
}

QIcon lupa()
{
    return desenho([](QPainter &p) {
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(12, 12, 17, 17);
    });
}

QIcon corAmostra(const QColor &fundo, const QColor &letra)
{
    return desenho([&](QPainter &p) {
        // Transparent stands for no background: the bar then takes the letter's colour, as in the
        // font colour icon.
        p.fillRect(2, 14, 16, 4, fundo == Qt::transparent ? letra : fundo);
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(letra);
        p.drawText(QRect(0, 0, 20, 14), Qt::AlignCenter, QStringLiteral("A"));
    });
}

} // namespace

TfrmMelroHtmlEditor::TfrmMelroHtmlEditor(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmMelroHtmlEditor>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto &u = *m_ui;
    const QStyle *estilo = style();
    u.actAbrir->setIcon(estilo->standardIcon(QStyle::SP_DialogOpenButton));
    u.actSalvar->setIcon(estilo->standardIcon(QStyle::SP_DialogSaveButton));
    u.actRecortar->setIcon(glifo(QStringLiteral("✂")));
    u.actCopiar->setIcon(glifo(QStringLiteral("❐")));
    u.actColar->setIcon(glifo(QStringLiteral("▤")));
    u.actDesfazer->setIcon(glifo(QStringLiteral("↶"), QColor(0x30, 0x30, 0x30), true));
    u.actRefazer->setIcon(glifo(QStringLiteral("↷"), QColor(0x30, 0x30, 0x30), true));
    u.actAlinharEsquerda->setIcon(alinhamento(0));
    u.actCentralizar->setIcon(alinhamento(1));
    u.actAlinharDireita->setIcon(alinhamento(2));
    u.actMarcadores->setIcon(lista(false));
    u.actEnumerar->setIcon(lista(true));
    u.actTabela->setIcon(grade());
    u.actLinha->setIcon(regua());
    u.actLink->setIcon(glifo(QStringLiteral("@"), QColor(0x10, 0x50, 0xb0), true));
    u.actLocalizar->setIcon(lupa());
    u.actCorFonte->setIcon(corAmostra(Qt::transparent, QColor(0xc0, 0x20, 0x20)));
    u.actCorFundo->setIcon(corAmostra(QColor(0xff, 0xe0, 0x40), QColor(0x30, 0x30, 0x30)));
    u.actNegrito->setIcon(glifo(QStringLiteral("B"), QColor(0x30, 0x30, 0x30), true));
    u.actItalico->setIcon(glifo(QStringLiteral("I"), QColor(0x30, 0x30, 0x30), false, true));
    u.actSublinhado->setIcon(glifo(QStringLiteral("U"), QColor(0x30, 0x30, 0x30), false, false, true));
    // The pattern keeps a typed zero out. An empty text matches it too, so Return still reaches
    // btnTabelaConfirmarClick, which has to test for that. The dialog owns the validator that both
    // fields share.
    const auto *contagem = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]*")), this);
    u.edtTabelaColuna->setValidator(contagem);
    u.edtTabelaLinha->setValidator(contagem);
    ligar();
}

TfrmMelroHtmlEditor::~TfrmMelroHtmlEditor() = default;

void TfrmMelroHtmlEditor::ligar()
{
    auto &u = *m_ui;
    TddHTMLEditor *editor = u.HTMLEditor;
    using C = TddHTMLEditorCommand;
    // The editor control carries out these commands itself; actions that need a file, a panel or
    // HTML built here are connected separately below.
    const std::pair<C, QAction *> comandos[] = {
        {C::hecCut, u.actRecortar},         {C::hecCopy, u.actCopiar},          {C::hecPaste, u.actColar},
        {C::hecUndo, u.actDesfazer},        {C::hecRedo, u.actRefazer},         {C::hecAlignLeft, u.actAlinharEsquerda},
        {C::hecAlignCenter, u.actCentralizar}, {C::hecAlignRight, u.actAlinharDireita}, {C::hecBulletList, u.actMarcadores},
        {C::hecNumberedList, u.actEnumerar}, {C::hecSearch, u.actLocalizar},    {C::hecForegroundColor, u.actCorFonte},
        {C::hecBackGroundColor, u.actCorFundo}, {C::hecBold, u.actNegrito},     {C::hecItalic, u.actItalico},
        {C::hecUnderLine, u.actSublinhado},
    };
    for (const auto &[comando, acao] : comandos)
        editor->ConnectActionToCommand(comando, acao);
    ActionGuard::connect(u.actAbrir, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir arquivo"), QString(),
                                                             QStringLiteral("Arquivo Html (*.html);;Arquivo Html (*.htm)"));
        if (arquivo.isEmpty())
            return;
        m_ui->HTMLEditor->LoadFromFile(arquivo);
        m_ui->HTMLEditor->Edit();
        // Set by hand, so that a loaded file counts as a change without relying on the document's
        // signal.
        m_alterado = true;
    });
    ActionGuard::connect(u.actSalvar, [this] {
        QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QStringLiteral("Pagina.htm"),
                                                       QStringLiteral("Arquivo Html (*.html);;Arquivo Html (*.htm)"));
        if (arquivo.isEmpty())
            return;
        // A name without an extension gets one: "Pagina" becomes "Pagina.htm", while "Pagina.html"
        // stays as it is.
        if (QFileInfo(arquivo).suffix().isEmpty())
            arquivo += QStringLiteral(".htm");
        QFile saida(arquivo);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QLatin1Char('.'));
        saida.write(m_ui->HTMLEditor->HTMLText().join(QLatin1Char('\n')).toUtf8());
    });
    ActionGuard::connect(u.actLinha, [this] { m_ui->HTMLEditor->InsertHTMLcode(QStringLiteral("<HR>")); });
    ActionGuard::connect(u.actLink, [this] { painelLinkAbrir(); });
    ActionGuard::connect(u.actTabela, [this] { painelTabelaAbrir(); });

    // The activated signal comes from the user's choice only, so the reset to entry 0 in
    // cboTituloCloseUp does not call the handler again.
    connect(u.cboTitulo, &QComboBox::activated, this, [this](int i) { ActionGuard::run([this, i] { cboTituloCloseUp(i); }); });
    // Entry 0 of the two font boxes applies nothing; the other entries pass on their text, the
    // size as a number.
    connect(u.cboFonteNome, &QComboBox::activated, this, [this](int i) {
        if (i > 0)
            m_ui->HTMLEditor->FonteDefinir(m_ui->cboFonteNome->itemText(i));
    });
    connect(u.cboFonteTamanho, &QComboBox::activated, this, [this](int i) {
        if (i > 0)
            m_ui->HTMLEditor->FonteTamanho(m_ui->cboFonteTamanho->itemText(i).toInt());
    });
    connect(u.btnLinkOk, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { btnLinkOkClick(); }); });
    connect(u.btnTabelaConfirmar, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { btnTabelaConfirmarClick(); }); });
    // One handler serves both Cancel buttons, as hiding a panel that is already hidden has no
    // effect.
    for (QPushButton *cancelar : {u.btnLinkCancelar, u.btnTabelaCancelar})
        connect(cancelar, &QPushButton::clicked, this, [this] {
            m_ui->pnLink->hide();
            m_ui->pnTabelaConfigurar->hide();
            Ressincronizar();
        });
    connect(u.edtLink, &QLineEdit::returnPressed, this, [this] { ActionGuard::run([this] { btnLinkOkClick(); }); });
    for (QLineEdit *contagem : {u.edtTabelaColuna, u.edtTabelaLinha})
        connect(contagem, &QLineEdit::returnPressed, this, [this] { ActionGuard::run([this] { btnTabelaConfirmarClick(); }); });

    // Whatever changes the format of the page leaves it editable.
    connect(editor, &TddHTMLEditor::OnCommandChange, this, [this] {
        if (m_ui->pagerHtmlEditor->currentIndex() == Editar)
            m_ui->HTMLEditor->Edit();
    });
    // Loads through editorCarregar raise m_carregando and so do not count as changes. The
    // connection belongs to this one QTextDocument; if the editor were given another, edits would
    // no longer be noticed.
    connect(editor->editor().document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_carregando)
            m_alterado = true;
    });
    connect(u.memoCodigoFonte, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando)
            m_alterado = true;
    });
    connect(u.pagerHtmlEditor, &QTabWidget::currentChanged, this, [this](int pagina) { paginaMudou(pagina); });
}

void TfrmMelroHtmlEditor::HtmlCodigoDefinir(const QString &HtmlCodigo)
{
    // Fills only the source box and keeps the text for the comparison in done. The visual page
    // takes it over at the first showEvent, so this call belongs before the dialog is shown.
    m_original = HtmlCodigo;
    m_carregando = true;
    m_ui->memoCodigoFonte->setPlainText(HtmlCodigo);
    m_carregando = false;
    m_alterado = false;
}

QString TfrmMelroHtmlEditor::HtmlCodigo() const
{
    // On the visual tab the source box may lag behind, because it is refreshed only on leaving
    // that tab or by Ressincronizar; so the editor is asked directly.
    if (m_ui->pagerHtmlEditor->currentIndex() == Editar)
        return m_ui->HTMLEditor->HTMLText().join(QLatin1Char('\n'));
    return m_ui->memoCodigoFonte->toPlainText();
}

void TfrmMelroHtmlEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be hidden and shown again; later shows must not load the page anew or change
    // the tab the user chose.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // A text the page editor would not keep whole opens on its source.
    m_pagina = HtmlBody::unsupported(m_ui->memoCodigoFonte->toPlainText()).isEmpty() ? Editar : Codigo;
    // With the signal blocked paginaMudou does not run, so m_pagina and the page's content are set
    // here directly.
    const QSignalBlocker bloqueio(m_ui->pagerHtmlEditor);
    m_ui->pagerHtmlEditor->setCurrentIndex(m_pagina);
    if (m_pagina == Editar)
        editorCarregar(m_ui->memoCodigoFonte->toPlainText());
}

void TfrmMelroHtmlEditor::editorCarregar(const QString &html)
{
    m_carregando = true;
    m_ui->HTMLEditor->Edit(html, true);
    m_carregando = false;
}

void TfrmMelroHtmlEditor::paginaMudou(int pagina)
{
    // The tab widget has already switched when this runs, so the page being left is known only
    // from m_pagina. That is why it is updated further down, once the switch is certain.
    const int anterior = m_pagina;
    if (pagina == anterior)
        return;
    // The visual text goes to the source box before the new page is prepared, since both the
    // source tab and the preview take their text from that box.
    if (anterior == Editar) {
        m_carregando = true;
        m_ui->memoCodigoFonte->setPlainText(m_ui->HTMLEditor->HTMLText().join(QLatin1Char('\n')));
        m_carregando = false;
    }
    if (pagina == Editar) {
        const QStringList perdas = HtmlBody::unsupported(m_ui->memoCodigoFonte->toPlainText());
        if (!perdas.isEmpty()
            && MensagemSimNao(QStringLiteral("O código Html tem o que o editor não mantém (") + perdas.join(QStringLiteral(", "))
                                  + QStringLiteral(").\r\nAo editar a página isso será perdido. Deseja continuar?"),
                              PromptIcon::Warning, PromptButton::No)
                   != PromptButton::Yes) {
            // Any answer but Yes goes back to the former tab. The signal is blocked so that this
            // return does not count as another switch, and m_pagina still names that tab, so the
            // two agree.
            const QSignalBlocker bloqueio(m_ui->pagerHtmlEditor);
            m_ui->pagerHtmlEditor->setCurrentIndex(anterior);
            return;
        }
        editorCarregar(m_ui->memoCodigoFonte->toPlainText());
    }
    m_pagina = pagina;
    if (pagina == Visualizar)
        previewMostrar();
}

void TfrmMelroHtmlEditor::previewMostrar()
{
    // The web view is created at the first preview and reused afterwards; the page is its parent
    // and deletes it.
    if (!m_preview) {
        m_preview = new QWebEngineView(m_ui->pageVisualizar);
        m_preview->setObjectName(QStringLiteral("WebBrowserPreview"));
        QWebEngineSettings *ajustes = m_preview->settings();
        // With scripts, local storage and plug-ins off, the preview renders markup and styles but
        // does not run scripts contained in the text.
        ajustes->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        ajustes->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        ajustes->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_ui->pageVisualizar->layout()->addWidget(m_preview);
    }
    const QString dominio = DominioCss.trimmed();
    // The last argument is the base address for relative links and images. With a domain it is the
    // site's root, where the closing slash belongs to the path, so "foto.png" is looked up
    // directly under it; without one it is the resource root.
    m_preview->setContent(MelroHtmlEditorRegras::PaginaPreview(dominio, m_ui->memoCodigoFonte->toPlainText()),
                          QStringLiteral("text/html;charset=UTF-8"),
                          dominio.isEmpty() ? QUrl(QStringLiteral("qrc:/")) : QUrl(MelroHtmlEditorRegras::Site(dominio) + QLatin1Char('/')));
}

void TfrmMelroHtmlEditor::Ressincronizar()
{
    // On the other tabs the visual page may be out of date, and copying it would overwrite what
    // was typed in the source box.
    if (m_ui->pagerHtmlEditor->currentIndex() != Editar)
        return;
    // Reads the page's HTML, puts it in the source box and loads it back, so that both hold the
    // same text. m_carregando keeps this from counting as an edit, while an m_alterado set earlier
    // stays set.
    const QString html = m_ui->HTMLEditor->HTMLText().join(QLatin1Char('\n'));
    m_carregando = true;
    m_ui->memoCodigoFonte->setPlainText(html);
    m_carregando = false;
    editorCarregar(html);
}

void TfrmMelroHtmlEditor::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event also arrives on minimising and restoring; only a state that includes maximised
    // starts the round trip.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        Ressincronizar();
}

void TfrmMelroHtmlEditor::cboTituloCloseUp(int indice)
{
    // Entries 1 to 6 are passed to Titulo together with the selected text; others insert nothing.
    // The box then returns to entry 0 in either case, so it works as a menu and does not show the
    // format at the cursor.
    if (indice >= 1 && indice <= 6)
        m_ui->HTMLEditor->InsertHTMLcode(MelroHtmlEditorRegras::Titulo(indice, m_ui->HTMLEditor->TextoSelecionado()));
    m_ui->cboTitulo->setCurrentIndex(0);
}

void TfrmMelroHtmlEditor::painelLinkAbrir()
{
    // The link and table panels exclude each other: opening one hides the other.
    m_ui->pnTabelaConfigurar->hide();
    m_ui->pnLink->show();
    m_ui->edtLink->setText(MelroHtmlEditorRegras::LinkPrefixo);
    m_ui->edtLink->setFocus();
    // Puts the cursor behind the prefix without selecting it, so that typing continues the address
    // instead of replacing it.
    m_ui->edtLink->end(false);
}

void TfrmMelroHtmlEditor::painelTabelaAbrir()
{
    m_ui->pnLink->hide();
    m_ui->pnTabelaConfigurar->show();
    m_ui->edtTabelaColuna->setFocus();
}

void TfrmMelroHtmlEditor::btnLinkOkClick()
{
    const QString link = MelroHtmlEditorRegras::Link(m_ui->edtLink->text().trimmed(), m_ui->HTMLEditor->TextoSelecionado(),
                                                     m_ui->ckbLinkNovaJanela->isChecked());
    // An empty result inserts nothing, yet the panel closes and the page is synchronised as after
    // a real link.
    if (!link.isEmpty())
        m_ui->HTMLEditor->InsertHTMLcode(link);
    m_ui->pnLink->hide();
    Ressincronizar();
}

void TfrmMelroHtmlEditor::btnTabelaConfirmarClick()
{
    // An empty count is asked again; nothing is inserted.
    for (QLineEdit *contagem : {m_ui->edtTabelaColuna, m_ui->edtTabelaLinha})
        if (contagem->text().trimmed().isEmpty()) {
            contagem->setFocus();
            return;
        }
    // Tabela takes the rows first and the columns second, the reverse of the order in which the
    // fields are checked: 3 columns and 2 rows call Tabela(2, 3).
    m_ui->HTMLEditor->InsertHTMLcode(
        MelroHtmlEditorRegras::Tabela(m_ui->edtTabelaLinha->text().toInt(), m_ui->edtTabelaColuna->text().toInt()));
    m_ui->pnTabelaConfigurar->hide();
    Ressincronizar();
}

void TfrmMelroHtmlEditor::done(int resultado)
{
    const QString html = HtmlCodigo();
    // Both tests count: the editor may write the same content as different HTML, so a difference
    // alone proves no edit, and an edit taken back leaves m_alterado set although the text is
    // equal. The result code is not consulted, so a change is stored however the dialog ends.
    if (HtmlCodigoDataSet && HtmlCodigoDataSet->isActive() && !HtmlCodigoField.isEmpty() && m_alterado && html != m_original) {
        // A data set that is already inserting or editing keeps its pending row and the value
        // joins it; post then saves that whole row, including other fields changed before.
        if (HtmlCodigoDataSet->state() == ClientDataSet::State::Browse)
            HtmlCodigoDataSet->edit();
        HtmlCodigoDataSet->setValue(HtmlCodigoField, html);
        HtmlCodigoDataSet->post();
    }
    // Closing comes last, so if storing throws, the dialog stays open with the text still in it.
    QDialog::done(resultado);
}

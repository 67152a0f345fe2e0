/*
 * Leads the user through the company's settings page by page and saves them at the end. The
 * controls work on the cdsEmpresa record through m_binder: enviar() takes what was typed to the
 * record and recarregar() shows the record again, so a handler sends before it reads and reloads
 * after it writes. The payment settings go another way: meiosMostrar() unpacks them from the
 * CONFIGURACOES text and meiosDaTela() collects them, with the rates held in m_taxas. Both the
 * conclude button and closing with changes end in concluir(), which asks, posts the record and
 * hands the saving to ParametrizacaoConclusao.
 */
#include "client/admin/Parametrizacao.h"

#include "client/admin/ParametrizacaoConclusao.h"
#include "client/forms/DBEditNumero.h"
#include "client/forms/Imagens.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_Parametrizacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QToolTip>

using namespace ParametrizacaoRegras;

namespace {

// These two are the keys of m_taxas and the argument of taxaEdit(). They are not the texts of the
// site combo, where the second is written "Mercado Pago", with a space.
const QString PagSeguroMeio = QStringLiteral("PagSeguro");
const QString MercadoPagoMeio = QStringLiteral("MercadoPago");
const QString Torvanell = QStringLiteral("Torvanell");

const QString TaxaAjuda = QStringLiteral(
    "As operadoras descontam a taxa do cartão do valor recebido. Para receber o valor integral, a taxa é cobrada do "
    "cliente pelo cálculo por dentro:\n\n[(taxa) / (100 - taxa) ] * 100\n\nExemplo: com a taxa do cartão de 3,99%, "
    "a taxa por dentro é de 4,16%. Numa parcela de R$ 1.000,00 o cliente paga R$ 1.041,60; descontados os 3,99% da "
    "operadora, restam os R$ 1.000,00.");

// Brazilian format whatever the desktop's language: 4.1558 gives "4,16" and 1234.5 gives
// "1.234,50".
QString duasCasas(double valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}

} // namespace

// One title per page, in the order of the tabs: paginaMostrar() looks them up by page index, so a
// page added or moved needs its title in the same place.
const QStringList &TfrmParametrizacao::Titulos()
{
    static const QStringList titulos{
        QStringLiteral("Passo 1 de 11: Configurando seu tavrel"),
        QStringLiteral("Passo 2 de 11: Cadastre a sua empresa"),
        QStringLiteral("Passo 3 de 11: Códigos sequenciais"),
        QStringLiteral("Passo 4 de 11: Parâmetros padrões em locação"),
        QStringLiteral("Passo 5 de 11: Parâmetros padrões em venda"),
        QStringLiteral("Passo 6 de 11: Opções de relatórios"),
        QStringLiteral("Passo 7 de 11: Opções adicionais"),
        QStringLiteral("Passo 8 de 11: Marca D'Água"),
        QStringLiteral("Passo 9 de 11: Configurações de envio de e-mail"),
        QStringLiteral("Passo 10 de 11: Configurações de Site"),
        QStringLiteral("Passo 11 de 11: Configurações da Área do Cliente"),
    };
    return titulos;
}

TfrmParametrizacao::TfrmParametrizacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmParametrizacao>()), m_sm(sm), m_modulos(modulos)
{
    ui->setupUi(this);
    // A child window of the main one, of one size: the pages' size, and never less than its layout
    // needs (the fonts of the desktop decide that).
    setFixedSize(QSize(599, 589).expandedTo(minimumSizeHint()));
    // Generic over the method pointer; the wrapped handler's exceptions end in ActionGuard::run()
    // instead of passing through Qt's signal delivery.
    const auto guardado = [this](auto metodo) { return [this, metodo] { ActionGuard::run([&] { (this->*metodo)(); }); }; };
    connect(ui->btnVoltar, &QPushButton::clicked, this, guardado(&TfrmParametrizacao::btnVoltarClick));
    connect(ui->btnAvancar, &QPushButton::clicked, this, guardado(&TfrmParametrizacao::btnAvancarClick));
    connect(ui->btnConcluir, &QPushButton::clicked, this, guardado(&TfrmParametrizacao::btnConcluirClick));
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->ckbTFJ, &QCheckBox::toggled, this, guardado(&TfrmParametrizacao::ckbTFJClick));
    // The profile boxes of step 1 share the person-kind handler: they change what the company is.
    connect(ui->ckbAdministradora, &QCheckBox::toggled, this, guardado(&TfrmParametrizacao::ckbTFJClick));
    connect(ui->ckbImobiliaria, &QCheckBox::toggled, this, guardado(&TfrmParametrizacao::ckbTFJClick));
    connect(ui->cbLogotipoFormato, &QComboBox::currentIndexChanged, this, guardado(&TfrmParametrizacao::cbLogotipoFormatoClick));
    connect(ui->DBComboBox1, &QComboBox::currentIndexChanged, this, guardado(&TfrmParametrizacao::DBComboBox1Exit));
    connect(ui->cbIntegracaoSite, &QComboBox::currentIndexChanged, this, guardado(&TfrmParametrizacao::cbIntegracaoSiteChange));
    connect(ui->edtCorretorNotificar, &QLineEdit::editingFinished, this, guardado(&TfrmParametrizacao::PreCadastroDiasAjustar));
    connect(ui->edtPreCadastroExpirar, &QLineEdit::editingFinished, this, guardado(&TfrmParametrizacao::PreCadastroDiasAjustar));
    for (const QString &meio : {PagSeguroMeio, MercadoPagoMeio}) {
        for (bool visual : {true, false}) {
            QLineEdit *edit = taxaEdit(meio, visual);
            // The filter records the text on entry, which the two rate handlers compare with on
            // leaving.
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::editingFinished, this, [this, meio, visual] {
                ActionGuard::run([&] { visual ? TaxaCartaoSair(meio) : TaxaDentroSair(meio); });
            });
        }
    }
    const QPixmap informacao = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16);
    for (QLabel *info : {ui->ImgTaxaInformacaoPagSeguro, ui->ImgTaxaInformacaoMercadoPago}) {
        info->setPixmap(informacao);
        info->installEventFilter(this);
    }
    // Gives an image its right-click menu. The signal comes only if the widget's context menu
    // policy is the custom one. exec() returns null when the menu is dismissed, and then neither
    // branch runs.
    const auto menu = [this](QWidget *imagem, void (TfrmParametrizacao::*incluir)(), void (TfrmParametrizacao::*excluir)()) {
        connect(imagem, &QWidget::customContextMenuRequested, this, [this, imagem, incluir, excluir](const QPoint &ponto) {
            QMenu opcoes(this);
            QAction *i = opcoes.addAction(QStringLiteral("Incluir"));
            QAction *e = opcoes.addAction(QStringLiteral("Excluir"));
            QAction *escolha = opcoes.exec(imagem->mapToGlobal(ponto));
            ActionGuard::run([&] {
                if (escolha == i)
                    (this->*incluir)();
                else if (escolha == e)
                    (this->*excluir)();
            });
        });
    };
    menu(ui->imgLogo, &TfrmParametrizacao::mnuIncluir1Click, &TfrmParametrizacao::mnuLimpar1Click);
    menu(ui->imgMarcaDAgua, &TfrmParametrizacao::MenuItem1Click, &TfrmParametrizacao::MenuItem2Click);
    ui->pcParametrizacao->setCurrentIndex(0);
}

// Defined here, where ui_Parametrizacao.h makes the Ui class complete, as unique_ptr needs to
// delete it.
TfrmParametrizacao::~TfrmParametrizacao() = default;

ClientDataSet &TfrmParametrizacao::empresa()
{
    return m_modulos.DM().dataSet(QStringLiteral("cdsEmpresa"));
}

// Called before a handler writes to the record. A record already being edited is left alone, so
// that earlier changes stay in the same edit.
void TfrmParametrizacao::editar()
{
    if (empresa().state() == ClientDataSet::State::Browse)
        empresa().edit();
}

// With visual true it gives the field of the card's rate, otherwise that of the rate charged to
// the client. Any key other than PagSeguroMeio leads to the Mercado Pago fields.
QLineEdit *TfrmParametrizacao::taxaEdit(const QString &meio, bool visual) const
{
    if (meio == PagSeguroMeio)
        return visual ? ui->txtPagSeguroTaxaJurosVisual : ui->txtPagSeguroTaxaJuros;
    return visual ? ui->txtMercadoPagoTaxaJurosVisual : ui->txtMercadoPagoTaxaJuros;
}

void TfrmParametrizacao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later show events, as after hiding the window, must not run FormShow() again: it would jump
    // back to the first page and overwrite payment settings typed but not saved.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmParametrizacao::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != window())
        setWindowIcon(principal->windowIcon());
    ClientDataSet &e = empresa();
    if (!e.isActive())
        e.open();
    // Created only here, once the record is open. Until then m_binder is null, which closeEvent()
    // takes as nothing to save.
    if (!m_binder)
        m_binder = new DataBinder(this, e);
    if (e.isNull(QStringLiteral("EMPRESANOMERAZAO"))) {
        // A company not set up yet starts as a natural person.
        editar();
        e.setValue(QStringLiteral("EMPRESATFJ"), QStringLiteral("F"));
        m_binder->recarregar();
    }
    ModuloDados &dm = m_modulos.DM();
    // Opens a lookup list only if it is not open yet and returns the data module's own dataset,
    // which the combos then share.
    const auto lista = [&](const char *nome) {
        ClientDataSet &d = dm.dataSet(QLatin1String(nome));
        if (!d.isActive())
            d.open();
        return &d;
    };
    ClientDataSet *indices = lista("cdsLookupIndiceReajuste");
    ClientDataSet *departamentos = lista("cdsLookupDepartamento");
    ClientDataSet *planos = lista("cdsLookupPlanoConta");
    ClientDataSet *contas = lista("cdsLookupContaCorrente");
    for (DbLookupCombo *c : {ui->cbLocacaoIndice, ui->cbVendaIndice})
        c->setLista(indices);
    for (DbLookupCombo *c : {ui->cbLocacaoDepartamento, ui->cbVendaDepartamento})
        c->setLista(departamentos);
    for (DbLookupCombo *c : {ui->cbLocacaoPlanoConta, ui->cbLocacaoComissaoPlanoConta, ui->cbVendaPlanoConta, ui->cbVendaComissaoPlanoConta})
        c->setLista(planos);
    for (DbLookupCombo *c : {ui->cbReciboContaCorrente, ui->cbRepasseContaCorrente})
        c->setLista(contas);
    // Comes after the lists are handed over, so that the combos already have their rows when the
    // record's values are shown.
    m_binder->recarregar();
    meiosMostrar();
    // These three are called directly because the controls signal only a change: a stored value
    // equal to what the control already shows would leave labels, states and logo size unset.
    ckbTFJClick();
    DBComboBox1Exit();
    cbLogotipoFormatoClick();
    paginaMostrar(0);
}

// Fills the payment fields from the stored text. The exact rates go to m_taxas and the fields show
// them with two decimals, so a rate nobody edits is not saved back rounded.
void TfrmParametrizacao::meiosMostrar()
{
    const MeiosPagamentoTela m = MeiosLer(empresa().value(QStringLiteral("CONFIGURACOES")).toString());
    ui->cbPagSeguroHabilitar->setChecked(m.pagSeguroHabilitar);
    ui->txtPagSeguroEmail->setText(m.pagSeguroEmail);
    ui->txtPagSeguroToken->setText(m.pagSeguroToken);
    ui->cbMercadoPagoHabilitar->setChecked(m.mercadoPagoHabilitar);
    ui->txtMercadoPagoCliente_id->setText(m.mercadoPagoClienteId);
    ui->txtMercadoPagoCliente_Secret->setText(m.mercadoPagoClienteSecret);
    ui->cbTorvanellHabilitar->setChecked(m.torvanellHabilitar);
    m_taxas = {{PagSeguroMeio, m.pagSeguroTaxa}, {MercadoPagoMeio, m.mercadoPagoTaxa}};
    for (const QString &meio : {PagSeguroMeio, MercadoPagoMeio}) {
        taxaEdit(meio, false)->setText(duasCasas(m_taxas[meio]));
        taxaEdit(meio, true)->setText(duasCasas(TaxaCartao(m_taxas[meio])));
    }
}

// Collects the payment settings as they stand on the screen, without writing anything. It reads
// the dataset through m_modulos because empresa() is not const.
MeiosPagamentoTela TfrmParametrizacao::meiosDaTela() const
{
    const MeiosPagamentoTela armazenado = MeiosLer(m_modulos.DM().dataSet(QStringLiteral("cdsEmpresa")).value(QStringLiteral("CONFIGURACOES")).toString());
    MeiosPagamentoTela m;
    m.pagSeguroHabilitar = ui->cbPagSeguroHabilitar->isChecked();
    m.pagSeguroEmail = ui->txtPagSeguroEmail->text();
    m.pagSeguroToken = ui->txtPagSeguroToken->text();
    // Taken from m_taxas and not from the field's text, which holds only two decimals.
    m.pagSeguroTaxa = m_taxas.value(PagSeguroMeio);
    m.mercadoPagoHabilitar = ui->cbMercadoPagoHabilitar->isChecked();
    m.mercadoPagoClienteId = ui->txtMercadoPagoCliente_id->text();
    m.mercadoPagoClienteSecret = ui->txtMercadoPagoCliente_Secret->text();
    m.mercadoPagoTaxa = m_taxas.value(MercadoPagoMeio);
    m.torvanellHabilitar = ui->cbTorvanellHabilitar->isChecked();
    // The two account ids have no field on this form, so they are carried over from the stored
    // text; without this a save would lose them.
    m.pagSeguroContaCorrenteId = armazenado.pagSeguroContaCorrenteId;
    m.mercadoPagoContaCorrenteId = armazenado.mercadoPagoContaCorrenteId;
    return m;
}

// With n pages the index runs from 0 to n - 1; Voltar is off on the first and Avançar on the last.
void TfrmParametrizacao::paginaMostrar(int indice)
{
    ui->pcParametrizacao->setCurrentIndex(indice);
    ui->lblTitulo->setText(Titulos().value(indice));
    ui->btnVoltar->setEnabled(indice > 0);
    ui->btnAvancar->setEnabled(indice < ui->pcParametrizacao->count() - 1);
    QWidget *pagina = ui->pcParametrizacao->currentWidget();
    if (pagina == ui->Relatorios)
        RelatoriosShow();
    else if (pagina == ui->AreaCliente)
        ui->cbIntegracaoSite->setCurrentText(Torvanell);
    // Called even though the combo was just set: if it already showed that item no signal came,
    // and the panels would not be arranged.
    if (pagina == ui->AreaCliente)
        cbIntegracaoSiteChange();
}

void TfrmParametrizacao::btnVoltarClick()
{
    // Sent before the page changes, because RelatoriosShow() reads fields that earlier pages edit
    // and then reloads the controls from the record.
    m_binder->enviar();
    if (ui->pcParametrizacao->currentIndex() > 0)
        paginaMostrar(ui->pcParametrizacao->currentIndex() - 1);
}

void TfrmParametrizacao::btnAvancarClick()
{
    m_binder->enviar();
    if (ui->pcParametrizacao->currentIndex() < ui->pcParametrizacao->count() - 1)
        paginaMostrar(ui->pcParametrizacao->currentIndex() + 1);
}

// Runs at each visit to the page, so the report lists are read afresh and a change of the
// company's profile on an earlier page takes effect.
void TfrmParametrizacao::RelatoriosShow()
{
    ModuloDados &dm = m_modulos.DM();
    for (auto [nome, combo] : {std::pair{"cdsRelatorioReciboPadrao", ui->cbRelatorioRecibo}, std::pair{"cdsRelatorioBoletoPadrao", ui->cbRelatorioBoleto}}) {
        ClientDataSet &lista = dm.dataSet(QLatin1String(nome));
        DataSetReabrir(lista);
        combo->setLista(&lista);
    }
    ClientDataSet &e = empresa();
    const bool imobiliaria = e.value(QStringLiteral("EMPRESAIMOBILIARIA")).toString() == QLatin1String("Sim");
    ui->ckbExibeProprietarioRecibo->setVisible(imobiliaria);
    // With the box hidden the user could not turn the option off, so it is forced to "Não". A null
    // field reads as "" and is set too. A field already at "Não" is not written, so that a mere
    // visit does not start an edit.
    if (!imobiliaria && e.value(QStringLiteral("EXIBEPROPRIETARIORECIBO")).toString() != QStringLiteral("Não")) {
        editar();
        e.setValue(QStringLiteral("EXIBEPROPRIETARIORECIBO"), QStringLiteral("Não"));
    }
    m_binder->recarregar();
}

// Changes only labels and the kind of number the document field takes: CNPJ for a company, CPF for
// a person. The record is not touched.
void TfrmParametrizacao::ckbTFJClick()
{
    const bool juridica = ui->ckbTFJ->isChecked();
    ui->lblNomeRazao->setText(juridica ? QStringLiteral("Razão Social:") : QStringLiteral("Nome:"));
    ui->lblApelidoFantasia->setText(juridica ? QStringLiteral("Fantasia:") : QStringLiteral("Apelido:"));
    ui->lblCPFCNPJ->setText(juridica ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
    ui->txtCPFCNPJ->EditType = juridica ? TEditTypes::etCGC : TEditTypes::etCPF;
}

void TfrmParametrizacao::DBComboBox1Exit()
{
    // No list for the chosen country leaves the states as they were.
    const std::optional<QStringList> estados = Estados(ui->DBComboBox1->currentText());
    if (!estados)
        return;
    // Clearing and refilling moves the combo's index; blocked signals keep that from passing for a
    // choice by the user.
    const QSignalBlocker bloqueio(ui->cbUF);
    ui->cbUF->clear();
    ui->cbUF->addItems(*estados);
    // The stored state stays as it is: the list only offers the country's.
    ui->cbUF->setValor(empresa().value(QStringLiteral("EMPRESAUF")));
}

void TfrmParametrizacao::cbLogotipoFormatoClick()
{
    // Anything but "Retângulo", an empty choice included, is treated as square: the panel is 88 by
    // 88, otherwise 305 by 88. The image is 2 pixels narrower than its panel.
    const bool quadrado = ui->cbLogotipoFormato->currentText() != QStringLiteral("Retângulo");
    ui->pnLogo->setFixedSize(quadrado ? 88 : 305, 88);
    ui->imgLogo->setFixedWidth(quadrado ? 86 : 303);
}

// Shows the panel of the chosen service and hides the others; a text matching none of the three
// hides them all.
void TfrmParametrizacao::cbIntegracaoSiteChange()
{
    const QString escolha = ui->cbIntegracaoSite->currentText();
    ui->pnMercadoPago->setVisible(escolha == QLatin1String("Mercado Pago"));
    ui->pnPagSeguro->setVisible(escolha == QLatin1String("PagSeguro"));
    ui->pnTorvanell->setVisible(escolha == Torvanell);
}

QString TfrmParametrizacao::arquivo(const QString &titulo, const QString &filtro)
{
    if (ArquivoEscolher)
        return ArquivoEscolher(titulo, filtro);
    return QFileDialog::getOpenFileName(this, titulo, QString(), filtro);
}

// Returns the file's bytes as read, not re-encoded. An empty result means there is nothing to
// store: the user cancelled, or has already been told that the file is too large or no image. Only
// a file that cannot be opened throws.
QByteArray TfrmParametrizacao::imagemEscolher(const QString &titulo, const QString &filtro, qint64 limite, const QString &grande)
{
    const QString nome = arquivo(titulo, filtro);
    if (nome.isEmpty())
        return {};
    // Checked before reading, so an oversized file is not loaded into memory. A file of exactly
    // the limit is accepted.
    if (QFileInfo(nome).size() > limite) {
        MensagemInformacao(grande);
        return {};
    }
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(nome));
    const QByteArray bytes = f.readAll();
    // Decoded only as a test, since the extension says nothing certain about the content.
    if (QImage::fromData(bytes).isNull()) {
        MensagemInformacao(QStringLiteral("O arquivo escolhido não é uma imagem válida."));
        return {};
    }
    return bytes;
}

void TfrmParametrizacao::mnuIncluir1Click()
{
    const QByteArray jpeg = imagemEscolher(QStringLiteral("Logotipo"), QStringLiteral("Todos os formatos suportados (*.jpg);;Jpeg (*.jpg)"),
                                           LogoLimite, LogoGrandeMensagem);
    if (jpeg.isEmpty())
        return;
    editar();
    empresa().setValue(QStringLiteral("EMPRESALOGO"), ImagemOrientar(jpeg));
    empresa().post();
    m_binder->recarregar();
}

void TfrmParametrizacao::mnuLimpar1Click()
{
    editar();
    empresa().setValue(QStringLiteral("EMPRESALOGO"), QVariant());
    m_binder->recarregar();
}

void TfrmParametrizacao::MenuItem1Click()
{
    const QByteArray bitmap = imagemEscolher(QStringLiteral("Marca D'Água"), QStringLiteral("All (*.bmp)"), MarcaDAguaLimite,
                                             MarcaDAguaGrandeMensagem);
    if (bitmap.isEmpty())
        return;
    editar();
    empresa().setValue(QStringLiteral("MARCADAGUA"), bitmap);
    m_binder->recarregar();
}

void TfrmParametrizacao::MenuItem2Click()
{
    editar();
    empresa().setValue(QStringLiteral("MARCADAGUA"), QVariant());
    m_binder->recarregar();
}

// Runs on leaving either of the two day fields, because the second value is checked against the
// first and a change in one can call for a correction of the other.
void TfrmParametrizacao::PreCadastroDiasAjustar()
{
    // The typed numbers must reach the record before they are read from it below.
    m_binder->enviar();
    ClientDataSet &e = empresa();
    const int notificar = e.value(QStringLiteral("CORRETORNOTIFICARDIAS")).toInt();
    const int disponibilizar = e.value(QStringLiteral("PRECADASTRODISPONIBILIZARDIAS")).toInt();
    const int novo = PreCadastroDisponibilizarDias(notificar, disponibilizar);
    // Without a correction there is no write and no reload.
    if (novo == disponibilizar)
        return;
    editar();
    e.setValue(QStringLiteral("PRECADASTRODISPONIBILIZARDIAS"), novo);
    m_binder->recarregar();
}

// Takes the card's rate as typed and works out the one charged to the client: with 3,99 the
// calculation is 3.99 / 96.01 * 100, shown as 4,16. m_taxas keeps the calculated value.
void TfrmParametrizacao::TaxaCartaoSair(const QString &meio)
{
    QLineEdit *visual = taxaEdit(meio, true);
    // editingFinished also comes when the field is left unchanged. Nothing may be recalculated
    // then, as the text is rounded and m_taxas is not.
    if (visual->text() == m_entradas.value(visual))
        return;
    const std::optional<double> cartao = TaxaLer(visual->text());
    const std::optional<double> dentro = cartao ? TaxaPorDentro(*cartao) : std::nullopt;
    // The order matters: dentro has a value only if cartao has one, so *cartao is read only when
    // it exists.
    if (!dentro || *cartao < 0) {
        // Put back before the message opens: the box takes the focus, which can send
        // editingFinished again, and the restored text then stops at the first check instead of
        // showing a second message.
        visual->setText(m_entradas.value(visual));
        MensagemInformacao(QStringLiteral("Informe a taxa do cartão como um número de 0 a 99,99."));
        return;
    }
    m_taxas[meio] = *dentro;
    visual->setText(duasCasas(*cartao));
    taxaEdit(meio, false)->setText(duasCasas(*dentro));
    // Enter finishes the edit without leaving the field. The new text becomes the reference, so
    // leaving afterwards does not repeat the work.
    m_entradas[visual] = visual->text();
}

// The opposite direction: the typed rate is stored as it is and the card's rate is derived for
// display only. With 4,16 typed, 4.16 is kept and the other field shows 3,99.
void TfrmParametrizacao::TaxaDentroSair(const QString &meio)
{
    QLineEdit *dentroEdit = taxaEdit(meio, false);
    // A kept rate of 4.1558 shows as 4,16; reading that text back without a change would turn it
    // into 4.16.
    if (dentroEdit->text() == m_entradas.value(dentroEdit))
        return;
    const std::optional<double> dentro = TaxaLer(dentroEdit->text());
    if (!dentro || *dentro < 0) {
        dentroEdit->setText(m_entradas.value(dentroEdit));
        MensagemInformacao(QStringLiteral("Informe a taxa por dentro como um número a partir de 0."));
        return;
    }
    m_taxas[meio] = *dentro;
    dentroEdit->setText(duasCasas(*dentro));
    taxaEdit(meio, true)->setText(duasCasas(TaxaCartao(*dentro)));
    m_entradas[dentroEdit] = dentroEdit->text();
}

// Only observes: the event goes on to the base class, so fields and icons behave as usual.
bool TfrmParametrizacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Remembers a rate field's text on entry, for the comparison on leaving and for undoing an
    // invalid entry. The icons share this filter but are no QLineEdit, so the cast skips them.
    if (evento->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(objeto))
            m_entradas[edit] = edit->text();
    if (evento->type() == QEvent::Enter && (objeto == ui->ImgTaxaInformacaoPagSeguro || objeto == ui->ImgTaxaInformacaoMercadoPago)) {
        auto *info = static_cast<QWidget *>(objeto);
        // Escaped before the line breaks are replaced; the other way round the <br> tags would
        // show as text. The help stays for up to 60 seconds, time enough to read the example.
        QToolTip::showText(info->mapToGlobal(QPoint(info->width(), info->height())),
                           QStringLiteral("<b>Informação</b><br>") + TaxaAjuda.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                           info, {}, 60000);
    }
    return QWidget::eventFilter(objeto, evento);
}

// Fica keeps the window open and Fecha lets it close. It does not close the window itself, because
// closeEvent() calls it too.
TfrmParametrizacao::Desfecho TfrmParametrizacao::concluir()
{
    m_binder->enviar();
    ClientDataSet &e = empresa();
    if (e.value(QStringLiteral("EMPRESANOMERAZAO")).toString().trimmed().isEmpty())
        MensagemInformacao(QStringLiteral("O campo Nome ou Razão Social está em branco ou é inválido.\r\nPor favor, verifique para continuar..."));
    switch (GravacaoPerguntar()) {
    case PromptButton::Cancel:
        return Desfecho::Fica;
    case PromptButton::No:
        // First the edit in progress is dropped, then the changes already posted but not yet
        // saved.
        if (e.state() != ClientDataSet::State::Browse)
            e.cancel();
        e.cancelUpdates();
        return Desfecho::Fecha;
    default:
        break;
    }
    const QVariant bloqueio = e.value(QStringLiteral("SITEBOLETOBLOQUEARVENCIDO"));
    // A field holding only blanks is stored without a value; one that has none already is left
    // alone.
    if (bloqueio.isValid() && bloqueio.toString().trimmed().isEmpty()) {
        editar();
        e.setValue(QStringLiteral("SITEBOLETOBLOQUEARVENCIDO"), QVariant());
    }
    // Posted before the saving, so that the last edit is among the changes it finds.
    if (e.state() != ClientDataSet::State::Browse)
        e.post();
    MeiosPagamentoTela meios = meiosDaTela();
    // Asked before the transaction opens: no transaction waits on a person.
    for (const QString &nome : MeiosIncompletos(meios)) {
        // Yes switches the incomplete service off, on the screen and in the copy to be saved, and
        // goes on to the next; any other answer goes back to the form with nothing saved.
        if (MensagemSimNao(MeioIncompletoPergunta(nome), PromptIcon::Information) != PromptButton::Yes)
            return Desfecho::Fica;
        if (nome == QLatin1String("PagSeguro")) {
            meios.pagSeguroHabilitar = false;
            ui->cbPagSeguroHabilitar->setChecked(false);
        } else {
            meios.mercadoPagoHabilitar = false;
            ui->cbMercadoPagoHabilitar->setChecked(false);
        }
    }
    if (!ParametrizacaoConclusao(m_sm, m_modulos).Gravar(meios))
        return Desfecho::Fica;
    m_binder->recarregar();
    MensagemInformacao(QStringLiteral("As alterações foram feitas com sucesso."));
    return Desfecho::Fecha;
}

void TfrmParametrizacao::btnConcluirClick()
{
    if (concluir() == Desfecho::Fica)
        return;
    // Set before close(), which calls closeEvent(): otherwise the user could be asked a second
    // time.
    m_fechando = true;
    close();
}

void TfrmParametrizacao::closeEvent(QCloseEvent *event)
{
    // Either the end was already decided, or the form was never filled and has no record to save.
    if (m_fechando || !m_binder) {
        event->accept();
        return;
    }
    bool fica = false;
    ActionGuard::run([&] {
        // Sent first so that text still in a control counts as a change. An unchanged record
        // closes without a question; otherwise concluir() decides.
        m_binder->enviar();
        fica = DataSetAlterado(empresa()) && concluir() == Desfecho::Fica;
    });
    if (fica) {
        event->ignore();
        return;
    }
    m_fechando = true;
    event->accept();
}

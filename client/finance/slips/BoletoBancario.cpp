/*
 * Drives the screen where a bank slip account is entered, checked, saved and test printed. The
 * bank picked fills the list of carteiras, and the carteira picked is looked up in CarteiraRegras
 * to show, hide and limit the account's edits. Edits travel through the binder: enviar() brings
 * the screen into the cdsBoleto data set and recarregar() shows the data set again, so code that
 * reads or changes the data set sends first and reloads afterwards. Saving runs its checks on the
 * data set, not on the widgets, and closing the window goes through the same save when something
 * was altered.
 */
#include "client/finance/slips/BoletoBancario.h"

#include "client/finance/slips/CarteiraRegras.h"
#include "client/finance/slips/ContaBoletoTitulo.h"
#include "client/reports/Relatorio.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "ui_BoletoBancario.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QRegularExpressionValidator>

namespace {

// Names the report screen in two places that have to agree: Imprimir() opens the reports under it,
// and the variable provider set in the constructor hands out the test slip's values only for it.
const QString TelaBoletos = QStringLiteral("Boletos bancários");

// Gravar() shows this before its checks, so it also appears for a save that is then refused and
// for one started by closing the window.
const QString Aviso = QStringLiteral(
    "A T E N Ç Ã O:\r\n\r\nAo alterar ou incluir uma configuração de boleto no Tavrel, você deverá OBRIGATÓRIAMENTE fazer no mínimo "
    "um boleto \"teste\".\r\n\r\nA Torvanell NÃO se responsabilizará por qualquer eventual prejuízo e é altamente recomendável que no "
    "primeiro mês seja feita uma emissão de no MÁXIMO 30 boletos, mesmo que o boleto \"teste\" tenha sido feito com sucesso. O nosso "
    "suporte poderá lhe prestar auxílios adicionais caso seja necessário.\r\n\r\nO objetivo desta mensagem não é de eximir a Torvanell "
    "de suas responsabilidades, mas de cautela em face de eventuais erros na configuração, bem como no Tavrel ou até mesmo com o seu "
    "banco.");

// The account data a new carteira empties.
const QStringList DadosConta{QStringLiteral("AGENCIA"),        QStringLiteral("AGENCIADIGITO"),       QStringLiteral("CONTACORRENTE"),
                             QStringLiteral("CONTACORRENTEDIGITO"), QStringLiteral("CODIGOCEDENTE"), QStringLiteral("CODIGOCEDENTEDIGITO"),
                             QStringLiteral("NOSSONUMERO")};

} // namespace

TfrmBoletoBancario::TfrmBoletoBancario(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, QStringLiteral("Configurar Boleto"), modulos.DM().dataSet(QStringLiteral("cdsBoleto")), parent),
      Cadastro(Utils), Hoje([] { return Clock::today(); }), m_ui(std::make_unique<Ui::TfrmBoletoBancario>())
{
    // Creates the widgets, so it has to come before anything that reaches them through m_ui.
    m_ui->setupUi(this);
    Ui::TfrmBoletoBancario &u = *m_ui;
    Utils.FieldLog = QStringLiteral("NOSSONUMERO");
    Cadastro.NomeTabela = QStringLiteral("boleto_configuracaos");
    Cadastro.NomeField = QStringLiteral("APELIDO");
    Cadastro.Nome = u.txtApelido;
    Cadastro.DataSetTela = &contas();
    m_binder = std::make_unique<DataBinder>(this, contas());

    // Account numbers and their digits are digits only; the assignor code may hold letters.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The pattern accepts an empty text, so these edits can be left blank. txtCodigoCedente is
    // left out because its code may hold letters.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(u.txtAgencia), static_cast<QLineEdit *>(u.txtAgenciaDigito),
                            static_cast<QLineEdit *>(u.txtContaCorrente), static_cast<QLineEdit *>(u.txtContaCorrenteDigito),
                            static_cast<QLineEdit *>(u.txtCodigoCedenteDigito), static_cast<QLineEdit *>(u.txtNossoNumero)})
        edit->setValidator(digitos);
    // Holds only until a carteira is shown: limitesAplicar() then replaces it, for instance with a
    // maximum of 2 for the agency digit of bank 041, unless that bank's own limit is lower.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(u.txtAgenciaDigito), static_cast<QLineEdit *>(u.txtContaCorrenteDigito),
                            static_cast<QLineEdit *>(u.txtCodigoCedenteDigito)})
        edit->setMaxLength(1);
    // Raises the nickname's first letter while the user types. textEdited is not emitted by
    // setText(), so the slot does not call itself. setText() sends the cursor to the end, hence
    // the saved position, which stays right because the length does not change.
    connect(u.txtApelido, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (!texto.isEmpty() && texto.at(0).isLower()) {
            const int cursor = m_ui->txtApelido->cursorPosition();
            m_ui->txtApelido->setText(texto.at(0).toUpper() + texto.mid(1));
            m_ui->txtApelido->setCursorPosition(cursor);
        }
    });
    // Both stay hidden until RemessaOpcoesAjustar() decides by the bank, which first happens when
    // the remittance tab is shown.
    u.lblRemessaBoletoReceber->hide();
    u.cbxRemessaBoletoReceber->hide();

    // activated is emitted only for a choice made by the user. Selecting an entry from code, as
    // when a saved account is loaded, therefore does not rebuild the list or, in the next
    // connection, empty the account's data.
    connect(u.cbNumeroBanco, &QComboBox::activated, this, [this] { acao([this] { CarteiraListar(banco()); }); });
    connect(u.cbCarteira, &QComboBox::activated, this,
            [this] { acao([this] { CamposCarteiraAjustar(banco(), m_ui->cbCarteira->currentText(), true); }); });
    // The bank may have changed while another tab was in front, so the option is settled each time
    // the remittance tab comes up.
    connect(u.pcOpcoes, &QTabWidget::currentChanged, this, [this] {
        if (m_ui->pcOpcoes->currentWidget() == m_ui->tabRemessa)
            RemessaOpcoesAjustar();
    });
    aoClicar(u.btnNovo, [this] { Novo(); });
    aoClicar(u.btnGravar, [this] { Gravar(); });
    aoClicar(u.btnExcluir, [this] { Excluir(); });
    aoClicar(u.btnImprimir, [this] { Imprimir(); });
    aoClicar(u.btnAnterior, [this] { ProximoAnterior(false); });
    aoClicar(u.btnProximo, [this] { ProximoAnterior(true); });
    // Leaves through close() so that closeEvent() can save or keep the altered account.
    connect(u.btnSair, &QAbstractButton::clicked, this, &QWidget::close);
    // m_teste holds values only while Imprimir() shows the test slip; at other times this adds
    // nothing to the report's variables.
    RelatorioVariaveisOferecer([this](const QString &tela, QVariantMap &variaveis) {
        if (tela == TelaBoletos)
            variaveis.insert(m_teste);
    });
}

// Defined here because destroying the unique_ptr members needs the complete Ui and DataBinder
// types, which the header only declares.
TfrmBoletoBancario::~TfrmBoletoBancario() = default;

ClientDataSet &TfrmBoletoBancario::contas() const
{
    return m_modulos.DM().dataSet(QStringLiteral("cdsBoleto"));
}

// "341 - ..." gives "341", the form in which the rules are keyed. With no bank selected the result
// is empty and matches no rule.
QString TfrmBoletoBancario::banco() const
{
    return m_ui->cbNumeroBanco->currentText().left(3);
}

// The form opens on a blank new account; saved ones are reached with the previous and next
// buttons.
void TfrmBoletoBancario::FormShow()
{
    DataSetReabrir(contas());
    Novo();
}

void TfrmBoletoBancario::closeEvent(QCloseEvent *event)
{
    // An edit still in a widget is unknown to the data set, so it is sent before asking whether
    // anything was altered.
    const bool seguir = acao([this] {
        m_binder->enviar();
        if (contas().isActive() && DataSetAlterado(contas()))
            Gravar();
    });
    // Staying open takes both conditions: the action failed and changes are still there. Otherwise
    // what is left is discarded and the data set closed.
    if (!seguir && contas().isActive() && DataSetAlterado(contas())) {
        event->ignore(); // a refused or cancelled save keeps the account on the screen
        return;
    }
    contas().cancel();
    contas().cancelUpdates();
    contas().close();
    event->accept();
}

void TfrmBoletoBancario::CarteiraListar(const QString &codigo)
{
    QComboBox &lista = *m_ui->cbCarteira;
    // Filling an empty QComboBox selects its first entry. Signals are blocked while that happens
    // and the index goes back to -1, so no carteira appears to have been chosen.
    const QSignalBlocker bloqueio(&lista);
    lista.clear();
    lista.addItems(CarteiraRegras::CarteiraListar(codigo));
    lista.setCurrentIndex(-1);
    lista.setEnabled(true);
}

// Puts a rule on the widgets: account fields are hidden when the carteira does not use them, while
// remittance options stay visible and are only disabled. It touches no data, so it serves both a
// new choice and the display of a saved account.
void TfrmBoletoBancario::limitesAplicar(const CarteiraRegra &regra)
{
    Ui::TfrmBoletoBancario &u = *m_ui;
    const QString codigo = regra.Banco;
    const struct {
        QWidget *rotulo;
        QLineEdit *edit;
        const CarteiraCampo &campo;
        CampoConfiguracao limite;
        int largura; // the column's
    } campos[] = {
        {u.lblAgencia, u.txtAgencia, regra.Agencia, CampoConfiguracao::Agencia, 10},
        {u.lblAgenciaSeparador, u.txtAgenciaDigito, regra.AgenciaDigito, CampoConfiguracao::DigitoAgencia, 10},
        {u.lblContaCorrente, u.txtContaCorrente, regra.Conta, CampoConfiguracao::Conta, 20},
        {u.lblContaCorrenteSeparador, u.txtContaCorrenteDigito, regra.ContaDigito, CampoConfiguracao::DigitoConta, 10},
        {u.lblCodigoCedente, u.txtCodigoCedente, regra.Cedente, CampoConfiguracao::CodigoCedente, 20},
        {u.lblCodigoCedenteSeparador, u.txtCodigoCedenteDigito, regra.CedenteDigito, CampoConfiguracao::DigitoCodigoCedente, 10},
    };
    // A maximum of 0 falls back to the column's width: the assignor code of bank 237's carteira
    // "02" starts from 20, then is lowered if the bank has a smaller limit. QLineEdit cuts a text
    // already longer than its new maximum.
    for (const auto &c : campos) {
        c.rotulo->setVisible(c.campo.exibir);
        c.edit->setVisible(c.campo.exibir);
        c.edit->setMaxLength(CarteiraRegras::MaximoEfetivo(codigo, c.limite, c.campo.maximo, c.largura));
    }
    u.lblCodigoCedente->setText(regra.CedenteDescricao);
    u.txtNossoNumero->setMaxLength(regra.NossoNumeroMax);

    u.lblNumeroRemessa->setEnabled(regra.RemessaNumero);
    u.txtNumeroRemessa->setEnabled(regra.RemessaNumero);
    u.lblEmissaoBoleto->setEnabled(regra.RemessaBoletoEmissao);
    u.cboEmissaoBoleto->setEnabled(regra.RemessaBoletoEmissao);
    u.lblDebitoAutomatico->setEnabled(regra.RemessaDebitoAutomatico);
    u.cboDebitoAutomatico->setEnabled(regra.RemessaDebitoAutomatico);
    u.grpProtesto->setEnabled(regra.RemessaProtestar);
}

// An unknown bank and carteira pair leaves the screen as it was. contaMostrar() passes `limpar` as
// false, because emptying there would wipe the saved account being displayed.
void TfrmBoletoBancario::CamposCarteiraAjustar(const QString &codigo, const QString &carteira, bool limpar)
{
    const CarteiraRegra *regra = CarteiraRegras::Localizar(codigo, carteira);
    if (!regra)
        return;
    limitesAplicar(*regra);
    ClientDataSet &c = contas();
    if (!limpar || !c.isActive())
        return;
    // Saves what was typed in the other fields from the reload below, which shows the data set's
    // values again.
    m_binder->enviar();
    // Only a browsing data set needs edit(); a new account is already accepting values.
    if (c.state() == ClientDataSet::State::Browse)
        c.edit();
    for (const QString &campo : DadosConta)
        c.setValue(campo, QVariant());
    m_binder->recarregar();
}

void TfrmBoletoBancario::RemessaOpcoesAjustar()
{
    // Compares the whole entry, not the three-digit code, so a change in the bank's wording would
    // make the option appear for it.
    const bool itau = m_ui->cbNumeroBanco->currentText() == QStringLiteral("341 - Banco Itaú S/A");
    m_ui->lblRemessaBoletoReceber->setVisible(!itau);
    m_ui->cbxRemessaBoletoReceber->setVisible(!itau);
}

void TfrmBoletoBancario::Novo()
{
    setFocus();
    Cadastro.Incluir();
    m_binder->recarregar();
    // The previous bank's carteiras do not apply to a new account; CarteiraListar() fills and
    // enables the list once a bank is picked.
    m_ui->cbCarteira->clear();
    m_ui->cbCarteira->setEnabled(false);
}

void TfrmBoletoBancario::Gravar()
{
    MensagemInformacao(Aviso);
    setFocus();
    // The checks below read the data set, so the screen's last edits must reach it first.
    m_binder->enviar();
    ClientDataSet &c = contas();
    const ContaBoletoTitulo::Campo campo = [&c](const QString &nome) { return c.value(nome).toString().trimmed(); };
    // What the slip engine would refuse at the first slip is refused now.
    const QString codigo = campo(QStringLiteral("NUMEROBANCO"));
    if (codigo.isEmpty())
        throw AppError(QStringLiteral("Escolha o banco da conta para continuar..."));
    // The stored carteira is matched by its full text. Rewording a row of the rules table would
    // make accounts saved under the old text fail here until their carteira is chosen again.
    const CarteiraRegra *regra = CarteiraRegras::Localizar(codigo, campo(QStringLiteral("CARTEIRA")));
    if (!regra)
        throw AppError(QStringLiteral("Escolha a carteira da conta para continuar..."));
    // Bank 237 reads who prints the slips, 1 or 2, in a numeric position of every title.
    const QString emissao = campo(QStringLiteral("REMESSABOLETOEMISSAO"));
    // Of bank 237's carteiras only "09" has this option, so "06 - Cobrança sem registro" and "02"
    // pass with the field empty.
    if (codigo == QLatin1String("237") && regra->RemessaBoletoEmissao && emissao != QLatin1String("1") && emissao != QLatin1String("2"))
        throw AppError(QStringLiteral("Escolha a condição para emissão do boleto, na aba \"Arquivo de Remessa\", para continuar..."));
    if (const QString recusa = CarteiraRegras::CedenteDocumentoRecusa(campo(QStringLiteral("CEDENTECPFCNPJ"))); !recusa.isEmpty())
        throw AppError(recusa);
    ContaBoletoTitulo::LimitesExigir(campo);
    if (c.state() == ClientDataSet::State::Browse)
        c.edit();
    // Fixed on each save, after the checks, whatever the record held before.
    c.setValue(QStringLiteral("ACEITE"), QStringLiteral("adNao"));
    if (Cadastro.Gravar())
        Utils.GravaLog(QStringLiteral("Alteração"));
    m_binder->recarregar();
}

void TfrmBoletoBancario::Excluir()
{
    setFocus();
    // Read before the deletion, while the account is still the current row.
    Excecao.ChaveValor = contas().value(QStringLiteral("ID")).toInt();
    Cadastro.Excluir();
    m_binder->recarregar();
}

// The order matters: the carteira list is filled first so that the reload can select the saved one
// in it, and the limits follow from the values stored in the data set.
void TfrmBoletoBancario::contaMostrar()
{
    ClientDataSet &c = contas();
    const QString codigo = c.value(QStringLiteral("NUMEROBANCO")).toString();
    CarteiraListar(codigo);
    m_binder->recarregar();
    CamposCarteiraAjustar(codigo, c.value(QStringLiteral("CARTEIRA")).toString(), false);
    // Moving to another account does not change the tab, so currentChanged will not fire and the
    // option is settled here.
    if (m_ui->pcOpcoes->currentWidget() == m_ui->tabRemessa)
        RemessaOpcoesAjustar();
}

void TfrmBoletoBancario::ProximoAnterior(bool proximo)
{
    Cadastro.ProximoAnterior(proximo ? QStringLiteral("Proximo") : QStringLiteral("Anterior"));
    contaMostrar();
}

void TfrmBoletoBancario::Imprimir()
{
    // The test slip takes its values from the data set's current row, so edits just sent are
    // printed even before they are saved. The account must still have an ID, which a new one lacks
    // until its first save.
    m_binder->enviar();
    ClientDataSet &c = contas();
    if (!c.isActive() || c.isNull(QStringLiteral("ID"))) {
        MensagemRecusar(QStringLiteral("Selecione uma configuração de boleto, para imprimir um boleto de teste!"));
    }
    if (MensagemSimNao(QStringLiteral("Confirma a impressão?"), PromptIcon::Information, PromptButton::No) != PromptButton::Yes)
        return;
    const QVariantMap variaveis = ContaBoletoTitulo::TesteVariaveis([&c](const QString &nome) { return c.value(nome).toString().trimmed(); },
                                                                   m_ui->memoTextoPersonalizado->toPlainText(), Hoje());
    const std::unique_ptr<TfrmRelatorio> relatorio = relatorioCriar(TelaBoletos);
    TRelatorio &r = relatorio->Relatorio;
    r.LocalizarRelatorios(TelaBoletos, QString());
    // Leaves the report list on the test template's row before Abrir() is called.
    if (!r.DataSetRelatorio->locate(QStringLiteral("NOMEARQUIVO"), {QStringLiteral("BoletoTeste")})) {
        MensagemRecusar(QStringLiteral("O boleto de teste não foi localizado no seu banco de dados.\rVerifique para continuar..."));
    }
    m_teste = variaveis;
    // The provider from the constructor reads m_teste while Abrir() runs. The guard empties it
    // even if Abrir() throws, so later reports do not receive test values.
    const auto limpar = qScopeGuard([this] { m_teste.clear(); });
    r.Abrir(TRelatorioExibir::reExibir);
}

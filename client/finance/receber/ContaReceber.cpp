/*
 * Turns the shared entry editor into the one for receivables. lado() gives the base its tables,
 * data sets and texts; the constructor then joins the widgets, the events page and the
 * controller's callbacks. When the controller receives, reverses, replicates or totals an
 * instalment, those callbacks pass the work to m_propagacao, which carries it over to the rental
 * or sale behind the document. Other screens and the data module enter through operations
 * registered by name. The small overrides at the end adapt single steps of the base's activation,
 * display, save and reversal.
 */
#include "client/finance/receber/ContaReceber.h"

#include "ui_ContaReceber.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/receber/ContaReceberEventos.h"
#include "client/forms/RotinasFormulario.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"

namespace {

// Tables and data sets are named by text, so a misspelling shows up at run time and not in the
// build. The duplicate check receives its TSM as an argument and captures nothing, so the
// description stays independent of any open form.
LadoLancamento lado()
{
    return {.classe = ContaReceberServicos::Classe,
            .tela = QStringLiteral("Contas a Receber"),
            .tabela = QStringLiteral("contarecebers"),
            .tabelaDet = QStringLiteral("contareceber_parcelas"),
            .campoTipo = QStringLiteral("TIPORECEITA"),
            .doc = QStringLiteral("cdsCtaReceber"),
            .det = QStringLiteral("cdsCtaReceberDet"),
            .cadastro = QStringLiteral("cdsCadCtaReceber"),
            .fecharAoSair = {QStringLiteral("cdsCtaReceberExpandirLocacao")},
            .pesquisaModo = QStringLiteral("ContasAReceber"),
            .origem = QStringLiteral("ContasReceber"),
            .anotacaoChave = QStringLiteral("contareceber_id"),
            .documentosDuplicados = [](TSM &sm, const QString &chave, const QString &documento, qint32 pessoa, qint32 id) {
                return sm.ContaReceber().VerificarDocumentoDuplicado(chave, documento, pessoa, id);
            }};
}

} // namespace

// The order matters: setupUi creates the widgets that Montar is given, and m_eventos must exist
// before Montar takes a reference to it. The Utils members are declared ahead of the TCadastro
// ones, which are constructed on them.
TfrmContaReceber::TfrmContaReceber(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioLancamento(sm, modulos, lado(), parent), Cadastro(UtilsContaReceber), CadastroInquilino(UtilsContaReceber),
      CadastroProprietario(UtilsRepasse), m_ui(std::make_unique<Ui::TfrmContaReceber>()), m_propagacao(sm, modulos)
{
    m_ui->setupUi(this);
    FormularioFinanceiro::BotoesAoTexto(*m_ui->pnlBotoes);
    ModuloDados &dmo = modulos.DMO();
    // Both registers share cdsEmail but read different records: the tenant's the open document,
    // the owner's the payout in cdsRepasseContaPagar.
    CadastroInquilino.DataSetTela = &m_doc;
    CadastroInquilino.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    CadastroProprietario.DataSetTela = &modulos.DMR().dataSet(QStringLiteral("cdsRepasseContaPagar"));
    CadastroProprietario.DataSetEmail = &dmo.dataSet(QStringLiteral("cdsEmail"));
    m_eventos = std::make_unique<ContaReceberEventos>(*this, sm, modulos);
    Montar(ControlesLancamento::De(*m_ui, m_ui->grpAReceber, m_ui->DbGridCtaReceber, m_ui->lblTotalRecebido, m_ui->lblSaldoReceber), UtilsContaReceber, Cadastro, *m_eventos,
           {{&UtilsBoleto, "Boletos bancários"}, {&UtilsContaPagar, "Contas a Pagar"}});
    ligarControlador();
    ligarControles();
    operacoesRegistrar();
}

// Defined here because the unique_ptr members need the complete Ui and ContaReceberEventos types
// to delete them; the header just declares those.
TfrmContaReceber::~TfrmContaReceber() = default;

// What a receipt, a reversal and a replication mean for the rest of a receivable.
void TfrmContaReceber::ligarControlador()
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("TARIFABANCARIA")};
    // The general propagation comes first for every type. A rent or a financing then gets its own
    // step; another type, such as DEPOSITO, stops after the first.
    c.OnBaixaParcela = [this] {
        m_propagacao.BaixaPropagar(ContaReceberPagar, true);
        const QString tipo = m_doc.value(QStringLiteral("TIPORECEITA")).toString();
        if (tipo == QLatin1String("LOCACAO"))
            m_propagacao.AluguelAlterado(ContaReceberPagar);
        else if (tipo == QLatin1String("FINANCIAMENTO"))
            m_propagacao.FinanciamentoAlterado(ContaReceberPagar);
    };
    // When parcelaAberta() is false, valor keeps the amount the controller arrived with.
    c.OnCalculaConta = [this](Currency &valor) {
        if (parcelaAberta())
            valor = m_propagacao.EventosValor(m_det, m_doc);
    };
    c.OnEstornarLancamento = [this] { m_propagacao.EstornoPropagar(ContaReceberPagar); };
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        // Zero means the document gives no interval of its own, so the controller's stays; a
        // result of 3 would replace it with 3.
        if (const int meses = m_propagacao.IntervaloReplicacao(m_doc, campo); meses != 0)
            intervalo = meses;
    };
    c.OnMudarStatusLancamento = [this](int documento) { m_propagacao.ContratoLiquidar(documento); };
}

// The names are the agreement with the callers: renaming one here needs the same change where it
// is called.
void TfrmContaReceber::operacoesRegistrar()
{
    // Arguments by position: data set, person, document, instalment. A missing number reads as 0,
    // since value() yields an invalid QVariant; a missing or wrong data set throws.
    FormulariosAbertos::Registrar(this, ContaReceberServicos::Classe + QStringLiteral(".AbrirParcelamento"), [this](const QVariantList &a) -> QVariant {
        auto *dataSet = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        if (!dataSet)
            throw AppError(QStringLiteral("AbrirParcelamento precisa do conjunto de dados do cadastro."));
        AbrirParcelamento(*dataSet, a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt());
        return {};
    });
    operacao("ExibirDadosPainel", [this] { ExibirDadosPainel(); });
    operacao("GridExibeOcultaColunas", [this] { GridExibeOcultaColunas(); });
    // The data module's scroll events: they must not stop the move, so they run guarded.
    operacao("BoletoNumeroProteger", [this] { BoletoNumeroProteger(); });
    operacao("DetalhesPainel", [this] { DetalhesPainel(); });
    operacao("PainelReajusteExibir", [this] {
        // Row moves made while m_gravando is set do not redraw the panel.
        if (m_gravando)
            return;
        PainelReajusteExibir(m_det, *m_ui->DbGridCtaReceber, 10, *m_ui->painelReajustar);
        parcelaPainelMostrar();
    });
}

// ContaReceberPagarVisao

void TfrmContaReceber::ProgressoMaximo(int maximo)
{
    // At least 1, since a range of 0 to 0 would show Qt's endless busy bar.
    m_ui->pbAtualizacao->setMaximum(qMax(1, maximo));
}

void TfrmContaReceber::ProgressoPosicao(int posicao)
{
    m_ui->pbAtualizacao->setValue(posicao);
}

// Hooks of the shared editor

void TfrmContaReceber::ativar()
{
    // Hidden after the base has run, so the payout panel starts closed on each activation.
    FormularioLancamento::ativar();
    m_ui->pnRepasseProprietario->hide();
}

// The panel's amount is the instalment's total.
void TfrmContaReceber::valoresMostrados()
{
    // Copies the label's text, so lblTotalConta must have been written beforehand.
    m_ui->lblValorDespesas->setText(m_ui->lblTotalConta->text());
}

// A sale plan's amortisation lowers the balance the sale still owes.
void TfrmContaReceber::gravadoNaTransacao()
{
    // The match is exact, without accents: "Amortização" would not count. Being inside the save's
    // transaction, the new balance stands or falls with the receipt.
    if (m_det.value(QStringLiteral("EVENTODESCRICAO")).toString() == QLatin1String("Amortizacao")) {
        m_sm.ContaReceber().SaldoDevedorAtualizar(m_doc.value(QStringLiteral("ID")).toInt());
        // The server changed the balance, so the document is read again to show it.
        m_doc.refresh();
    }
}

// An empty text stands for no warning. Either link, rental or sale, is enough to give one.
QString TfrmContaReceber::parcelamentoAviso() const
{
    if (m_doc.isNull(QStringLiteral("LOCACAO_ID")) && m_doc.isNull(QStringLiteral("VENDA_ID")))
        return {};
    return QStringLiteral("Não é recomendável mudar o sistema de parcelas para esta locação/venda!\r\nDeseja continuar?");
}

// A rent's reversal undoes the receipt only: the owners' payouts are reversed by hand.
bool TfrmContaReceber::estornoConfirmar()
{
    // Without a rental the answer is true and no question appears; with one, anything but Yes
    // stops the reversal.
    return m_doc.isNull(QStringLiteral("LOCACAO_ID"))
           || MensagemSimNao(QStringLiteral("O estorno deste aluguel, implica em desfazer somente o lançamento\r\ne atualizar o respectivo saldo em "
                                            "conta corrente.\r\nCaso tenha algum estorno a ser feito no repasse, o mesmo deverá \r\nser feito "
                                            "manualmente no Contas a Pagar.\r\n\r\nDeseja continuar?"),
                             PromptIcon::Information, PromptButton::No)
                  == PromptButton::Yes;
}

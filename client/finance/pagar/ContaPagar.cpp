/*
 * Makes the shared editor work for payables: it supplies the table and data set names, the
 * controller's callbacks, the operations other windows may call and the checks before a save. The
 * constructor builds the controls and the events page, hands them to Montar, and only then links
 * the controller, wires the controls and registers the operations. Most rules concern the payout
 * of a rental (REPASSE). gravacaoVerificar can stop a save before it begins, and baixaParcela
 * passes settled events and changed values on to the rental while it runs.
 */
#include "client/finance/pagar/ContaPagar.h"

#include "ui_ContaPagar.h"
#include "client/finance/ContaPagarServicos.h"
#include "client/finance/EventosQuitacao.h"
#include "client/finance/PagamentoRegras.h"
#include "client/finance/RepasseEventos.h"
#include "client/finance/pagar/ContaPagarEventos.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"

namespace {

const QString Sim = QStringLiteral("Sim");
// A reference and not a copy: static objects of different source files are constructed in no fixed
// order, so a copy could be taken before the string exists.
const QString &Classe = ContaPagarServicos::Classe;

// Built on each call instead of being a static, so Classe is read when a window is created. The
// designated names must keep the order in which the struct declares them.
LadoLancamento lado()
{
    return {.classe = Classe,
            .tela = QStringLiteral("Contas a Pagar"),
            .tabela = QStringLiteral("contapagars"),
            .tabelaDet = QStringLiteral("contapagar_parcelas"),
            .campoTipo = QStringLiteral("TIPODESPESA"),
            .doc = QStringLiteral("cdsCtaPagar"),
            .det = QStringLiteral("cdsCtaPagarDet"),
            .cadastro = QStringLiteral("cdsCadCtaPagar"),
            .fecharAoSair = {QStringLiteral("cdsCtaPagarExpandirLocacao"), QStringLiteral("cdsCtaPagarExpandirVenda")},
            .pesquisaModo = QStringLiteral("ContasAPagar"),
            .origem = QStringLiteral("ContasPagar"),
            .anotacaoChave = QStringLiteral("contapagar_id"),
            .documentosDuplicados = [](TSM &sm, const QString &chave, const QString &documento, qint32 pessoa, qint32 id) {
                // The connection comes in as a parameter and nothing is captured, so the struct
                // does not depend on any window's lifetime.
                return sm.ContaPagar().VerificarDocumentoDuplicado(chave, documento, pessoa, id);
            }};
}

} // namespace

TfrmContaPagar::TfrmContaPagar(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioLancamento(sm, modulos, lado(), parent), Cadastro(UtilsContaPagar), CadastroProprietario(UtilsRepasse),
      m_ui(std::make_unique<Ui::TfrmContaPagar>())
{
    // The widgets exist only from here on. The base class was constructed before them, which is
    // why the wiring takes place in this body and not in the base constructor.
    m_ui->setupUi(this);
    CadastroProprietario.DataSetTela = &m_doc;
    CadastroProprietario.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    // Created before Montar, which takes the page by reference.
    m_eventos = std::make_unique<ContaPagarEventos>(*this, sm, modulos);
    Montar(ControlesLancamento::De(*m_ui, m_ui->grpAPagar, m_ui->DbGridCtaPagar, m_ui->lblTotalPago, m_ui->lblSaldoPagar), UtilsContaPagar, Cadastro, *m_eventos,
           {{&UtilsImovel, "Imóvel"}});
    ligarControlador();
    ligarControles();
    // Registered last, so that a call from another window finds the editor already wired.
    operacoesRegistrar();
}

// Defined here because m_ui's unique_ptr needs the complete Ui::TfrmContaPagar to delete it, and
// only this source includes it.
TfrmContaPagar::~TfrmContaPagar() = default;

// What a payment, a reversal and a replication mean for the rest of a payable.
void TfrmContaPagar::ligarControlador()
{
    // The callbacks capture this without a guard: the controller is a member of the window and
    // goes away with it.
    TContaReceberPagar &c = ContaReceberPagar;
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("CPMF"), QStringLiteral("DESPESAOUTRA"),
                            QStringLiteral("RETENCAOHONORARIO")};
    c.OnBaixaParcela = [this] { baixaParcela(); };
    c.OnCalculaConta = [this](Currency &valor) { valor = PagamentoRegras::EventoValorTotal(m_sm, m_doc, m_det); };
    c.OnEstornarLancamento = [this] {
        // Only a payable of a rental that is not itself an event has events to reverse; every
        // other one leaves the callback without doing anything.
        if (m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("EVENTO") && !m_doc.isNull(QStringLiteral("LOCACAO_ID")))
            EventosQuitacao::EstornarEvento(m_sm, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao")), ContaReceberPagar);
    };
    // Changes the interval only when due dates are replicated on a sale's financing; any other
    // field or kind keeps the interval it came with.
    c.OnReplicarLancamento = [this](const QString &campo, int &intervalo) {
        if (campo.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) != 0 || m_doc.isNull(QStringLiteral("VENDA_ID"))
            || m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("FINANCIAMENTO"))
            return;
        // Takes everything after the first dash: "123-Banco-A" gives "Banco-A", and a document
        // without a dash gives an empty name.
        const QString nome = m_doc.value(QStringLiteral("DOCUMENTO")).toString().section(QLatin1Char('-'), 1);
        // A sale that answers 0 keeps the given interval; an answer of 6 replaces it with 6.
        if (const int meses = m_sm.ContaReceberPagar().VendaIntervaloParcela(m_doc.value(QStringLiteral("VENDA_ID")).toInt(), nome); meses != 0)
            intervalo = meses;
    };
}

// The controller's settlement event, for every instalment row once the run's bank entries exist.
void TfrmContaPagar::baixaParcela()
{
    // The method does two separate things. Settling counts only for rows that have just received
    // their bank entry, while a changed payout value is passed on for any row that already has an
    // ID, settled or not.
    const bool locacao = !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const QString tipo = m_doc.value(QStringLiteral("TIPODESPESA")).toString();
    // The old value tells this run's settlements from earlier ones. A row going from null to entry
    // 57 passes; a row that already had 57 is visited too but skipped, so its events are not
    // settled twice.
    if (m_det.value(QStringLiteral("OK")).toString() == Sim && !m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"))
        && m_det.oldValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")).isNull()) {
        // Checked before the transaction too; here it guards a caller that skipped the check.
        if (locacao && m_doc.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) && m_det.value(QStringLiteral("REPASSELIBERADO")).toString() == QStringLiteral("Não"))
            throw AppError(PagamentoRegras::RepasseNaoLiberadoMensagem);
        if (locacao && tipo == QLatin1String("REPASSE"))
            EventosQuitacao::EventosQuitar(m_sm, ContaReceberPagar, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao")));
    }
    // A single owner's payout whose value was changed in the grid carries it to the rent.
    if (locacao && tipo == QLatin1String("REPASSE") && !m_det.isNull(QStringLiteral("ID"))
        && RepasseEventos::ValorMudou(m_det))
        RepasseEventos(m_sm, m_modulos).RepasseValorPropagar(m_doc, m_det);
}

void TfrmContaPagar::operacoesRegistrar()
{
    const QString prefixo = Classe + QLatin1Char('.');
    // Missing arguments do no harm here: QList::value returns an invalid QVariant past the end,
    // which becomes an empty string or 0. The acao inside makes this window report the error, even
    // though another one made the call.
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("ContaPagarLocalizar"), [this](const QVariantList &a) -> QVariant {
        acao([&] { ContaPagarLocalizar(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt()); });
        return {};
    });
    operacao("ExibirDadosPainel", [this] { ExibirDadosPainel(); });
    operacao("ExibeOcultaColunas", [this] { ExibeOcultaColunas(); });
    operacao("DetalhesPainel", [this] { DetalhesPainel(); });
    operacao("menuRepasseClick", [this] { menuRepasseClick(); });
    // The property search's pick for an owner's payable without contract: the search writes the
    // property into the document; the panel shows it.
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("ImovelMostrar"), [this](const QVariantList &) -> QVariant {
        acao([this] { imovelMostrar(); });
        return {};
    });
    // The data sets travel as QObject pointers, and an argument of another type or a missing one
    // gives 0.0. This operation runs outside acao, so an error goes to the caller, who is waiting
    // for the amount.
    FormulariosAbertos::Registrar(this, prefixo + QStringLiteral("TotalDespesas"), [this](const QVariantList &a) -> QVariant {
        auto *doc = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
        auto *det = qobject_cast<ClientDataSet *>(a.value(1).value<QObject *>());
        return doc && det ? PagamentoRegras::TotalDespesas(m_sm, *doc, *det).toDouble() : 0.0;
    });
}

// ContaReceberPagarVisao

void TfrmContaPagar::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    // The shared label is updated first. The panel's amount is then either set or emptied, so that
    // a payable without a contract does not show the previous one's total.
    FormularioLancamento::RotuloMostrar(rotulo, texto);
    // The panel's amount belongs to a contract's payable only.
    if (rotulo == Rotulo::TotalConta)
        m_ui->lblValorDespesas->setText(documentoAberto() && (!m_doc.isNull(QStringLiteral("LOCACAO_ID")) || !m_doc.isNull(QStringLiteral("VENDA_ID")))
                                            ? texto
                                            : QString());
}

// Hooks of the shared editor

bool TfrmContaPagar::gravacaoVerificar()
{
    // Returning false stops the save. A payout not yet released loses its pending changes, and the
    // instalments are read again.
    if (PagamentoRegras::RepasseNaoLiberado(m_doc, m_det)) {
        MensagemInformacao(PagamentoRegras::RepasseNaoLiberadoMensagem);
        // Kept before reopening, which loses the position; the locate afterwards brings the user
        // back to the same instalment.
        const QVariant id = m_det.value(QStringLiteral("ID"));
        m_det.cancelUpdates();
        DataSetReabrir(m_det);
        m_det.locate(QStringLiteral("ID"), {id});
        return false;
    }
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("LOCACAO_ID"))
        || m_doc.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("REPASSE"))
        return true;
    // Event values count only while the instalment is unsettled and the page holds changes. The
    // cheap tests come first, so the lines are compared only when needed.
    const bool eventos = parcelaAberta() && m_det.value(QStringLiteral("OK")).toString() != Sim && m_eventos->Alterado()
                         && RepasseEventos::EventoValorAlterado(m_eventos->lista());
    const bool parcelas = RepasseEventos::ParcelaValorAlterado(m_det);
    if (!eventos && !parcelas)
        return true;
    // The number of owners is asked only once a value is known to have changed. With one owner the
    // save goes on and baixaParcela carries the value to the rent; with two or more it is refused.
    if (RepasseEventos(m_sm, m_modulos).Proprietarios(m_doc.value(QStringLiteral("LOCACAO_ID")).toInt()) < 2)
        return true;
    // Several owners: a payout's value follows the rent, so it is changed there.
    const bool abrirAluguel = MensagemSimNao(RepasseEventos::MultiplosProprietarios, PromptIcon::Information) == PromptButton::Yes;
    // The ID is read before the cancel, and the edit in progress is dropped before the logged
    // changes, after which the same instalment is found again.
    if (parcelas) {
        const QVariant id = m_det.value(QStringLiteral("ID"));
        m_det.cancel();
        m_det.cancelUpdates();
        m_det.locate(QStringLiteral("ID"), {id});
    }
    // Must come after the instalments are restored, because Abrir takes the rental and instalment
    // number from the current rows.
    if (eventos)
        m_eventos->Abrir();
    m_ui->pcGrade->setCurrentWidget(m_ui->tabParcelas);
    if (abrirAluguel)
        ContaReceberAbrir();
    // The save stops whichever answer was given; the answer only decides whether the receivable is
    // opened as well.
    return false;
}

// An event's payable keeps the plan its event gave it.
bool TfrmContaPagar::parcelamentoPermitido()
{
    if (m_doc.isNull(QStringLiteral("LOCACAO_EVENTO_ID")))
        return true;
    MensagemInformacao(QStringLiteral("Não é permitido mudar o modo de parcelamento para este evento!\r"
                                      "Favor excluir este evento e lançá-lo novamente."));
    return false;
}

QString TfrmContaPagar::parcelamentoAviso() const
{
    // Unlike parcelamentoPermitido, which refuses outright, this only supplies a question for the
    // user, and an empty text when the payable has no rental.
    if (m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        return {};
    return QStringLiteral("Não é recomendável mudar o sistema de parcelas para este repasse de locação!\r\nDeseja continuar?");
}

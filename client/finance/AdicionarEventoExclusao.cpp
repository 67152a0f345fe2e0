// Removing a rental event's lines, on the tenant's and the owners' side, and bringing the owners'
// fee lines and withholding back in line with the payouts that changed.
#include "client/finance/AdicionarEvento.h"

#include "client/finance/Financeiro.h"
#include "client/finance/IR.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

#include <QScopeGuard>

namespace {

const QString Nenhum = QStringLiteral("(Nenhum)");
constexpr qint32 EventoImpostoRenda = 18;

// An event line without a value in the field gives 0, which parcelasEventoExcluir takes as no
// document.
qint32 inteiro(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toInt();
}

// A field the dataset does not have reads as empty text, which differs from "(Nenhum)". Tests on a
// missing mode field therefore treat that side as having the event.
QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.fieldIndex(QString::fromLatin1(campo)) >= 0 ? ds.value(QString::fromLatin1(campo)).toString() : QString();
}

// The side being worked on comes from the shared OrigemEvento: every origin other than "Contas a
// Pagar" counts as the receivable side, so it must be set before ExcluirEvento is called.
bool receber()
{
    return AdicionarEvento::OrigemEvento != QLatin1String("Contas a Pagar");
}

} // namespace

// Decides how far the removal reaches and then hands over to excluir, for both sides, or to
// proprietarioExcluir, for one owner. The prompts are answered before either opens its
// transaction, so none is held open while the user decides.
void AdicionarEvento::ExcluirEvento(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, const QString &Mensagem, bool ExcluirTodos)
{
    // A line with no event type behind it is the rent or payout itself, which cannot be removed by
    // this route.
    if (QueryEventoLocacao.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        MensagemInformacao(QStringLiteral("Não é permitido a exclusão do ") + Mensagem + QStringLiteral(".")
                           + QStringLiteral("\r\nPor favor, verifique para continuar..."));
        return;
    }
    if (receber()) {
        excluir(Query, QueryEventoLocacao, ExcluirTodos);
        return;
    }
    // With ExcluirTodos or a single owner there is no choice of owner to offer. The owners are
    // counted on the server only when ExcluirTodos is false.
    if (ExcluirTodos || m_sm.ContaPagar().LocacaoProprietariosQuantidade(inteiro(Query, "LOCACAO_ID")) <= 1) {
        excluir(Query, QueryEventoLocacao, ExcluirTodos);
        return;
    }
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    // "Sim" takes the event off every owner and the tenant for this instalment, since ExcluirTodos
    // is false by this point. "Não" removes just the line of the owner shown in Query.
    if (MensagemSimNao(QStringLiteral("Deseja excluir o evento de todos os proprietários desta locação, ou somente deste?\r\n"
                                      "Caso sua escolha seja 'Não', o Tavrel somente irá remover o evento deste proprietário e nos "
                                      "demais será mantido. Do contrário, o evento será removido de todos os proprietários desta locação."),
                       PromptIcon::Information)
        == PromptButton::Yes)
        excluir(Query, QueryEventoLocacao, ExcluirTodos);
    else
        proprietarioExcluir(Query, QueryEventoLocacao);
}

// Removes the event on both sides and then redoes fees and withholding, all in one server
// transaction, so a failure leaves neither side changed alone.
void AdicionarEvento::excluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos)
{
    TIR ir(m_sm, m_modulos);
    // taxasRecalcular posts through this pointer, which refers to a local object. It has to be
    // cleared on every way out, or it would point to an object that no longer exists.
    ImpostoRenda = &ir;
    const auto terminar = [&] {
        ImpostoRenda = nullptr;
        if (QueryEventoLocacao.isActive())
            DataSetReabrir(QueryEventoLocacao);
    };
    try {
        TransacaoServidorExecutar(m_sm.Conexao(), [&] {
            const qint32 locacao = inteiro(Query, "LOCACAO_ID");
            const qint32 evento = inteiro(QueryEventoLocacao, "LOCACAO_EVENTO_ID");
            const qint32 parcela = inteiro(QueryEventoLocacao, "PARCELA");
            if (receber()) {
                // The owners' documents are looked up before anything is removed, so the list
                // still reflects the event as it stood.
                ClientDataSet proprietarios;
                proprietarios.loadPacket(m_sm.EventoLocacao().ProprietarioEvento(locacao, evento, parcela));
                parcelasEventoExcluir(Query, QueryEventoLocacao, ExcluirTodos, QStringLiteral("contarecebers"), QStringLiteral("MODOEVENTOINQUILINO"),
                                      inteiro(QueryEventoLocacao, "CONTARECEBER_ID"));
                for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
                    parcelasEventoExcluir(Query, QueryEventoLocacao, ExcluirTodos, QStringLiteral("contapagars"),
                                          QStringLiteral("MODOEVENTOPROPRIETARIO"), inteiro(proprietarios, "CONTAPAGAR_ID"));
            } else {
                // The screen shows a payable here, so the tenant's document has to be found on the
                // server by rental, event and instalment. An event with no tenant mode has nothing
                // to remove on that side.
                if (texto(QueryEventoLocacao, "MODOEVENTOINQUILINO") != Nenhum)
                    parcelasEventoExcluir(Query, QueryEventoLocacao, ExcluirTodos, QStringLiteral("contarecebers"), QStringLiteral("MODOEVENTOINQUILINO"),
                                          m_sm.EventoLocacao().BuscarCadastroId(locacao, evento, parcela, QStringLiteral("contarecebers")));
                ClientDataSet proprietarios;
                proprietarios.loadPacket(m_sm.EventoLocacao().ProprietarioEvento(locacao, evento, parcela));
                for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
                    parcelasEventoExcluir(Query, QueryEventoLocacao, ExcluirTodos, QStringLiteral("contapagars"),
                                          QStringLiteral("MODOEVENTOPROPRIETARIO"), inteiro(proprietarios, "CONTAPAGAR_ID"));
            }
            // The instalment's withholding was worked out with the event that has just gone, so it
            // is removed here and taxasRecalcular posts it again. When the event removed is the
            // withholding itself this is skipped, or the tax would come straight back.
            if (texto(QueryEventoLocacao, "MODOEVENTOINQUILINO") != Nenhum && evento != EventoImpostoRenda && ir.ExisteIR(locacao, parcela))
                ir.EventoExcluir(locacao, parcela);
            // Must come last: the fees and the tax are worked out from the payouts and rent left
            // after the removals.
            taxasRecalcular(Query, QueryEventoLocacao, ExcluirTodos);
        });
    } catch (...) {
        // The pointer is cleared and the event list reopened on failure as well, before the error
        // goes on to the caller.
        terminar();
        throw;
    }
    terminar();
}

// Removes the event from one side, given by tabela and modo, and then the document if nothing of
// the event is left in it. excluir calls it once for the tenant and once for each owner's
// document.
void AdicionarEvento::parcelasEventoExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos,
                                            const QString &tabela, const QString &modo, qint32 documento)
{
    // A side with no mode has no lines to remove, unless the payment is administered:
    // IncluirEvento can post those even with "(Nenhum)".
    if (texto(QueryEventoLocacao, modo.toLatin1().constData()) == Nenhum && texto(QueryEventoLocacao, "PAGAMENTOADMINISTRADO") != QLatin1String("Sim"))
        return;
    const qint32 locacao = inteiro(Query, "LOCACAO_ID");
    const qint32 evento = inteiro(QueryEventoLocacao, "LOCACAO_EVENTO_ID");
    if (ExcluirTodos) {
        // When VerificarParcelasQuitadas answers true, only the open instalments go and the rest
        // stay. These calls work by rental and event and not by document, so a repeat for a second
        // owner covers the same lines.
        if (m_sm.EventoLocacao().VerificarParcelasQuitadas(locacao, evento, tabela))
            m_sm.EventoLocacao().ExcluirParcelasEmAberto(locacao, evento, tabela);
        else
            m_sm.EventoLocacao().ExcluirParcelasTodas(locacao, evento, tabela);
    } else if (!QueryEventoLocacao.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        m_sm.ContaReceberPagar().ExcluirParcela(tabela, documento, inteiro(QueryEventoLocacao, "PARCELA"));
    }
    // A document must not stay behind without lines. Removing one of twelve leaves 11 and the
    // document stays; removing the only one gives 0 and the document goes too. A documento of 0
    // means none was found.
    if (documento > 0 && m_sm.EventoLocacao().QuantidadeParcelas(locacao, evento, documento, tabela) == 0) {
        if (tabela == QLatin1String("contarecebers"))
            m_sm.ContaReceberPagar().ExcluirContaReceber(QStringLiteral("id"), documento);
        else
            m_sm.ContaReceberPagar().ExcluirContaPagar(QStringLiteral("id"), documento);
    }
}

// Redoes the fee lines of each owner and, where the owner's setting asks for it, the withholding.
// ImpostoRenda must already point to a live object, which excluir and proprietarioExcluir see to,
// and the removals must already be done.
void AdicionarEvento::taxasRecalcular(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao, bool ExcluirTodos, qint32 somenteProprietario)
{
    const qint32 locacao = inteiro(Query, "LOCACAO_ID");
    const qint32 evento = inteiro(QueryEventoLocacao, "LOCACAO_EVENTO_ID");
    const qint32 parcela = inteiro(QueryEventoLocacao, "PARCELA");
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.EventoLocacao().InformacaoLocacao(locacao));
    const ClientDataSet &parcelas = m_modulos.DMF().dataSet(receber() ? QStringLiteral("cdsCtaReceberDet") : QStringLiteral("cdsCtaPagarDet"));
    // Left empty with ExcluirTodos, so the search is not tied to one instalment. Otherwise the
    // instalment selected on the screen is used, or the event line's own when the screen's dataset
    // is closed.
    const QString numero = ExcluirTodos ? QString() : (parcelas.isActive() ? parcelas.value(QStringLiteral("PARCELA")).toString() : QString::number(parcela));
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        const qint32 proprietario = inteiro(proprietarios, "PROPRIETARIO_ID");
        if (somenteProprietario != 0 && proprietario != somenteProprietario)
            continue;
        const double taxa = proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble();
        ClientDataSet linhas;
        // The fee is redone once for each payable line found, with that line's own instalment
        // number and this owner's percentage.
        linhas.loadPacket(m_sm.EventoLocacao().InformacaoProprietarioContaPagar(locacao, proprietario, numero));
        for (linhas.first(); !linhas.eof(); linhas.next())
            m_sm.ContaPagar().RecalcularTaxaAdm(taxa, locacao, proprietario, inteiro(linhas, "PARCELA"));
        // The tax follows the tenant's rent, so an event without a tenant side does not change it.
        // Removing the withholding event must not post it again, and owners with a setting other
        // than "Não" are left out.
        if (texto(QueryEventoLocacao, "MODOEVENTOINQUILINO") == Nenhum || evento == EventoImpostoRenda
            || texto(proprietarios, "IRRFCALCULARMANUAL") != QStringLiteral("Não"))
            continue;
        // The owner's withholding of the instalment again, on the rent as it is now.
        ClientDataSet parte;
        parte.loadPacket(m_sm.EventoLocacao().InformacaoProprietario(locacao, proprietario));
        ClientDataSet aluguel;
        aluguel.loadPacket(m_sm.EventoLocacao().InformacaoContaReceber(locacao, parcela));
        TImpostoRenda &ir = *ImpostoRenda;
        // The object serves one owner after another, so the fields below are set in full before
        // each posting.
        ir.LocacaoId = locacao;
        ir.ParcelaAtual = parcela;
        ir.Documento = QString::number(locacao);
        ir.Vencimento = aluguel.value(QStringLiteral("VENCIMENTO")).toDate();
        ir.Quantidade = 1;
        ir.Participacao = parte.value(QStringLiteral("PORCENTAGEM")).toDouble();
        ir.BreveDescricaoComplemento = TImpostoRenda::Complemento(texto(parte, "CPFCNPJ"), texto(parte, "NOMERAZAO"));
        // The base is worked out from the row on which proprietarios stands, so the cursor must
        // not move between the start of this pass and this call.
        ir.LancarEventoImpostoRenda(proprietario, ir.BaseCalcular(proprietarios, CampoValor(aluguel, QStringLiteral("VALOR")), parcela));
    }
}

// Only this owner's line goes; his fee and withholding then follow his changed payout, in the same
// transaction.
void AdicionarEvento::proprietarioExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao)
{
    TIR ir(m_sm, m_modulos);
    ImpostoRenda = &ir;
    // Declared after ir, so it runs before ir is destroyed, and it runs whether the transaction
    // succeeds or throws.
    const auto terminar = qScopeGuard([&] {
        ImpostoRenda = nullptr;
        if (QueryEventoLocacao.isActive())
            DataSetReabrir(QueryEventoLocacao);
    });
    TransacaoServidorExecutar(m_sm.Conexao(), [&] {
        proprietarioLinhaExcluir(Query, QueryEventoLocacao);
        // Passing the owner keeps the other owners' fees and withholding as they are; false limits
        // the work to a single instalment.
        taxasRecalcular(Query, QueryEventoLocacao, false, Query.value(QStringLiteral("PROPRIETARIO_ID")).toInt());
    });
}

// The server returns the payables of every owner for this event and instalment, and the right one
// is picked by PROPRIETARIO_ID. If this owner has none, nothing is removed and no error is raised.
void AdicionarEvento::proprietarioLinhaExcluir(ClientDataSet &Query, ClientDataSet &QueryEventoLocacao)
{
    ClientDataSet linhas;
    linhas.loadPacket(m_sm.EventoLocacao().BuscarCadastroInformacoes(inteiro(Query, "LOCACAO_ID"), inteiro(QueryEventoLocacao, "LOCACAO_EVENTO_ID"),
                                                                    inteiro(QueryEventoLocacao, "PARCELA"), QStringLiteral("contapagars")));
    if (linhas.locate(QStringLiteral("PROPRIETARIO_ID"), {Query.value(QStringLiteral("PROPRIETARIO_ID"))}))
        parcelasEventoExcluir(Query, QueryEventoLocacao, false, QStringLiteral("contapagars"), QStringLiteral("MODOEVENTOPROPRIETARIO"),
                              inteiro(linhas, "CONTAPAGAR_ID"));
}

/*
 * Carries a sale from the save question to the database. Concluir asks and then takes one of two
 * paths, GravarQuitadas for a sale with settled instalments or VendaGravar for the rest. Both hand
 * their work to emTransacao, which runs it in one server transaction, and send each data set
 * through aplicar, which keeps the change log and notes the set in m_aplicados. Those logs are
 * merged only after the transaction has ended well, so a failure leaves them unmerged.
 */
#include "client/sales/financiamento/VendaGravacao.h"

#include "client/forms/Exception.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/sales/financiamento/VendaDatas.h"
#include "client/sales/financiamento/VendaLancamentos.h"
#include "client/sales/financiamento/VendaValidacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"

#include <optional>

namespace {

// A refusal of the database while a data set was applied: told after the transaction is cancelled.
class AplicacaoRecusada : public AppError {
public:
    AplicacaoRecusada(const ReconcileError &erro, ClientDataSet &dataSet) : AppError(erro.message), codigo(erro.nativeCode), origem(&dataSet) {}
    qint64 codigo;
    ClientDataSet *origem;
};

// A child data set may be absent or closed; either way it is skipped.
bool aberto(const ClientDataSet *ds)
{
    return ds && ds->isActive();
}

} // namespace

VendaGravacao::VendaGravacao(VendaContexto &contexto, CalculoPagamento &pagamento, ComissoesVenda &comissoes, TSM &sm,
                             ModulosCliente &modulos, TException &excecao)
    : m_c(contexto), m_pagamento(pagamento), m_comissoes(comissoes), m_sm(sm), m_modulos(modulos), m_excecao(excecao)
{
}

void VendaGravacao::emTransacao(const std::function<void()> &trabalho)
{
    std::optional<ErroTraduzir> erro;
    ClientDataSet *origem = nullptr;
    // A failed attempt leaves its entries here. Merging them after the next commit could mark
    // changes as stored that were not applied in it.
    m_aplicados.clear();
    try {
        ExecutarEmTransacao(m_sm, [&] {
            try {
                // The documents' many instalments travel in a few requests, not one each.
                RemoteConnection::Batch lote(m_sm.Conexao());
                trabalho();
                // The queued calls must go out before the transaction ends. A failure while
                // sending is noted by the handlers below, like one of the work itself.
                lote.send();
            } catch (const AplicacaoRecusada &e) {
                // The error is noted at this point because the outer handler catches a SilentAbort
                // and not the error that caused it. This type is caught before AppError, its base,
                // so that the code and the data set are not lost.
                erro = ErroTraduzir{e.message(), e.codigo};
                origem = e.origem;
                throw;
            } catch (const AppError &e) {
                erro = ErroTraduzir{e.message()};
                throw;
            }
        });
    } catch (const SilentAbort &) {
        // The transaction is cancelled before the user reads why: no transaction waits on a person.
        if (erro) {
            // The error handler works on the data set that was refused, or on the sale when the
            // failure names none, and is pointed back at the sale afterwards.
            m_excecao.DataSetTela = origem ? origem : m_c.venda;
            // TrataErros decides whether the text is still to be shown. The 14 characters cut off
            // are the length of the prefix "Remote error: ".
            if (m_excecao.TrataErros(*erro))
                MensagemInformacao(erro->mensagem.startsWith(QLatin1String("Remote error: ")) ? erro->mensagem.mid(14) : erro->mensagem);
            m_excecao.DataSetTela = m_c.venda;
        }
        // Thrown again so that the callers do not reach their success message.
        throw;
    }
    for (ClientDataSet *ds : std::as_const(m_aplicados))
        ds->mergeChangeLog();
}

void VendaGravacao::aplicar(ClientDataSet &dataSet)
{
    std::optional<ReconcileError> recusa;
    auto anterior = std::move(dataSet.onReconcileError);
    // Takes the place of the data set's own handler during the apply, so that a refusal is only
    // collected while the transaction is open. The first one is kept.
    dataSet.onReconcileError = [&recusa](ClientDataSet &, const ReconcileError &e) {
        if (!recusa)
            recusa = e;
    };
    const int erros = dataSet.applyUpdatesKeepingLog(0);
    dataSet.onReconcileError = std::move(anterior);
    // The throw is what makes emTransacao cancel. An empty ReconcileError stands in when errors
    // were counted but none was reported.
    if (erros > 0)
        throw AplicacaoRecusada(recusa.value_or(ReconcileError{}), dataSet);
    // A data set applied twice in one transaction is still merged once.
    if (!m_aplicados.contains(&dataSet))
        m_aplicados.append(&dataSet);
}

// Gives the child rows the sale's ID, which a new sale receives only inside the transaction; it
// must be set before this call. The last row stays current.
void VendaGravacao::chaveVendaDefinir(ClientDataSet *ds)
{
    if (!aberto(ds))
        return;
    const QVariant id = m_c.Venda().value(QStringLiteral("ID"));
    RegistroPostar(*ds);
    for (int r = 1; r <= ds->recordCount(); ++r) {
        ds->setRecNo(r);
        // Rows that already carry the ID are not edited, so they add no change to be applied.
        if (ds->value(QStringLiteral("VENDA_ID")) != id) {
            ds->edit();
            ds->setValue(QStringLiteral("VENDA_ID"), id);
            ds->post();
        }
    }
}

void VendaGravacao::contratoNumeroLer()
{
    // Read through a data set of its own: the wizard's keeps its changes until the commit.
    ClientDataSet leitura;
    leitura.setProvider(&m_modulos.DMA().conexao(), m_c.Venda().providerName());
    leitura.setParam(QStringLiteral("id"), m_c.Venda().value(QStringLiteral("ID")));
    leitura.open();
    // The number enters the record after the sale was applied and is not applied again; the merge
    // after the commit takes it in.
    RegistroEditar(m_c.Venda());
    m_c.Venda().setValue(QStringLiteral("CONTRATONUMERO"), leitura.isEmpty() ? QVariant() : leitura.value(QStringLiteral("CONTRATONUMERO")));
    m_c.Venda().post();
}


VendaGravacao::Resultado VendaGravacao::Concluir()
{
    if (VerificaPermissao)
        VerificaPermissao(QStringLiteral("Alteração"));
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        break;
    case PromptButton::No:
        for (ClientDataSet *ds : {m_c.compradores, m_c.parcelamentos, m_c.venda})
            if (aberto(ds))
                ds->cancelUpdates();
        if (m_c.Transferencia) {
            if (AdministracaoDescartar)
                AdministracaoDescartar();
            return Resultado::Fechar;
        }
        return Resultado::Descartada;
    default:
        // An answer other than yes or no ends the action with the changes still pending.
        throw SilentAbort();
    }
    if (m_c.ExisteParcelasQuitadas)
        GravarQuitadas();
    else
        VendaGravar();
    return Resultado::Gravada;
}

void VendaGravacao::GravarQuitadas()
{
    emTransacao([&] {
        aplicar(m_c.Venda());
        for (ClientDataSet *ds : {m_c.avalistas, m_c.contas})
            if (aberto(ds)) {
                chaveVendaDefinir(ds);
                aplicar(*ds);
            }
    });
    m_transferida = false;
    MensagemInformacao(QStringLiteral("A venda foi gravada com sucesso."));
}

void VendaGravacao::VendaGravar()
{
    // What may ask the user comes before the transaction opens.
    const QDate hoje = Clock::today();
    VendaValidar(m_c);
    RegistroEditar(m_c.Venda());
    m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    RegistroPostar(m_c.Venda());
    // FinanceiroGerar repeats this check inside the transaction. Doing it here first lets the
    // message appear while no transaction is open.
    VendaLancamentos::TaxaVerificar(VendaLancamentosLer(m_c));
    std::optional<TContaReceberPagar> guarda;
    // A sale without an ID has no earlier documents to guard. The guard checks here and is used
    // again inside the transaction, so the object has to live until then.
    if (!m_c.VendaNova()) {
        guarda.emplace(m_sm.Conexao());
        guarda->Chave = QStringLiteral("VENDA_ID");
        guarda->DataSetTrataErro = m_c.venda;
        guarda->PermitirAlteracaoVerificar(TPermitirAlteracao::taContaPagarReceber);
    }
    m_transferida = m_c.Transferencia.has_value();

    emTransacao([&] {
        if (m_c.Transferencia && m_c.Transferencia->ContratoAnteriorEncerrar)
            m_c.Transferencia->ContratoAnteriorEncerrar();
        ClientDataSet &venda = m_c.Venda();
        RegistroEditar(venda);
        // A sale that already has an ID keeps it together with its STATUS; one without draws an ID
        // and becomes "Ativo".
        if (venda.isNull(QStringLiteral("ID"))) {
            const qint32 id = m_c.ObterId(QStringLiteral("vendas"));
            venda.setValue(QStringLiteral("ID"), id);
            venda.setValue(QStringLiteral("STATUS"), QStringLiteral("Ativo"));
        }
        m_excecao.ChaveValor = venda.value(QStringLiteral("ID")).toInt();
        // Opened again (a refusal undoing the edits, a reload), the sale's data set finds this sale.
        ParametroDefinir(venda, QStringLiteral("ID"), venda.value(QStringLiteral("ID")));
        // VendaDatasCalcular reads REAJUSTEAPOS before the next two calculations may replace it.
        // All three come before the post, so that the sale is applied with its final values.
        VendaDatasCalcular(venda);
        const QVariant indice = venda.value(QStringLiteral("INDICEREAJUSTE_ID"));
        // Without an index, or without its row in the list, the day is 0 and PriceInicioCalcular
        // treats PRICEAPOS as not before the publication.
        const int diaPublicacao =
            m_c.indices && indice.isValid() ? m_c.indices->lookup(QStringLiteral("ID"), {indice}, QStringLiteral("DIAPUBLICACAO")).toInt() : 0;
        const QDate referencia = PriceInicioCalcular(venda, diaPublicacao, hoje);
        VendaReajusteTabelas(venda, m_c.parcelamentos);
        venda.post();
        aplicar(venda);
        // The contract number is part of the documents' names, so it has to be in the record
        // before VendaLancamentosLer reads it.
        if (venda.isNull(QStringLiteral("CONTRATONUMERO")))
            contratoNumeroLer();

        for (ClientDataSet *ds : {m_c.contas, m_c.compradores})
            if (aberto(ds)) {
                chaveVendaDefinir(ds);
                aplicar(*ds);
            }
        if (aberto(m_c.parcelamentos)) {
            // Stamps VENDA_ID as well, so these rows need no chaveVendaDefinir.
            ParcelamentosCarimbar(venda, *m_c.parcelamentos, referencia);
            aplicar(*m_c.parcelamentos);
        }
        if (aberto(m_c.avalistas)) {
            chaveVendaDefinir(m_c.avalistas);
            aplicar(*m_c.avalistas);
        }

        // Has to come before Lancar, so that it meets the documents of the earlier save and not
        // the ones about to be posted.
        if (guarda)
            guarda->PermitirAlteracaoExcluir(TPermitirAlteracao::taContaPagarReceber);
        chaveVendaDefinir(m_c.comissoes);
        const VendaLancamentoDados dados = VendaLancamentosLer(m_c);
        QList<VendaDocumento> documentos = VendaLancamentos::FinanceiroGerar(dados);
        documentos += VendaLancamentos::CorretagemGerar(dados);
        VendaLancamentos::Lancar(m_sm, documentos);
        if (aberto(m_c.comissoes))
            aplicar(*m_c.comissoes);

        ClientDataSet &imovel = *m_c.imovel;
        // A property that is already "Vendido" is not written again.
        if (aberto(&imovel) && !imovel.isEmpty() && imovel.value(QStringLiteral("STATUS")).toString() != QLatin1String("Vendido")) {
            imovel.edit();
            imovel.setValue(QStringLiteral("STATUS"), QStringLiteral("Vendido"));
            imovel.post();
            aplicar(imovel);
        }
    });
    MensagemInformacao(Mensagem());
}

QString VendaGravacao::Mensagem() const
{
    return m_transferida ? QStringLiteral("A venda foi transferida com sucesso.") : QStringLiteral("A venda foi feita com sucesso.");
}

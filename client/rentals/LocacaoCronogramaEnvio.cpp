#include "client/rentals/LocacaoCronogramaEnvio.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "server/shared/ModuloFinanceiroJson.h"

LocacaoCronogramaEnvio::LocacaoCronogramaEnvio(TSM &sm, EventoLancar evento, ImpostoLancar imposto)
    : m_sm(sm), m_evento(std::move(evento)), m_imposto(std::move(imposto))
{
}

qint32 LocacaoCronogramaEnvio::ReceberEnviar(const ContaReceberGerada &conta)
{
    TContaReceber cabecalho = conta.Cabecalho;
    cabecalho.FId = qint32(m_sm.Utils().ObterId(QStringLiteral("contarecebers")));
    m_sm.Locacao().GerarContaReceber(FinanceiroParaJson(cabecalho));
    for (TContaReceberParcela parcela : conta.Parcelas) {
        parcela.FContaReceberId = cabecalho.FId;
        m_sm.Locacao().GerarContaReceberParcelas(FinanceiroParaJson(parcela));
    }
    return cabecalho.FId;
}

qint32 LocacaoCronogramaEnvio::PagarEnviar(const ContaPagarGerada &conta, bool seguro)
{
    TContaPagar cabecalho = conta.Cabecalho;
    cabecalho.FId = qint32(m_sm.Utils().ObterId(QStringLiteral("contapagars")));
    if (seguro)
        m_sm.Locacao().SeguroIncendioGerarContaPagar(FinanceiroParaJson(cabecalho));
    else
        m_sm.Locacao().GerarContaPagar(FinanceiroParaJson(cabecalho));
    for (TContaPagarParcela parcela : conta.Parcelas) {
        parcela.FContaPagarId = cabecalho.FId;
        if (seguro)
            m_sm.Locacao().SeguroIncendioGerarParcela(FinanceiroParaJson(parcela));
        else
            m_sm.Locacao().GerarContaPagarParcela(FinanceiroParaJson(parcela));
    }
    return cabecalho.FId;
}

void LocacaoCronogramaEnvio::Enviar(const CronogramaGerado &g)
{
    const bool eventos = !g.DepositoTaxas.isEmpty() || !g.EventosInquilino.isEmpty() || !g.EventosProprietarios.isEmpty();
    if ((eventos && !m_evento) || (!g.Impostos.isEmpty() && !m_imposto))
        throw AppError(QStringLiteral("O lançamento de eventos da locação não está disponível nesta versão."));

    if (g.Deposito)
        ReceberEnviar(*g.Deposito);
    for (const ContaPagarGerada &c : g.DepositosProprietarios)
        PagarEnviar(c);
    for (const EventoPedido &e : g.DepositoTaxas)
        m_evento(e);
    if (g.Aluguel)
        ReceberEnviar(*g.Aluguel);
    for (const EventoPedido &e : g.EventosInquilino)
        m_evento(e);
    for (const ContaPagarGerada &c : g.Seguradoras)
        PagarEnviar(c, true);
    for (const ContaPagarGerada &c : g.Repasses)
        PagarEnviar(c);
    for (const EventoPedido &e : g.EventosProprietarios)
        m_evento(e);
    for (const ImpostoPedido &i : g.Impostos)
        m_imposto(i);
    for (const ContaPagarGerada &c : g.Beneficiarios)
        PagarEnviar(c);
}

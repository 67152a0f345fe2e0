/*
 * Sends a computed schedule to the server as a run of remote calls in a fixed order, from the
 * deposit to the beneficiaries. Each header takes its id just before it goes, and the id is copied
 * into its instalments, so a header precedes its lines. IdsNecessarios counts the same lists
 * beforehand, which lets the caller reserve the ids in one request. Events and withholdings leave
 * through the two functions held by the object.
 */
#include "client/rentals/LocacaoCronogramaEnvio.h"

#include "client/finance/IdsReservados.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "server/shared/ModuloFinanceiroJson.h"

LocacaoCronogramaEnvio::LocacaoCronogramaEnvio(TSM &sm, EventoLancar evento, ImpostoLancar imposto)
    : m_sm(sm), m_evento(std::move(evento)), m_imposto(std::move(imposto))
{
}

void LocacaoCronogramaEnvio::passo(const QString &ponto) const
{
    if (Passo)
        Passo(ponto);
}

qint32 LocacaoCronogramaEnvio::ReceberEnviar(const ContaReceberGerada &conta, const QString &ponto)
{
    passo(ponto);
    // A copy takes the id, since the schedule is const and keeps its own FId.
    TContaReceber cabecalho = conta.Cabecalho;
    cabecalho.FId = IdsReservados::Obter(m_sm, QStringLiteral("contarecebers"));
    m_sm.Locacao().GerarContaReceber(FinanceiroParaJson(cabecalho));
    for (TContaReceberParcela parcela : conta.Parcelas) {
        parcela.FContaReceberId = cabecalho.FId;
        passo(ponto + QLatin1Char(' ') + QString::number(parcela.FParcela));
        m_sm.Locacao().GerarContaReceberParcelas(FinanceiroParaJson(parcela));
    }
    return cabecalho.FId;
}

// The flag picks the insurance pair of calls for the header and its instalments alike. The id
// comes from contapagars in both cases, which is why IdsNecessarios counts insurers with the other
// payables.
qint32 LocacaoCronogramaEnvio::PagarEnviar(const ContaPagarGerada &conta, const QString &ponto, bool seguro)
{
    passo(ponto);
    TContaPagar cabecalho = conta.Cabecalho;
    cabecalho.FId = IdsReservados::Obter(m_sm, QStringLiteral("contapagars"));
    if (seguro)
        m_sm.Locacao().SeguroIncendioGerarContaPagar(FinanceiroParaJson(cabecalho));
    else
        m_sm.Locacao().GerarContaPagar(FinanceiroParaJson(cabecalho));
    for (TContaPagarParcela parcela : conta.Parcelas) {
        parcela.FContaPagarId = cabecalho.FId;
        // The instalment number is added to the point of the header: "repasse 61" is followed by
        // "repasse 61 1", "repasse 61 2" and so on.
        passo(ponto + QLatin1Char(' ') + QString::number(parcela.FParcela));
        if (seguro)
            m_sm.Locacao().SeguroIncendioGerarParcela(FinanceiroParaJson(parcela));
        else
            m_sm.Locacao().GerarContaPagarParcela(FinanceiroParaJson(parcela));
    }
    return cabecalho.FId;
}

QHash<QString, int> LocacaoCronogramaEnvio::IdsNecessarios(const CronogramaGerado &g)
{
    QHash<QString, int> n;
    int &receber = n[QStringLiteral("contarecebers")];
    int &pagar = n[QStringLiteral("contapagars")];
    // A schedule with deposit, rent, two payouts, one insurer and one withholding needs 2 + 1 = 3
    // receivables and 2 + 1 + 1 = 4 payables.
    receber = int(g.Deposito.has_value()) + int(g.Aluguel.has_value());
    pagar = int(g.DepositosProprietarios.size() + g.Seguradoras.size() + g.Repasses.size() + g.Beneficiarios.size());
    for (const QList<EventoPedido> *eventos : {&g.DepositoTaxas, &g.EventosInquilino, &g.EventosProprietarios})
        for (const EventoPedido &e : *eventos)
            ++n[e.Tabela];
    // A withholding posts the tenant's credit and the owner's debit.
    receber += int(g.Impostos.size());
    pagar += int(g.Impostos.size());
    return n;
}

void LocacaoCronogramaEnvio::Enviar(const CronogramaGerado &g)
{
    const bool eventos = !g.DepositoTaxas.isEmpty() || !g.EventosInquilino.isEmpty() || !g.EventosProprietarios.isEmpty();
    // Each function is tested only against its own requests: a schedule without withholdings goes
    // through with no m_imposto, as the loop that calls it has nothing to run on.
    if ((eventos && !m_evento) || (!g.Impostos.isEmpty() && !m_imposto))
        throw AppError(QStringLiteral("O lançamento de eventos da locação não está disponível nesta versão."));

    const auto evento = [this](const EventoPedido &e) {
        passo(QStringLiteral("evento %1").arg(e.EventoId));
        m_evento(e);
    };
    if (g.Deposito)
        ReceberEnviar(*g.Deposito, QStringLiteral("deposito"));
    for (const ContaPagarGerada &c : g.DepositosProprietarios)
        PagarEnviar(c, QStringLiteral("deposito %1").arg(c.Cabecalho.FCadastroId));
    for (const EventoPedido &e : g.DepositoTaxas)
        evento(e);
    if (g.Aluguel)
        ReceberEnviar(*g.Aluguel, QStringLiteral("aluguel"));
    for (const EventoPedido &e : g.EventosInquilino)
        evento(e);
    for (const ContaPagarGerada &c : g.Seguradoras)
        PagarEnviar(c, QStringLiteral("seguradora"), true);
    for (const ContaPagarGerada &c : g.Repasses)
        PagarEnviar(c, QStringLiteral("repasse %1").arg(c.Cabecalho.FCadastroId));
    for (const EventoPedido &e : g.EventosProprietarios)
        evento(e);
    for (const ImpostoPedido &i : g.Impostos) {
        passo(QStringLiteral("imposto"));
        m_imposto(i);
    }
    for (const ContaPagarGerada &c : g.Beneficiarios)
        PagarEnviar(c, QStringLiteral("beneficiario"));
}

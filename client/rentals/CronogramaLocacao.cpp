// Rents, the shared helpers of the schedule and the order of a generation.
#include "client/rentals/CronogramaLocacao.h"

#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "platform/core/Dates.h"

// One rent before it becomes a receivable instalment. Valor stays gross; a deposit discount is
// kept apart in Diferenca as a negative amount.
struct CronogramaLocacao::Linha {
    int Parcela = 0;
    QDate Vencimento;
    QDate PeriodoInicio;
    QDate PeriodoFim;
    Currency Valor;
    Currency Diferenca;
};

namespace {

// February is in neither this group nor the next one, so callers handle it on its own.
bool mesDe30Dias(int mes)
{
    return mes == 4 || mes == 6 || mes == 9 || mes == 11;
}

bool mesDe31Dias(int mes)
{
    return mes == 1 || mes == 3 || mes == 5 || mes == 7 || mes == 8 || mes == 10 || mes == 12;
}

// 31 and the last day of February count as the 30th of a 30-day month.
int diaComercial(const QDate &data, bool fevereiro28ComoFim)
{
    // 29 February counts as 30 in every case. 28 February does so only in a common year and when
    // the caller asks for it.
    if (data.day() == 31 || (data.month() == 2 && data.day() == 29))
        return 30;
    if (data.month() == 2 && data.day() == 28 && !QDate::isLeapYear(data.year()) && fevereiro28ComoFim)
        return 30;
    return data.day();
}

} // namespace

CronogramaLocacao::CronogramaLocacao(LocacaoDados contrato, QList<LocacaoProprietarioDados> proprietarios,
                                     QList<LocacaoBeneficiarioDados> beneficiarios, QList<LocacaoSeguroDados> seguros)
    : m_c(std::move(contrato)), m_proprietarios(std::move(proprietarios)), m_beneficiarios(std::move(beneficiarios)),
      m_seguros(std::move(seguros))
{
    // Computed once, after m_c is filled. The rents, the payouts and the event quantities all read
    // this same day count, which keeps their instalments aligned.
    m_d = DiasCalcular(m_c.DataVigorar, m_c.Vencto1Aluguel, m_c.DiasConcedido);
}

// Both ends are counted. Within one month, 5 to 20 March gives 20 - 5 + 1 = 16; across months, 10
// March to 5 April gives 5 - 10 + 31 = 26. The second formula spans one month boundary, so it
// expects the first due date in the month after the start.
int CronogramaLocacao::DiasCalcular(const QDate &inicio, const QDate &fim, int diasConcedido)
{
    const int diaInicial = diaComercial(inicio, true);
    // For a start in January, an end on 28 February keeps its 28 days instead of counting as the
    // 30th.
    const int diaFinal = diaComercial(fim, inicio.month() != 1);
    const int dias = inicio.year() == fim.year() && inicio.month() == fim.month()
                         ? diaFinal - diasConcedido - diaInicial + 1
                         : diaFinal - diaInicial - diasConcedido + 31;
    // Conceded days that use up the whole period give a full month: 5 to 20 March with 16 days
    // conceded comes to 0 and returns 30.
    return dias <= 0 ? 30 : dias;
}

// Keeps month-end periods at the month's end where adding a month would stop short: 30 April gives
// 30 May and then 31 May, and 28 February of a common year gives 28 March and then 31 March. The
// tests look at the resulting date alone, so 30 July also moves on to 31 August.
QDate CronogramaLocacao::PeriodoFimProximo(const QDate &data)
{
    const QDate y = Dates::addMonths(data, 1);
    if (y.day() == 30 && mesDe31Dias(y.month()))
        return y.addDays(1);
    if (y.month() == 3 && y.day() == 28 && !QDate::isLeapYear(y.year()))
        return y.addDays(3);
    if (y.month() == 3 && y.day() == 29 && QDate::isLeapYear(y.year()))
        return y.addDays(2);
    return y;
}

bool CronogramaLocacao::UltimosDiasDoMes(const QDate &data)
{
    // In a 31-day month days 28 to 31 pass; in a 28-day February, 25 to 28.
    return data.day() > data.daysInMonth() - 4;
}

bool CronogramaLocacao::TipoMensal(const QString &tipoLocacao)
{
    return tipoLocacao == LocacaoTextos::TipoNormalMes || tipoLocacao == LocacaoTextos::TipoNormalAntecipado
           || tipoLocacao == LocacaoTextos::TipoTemporadaMes;
}

// RepassesGerar must run before BeneficiariosGerar, which copies its dates from g.Repasses. The
// cut reaches the monthly rents and payouts, and through them the beneficiaries; deposit,
// insurances and events are generated in full. A type that is neither monthly nor daily gets at
// most the deposit.
CronogramaGerado CronogramaLocacao::Gerar(const QDate &dataGerarAluguel, const QDate &hoje) const
{
    CronogramaGerado g;
    g.Dias = m_d;
    DepositoGerar(g);
    if (TipoMensal(m_c.TipoLocacao)) {
        AluguelGerar(g, dataGerarAluguel);
        EventosInquilinoGerar(g);
        SegurosGerar(g);
    } else if (m_c.TipoLocacao == LocacaoTextos::TipoTemporadaDia) {
        AluguelTemporadaDiaGerar(g);
    }
    RepassesGerar(g, dataGerarAluguel, hoje);
    BeneficiariosGerar(g);
    return g;
}

// The first rent: the days of the first period of a 30-day month (two fewer when the first due is
// 28 February, which counts as the 30th).
static Currency primeiroAluguel(const LocacaoDados &c, int d)
{
    const bool fevereiro28 = c.Vencto1Aluguel.month() == 2 && c.Vencto1Aluguel.day() == 28;
    // Starting on 15 February of a common year and due on the 28th, d is 30 - 15 + 1 = 16. Two
    // fewer gives the 14 real days, so a rent of 3000 yields 1400. RepassesGerar repeats this
    // formula and has to change with it.
    return Fracao(fevereiro28 ? d - 2 : d, 30).Aplicar(c.ValorLocacao);
}

// Builds up to V monthly rents plus a closing line V + 1 for the days a short first period left
// over. Each period starts the day after the previous one ends, so the lines must be built in
// order.
QList<CronogramaLocacao::Linha> CronogramaLocacao::AluguelLinhas(int d) const
{
    const Currency R = m_c.ValorLocacao;
    const int V = m_c.Vigencia;
    const QDate S = m_c.DataVigorar;
    const QDate F = m_c.Vencto1Aluguel;
    const int mesInicial = S.month();
    const int mesFinal = F.month();
    const bool bissexto = QDate::isLeapYear(S.year());
    const bool antecipado = m_c.TipoLocacao == LocacaoTextos::TipoNormalAntecipado || m_c.TipoLocacao == LocacaoTextos::TipoTemporadaMes;
    const bool retemDeposito = m_c.DestinoDeposito == LocacaoTextos::DepositoReterHonorarios;
    const Currency primeiro = primeiroAluguel(m_c, d);

    QList<Linha> linhas;
    QDate fimAnterior;
    for (int i = 1; i <= V + 1; ++i) {
        Linha l;
        l.Parcela = i;
        if (i <= V) {
            const QDate b = Dates::addMonths(F, i - 1);
            // A due date in the last four days of its month moves to the last day when the
            // contract asks for it. RepasseVencimento repeats this condition, so payouts follow
            // the same dates.
            l.Vencimento = m_c.AluguelUltimoDia == LocacaoTextos::Sim && UltimosDiasDoMes(b) ? Dates::lastDayOfMonth(b) : b;
        } else {
            l.Vencimento = Dates::addMonths(S, V);
        }

        if (i == 1) {
            l.PeriodoInicio = S;
            // d counts 30-day months and has to be turned into real days. For a start on 10
            // February of a common year and a first due on 7 March, d is 28 and S + 25 days lands
            // on 7 March. In the last branch a 31-day start month needs one day more: 10 March
            // with d 26 ends on 5 April.
            if (mesInicial == 2 && (mesFinal == 2 || mesFinal == 3) && !bissexto)
                l.PeriodoFim = S.addDays(d >= 28 ? d - 3 : d - 1);
            else if (mesInicial == 2 && (mesFinal == 2 || mesFinal == 3))
                l.PeriodoFim = S.addDays(d >= 29 ? d - 2 : d - 1);
            else if (mesDe30Dias(mesInicial) || mesInicial == mesFinal)
                l.PeriodoFim = S.addDays(d - 1);
            else
                l.PeriodoFim = S.addDays(d);
        } else if (i <= V) {
            l.PeriodoInicio = fimAnterior.addDays(1);
            if (i == 2) {
                // When start and first due both fall in February, the end is pushed to the end of
                // March: a first period ending on 28 February gives 28 March plus 3 days, the
                // 31st.
                l.PeriodoFim = Dates::addMonths(fimAnterior, 1);
                if (mesInicial == 2 && mesFinal == 2)
                    l.PeriodoFim = l.PeriodoFim.addDays(bissexto ? 2 : 3);
            } else {
                l.PeriodoFim = PeriodoFimProximo(fimAnterior);
            }
        } else {
            l.PeriodoInicio = fimAnterior.addDays(1);
            l.PeriodoFim = m_c.DataContratoFinal;
        }
        if (i <= V)
            fimAnterior = l.PeriodoFim;

        if (i == 1)
            l.Valor = primeiro;
        else if (i == V && antecipado && d > 30)
            l.Valor = R * qint64(2) - primeiro; // the two months the first and last rents cover
        else if (i <= V)
            l.Valor = R;
        else if (!(R * qint64(30 - d)).isNegative() && !(R * qint64(30 - d)).isZero())
            l.Valor = R - primeiro;     // the days the first period left over
        else
            break;

        // With a deposit that pays the last rents, the months it covers are discounted.
        if (i <= V && retemDeposito && R.raw() > 0 && (R * qint64(i - V)) + m_c.ValorDeposito > Currency())
            l.Diferenca = -R;
        linhas.append(l);
        // A contract that is not administered gets the first rent alone.
        if (i == 1 && m_c.ModoRepasseLocacao == LocacaoTextos::ModoNaoAdministrada)
            break;
    }
    return linhas;
}

void CronogramaLocacao::AluguelGerar(CronogramaGerado &g, const QDate &corte) const
{
    ContaReceberGerada conta;
    // The header carries the whole contract, V times the rent, even when the cut leaves some
    // instalments out.
    conta.Cabecalho = ReceberCabecalho(m_c.ContratoNumero, QStringLiteral("LOCACAO"), m_c.ValorLocacao * qint64(m_c.Vigencia));
    for (const Linha &l : AluguelLinhas(m_d)) {
        // A rent due on the cut day itself is kept. The remaining instalments keep their contract
        // numbers and are not renumbered from 1.
        if (corte.isValid() && l.Vencimento < corte)
            continue;
        TContaReceberParcela p;
        p.FVencimento = l.Vencimento;
        p.FValorParcela = l.Valor;
        p.FDiferenca = l.Diferenca;
        p.FDiferencaDescricao = l.Diferenca.isZero() ? QString() : LocacaoTextos::DescontoDeposito;
        p.FPeriodoInicio = l.PeriodoInicio;
        p.FPeriodoFim = l.PeriodoFim;
        p.FParcela = l.Parcela;
        p.FEventoDescricao = QStringLiteral("Aluguel");
        conta.Parcelas.append(p);
    }
    // Without instalments g.Aluguel stays unset, so no empty document is passed on.
    if (!conta.Parcelas.isEmpty())
        g.Aluguel = conta;
}

void CronogramaLocacao::AluguelTemporadaDiaGerar(CronogramaGerado &g) const
{
    ContaReceberGerada conta;
    // Here Vigencia counts days and ValorLocacao is the daily rent: 7 days at 200 make one
    // instalment of 1400.
    conta.Cabecalho = ReceberCabecalho(m_c.ContratoNumero, QStringLiteral("LOCACAO"), m_c.ValorLocacao * qint64(m_c.Vigencia));
    TContaReceberParcela p;
    p.FVencimento = m_c.Vencto1Aluguel;
    p.FValorParcela = conta.Cabecalho.FValor;
    p.FPeriodoInicio = m_c.DataVigorar;
    p.FPeriodoFim = m_c.DataContratoFinal;
    p.FParcela = 1;
    p.FEventoDescricao = QStringLiteral("Temporada");
    conta.Parcelas.append(p);
    g.Aluguel = conta;

    EventoPedido tarifa = EventoInquilino(13);
    tarifa.Valor = m_c.TarifaBancaria.roundedToCents();
    tarifa.Quantidade = 1;
    tarifa.OrigemEvento = QStringLiteral("LocacaoImovelTarifaBancaria");
    g.EventosInquilino.append(tarifa);
}

// cadastroNome names the id column that says what kind of person cadastroId is. The amount and the
// document type are left to the callers.
void CronogramaLocacao::DocumentoPreencher(TFinanceiroTabela &c, const QString &cadastroNome, qint32 cadastroId,
                                           const QString &documento) const
{
    c.FCadastroIdNome = cadastroNome;
    c.FCadastroId = cadastroId;
    c.FLocacaoId = m_c.Id;
    c.FParcelamentoId = 1;
    c.FPlanoContaId = m_c.PlanoContaId;
    c.FDepartamentoId = m_c.DepartamentoId;
    c.FDocumento = documento;
    c.FDataEmissao = m_c.DataVigorar;
    c.FDataCompetencia = m_c.DataVigorar;
}

TContaReceber CronogramaLocacao::ReceberCabecalho(const QString &documento, const QString &tipo, Currency valor) const
{
    TContaReceber c;
    DocumentoPreencher(c, QStringLiteral("INQUILINOCOMPRADOR_ID"), m_c.InquilinoId, documento);
    c.FValor = valor;
    c.FTipoReceita = tipo;
    return c;
}

// A template for the tenant's events: callers still set the amount, quantity and origin. The
// increment stays empty unless the caller sets it, unlike in EventoProprietario.
EventoPedido CronogramaLocacao::EventoInquilino(qint32 evento) const
{
    EventoPedido e;
    e.EventoId = evento;
    e.ChvLocacao = m_c.Id;
    e.ChvPrincipal = m_c.InquilinoId;
    e.Documento = m_c.ContratoNumero;
    e.Vencimento = m_c.Vencto1Aluguel;
    e.FieldModoEvento = QStringLiteral("MODOEVENTOINQUILINO");
    e.ValorModoEvento = QStringLiteral("Cobrar do inquilino");
    e.Tabela = QStringLiteral("contarecebers");
    e.TipoFinanceiro = QStringLiteral("TIPORECEITA");
    return e;
}

void CronogramaLocacao::EventosInquilinoGerar(CronogramaGerado &g) const
{
    // A first period shorter than 30 days adds a closing rent, so events that ride on every rent
    // need one posting more.
    const int extra = m_d == 30 ? 0 : 1;
    if (m_c.TarifaBancaria > Currency()) {
        EventoPedido tarifa = EventoInquilino(13);
        tarifa.Valor = m_c.TarifaBancaria.roundedToCents();
        tarifa.Quantidade = m_c.Vigencia + extra;
        tarifa.OrigemEvento = QStringLiteral("LocacaoImovelTarifaBancaria");
        g.EventosInquilino.append(tarifa);
    }
    if (m_c.Desconto > Currency()) {
        EventoPedido bonus = EventoInquilino(2);
        const Currency v = (Fracao::DeValor(m_c.Desconto) * Fracao(1, 100)).Aplicar(m_c.ValorLocacao);
        // The bonus is stored as a negative amount whatever sign the calculation gives: 10 % on a
        // rent of 1500 is -150.
        bonus.Valor = v.isNegative() ? v : -v;
        bonus.Quantidade = m_c.DescontoValidade + extra;
        bonus.Incremento = m_d;
        bonus.OrigemEvento = QStringLiteral("LocacaoImovel");
        g.EventosInquilino.append(bonus);
    }
}

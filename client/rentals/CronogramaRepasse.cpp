// The owners' payouts of a rental schedule, the events on them, their withholding and the
// beneficiaries' payables.
#include "client/rentals/CronogramaLocacao.h"

#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "platform/core/Dates.h"

namespace {

// The default mode of the owners' events; the beneficiary event replaces it.
const QString RepassarProprietario = QStringLiteral("Repassar para o proprietário");

// The day is clamped to the month's length, so 31 in April gives the 30th. dia must be at least 1,
// since 0 makes an invalid date.
QDate diaDoMes(const QDate &mes, int dia)
{
    return QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth()));
}

Currency somaParcelas(const QList<TContaPagarParcela> &parcelas)
{
    Currency soma;
    for (const TContaPagarParcela &p : parcelas)
        soma += p.FValorParcela;
    return soma;
}

} // namespace

// Every share but the last is a plain percentage. The last one is a subtraction, so rounding
// differences end up there: for 100.01 split 50/50, whichever cent the first share gets, the two
// still add up to 100.01.
Currency CronogramaLocacao::ParteProprietario(Currency total, int indice) const
{
    if (indice < m_proprietarios.size() - 1)
        return Fracao::Porcentagem(m_proprietarios[indice].Porcentagem).Aplicar(total);
    // The last share takes what the others left of the shares' whole part (all of it at 100 %).
    double porcentagens = 0;
    Currency outros;
    for (int j = 0; j < m_proprietarios.size(); ++j) {
        porcentagens += m_proprietarios[j].Porcentagem;
        if (j < indice)
            outros += Fracao::Porcentagem(m_proprietarios[j].Porcentagem).Aplicar(total);
    }
    // Shares that do not reach 100 % leave the rest undistributed: 50 and 30 of 1000 give 800 -
    // 500 = 300 for the last one, not 500.
    return Fracao::Porcentagem(porcentagens).Aplicar(total) - outros;
}

// The amount is left at its default because callers derive it from the instalments they add.
TContaPagar CronogramaLocacao::PagarCabecalho(qint32 cadastroId, const QString &documento, const QString &tipo) const
{
    TContaPagar c;
    DocumentoPreencher(c, QStringLiteral("PROPRIETARIO_ID"), cadastroId, documento);
    c.FTipoDespesa = tipo;
    return c;
}

// Gives the payout date of instalment i, counted from 1. The delay is added before the months, so
// each instalment starts from the same delayed date.
QDate CronogramaLocacao::RepasseVencimento(int i) const
{
    const QDate F = m_c.Vencto1Aluguel;
    const bool diaFixo = m_c.RepasseDataFixa == LocacaoTextos::Sim;
    // The closing payout follows the closing rent, which is counted from the contract's start and
    // not from the first due date: a start on 10 January, a delay of 5 days and 12 months give 15
    // January of the next year.
    if (i > m_c.Vigencia) {
        const QDate t = Dates::addMonths(m_c.DataVigorar.addDays(m_c.Repasse), m_c.Vigencia);
        return diaFixo ? diaDoMes(t, m_c.RepasseDia) : t;
    }
    const int m = i - 1;
    // For rents moved to the month's end, the payout counts from the last day of the first due
    // month. First due 30 January with a delay of 5: 31 January + 5 is 5 February, so instalment 2
    // is paid on 5 March. A fixed day is added the same way, day 5 being five days after the
    // month's end.
    if (m_c.AluguelUltimoDia == LocacaoTextos::Sim && UltimosDiasDoMes(Dates::addMonths(F, m)))
        return Dates::addMonths(Dates::lastDayOfMonth(F).addDays(diaFixo ? m_c.RepasseDia : m_c.Repasse), m);
    const QDate t = Dates::addMonths(F.addDays(m_c.Repasse), m);
    if (!diaFixo)
        return t;
    // A fixed day of 30 falls on 28 February, or on the 29th in a leap year.
    if (m_c.RepasseDia >= 31 || (t.month() == 2 && m_c.RepasseDia > 28))
        return Dates::lastDayOfMonth(t);
    return diaDoMes(t, m_c.RepasseDia);
}

// Works in two passes: first the lines of the whole property, then each share's part of every
// line. Bonus, deposit discount and closing amount are therefore settled once, and
// ParteProprietario can balance the shares line by line.
void CronogramaLocacao::RepassesGerar(CronogramaGerado &g, const QDate &corte, const QDate &hoje) const
{
    if (m_c.ModoRepasseLocacao != LocacaoTextos::ModoAdministrada && m_c.ModoRepasseLocacao != LocacaoTextos::ModoNaoAdministrada)
        return;
    // Daily contracts have a single payout that ignores the cut and posts no withholding.
    if (m_c.TipoLocacao == LocacaoTextos::TipoTemporadaDia) {
        RepasseTemporadaDiaGerar(g);
        return;
    }
    if (!TipoMensal(m_c.TipoLocacao))
        return;

    const Currency R = m_c.ValorLocacao;
    const int V = m_c.Vigencia;
    const int d = m_d;
    const bool fevereiro28 = m_c.Vencto1Aluguel.month() == 2 && m_c.Vencto1Aluguel.day() == 28;
    // Must stay equal to primeiroAluguel, or the owners would be paid for a different first rent
    // than the tenant is charged.
    const Currency primeiro = Fracao(fevereiro28 ? d - 2 : d, 30).Aplicar(R);
    const bool retemDeposito = m_c.DestinoDeposito == LocacaoTextos::DepositoReterHonorarios;

    // The tenant's bonus the owners bear when it is not passed on: on the instalments the tenant's
    // bonus event reaches, the first one for the days of the first period.
    const bool bonusDoProprietario = m_c.RepassarBonificacao == LocacaoTextos::Nao;
    // Same count as the quantity of the tenant's bonus event in EventosInquilinoGerar, so the
    // owners bear as many bonuses as the tenant receives.
    const int bonusParcelas = m_c.DescontoValidade + (d == 30 ? 0 : 1);
    const int w = int(m_c.DataVigorar.daysTo(m_c.Vencto1Aluguel));
    int H = w;
    const int mesInicio = m_c.DataVigorar.month();
    // Evens out month lengths for the bonus of the first period: from the 10th to the 10th of the
    // next month, H is 31 for a start in March (31), April (30 + 1) or February of a common year
    // (28 + 3). With one day conceded that is 30/30, a whole bonus.
    if (w < 27 || mesInicio == 4 || mesInicio == 6 || mesInicio == 9 || mesInicio == 11)
        H = w + 1;
    else if (mesInicio == 2)
        H = w + (QDate::isLeapYear(m_c.DataVigorar.year()) ? 2 : 3);

    // The property's line of each instalment; each share takes its part of it.
    struct Linha {
        // Local to this method; it hides the class's own Linha, which also carries the rental
        // period.
        int Parcela;
        QDate Vencimento;
        Currency Valor;
        Currency Diferenca;
    };
    QList<Linha> linhas;
    for (int i = 1; i <= V + 1; ++i) {
        Linha l{i, RepasseVencimento(i), R, Currency()};
        if (i == 1)
            l.Valor = primeiro;
        else if (i == V + 1) {
            // The closing line is dropped for an exact 30-day first period. Unlike on the tenant's
            // side it stays when d is above 30: with a rent of 3000 and d 40, the first payout is
            // 4000 and the closing one -1000.
            if ((R * qint64(30 - d)).isZero())
                break;
            l.Valor = R - primeiro; // negative when the first period was longer than a month
        }
        // Subtracts from the amount set above, so it has to come after it. The closing line also
        // loses a bonus when the bonus lasts that long.
        if (bonusDoProprietario && i <= bonusParcelas)
            l.Valor -= i == 1 ? Fracao(H - m_c.DiasConcedido, 30).Aplicar(m_c.DescontoValor) : m_c.DescontoValor.roundedToCents();
        // Same test as for the tenant's rents. With V 12, a rent of 1000 and a deposit of 2000,
        // instalments 11 and 12 are discounted. A deposit of 2500 also reaches instalment 10, as a
        // partly covered month is discounted whole.
        if (i <= V && retemDeposito && R.raw() > 0 && (R * qint64(i - V)) + m_c.ValorDeposito > Currency())
            l.Diferenca = -R;
        linhas.append(l);
        if (i == 1 && m_c.ModoRepasseLocacao == LocacaoTextos::ModoNaoAdministrada)
            break;
    }

    for (int j = 0; j < m_proprietarios.size(); ++j) {
        const LocacaoProprietarioDados &p = m_proprietarios[j];
        ContaPagarGerada conta;
        conta.Cabecalho = PagarCabecalho(p.ProprietarioId, m_c.ContratoNumero, QStringLiteral("REPASSE"));
        for (const Linha &l : linhas) {
            TContaPagarParcela parcela;
            parcela.FVencimento = l.Vencimento;
            parcela.FValorParcela = ParteProprietario(l.Valor, j);
            parcela.FDiferenca = ParteProprietario(l.Diferenca, j);
            parcela.FDiferencaDescricao = l.Diferenca.isZero() ? QString() : LocacaoTextos::DescontoDeposito;
            parcela.FParcela = l.Parcela;
            parcela.FEventoDescricao = QStringLiteral("Aluguel");
            // Takes the delay off again, so the cut is compared with the rent's date and not the
            // payout's: a payout on 15 March with a delay of 5 counts as 10 March, and a cut on 12
            // March drops it.
            const QDate dataAluguel = l.Vencimento.addDays(-m_c.Repasse);
            if (corte.isValid() && dataAluguel < corte)
                continue;
            // Dropped lines have already left the loop, so they reach neither the document nor the
            // withholding.
            conta.Parcelas.append(parcela);
            // Withheld only on what is sent: earlier months were settled before the cut-over.
            if (m_c.IrrfCalcularManual == LocacaoTextos::Nao && dataAluguel.year() == hoje.year()) {
                ImpostoPedido imposto;
                imposto.ParcelaAtual = l.Parcela;
                imposto.ProprietarioId = p.ProprietarioId;
                imposto.LocacaoId = m_c.Id;
                imposto.Documento = m_c.ContratoNumero;
                imposto.Vencimento = l.Vencimento;
                imposto.Participacao = p.Porcentagem;
                imposto.BreveDescricaoComplemento = (QStringLiteral(" ") + p.CpfCnpj + QStringLiteral(" - ") + p.NomeRazao).left(40);
                imposto.Valor = parcela.FValorParcela;
                // With this option the administration fee comes off the taxable base: 1000 at 10 %
                // leaves 900. The deposit discount in FDiferenca does not lower the base.
                if (m_c.IrrfCalcularAdm == LocacaoTextos::Sim)
                    imposto.Valor -= Fracao::Porcentagem(p.TaxaAdministracao).Aplicar(parcela.FValorParcela);
                g.Impostos.append(imposto);
            }
        }
        // A share whose instalments all fall before the cut sends no document, yet its events
        // below are still generated. The header adds up the kept lines only.
        if (!conta.Parcelas.isEmpty()) {
            conta.Cabecalho.FValor = somaParcelas(conta.Parcelas);
            g.Repasses.append(conta);
        }
        EventosProprietarioGerar(g, p);
    }
}

// Presets the increment to the first period's days for recurring events. Callers that post a
// single event clear it.
EventoPedido CronogramaLocacao::EventoProprietario(qint32 evento, const LocacaoProprietarioDados &p) const
{
    EventoPedido e;
    e.EventoId = evento;
    e.ChvLocacao = m_c.Id;
    e.ChvPrincipal = p.ProprietarioId;
    e.Documento = m_c.ContratoNumero;
    e.Vencimento = m_c.Vencto1Aluguel;
    e.FieldModoEvento = QStringLiteral("MODOEVENTOPROPRIETARIO");
    e.ValorModoEvento = RepassarProprietario;
    e.Tabela = QStringLiteral("contapagars");
    e.TipoFinanceiro = QStringLiteral("TIPODESPESA");
    e.Incremento = m_d;
    return e;
}

// Called once per owner share, for monthly contracts. The amounts come from the contract's rent
// and the share's percentage, not from the payout lines, so the cut does not change them.
void CronogramaLocacao::EventosProprietarioGerar(CronogramaGerado &g, const LocacaoProprietarioDados &p) const
{
    const Currency R = m_c.ValorLocacao;
    const int d = m_d;
    const int extra = d == 30 ? 0 : 1;
    const Fracao parte = Fracao::Porcentagem(p.Porcentagem);
    // The part of the rent left after the bonus: 0.9 for a discount of 10 %.
    const Fracao semBonus = Fracao(1) - Fracao::DeValor(m_c.Desconto) * Fracao(1, 100);

    // The counterpart of the bonus subtraction in RepassesGerar: "Sim" posts an event here, "Não"
    // lowers the payout lines there. Doing both would charge the owner twice.
    if (m_c.RepassarBonificacao == LocacaoTextos::Sim && m_c.Desconto > Currency()) {
        EventoPedido bonus = EventoProprietario(2, p);
        const Currency v = (Fracao::DeValor(m_c.Desconto) * Fracao(1, 100) * parte).Aplicar(R);
        bonus.Valor = v.isNegative() ? v : -v;
        bonus.Quantidade = m_c.DescontoValidade + extra;
        bonus.OrigemEvento = QStringLiteral("LocacaoImovel");
        g.EventosProprietarios.append(bonus);
    }

    const bool personalizada = m_c.Taxa1AluguelPersonalizada == LocacaoTextos::Sim;
    // A custom fee of zero or less posts nothing, while an owner's own rate is posted even at 0 %.
    if (!(personalizada && m_c.Taxa1Aluguel <= Currency())) {
        // The owner's rate is used only for an exact "Não"; any other text takes the contract's
        // rate.
        const Fracao taxa = m_c.Taxa1AluguelPersonalizada == LocacaoTextos::Nao ? Fracao::Porcentagem(p.Taxa1Aluguel)
                                                                                : Fracao::DeValor(m_c.Taxa1Aluguel) * Fracao(1, 100);
        // At least one instalment, since K is a divisor below.
        const int K = qMax(1, m_c.Taxa1AluguelParcelada);
        EventoPedido taxa1 = EventoProprietario(11, p);
        const Fracao fracaoTaxa = taxa * Fracao(1, K) * semBonus * parte;
        taxa1.Valor = fracaoTaxa.Aplicar(R);
        taxa1.Quantidade = K;
        taxa1.OrigemEvento = QStringLiteral("LocacaoImovel");
        if (d != 30) {
            // The owner's part of the first, pro-rata, rent net of the bonus.
            const Fracao primeiro = Fracao(d, 30) * semBonus * parte;
            // A short first rent may not cover one fee instalment. Rent 3000, fee 100 %, K 2, full
            // share, no bonus: an instalment is 1500, but with d 10 the first rent is 1000. The
            // fee then takes those 1000 and spreads the rest over K further postings of 1500 -
            // 1000 / 2 = 1000, again 3000 in all.
            if (!(primeiro - fracaoTaxa).Positiva() && !(primeiro - fracaoTaxa).Zero()) {
                taxa1.OrigemEvento = QStringLiteral("LocacaoImovelTaxa1Aluguel");
                taxa1.Quantidade = K + 1;
                taxa1.Valor1Aluguel = primeiro.Aplicar(R);
                taxa1.Valor = taxa1.Valor - Fracao(1, K).Aplicar(*taxa1.Valor1Aluguel);
            } else {
                // The first rent covers a whole instalment, so amount and quantity stay as they
                // are and just the origin changes.
                taxa1.OrigemEvento = QStringLiteral("LocacaoImovelCobrarUnico");
            }
        }
        g.EventosProprietarios.append(taxa1);
    }

    EventoPedido administracao = EventoProprietario(12, p);
    // A fee of 10 % on a 50 % share of 3000 is 150 for each posting, with one posting more when
    // the first period is not 30 days.
    administracao.Valor = (Fracao::Porcentagem(p.TaxaAdministracao) * parte).Aplicar(R);
    administracao.Quantidade = m_c.Vigencia + extra;
    administracao.OrigemEvento = QStringLiteral("LocacaoImovelTaxaAdministracao");
    g.EventosProprietarios.append(administracao);

    for (const LocacaoBeneficiarioDados &b : m_beneficiarios) {
        EventoPedido beneficiario = EventoProprietario(19, p);
        // c = R × share − (bonus × share + the share's fee), taken exactly before the percentage.
        const Currency base = parte.Aplicar(R) - parte.Aplicar(m_c.DescontoValor) - p.TaxaAdministracaoValor;
        // For a rent of 1000, a 50 % share, a bonus of 100 and a fee of 45, the base is 500 - 50 -
        // 45 = 405, and a beneficiary at 20 % costs this owner 81. It is stored as -81 because it
        // is a deduction, hence the other mode below.
        const Currency v = Fracao::Porcentagem(b.Porcentagem).Aplicar(base);
        beneficiario.Valor = v.isNegative() ? v : -v;
        beneficiario.Quantidade = m_c.Vigencia + extra;
        beneficiario.ValorModoEvento = QStringLiteral("Descontar do proprietário");
        beneficiario.OrigemEvento = QStringLiteral("LocacaoImovel");
        beneficiario.BreveDescricaoComplemento = QStringLiteral(" - ") + b.NomeRazao.left(15);
        g.EventosProprietarios.append(beneficiario);
    }
}

void CronogramaLocacao::RepasseTemporadaDiaGerar(CronogramaGerado &g) const
{
    // The same total as the tenant's single instalment, days times daily rent, so the shares split
    // exactly what is charged.
    const Currency total = m_c.ValorLocacao * qint64(m_c.Vigencia);
    for (int j = 0; j < m_proprietarios.size(); ++j) {
        const LocacaoProprietarioDados &p = m_proprietarios[j];
        ContaPagarGerada conta;
        conta.Cabecalho = PagarCabecalho(p.ProprietarioId, m_c.ContratoNumero, QStringLiteral("REPASSE"));
        TContaPagarParcela parcela;
        // The payout follows the delay in days; the fixed payout day is not consulted here.
        parcela.FVencimento = m_c.Vencto1Aluguel.addDays(m_c.Repasse);
        parcela.FValorParcela = ParteProprietario(total, j);
        parcela.FParcela = 1;
        parcela.FEventoDescricao = QStringLiteral("Temporada");
        conta.Parcelas.append(parcela);
        conta.Cabecalho.FValor = parcela.FValorParcela;
        g.Repasses.append(conta);

        EventoPedido taxa = EventoProprietario(12, p);
        // A single posting, so the preset increment is cleared.
        taxa.Incremento.reset();
        // The fee is taken on the share as already split, so the percentage of ownership must not
        // be applied again.
        taxa.Valor = Fracao::Porcentagem(p.TaxaAdministracao).Aplicar(parcela.FValorParcela);
        taxa.Quantidade = 1;
        taxa.OrigemEvento = QStringLiteral("LocacaoImovelCobrarUnico");
        g.EventosProprietarios.append(taxa);
    }
}

// Needs g.Repasses filled. It takes dates and instalment numbers from there, so payouts left out
// by the cut are left out here too.
void CronogramaLocacao::BeneficiariosGerar(CronogramaGerado &g) const
{
    if (m_beneficiarios.isEmpty() || m_proprietarios.isEmpty())
        return;
    Currency taxas;
    for (const LocacaoProprietarioDados &p : m_proprietarios)
        taxas += p.TaxaAdministracaoValor;
    // The data do not tie a beneficiary to one owner: the payables follow the last owner share's
    // payout dates.
    const qint32 ultimo = m_proprietarios.last().ProprietarioId;
    // Points into g.Repasses, which must not grow while it is in use; the loop below appends to
    // g.Beneficiarios alone. When an owner holds several shares, the last matching document is
    // taken.
    const ContaPagarGerada *repasse = nullptr;
    for (const ContaPagarGerada &r : g.Repasses)
        if (r.Cabecalho.FCadastroId == ultimo)
            repasse = &r;
    // Without a document for the last owner, as when the cut removed all of that share's payouts,
    // no beneficiary payable is made.
    if (!repasse)
        return;
    // The whole property's base, matching the sum of the owners' deductions: 1000 - (100 + 90) =
    // 810, of which 20 % is 162, or twice the 81 taken from each of two equal owners.
    const Currency base = m_c.ValorLocacao - (m_c.DescontoValor + taxas);
    for (const LocacaoBeneficiarioDados &b : m_beneficiarios) {
        ContaPagarGerada conta;
        conta.Cabecalho = PagarCabecalho(b.ProprietarioId, m_c.ContratoNumero + QStringLiteral(" - Repasse Beneficiário"),
                                         QStringLiteral("BENEFICIARIO"));
        const Currency v = Fracao::Porcentagem(b.Porcentagem).Aplicar(base);
        for (const TContaPagarParcela &r : repasse->Parcelas) {
            TContaPagarParcela parcela;
            parcela.FVencimento = r.FVencimento;
            parcela.FParcela = r.FParcela;
            // Every instalment gets the same amount, with no pro-rata for the first or closing
            // one. It is positive here because it is owed to the beneficiary, while the owner's
            // event carries it as negative.
            parcela.FValorParcela = v.isNegative() ? -v : v;
            parcela.FEventoDescricao = QStringLiteral("Repasse Beneficiário");
            conta.Parcelas.append(parcela);
        }
        conta.Cabecalho.FValor = somaParcelas(conta.Parcelas);
        g.Beneficiarios.append(conta);
    }
}

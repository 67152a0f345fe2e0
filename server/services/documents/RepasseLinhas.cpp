/*
 * Turns one selected instalment into the parallel text lines, amounts and totals of a payout
 * statement row. Four entry functions, one for each kind of row, append to a RepasseLinhas that
 * the caller owns, and the helpers above them format amounts, force a sign and collect the
 * charges. Apart from the sale's Total, which is assigned, the sums are accumulated on what the
 * struct already holds, so each row needs a fresh one. Amounts carry their sign throughout: a
 * deduction is a negative number that is added.
 */
#include "server/services/documents/RepasseLinhas.h"

#include "server/shared/EventoLocacaoVocabulario.h"

#include <utility>

namespace {

QString Numero(const Currency &valor)
{
    return valor.toBrText(2, true);
}

// Forces a debit whatever the stored sign: 50 becomes -50 and -50 stays -50, where a plain minus
// would turn the latter into a credit.
Currency Negativo(const Currency &valor)
{
    return valor.isNegative() ? valor : -valor;
}

// Appends to both lists together, so the nth description keeps facing the nth amount. Saldo is
// left to the callers because a grouped statement does not print a balance for each line.
void Linha(RepasseLinhas &l, const QString &descricao, const Currency &valor)
{
    l.Descricao << descricao;
    l.Valor << Numero(valor);
}

// " (3/12)": the instalment number and the last one.
QString DeTotal(const LinhaConsulta &row, const QString &ultima)
{
    return QStringLiteral(" (") + row.Texto(QStringLiteral("PARCELA")) + QLatin1Char('/') + ultima + QLatin1Char(')');
}

// The selected row's charges, in the order the statement prints them.
std::vector<std::pair<QString, Currency>> Encargos(const LinhaConsulta &row)
{
    // A description typed for the difference replaces the default label; the other charges have
    // fixed names.
    const QString diferenca = row.Texto(QStringLiteral("DIFERENCADESCRICAO"));
    std::vector<std::pair<QString, Currency>> encargos;
    for (const auto &[coluna, nome] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("DIFERENCA"), diferenca.isEmpty() ? QStringLiteral("Diferença") : diferenca},
             {QStringLiteral("MULTA"), QStringLiteral("Multa")},
             {QStringLiteral("JUROS"), QStringLiteral("Juros")},
             {QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("Atualização Monetária")}}) {
        const Currency valor = row.Dinheiro(coluna);
        // Zero charges take no line, but negative ones are kept, so a difference may lower the
        // payout.
        if (!valor.isZero())
            encargos.emplace_back(nome, valor);
    }
    return encargos;
}

} // namespace

void RepasseLinhasLocacao(RepasseLinhas &l, const LinhaConsulta &row, const LinhasConsulta &eventos, bool agrupado, const RepasseLocacao &locacao)
{
    // Only the exact text "Não" makes the contract taxable. The accented literal is a
    // QStringLiteral because QLatin1String would read its UTF-8 bytes as separate characters.
    const bool tributado = locacao.Locacao.Texto(QStringLiteral("ISENTOCPMF")) == QStringLiteral("Não");
    for (const LinhaConsulta &e : eventos) {
        const Currency valor = e.Dinheiro(QStringLiteral("VALORPARCELA"));
        const QString tipo = e.Texto(QStringLiteral("TIPODESPESA"));
        // An event id outranks TIPODESPESA: a line that has one is handled as an event even if its
        // kind says DEPOSITO or REPASSE.
        const bool evento = !e.Nulo(QStringLiteral("LOCACAO_EVENTO_ID"));
        bool comTexto = true;
        if (!evento && tipo == QLatin1String("DEPOSITO")) {
            Linha(l, QStringLiteral("Depósito Garantia") + DeTotal(row, locacao.UltimaParcela), valor);
            if (tributado)
                l.BaseCpmf += valor;
        } else if (!evento && tipo == QLatin1String("REPASSE")) {
            const LinhaConsulta &c = locacao.Locacao;
            const qint64 vigencia = c.Inteiro(QStringLiteral("VIGENCIA"));
            // A fixed-term contract shows the larger of its term and the last instalment: with
            // VIGENCIA 12, a last instalment of 15 gives "(3/15)" and one of 10 gives "(3/12)". A
            // last instalment that isn't a number converts to 0 and so gives way to the term.
            const QString total = c.Texto(QStringLiteral("CONTRATOINDETERMINADO")) == QLatin1String("Sim") ? QStringLiteral("Indeterminado")
                                  : locacao.UltimaParcela.toLongLong() > vigencia                      ? locacao.UltimaParcela
                                                                                                        : QString::number(vigencia);
            QString descricao = QStringLiteral("Aluguel") + DeTotal(row, total);
            if (locacao.ExibirReferencia)
                descricao += QStringLiteral(" - Ref. (") + locacao.Referencia + QLatin1Char(')');
            Linha(l, descricao, valor);
            if (tributado)
                l.BaseCpmf += valor;
        } else if (evento) {
            Linha(l, e.Texto(QStringLiteral("EVENTODESCRICAO")), valor);
            const qint64 id = e.Inteiro(QStringLiteral("LOCACAO_EVENTO_ID"));
            // Several fee events add up. Comissao stays unset when there is none, which lets the
            // caller leave the column out instead of storing zero.
            if (id == EventoLocacaoFixo::Comissao || id == EventoLocacaoFixo::TaxaAdministracao)
                l.Comissao = l.Comissao.value_or(Currency()) + valor;
            // The two event rules test opposite signs, so one event changes the base at most once.
            // With a taxable rent of 1000, an event of -200 marked "Não" lowers the base to 800;
            // an event of 50 with DESCONTARCPMF "Sim" raises it by 50, even on an exempt contract.
            if (tributado && valor.isNegative() && e.Texto(QStringLiteral("PAGAMENTOADMINISTRADO")) == QStringLiteral("Não"))
                l.BaseCpmf += valor;
            if (e.Texto(QStringLiteral("DESCONTARCPMF")) == QLatin1String("Sim") && valor > Currency())
                l.BaseCpmf += valor;
        } else {
            // Lines of other kinds print nothing and skip the running balance, yet still count in
            // Total below, so the two sums may differ.
            comTexto = false;
        }
        if (comTexto) {
            l.SaldoCorrente += valor;
            if (!agrupado)
                l.Saldo << Numero(l.SaldoCorrente);
        }
        l.Total += valor;
    }
    for (const auto &[nome, valor] : Encargos(row)) {
        Linha(l, nome, valor);
        l.SaldoCorrente += valor;
        // A negative charge lowers the total but not the tax base.
        if (tributado && valor > Currency())
            l.BaseCpmf += valor;
        l.Total += valor;
    }
    if (agrupado)
        l.Saldo << Numero(l.Total);
}

void RepasseLinhasVenda(RepasseLinhas &l, const LinhaConsulta &row, bool agrupado, const QString &ultimaParcela)
{
    const QString tipo = row.Texto(QStringLiteral("TIPODESPESA"));
    const Currency parcela = row.Dinheiro(QStringLiteral("VALORPARCELA"));
    if (tipo == QLatin1String("REPASSE") || tipo == QLatin1String("ENTRADA")) {
        Linha(l, QStringLiteral("Parcela") + DeTotal(row, ultimaParcela), parcela);
        // For a parcel of 1000 and a RETENCAOHONORARIO stored as -60, the balances run 1000 then
        // 940, and Total starts at 940 before the charges.
        l.SaldoCorrente = parcela;
        if (!agrupado)
            l.Saldo << Numero(l.SaldoCorrente);
    }
    const Currency retencao = row.Dinheiro(QStringLiteral("RETENCAOHONORARIO"));
    if (!retencao.isZero()) {
        Linha(l, tipo == QLatin1String("ENTRADA") ? QStringLiteral("Comissão") : QStringLiteral("Taxa de Administração"), retencao);
        l.SaldoCorrente += retencao;
        if (!agrupado)
            l.Saldo << Numero(l.SaldoCorrente);
        l.Comissao = retencao;
    }
    // Computed from the source amounts and not from the printed lines, so an instalment of another
    // kind, which gets no "Parcela" line, still counts. BaseCpmf is not touched for sales.
    l.Total = parcela + retencao;
    for (const auto &[nome, valor] : Encargos(row)) {
        Linha(l, nome, valor);
        l.SaldoCorrente += valor;
        l.Saldo << Numero(l.SaldoCorrente);
        l.Total += valor;
    }
    if (agrupado)
        l.Saldo << Numero(l.Total);
}

void RepasseLinhaImovel(RepasseLinhas &l, const LinhaConsulta &row, const QString &ultimaParcela)
{
    // The stored expense is positive and leaves the owner's money: 80 prints as -80.
    const Currency valor = -row.Dinheiro(QStringLiteral("VALORPARCELA"));
    Linha(l, row.Texto(QStringLiteral("DOCUMENTO")) + DeTotal(row, ultimaParcela), valor);
    l.Total += valor;
}

void RepasseLinhaProprietario(RepasseLinhas &l, const LinhaConsulta &row, const QString &ultimaParcela)
{
    const Currency parcela = row.Dinheiro(QStringLiteral("VALORPARCELA"));
    const bool recebivel = row.Texto(QStringLiteral("TABELA")) == QLatin1String("CR");
    // A payable is simply negated, while a "Debitar" receivable goes through Negativo, which
    // leaves an already negative amount alone. Any other receivable keeps its sign. The option is
    // trimmed so that padding around the word doesn't defeat the comparison.
    const Currency valor = !recebivel                                                                     ? -parcela
                           : row.Texto(QStringLiteral("REPASSEOPCAO")).trimmed() == QLatin1String("Debitar") ? Negativo(parcela)
                                                                                                          : parcela;
    Linha(l, row.Texto(QStringLiteral("DOCUMENTO")) + DeTotal(row, ultimaParcela), valor);
    l.Total += valor;
    if (recebivel)
        l.Saldo << Numero(l.Total);
}

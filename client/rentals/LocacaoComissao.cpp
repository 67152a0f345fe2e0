/*
 * Works out commissions from the values passed in, without reading or storing data sets.
 * ValorDePorcentagem and PorcentagemDeValor undo each other up to rounding, and ContaPagar turns a
 * commission row into a payable whose header total is built up from its instalments.
 */
#include "client/rentals/LocacaoComissao.h"

#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "platform/core/Dates.h"

Currency LocacaoComissao::Base(const QString &tipoLocacao, Currency valorLocacao, int vigencia)
{
    // vigencia multiplies as days: 100.00 a day for 10 days gives 1000.00.
    return tipoLocacao == LocacaoTextos::TipoTemporadaDia ? valorLocacao * qint64(vigencia) : valorLocacao;
}

Currency LocacaoComissao::ValorDePorcentagem(Currency base, Currency despesas, double porcentagem)
{
    return Fracao::Porcentagem(porcentagem).Aplicar(base - despesas);
}

std::optional<double> LocacaoComissao::PorcentagemDeValor(Currency base, Currency despesas, Currency valor)
{
    const Currency liquido = base - despesas;
    // Keeps the division away from zero and negative bases; a base of 1000.00, expenses of 200.00
    // and an amount of 80.00 give 10.
    if (liquido <= Currency())
        return std::nullopt;
    return valor.ratio(liquido) * 100.0;
}

QString LocacaoComissao::TipoDespesa(const QString &colaboradorTipo)
{
    if (colaboradorTipo == QLatin1String("Captador"))
        return QStringLiteral("CAPTACAO");
    if (colaboradorTipo == QLatin1String("Indicador"))
        return QStringLiteral("INDICACAO");
    return QStringLiteral("CORRETAGEM");
}

LocacaoComissao::Pagavel LocacaoComissao::ContaPagar(const Contrato &contrato, const Linha &linha)
{
    Pagavel p;
    TContaPagar &c = p.Cabecalho;
    c.FCadastroIdNome = QStringLiteral("CORRETOR_ID");
    c.FCadastroId = linha.CorretorId;
    c.FLocacaoId = contrato.LocacaoId;
    c.FParcelamentoId = 1;
    c.FPlanoContaId = contrato.PlanoContaId;
    c.FDepartamentoId = contrato.DepartamentoId;
    c.FDocumento = contrato.ContratoNumero + QStringLiteral(" - Comissão de ") + linha.ColaboradorTipo;
    c.FDataEmissao = contrato.DataContrato;
    c.FDataCompetencia = contrato.DataContrato;
    c.FTipoDespesa = TipoDespesa(linha.ColaboradorTipo);
    // A quantity of 0 or less still yields one instalment.
    const int partes = qMax(1, linha.ParcelaQuantidade);
    // Rounded before the split so that whole cents are shared out: 100.00 in 3 gives 33.33, 33.33
    // and 33.34.
    const Currency total = linha.Valor.roundedToCents();
    for (int k = 1; k <= partes; ++k) {
        TContaPagarParcela parcela;
        // Counted from the first due date, not the previous one, so a short month does not shift
        // later dates.
        parcela.FVencimento = Dates::addMonths(linha.Parcela1Vencimento, k - 1);
        parcela.FValorParcela = ParteIgual(total, partes, k);
        parcela.FParcela = k;
        p.Parcelas.append(parcela);
        c.FValor += parcela.FValorParcela;
    }
    return p;
}

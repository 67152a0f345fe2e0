/*
 * Answers the payment questions of the payable screens from the rows it is handed, asking the
 * server only for the two sums that need other records. The data sets are read through const
 * references, and lists are walked by row number, so the caller's current row stays where it is. A
 * closed or empty data set is an ordinary input and leads to false, zero or the default columns.
 * CPMF amounts come back as zero or negative, ready to be added to a total.
 */
#include "client/finance/PagamentoRegras.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"

namespace PagamentoRegras {

namespace {

// Flags are compared with these exact texts, accent included. A null flag matches neither, so it
// counts neither as yes nor as no.
const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

bool aberto(const ClientDataSet &ds)
{
    return ds.isActive() && !ds.isEmpty();
}

QString texto(const ClientDataSet &ds, int linha, const char *campo)
{
    return ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))).toString();
}

bool nulo(const ClientDataSet &ds, int linha, const char *campo)
{
    const QVariant v = ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo)));
    return !v.isValid() || v.isNull();
}

} // namespace

bool RepasseNaoLiberado(const ClientDataSet &Documento, const ClientDataSet &Parcelas)
{
    if (!aberto(Parcelas))
        return false;
    // The same object passed twice means that each row carries its document's columns. The test
    // compares addresses, so a copy of the list would be treated as a separate document.
    const bool mesmo = &Documento == &Parcelas;
    for (int linha = 0; linha < Parcelas.recordCount(); ++linha) {
        // Rows not ticked are skipped, and so are rows that already have an account entry, since
        // those are paid.
        if (texto(Parcelas, linha, "OK") != Sim || !nulo(Parcelas, linha, "CONTACORRENTE_LANCAMENTO_ID"))
            continue;
        // With separate data sets the current document decides for all the rows alike; in the open
        // list each row decides for itself.
        const bool locacao = mesmo ? !nulo(Parcelas, linha, "LOCACAO_ID") : aberto(Documento) && !Documento.isNull(QStringLiteral("LOCACAO_ID"));
        const bool evento = mesmo ? !nulo(Parcelas, linha, "LOCACAO_EVENTO_ID") : Documento.isActive() && !Documento.isNull(QStringLiteral("LOCACAO_EVENTO_ID"));
        if (locacao && !evento && texto(Parcelas, linha, "REPASSELIBERADO") == Nao)
            return true;
    }
    return false;
}

Currency EventoValorTotal(TSM &sm, const ClientDataSet &Documento, const ClientDataSet &Parcela)
{
    if (!aberto(Documento) || !aberto(Parcela) || Documento.isNull(QStringLiteral("LOCACAO_ID")))
        return {};
    const QString tipo = Documento.value(QStringLiteral("TIPODESPESA")).toString();
    if (tipo != QLatin1String("REPASSE") && tipo != QLatin1String("DEPOSITO"))
        return {};
    // The field name serves twice: it picks the person's id from the document and tells the server
    // which kind of person that id belongs to.
    const QString chave = PessoaChaveCampo(Documento);
    if (chave.isEmpty())
        return {};
    return ValorServidorLer(sm.ContaPagar().EventoValorTotal(
        Documento.value(QStringLiteral("LOCACAO_ID")).toInt(), Documento.value(chave).toInt(), Parcela.value(QStringLiteral("PARCELA")).toInt(),
        chave, tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO")));
}

Currency TotalDespesas(TSM &sm, const ClientDataSet &Documento, const ClientDataSet &Parcela)
{
    // Stricter than EventoValorTotal: a DEPOSITO document gets zero here.
    if (!aberto(Documento) || !aberto(Parcela) || Documento.isNull(QStringLiteral("LOCACAO_ID"))
        || Documento.value(QStringLiteral("TIPODESPESA")).toString() != QLatin1String("REPASSE"))
        return {};
    // A row that has CONTAPAGAR_ID names its document there, and its own ID is something else;
    // without that column, ID is the document's key.
    const QString documento = Documento.fieldIndex(QStringLiteral("CONTAPAGAR_ID")) >= 0 ? QStringLiteral("CONTAPAGAR_ID") : QStringLiteral("ID");
    return ValorServidorLer(sm.ContaPagar().TotalDespesasLocacao(Documento.value(QStringLiteral("LOCACAO_ID")).toInt(),
                                                                 Parcela.value(QStringLiteral("PARCELA")).toInt(),
                                                                 Documento.value(documento).toInt()));
}

Currency CpmfDesconto(const ClientDataSet &Eventos, const ClientDataSet &Parcela, bool IsentoCpmf, const QVariant &ValorCpmf)
{
    DecimalExato soma;
    const auto valor = [](const ClientDataSet &ds, int linha, const char *campo) {
        return DecimalExato::deVariant(ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))));
    };
    const auto daParcela = [&](const char *campo) { return DecimalExato::deVariant(Parcela.value(QString::fromLatin1(campo))); };
    for (int linha = 0; aberto(Eventos) && linha < Eventos.recordCount(); ++linha) {
        const QString tipo = texto(Eventos, linha, "TIPODESPESA");
        const DecimalExato v = valor(Eventos, linha, "VALORPARCELA");
        const bool semEvento = nulo(Eventos, linha, "LOCACAO_EVENTO_ID");
        // The base line has no rental event. The difference and the charges come from the
        // instalment, not from the event line, and are added along with it.
        if (!IsentoCpmf && semEvento && (tipo == QLatin1String("REPASSE") || tipo == QLatin1String("DEPOSITO")))
            soma = soma + v + daParcela("DIFERENCA") + daParcela("MULTA") + daParcela("JUROS") + daParcela("ATUALIZACAOMONETARIA");
        // The two cases exclude each other, one taking negative and the other positive values, so
        // no event is added twice. The second applies to exempt rentals as well.
        if (tipo == QLatin1String("EVENTO")) {
            if (!IsentoCpmf && v.negativo() && texto(Eventos, linha, "PAGAMENTOADMINISTRADO") == Nao)
                soma = soma + v;
            if (texto(Eventos, linha, "DESCONTARCPMF") == Sim && !v.negativo() && !v.zero())
                soma = soma + v;
        }
    }
    // A base line of 1000 without charges and a non-administered event of -100 make 900; at a rate
    // of 0.5 the discount is 4.50, returned as -4.50. The sign is forced, so a negative sum gives
    // a negative result too.
    const DecimalExato desconto = (soma * DecimalExato::deVariant(ValorCpmf)).porcento();
    return (desconto.negativo() ? desconto : -desconto).paraCurrency();
}

Colunas ColunasRegra(const ClientDataSet &Documento, const ClientDataSet &Configuracoes)
{
    // With the settings closed or empty this is false, which locks the value of a rental or sale.
    const auto ajuste = [&](const char *campo) {
        return aberto(Configuracoes) && Configuracoes.value(QString::fromLatin1(campo)).toString() == Sim;
    };
    // A document with neither a rental nor a sale keeps the defaults, with the value editable.
    // When both keys are filled, the rental wins.
    Colunas c;
    if (aberto(Documento) && !Documento.isNull(QStringLiteral("LOCACAO_ID"))) {
        c.valorEditavel = ajuste("PERMITIRALTERARVALORLOCACAO");
        c.encargos = c.cpmf = true;
    } else if (aberto(Documento) && !Documento.isNull(QStringLiteral("VENDA_ID"))) {
        c.valorEditavel = ajuste("PERMITIRALTERARVALORVENDA");
        c.encargos = c.despesas = true;
    }
    return c;
}

} // namespace PagamentoRegras

namespace PagamentoRegras {

Currency ValorMenosCpmf(Currency Total, Currency Despesas, const QVariant &ValorCpmf)
{
    // Only the total shown is rounded beforehand; the base of the rate uses the unrounded amounts,
    // and the result is rounded once. Total 1000, Despesas -200 and a rate of 0.5 give a base of
    // 1200, a discount of 6 and 994.00.
    const DecimalExato t = DecimalExato::deCurrency(Total.roundedToCents());
    return (t - (DecimalExato::deCurrency(Total - Despesas) * DecimalExato::deVariant(ValorCpmf)).porcento()).centavos();
}

Currency CpmfAberto(Currency Total, Currency Despesas, const QVariant &ValorCpmf)
{
    // Taken from the two rounded figures, so it matches what the screen shows to the cent: 1000.00
    // and 994.00 give -6.00. CpmfDesconto, by contrast, does not round to cents.
    const Currency distancia = Total.roundedToCents() - ValorMenosCpmf(Total, Despesas, ValorCpmf);
    return distancia.isNegative() ? distancia : -distancia;
}

} // namespace PagamentoRegras

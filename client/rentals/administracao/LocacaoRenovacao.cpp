/*
 * Works out the starting dates and the column values of a contract made from an existing one,
 * using plain values and no data set. RenovacaoInicio takes the last full rent from
 * UltimoAluguelCheio and derives both dates. LocacaoDadosCopiar then receives the dates, copies
 * the listed columns and writes the derived ones over or beside them, so its order of inserts
 * matters.
 */
#include "client/rentals/administracao/LocacaoRenovacao.h"

#include "platform/core/Currency.h"
#include "platform/core/Dates.h"

namespace LocacaoRenovacao {

namespace {

// Copied as they are.
const char *const Iguais[] = {"DATAVIGORAR", "TIPOLOCACAO", "DIASCONCEDIDO", "TARIFABANCARIA", "VIGENCIA", "MODOREPASSELOCACAO",
                              "CORRESPONDENCIAINQUILINO", "MULTA", "MULTAAPOS", "JUROS", "JUROSAPOS", "HONORARIO", "HONORARIOAPOS",
                              "TAXALOCACAOMULTA", "IRRFCALCULARMANUAL", "IRRFCALCULARADM", "INDICEREAJUSTE_ID", "REAJUSTEAPOS",
                              "DESCONTOVALOR", "FINALIDADELOCACAO", "NUMEROMORADORES", "MODORECEBIMENTO", "BOLETO_CONFIGURACAO_ID",
                              "TIPOGARANTIA", "OUTRO_ID", "SEGURADORAAPOLICE", "SEGURADORAPRAZO", "SEGURADORAMESES", "SEGURADORAPREMIO",
                              "SEGURADORACAPITAL", "TIPOBENS", "VALORBENS", "DESCRICAOGARANTIA", "ISENTOCPMF", "REPASSE",
                              "REPASSEPERSONALIZADO", "GARANTIAMESES"};

} // namespace

// The pointer refers into alugueis, so it holds only while the caller's list lives unchanged.
const Aluguel *UltimoAluguelCheio(const QList<Aluguel> &alugueis, const DecimalExato &aluguelAtual)
{
    if (alugueis.isEmpty())
        return nullptr;
    // With a current rent of 1000 and instalments of 1000, 1000 and 400, the second is taken. A
    // single instalment is used even when its value differs, since nothing stands before it.
    if (!(alugueis.last().valor == aluguelAtual) && alugueis.size() > 1)
        return &alugueis.at(alugueis.size() - 2);
    return &alugueis.last();
}

Inicio RenovacaoInicio(const QList<Aluguel> &alugueis, const DecimalExato &aluguelAtual, const QDate &dataContratoFinal)
{
    const Aluguel *ultimo = UltimoAluguelCheio(alugueis, aluguelAtual);
    const QDate dataContrato = dataContratoFinal.addDays(1);
    // An old end of 31/03 gives a contract date of 01/04. If the last full rent fell due on 05/03,
    // the first new one is due on 05/04; without instalments it is 01/05.
    return {ultimo ? Dates::addMonths(ultimo->vencimento, 1) : Dates::addMonths(dataContrato, 1), dataContrato};
}

QVariantMap LocacaoDadosCopiar(const QVariantMap &administrado, const QDate &Vencto1Aluguel, const QDate &DataContrato, bool renovacao)
{
    QVariantMap novo;
    // A column absent from the row is still inserted, with an invalid QVariant.
    for (const char *campo : Iguais)
        novo.insert(QString::fromLatin1(campo), administrado.value(QString::fromLatin1(campo)));
    novo.insert(QStringLiteral("DATACONTRATO"), DataContrato);
    novo.insert(QStringLiteral("VENCTO1ALUGUEL"), Vencto1Aluguel);
    // Must follow the copy loop, because this insert replaces the DATAVIGORAR copied there.
    if (renovacao)
        novo.insert(QStringLiteral("DATAVIGORAR"), DataContrato);
    const DecimalExato aluguel = DecimalExato::deVariant(administrado.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const DecimalExato desconto = DecimalExato::deVariant(administrado.value(QStringLiteral("DESCONTOVALOR")));
    novo.insert(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(aluguel.centavos()));
    // The discount is stored as a percentage of the rent: 50 on 1000 gives 5. A zero rent gives 0
    // and avoids the division.
    novo.insert(QStringLiteral("DESCONTO"), aluguel.zero() ? 0.0 : (desconto * 100).divididoPor(aluguel, 9).paraDouble());
    if (!desconto.zero() && !desconto.negativo())
        novo.insert(QStringLiteral("DESCONTOVALIDADE"), administrado.value(QStringLiteral("VIGENCIA")));
    novo.insert(QStringLiteral("VALOR1ALUGUEL"), QVariant::fromValue(Currency()));
    novo.insert(QStringLiteral("TAXA1ALUGUELPERSONALIZADA"), QStringLiteral("Sim"));
    novo.insert(QStringLiteral("TAXA1ALUGUEL"), 0.0);
    novo.insert(QStringLiteral("TAXA1ALUGUELPARCELADA"), 1);
    if (administrado.value(QStringLiteral("TIPOGARANTIA")).toString() == QStringLiteral("Depósito")) {
        novo.insert(QStringLiteral("DESTINODEPOSITO"), QStringLiteral("Não contabilizar no financeiro"));
        novo.insert(QStringLiteral("VALORDEPOSITO"), administrado.value(QStringLiteral("VALORDEPOSITO")));
        novo.insert(QStringLiteral("PARCELAMENTODEPOSITO"), administrado.value(QStringLiteral("PARCELAMENTODEPOSITO")));
    }
    return novo;
}

} // namespace LocacaoRenovacao

/*
 * Works out the same kind of compounded percentage straight from the data set of rates, for the
 * index named in a contract row. Both public methods reopen that data set for the contract's index
 * through taxasAbrir and then move its cursor, so a caller can't rely on its position or its rows
 * afterwards. They take today from Clock and talk to the user themselves; a refusal or a gap that
 * can't be accepted leaves as SilentAbort, after the user has seen a message.
 */
#include "client/finance/IndicesReajuste.h"

#include "client/finance/DecimalExato.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QStringList>

namespace {

const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO",
                             "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

QString mes(int m)
{
    return QString::fromLatin1(Meses[m - 1]);
}

// (1 + rate / 100) of a month; null rates are reported by the caller.
DecimalExato fatorMes(const QVariant &taxa)
{
    return DecimalExato::deInteiro(1) + DecimalExato::deVariant(taxa).porcento();
}

double percentual(const DecimalExato &fator)
{
    return ((fator - DecimalExato::deInteiro(1)) * 100).arredondado(4).paraDouble();
}

} // namespace

void TIndiceReajuste::taxasAbrir(const QVariant &indice)
{
    // Closed first so that open fetches the rows for the new parameter and not those of the index
    // used before.
    m_taxas.close();
    m_taxas.setParam(QStringLiteral("INDICEREAJUSTE_ID"), indice.toInt());
    m_taxas.open();
}

double TIndiceReajuste::IndiceReajusteAcumuladoCalcular(const ClientDataSet &contrato, bool PriceAposAtivo, QDate Data)
{
    // Data is a copy, and it moves before the start and the check against today are derived from
    // it, so the whole window shifts. With REAJUSTEAPOS 12, Data in March 2024 covers March 2023
    // to February 2024; moved on, it covers April 2023 to March 2024. A null PRICEAPOS gives an
    // invalid date and no shift.
    if (PriceAposAtivo) {
        const QDate priceApos = contrato.value(QStringLiteral("PRICEAPOS")).toDate();
        if (priceApos.isValid() && priceApos.day() >= contrato.value(QStringLiteral("DIAPUBLICACAO")).toInt())
            Data = Dates::addMonths(Data, 1);
    }
    // The one-month default depends on whether the row has the column, not on the column's value.
    const bool temReajusteApos = contrato.fieldIndex(QStringLiteral("REAJUSTEAPOS")) >= 0;
    const QDate inicio = Dates::addMonths(Data, -(temReajusteApos ? contrato.value(QStringLiteral("REAJUSTEAPOS")).toInt() : 1));
    if (Clock::today() < QDate(Data.year(), Data.month(), 1))
        return 0;
    taxasAbrir(contrato.value(QStringLiteral("INDICEREAJUSTE_ID")));

    DecimalExato fator = DecimalExato::deInteiro(1);
    QStringList faltando;
    for (int ano = inicio.year(); ano <= Data.year(); ++ano) {
        if (!m_taxas.locate(QStringLiteral("ANO"), {ano})) {
            faltando << QStringLiteral("'Todos os meses / %1'").arg(ano);
            continue;
        }
        // Only the first and last years are cut short; a year in between runs from 1 to 12. The
        // month of Data itself is left out.
        const int de = ano == inicio.year() ? inicio.month() : 1;
        const int ate = ano == Data.year() ? Data.month() - 1 : 12;
        for (int m = de; m <= ate; ++m) {
            const QVariant taxa = m_taxas.value(mes(m));
            if (!taxa.isValid() || taxa.isNull())
                faltando << QStringLiteral("'%1/%2'").arg(mes(m)).arg(ano);
            else
                fator = fator * fatorMes(taxa);
        }
    }
    // One gap is enough to stop, so the percentage below is computed only from a complete set of
    // rates.
    if (!faltando.isEmpty()) {
        MensagemInformacao(QStringLiteral("Atenção! É necessário cadastrar o(s) índice(s) do(s) mês(es) abaixo:\r\n\r\n")
                           + faltando.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                           + QStringLiteral("\r\nPor favor, efetue o cadastro para reajustar este contrato."));
        throw SilentAbort();
    }
    return percentual(fator);
}

double TIndiceReajuste::AtualizacaoMonetariaFatorCalcular(const ClientDataSet &contrato, const QDate &Data)
{
    taxasAbrir(contrato.value(QStringLiteral("INDICEREAJUSTE_ID")));
    const QDate hoje = Clock::today();
    // Empty means that no month has been counted yet, which is different from a factor of 1.
    std::optional<DecimalExato> fator;
    // Returns only when the user answers yes; any other answer throws, so the code after a call
    // can assume consent.
    const auto perguntar = [&] {
        if (MensagemSimNao(QStringLiteral("Atenção! Não foi possível calcular atualização monetária para o contrato ")
                               + contrato.value(QStringLiteral("CONTRATONUMERO")).toString() + QStringLiteral(".")
                               + QStringLiteral("\r\nExistem índices de reajuste que não foram cadastrados.")
                               + QStringLiteral("\r\nDeseja continuar?"),
                           PromptIcon::Information, PromptButton::No)
            != PromptButton::Yes)
            throw SilentAbort();
    };
    // Counts the months of the row; a null rate asks, and "Sim" restarts the factor at 1 and ends
    // that year's counting.
    const auto contar = [&](int de, int ate) {
        for (int m = de; m <= ate; ++m) {
            const QVariant taxa = m_taxas.value(mes(m));
            if (!taxa.isValid() || taxa.isNull()) {
                perguntar();
                // The months multiplied so far are dropped too. With rates for January and
                // February and none for March, the factor goes back to 1 and a following year
                // multiplies from there. Another year with a gap asks again.
                fator = DecimalExato::deInteiro(1);
                return;
            }
            fator = fator ? *fator * fatorMes(taxa) : fatorMes(taxa);
        }
    };

    // After a yes here the factor is still empty, so the result is 0 and later years are not
    // looked at.
    if (!m_taxas.locate(QStringLiteral("ANO"), {Data.year()})) {
        perguntar();
    } else {
        // Data's month is the start in the current year only if Data lies in that year; otherwise
        // the current year starts in January. Data in November 2022 and today in March 2024 count
        // November and December 2022, all of 2023, then January and February 2024. The walk with
        // next() needs the rows in ascending ANO order from the located one.
        int inicio = Data.month();
        if (Data.year() != hoje.year()) {
            contar(Data.month(), 12);
            inicio = 1;
            // The years between count whole; years without a row are passed over.
            for (m_taxas.next(); !m_taxas.eof() && m_taxas.value(QStringLiteral("ANO")).toInt() < hoje.year(); m_taxas.next())
                contar(1, 12);
        }
        if (!m_taxas.eof() && m_taxas.value(QStringLiteral("ANO")).toInt() == hoje.year())
            contar(inicio, hoje.month() - 1);
    }
    if (!fator)
        return 0;
    const double p = percentual(*fator);
    // A fall in the index never reduces the amount due: a factor of 0.98 would be -2 and becomes
    // 0.
    return p < 0 ? 0 : p;
}

/*
 * Turns the text of a chosen list item into the parameter map of a query, plus a helper that
 * counts whole years. Both period functions look the item up in their own item list and switch on
 * its position, so the order of the texts and the case numbers must change together. Today's date
 * is passed in, not read from the clock, which makes the results depend on the arguments alone.
 */
#include "client/people/AgendaPeriodos.h"

#include <QDateTime>

namespace {

QVariantMap janela(int diaInicial, int diaFinal, int mesInicial, int mesFinal)
{
    return {{QStringLiteral("diainicial"), diaInicial},
            {QStringLiteral("diafinal"), diaFinal},
            {QStringLiteral("mesinicial"), mesInicial},
            {QStringLiteral("mesfinal"), mesFinal}};
}

QVariantMap periodo(const QDate &inicial, const QDate &final_)
{
    // The end runs to the last millisecond of its day, so records stamped during that day are
    // included.
    return {{QStringLiteral("DATAINICIAL"), QDateTime(inicial, QTime(0, 0))},
            {QStringLiteral("DATAFINAL"), QDateTime(final_, QTime(23, 59, 59, 999))}};
}

} // namespace

const QStringList &AgendaPeriodos::AniversariantesItens()
{
    static const QStringList itens{"(Todos)", "Do dia", "Da semana (7 dias)", "Do mês", "Do mês que vem"};
    return itens;
}

QVariantMap AgendaPeriodos::Aniversariantes(const QString &item, const QDate &hoje)
{
    switch (AniversariantesItens().indexOf(item)) {
    case 1:
        return janela(hoje.day(), hoje.day(), hoje.month(), hoje.month());
    case 2: {
        // On 28/12 the end is 04/01, which gives days 28 and 4 with months 12 and 1: the start may
        // be numerically above the end.
        const QDate fim = hoje.addDays(7);
        return janela(hoje.day(), fim.day(), hoje.month(), fim.month());
    }
    case 3:
        return janela(1, hoje.daysInMonth(), hoje.month(), hoje.month());
    case 4: {
        // Counting from day 1 makes 31/01 go to 01/02, whose own length then gives the last day,
        // 28 or 29.
        const QDate proximo = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
        return janela(1, proximo.daysInMonth(), proximo.month(), proximo.month());
    }
    default:
        return janela(1, 31, 1, 12);
    }
}

const QStringList &AgendaPeriodos::SemRetornoItens()
{
    static const QStringList itens{"(Todos)", "Entre 7 e 60 dias", "Entre 15 e 60 dias", "Entre 30 e 60 dias", "Definir período"};
    return itens;
}

QVariantMap AgendaPeriodos::SemRetorno(const QString &item, const QDate &hoje, int CorretorNotificarDias, const QDate &inicial,
                                       const QDate &final_)
{
    switch (SemRetornoItens().indexOf(item)) {
    case 1:
        // The larger distance is the start: on 31/03/2023 the period runs from 30/01 to 24/03.
        return periodo(hoje.addDays(-60), hoje.addDays(-7));
    case 2:
        return periodo(hoje.addDays(-60), hoje.addDays(-15));
    case 3:
        return periodo(hoje.addDays(-60), hoje.addDays(-30));
    case 4:
        // Both dates must be given here, since the default null dates make invalid date-times.
        return periodo(inicial, final_);
    default:
        return periodo(QDate(1900, 1, 1), hoje.addDays(-CorretorNotificarDias));
    }
}

int AgendaPeriodos::AnosEntreDatas(const QDate &de, const QDate &ate)
{
    int anos = ate.year() - de.year();
    // The year is not complete before its anniversary: from 20/06/1990 to 19/06/2020 is 30 - 1 =
    // 29, and one day later 30.
    if (ate.month() < de.month() || (ate.month() == de.month() && ate.day() < de.day()))
        --anos;
    return anos;
}

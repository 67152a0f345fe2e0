/*
 * Plain date rules without state: a missing date gives no proposal and no refusal, and a period
 * that starts and ends on one day is accepted.
 */
#include "client/property/registros/IndisponibilidadeRegras.h"

namespace IndisponibilidadeRegras {

QDate DataFinalProposta(const QDate &inicio)
{
    return inicio.isValid() ? inicio.addDays(1) : QDate();
}

QString PeriodoVerificar(const QDate &inicio, const QDate &fim)
{
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        return QStringLiteral("A data final não pode ser anterior à data inicial.");
    return {};
}

} // namespace IndisponibilidadeRegras

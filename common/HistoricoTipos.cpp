/*
 * Builds the table of codes and labels once, on the first call, and returns a reference to that
 * same table each time.
 */
#include "common/HistoricoTipos.h"

const QHash<QString, QString> &HistoricoTipos()
{
    static const QHash<QString, QString> tipos{{QStringLiteral("LOCACAO"), QStringLiteral("Locação")},
                                               {QStringLiteral("VENDA"), QStringLiteral("Venda")},
                                               {QStringLiteral("RESERVA"), QStringLiteral("Reserva")}};
    return tipos;
}

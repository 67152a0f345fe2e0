#pragma once

#include "platform/data/Connection.h"
#include "tests/support/TextoTeste.h"

#include <QStringList>

// The indexes of a Firebird database whose table holds rows while the index's selectivity is still
// that of an empty table (0: built before the rows came and not measured since), as "TABELA.INDICE".
inline QStringList IndicesSemMedida(Connection &banco)
{
    QStringList semMedida;
    Reader indices = banco.query(QStringLiteral("SELECT TRIM(rdb$relation_name), TRIM(rdb$index_name) FROM rdb$indices "
                                                "WHERE COALESCE(rdb$system_flag, 0) = 0 AND COALESCE(rdb$index_inactive, 0) = 0 "
                                                "AND COALESCE(rdb$statistics, 0) = 0 "
                                                "ORDER BY 1, 2"));
    while (indices.next()) {
        const QString tabela = indices.value(0).toString();
        // Names from the catalogue, quoted as the engine keeps them.
        if (banco.query(QStringLiteral("SELECT FIRST 1 1 FROM \"%1\"").arg(tabela)).next())
            semMedida << tabela + QLatin1Char('.') + indices.value(1).toString();
    }
    return semMedida;
}

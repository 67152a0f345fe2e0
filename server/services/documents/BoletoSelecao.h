#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QVariantMap>

// What a slip batch selects: a period, one instalment, or a receivable's open instalments (a
// booklet), narrowed by owner, kind of administration, delivery mode and configuration.
struct BoletoFiltro {
    qint64 TabelaId = 0;
    bool Carne = false;
    qint64 ProprietarioId = 0;
    QString TipoAdministracao;
    QString ModoRecebimento;
    qint64 BoletoConfiguracaoId = 0;
    bool BoletoNullIncluir = false;
};

// The three queries (rental, sale and other instalments) joined by UNION in the dialect, with the
// filter's conditions; the parameters the text names, except the period, which the caller sets.
struct BoletoSelecao {
    QString Sql;
    QVariantMap Parametros;
};

BoletoSelecao BoletoSelecaoMontar(DatabaseKind tipo, const BoletoFiltro &filtro);

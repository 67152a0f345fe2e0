#pragma once

#include "platform/packet/DataPacket.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// The providers of the modules TDM, TDMO and TDMC as the fixtures of tests/fixtures/catalogo list
// them: what each reads, its parameters, its row order, its marks and the fields it delivers.
struct CampoEsperado {
    QString nome;
    QString tipo; // as the catalogue writes it: integer, varchar(50), char(3), decimal(19,2), ..., "?" left open
    bool chave = false;
    bool obrigatorio = false;

    // The packet's field definition of that type; none for a type left open.
    std::optional<FieldDef> definicao() const;
};

struct ProvedorEsperado {
    QString modulo;
    QString nome;
    QStringList parametros;
    QString ordem; // "ORDER BY ..." or a description in parentheses; empty without order
    QStringList notas;
    QString todasAsColunasDe;
    bool semCampos = false;
    QList<CampoEsperado> campos;
};

QList<ProvedorEsperado> CatalogoEsperado();

// Every row of the example fixture (semente.sql) in the test's database.
void SementeCatalogoCarregar(Connection &banco);

#pragma once

#include <QList>
#include <QString>

class Connection;

// Brazil's municipalities an agency database starts with (schema/data/municipios.tsv, rewritten by
// scripts/municipios-atualizar): a new database gets them all, an existing one those it lacks.
namespace Municipios {

struct Municipio {
    QString nome, uf, codigo, codigoNovo;
};

// The rows of the data file built into the program.
QList<Municipio> lista();

// Inside the caller's transaction: inserts every municipality whose name and state (compared without
// regard to case, accents and blanks, as the declaration file finds its town) the table lacks. A row
// the agency entered stays as it is; only a code it left blank is filled, and only when that name and
// state is on one row alone and no other row holds the code. Running it again adds nothing.
void carregar(Connection &connection);

} // namespace Municipios

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reads one field's text of the record an address is taken from.
using CampoTextoLer = std::function<QString(const QString &campo)>;

// One-line address from the parts numbered Primeira to Ultima of ENDERECO, NUMERO, COMPLEMENTO,
// CEP, BAIRRO, CIDADE, UF (1 to 7), each read from the field Prefixo + part name. Empty parts are
// left out; a part after something already written is preceded by ", " (NUMERO) or " - " (the others),
// so no two parts ever run together: "Rua A, 12 - 01310-100 - Centro - São Paulo - SP".
QString EnderecoMontar(const CampoTextoLer &campo, const QString &Prefixo, int Ultima, int Primeira);

// The name of part `parte` (1 to 7) above, "ENDERECO" to "UF".
QString EnderecoParte(int parte);
// Reads one part's text (1 to 7) of the record an address is taken from.
using ParteTextoLer = std::function<QString(int parte)>;
// The same address from parts read by number, for a reader that knows where each part is kept
// (a loop over many records, where building and looking up each field's name costs most).
QString EnderecoMontar(const ParteTextoLer &parte, int Ultima, int Primeira);

// The 27 states of the federation by their two-letter abbreviation, in alphabetical order.
const QStringList &EstadosBrasil();

#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 001 CNAB 400: remittance and return, with the texts of the return codes.
namespace Cob001Cnab400 {
QStringList Remessa(const TcbCobranca &cobranca);
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

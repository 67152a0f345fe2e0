#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 001 CNAB 240: remittance and return.
namespace Cob001Cnab240 {
QStringList Remessa(const TcbCobranca &cobranca);
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

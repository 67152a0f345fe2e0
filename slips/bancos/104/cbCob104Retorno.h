#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 104 CNAB 240: remittance and return.
namespace Cob104Cnab240 {
QStringList Remessa(const TcbCobranca &cobranca);
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

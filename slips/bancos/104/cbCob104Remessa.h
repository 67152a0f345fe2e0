#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 104 CNAB 400: remittance (SIGCB or older detail per title) and return.
namespace Cob104Cnab400 {
QStringList Remessa(const TcbCobranca &cobranca);
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

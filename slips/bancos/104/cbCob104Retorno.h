#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 104 returns: CNAB 400 and CNAB 240.
namespace Cob104Cnab400 {
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

namespace Cob104Cnab240 {
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

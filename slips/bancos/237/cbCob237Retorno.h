#pragma once

#include <QStringList>

class TcbCobranca;

// Reading of Bradesco CNAB 400 return files.
namespace Cob237Retorno {
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

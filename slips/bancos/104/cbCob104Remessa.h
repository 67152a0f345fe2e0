#pragma once

#include <QStringList>

class TcbCobranca;

// Bank 104 remittances: CNAB 400 (SIGCB or older detail per title) and CNAB 240.
namespace Cob104Cnab400 {
QStringList Remessa(const TcbCobranca &cobranca);
}

namespace Cob104Cnab240 {
QStringList Remessa(const TcbCobranca &cobranca);
}

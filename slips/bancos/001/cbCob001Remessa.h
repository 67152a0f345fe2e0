#pragma once

#include <QString>
#include <QStringList>

class TcbCobranca;

// Bank 001 remittances.
namespace Cob001Cnab400 {
QStringList Remessa(const TcbCobranca &cobranca);
// The remittance header, which bank 085 writes too: `banco` is the bank's code and name at 77-94 and
// `nomeConvenio` names the agreement at 130-136 when it does not fit.
QString CabecalhoRemessa(const TcbCobranca &cobranca, const QString &banco, const QString &nomeConvenio);
}

namespace Cob001Cnab240 {
QStringList Remessa(const TcbCobranca &cobranca);
}

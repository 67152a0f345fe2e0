#pragma once

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

namespace Banco033 {

inline constexpr char16_t codigo[] = u"033";
inline constexpr char16_t nome[] = u"SANTANDER";

// COB: weights 7, 3, 1, 9 over the assignor code's first three digits and the number (7);
// any other carteira: Modulo11 base 9 of the number.
QString DigitoNossoNumero(const TcbTitulo &titulo);

bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco033

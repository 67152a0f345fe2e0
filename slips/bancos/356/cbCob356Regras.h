#pragma once

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The rules of bank 356 that its slips and files share.
namespace Banco356 {

inline constexpr char16_t codigo[] = u"356";
inline constexpr char16_t nome[] = u"BANCO REAL";
inline constexpr char16_t carteiraRegistrada[] = u"20 - Cobrança com registro";

// Modulo10 over the our number (13), agency (4) and account (7).
QString DigitoCobranca(const TcbTitulo &titulo);

bool GerarRemessa(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco356

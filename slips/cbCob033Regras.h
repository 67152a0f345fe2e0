/*
 * Declares the code and name of bank 033 with the functions that write and read its CNAB 400
 * files.
 */
#pragma once

#include <QString>
#include <QStringList>

class TcbCobranca;

namespace Banco033 {

inline constexpr char16_t codigo[] = u"033";
inline constexpr char16_t nome[] = u"SANTANDER";

bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco033

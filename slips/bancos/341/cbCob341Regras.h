#pragma once

#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

namespace Banco341 {

inline constexpr char16_t codigo[] = u"341";
inline constexpr char16_t nome[] = u"Banco Itaú S.A.";

// Modulo10 of agency (4), account (5), carteira code and our number (8).
QString DigitoNossoNumero(const TcbTitulo &titulo);
// "01" individual, "02" company, "05" other.
QString Inscricao(TTipoInscricao tipo);
// The bank's two-digit document kind, and back ("99" and edOutros for the kinds it does not have).
QString Especie(TEspecieDocumento especie);
TEspecieDocumento EspecieLida(const QString &codigo);

bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
// The records "7" of a title of carteira 173 or 112 with a flash code, numbered from `sequencia` on.
QStringList MensagensFlash(const TcbTitulo &titulo, int sequencia);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco341

#pragma once

#include "slips/cbCnab240Comum.h"

#include <QString>
#include <QStringList>
#include <functional>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 file that banks 001 and 104 write alike: one batch with segments P and Q per title,
// the end of segment P and the trailers. Each bank writes its headers and the head of segment P
// through the records every CNAB 240 bank shares (cbCnab240Registros).
namespace Cnab240_001e104 {

// The codes and trailers written alike by both CNAB 240 families.
using namespace Cnab240Comum;

// Positions 118-240 of segment P: interest (code `semJuros` when there is none), discount (dated
// with the due date when it has no date of its own and `descontoAteVencimento`), IOF, rebate, the
// assignor's number, protest and write-off days and the currency code.
QString FinalSegmentoP(const TcbTitulo &titulo, QChar semJuros, bool descontoAteVencimento);

// The bank's segment P of a title at line `sequencia` of the batch.
using SegmentoP = std::function<QString(int sequencia, const TcbTitulo &titulo)>;
// The file after its two `cabecalhos`: segments P and Q of each title (refused when of another bank),
// the batch trailer with `finalTrailerLote` at 47-240 and the file trailer.
QStringList Remessa(const TcbCobranca &cobranca, const QString &banco, QStringView nomeBanco, QStringList cabecalhos,
                    const SegmentoP &segmentoP, const QString &finalTrailerLote);

} // namespace Cnab240_001e104

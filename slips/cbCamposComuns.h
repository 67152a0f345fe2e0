#pragma once

#include "platform/core/Currency.h"
#include "slips/cbRegistroArquivo.h"

#include <QString>

class TcbTitulo;

// Field values that the bank drivers share, beyond the field kinds of cbRegistroArquivo.
namespace CamposComuns {

// `valor` right-aligned in `largura` characters with zeros on the left, its last digits kept when longer.
QString Zeros(const QString &valor, int largura);

// An amount in thousandths of a real (the interest fields of banks 356 and 399), rounded half away
// from zero, as a number text.
QString Milesimos(Currency valor);

// The interest per day of delay as money, for the layouts whose field holds an amount: a rate is
// applied to the face value and rounded to the cent, an amount is taken as it stands.
Currency JurosPorDia(const TcbTitulo &titulo);
// The same as a rate per day (percent of the face value, to four decimals), for the layouts whose
// field holds a rate.
Currency TaxaJurosPorDia(const TcbTitulo &titulo);

// `valor` zero-filled to `largura` digits for a number built from several fields; a value with more
// digits refuses the file ("Valor não cabe no arquivo de remessa: <nome> do título <documento>").
QString NumeroQueCabe(const QString &valor, int largura, const QString &nome, const TcbTitulo &titulo);

// A text right-aligned in its field, filled on the left (blanks unless told otherwise); of a longer
// text the last characters are kept, as the layouts of these banks say.
Campo TextoADireita(int inicio, int largura, const QString &valor, QChar preenchimento = u' ');

// The state right-aligned in two positions.
Campo Estado(int inicio, const QString &estado);

} // namespace CamposComuns

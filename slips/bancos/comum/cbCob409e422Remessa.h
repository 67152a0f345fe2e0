#pragma once

#include <QDate>
#include <QString>

class TcbCobranca;
class TcbTitulo;

// What the remittances of banks 409 and 422 share: the instruction of the detail and the header date.
namespace Cobranca409e422 {

// Positions 109-110 of the detail: registration "01", rebate "04", protest "09"; empty for any other
// occurrence, which the layout has no code for.
QString InstrucaoRemessa(const TcbTitulo &titulo);
// Whether the detail can carry the title's occurrence: a title with another one is refused rather
// than sent with "00".
bool InstrucaoAceita(const TcbTitulo &titulo);

// The header's date: the first title's DataProcessamento, or the file's date when it has none.
QDate DataCabecalho(const TcbCobranca &cobranca);

} // namespace Cobranca409e422

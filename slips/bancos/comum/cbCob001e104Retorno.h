#pragma once

#include "slips/cbCnab240Comum.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>
#include <functional>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 return reading that banks 001 and 104 share.
namespace Cnab240_001e104 {

// How a bank's return differs: where the fields sit in the file header and in segment T.
struct LeiauteRetorno {
    QString banco;
    QString nomeBanco;
    int minimoLinhas;
    Posicao codigoCedente;
    Posicao digitoCodigoCedente; // width 0 when the header has none
    Posicao nossoNumero;
    Posicao seuNumero;
    Posicao vencimento;          // width 0 when segment T has none
    Posicao documentoSacado;
    // The texts of the first rejection code for refused titles; null when the bank keeps none.
    QString (*descricaoMotivo)(const QString &codigo);
};

// Reads a CNAB 240 return: a title for every segment T, completed by the segment U that follows it;
// other segments and lines are passed over.
bool Ler(TcbCobranca &cobranca, const QStringList &retorno, const LeiauteRetorno &leiaute);

} // namespace Cnab240_001e104

#pragma once

#include "slips/cbTipos.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// What the return readers of banks 409 and 422 share: the occurrence kinds and the frame of their
// CNAB 400 return reader.
namespace Cobranca409e422 {

// The kind of a return occurrence by its number, in bank 001's table; blanks and numbers outside the
// table are toRetornoOutrasOcorrencias.
TTipoOcorrencia TipoOcorrenciaRetorno(const QString &codigo);

// The text of a two- or three-digit code in a bank's table; blanks and codes outside it give "".
QString TextoPorNumero(const QString &codigo, QString (*texto)(int numero));

struct BancoRetorno {
    const char16_t *codigo;
    const char16_t *nome;
    QString (*textoOcorrencia)(int numero);
    // The fields only this bank's detail carries (agency, our number, reason...).
    void (*lerProprios)(const QString &linha, TcbTitulo &titulo);
};

// Reads a CNAB 400 return (through CobrancaComum::LerRetornoSoCNAB400, which refuses other layouts):
// header checks, DataArquivo, NumeroArquivo (392-394), and per detail line (from the second line to
// the one before the last, beginning with "1") a title with the fields both banks share and the bank's own.
bool LerCNAB400(TcbCobranca &cobranca, const QStringList &retorno, const BancoRetorno &banco);

} // namespace Cobranca409e422

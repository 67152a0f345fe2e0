#pragma once

#include "slips/cbRegistroArquivo.h"
#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 records and return reading that banks 001 and 104 share: one batch with segments P
// and Q per title. Each bank writes its own headers and the head of segment P.
namespace Cnab240_001e104 {

// "1" individual, "2" company, "3" other (headers); the drawee's "other" is "9" (segment Q).
QString InscricaoCedente(TTipoInscricao tipo);
QString InscricaoSacado(TTipoInscricao tipo);

// The movement code of the title's occurrence; an occurrence without one refuses the file with
// "Ocorrência inválida em remessa - Nosso número: ... / Seu número: ...".
QString CodigoMovimento(const TcbTitulo &titulo);
// The kind of document; `comApolice` gives the insurance policy its own code "20".
QString Especie(TEspecieDocumento especie, bool comApolice);
// Who issues and posts the slip: "11", "22", "41" or "52".
QString Emissao(TEmissaoBoleto emissao);

// "O título (Nosso Número: ...) não pertence ao banco ... (...)" unless the title is of `banco`.
void ExigirBanco(const TcbTitulo &titulo, const QString &banco, QStringView nomeBanco);

// Positions 118-240 of segment P: interest (code `semJuros` when there is none), discount (dated
// with the due date when it has no date of its own and `descontoAteVencimento`), IOF, rebate, the
// assignor's number, protest and write-off days and the currency code.
QString FinalSegmentoP(const TcbTitulo &titulo, QChar semJuros, bool descontoAteVencimento);
QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo);
// Batch trailer with the lines written so far; `semTotais` fills 24-240 with zeros instead of
// the empty totals of simple and bound collection.
QString TrailerLote(const QString &banco, int linhas, const QString &documento, bool semTotais);
QString TrailerArquivo(const QString &banco, int linhas, const QString &documento);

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

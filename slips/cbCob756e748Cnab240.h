#pragma once

#include "slips/cbTipos.h"

#include <QString>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 records that banks 756 and 748 write alike: one batch of segments P and Q per title.
// Each bank passes the codes and the tails in which its records differ.
namespace Cnab240Cooperativas {

// "1" individual, "2" company, "3" other (headers); the drawee's "other" is "9" (segment Q).
QString InscricaoCedente(TTipoInscricao tipo);
QString InscricaoSacado(TTipoInscricao tipo);

// The movement code of the title's occurrence; an occurrence without one refuses the file with
// "Ocorrência inválida em remessa - Nosso número: ... / Seu número: ...".
QString CodigoMovimento(const TcbTitulo &titulo);

// The document kind; `comApolice` gives the insurance policy its own code "20" (bank 756).
QString Especie(TEspecieDocumento especie, bool comApolice);

// "O título (Nosso Número: ...) não pertence ao banco ... (...)" unless the title is of `banco`.
void ExigirBanco(const TcbTitulo &titulo, const QString &banco, const QString &nomeBanco);

// File header: `nomeBanco` at 103-132, `versao` at 164-166 and the 69 characters of 172-240.
QString CabecalhoArquivo(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                         const QString &nomeBanco, const QString &versao, const QString &final172);
// Batch header: the service code at 12-13 and the layout version at 14-16.
QString CabecalhoLote(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                      const QString &servico, const QString &versao);
// Segment P: our number at 38-57 (left-aligned, zeros on the right), the three characters of 58-60
// and the eleven of 230-240.
QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &nossoNumero, const QString &carteira58, const QString &especie,
                  const QString &final230);
// Segment Q with the 71 characters of 170-240.
QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &final170);
// Batch trailer: the lines so far at 18-23 and the 194 characters of 47-240.
QString TrailerLote(const QString &banco, int linhas, const QString &documento, const QString &final47);
// The batch trailer without totals of simple or bound collection.
QString FinalTrailerLoteSimples();
// Positions 172-240 of the file header with the "CSP" service code.
QString FinalCabecalhoArquivoCsp();
// File trailer: the lines of the file at 24-29 and the 211 characters of 30-240.
QString TrailerArquivo(const QString &banco, int linhas, const QString &documento, const QString &final30);

} // namespace Cnab240Cooperativas

#pragma once

#include "slips/cbTipos.h"

#include <QString>
#include <QStringView>

class TcbTitulo;

// What both CNAB 240 families (banks 001 and 104, banks 756 and 748) write alike field by field: the
// codes of their records and the batch and file trailers. Their headers and segments are written in
// bancos/comum/cbCnab240Registros, with each bank's own fields passed in.
namespace Cnab240Comum {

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

// Positions 172-240 of the file header with the "CSP" service code.
QString FinalCabecalhoArquivoCsp();
// Batch trailer: the lines so far at 18-23, zeros at 24-46 and the 194 characters of 47-240.
QString TrailerLote(const QString &banco, int linhas, const QString &documento, const QString &final47);
// Positions 47-240 of the batch trailer with the empty totals of simple and bound collection.
QString FinalTrailerLoteSimples();
// File trailer: the lines of the file at 24-29 and the 211 characters of 30-240.
QString TrailerArquivo(const QString &banco, int linhas, const QString &documento, const QString &final30);

} // namespace Cnab240Comum

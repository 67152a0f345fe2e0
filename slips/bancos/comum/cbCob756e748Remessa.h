#pragma once

#include "slips/cbCnab240Comum.h"
#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 records that banks 756 and 748 write alike: one batch of segments P and Q per title.
// Each bank passes the codes and the tails in which its records differ.
namespace Cnab240Cooperativas {

// The codes and trailers written alike by both CNAB 240 families.
using namespace Cnab240Comum;

// The file header with `nomeBanco` at 103-132, `versaoArquivo` at 164-166 and the 69 characters of
// 172-240; the batch header with the service code at 12-13 and the layout version at 14-16.
QStringList Cabecalhos(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro, const QString &nomeBanco,
                       const QString &versaoArquivo, const QString &final172, const QString &servico, const QString &versaoLote);
// Segment P: our number at 38-57 (left-aligned, zeros on the right), the three characters of 58-60
// and the eleven of 230-240.
QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &nossoNumero, const QString &carteira58, const QString &especie,
                  const QString &final230);
// Segment Q with the 71 characters of 170-240.
QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &final170);

} // namespace Cnab240Cooperativas

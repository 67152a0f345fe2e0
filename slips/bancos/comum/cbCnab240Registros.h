#pragma once

#include "slips/cbRegistroArquivo.h"

#include <QString>
#include <QStringList>
#include <functional>

class TcbCobranca;
class TcbTitulo;

// The CNAB 240 records that banks 001, 104, 151, 756 and 748 write alike but for a few of their
// positions: the file and batch headers, the start of every segment, segment P up to its issue date
// (not 756's and 748's, whose fields differ) and segment Q. Each bank passes what differs. A bank's
// part is written after the positions before it, so a refusal names the same field as one record
// would; whatever may refuse before any field (an occurrence or issue code, a check digit) the bank
// reckons before the call.
namespace Cnab240Registros {

// A bank's run of positions, as a record of its own whose field 1 stands at the run's first position.
using Trecho = std::function<QString()>;

struct CabecalhosBanco {
    Trecho contaArquivo;   // 33-72 of the file header: agreement, agency and account
    Trecho contaLote;      // 34-73 of the batch header
    QString nomeBanco;     // 103-132 of the file header
    QString hora;          // 152-157
    QString versaoArquivo; // 164-166
    QString final172;      // 172-240
    QString servico;       // 12-13 of the batch header
    QString versaoLote;    // 14-16
    QString final104;      // 104-183
    QString final200;      // 200-207
};
// The file header, then the batch header.
QStringList Cabecalhos(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro,
                       const CabecalhosBanco &doBanco);

// Positions 1-17 of a segment of the batch: its line in the batch, its letter and movement code.
QString InicioSegmento(const QString &banco, int sequencia, QChar segmento, const QString &movimento,
                       const QString &documento);

struct SegmentoPBanco {
    QString movimento; // 16-17
    Trecho conta;      // 18-77: account, our number, carteira, issue and document number
    QString posicao106;
    QString especie;   // 107-108
    Trecho final118;   // 118-240
};
QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const SegmentoPBanco &doBanco);

// Segment Q with the bank's movement code, its CEP field at 129-136 and the 71 characters of 170-240.
QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const Campo &cep, const QString &final170);

} // namespace Cnab240Registros

#pragma once

#include "slips/cbRegistroArquivo.h"

#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// Bank 001 returns, with the texts of the return codes.
namespace Cob001Cnab400 {
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);

using LeitorData = QDate (*)(const QString &linha, Posicao posicao, FormatoData formato);
// A detail "7" of the bank's return layout, which bank 085 writes too: the title, its occurrence and
// rejection texts, amounts and the assignor `nomeCedente` of `banco`; the occurrence date is read with
// `lerDataOcorrencia`.
void LerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &banco, const QString &nomeCedente,
                LeitorData lerDataOcorrencia);
}

namespace Cob001Cnab240 {
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);
}

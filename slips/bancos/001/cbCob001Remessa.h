#pragma once

#include "slips/cbRegistroArquivo.h"

#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// Bank 001 CNAB 400: remittance and return, with the texts of the return codes.
namespace Cob001Cnab400 {
QStringList Remessa(const TcbCobranca &cobranca);
// The remittance header, which bank 085 writes too: `banco` is the bank's code and name at 77-94 and
// `nomeConvenio` names the agreement at 130-136 when it does not fit.
QString CabecalhoRemessa(const TcbCobranca &cobranca, const QString &banco, const QString &nomeConvenio);
bool Ler(TcbCobranca &cobranca, const QStringList &retorno);

using LeitorData = QDate (*)(const QString &linha, Posicao posicao, FormatoData formato);
// A detail "7" of the bank's return layout, which bank 085 writes too: the title, its occurrence and
// rejection texts, amounts and the assignor `nomeCedente` of `banco`; the occurrence date is read with
// `lerDataOcorrencia`.
void LerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &banco, const QString &nomeCedente,
                LeitorData lerDataOcorrencia);
}

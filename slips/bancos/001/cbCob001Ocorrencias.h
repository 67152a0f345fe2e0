#pragma once

#include "slips/cbTipos.h"

#include <QString>

// The occurrence codes of bank 001's CNAB 400 return, which bank 085 reads with the same meaning,
// banks 409 and 422 with the same kinds and bank 756 with the same occurrence texts. A code of two blanks has no text; any other code is read
// as a number, and a code not listed has no text.
namespace Ocorrencias001 {

QString DescricaoOcorrencia(const QString &codigo);
QString DescricaoMotivoRejeicao(const QString &codigo);
// The kind does not follow the texts: the same code means something else in each table.
TTipoOcorrencia TipoOcorrencia(const QString &codigo);

} // namespace Ocorrencias001

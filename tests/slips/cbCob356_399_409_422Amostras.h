#pragma once

#include "tests/slips/SlipsTestSupport.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QString>
#include <QStringList>
#include <functional>

// Samples of banks 356, 399, 409 and 422 for the structural test over all drivers (each is also the
// collection of the bank's golden remittance, defined in the bank's test file).
void AmostraCobranca356(TcbCobranca &cobranca);
void AmostraCobranca399(TcbCobranca &cobranca);
void AmostraCobranca409(TcbCobranca &cobranca);
void AmostraCobranca422(TcbCobranca &cobranca);
// Trailer counts and sums.
void VerificarTrailer356(const TcbCobranca &cobranca, const QStringList &linhas);
void VerificarTrailer422(const TcbCobranca &cobranca, const QStringList &linhas);


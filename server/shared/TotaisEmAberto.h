#pragma once

#include <QStringList>

// The SELECTs behind the totals of the open receivables and open payables screens, line by line as
// the screens hold them: the sum VALORPARCELA of the open instalments due between :datainicial and
// :datafinal. The screens send one to the server, which runs only these two.
const QStringList &TotalGradeRecebimentoAberto();
const QStringList &TotalGradePagamentoAberto();

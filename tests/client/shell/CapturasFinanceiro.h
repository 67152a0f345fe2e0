#pragma once

#include <QString>
#include <functional>

class ModulosCliente;
class QWidget;
class TSM;

// The accounts, their statement, the cash flow with its chart, the chart of accounts and a bank
// return file run in the open receivables, over realistic rows added after the payables' own.
void FinanceiroCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);

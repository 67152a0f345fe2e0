#pragma once

#include <QString>

class ModuloDados;

// The data part of handing a person back to the finance form that opened the register (origin
// "ContasPagar" or "ContasReceber"): that form's document and instalment data sets of TDMF are
// closed, its person list is refreshed (opened when closed) and put on the person (by the
// register's key column), and the document data set is opened with a new row inserted. False, and
// nothing touched, for another origin, a person without id or a register that never returns.
// The finance form shows the rest through its open operation "TfrmContaPagar.CadastroRetornar" /
// "TfrmContaReceber.CadastroRetornar" (arguments: the person's id and name).
bool CadastroRetornar(ModuloDados &dmf, const QString &origem, const QString &chaveFinanceiro, qint32 pessoaId);

// The finance form's open operation for an origin; empty for any other origin.
QString CadastroRetornoOperacao(const QString &origem);

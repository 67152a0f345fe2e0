#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>

// The person search (dspPesquisaPadrao) reads every kind of person at once, so it narrows where
// other reads refuse: whatever SELECT the client sends, the tables of a person screen the user may
// not consult give no rows; owners follow the owner register's access (users without access see
// them as users do: the non-confidential ones and their own); users who are not administrators see
// no other broker's leads.
namespace PesquisaPadraoAcesso {

bool Regida(const QString &provider);
// The statement to run in place of the client's, under the session's rights.
QString Consulta(const QString &sql, DatabaseKind tipo);

} // namespace PesquisaPadraoAcesso

#pragma once

#include <QString>

// Columns no client reads through a generic read: passwords and the customer area's tokens and
// passwords. Table and column in any letter case.
bool ColunaProtegida(const QString &tabela, const QString &coluna);

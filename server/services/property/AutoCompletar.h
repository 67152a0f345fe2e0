#pragma once

#include <QString>

class Connection;

// The existing values of a column that the property search offers as its search box's list, one
// per line (each followed by "\r\n"), in order; with ExibirInativos false only from active rows.
// Only the columns the search lists are accepted (of imovels, empreendimentos, veiculocomunicacaos
// and corretors); Campo may name its table and carry a COLLATE clause, which is left out (the
// columns already compare without regard to case and accents). Anything else is refused.
QString AutoCompletarValores(Connection &conexao, const QString &Campo, const QString &Tabela, bool ExibirInativos);

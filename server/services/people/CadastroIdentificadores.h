#pragma once

#include <QString>

class Connection;

// The names a client gives for the person registers' checks, held to what they may be: the names
// go into statements, so anything else is refused with a message.

// One of the six person tables (any letter case), in lower case.
QString CadastroTabelaExigir(const QString &tabela);
// A column of that person table (any letter case) that the client may read: not a secret one.
QString CadastroColunaExigir(Connection &conexao, const QString &tabela, const QString &coluna);
// The column of anotacaos that points to a record of the table (proprietarios: proprietario_id),
// for the tables whose records take notes.
QString AnotacaoChaveExigir(const QString &tabela);

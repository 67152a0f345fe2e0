#pragma once

#include <QString>

// The screen whose rights govern each person table ("proprietarios" -> "Proprietário" ...); empty
// for any other table.
QString PessoaTela(const QString &tabela);

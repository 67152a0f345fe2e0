#pragma once

#include "server/shared/ConexaoParametros.h"

#include <QString>

// A cloud account's database, read from the central directory's contracts of the configured
// product: the definitions hold <root key>/contas/<account> with database_nome, database_host,
// database_usuario and database_senha. Only the exact account name matches.
// Errors: "Ocorreu um erro ao obter os dados da sua conta.\rVerifique para continuar..." (not found,
// directory unreachable, malformed definitions); "Conta inválida! Verifique para continuar..."
// (a member empty).
TConexaoParametros ConexaoMySqlObterDados(const QString &conta);

// The LIKE pattern that finds the account's definitions, with "%", "_" and "\" of the account
// escaped (the directory's LIKE escape is "\").
QString ContaPadraoLike(const QString &conta);

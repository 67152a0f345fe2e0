/*
 * Inserts the first administrator into usuarios, with an id drawn from IdSource and the password
 * in the form SenhaHash::Gerar returns.
 */
#include "server/core/PrimeiroUsuario.h"

#include "platform/data/Connection.h"
#include "schema/IdSource.h"
#include "server/core/SenhaHash.h"
#include "server/shared/TLogin.h"

void PrimeiroUsuarioCriar(Connection &conexao, const TLogin &login)
{
    // The login doubles as the user's name. Existing users are not looked for, so the caller
    // decides when a database counts as new.
    conexao.execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, nome, administrador, administradorliberarfuncao, "
                                   "mensagempadrao, inativo) VALUES (:id, :login, :senha, :nome, 'Sim', 'Sim', 'Sim', 'Não')"),
                    {{QStringLiteral("id"), IdSource::next(conexao, QStringLiteral("usuarios"))},
                     {QStringLiteral("login"), login.PrimeiroUsuario()},
                     {QStringLiteral("senha"), SenhaHash::Gerar(login.PrimeiroUsuarioSenha())},
                     {QStringLiteral("nome"), login.PrimeiroUsuario()}});
}

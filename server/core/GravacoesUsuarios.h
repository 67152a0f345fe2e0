#pragma once

#include <QString>

class Connection;
struct ApplyAnswer;
struct Delta;

// What the server asks of changes to the users, groups, screens, rights rows and the settings
// row's usage-log switches, whichever provider brings them:
// - only an administrator, or a session an administrator authorised ("Administrador"), writes
//   users, groups, screens, rights rows and the switches; any user may change his own row except
//   its login, password, group, broker, administrator, inactive and default-password columns (the
//   password has its own method, which asks for the current one);
// - a typed password follows the password rule (a new user needs one); an empty one keeps the
//   stored password; a login another user has is refused; all before anything is written;
// - a rights row added without its rights grants them for an administrator and refuses them to
//   anyone else;
// - deleting a user or a group deletes its rights rows (DepoisGravar, in the apply's transaction);
// - the settings row is the set-up wizard's (dspEmpresa): every change through it needs an
//   administrator or the authorisation, and so does, through any provider, a change of the
//   company's identity (EMPRESA...), the payout accounts, the mail server (EMAIL...) or the payment
//   methods (CONFIGURACOES).
namespace GravacoesUsuarios {

// True for a table whose changes go through these rules.
bool Regida(const QString &tabela);
// AppError when the session may not write the changes; completes the rights of new rights rows.
void AntesGravar(Connection &conexao, const QString &tabela, Delta &delta, const QString &provider = QString());
void DepoisGravar(Connection &conexao, const QString &tabela, const Delta &delta, const ApplyAnswer &resposta);

} // namespace GravacoesUsuarios

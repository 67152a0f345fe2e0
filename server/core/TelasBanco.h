#pragma once

class Connection;

// What a database needs before its users work on it: every screen of TelasSistema in usuario_telas
// (a missing name takes its own id, or the next free one when another name holds that id) and one
// rights row per screen for every user and every group. A row added for an administrator grants
// the five rights ("Sim"); every other row refuses them ("Não"). Rows already there stay as they
// are. Then the standard report templates the database lacks (ModelosPadrao). One completion at a
// time in this process; the whole completion commits or nothing does.
namespace TelasBanco {

void Completar(Connection &conexao);
// The completion as a session's connection to its database runs it: a failure is logged and the
// session goes on with the rights the database has.
void AoConectar(Connection &conexao);

// The five rights of a new row of that user ("Sim" for an administrator, "Não" otherwise) as the
// SQL expression an INSERT ... SELECT over usuarios (alias `u`) writes.
extern const char *const DireitoNovoUsuario;

} // namespace TelasBanco

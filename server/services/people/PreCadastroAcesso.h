#pragma once

#include <QStringList>
#include <QVariant>

struct DireitosUsuario;

// Whose leads a user sees whole. An administrator, a holder of released functions, the lead's own
// broker, or anybody for a lead without broker; of the others' leads the lists and the lead form get
// the rows with the contact columns empty, and their changes are refused. The lead search sends the
// contacts to administrators and released functions only, and a broker's follow-up and notification
// lists hold only his leads and those without broker. The server applies it to the rows read,
// whatever statement the client sent: the form only hides boxes.
namespace PreCadastroAcesso {

// The lead's columns that name or reach the person.
const QStringList &ColunasContato();
bool Visivel(const DireitosUsuario &direitos, const QVariant &corretorId);
// Sets the rules on the lead providers (once, when the server's classes register).
void Registrar();

} // namespace PreCadastroAcesso

#pragma once

#include <QStringList>
#include <functional>

// What this client already calls that the server does not offer yet: server methods
// ("TServidorUsuario.Logado") and providers ("TDMO.dspUsuario") whose server side comes with a later
// issue. Only these may be refused as missing without stopping the caller; every call of them goes
// through Tolerar. A test checks that each is still missing on the server: when one arrives, its
// entry goes, and with the last one this list.
namespace ServidorPendente {

const QStringList &Recursos();

// Runs the call. When the server refuses it because the class, method or provider does not exist
// and that resource is pending, answers false (the step is skipped, with a line in the log) instead
// of raising; any other error reaches the caller.
bool Tolerar(const std::function<void()> &chamada);

} // namespace ServidorPendente

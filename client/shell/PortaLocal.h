#pragma once

#include <QString>
#include <functional>

// The mode and the local port of a start, from section [Tavrel] of the INI file.
namespace PortaLocal {

// The local service's HTTP bridge always listens here: never a TCP port of the rotation.
inline constexpr int PortaHttp = 1212;
inline constexpr int PortaPadrao = 1211;

// [Tavrel] Remoto is "Sim" (exactly): cloud mode.
bool ModoRemotoVerificar(const QString &arquivoIni);

// The port after this one: the next, back to the start of the rotation above 10000; never the
// HTTP bridge's port.
int PortaProximaCalcular(int porta);

// True when the local server could listen on the port (nothing else holds it on loopback).
bool PortaLivre(int porta);

// This start's port: [Tavrel] Porta (1211 when missing, empty, not a number or not writable),
// passing over the HTTP bridge's port and ports in use; the next start's port is written back.
// Nothing is written when the key could not be read. Two clients starting at once take turns
// through a lock file beside the INI file, so they never get the same port.
int PortaLocalObter(const QString &arquivoIni, const std::function<bool(int)> &livre = PortaLivre);

} // namespace PortaLocal

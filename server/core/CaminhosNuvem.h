#pragma once

#include "platform/rpc/server/RestRequest.h"

// The paths the cloud deployment's web API gives the desktop's pollers and REST session
// ("/tavrel/usuarios/offline", "/tavrel/utils/sessaoid/<conta>", "/tavrel/utils/closesession"), as
// the calls of the bridge's own paths they stand for: a cloud server of ours serves its desktops.
namespace CaminhosNuvem {

std::optional<RestRequest::Target> Traduzir(const QByteArray &caminho);

} // namespace CaminhosNuvem

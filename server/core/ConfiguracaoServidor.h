#pragma once

#include "platform/rpc/server/RestBridge.h"
#include "platform/rpc/server/TlsConfig.h"

#include <QString>
#include <optional>

// The server's own settings, section [Servidor] of "Tavrel.ini" in the program folder:
//   SenhaTransporte   the transport password (both programs must agree; default in TransportPassword)
//   Certificado, ChavePrivada   PEM files: with both, TCP and HTTP run over TLS
//   PortaTcp, PortaHttp         replace the ports the command line chooses
//   SessoesRestMaximo, SessaoRestExpiracaoMs   live REST sessions and their idle time-out
struct ConfiguracaoServidor {
    QString senhaTransporte;
    TlsConfig tls;
    std::optional<quint16> portaTcp;
    std::optional<quint16> portaHttp;
    RestBridge::Options rest;

    // Throws AppError naming what is wrong (an unreadable certificate, a port out of range).
    static ConfiguracaoServidor ler(const QString &arquivoIni);
};

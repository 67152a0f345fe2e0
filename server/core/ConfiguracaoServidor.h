#pragma once

#include "platform/rpc/server/RestBridge.h"
#include "platform/rpc/server/TlsConfig.h"
#include "server/core/TentativasLogin.h"

#include <QString>
#include <QStringList>
#include <optional>

// The server's own settings, section [Servidor] of "Tavrel.ini" in the program folder (the README
// lists them with their defaults): the transport password, the certificate, the ports, and the
// limits of the transports and the login, each with a safe default.
struct ConfiguracaoServidor {
    QString senhaTransporte;
    TlsConfig tls;
    std::optional<quint16> portaTcp;
    std::optional<quint16> portaHttp;
    RestBridge::Options rest;
    // Limits of the remote-call transport (see RpcServices).
    struct LimitesTcp {
        int conexoesMaximo = 1000;
        int conexoesPorEndereco = 50;
        quint32 mensagemMaximaBytes = 64u * 1024u * 1024u;
    } tcp;
    TentativasLogin::Limites login;
    std::chrono::milliseconds clienteAreaLembrar{60000}; // see ClienteAreaTokens
    std::chrono::milliseconds clienteAreaRecusaLembrar{10000};
    // The web customer area backend's own credential: without it no settlement notice is taken,
    // and a local service keeps the customer area off.
    QString clienteAreaCredencial;
    std::chrono::milliseconds clienteAreaPrazo{600000};  // a customer-area job not ended by then answers an error
    // The folders the tools' backups may be written in (BackupDestino): the server user's documents
    // folder, where the desktop's tools window proposes them, unless the settings name others.
    QStringList pastasBackup = {PastaDocumentos()};

    static QString PastaDocumentos();

    // Throws AppError naming what is wrong (an unreadable certificate, a port out of range).
    static ConfiguracaoServidor ler(const QString &arquivoIni);
};

#pragma once

#include "platform/rpc/server/TlsConfig.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

// A small HTTPS service on loopback for the clients of outside services (postal codes, the web side
// of photos): each path answers the body registered for it (200) or closes without an answer; the
// requests are kept in order. Its certificate is self-signed for localhost: clients trust
// certificado().
class ServicoHttpsTeste {
public:
    struct Pedido {
        QByteArray metodo;
        QString caminho;
        QByteArray corpo;
    };

    ServicoHttpsTeste();

    // "localhost:<port>".
    QString host() const;
    QString certificadoArquivo() const; // the PEM file
    const TlsConfig &tls() const { return m_tls; }

    QHash<QString, QByteArray> respostas;
    QList<Pedido> pedidos;
    // Runs on a request before it is answered (a later answer may depend on an earlier request).
    std::function<void(const Pedido &)> aoReceber;

private:
    QTemporaryDir m_pasta;
    TlsConfig m_tls;
    QSslServer m_servidor;
};

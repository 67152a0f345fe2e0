#pragma once

#include "platform/rpc/client/RemoteConnection.h"

// Counts the requests a piece of work sends to the server (each request with every call batched in
// it is one round trip): the figure a save's or a settlement's speed mostly follows.
class RequisicoesContadas {
public:
    explicit RequisicoesContadas(RemoteConnection &conexao) : m_conexao(conexao)
    {
        m_conexao.setTrace([this](const QString &linha) {
            if (linha.startsWith(QLatin1String(">> ")))
                ++m_requisicoes;
        });
    }
    ~RequisicoesContadas() { m_conexao.setTrace({}); }
    RequisicoesContadas(const RequisicoesContadas &) = delete;
    RequisicoesContadas &operator=(const RequisicoesContadas &) = delete;

    int requisicoes() const { return m_requisicoes; }

private:
    RemoteConnection &m_conexao;
    int m_requisicoes = 0;
};

#pragma once

#include "platform/rpc/client/RemoteConnection.h"

#include <QString>
#include <functional>

// The wait for the hosting service to bring the account's database to the schema version this
// client was built for: one attempt a minute, at most 31. Each attempt opens a fresh session on a
// connection of its own (never the main one) and asks the database's version. An error in an
// attempt ends the wait at once. Blocking: the wait form runs it on a thread of its own.
class TBancoDadosAtualizar {
public:
    // One attempt: the database's version; raises on any error.
    using Tentativa = std::function<QString()>;

    static constexpr int TentativasMaximo = 31;
    static constexpr int IntervaloMs = 60000;

    TBancoDadosAtualizar(Tentativa tentativa, QString versaoEsperada, int intervaloMs = IntervaloMs,
                         std::function<void(int ms)> aguardar = {}, int tentativasMaximo = TentativasMaximo);

    // True when the database reached the version.
    bool Executar();
    int tentativas() const { return m_tentativas; }
    // The server's message when an attempt ended the wait with one (a failed or refused upgrade).
    const QString &Erro() const { return m_erro; }

    // An attempt over a new connection with these options (a copy of the main one's): the account's
    // database, then its version.
    static Tentativa PelaConexao(RemoteConnection::Options opcoes, QString conta);

private:
    Tentativa m_tentativa;
    QString m_versaoEsperada;
    int m_intervaloMs;
    std::function<void(int)> m_aguardar;
    int m_tentativasMaximo;
    int m_tentativas = 0;
    QString m_erro;
};

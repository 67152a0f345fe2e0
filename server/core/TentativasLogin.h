#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// Wrong passwords counted across sessions, per login and per peer address, so that a new session
// does not start guessing afresh. After `falhasAntesEspera` failures each further attempt waits,
// twice as long each time up to `esperaMaxima`; at `falhasBloqueio` failures of one login that
// login is locked for `bloqueio`. Counts are forgotten `bloqueio` after their last failure, and a
// login's on its next success. Unknown logins are counted like known ones, so a lock tells nothing
// about whether a login exists. The lock and its end are written to the security log.
// An attempt counts as a failure from the moment it is announced (Antes), before its password is
// checked, and the wait and the lock are decided with it counted: attempts made at once never
// check more passwords than the limit allows. A right password takes its count back (Acertou).
// Peers that carry many users (`enderecosCompartilhados`, the web backend) are not counted by
// address: their waits are scoped to the login.
class TentativasLogin {
public:
    using Clock = std::chrono::steady_clock;
    struct Limites {
        int falhasAntesEspera = 3;
        std::chrono::milliseconds esperaInicial{1000};
        std::chrono::milliseconds esperaMaxima{16000};
        int falhasBloqueio = 10;
        std::chrono::milliseconds bloqueio{900000};
        QStringList enderecosCompartilhados{};
    };

    TentativasLogin(Limites limites, std::function<void(const QString &)> registrar);

    struct Situacao {
        std::chrono::milliseconds espera{0}; // before the password is checked
        bool bloqueado = false;
    };
    // `login` names the login with its database ("acme/MARIA"): logins are per database. Counts the
    // attempt, unless it is refused (bloqueado), when its password must not be checked.
    Situacao Antes(const QString &login, const QString &endereco);
    // The attempt announced failed: it stays counted; the login locks when it reached the limit.
    void Falhou(const QString &login, const QString &endereco);
    void Acertou(const QString &login, const QString &endereco);

private:
    struct Contagem {
        int falhas = 0;
        Clock::time_point ultima;
        Clock::time_point bloqueadoAte{};
    };
    // Under the lock: a count whose time has passed reads as none.
    bool esquecida(const Contagem &c, Clock::time_point agora) const;
    Contagem vigente(const QHash<QString, Contagem> &tabela, const QString &chave, Clock::time_point agora) const;
    void contar(QHash<QString, Contagem> &tabela, const QString &chave, Clock::time_point agora);
    bool porEndereco(const QString &endereco) const { return !m_limites.enderecosCompartilhados.contains(endereco); }

    const Limites m_limites;
    const std::function<void(const QString &)> m_registrar;
    QMutex m_mutex;
    QHash<QString, Contagem> m_logins;
    QHash<QString, Contagem> m_enderecos;
};

#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <chrono>
#include <functional>

// Wrong passwords counted across sessions, per login and per peer address, so that a new session
// does not start guessing afresh. After `falhasAntesEspera` failures each further attempt waits,
// twice as long each time up to `esperaMaxima`; at `falhasBloqueio` failures of one login that
// login is locked for `bloqueio`. Counts are forgotten `bloqueio` after their last failure, and a
// login's on its next success. Unknown logins are counted like known ones, so a lock tells nothing
// about whether a login exists. The lock and its end are written to the security log.
// Attempts made at once never check more passwords than the limit allows: the failures so far and
// the attempts still being checked together hold at most `falhasBloqueio` places of a login; an
// attempt beyond them waits until one ends (Antes). A wrong password then counts (Falhou), a right
// one clears the login's count (Acertou): right passwords checked side by side never lock a login.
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

    // What the security log says of a lock ("%1" the key; then the seconds, the failures and the
    // last address) and of its end.
    struct Registros {
        QString bloqueio = QStringLiteral("Login %1 bloqueado por %2 s após %3 senhas erradas (a última de %4)");
        QString fim = QStringLiteral("Fim do bloqueio do login %1");
    };
    TentativasLogin(Limites limites, std::function<void(const QString &)> registrar, Registros registros);
    TentativasLogin(Limites limites, std::function<void(const QString &)> registrar);

    struct Situacao {
        std::chrono::milliseconds espera{0}; // before the password is checked
        bool bloqueado = false;
    };
    // `login` names the login with its database ("acme/MARIA"): logins are per database. Takes the
    // attempt's place, waiting for one when the login has none free, unless it is refused
    // (bloqueado), when its password must not be checked. Every attempt given a place ends with
    // Falhou or Acertou.
    Situacao Antes(const QString &login, const QString &endereco);
    // The attempt announced failed: it counts; the login locks when it reached the limit.
    void Falhou(const QString &login, const QString &endereco);
    void Acertou(const QString &login, const QString &endereco);

    // One attempt: its place taken and its wait served on construction, AppError with `bloqueado`
    // when the key is locked (nothing to check then); ended as a failure unless Acertou or Falhou
    // ended it (a database error counts as a wrong password would).
    class Tentativa {
    public:
        Tentativa(TentativasLogin &tentativas, QString chave, QString endereco, const QString &bloqueado);
        ~Tentativa();
        Tentativa(const Tentativa &) = delete;
        Tentativa &operator=(const Tentativa &) = delete;
        void Falhou();
        void Acertou();

    private:
        TentativasLogin &m_tentativas;
        const QString m_chave;
        const QString m_endereco;
        bool m_aberta = false;
    };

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
    void encerrar(const QString &login); // under the lock: the attempt's place is free
    bool porEndereco(const QString &endereco) const { return !m_limites.enderecosCompartilhados.contains(endereco); }

    const Limites m_limites;
    const std::function<void(const QString &)> m_registrar;
    const Registros m_registros;
    QMutex m_mutex;
    QWaitCondition m_lugarLivre;
    QHash<QString, Contagem> m_logins;
    QHash<QString, Contagem> m_enderecos;
    QHash<QString, int> m_emVerificacao; // per login, the attempts whose password is being checked
};

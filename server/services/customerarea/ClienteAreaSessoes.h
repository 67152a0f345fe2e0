#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

// The names customer-area calls store their result rows under, and the token each belongs to: the
// first token that uses a name keeps it until 48 hours after its last use (as long as a job keeps
// rows), so one customer can neither replace nor read back another's rows by naming the same session.
// Kept by the process: a restart forgets the owners.
class ClienteAreaSessoes {
public:
    static ClienteAreaSessoes &instancia();

    // True when the account's name is free, or the token's already; it is then the token's for
    // the next 48 hours.
    bool Reservar(const QString &conta, const QString &sessao, const QByteArray &tokenResumo, const QDateTime &agora);

private:
    struct Dono {
        QByteArray token;
        QDateTime desde;
    };
    QMutex m_mutex;
    QHash<QString, Dono> m_donos; // account + "|" + name -> owner
};

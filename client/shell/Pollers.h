#pragma once

#include "client/shell/PollerThread.h"

#include <QDateTime>
#include <QSet>

// The heartbeat (60 s): in the cloud, a login another one took over ends the program, else this
// login's presence row is beaten (locally the user's latest); then every login silent for 3
// minutes goes offline.
class TThreadUsuariosStatus : public PollerThread {
public:
    using PollerThread::PollerThread;

protected:
    void ciclo() override;
};

// Scheduled messages (45 s): the notes sent to the user that warn from the end of the period
// asked last to the end of the current minute, each alerted once in the run. A period whose
// answer failed is asked again.
class TThreadVerificarMensagens : public PollerThread {
public:
    using PollerThread::PollerThread;

protected:
    void ciclo() override;

private:
    QDateTime m_desde;
    QSet<qint32> m_alertadas;
};

// The users online today for the side list, and the chat rooms opened to this user (60 s): a window
// each, then the room accepted.
class TThreadListBoxUsuarios : public PollerThread {
public:
    using PollerThread::PollerThread;

protected:
    void ciclo() override;

private:
    void BatePapoNovosVerificar();
};

// Arrivals from the web site (30 s, cloud): the counters of waiting properties and leads, and the
// pop-up when a newer one came. Properties count for an administrator, or where brokers are not
// limited to their own captures.
class TThreadNotificacoes : public PollerThread {
public:
    using PollerThread::PollerThread;

protected:
    void ciclo() override;

private:
    qint32 m_imovelUltimoId = 0;
    qint32 m_preCadastroUltimoId = 0;
};

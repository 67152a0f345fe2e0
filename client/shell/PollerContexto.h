#pragma once

#include <QString>

class TSM;

// What the pollers know of the login, copied on the main thread when they start: no poller reads
// the shared user data set or the globals, which the main thread may move or change meanwhile.
struct PollerContexto {
    bool nuvem = false;          // the login's database kind is "MySQL": the cloud's paths
    qint32 usuarioId = 0;
    qint32 corretorId = 0;       // the user's broker, 0 for none
    qint32 usuarioLogadoId = 0;  // this login's presence row (cloud)
    bool administrador = false;  // an administrator, or one with the administrator's functions
    bool corretorFreeLancer = false;
    QString tokenRest;
    QString contaNuvem;
    QString portaHttpLocal = QStringLiteral("1212"); // the local service's HTTP bridge

    // The logged-in user as the login left it (the globals), with the rights the main window reads
    // and the local bridge's port of the connection module.
    static PollerContexto DoLogin(const TSM &sm, bool administrador, bool corretorFreeLancer, qint32 corretorId);
};

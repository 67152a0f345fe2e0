/*
 * Takes one snapshot of the login's globals, the caller's rights and the local port; later changes
 * of the globals do not reach it.
 */
#include "client/shell/PollerContexto.h"

#include "client/shell/Globais.h"
#include "client/shell/TSM.h"

#include <QUrl>

PollerContexto PollerContexto::DoLogin(const TSM &sm, bool administrador, bool corretorFreeLancer, qint32 corretorId)
{
    const ClienteGlobais &g = Globais();
    PollerContexto c;
    c.nuvem = g.BancoDadosTipo == QLatin1String("MySQL");
    c.usuarioId = g.UsuarioId;
    c.corretorId = corretorId;
    c.usuarioLogadoId = g.UsuarioLogadoId;
    c.administrador = administrador;
    c.corretorFreeLancer = corretorFreeLancer;
    c.tokenRest = g.TokenRest;
    c.contaNuvem = g.ContaNuvem;
    const int porta = QUrl(sm.parametros().restSessaoLocal).port();
    // QUrl::port() gives -1 for an address without a port; the default "1212" then stays.
    if (porta > 0)
        c.portaHttpLocal = QString::number(porta);
    return c;
}

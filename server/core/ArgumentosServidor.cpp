/*
 * Reads the arguments by position, keeping the struct's cloud defaults unless the second one
 * selects the local service.
 */
#include "server/core/ArgumentosServidor.h"

ArgumentosServidor ArgumentosServidor::ler(const QStringList &argumentos)
{
    ArgumentosServidor a;
    a.guardaInstanciaUnica = argumentos.value(0).toLower() != QLatin1String("-multi");
    a.servicoLocal = argumentos.value(1).toLower() == QLatin1String("-min");
    if (a.servicoLocal) {
        bool ok = false;
        // "-1500" gives 1500; a missing argument, "-abc", "-0" or "-70000" gives the default port.
        const uint porta = argumentos.value(2).toLower().mid(1).toUInt(&ok);
        a.portaTcp = ok && porta > 0 && porta <= 65535 ? quint16(porta) : PortaTcpLocalPadrao;
        a.portaHttp = PortaHttpLocal;
    }
    return a;
}

QString ArgumentosServidor::tituloJanela() const
{
    return servicoLocal ? QStringLiteral("Serviço do Tavrel (Porta: %1)").arg(portaTcp) : QString();
}

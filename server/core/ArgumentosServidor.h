#pragma once

#include <QStringList>

// What TavrelServidor's command line decides. Arguments are compared lower-cased:
// 1 "-multi" switches the single-instance guard off; 2 "-min" is the local service of a desktop
// client (anything else is the cloud server); 3 "-PORT" is the local service's TCP port, read
// after dropping its first character whatever it is (1211 when missing or not a number).
struct ArgumentosServidor {
    static constexpr quint16 PortaTcpNuvem = 443;
    static constexpr quint16 PortaHttpNuvem = 8081;
    static constexpr quint16 PortaTcpLocalPadrao = 1211;
    static constexpr quint16 PortaHttpLocal = 1212;

    bool guardaInstanciaUnica = true;
    bool servicoLocal = false;
    quint16 portaTcp = PortaTcpNuvem;
    quint16 portaHttp = PortaHttpNuvem;

    static ArgumentosServidor ler(const QStringList &argumentos); // without the program name
    QString tituloJanela() const; // "Serviço do Tavrel (Porta: N)" in local-service mode
};

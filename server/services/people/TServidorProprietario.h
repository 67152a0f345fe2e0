#pragma once

#include <QString>

class ServerClassRegistry;

// The owners' register: the nationalities already used, for its chooser.
class TServidorProprietario {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The distinct non-empty nationalities joined by "|".
    QString GetNacionalidades();
};

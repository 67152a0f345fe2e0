#pragma once

#include <QString>

class ServerClassRegistry;

// The session's transaction on its main connection, driven by the client around multi-step saves.
// Iniciar joins a transaction already open; Finalizar commits and Cancelar rolls back the open one
// and do nothing without one. Logged-in sessions only.
class TTransacao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    void Iniciar();
    void Finalizar();
    void Cancelar();
};

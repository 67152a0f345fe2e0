#pragma once

#include "tests/client/users/ClienteUsuariosTeste.h"

#include <QString>

class DataGrid;
class QWidget;

// The property catalogue's registers on a real server over TCP: the desktop session of the client
// tests (MARIA, an administrator), prompts answered by script; the registers left open go before
// the session's data modules.
class RegistrosImovelTeste : public ClienteUsuariosTeste {
protected:
    void TearDown() override;
    // Types a value into the current row's cell as the grid's editor would.
    static void digitar(DataGrid &grade, const QString &campo, const QVariant &valor);
    // The window as the user sees it, into TAVREL_CAPTURAS (nothing without it).
    static void capturar(QWidget &janela, const QString &nome, int largura, int altura);
};

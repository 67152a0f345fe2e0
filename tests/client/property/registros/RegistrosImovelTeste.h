#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/services/ServicoTeste.h"

#include <QString>
#include <memory>

class DataGrid;
class QWidget;

// The property catalogue's registers on a real server over TCP: a desktop session of its own (the
// connection module and the data modules, logged in as MARIA, an administrator), prompts answered
// by script.
class RegistrosImovelTeste : public ServicoTeste {
protected:
    void SetUp() override;
    void TearDown() override;
    void conectar();
    // Types a value into the current row's cell as the grid's editor would.
    static void digitar(DataGrid &grade, const QString &campo, const QVariant &valor);
    // The window as the user sees it, into TAVREL_CAPTURAS (nothing without it).
    static void capturar(QWidget &janela, const QString &nome, int largura, int altura);
    // The texts the prompts showed since the mark.
    QStringList mensagensDesde(qsizetype marca) const { return prompts->texts().mid(marca); }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
};

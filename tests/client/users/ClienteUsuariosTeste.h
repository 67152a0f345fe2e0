#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/services/ServicoTeste.h"
#include "tests/support/TextoTeste.h"

#include <QApplication>
#include <memory>

class QWidget;

// Readable texts in the tests' failure messages.

// A desktop session over a real server on the database under test, logged in the way the login
// window does it as MARIA (user 1), an administrator; ANA (user 2) is a colleague. The screens
// carrying rights are the database's own, or a realistic set when it has none.
class ClienteUsuariosTeste : public ServicoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in again (after the user's row changed in the database).
    void conectar();
    // A further connection logged in as that user with that password: the login works.
    bool loginAceito(const QString &login, const QString &senha);
    int contagem(const QString &sql, const QVariantMap &parametros = {});
    int telas() { return contagem(QStringLiteral("SELECT COUNT(*) FROM usuario_telas")); }
    // The prompts' texts since the given count.
    QStringList textosDesde(qsizetype inicio) const { return prompts->texts().mid(inicio); }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
};

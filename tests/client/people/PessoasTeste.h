#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/services/users/DireitosTeste.h"

#include <QTemporaryDir>
#include <ostream>
#include <memory>

class QWidget;

// Texts read as texts in the failures.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

// The people area's forms on a real server over TCP, on both databases: a desktop session of its
// own (the connection module and the data modules, logged in as the login's steps log in), prompts
// answered by script, and a program folder whose Tavrel.ini the forms read.
class PessoasTeste : public DireitosTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The desktop session logged in as that user (MARIA, the administrator, by default).
    void conectar(const QString &login, const QString &senha, bool nuvem = false);
    void conectarMaria() { conectar(QStringLiteral("MARIA"), senhaUsuario()); }
    // A key of the program's Tavrel.ini.
    void iniGravar(const QString &secao, const QString &chave, const QString &valor);

    // The prompts shown since the mark.
    QStringList mensagensDesde(qsizetype marca) const { return prompts->texts().mid(marca); }

    // The window as the user sees it, at the size given, into TAVREL_CAPTURAS (when set).
    static void capturar(QWidget &janela, const QString &nome, const QSize &tamanho);

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    QTemporaryDir programa;
};

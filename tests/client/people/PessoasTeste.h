#pragma once

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/services/users/DireitosTeste.h"
#include "tests/support/TextoTeste.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <ostream>
#include <memory>

class QWidget;

// Texts read as texts in the failures.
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

    // A lead row with the profile columns the lead table requires (the values given win).
    void leadInserir(QVariantMap valores);

    // The prompts shown since the mark.
    QStringList mensagensDesde(qsizetype marca) const { return prompts->texts().mid(marca); }

    // Acts on the modal dialog of that class the next action opens, once it is shown; a dialog still
    // open after ten seconds is rejected, so that a test fails instead of waiting for ever.
    template <class Dialogo>
    static void dialogoAtender(std::function<void(Dialogo &)> atender)
    {
        auto *espera = new QTimer;
        espera->setInterval(20);
        QObject::connect(espera, &QTimer::timeout, [espera, atender = std::move(atender), vezes = 0]() mutable {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                auto *dialogo = qobject_cast<Dialogo *>(janela);
                if (!dialogo || !dialogo->isVisible())
                    continue;
                espera->stop();
                espera->deleteLater();
                atender(*dialogo);
                if (dialogo->isVisible())
                    dialogo->reject();
                return;
            }
            if (++vezes > 500) {
                espera->stop();
                espera->deleteLater();
                if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    modal->reject();
            }
        });
        espera->start();
    }

    // The window as the user sees it, at the size given, into TAVREL_CAPTURAS (when set).
    static void capturar(QWidget &janela, const QString &nome, const QSize &tamanho);

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    QTemporaryDir programa;
};

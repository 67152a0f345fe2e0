#pragma once

#include "tests/server/services/users/DireitosTeste.h"

#include "client/search/PesquisaPadrao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"

#include <QStringList>
#include <memory>

// The person search on a real server over TCP: a desktop session of any user of the test (its row
// and rights read as the login reads them) and the people of the six tables.
class PesquisaTeste : public DireitosTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The session of MARIA (administrator, user 1) or of a user made with DireitosTeste.
    void entrar(const QString &login, const QString &senha);
    void pessoa(const QString &tabela, qint32 id, const QString &nome, const QVariantMap &outros = {});
    // The dialog in the mode, shown, the search run with the choices given (the table only in the
    // wide modes), answering "tabela:id" of each row in order.
    struct Busca {
        QString texto;
        int procurar = 0;
        int pesquisar = 2;
        int cadastro = -1; // -1: as the mode preselects it
        bool inativos = false;
        QDate inicio{}, termino{};
    };
    TfrmPesquisaPadrao &dialogo(const QString &tela);
    QStringList pesquisar(const Busca &busca);
    QStringList resultado();
    // Puts the grid of the dialog (the test's own by default) on the row of that person and
    // double-clicks it.
    void escolher(const QString &tabela, qint32 id, TfrmPesquisaPadrao *pesquisa = nullptr);

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmPesquisaPadrao> janela;
};

#pragma once

#include "client/property/PesquisaImovel.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/core/ServidorAgenciaTeste.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>

// The property search on a real server over TCP, on the database of the test's kind (a local
// profile on Firebird, the cloud account "acme" on MySQL): users made as a case needs them, the
// properties of its fixture, and the form shown over a session of one of the users.
class PesquisaImovelTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    static inline const QString Senha = QStringLiteral("segredo1");

    void SetUp() override;
    void TearDown() override;

    DatabaseKind tipo() const { return GetParam(); }
    Connection &banco() { return servidor->banco(); }
    // MARIA (user 1, administrator) is there from the start.
    void usuario(qint32 id, const QString &login, bool administrador, qint32 corretor = 0);
    void entrar(const QString &login);
    void inserir(const QString &tabela, const QVariantMap &valores);
    // An active property "Rua das Flores, 10", Centro, Curitiba, PR, Casa, "Disponível"; the values
    // given replace those.
    void imovel(qint32 id, const QVariantMap &valores = {});
    void configuracao(const QString &campo, const QString &valor);

    TfrmPesquisaImovel &formulario();
    // Chooses the item and the match mode (-1: as the item sets it) and types the text (none: the
    // item's own).
    void procurar(int item, const QString &texto = {}, int modo = -1);
    // Runs the search; the ids of the result in order.
    QList<qint32> pesquisar();
    QList<qint32> ids();
    static QList<qint32> ordenados(QList<qint32> ids);
    // Double-clicks the row of the property.
    void escolher(qint32 imovelId);

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmPesquisaImovel> janela;
};

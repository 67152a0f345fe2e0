#pragma once

#include "client/reports/Relatorio.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"
#include "tests/server/services/ServicoTeste.h"

#include <QApplication>
#include <functional>
#include <memory>

// A desktop session logged in as MARIA on a real server, the screens "Proprietário" (15) and
// "Dimob" (33) with a folder "Cadastros" (1) holding the templates "Lista" (2) and "Etiquetas" (3),
// and the report runner's form over that session, its dialogs replaced by the test's.
class RelatoriosTeste : public ServicoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's row as the login reads it: the two rights of templates and the broker.
    void usuarioDefinir(const QString &criarAlterar, const QString &administrador, const QVariant &corretor = QVariant());
    // MARIA's rights on a screen, in the order consulta, inclusao, alteracao, exclusao, relatorio.
    void direitos(const QString &tela, const QStringList &valores);
    void modeloInserir(int id, int pasta, const QString &nome, const report::ReportTemplate &modelo, int tela = 15);
    // A list of one query source, its rows printed one per band.
    static report::ReportTemplate lista(const QString &nome, const QString &sql);
    QByteArray arquivo(int id);
    QStringList valores(const QString &sql);
    // The runner for the screen, shown, its library on that screen; nullptr when it refused.
    TfrmRelatorio &runner(const QString &tela = QStringLiteral("Proprietário"));
    // Runs an action as a menu item does; false when it ended silently or with an error.
    bool executar(const std::function<void()> &acao);

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmRelatorio> formulario;
    QList<report::PreparedReport> exibidos; // what the preview was given
};

// All texts of a prepared report, in order.
QStringList textos(const report::PreparedReport &relatorio);

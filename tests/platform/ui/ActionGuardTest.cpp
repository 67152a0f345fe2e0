/*
 * Checks that an exception thrown inside an action ends as a recorded message instead of escaping
 * to the caller. ActionGuard is driven in two ways, by a direct run() and through a connected
 * QAction, while an exception from a plain timer handler is caught by GuardedApplication, which
 * therefore has to exist before events are processed. The messages land in the ScriptedPrompts put
 * in place by ScopedPrompts, unless an error handler is installed, which then receives them
 * instead.
 */
#include "platform/ui/ActionGuard.h"

#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// argc and argv are static because Qt keeps a reference to argc and the argv pointer for the
// application's whole life.
GuardedApplication &application()
{
    static int argc = 1;
    static char name[] = "test_ui_guard";
    static char *argv[] = {name, nullptr};
    static GuardedApplication app(argc, argv);
    return app;
}

class ActionGuardTest : public ::testing::Test {
protected:
    void SetUp() override { application(); }
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // Declared after prompts because members initialise in declaration order and this one takes
    // the shared pointer.
    ScopedPrompts scoped{prompts};
};

TEST_F(ActionGuardTest, SilentAbortIsQuietAndOtherErrorsAreShownWithTheirMessage)
{
    struct Caso {
        std::function<void()> acao;
        bool concluida;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {[] {}, true, {}},
        {[] { throw SilentAbort(); }, false, {}},
        {[] { throw AppError(QStringLiteral("Informe o código.")); }, false, {QStringLiteral("Informe o código.")}},
        {[] { throw std::runtime_error("falha ção"); }, false, {QStringLiteral("falha ção")}},
        {[] { throw 42; }, false, {QStringLiteral("Ocorreu um erro inesperado.")}},
    };
    for (const Caso &caso : casos) {
        // Shadows the fixture's prompts so that each case starts with no texts; otherwise the
        // messages of earlier cases would add up.
        auto prompts = std::make_shared<ScriptedPrompts>();
        ScopedPrompts escopo(prompts);
        EXPECT_EQ(ActionGuard::run(caso.acao), caso.concluida);
        EXPECT_EQ(prompts->texts(), caso.mensagens);
    }
}

TEST_F(ActionGuardTest, AnInstalledHandlerTakesTheErrorsInsteadOfThePrompts)
{
    QStringList recebidas;
    ActionGuard::setErrorHandler([&](const QString &m) { recebidas.append(m); });
    ActionGuard::run([] { throw AppError(QStringLiteral("Remote error: Tabela bloqueada")); });
    // The handler captures the local recebidas by reference and is not tied to this scope, so it
    // has to be cleared before the test returns.
    ActionGuard::setErrorHandler({});
    ActionGuard::run([] { throw AppError(QStringLiteral("depois")); });
    EXPECT_EQ(recebidas, QStringList{QStringLiteral("Remote error: Tabela bloqueada")});
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("depois")});
}

TEST_F(ActionGuardTest, TriggeredActionsAndStrayEventHandlersAreGuarded)
{
    QAction acao;
    int vezes = 0;
    ActionGuard::connect(&acao, [&] {
        ++vezes;
        throw AppError(QStringLiteral("Ação recusada"));
    });
    acao.trigger();
    acao.trigger();
    EXPECT_EQ(vezes, 2);

    // An exception thrown by a timer's handler reaches the application's last net, not the caller.
    bool depois = false;
    QTimer::singleShot(0, [] { throw AppError(QStringLiteral("No evento")); });
    QTimer::singleShot(5, [&] { depois = true; });
    // The 0 ms timer throws before the 5 ms one sets depois, so leaving the loop also shows that
    // events go on being delivered after the exception.
    while (!depois)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(prompts->texts(), (QStringList{QStringLiteral("Ação recusada"), QStringLiteral("Ação recusada"),
                                             QStringLiteral("No evento")}));
}

} // namespace

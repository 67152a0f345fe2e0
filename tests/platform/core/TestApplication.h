#pragma once

#include <QCoreApplication>

// Event loops, processes and network replies need an application object; one per test program.
inline QCoreApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "test_core";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

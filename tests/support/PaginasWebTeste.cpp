/*
 * Sets one application attribute and one environment variable for the process.
 */
#include "tests/support/PaginasWebTeste.h"

#include <QCoreApplication>

void paginasWebPreparar()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

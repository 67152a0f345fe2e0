/*
 * Prints a text in double quotes, converted to UTF-8.
 */
#include "tests/support/TextoTeste.h"

void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

#pragma once

#include <QString>

#include <ostream>

// Failing expectations on texts show the text itself, not its UTF-16 units.
void PrintTo(const QString &texto, std::ostream *saida);

#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Failing expectations on texts show the texts themselves, not their UTF-16 units. One definition
// for every test program (gtest finds these by argument lookup in the global namespace).
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList &textos, std::ostream *saida)
{
    *saida << '{';
    for (const QString &t : textos)
        *saida << " \"" << t.toStdString() << '"';
    *saida << " }";
}

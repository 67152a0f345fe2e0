#pragma once

#include <QString>

// The texts the system stores in its yes/no columns and settings ("Sim"/"Não"), as the
// database and the forms hold them.
inline const QString Sim = QStringLiteral("Sim");
inline const QString Nao = QStringLiteral("Não");

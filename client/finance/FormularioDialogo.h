#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

// A dialog of another area opened by its class name, modal, with the context properties it reads.
namespace FormularioDialogo {

void Abrir(const QString &classe, std::initializer_list<std::pair<const char *, QVariant>> propriedades = {});
inline void Abrir(const QString &classe, const char *propriedade, const QVariant &valor)
{
    Abrir(classe, {{propriedade, valor}});
}

} // namespace FormularioDialogo

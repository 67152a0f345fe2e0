#include "client/shell/Formularios.h"

#include <QHash>

namespace {

QHash<QString, Formularios::Fabrica> &registro()
{
    static QHash<QString, Formularios::Fabrica> fabricas;
    return fabricas;
}

} // namespace

namespace Formularios {

void Registrar(const QString &classe, Fabrica fabrica)
{
    registro().insert(classe, std::move(fabrica));
}

void Remover(const QString &classe)
{
    registro().remove(classe);
}

Fabrica Obter(const QString &classe)
{
    return registro().value(classe);
}

} // namespace Formularios

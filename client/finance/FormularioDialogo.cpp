/*
 * Packs the caller's name and value pairs into a map for Formularios::ExibirCom; a name given
 * twice keeps its last value.
 */
#include "client/finance/FormularioDialogo.h"

#include "client/shell/Formularios.h"

#include <QVariantMap>

namespace FormularioDialogo {

void Abrir(const QString &classe, std::initializer_list<std::pair<const char *, QVariant>> propriedades)
{
    QVariantMap mapa;
    for (const auto &[nome, valor] : propriedades)
        mapa.insert(QString::fromLatin1(nome), valor);
    Formularios::ExibirCom(classe, mapa);
}

} // namespace FormularioDialogo

#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class ClientDataSet;

// What the lead search looks for when it is asked for the leads interested in a property: the
// property's own profile ("Pesquisar por Perfil").
struct ImovelInteressadosCriterios {
    bool locacao = false; // interest item 0
    bool venda = false;   // interest item 1
    QString tipo;
    int tipoIndice = -1;  // "Apartamento" 0, "Casa" 1, "Terreno" 2, "Rural" 3, "Flat" 4, "Comercial" 5
    QVariant construida;  // not for land
    QVariant dormitorio, suite, vaga, valorVenda, valorLocacao, terreno, areaUtil;
    QString bairro;
    int opcao = 10;       // the search option "Pesquisar por Perfil"

    static ImovelInteressadosCriterios DoImovel(const ClientDataSet &imovel);
    // The criteria as the lead search's open operation takes them.
    QVariantMap mapa() const;
};

#pragma once

#include "client/people/PerfilCorrespondencia.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The property search's inputs for the properties one interest profile asks for. An empty optional
// leaves the search's control as it was: the "Box" type box always, the value boxes for an interest
// other than buying or renting.
struct PerfilPesquisaImoveis {
    // The search's first six type boxes ("Apartamento" .. "Comercial"), each checked when it is the
    // profile's type.
    QList<bool> Tipos;
    std::optional<double> VendaMinimo, VendaMaximo, LocacaoMinimo, LocacaoMaximo;
    // Unchecks "Somente venda" and "Somente locação" (with the value boxes).
    bool SomenteVendaLocacaoDesmarcar = false;
    QString Dormitorios, Suites, Banheiros, Vagas;
    QString TerrenoMinimo, TerrenoMaximo, ConstruidaMinimo, ConstruidaMaximo, UtilMinimo, UtilMaximo;
    // "Procurar por" "Bairro" with the profile's names separated by ";".
    QString Bairros;

    // BairrosServidor: the names as the server joins them ("A, B").
    static PerfilPesquisaImoveis DoPerfil(const PerfilInteresse &perfil, const QString &BairrosServidor);
    static const QStringList &TiposPesquisa();
    // The inputs as the property search's operation "TfrmPesquisaImovel.PerfilPesquisar" takes them:
    // "Tipos" (six booleans), "VendaMinimo" .. "LocacaoMaximo" (numbers, absent when left as they
    // are), "SomenteVendaLocacaoDesmarcar", the room and area texts by their member names, "Bairros".
    QVariantMap Mapa() const;
};

#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>
#include <QStringList>
#include <optional>

class TMelroSqlConstrutor;

// What a lead's interest profile is matched against: the values of one property, as the lead search's
// profile inputs hold them (the property form writes them there).
struct PerfilImovelEntrada {
    double ValorVenda = 0;
    double ValorLocacao = 0;
    double Construida = 0;
    double AreaUtil = 0;
    double Terreno = 0;
    int Suite = 0;
    int Dormitorios = 0;
    int Vaga = 0;
    QString Tipo;           // the type box's text; empty or "(Todos)" accept any type
    QStringList Bairros;    // none: any neighbourhood
    QStringList Interesses; // the checked interests in list order; none: any interest

    // The neighbourhood box's text: one name, or several separated by ";".
    static QStringList BairrosDoTexto(const QString &texto);
};

// One stored profile with its neighbourhood rows; an empty optional is a null column. A null
// neighbourhood row still counts as a row (the profile then names a neighbourhood no text matches).
struct PerfilInteresse {
    std::optional<QString> interessado, tipoimovel;
    std::optional<double> valorinicial, valorfinal, areainicial, areafinal, areautilinicial, areautilfinal, areaterinicial,
        areaterfinal;
    std::optional<int> suite, dormitorio, vaga;
    QList<std::optional<QString>> Bairros;
};

// Which leads' profiles accept a property. A profile accepts it when its value range holds the sale
// or the rent value, each area range holds the property's area or is 0 to 0 (the built and useful
// areas are not asked of land), its minimum suites, bedrooms and parking do not exceed the
// property's, its type is the property's or "(Todos)", it names one of the neighbourhoods (letter
// case ignored) or none, and its interest is one of those checked. The same rule is written as SQL
// conditions on precadastro_perfils for the lead search and evaluated in memory; a null column fails
// its comparison in both. Numbers are written from their values and texts through SqlTexto: nothing
// typed reaches the statement as SQL.
namespace PerfilCorrespondencia {
// The conditions, in their order, in the dialect's text.
QStringList Condicoes(const PerfilImovelEntrada &entrada, DatabaseKind kind);
// Appends them with "AND" to query QueryNumero of the builder, in both dialects.
void CondicoesMontar(TMelroSqlConstrutor &construtor, int QueryNumero, const PerfilImovelEntrada &entrada);
bool Aceita(const PerfilInteresse &perfil, const PerfilImovelEntrada &entrada);
} // namespace PerfilCorrespondencia

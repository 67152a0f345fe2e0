#pragma once

#include <QList>
#include <QString>

// One slot of the network popup: a network and its total for the current criteria, or the agency's
// own properties (the way back to them).
struct TPesquisaRedeObjetos {
    int Numero = 0; // 1, 2 ... in reading order: three slots a row
    QString RedeNome;
    qint32 RedeTotal = 0;
    bool Propria = false; // the agency's own account

    // "RedeSul (5)", or "Ir para meus imóveis (12)" for the own properties.
    QString Texto() const;
};

// The slots of a counts text ("minha:12;RedeSul:5;RedeNorte:0", the account first): every entry
// but the selected network's, and the account's own only while a network is selected (the user
// already sees his own properties otherwise).
QList<TPesquisaRedeObjetos> RedesTotaisCarregar(const QString &Totais, const QString &RedeSelecionada, const QString &ContaLogada);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the catalogue's features of a type go in the features panel: a title per group, four
// columns of 155 pixels from x 8, a row every 17 pixels.
struct CaracteristicaLugar {
    int x = 0;
    int y = 0;
    bool titulo = false;
    QString texto; // the group's name for a title, the feature's for a box
    int entrada = 0; // the catalogue entry (1..n) of a box
};
QList<CaracteristicaLugar> CaracteristicasDispor(const QStringList &grupos, const QStringList &nomes, int yInicial);

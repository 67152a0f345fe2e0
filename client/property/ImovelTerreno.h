#pragma once

#include <QString>
#include <QStringList>

class ClientDataSet;

// The land of a property by its shape (TIPOAREA): which sides the user types, what the side edits
// are called, and the area the shape gives. Sides a shape does not use are stored as 0, never null;
// a null side it uses leaves the area null.
namespace ImovelTerreno {

// The shapes of the shape combo, in its order.
const QStringList &Formas();

struct Disposicao {
    bool esquerdo = true, direito = true, frente = true, fundos = true; // editable sides
    bool raio = false;          // the radius edit instead of the four sides (circle)
    bool totalDigitado = false; // the area typed by hand
    // Captions of the left, right and front side edits ("" hides a caption's meaning: the circle).
    QString legendaEsquerdo, legendaDireito, legendaFrente;
};
Disposicao DisposicaoDaForma(const QString &forma);

// Rewrites the derived sides and TERRENOTOTALM2 of the current record (put in edit) for its shape.
void Calcular(ClientDataSet &imovel);

// "(front x left)" and the like: the dimensions the web summary writes after the land area.
QString Dimensoes(const ClientDataSet &imovel);

} // namespace ImovelTerreno

/*
 * Computes the pixel position of each group title and feature box in one pass, starting a new
 * title whenever the group name differs from the previous one.
 */
#include "client/property/ImovelCaracteristicas.h"

namespace {

const int Coluna = 155;
const int UltimaColuna = 473;

} // namespace

QList<CaracteristicaLugar> CaracteristicasDispor(const QStringList &grupos, const QStringList &nomes, int yInicial)
{
    QList<CaracteristicaLugar> lugares;
    int y = yInicial, x = 8;
    QString anterior;
    bool primeiro = true;
    for (int b = 0; b < nomes.size(); ++b) {
        const QString &grupo = grupos.value(b);
        // The primeiro flag gives the first group a title even when its name is empty.
        if (primeiro || grupo != anterior) {
            if (!primeiro)
                y += 17;
            y += 15;
            lugares.append({8, y, true, grupo, 0});
            y += 19;
            anterior = grupo;
            primeiro = false;
            x = 8;
        }
        lugares.append({x, y, false, nomes[b], b + 1});
        // x runs 8, 163, 318, 473; a box at 473 ends its row.
        if (x < UltimaColuna) {
            x += Coluna;
        } else {
            y += 17;
            x = 8;
        }
    }
    return lugares;
}

#pragma once

#include <QPoint>
#include <QSize>

enum class AlignPos { glLeft, glRight, glTop, glBottom };

// Where a flat button puts its picture and its caption. botao: the button's size; figura: the
// picture's (0 x 0 without one); texto: caption width and the height of "H", or an empty size
// without caption; gap: between picture and caption. Halvings truncate toward zero.
struct XPButtonLayout {
    QPoint imagem;
    QPoint texto;
};

XPButtonLayout XPButtonLayoutCalcular(AlignPos alinhamento, QSize botao, QSize figura, bool comTexto, QSize texto, int gap);

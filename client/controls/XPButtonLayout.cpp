/*
 * Computes the top-left corners of a button's picture and caption, centring the two with their gap
 * as one block.
 */
#include "client/controls/XPButtonLayout.h"

XPButtonLayout XPButtonLayoutCalcular(AlignPos alinhamento, QSize botao, QSize figura, bool comTexto, QSize texto, int gap)
{
    const int W = botao.width(), H = botao.height(), w = figura.width(), h = figura.height();
    const int tw = texto.width(), th = texto.height();
    XPButtonLayout l;
    if (!comTexto) {
        l.imagem = QPoint((W - w) / 2 + (alinhamento == AlignPos::glLeft ? 1 : 0), (H - h) / 2 + 1);
        return l;
    }
    switch (alinhamento) {
    case AlignPos::glLeft: {
        // An 80 x 22 button with a 16 x 16 picture, a 30 x 13 caption and gap 4 gives x0 = (80 -
        // 50) / 2 = 15, the picture at (15, 4) and the caption at (35, 4).
        const int x0 = (W - (tw + w + gap)) / 2;
        l.imagem = QPoint(x0, (H - h) / 2 + 1);
        l.texto = QPoint(x0 + gap + w, (H - th) / 2);
        break;
    }
    case AlignPos::glRight: {
        const int x0 = (W - (tw + w + gap)) / 2;
        l.texto = QPoint(x0, (H - th) / 2);
        l.imagem = QPoint(x0 + gap + tw, (H - h) / 2 + 1);
        break;
    }
    case AlignPos::glTop: {
        // Height 40, picture 16, caption 13 and gap 4 give y0 = 3, so the picture starts at 4 and
        // the caption at 24.
        const int y0 = (H - (th + h + gap)) / 2;
        l.imagem = QPoint((W - w) / 2, y0 + 1);
        l.texto = QPoint((W - tw) / 2, y0 + h + gap + 1);
        break;
    }
    case AlignPos::glBottom: {
        const int y0 = (H - (th + h + gap)) / 2;
        l.texto = QPoint((W - tw) / 2, y0);
        l.imagem = QPoint((W - w) / 2, y0 + th + gap);
        break;
    }
    }
    return l;
}

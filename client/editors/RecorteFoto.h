#pragma once

#include <QRect>
#include <QSize>

// The geometry of the profile photo cutter: where the picture is shown in the dialog, the square
// the user moves and resizes over it (always inside the picture) and the rectangle of the picture's
// own pixels that square cuts (never outside the picture). Coordinates are the dialog's.
namespace RecorteFoto {

inline constexpr QSize Formulario{994, 609};
inline constexpr QSize Area{650, 425};      // the picture control as designed
inline constexpr int Quadrado = 200;        // the square as it starts
inline constexpr int Margem = 15;           // the square's start inside the picture's corner
inline constexpr int LadoMinimo = 11;       // a resize to less is ignored
inline constexpr int Alca = 13;             // the resize handle

// The picture control for a picture of that size: its own size when it fits, else fitted to the
// area by its longer side (a square one at 425 × 425), centred in the dialog.
QRect Ajustar(QSize foto, QSize formulario = Formulario, QSize area = Area);
// The square as it starts over the control: 15 pixels in, 200 wide, smaller where the picture is.
QRect QuadradoInicial(const QRect &controle);
// The square with its top left corner at the point, kept inside the control.
QRect Mover(const QRect &quadrado, QPoint topoEsquerdo, const QRect &controle);
// The square resized to the cursor's distance from its left edge when that exceeds 10 pixels,
// kept inside the control; the same square otherwise.
QRect Redimensionar(const QRect &quadrado, int cursorX, const QRect &controle);
// The handle's place: over the square's lower right corner.
QPoint AlcaPosicao(const QRect &quadrado);
// The rectangle of the picture (of bitmap's size) under the square, in the picture's pixels: scaled
// where the picture is shown smaller than it is, and never beyond its edges.
QRect Corte(const QRect &quadrado, const QRect &controle, QSize bitmap);

} // namespace RecorteFoto

/*
 * Converts between three sizes: the picture's own pixels, the control that shows it and the dialog
 * around them. Ajustar yields the control's rectangle, which the square's functions take as their
 * limit and Corte uses to get back to picture pixels. Nothing is stored, so the caller passes the
 * current square and control each time.
 */
#include "client/editors/RecorteFoto.h"

#include <algorithm>
#include <cmath>

namespace RecorteFoto {

namespace {

// Round to the nearest integer, ties to the even one.
int arredondar(double valor)
{
    return int(std::nearbyint(valor));
}

// The other side of the picture fitted to a target side (target × 100 / size / 100 as the ratio).
int proporcional(int lado, int alvo, int tamanho)
{
    // A picture of 850 × 1700 fitted to height 425 has ratio 0.25, so its width is 212.5, rounded
    // to the even 212.
    return arredondar(lado * (alvo * 100.0 / tamanho / 100.0));
}

} // namespace

QRect Ajustar(QSize foto, QSize formulario, QSize area)
{
    const int pw = foto.width();
    const int ph = foto.height();
    int iw = area.width();
    int ih = area.height();
    // Answers an empty rectangle before a zero side could become a divisor.
    if (pw <= 0 || ph <= 0)
        return {};
    if (pw < iw && ph < ih) {
        iw = pw;
        ih = ph;
    }
    if ((pw < iw && ph > ih) || (pw > iw && ph > ih && ph > pw))
        iw = proporcional(pw, ih, ph);
    if ((pw > iw && ph < ih) || (pw > iw && ph > ih && ph < pw))
        ih = proporcional(ph, iw, pw);
    // Equal sides fail both strict comparisons of height and width above, so a large square
    // picture gets its size here.
    if (pw > iw && ph > ih && pw == ph) {
        iw = 425;
        ih = 425;
    }
    const int topo = arredondar(formulario.height() / 2.0) - arredondar(ih / 2.0);
    const int esquerda = arredondar(formulario.width() / 2.0) - arredondar(iw / 2.0);
    return {esquerda, topo, iw, ih};
}

QRect QuadradoInicial(const QRect &controle)
{
    // A control of 150 × 100 gives min(200, 135, 85) = 85, and 15 + 85 just reaches its lower
    // edge. The floor of 1 keeps a tiny control from giving an empty or negative square.
    const int lado = std::max(1, std::min({Quadrado, controle.width() - Margem, controle.height() - Margem}));
    return Mover({0, 0, lado, lado}, controle.topLeft() + QPoint(Margem, Margem), controle);
}

QRect Mover(const QRect &quadrado, QPoint topoEsquerdo, const QRect &controle)
{
    // Uses left plus width because QRect's right() is one pixel less. The outer max lets the
    // control's left edge win if the square is wider than it.
    const int x = std::max(controle.left(), std::min(topoEsquerdo.x(), controle.left() + controle.width() - quadrado.width()));
    const int y = std::max(controle.top(), std::min(topoEsquerdo.y(), controle.top() + controle.height() - quadrado.height()));
    return {x, y, quadrado.width(), quadrado.height()};
}

QRect Redimensionar(const QRect &quadrado, int cursorX, const QRect &controle)
{
    const int distancia = cursorX - quadrado.left();
    if (distancia < LadoMinimo)
        return quadrado;
    // The tighter of the two directions limits both sides, so the square stays square: with 300
    // pixels free to the right and 250 below, a distance of 280 gives 250.
    const int maximo = std::min(controle.left() + controle.width() - quadrado.left(), controle.top() + controle.height() - quadrado.top());
    const int lado = std::min(distancia, maximo);
    return {quadrado.left(), quadrado.top(), lado, lado};
}

QPoint AlcaPosicao(const QRect &quadrado)
{
    return {quadrado.left() + quadrado.width() - 8, quadrado.top() + quadrado.height() - 8};
}

QRect Corte(const QRect &quadrado, const QRect &controle, QSize bitmap)
{
    int esquerda = quadrado.left() - controle.left();
    int direita = quadrado.left() + quadrado.width() - controle.left();
    int topo = quadrado.top() - controle.top();
    int base = quadrado.top() + quadrado.height() - controle.top();
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    // Edges are scaled, not the width: for 1300 pixels shown in 650, a square from 15 to 215 cuts
    // from 30 to 430. An axis not shown reduced is taken one to one.
    if (bw > controle.width()) {
        esquerda = arredondar(double(bw) * esquerda / controle.width());
        direita = arredondar(double(bw) * direita / controle.width());
    }
    if (bh > controle.height()) {
        topo = arredondar(double(bh) * topo / controle.height());
        base = arredondar(double(bh) * base / controle.height());
    }
    // The left edge is limited first because it is then the lower bound of the right one, which
    // keeps the width from going negative. Top and base follow the same order.
    esquerda = std::clamp(esquerda, 0, bw);
    direita = std::clamp(direita, esquerda, bw);
    topo = std::clamp(topo, 0, bh);
    base = std::clamp(base, topo, bh);
    return {esquerda, topo, direita - esquerda, base - topo};
}

} // namespace RecorteFoto

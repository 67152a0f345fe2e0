#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Shows a window and returns once it has been painted the first time: what a user waits for.
inline void PrimeiraPinturaEsperar(QWidget &janela)
{
    struct Filtro : QObject {
        bool pintou = false;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Paint)
                pintou = true;
            return false;
        }
    } filtro;
    janela.installEventFilter(&filtro);
    janela.show();
    while (!filtro.pintou)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    janela.removeEventFilter(&filtro);
}

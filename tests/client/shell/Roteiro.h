#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives the client's windows from a test or a tool: acts once on the first visible top-level window
// of a class, as soon as it shows (the start runs modal loops, so the script waits for them).
// The action runs from the event loop, after the window's own event has ended.
template <class Janela>
void QuandoAparecer(std::function<void(Janela &)> acao, int intervaloMs = 20)
{
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, acao = std::move(acao)] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *janela = qobject_cast<Janela *>(w);
            if (!janela || !janela->isVisible())
                continue;
            vigia->stop();
            vigia->deleteLater();
            QPointer<Janela> viva(janela);
            QTimer::singleShot(0, qApp, [viva, acao] {
                if (viva)
                    acao(*viva);
            });
            return;
        }
    });
    vigia->start(intervaloMs);
}

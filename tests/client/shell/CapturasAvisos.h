#pragma once

#include <QList>
#include <QString>
#include <functional>

class TfrmPrincipal;
class ProgramaCliente;
class QWidget;

// The screenshots of a working day: the users online and an alert, the pop-up of the web site's
// arrivals, two chats, each page of the agenda. Its rows go in through the administrator's session;
// the steps run one after another from the event loop, then `fim`.
void CapturasAvisos(TfrmPrincipal &principal, ProgramaCliente &programa,
                    const std::function<void(QWidget &janela, const QString &arquivo)> &capturar, std::function<void()> fim);

// Runs the steps one after another from the event loop, each after its pause (ms).
void CapturasPassos(QList<std::pair<int, std::function<void()>>> lista);

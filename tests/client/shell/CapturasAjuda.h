#pragma once

#include <QString>
#include <functional>

class TfrmPrincipal;
class ProgramaCliente;
class QWidget;

// The screenshots of the Help menu and the administrator's tools: the about box, the release notes
// shipped with the program, each tab of the user's settings, a backup's log and a restore under way
// and done. The restore shuts the database, so it comes last; then `fim`.
void CapturasAjuda(TfrmPrincipal &principal, ProgramaCliente &programa,
                   const std::function<void(QWidget &janela, const QString &arquivo)> &capturar, std::function<void()> fim);

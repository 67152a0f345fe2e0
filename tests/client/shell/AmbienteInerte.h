#pragma once

#include "client/shell/Principal.h"

#include <QDir>

// The main window's surroundings in a test: its INI in `pasta`; restarting, ending the program and
// stopping the local server do nothing.
inline TfrmPrincipal::Ambiente AmbienteInerte(const QString &pasta)
{
    TfrmPrincipal::Ambiente ambiente;
    ambiente.arquivoIni = QDir(pasta).filePath(QStringLiteral("Tavrel.ini"));
    ambiente.reiniciar = [] {};
    ambiente.encerrar = [](int) {};
    ambiente.pararServidorLocal = [] {};
    return ambiente;
}

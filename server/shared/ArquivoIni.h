#pragma once

#include <QString>

// The system's INI file: the system name followed by ".ini" in the given folder ("Tavrel.ini").
// An existing file whose name differs only in case ("tavrel.ini") is the one used, so an
// installation copied from a case-blind file system keeps its settings.
QString ArquivoIniCaminho(const QString &pasta, const QString &nomeSistema);
// The same in the program's folder.
QString ArquivoIniDoPrograma(const QString &nomeSistema);
// Makes another folder stand for the program folder in this process (tests, tools); empty undoes it.
void ArquivoIniPastaDefinir(const QString &pasta);

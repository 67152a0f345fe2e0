/*
 * Finds the path of a system's INI file, tolerating a name in different case, with a process-wide
 * folder override guarded by a mutex.
 */
#include "server/shared/ArquivoIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

namespace {
QMutex pastaMutex;
QString pastaDefinida;
} // namespace

QString ArquivoIniCaminho(const QString &pasta, const QString &nomeSistema)
{
    const QDir dir(pasta);
    const QString nome = nomeSistema + QStringLiteral(".ini");
    if (dir.exists(nome))
        return dir.filePath(nome);
    // Name filters ignore case unless QDir::CaseSensitive is given; sorting makes the choice
    // repeatable when several spellings exist. With none, the expected path is returned although
    // no file is there.
    const QStringList existentes = dir.entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name);
    return dir.filePath(existentes.isEmpty() ? nome : existentes.first());
}

QString ArquivoIniDoPrograma(const QString &nomeSistema)
{
    QMutexLocker trava(&pastaMutex);
    return ArquivoIniCaminho(pastaDefinida.isEmpty() ? QCoreApplication::applicationDirPath() : pastaDefinida, nomeSistema);
}

void ArquivoIniPastaDefinir(const QString &pasta)
{
    QMutexLocker trava(&pastaMutex);
    pastaDefinida = pasta;
}

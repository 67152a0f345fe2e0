#include "server/shared/ArquivoIni.h"

#include <QCoreApplication>
#include <QDir>

QString ArquivoIniCaminho(const QString &pasta, const QString &nomeSistema)
{
    const QDir dir(pasta);
    const QString nome = nomeSistema + QStringLiteral(".ini");
    if (dir.exists(nome))
        return dir.filePath(nome);
    const QStringList existentes = dir.entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name);
    return dir.filePath(existentes.isEmpty() ? nome : existentes.first());
}

QString ArquivoIniDoPrograma(const QString &nomeSistema)
{
    return ArquivoIniCaminho(QCoreApplication::applicationDirPath(), nomeSistema);
}

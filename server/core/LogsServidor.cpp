#include "server/core/LogsServidor.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace {

// One lock per file name, shared by every writer of the process.
QMutex &travaDoArquivo(const QString &caminho)
{
    static QMutex guarda;
    static QHash<QString, QMutex *> travas;
    QMutexLocker lock(&guarda);
    QMutex *&trava = travas[caminho];
    if (!trava)
        trava = new QMutex;
    return *trava;
}

} // namespace

LogsServidor::LogsServidor(const QString &pasta, const QStringList &segredos) : m_pasta(pasta)
{
    for (const QString &s : segredos)
        if (!s.isEmpty())
            m_segredos.append(s);
}

QString LogsServidor::ocultarSegredos(QString texto) const
{
    for (const QString &segredo : m_segredos)
        texto.replace(segredo, QStringLiteral("*****"));
    return texto;
}

void LogsServidor::escrever(const char *arquivo, const QString &prefixo, const QString &texto)
{
    const QString caminho = QDir(m_pasta).filePath(QString::fromLatin1(arquivo));
    const QString linha = prefixo + QLatin1Char('[') + BrFormat::dateTime(Clock::now()) + QStringLiteral("] - ")
                          + ocultarSegredos(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    QMutexLocker lock(&travaDoArquivo(caminho));
    QFile file(caminho);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(linha.toUtf8());
}

void LogsServidor::trace(const QString &mensagem)
{
    escrever(ArquivoTrace, QString(), mensagem);
}

void LogsServidor::temp(int sessao, const QString &linha)
{
    escrever(ArquivoTemp, QString::number(sessao), linha);
}

void LogsServidor::hash(int sessao, const QString &mensagem)
{
    escrever(ArquivoHash, QString::number(sessao), mensagem);
}

void LogsServidor::redeHash(int sessao, const QString &mensagem)
{
    escrever(ArquivoRedeHash, QString::number(sessao), mensagem);
}

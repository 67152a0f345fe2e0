/*
 * Sends each kind of log line to its own file through escrever, the one place where the known
 * secrets are masked before LogFile appends the text.
 */
#include "server/core/LogsServidor.h"

#include "platform/core/LogFile.h"

#include <QDir>

LogsServidor::LogsServidor(const QString &pasta, const QStringList &segredos) : m_pasta(pasta)
{
    // Empty secrets are dropped: replacing an empty string would put asterisks between all the
    // characters of a line.
    for (const QString &s : segredos)
        if (!s.isEmpty())
            m_segredos.append(s);
}

QString LogsServidor::ocultarSegredos(QString texto) const
{
    // The match is exact and case-sensitive.
    for (const QString &segredo : m_segredos)
        texto.replace(segredo, QStringLiteral("*****"));
    return texto;
}

// Only the text is masked; the prefix, empty or a session number, is handed on as it came.
void LogsServidor::escrever(const char *arquivo, const QString &prefixo, const QString &texto)
{
    LogFile::append(QDir(m_pasta).filePath(QString::fromLatin1(arquivo)), ocultarSegredos(texto), prefixo);
}

void LogsServidor::trace(const QString &mensagem)
{
    escrever(ArquivoTrace, QString(), mensagem);
}

void LogsServidor::seguranca(const QString &mensagem)
{
    escrever(ArquivoSeguranca, QString(), mensagem);
}

void LogsServidor::ferramenta(const QString &linha)
{
    escrever(ArquivoFerramentas, QString(), linha);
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

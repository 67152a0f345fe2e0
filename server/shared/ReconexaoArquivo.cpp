/*
 * Passes a token through a one-line file: Gravar writes it, Existe looks without touching it, and
 * Consumir reads it and removes the file.
 */
#include "server/shared/ReconexaoArquivo.h"

#include "platform/core/Errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ReconexaoArquivo {

QString Caminho(const QString &pasta)
{
    return QDir(pasta).filePath(QStringLiteral("reconexao.pwd"));
}

void Gravar(const QString &pasta, const QString &token)
{
    // The new content replaces the old file only at commit, so a failure before that leaves the
    // old one as it was.
    QSaveFile arquivo(Caminho(pasta));
    // The temporary file gets the owner-only permissions before the token is in it.
    if (!arquivo.open(QIODevice::WriteOnly) || !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || arquivo.write(token.toUtf8() + '\n') < 0 || !arquivo.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo de reconexão: %1").arg(arquivo.errorString()));
}

bool Existe(const QString &pasta)
{
    return QFile::exists(Caminho(pasta));
}

std::optional<QString> Consumir(const QString &pasta)
{
    QFile arquivo(Caminho(pasta));
    if (!arquivo.exists())
        return std::nullopt;
    // Declared before the open, so its destructor also runs when the open throws; on success it
    // runs after the returned text is built.
    struct Remover {
        QFile &arquivo;
        ~Remover()
        {
            arquivo.close();
            arquivo.remove();
        }
    } remover{arquivo};
    if (!arquivo.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo de reconexão: %1").arg(arquivo.errorString()));
    return QString::fromUtf8(arquivo.readLine()).trimmed();
}

} // namespace ReconexaoArquivo

/*
 * Turns the backup name asked for into an absolute path, or refuses it with an AppError. Resolver
 * checks the name, the extension and the folder, then resolves the folder's links to compare the
 * real path with the allowed folders and the database, and last uses EhBackup on a file that
 * already has that name.
 */
#include "server/core/BackupDestino.h"

#include "platform/core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A backup's first record opens with its format's version, in four bytes (whatever the version).
const QByteArray Assinatura = QByteArray::fromHex("000204");

// Resolving links, or the path as it stands when it does not exist.
QString canonico(const QString &caminho)
{
    const QString c = QFileInfo(caminho).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(caminho).absoluteFilePath()) : c;
}

// Only pasta is resolved here; caminho must come already resolved, or a link in it would spoil the
// comparison.
bool dentro(const QString &pasta, const QString &caminho)
{
    const QString base = canonico(pasta);
    // The closing slash keeps "/backup2/a.fbk" out of "/backup"; a root folder already ends in
    // one.
    return caminho.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

} // namespace

namespace BackupDestino {

QString Resolver(const QString &arquivo, const QStringList &pastas, const QString &bancoDeDados)
{
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        throw AppError(QStringLiteral("Informe o arquivo do backup."));
    if (pastas.isEmpty())
        throw AppError(QStringLiteral("O servidor não tem pasta de backups: informe [Servidor] PastasBackup no Tavrel.ini do servidor."));
    const QFileInfo pedido(QDir::isRelativePath(nome) ? QDir(pastas.first()).filePath(nome) : nome);
    // The second test refuses a file called just ".fbk", which has the ending but no name before
    // it.
    if (!pedido.fileName().endsWith(QLatin1String(".fbk"), Qt::CaseInsensitive) || pedido.completeBaseName().isEmpty())
        throw AppError(QStringLiteral("O backup deve ser um arquivo com a extensão .fbk: %1").arg(nome));
    const QFileInfo pasta(pedido.absolutePath());
    if (!pasta.isDir())
        throw AppError(QStringLiteral("A pasta do backup não existe: %1").arg(pedido.absolutePath()));
    // Only the folder is resolved, not the file itself, so that a link under that name can still
    // be seen below.
    const QString destino = QDir(pasta.canonicalFilePath()).filePath(pedido.fileName());
    if (std::none_of(pastas.cbegin(), pastas.cend(), [&](const QString &p) { return dentro(p, destino); }))
        throw AppError(QStringLiteral("O backup só pode ser gravado nas pastas de backup do servidor (%1).")
                           .arg(pastas.join(QStringLiteral("; "))));
    if (!bancoDeDados.isEmpty() && destino == canonico(bancoDeDados))
        throw AppError(QStringLiteral("O backup não pode ser gravado sobre o próprio banco de dados."));
    const QFileInfo existente(destino);
    // The link test comes first because exists() follows links: a link to a missing file would
    // otherwise pass for a new name.
    if (existente.isSymLink() || (existente.exists() && (!existente.isFile() || !EhBackup(destino))))
        throw AppError(QStringLiteral("Já existe um arquivo com este nome que não é um backup: %1. Escolha outro nome.").arg(destino));
    return destino;
}

bool EhBackup(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than the signature gives fewer bytes and so compares unequal.
    return f.read(Assinatura.size()) == Assinatura;
}

} // namespace BackupDestino

/*
 * Takes a dated backup of a database and then thins out the older ones in the same folder.
 * Executar works out the folder and the file name, has BackupFirebird make the copy and then calls
 * antigasRemover. The name built there and the pattern matched here must change together, or old
 * copies are no longer found.
 */
#include "server/core/BackupAtualizacao.h"

#include "server/core/BackupFirebird.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The older backups of the same database beyond the newest ones kept; the moment in their names
// orders them.
void antigasRemover(QDir pasta, const QString &nome)
{
    // Escaped and anchored, so that the copies of "agencia2" are not taken for those of "agencia".
    const QRegularExpression padrao(QStringLiteral("^%1-versao\\d+-(\\d{8}-\\d{6})\\.fbk$").arg(QRegularExpression::escape(nome)));
    QList<std::pair<QString, QString>> copias; // moment, file
    for (const QString &arquivo : pasta.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = padrao.match(arquivo);
        if (m.hasMatch())
            copias.append({m.captured(1), arquivo});
    }
    // Fixed width from year to second makes text order time order: 20261214-153000 comes ahead of
    // 20261213-235959.
    std::sort(copias.begin(), copias.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // The copy just made is in the list too: of five files, indexes 3 and 4 go.
    for (qsizetype i = BackupAtualizacao::Mantidas; i < copias.size(); ++i)
        pasta.remove(copias[i].second);
}

} // namespace

namespace BackupAtualizacao {

QString Executar(const ConnectionSettings &banco, int versao, const QString &pastaServidor, const QDateTime &momento)
{
    const FirebirdLocation local = FirebirdLocation::parse(banco.database);
    const QDir pasta(local.isEmbedded() ? QFileInfo(local.path).absolutePath() : pastaServidor);
    // A server's path may be another system's ("C:\dados\agencia.fdb").
    const QString nome = QFileInfo(local.path.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1)).completeBaseName();
    const QString copia = pasta.filePath(
        QStringLiteral("%1-versao%2-%3.fbk").arg(nome).arg(versao).arg(momento.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    BackupFirebird::Executar(banco, copia);
    antigasRemover(pasta, nome);
    return copia;
}

} // namespace BackupAtualizacao

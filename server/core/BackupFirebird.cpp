#include "server/core/BackupFirebird.h"

#include "platform/core/Errors.h"
#include "server/core/FerramentaFirebird.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

constexpr int PrazoMs = 4 * 60 * 60 * 1000; // years of an agency's rows take minutes, not hours

} // namespace

namespace BackupFirebird {

void Executar(const ConnectionSettings &banco, const QString &arquivo, const Prova &provar, const FerramentaFirebird::Linha &linha)
{
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial); // what a backup cut short left
    try {
        // -g: no garbage collection on the way, the backup only reads.
        QStringList argumentos{QStringLiteral("-b"), QStringLiteral("-g"), banco.database, parcial};
        if (linha)
            argumentos.prepend(QStringLiteral("-v"));
        FerramentaFirebird::Executar(QStringLiteral("gbak"), argumentos, banco, PrazoMs, linha);
        if (QFileInfo(parcial).size() <= 0)
            throw AppError(QStringLiteral("gbak terminou sem gravar a cópia de segurança em %1.").arg(parcial));
        if (provar)
            provar(parcial);
        std::error_code erro;
        std::filesystem::rename(QFile::encodeName(parcial).toStdString(), QFile::encodeName(arquivo).toStdString(), erro);
        if (erro)
            throw AppError(QStringLiteral("Não foi possível dar à cópia de segurança o nome %1: %2")
                               .arg(arquivo, QString::fromLocal8Bit(erro.message().c_str())));
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
}

} // namespace BackupFirebird

#include "server/core/FerramentaFirebird.h"

#include "platform/core/Errors.h"
#include "platform/data/FirebirdEnvironment.h"

#include <QProcess>

namespace FerramentaFirebird {

QString Executar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs)
{
    QProcessEnvironment ambiente = FirebirdEnvironment::toolEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), banco.user.isEmpty() ? QStringLiteral("SYSDBA") : banco.user);
    if (banco.password.isEmpty())
        ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    else
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), banco.password);

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // Nothing to read: gbak asks there for another file when the disk is full, and would wait forever.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(ferramenta, argumentos);
    if (!processo.waitForStarted(30000))
        throw AppError(QStringLiteral("Não foi possível executar %1: %2").arg(ferramenta, processo.errorString()));
    if (!processo.waitForFinished(prazoMs)) {
        processo.kill();
        processo.waitForFinished(5000);
        throw AppError(QStringLiteral("%1 não terminou em %2 minutos e foi interrompido.").arg(ferramenta).arg(prazoMs / 60000));
    }
    const QString saida = QString::fromLocal8Bit(processo.readAll()).trimmed();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0
        || saida.contains(QLatin1String("ERROR"), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("%1 falhou (código %2): %3").arg(ferramenta).arg(processo.exitCode()).arg(saida));
    return saida;
}

} // namespace FerramentaFirebird

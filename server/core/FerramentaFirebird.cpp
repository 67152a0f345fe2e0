/*
 * Runs a command-line tool as a child process, with the credentials in its environment, and
 * gathers its output until it ends or its deadline passes. Rodar does the work and answers the
 * exit code and text, telling complete lines to the listener on the way; Executar adds the
 * judgement of falhou and turns a failure into an AppError. Each call builds its own process and
 * environment, so calls share no state here.
 */
#include "server/core/FerramentaFirebird.h"

#include "platform/core/Errors.h"
#include "platform/data/FirebirdEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace FerramentaFirebird {

bool Resultado::falhou() const
{
    return codigo != 0 || saida.contains(QLatin1String("ERROR"), Qt::CaseInsensitive);
}

Resultado Rodar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs,
                const Linha &linha)
{
    QProcessEnvironment ambiente = FirebirdEnvironment::toolEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), banco.user.isEmpty() ? QStringLiteral("SYSDBA") : banco.user);
    // Removed, not left alone, so that a password already in the environment does not reach the
    // tool.
    if (banco.password.isEmpty())
        ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    else
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), banco.password);

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    // Error output joins the normal output, so falhou searches both and the listener hears both in
    // one stream.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // Nothing to read: gbak asks there for another file when the disk is full, and would wait forever.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(ferramenta, argumentos);
    if (!processo.waitForStarted(30000))
        throw AppError(QStringLiteral("Não foi possível executar %1: %2").arg(ferramenta, processo.errorString()));

    QByteArray saida;
    qsizetype contada = 0; // what was already told line by line
    // Keeps the whole output in saida and tells from contada on. With "ab\ncd" it tells "ab" and
    // moves contada to 3; once "e\n" arrives it tells "cde" and moves to 7. Lines are decoded
    // whole, so a character split between two reads is not broken.
    const auto contar = [&](bool fim) {
        saida += processo.readAll();
        if (!linha)
            return;
        for (qsizetype quebra; (quebra = saida.indexOf('\n', contada)) >= 0; contada = quebra + 1)
            linha(QString::fromLocal8Bit(saida.mid(contada, quebra - contada)).trimmed());
        // A last line without a line break is told at the end, when nothing can follow it.
        if (fim && contada < saida.size()) {
            linha(QString::fromLocal8Bit(saida.mid(contada)).trimmed());
            contada = saida.size();
        }
    };
    const QDeadlineTimer prazo(prazoMs);
    while (processo.state() != QProcess::NotRunning) {
        if (prazo.hasExpired()) {
            processo.kill();
            processo.waitForFinished(5000);
            throw AppError(QStringLiteral("%1 não terminou em %2 minutos e foi interrompido.").arg(ferramenta).arg(prazoMs / 60000));
        }
        // Waits a second at most, so that a tool that writes nothing still meets the deadline
        // check above.
        processo.waitForReadyRead(int(std::min<qint64>(prazo.remainingTime(), 1000)));
        contar(false);
    }
    // Picks up what was written between the last read and the exit.
    contar(true);
    Resultado r;
    // The exit code means nothing after a crash; -1 makes falhou true.
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromLocal8Bit(saida).trimmed();
    return r;
}

QString Executar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs,
                 const Linha &linha)
{
    const Resultado r = Rodar(ferramenta, argumentos, banco, prazoMs, linha);
    if (r.falhou())
        throw AppError(QStringLiteral("%1 falhou (código %2): %3").arg(ferramenta).arg(r.codigo).arg(r.saida));
    return r.saida;
}

} // namespace FerramentaFirebird

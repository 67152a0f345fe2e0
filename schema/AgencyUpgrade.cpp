/*
 * Raises an existing agency database to the current schema version, one numbered script at a time.
 * upgrade() reads the stored version, takes the lock, reads it again and sends each missing step
 * through runStep(), which commits the step and then checks the version it recorded. The version
 * in the settings row is the only record of progress, so a repeated run picks up from there.
 */
#include "schema/AgencySchema.h"

#include "platform/data/Connection.h"
#include "platform/data/SqlScript.h"
#include "schema/Municipios.h"
#include "schema/SchemaScripts.h"
#include "schema/UpgradeLock.h"

namespace {

const QString NadaAlterado = QStringLiteral("Nada foi alterado no banco de dados.");

AppError stepFailed(int step, const QString &reason)
{
    // The reason goes in last, so a % sequence inside a database message is not taken for a
    // placeholder. Step 9 reads as "passo 9 (da versão 8 para a 9)".
    return AppError(QStringLiteral("A atualização do banco de dados falhou no passo %1 (da versão %2 para a %1): %3\n"
                                   "O banco de dados continua na versão %2; a atualização pode ser repetida.")
                        .arg(step)
                        .arg(step - 1)
                        .arg(reason));
}

// Steps that also bring rows from a data file built into the program, in the step's transaction
// before its script (whose last statement raises the version).
void runData(Connection &connection, int step)
{
    if (step == 16)
        Municipios::carregar(connection);
}

void runStep(Connection &connection, int step)
{
    const QString script = AgencySchema::upgradeStep(connection.kind(), step);
    connection.begin();
    try {
        runData(connection, step);
        SqlScript::run(connection, script);
        connection.commit();
    } catch (const AppError &error) {
        // The rollback comes before the new error is thrown, so the connection leaves the failed
        // transaction first.
        connection.rollback();
        throw stepFailed(step, error.message());
    }
    // Read after the commit, outside the try block: a script that ran without error but did not
    // record its number stops the upgrade here.
    if (AgencySchema::storedVersion(connection) != step)
        throw stepFailed(step, QStringLiteral("o passo terminou sem registrar a versão %1.").arg(step));
}

} // namespace

namespace AgencySchema {

QString upgradeStep(DatabaseKind kind, int step)
{
    // The number is padded to three digits: step 7 reads upgrade/007.sql and step 16 reads
    // upgrade/016.sql.
    return SchemaScripts::text(SchemaScripts::folder(kind) + QStringLiteral("upgrade/%1.sql").arg(step, 3, 10, QLatin1Char('0')));
}

int storedVersion(Connection &connection)
{
    Reader row = connection.query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1"));
    if (!row.next())
        throw AppError(QStringLiteral("O banco de dados não tem a linha de configurações (parametrizacaos, id 1). %1").arg(NadaAlterado));
    // Read as text so that a value that is no number can be quoted in the error. "17 " is accepted
    // as 17, while an empty value, "17a" and "0" are refused.
    const QString text = row.value(0).toString().trimmed();
    bool number = false;
    const int stored = text.toInt(&number);
    if (!number || stored <= 0)
        throw AppError(QStringLiteral("A versão do banco de dados, \"%1\", não é reconhecida por este programa (versão %2). %3")
                           .arg(text, versionText(), NadaAlterado));
    return stored;
}

// Databases this program must not touch: newer ones (a newer program's), and development builds
// older than the first version the steps start from.
void checkUpgradable(int found)
{
    if (found > version)
        throw AppError(QStringLiteral("O banco de dados está na versão %1, mais nova que a versão %2 deste programa. "
                                      "Atualize o Tavrel para usar este banco de dados. %3")
                           .arg(found)
                           .arg(version)
                           .arg(NadaAlterado));
    // The limit itself is accepted: with oldestUpgradable at 6, version 6 passes and 5 is refused.
    if (found < oldestUpgradable)
        throw AppError(QStringLiteral("O banco de dados está na versão %1, de uma versão de desenvolvimento que este programa "
                                      "(versão %2) não atualiza: ele atualiza a partir da versão %3. %4")
                           .arg(found)
                           .arg(version)
                           .arg(oldestUpgradable)
                           .arg(NadaAlterado));
}

int upgrade(Connection &connection, const UpgradeHooks &hooks)
{
    const int seen = storedVersion(connection);
    if (seen == version)
        return seen;
    checkUpgradable(seen);
    // Held until the function returns, so the hooks and all the steps run under it.
    UpgradeLock lock(connection.settings());
    // Another upgrade may have run while this one waited for the lock.
    const int found = storedVersion(connection);
    if (found == version)
        return found;
    checkUpgradable(found);
    if (hooks.beforeSteps)
        hooks.beforeSteps(found);
    // A database found at 14 runs steps 15, 16 and 17. An error thrown by stepDone ends the loop
    // but leaves the step it reports committed.
    for (int step = found + 1; step <= version; ++step) {
        runStep(connection, step);
        if (hooks.stepDone)
            hooks.stepDone(step);
    }
    // The version from before the steps, not the one reached.
    return found;
}

} // namespace AgencySchema

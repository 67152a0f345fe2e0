/*
 * Refreshes the figures the query planner uses to choose indexes: one statement per index on
 * Firebird, one per base table otherwise. Atualizar reads the names from the catalogue first and
 * then runs its statements on the same connection. AtualizarSeAntigas puts a process-wide record
 * of times, one per host and database, in front of it, so that repeated calls within a day return
 * at once.
 */
#include "server/core/EstatisticasIndices.h"

#include "platform/data/Connection.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

constexpr qint64 Validade = 24 * 60 * 60; // seconds

QStringList Nomes(Connection &c, const QString &sql)
{
    QStringList nomes;
    Reader r = c.query(sql);
    // Trimmed because Firebird's catalogue pads names with blanks, which inside quotes would
    // become part of the name.
    while (r.next())
        nomes << r.value(0).toString().trimmed();
    return nomes;
}

// An identifier as the engine quotes it (names come from the catalogue, not from users).
QString Identificador(const QString &nome, DatabaseKind kind)
{
    // The quote character is doubled inside the name, so a"b becomes "a""b" and cannot end the
    // identifier early.
    if (kind == DatabaseKind::Firebird)
        return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return QLatin1Char('`') + QString(nome).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

} // namespace

namespace EstatisticasIndices {

void Atualizar(Connection &c)
{
    if (c.kind() == DatabaseKind::Firebird) {
        // A null flag counts as 0, so an index whose flags were left null is still measured.
        const QStringList indices = Nomes(c, QStringLiteral("SELECT rdb$index_name FROM rdb$indices WHERE COALESCE(rdb$system_flag, 0) = 0 "
                                                            "AND COALESCE(rdb$index_inactive, 0) = 0"));
        for (const QString &indice : indices)
            c.execute(QStringLiteral("SET STATISTICS INDEX ") + Identificador(indice, c.kind()));
        return;
    }
    const QStringList tabelas = Nomes(c, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                        "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'"));
    // ANALYZE TABLE answers with a result set, hence query and not execute.
    for (const QString &tabela : tabelas)
        c.query(QStringLiteral("ANALYZE TABLE ") + Identificador(tabela, c.kind()));
}

void AtualizarSeAntigas(Connection &c)
{
    static QMutex trava;
    static QHash<QString, qint64> medidas; // database -> when measured (seconds since the epoch)
    const QString banco = c.settings().host + QLatin1Char('|') + c.settings().database;
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    {
        // The lock covers the look-up and the mark, not the measuring, so callers for other
        // databases do not wait for it.
        QMutexLocker travado(&trava);
        const auto medida = medidas.constFind(banco);
        // Measured at second 1000, a call at 87399 returns (86399 < 86400) and one at 87400
        // measures again.
        if (medida != medidas.cend() && agora - *medida < Validade)
            return;
        medidas.insert(banco, agora); // a job beside this one does not measure it as well
    }
    Atualizar(c);
}

} // namespace EstatisticasIndices

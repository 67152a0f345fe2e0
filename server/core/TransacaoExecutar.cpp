/*
 * Runs work in a transaction that only its opener ends, and builds text concatenation for each
 * database. TransacaoExecutar wraps TransacaoExecutarPropagar and changes only what the caller
 * sees of an error.
 */
#include "server/core/TransacaoExecutar.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"

#include <QDebug>

void TransacaoExecutarPropagar(Connection &conexao, const std::function<void()> &trabalho)
{
    // False means a transaction was already open: committing here would end it under its opener.
    const bool minha = conexao.begin();
    if (!minha) {
        trabalho();
        return;
    }
    try {
        trabalho();
        conexao.commit();
    } catch (const std::exception &) {
        conexao.rollback();
        throw;
    }
}

void TransacaoExecutar(Connection &conexao, const std::function<void()> &trabalho)
{
    try {
        // In a joined transaction nothing has been rolled back when the error turns into
        // SilentAbort; the opener still has to do it.
        TransacaoExecutarPropagar(conexao, trabalho);
    } catch (const SilentAbort &) {
        throw;
    } catch (const std::exception &erro) {
        qWarning().noquote() << QStringLiteral("Transação desfeita:") << QString::fromUtf8(erro.what());
        throw SilentAbort();
    }
}

QString ConcatenacaoSql(DatabaseKind tipo, const QStringList &expressoes, const QString &alias)
{
    const QString nome = alias.isEmpty() ? QString() : QStringLiteral(" AS ") + alias;
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("CONCAT(") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(")") + nome;
    return expressoes.join(QStringLiteral(" || ")) + nome;
}

/*
 * Draws ids from the server and wraps work in a server transaction. The per-thread table abertas
 * counts the open wrappers of each connection, so a nested call finds the outer one and leaves
 * beginning, committing and cancelling to it. A nested failure is recorded in the same entry,
 * where the outermost call looks before it commits.
 */
#include "server/shared/TransacaoServidor.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/ServerMethodCommand.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The open wrapper of each connection on this thread (a remote connection lives on one thread).
struct Aninhamento {
    int nivel = 0;
    bool falhou = false;
};
thread_local QHash<const RemoteConnection *, Aninhamento> abertas;

void executar(RemoteConnection &conexao, const QString &metodo)
{
    ServerMethodCommand(conexao, metodo).execute();
}

} // namespace

qint64 ProximoIdServidorObter(RemoteConnection &conexao, const QString &tabela)
{
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorUtils.ObterId"));
    comando.setParam(0, tabela);
    comando.execute();
    return comando.param<qint64>(1);
}

QHash<QString, QList<qint64>> IdsServidorObter(RemoteConnection &conexao, const QHash<QString, int> &quantidades)
{
    QHash<QString, QList<qint64>> ids;
    QJsonObject pedido;
    for (auto q = quantidades.begin(); q != quantidades.end(); ++q)
        if (q.value() > 0)
            pedido.insert(q.key(), q.value());
    // With no positive quantity there is nothing to ask for, so the server is not called.
    if (pedido.isEmpty())
        return ids;
    ServerMethodCommand comando(conexao, QStringLiteral("TServidorUtils.ObterIds"));
    comando.setParam(0, QString::fromUtf8(QJsonDocument(pedido).toJson(QJsonDocument::Compact)));
    comando.execute();
    const QJsonObject resposta = QJsonDocument::fromJson(comando.param<QString>(1).toUtf8()).object();
    // JSON numbers arrive as double, which holds whole ids exactly up to 2^53.
    for (auto r = resposta.begin(); r != resposta.end(); ++r)
        for (const QJsonValue &id : r.value().toArray())
            ids[r.key()].append(qint64(id.toDouble()));
    return ids;
}

void TransacaoServidorExecutar(RemoteConnection &conexao, const std::function<void()> &trabalho)
{
    // Must be read before nivel is constructed, since that inserts the connection into abertas.
    const bool externa = !abertas.contains(&conexao);
    struct Nivel {
        const RemoteConnection *conexao;
        explicit Nivel(const RemoteConnection *c) : conexao(c) { ++abertas[c].nivel; }
        ~Nivel()
        {
            // The destructor also runs when an exception leaves, so the entry goes with the
            // outermost wrapper and a later transaction starts with falhou false.
            if (--abertas[conexao].nivel == 0)
                abertas.remove(conexao);
        }
    } nivel(&conexao);

    if (!externa) {
        try {
            trabalho();
        } catch (...) {
            // Recorded before throwing, because the outer work may catch the SilentAbort and carry
            // on.
            abertas[&conexao].falhou = true;
            throw SilentAbort();
        }
        return;
    }

    bool falhou = false;
    try {
        executar(conexao, QStringLiteral("TTransacao.Iniciar"));
        trabalho();
        falhou = abertas[&conexao].falhou;
        if (!falhou)
            executar(conexao, QStringLiteral("TTransacao.Finalizar"));
    } catch (...) {
        falhou = true;
    }
    if (falhou) {
        // Outside the try block, so an error from the cancelling call itself reaches the caller.
        executar(conexao, QStringLiteral("TTransacao.Cancelar"));
        throw SilentAbort();
    }
}

bool TransacaoServidorAberta(const RemoteConnection &conexao)
{
    return abertas.contains(&conexao);
}

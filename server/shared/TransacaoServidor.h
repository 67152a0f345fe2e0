#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class RemoteConnection;

// The next id of a table drawn by the server ("TServidorUtils.ObterId"); its errors reach the caller.
qint64 ProximoIdServidorObter(RemoteConnection &conexao, const QString &tabela);
// Many ids of several tables in one call ("TServidorUtils.ObterIds"): as many of each as asked.
QHash<QString, QList<qint64>> IdsServidorObter(RemoteConnection &conexao, const QHash<QString, int> &quantidades);

// Runs the work inside the session's server transaction ("TTransacao.Iniciar", then "Finalizar").
// On any error it calls "TTransacao.Cancelar" and stops the caller with SilentAbort (the error is
// neither shown nor passed on; an error while cancelling reaches the caller instead).
// Nested calls on the same connection and thread join the outermost one: only the outermost begins,
// commits or cancels. A failure inside a nested call makes the outermost cancel even when its own
// work goes on without error, so nothing of a failed inner step is ever committed.
void TransacaoServidorExecutar(RemoteConnection &conexao, const std::function<void()> &trabalho);

// Whether a wrapper of TransacaoServidorExecutar is open on that connection on this thread (work run
// now would join its transaction).
bool TransacaoServidorAberta(const RemoteConnection &conexao);

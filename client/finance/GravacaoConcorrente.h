#pragma once

#include <QString>
#include <exception>
#include <functional>

class ClientDataSet;
class RemoteConnection;

// A settlement or a save written while another station writes the same rows (two stations settling
// into one bank account: both raise its balance). MariaDB makes the later one wait; Firebird refuses
// it with an update conflict, or picks a deadlock victim. Balances are written as increments and
// settled instalments are guarded by the database, so running the refused work again from the start
// is exact: the work is tried up to three times in all before the user is told.
//
//   GravacaoConcorrente::Executar(conexao, [&] { /* writes */ }, [&](bool conflito) {
//       // the screen as the server holds it again (with the user's marks typed again on a conflict)
//   });
namespace GravacaoConcorrente {

inline constexpr int Tentativas = 3;

// Shown after the last try; nothing of the work was kept.
QString Mensagem();

// Whether the error is the database's refusal of a row another station changed at the same moment
// (a remote error carrying the engine's text).
bool Conflito(const std::exception &erro);
// The same for an engine's code (Firebird -913 update conflict, -901 lock conflict; MariaDB 1213
// deadlock, 1205 lock wait timeout).
bool Conflito(qint64 codigoBanco);
// Notes a conflict that reached the code in another form (a reconcile error of an apply), for the
// outermost run to try again.
void ConflitoRegistrar();

// Applies the data set's changes with no error allowed: a reconcile error that is a conflict is noted;
// any error ends with AppError(mensagem) unless the data set's own handler raised first.
void Aplicar(ClientDataSet &dataSet, const QString &mensagem);

// Runs the work inside the session's server transaction (joining one already open on the
// connection). After a failure `voltar` runs with whether it was a conflict. The outermost run tries
// a conflicted work again, up to Tentativas; then shows Mensagem() and ends with SilentAbort. A run
// inside another's transaction passes every failure on: the outermost decides.
void Executar(RemoteConnection &conexao, const std::function<void()> &trabalho, const std::function<void(bool conflito)> &voltar);

} // namespace GravacaoConcorrente

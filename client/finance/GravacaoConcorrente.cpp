/*
 * Repeats database work that lost a race with another station. Executar runs the work in a server
 * transaction and, on failure, decides between another try and passing the error on. The decision
 * rests on a flag per thread, raised either by a remote error whose text Conflito recognises or by
 * ConflitoRegistrar, which Aplicar calls for a conflict found while reconciling. Nested runs share
 * that flag, so a conflict deep inside reaches the outermost run, the one that retries.
 */
#include "client/finance/GravacaoConcorrente.h"

#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/shared/TransacaoServidor.h"

namespace GravacaoConcorrente {

namespace {

// Set by whatever sees the conflict during the outermost run, read when it failed.
thread_local bool conflitoVisto = false;

} // namespace

QString Mensagem()
{
    return QStringLiteral("Outra estação gravou nesta conta corrente ao mesmo tempo. Nada foi gravado; grave novamente.");
}

bool Conflito(qint64 codigoBanco)
{
    return codigoBanco == -913 || codigoBanco == -901 || codigoBanco == 1213 || codigoBanco == 1205;
}

bool Conflito(const std::exception &erro)
{
    // A local exception is not a conflict, whatever its text: only what the server reported is
    // searched.
    const auto *remoto = dynamic_cast<const RemoteError *>(&erro);
    if (!remoto)
        return false;
    const QString texto = remoto->serverMessage();
    return texto.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || texto.contains(QLatin1String("lock conflict on no wait transaction"), Qt::CaseInsensitive)
           || texto.contains(QLatin1String("Deadlock found when trying to get lock"), Qt::CaseInsensitive)
           || texto.contains(QLatin1String("Lock wait timeout exceeded"), Qt::CaseInsensitive);
}

void ConflitoRegistrar()
{
    conflitoVisto = true;
}

void Aplicar(ClientDataSet &dataSet, const QString &mensagem)
{
    // The temporary handler refers to this local copy, so the original must be put back on both
    // the normal and the throwing path before the function ends.
    auto anterior = dataSet.onReconcileError;
    dataSet.onReconcileError = [&anterior](ClientDataSet &ds, const ReconcileError &erro) {
        if (Conflito(erro.nativeCode)) {
            ConflitoRegistrar();
            return; // our own message comes after the last try
        }
        if (anterior)
            anterior(ds, erro);
    };
    int erros = 0;
    try {
        // A conflict still counts as an error here and ends in AppError(mensagem). Executar does
        // not recognise that exception itself, but finds the flag set and retries, so the message
        // is not shown for it.
        erros = dataSet.applyUpdates(0);
    } catch (...) {
        dataSet.onReconcileError = anterior;
        throw;
    }
    dataSet.onReconcileError = anterior;
    if (erros > 0)
        throw AppError(mensagem);
}

void Executar(RemoteConnection &conexao, const std::function<void()> &trabalho, const std::function<void(bool conflito)> &voltar)
{
    // Read before the transaction starts: afterwards one is open in either case and the outermost
    // run could not be told apart.
    const bool externa = !TransacaoServidorAberta(conexao);
    for (int tentativa = 1;; ++tentativa) {
        // A nested run must not clear the flag, or it would erase a conflict the outer run has yet
        // to see.
        if (externa)
            conflitoVisto = false;
        // The work's own error: the transaction turns it into a silent stop, but the user must
        // learn why nothing was written.
        std::exception_ptr erro;
        try {
            TransacaoServidorExecutar(conexao, [&] {
                try {
                    trabalho();
                } catch (const SilentAbort &) {
                    // A silent stop is passed on without being kept as an error to show.
                    throw;
                } catch (const std::exception &e) {
                    if (Conflito(e))
                        conflitoVisto = true;
                    else
                        erro = std::current_exception();
                    throw;
                }
            });
            return;
        } catch (...) {
            // Copied before voltar, whose own work on the data could change the flag.
            const bool conflito = conflitoVisto;
            if (voltar)
                voltar(conflito);
            // Up to the outermost run, which rolls back and lets the caller show it.
            if (erro && !(externa && conflito))
                std::rethrow_exception(erro);
            if (!externa || !conflito)
                throw;
            // With Tentativas at 3, failures 1 and 2 loop back and the third ends here, after
            // voltar has run for each.
            if (tentativa >= Tentativas) {
                conflitoVisto = false;
                MensagemInformacao(Mensagem());
                throw SilentAbort();
            }
        }
    }
}

} // namespace GravacaoConcorrente

// Undoing a settlement and copying values down the grid.
#include "client/finance/ContaReceberPagar.h"

#include "common/DataSetRotinas.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

namespace {

// Reverses the settlement of one instalment and copies a column's value to the instalments below
// it. The reversal switches a server-side guard off, then in one server transaction reopens the
// instalment, sets its document back to pending, deletes the current-account entry and corrects
// the account balance. If a step throws, the transaction is abandoned and the screen's datasets
// are reloaded. The copy works on the instalment dataset alone and sends nothing to the server.
const QString Classe = QStringLiteral("TServidorContaReceberPagar.");

} // namespace

// Works on the instalment under the cursor. Both the instalment and the account datasets must be
// assigned, and this is checked before the guard is touched, so that early exit has nothing to
// switch back on.
void TContaReceberPagar::EstornarLancamento(const QString &ServidorBancoDados)
{
    if (!DataSetLancamentoDet || !DataSetContaBaixa)
        throw AppError(QStringLiteral("O estorno precisa das parcelas e das contas correntes."));
    ClientDataSet &det = *DataSetLancamentoDet;
    ClientDataSet &contas = *DataSetContaBaixa;
    const auto gatilho = [&](const char *alteracao) {
        Chamar(Classe + QStringLiteral("TriggerAlterarServidor"), QString::fromLatin1(alteracao), ServidorBancoDados, TabelaLancamentoDet);
    };
    // applyUpdates(0) tolerates no errors and returns how many occurred. Turning a count above
    // zero into an exception is what makes the surrounding transaction fail as a whole; the
    // rejected changes are dropped first so they don't stay pending.
    const auto aplicar = [](ClientDataSet &ds) {
        if (ds.applyUpdates(0) > 0) {
            ds.cancelUpdates();
            throw AppError(QStringLiteral("O estorno não foi gravado."));
        }
    };

    // The guard is the session's own (a session variable on both databases): switched off before
    // the transaction and on again whatever happens in it.
    gatilho("Desabilitar");
    try {
        TransacaoServidorExecutar(Conexao(), [&] {
            // The key is taken before the reopen, which reloads the rows and loses the position.
            // The locate then finds the same instalment, or shows that it has been deleted
            // meanwhile.
            const QVariant id = det.value(QStringLiteral("ID"));
            DataSetReabrir(det);
            if (!det.locate(QStringLiteral("ID"), {id}))
                throw AppError(QStringLiteral("A parcela não existe mais."));
            det.edit();
            // Entry and account are kept in locals because the lines below blank them in the row,
            // while the balance correction further down still needs both. A null entry id reads as
            // 0.
            const qint32 lancamento = det.value(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")).toInt();
            const QVariant conta = det.value(QStringLiteral("CONTACORRENTE_ID"));
            det.setValue(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"), QVariant());
            det.setValue(QStringLiteral("OK"), QStringLiteral("Não"));
            if (Configuracao(QStringLiteral("ESTORNARLIMPARCAMPO")) == QLatin1String("Sim")) {
                for (const QString &campo : {campoData(), QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("CONTACORRENTE_ID"),
                                             QStringLiteral("OPERACAO")})
                    det.setValue(campo, QVariant());
            }
            det.post();
            aplicar(det);

            // The document as the server has it: a settlement marks it settled there.
            ClientDataSet *doc = DataSetLancamento && DataSetLancamento != &det && DataSetLancamento->isActive() ? DataSetLancamento : nullptr;
            // Refreshing is limited to a document with no edit under way and no unsent changes, so
            // the user's pending work is not disturbed.
            if (doc && doc->state() == ClientDataSet::State::Browse && doc->changeCount() == 0)
                doc->refresh();
            if (doc && doc->value(QStringLiteral("STATUS")).toString() == QLatin1String("Quitado")) {
                doc->edit();
                doc->setValue(QStringLiteral("STATUS"), QStringLiteral("Pendente"));
                doc->post();
                aplicar(*doc);
                visao().StatusMostrar(ContaReceberPagarVisao::CorPendente, true);
            }
            // Set before the callback, so a handler can read which entry is being reversed. The
            // handler runs inside the transaction: an exception from it undoes the reversal too.
            LancamentoEstornadoId = lancamento;
            if (OnEstornarLancamento)
                OnEstornarLancamento();

            if (lancamento != 0) {
                // The amount has to be fetched before the entry is deleted. It is then subtracted
                // from the balance: with a balance of 500, an entry of 100 leaves 400 and one of
                // -100 leaves 600. An instalment without an entry (id 0) skips all this.
                const Currency valor = ValorChamar(Classe + QStringLiteral("LancamentoValor"), lancamento);
                Chamar(Classe + QStringLiteral("LancamentoExcluir"), lancamento);
                DataSetReabrir(contas);
                if (!contas.locate(QStringLiteral("ID"), {conta}))
                    throw AppError(QStringLiteral("A conta corrente da baixa não foi encontrada."));
                contas.edit();
                contas.setValue(QStringLiteral("SALDO"), QVariant::fromValue(CampoValor(contas, QStringLiteral("SALDO")) - valor));
                contas.post();
                aplicar(contas);
            }
        });
    } catch (...) {
        // The guard comes back on first, ahead of the reloads, so a failure while reloading can't
        // leave it off for the session.
        gatilho("Habilitar");
        // What the transaction wrote is gone: the grid and the balances as the server has them.
        const QVariant id = det.isActive() ? det.value(QStringLiteral("ID")) : QVariant();
        if (DataSetLancamento && DataSetLancamento != &det && DataSetLancamento->isActive())
            DataSetLancamento->cancelUpdates();
        DataSetReabrir(contas);
        gradeRecarregar(id);
        throw;
    }
    gatilho("Habilitar");
}

// Starts from the current row and changes up to QtdReplicar unsettled rows below it. Text that
// isn't a number converts to 0 and changes nothing. The cursor is left where the walk ended, not
// on the source row.
void TContaReceberPagar::ReplicarLancamento(const QString &Field, const QString &QtdReplicar)
{
    ClientDataSet &det = *DataSetLancamentoDet;
    // The grid column is a lookup, so the value copied is that of the key field behind it.
    const QString campo = Field == QLatin1String("LookupContaCorrente") ? QStringLiteral("CONTACORRENTE_ID") : Field;
    const QVariant valor = det.value(campo);
    int intervalo = 0;
    if (OnReplicarLancamento)
        OnReplicarLancamento(Field, intervalo);
    const bool data = campo.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) == 0
                      || campo.compare(QLatin1String("PERIODOINICIO"), Qt::CaseInsensitive) == 0
                      || campo.compare(QLatin1String("PERIODOFIM"), Qt::CaseInsensitive) == 0;
    const int quantidade = QtdReplicar.trimmed().toInt();

    det.next();
    int k = 1;
    while (!det.eof() && k <= quantidade) {
        // Settled rows are passed over without advancing k, so they use up neither the quantity
        // nor a month. From 10 January with quantity 2 and rows open, settled, open, the open ones
        // get 10 February and 10 March.
        if (det.value(QStringLiteral("OK")).toString() == QStringLiteral("Não")) {
            det.edit();
            // Dates are counted from the source row, not from the previous one. With an interval
            // of 2 the rows get 2, 4, 6 months more; an interval of 0 or less means one month per
            // row. A null date is copied as null.
            if (data)
                det.setValue(campo, valor.isNull() ? QVariant() : QVariant(Dates::addMonths(valor.toDate(), intervalo > 0 ? k * intervalo : k)));
            else
                det.setValue(campo, valor);
            ++k;
        }
        det.next();
    }
    det.checkBrowseMode();
}

/*
 * Hands out consecutive numbers from a counter kept per configuration, taking them from the
 * database in blocks. Proximo serves from the block in memory and calls BlocoTirar when it is used
 * up; BlocoTirar runs BlocoTirarUmaVez in a transaction and tries again after an update conflict.
 */
#include "server/services/documents/NossoNumeroBlocos.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/services/documents/BoletoProcessador.h"

#include <QThread>

namespace {

// The counter is text (an agency may start it where its bank's range begins); empty counts as 0.
const QString Contador = QStringLiteral("COALESCE(NULLIF(TRIM(nossonumero), ''), '0')");

// Adds `quantidade` to the counter and returns the new value, the block's last number, or -1 when
// no row has the id. Firebird returns it from the update itself; the other branch reads it back,
// so both its statements need the one transaction BlocoTirar provides.
qint64 BlocoTirarUmaVez(Connection &c, const QVariantMap &parametros)
{
    if (c.kind() == DatabaseKind::Firebird) {
        Reader r = c.query(QStringLiteral("UPDATE boleto_configuracaos SET nossonumero = CAST(CAST(%1 AS BIGINT) + CAST(:quantidade AS BIGINT) AS VARCHAR(20)) "
                                          "WHERE id = :id RETURNING CAST(nossonumero AS BIGINT) AS ultimo")
                               .arg(Contador),
                           parametros);
        return r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() : -1;
    }
    // The update locks the configuration's row until the commit: no other job reads it in between.
    c.execute(QStringLiteral("UPDATE boleto_configuracaos SET nossonumero = CAST(CAST(%1 AS UNSIGNED) + :quantidade AS CHAR) "
                             "WHERE id = :id")
                  .arg(Contador),
              parametros);
    Reader r = c.query(QStringLiteral("SELECT CAST(nossonumero AS UNSIGNED) AS ultimo FROM boleto_configuracaos WHERE id = :id"),
                       {{QStringLiteral("id"), parametros.value(QStringLiteral("id"))}});
    return r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() : -1;
}

} // namespace

qint64 NossoNumeroBlocos::Proximo(qint64 configuracaoId)
{
    Bloco &bloco = m_blocos[configuracaoId];
    if (bloco.proximo > bloco.ultimo) {
        // take removes the forecast, so a later block holds one number unless a new forecast is
        // set. With the counter at 100 and 5 foreseen, the update gives 105 and the block runs
        // from 101 to 105.
        const qint64 quantidade = qMax<qint64>(1, m_previstos.take(configuracaoId));
        bloco.ultimo = BlocoTirar(m_conexao, configuracaoId, quantidade);
        bloco.proximo = bloco.ultimo - quantidade + 1;
    }
    return bloco.proximo++;
}

qint64 NossoNumeroBlocos::BlocoTirar(Connection &c, qint64 configuracaoId, qint64 quantidade)
{
    const QVariantMap parametros{{QStringLiteral("id"), configuracaoId}, {QStringLiteral("quantidade"), quantidade}};
    for (int tentativa = 0;; ++tentativa) {
        // Commit and rollback happen here only if begin reports that the transaction is this
        // method's own; otherwise they are left to the caller.
        const bool minha = c.begin();
        try {
            const qint64 ultimo = BlocoTirarUmaVez(c, parametros);
            if (ultimo < 0)
                throw AppError(QStringLiteral("Configuração de boleto não encontrada: %1").arg(configuracaoId));
            if (minha)
                c.commit();
            return ultimo;
        } catch (const DatabaseError &e) {
            if (minha)
                c.rollback();
            // Inside a caller's transaction there is no second try, as that would need a rollback
            // of the caller's work. Otherwise a conflict is tried six times in all, with waits of
            // 20, 40, 60, 80 and 100 ms between, and the sixth failure is thrown.
            if (!minha || !BoletoProcessador::ConflitoAtualizacao(c, e) || tentativa >= 5)
                throw;
            QThread::msleep(20 * (tentativa + 1));
        } catch (...) {
            if (minha)
                c.rollback();
            throw;
        }
    }
}

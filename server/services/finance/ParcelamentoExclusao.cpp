/*
 * Hooks a check into the rules of the instalment-plan provider that counts the documents using a
 * plan and throws when there are some, which stops the deletion.
 */
#include "server/services/finance/ParcelamentoExclusao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/packet/Delta.h"
#include "server/core/RegrasProvider.h"

namespace {

void exclusaoVerificar(Connection &conexao, const Delta &delta)
{
    const int id = delta.fieldIndex(QStringLiteral("id"));
    for (const DeltaRecord &registro : delta.records) {
        // Inserts and changes pass untouched, as does a delta without an "id" column.
        if (registro.kind != DeltaKind::Delete || id < 0)
            continue;
        // The key comes from the old values, the record as it was before the deletion.
        const QVariant plano = registro.oldValues.value(id);
        const auto documentos = [&conexao, &plano](const char *tabela) {
            Reader r = conexao.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE parcelamento_id = :id").arg(QLatin1String(tabela)),
                                     {{QStringLiteral("id"), plano}});
            return r.next() ? r.value(0).toLongLong() : 0;
        };
        // Both tables are counted before deciding, so the message can give both figures.
        const qint64 receber = documentos("contarecebers");
        const qint64 pagar = documentos("contapagars");
        if (receber > 0 || pagar > 0)
            throw AppError(QStringLiteral("Este parcelamento não pode ser excluído,\r\npois está sendo usado em %1 conta(s) a receber e %2 conta(s) a pagar.")
                               .arg(receber)
                               .arg(pagar));
    }
}

} // namespace

void ParcelamentoExclusaoRegistrar()
{
    RegrasProvider::RegraRegistrar(QStringLiteral("dspParcelamento"), {{}, {}, exclusaoVerificar});
}

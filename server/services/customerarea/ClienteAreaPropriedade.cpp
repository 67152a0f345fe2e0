/*
 * Decides whether an id belongs to the person a customer-area session acts for. The owner and
 * tenant checks compare the id with the one held in ClienteAreaPessoa; the two instalment checks
 * join the instalment to its parent receivable or payable and ask whether a row fits both the id
 * and the person. An id that fits nothing gives false, not an error.
 */
#include "server/services/customerarea/ClienteAreaPropriedade.h"

#include "platform/data/Connection.h"

#include <QStringList>

namespace {

bool Existe(Connection &c, const QString &sql, const QVariantMap &parametros)
{
    Reader r = c.query(sql, parametros);
    return r.next();
}

} // namespace

bool ProprietarioDaPessoa(const ClienteAreaPessoa &pessoa, qint64 proprietarioId)
{
    return proprietarioId > 0 && proprietarioId == pessoa.ProprietarioId;
}

bool InquilinoCompradorDaPessoa(const ClienteAreaPessoa &pessoa, qint64 inquilinoCompradorId)
{
    return inquilinoCompradorId > 0 && inquilinoCompradorId == pessoa.InquilinoCompradorId;
}

bool ParcelaReceberDaPessoa(Connection &c, const ClienteAreaPessoa &pessoa, qint64 parcelaId)
{
    if (parcelaId <= 0 || !pessoa.Definida())
        return false;
    QStringList pagador;
    QVariantMap parametros{{QStringLiteral("parcela_id"), parcelaId}};
    // Only an id above 0 adds its condition, and at least one must, or the SQL would end in "AND
    // ()". A person with tenant 7 and owner 9 gets two conditions joined by OR.
    if (pessoa.InquilinoCompradorId > 0) {
        pagador << QStringLiteral("contarecebers.inquilinocomprador_id = :inquilinocomprador_id");
        parametros.insert(QStringLiteral("inquilinocomprador_id"), pessoa.InquilinoCompradorId);
    }
    if (pessoa.ProprietarioId > 0) {
        pagador << QStringLiteral("contarecebers.proprietario_id = :proprietario_id");
        parametros.insert(QStringLiteral("proprietario_id"), pessoa.ProprietarioId);
    }
    // The parentheses around %1 matter: AND binds tighter than OR, so without them the owner
    // condition alone would match, whatever the instalment id.
    return Existe(c,
                  QStringLiteral("SELECT contareceber_parcelas.id FROM contareceber_parcelas INNER JOIN contarecebers "
                                 "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                 "WHERE contareceber_parcelas.id = :parcela_id AND (%1)")
                      .arg(pagador.join(QStringLiteral(" OR "))),
                  parametros);
}

bool ParcelaPagarDaPessoa(Connection &c, const ClienteAreaPessoa &pessoa, qint64 parcelaId)
{
    if (parcelaId <= 0 || pessoa.ProprietarioId <= 0)
        return false;
    return Existe(c,
                  QStringLiteral("SELECT contapagar_parcelas.id FROM contapagar_parcelas INNER JOIN contapagars "
                                 "ON contapagars.id = contapagar_parcelas.contapagar_id "
                                 "WHERE contapagar_parcelas.id = :parcela_id AND contapagars.proprietario_id = :proprietario_id"),
                  {{QStringLiteral("parcela_id"), parcelaId}, {QStringLiteral("proprietario_id"), pessoa.ProprietarioId}});
}

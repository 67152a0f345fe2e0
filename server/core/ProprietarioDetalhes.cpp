/*
 * Checks that the session's user may see an owner before that owner's sub-records are read or
 * written. Both entry points let administrators pass, then take the owner ids from the open
 * parameters or the delta's rows. Each id is tested with a query on the owners narrowed by
 * DireitosLeitura, and no row means refusal.
 */
#include "server/core/ProprietarioDetalhes.h"

#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/packet/Delta.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/DireitosProvider.h"
#include "server/core/DireitosSessao.h"

namespace ProprietarioDetalhes {

namespace {

bool administrador()
{
    return DireitosProvider::AcessoProprietarios(DireitosSessao::Atuais()) == DireitosProvider::ProprietarioAcesso::Administrador;
}

// The owner is one the user may see: read through the same rules as every read of the owners.
void visivelExigir(Connection &conexao, const QVariant &proprietario)
{
    const QString sql = DireitosLeitura::Consulta(QStringLiteral("SELECT id FROM proprietarios WHERE id = :id"), conexao.kind());
    Reader linha = conexao.query(sql, {{QStringLiteral("id"), proprietario.toLongLong()}});
    if (!linha.next())
        throw AppError(DireitosProvider::ConsultaRecusada(TelasSistema::Proprietario));
}

} // namespace

void AntesAbrir(Connection &conexao, const QVariantMap &parametros)
{
    if (administrador())
        return;
    QVariant proprietario;
    // The map runs in key order, so with both names in lower case "proprietario_id" comes after
    // "id" and wins. If neither is given the value stays invalid and is looked up as id 0.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (it.key().compare(QLatin1String("proprietario_id"), Qt::CaseInsensitive) == 0
            || it.key().compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            proprietario = it.value();
    visivelExigir(conexao, proprietario);
}

void AntesGravar(Connection &conexao, const Delta &delta)
{
    if (administrador() || delta.records.isEmpty())
        return;
    const int coluna = delta.fieldIndex(QStringLiteral("proprietario_id"));
    if (coluna < 0)
        throw AppError(DireitosProvider::ConsultaRecusada(TelasSistema::Proprietario));
    // Moving a row from owner 5 to owner 9 needs both to be visible. A side without a value, such
    // as the old one of an insert, is skipped.
    for (const DeltaRecord &registro : delta.records)
        for (const QVariant &dono : {registro.oldValues.value(coluna), registro.currentValue(coluna)})
            if (dono.isValid() && !dono.isNull())
                visivelExigir(conexao, dono);
}

} // namespace ProprietarioDetalhes

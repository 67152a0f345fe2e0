/*
 * Serves the neighbourhood choosers and carries a neighbourhood's new name into the tables that
 * keep it as text. The reads pass the session's main connection to the shared queries of
 * BairrosConsultas; the rename runs its own two updates in one transaction. Registrar ties the
 * methods to their call names and rights.
 */
#include "server/services/property/TServidorBairro.h"

#include "common/TelasSistema.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/property/BairrosConsultas.h"

DataPacket TServidorBairro::Bairros(QString Cidades)
{
    return BairrosConsultar(SessaoServidor::ConexaoPrincipal(), Cidades);
}

DataPacket TServidorBairro::Cidades()
{
    return CidadesConsultar(SessaoServidor::ConexaoPrincipal());
}

QString TServidorBairro::CidadeUf(qint32 BairroId)
{
    return CidadeUfConsultar(SessaoServidor::ConexaoPrincipal(), BairroId);
}

void TServidorBairro::BairroAtualizar(QString BairroNovo, QString BairroAntigo, QString Cidade, QString Uf)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // Both updates share this map, so their placeholders must keep these four names. City and
    // state are part of the match: renaming "Centro" in Santos leaves the "Centro" of Campinas
    // alone.
    const QVariantMap parametros{{QStringLiteral("bairronovo"), BairroNovo},
                                 {QStringLiteral("bairroantigo"), BairroAntigo},
                                 {QStringLiteral("cidade"), Cidade},
                                 {QStringLiteral("uf"), Uf}};
    // A failed rename must not look done: the error reaches the caller.
    TransacaoExecutarPropagar(conexao, [&] {
        // The derived table lets MySQL read the table it updates.
        conexao.execute(QStringLiteral("UPDATE imovels SET bairro = :bairronovo WHERE id IN (SELECT id FROM (SELECT id FROM imovels "
                                       "WHERE bairro = :bairroantigo AND cidade = :cidade AND uf = :uf) AS i)"),
                        parametros);
        // No derived table is needed here, since the condition reads only the row being updated.
        // The bairros table itself is not touched by this method.
        conexao.execute(QStringLiteral("UPDATE precadastro_perfil_bairros SET bairro = :bairronovo WHERE bairro = :bairroantigo "
                                       "AND cidade = :cidade AND uf = :uf"),
                        parametros);
    });
}

void TServidorBairro::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    // The three reads carry Direito::Livre(); the rename, which writes to many rows at once, asks
    // for the alteration right on the neighbourhoods' screen.
    registro.registerClass<TServidorBairro>(nome)
        .method(QStringLiteral("Bairros"), &TServidorBairro::Bairros, Direito::Livre())
        .method(QStringLiteral("Cidades"), &TServidorBairro::Cidades, Direito::Livre())
        .method(QStringLiteral("CidadeUf"), &TServidorBairro::CidadeUf, Direito::Livre())
        .method(QStringLiteral("BairroAtualizar"), &TServidorBairro::BairroAtualizar, Direito(TelasSistema::Bairros, A::Alteracao));
}

/*
 * Supplies extra SQL conditions, keyed by table name, for the reads of four providers. Registrar
 * hands over the functions and not their results, so the session's rights are read when a rule is
 * run and not when it is registered. An empty map means that the rule adds no condition.
 */
#include "server/services/people/CentralAcesso.h"

#include "server/core/DireitosSessao.h"
#include "server/core/RegrasProvider.h"

#include <QHash>

namespace CentralAcesso {

namespace {

using Condicoes = QHash<QString, QString>;

Condicoes inbox()
{
    const DireitosUsuario &d = DireitosSessao::Atuais();
    // Without a broker linked to the user there is nothing to narrow.
    if (d.corretorId <= 0)
        return {};
    // For user 7, a row addressed to 7 stays whatever its note; a row addressed to 9 stays only if
    // its note has no precadastro_id.
    return {{QStringLiteral("anotacao_enviados"),
             QStringLiteral("(usuario_id = %1 OR anotacao_id NOT IN (SELECT id FROM anotacaos WHERE precadastro_id IS NOT NULL))")
                 .arg(d.usuarioId)}};
}

Condicoes descricao()
{
    const DireitosUsuario &d = DireitosSessao::Atuais();
    if (d.corretorId <= 0)
        return {};
    // Any one of three grounds is enough: the note has no lead, it carries the user's id, or it
    // was sent to him. The single arg call fills both places of %1.
    return {{QStringLiteral("anotacaos"), QStringLiteral("(precadastro_id IS NULL OR usuario_id = %1 OR id IN (SELECT anotacao_id FROM "
                                                         "anotacao_enviados WHERE usuario_id = %1))")
                                              .arg(d.usuarioId)}};
}

Condicoes aniversariantes()
{
    const DireitosUsuario &d = DireitosSessao::Atuais();
    if (d.corretorId <= 0)
        return {};
    // An owner is reached through his share in a property and that property's commission rows,
    // whatever the broker's role in them.
    Condicoes c{{QStringLiteral("proprietarios"),
                 QStringLiteral("id IN (SELECT imovel_partilhas.proprietario_id FROM imovel_partilhas INNER JOIN imovel_comissaos ON "
                                "imovel_partilhas.imovel_id = imovel_comissaos.imovel_id WHERE imovel_comissaos.corretor_id = %1)")
                     .arg(d.corretorId)},
                {QStringLiteral("precadastros"), QStringLiteral("corretor_id = %1").arg(d.corretorId)}};
    // These tables need a condition that is false for every row; left out of the map, they would
    // get no condition at all.
    for (const char *tabela : {"outros", "inquilinocompradors", "corretors", "fiadoravalistas"})
        c.insert(QString::fromLatin1(tabela), QStringLiteral("1 = 0"));
    return c;
}

Condicoes contas()
{
    if (DireitosSessao::Atuais().AdmOuAdmFuncao())
        return {};
    // A missing password may be stored as NULL or as empty text, and an equality test alone would
    // lose the NULL rows.
    return {{QStringLiteral("contacorrentes"), QStringLiteral("(senha IS NULL OR senha = '')")}};
}

} // namespace

void Registrar()
{
    // The inbox names each note's record: a record of a screen the user may not consult is left
    // unnamed, the note still listed.
    RegrasProvider::RegraRegistrar(QStringLiteral("MdspCentralRelacionamento"), {{}, inbox, {}, true});
    // Only the middle slot, the read conditions, is filled. The first takes a function that
    // prepares the provider, such as a row mask, and the third a check of changes, as
    // PreCadastroAcesso uses them.
    RegrasProvider::RegraRegistrar(QStringLiteral("dspCentralRelacionamentoDescricao"), {{}, descricao, {}});
    RegrasProvider::RegraRegistrar(QStringLiteral("dspCentralRelacionamentoAniversario"), {{}, aniversariantes, {}});
    RegrasProvider::RegraRegistrar(QStringLiteral("dspContaCorrenteAgenda"), {{}, contas, {}});
}

} // namespace CentralAcesso

#include "server/core/DMDO.h"

namespace {

// The settings row, the users and their rights, the chat conversation and the providers that
// read whatever SELECT the client sends (none of them writes: no client data set binds them).
CatalogoProviders ConfiguracoesUsuarios()
{
    using F = ProviderField;
    using P = ProviderDeclaration;
    CatalogoProviders catalogo{
        P::named("dspConfiguracoes").select("SELECT * FROM parametrizacaos").writes("parametrizacaos").orderBy("id"),
        P::named("dspUsuario")
            .select("SELECT * FROM usuarios WHERE inativo = 'Não'")
            .fields({F::named("id").inKey(), F::named("senha").sized(30)})
            .writes("usuarios")
            .keyOnly()
            .options(AllowCommandText | FetchBlobsOnDemand)
            .orderBy("login"),
        P::named("dspUsuarioPermissao")
            .select("SELECT usuario_tela_id, usuario_id, usuario_grupo_id, consulta, inclusao, alteracao, exclusao,"
                    " relatorio, usuario_telas.nome AS lookuptela FROM usuario_permissaos"
                    " LEFT JOIN usuario_telas ON usuario_telas.id = usuario_permissaos.usuario_tela_id"
                    " WHERE usuario_id = :usuario_id OR usuario_grupo_id = :usuario_grupo_id")
            .fields({F::named("lookupTela")})
            .writes("usuario_permissaos")
            .orderBy("usuario_tela_id")
            .parameters({"usuario_id", "usuario_grupo_id"}),
        P::named("dspLookupUsuarioTela").select("SELECT id, nome FROM usuario_telas").writes("usuario_telas").orderBy("id"),
        P::named("dspUsuarioGrupo").select("SELECT id, nome FROM usuario_grupos").writes("usuario_grupos").orderBy("nome"),
        P::named("dspUsuarioTela").select("SELECT * FROM usuario_telas").writes("usuario_telas"),
        P::named("dspLookupUsuario")
            .select("SELECT id, corretor_id, usuario_grupo_id, administrador, login, senha, nome, email, telefone,"
                    " exibiragenda, exibiratualizacao FROM usuarios WHERE inativo = 'Não'")
            .fields({F::named("SENHA").sized(30)})
            .orderBy("login"),
        P::named("dspUsuarioLog")
            .select("SELECT ocorrencia, registro, tela, usuario_id FROM usuario_logs WHERE id = 0")
            .writes("usuario_logs"),
        // A room's messages after the last one the window read, with their ids: the window keeps
        // the highest it read. Its own SELECT only, so the room check (BatePapoRegras) holds.
        P::named("dspBatePapoConversa")
            .select("SELECT batepapos.usuario_id, mensagem, datahora, usuarios.nome, batepapos.id FROM batepapos"
                    " INNER JOIN usuarios ON usuarios.id = batepapos.usuario_id"
                    " WHERE batepapos.id > :batepapo_id AND batepapo_sala_id = :sala_id")
            .options(0)
            .orderBy("batepapos.id")
            .parameters({"batepapo_id", "sala_id"}),
        P::named("dspExecSql"),
        P::named("dspExecSql2"),
        P::named("dspExecSql3"),
        P::named("dspSQL"),
        P::named("dspExecSQL4"),
    };
    return catalogo;
}

} // namespace

const CatalogoProviders &CatalogoTDMO()
{
    static const CatalogoProviders catalogo =
        CatalogoUnir({ConfiguracoesUsuarios(), CatalogoTDMOListas(), CatalogoTDMOPesquisas(), CatalogoTDMOAgendas()});
    return catalogo;
}

/*
 * Declares, as one table, how each provider of this group reads its rows and which database table
 * its changes go to. The chained calls of a declaration give its query, key fields, order and
 * named parameters, and the function hands out the finished catalogue without running any SQL.
 * Most entries leave their writing to the table name alone; the rights provider spells out its own
 * UPDATE and INSERT, because its rows join two tables. A column added to such a query has to be
 * considered in those statements too.
 */
#include "server/core/DMD.h"

// The settings row, slip configurations, users, groups and rights, usage log, small lookups and the
// default receipt and slip templates.
const CatalogoProviders &CatalogoTDM()
{
    using F = ProviderField;
    using P = ProviderDeclaration;
    // Some entries differ in ways that matter when they are changed. dspUsuario leaves out
    // inactive users, but dspLookupUsuario does not, so a record that names an inactive user can
    // still show the login. The rights query joins its two conditions with OR, so it brings the
    // rows of the user and those of the group together. Its UPDATE leaves usuario_tela_id and
    // usuario_id alone: a right keeps its screen and user once inserted. dspSQL declares no query
    // of its own. In the two template lists, "relatorio_id <> 0" also drops rows where that column
    // is null, as SQL comparisons do.
    static const CatalogoProviders catalogo{
        P::named("dspEmpresa").select("SELECT * FROM parametrizacaos").fields({F::named("id").inKey()}).writes("parametrizacaos").keyOnly(),
        P::named("dspBoleto")
            .select("SELECT * FROM boleto_configuracaos")
            .fields({F::named("id").inKey().required(false)})
            .writes("boleto_configuracaos")
            .keyOnly(),
        P::named("dspUsuario")
            .select("SELECT id, usuario_grupo_id, corretor_id, administrador, administradorliberarfuncao, agendaposicao,"
                    " datagravacao, email, exibiragenda, exibiratualizacao, exibircalcularmultajuros, inativo, login,"
                    " loginautomatico, mensagempadrao, mensagempadraotexto, nome, relatoriocriaralterar, senha, telefone,"
                    " tema, configuracoes FROM usuarios WHERE inativo = 'Não'")
            .fields({F::named("id").inKey().required(false), F::named("login").required(false),
                     F::named("senha").sized(40).required(false)})
            .writes("usuarios")
            .keyOnly()
            .orderBy("login"),
        P::named("dspUsuarioGrupo")
            .select("SELECT id, nome FROM usuario_grupos")
            .fields({F::named("ID").inKey().required(false), F::named("NOME").required(false)})
            .writes("usuario_grupos")
            .keyOnly()
            .orderBy("nome"),
        // The rights of a user or group with the screen's name. A new row's rights not given are the
        // server's: granted to an administrator, refused to anyone else (GravacoesUsuarios).
        P::named("MdspUsuarioPermissao")
            .select("SELECT usuario_permissaos.id, usuario_permissaos.usuario_tela_id, usuario_permissaos.usuario_id,"
                    " usuario_permissaos.usuario_grupo_id, consulta, inclusao, alteracao, exclusao, relatorio,"
                    " usuario_telas.nome FROM usuario_permissaos"
                    " INNER JOIN usuario_telas ON usuario_telas.id = usuario_permissaos.usuario_tela_id"
                    " WHERE usuario_id = :usuario_id OR usuario_grupo_id = :usuario_grupo_id")
            .fields({F::named("ID").required(false), F::named("NOME").required(false)})
            .writes("usuario_permissaos")
            .orderBy("usuario_permissaos.usuario_tela_id ASC")
            .parameters({"usuario_id", "usuario_grupo_id"})
            .statements("UPDATE usuario_permissaos SET usuario_grupo_id = :usuario_grupo_id, consulta = :consulta,"
                        " inclusao = :inclusao, alteracao = :alteracao, exclusao = :exclusao, relatorio = :relatorio"
                        " WHERE id = :id",
                        "INSERT INTO usuario_permissaos (usuario_grupo_id, usuario_tela_id, usuario_id, consulta, inclusao,"
                        " alteracao, exclusao, relatorio) VALUES (:usuario_grupo_id, :usuario_tela_id, :usuario_id, :consulta,"
                        " :inclusao, :alteracao, :exclusao, :relatorio)",
                        {}),
        P::named("dspUsuarioLog")
            .select("SELECT usuario_logs.id, usuario_logs.usuario_id, ocorrencia, registro, tela, datahora, login"
                    " FROM usuario_logs INNER JOIN usuarios ON usuario_logs.usuario_id = usuarios.id"
                    " WHERE usuario_logs.usuario_id = :usuario_id")
            .writes("usuario_logs")
            .keyOnly()
            .orderBy("login, datahora, tela")
            .parameters({"usuario_id"}),
        P::named("dspLookupUsuarioTela").select("SELECT id, nome FROM usuario_telas").writes("usuario_telas").keyOnly().orderBy("id"),
        P::named("dspLookupUsuario").select("SELECT id, login, nome FROM usuarios").writes("usuarios").keyOnly().orderBy("login"),
        P::named("dspSQL").keyOnly(),
        P::named("dspLookupCorretor")
            .select("SELECT nomerazao, id FROM corretors")
            .writes("corretors")
            .keyOnly()
            .orderBy("nomerazao ASC"),
        P::named("dspLookupIndiceReajuste")
            .select("SELECT id, nome, nomeabreviado, institutopublicador FROM indicereajustes")
            .writes("indicereajustes")
            .keyOnly(),
        P::named("dspLookupDepartamento").select("SELECT id, descricao FROM departamentos").writes("departamentos").keyOnly(),
        P::named("dspLookupPlanoConta").select("SELECT id, descricao FROM planocontas").writes("planocontas").keyOnly(),
        P::named("dspLookupContaCorrente").select("SELECT id, conta FROM contacorrentes").writes("contacorrentes").keyOnly(),
        P::named("dspRelatorioReciboPadrao")
            .select("SELECT id, nome, nomearquivo FROM relatorios WHERE usuario_tela_id = 30 AND relatorio_id <> 0")
            .writes("relatorios")
            .keyOnly(),
        P::named("dspRelatorioBoletoPadrao")
            .select("SELECT id, nome, nomearquivo FROM relatorios WHERE usuario_tela_id = 28 AND relatorio_id <> 0")
            .writes("relatorios")
            .keyOnly(),
    };
    // The catalogue is a static local, built on the first call and kept until the program ends, so
    // the reference stays valid for callers. It is const and shared by them all: a change to a
    // declaration belongs in the list above.
    return catalogo;
}

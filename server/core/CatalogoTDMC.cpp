/*
 * Builds the catalogue of data providers for the registers: each entry ties a provider name to its
 * SELECT text and, where needed, to field rules, a written table, an order, parameters and the
 * tables that refer to it. Cadastros declares the entries as plain data and runs no query itself.
 * CatalogoTDMC joins them with the lists for people and properties and keeps the result for later
 * calls. Nearly all entries hold fixed SQL; the chart of accounts hands over a function instead,
 * because its text depends on the database kind. The note provider brings its own UPDATE, INSERT
 * and DELETE, built partly from the shared column list ColunasAnotacao.
 */
#include "server/core/DMDC.h"
#include "server/core/TransacaoExecutar.h"

#include <QRegularExpression>

namespace {

using F = ProviderField;
using P = ProviderDeclaration;

// The chart of accounts with its code and description in one text.
QString PlanoConta(DatabaseKind tipo)
{
    // Only the joined column varies with the database kind, so ConcatenacaoSql writes that piece
    // and the rest is fixed text. The separator keeps its single quotes inside the literal because
    // the list holds SQL expressions: codigo and descricao are columns, ' - ' is an SQL string. A
    // row with codigo 1.02 and descricao Rent thus reads "1.02 - Rent" under the alias
    // codigodescricao, the name the provider's CODIGODESCRICAO field refers to. The comma ending
    // the first piece and the one opening the last piece separate the joined column from its
    // neighbours; dropping either breaks the SELECT. codigo also stays a column of its own, and
    // the provider orders by it.
    return QStringLiteral("SELECT id, planoconta_id, icone, ")
           + ConcatenacaoSql(tipo, {QStringLiteral("codigo"), QStringLiteral("' - '"), QStringLiteral("descricao")},
                             QStringLiteral("codigodescricao"))
           + QStringLiteral(", codigo, descricao FROM planocontas");
}

// The keys of the records a note may belong to, written by its own statements.
const QString ColunasAnotacao = QStringLiteral(
    "precadastro_id, inquilinocomprador_id, proprietario_id, corretor_id, fiadoravalista_id, outro_id, imovel_id,"
    " contapagar_id, contareceber_id, locacao_id, venda_id, contacorrente_lancamento_id, contacorrente_id, empreendimento_id");

// Municipalities, districts, channels, finance registers, price and tax tables, templates and notes.
CatalogoProviders Cadastros()
{
    // Shared by the entries whose key is ID and may be left unfilled; entries that leave out
    // required(false) declare their own key field. In each SELECT with parameters, the names after
    // the colons must match the list given to parameters. For MdspAnotacao the regular expression
    // rewrites each word of ColunasAnotacao: imovel_id becomes "imovel_id = :imovel_id" in the
    // UPDATE and ":imovel_id" in the INSERT values, so columns and values keep the same order. It
    // works on a QString copy since replace changes its object. OLD_usuariopara_id finds the
    // addressee row by its former user, even when the user changes.
    const F chave = F::named("ID").inKey().required(false);
    return {
        P::named("dspMunicipio").select("SELECT id, codigo, codigonovo, nome, uf, cep FROM municipios").writes("municipios").orderBy("nome"),
        P::named("dspBairro")
            .select("SELECT bairros.id, bairros.municipio_id, bairros.nome, bairros.zona, municipios.nome AS cidade,"
                    " municipios.uf FROM bairros LEFT JOIN municipios ON municipios.id = bairros.municipio_id")
            .fields({F::named("id").inKey().required(false)})
            .writes("bairros")
            .keyOnly()
            .orderBy("bairros.nome"),
        P::named("dspVeiculoComunicacao")
            .select("SELECT * FROM veiculocomunicacaos")
            .fields({F::named("id").inKey()})
            .writes("veiculocomunicacaos")
            .keyOnly()
            .orderBy("nome")
            .referencedBy({{"FK1PRECADASTROS", "precadastros", "veiculocomunicacao_id"}}),
        P::named("dspPlanoConta")
            .select(&PlanoConta)
            .fields(F::optional({"DESCRICAO"}) + QList<F>{chave, F::named("CODIGODESCRICAO").sized(63)})
            .writes("planocontas")
            .keyOnly()
            .orderBy("codigo")
            .referencedBy({{"FK9CONTARECEBERS", "contarecebers", "planoconta_id"},
                           {"FK9CONTAPAGARS", "contapagars", "planoconta_id"},
                           {"FK1LOCACAO_EVENTOS", "locacao_eventos", "planoconta_id"},
                           {"FK6PARAMETRIZACAOS", "parametrizacaos", "locacao_planoconta_id"},
                           {"FK4PARAMETRIZACAOS", "parametrizacaos", "venda_planoconta_id"},
                           // Sub-accounts would be left without their parent.
                           {"FK1PLANOCONTAS", "planocontas", "planoconta_id"}}),
        P::named("dspParcelamento")
            .select("SELECT id, indicereajuste_id, fixarvencto, intervalo, carencia, descricao, numeroparcela, vendareajusteapos,"
                    " vendabasecalculotaxa, vendataxajuros, parcelamentoparavenda, observacao FROM parcelamentos")
            .fields(F::optional({"DESCRICAO", "NUMEROPARCELA"}) + QList<F>{chave})
            .writes("parcelamentos")
            .keyOnly()
            .orderBy("descricao"),
        P::named("dspDepartamento")
            .select("SELECT id, descricao, codigo FROM departamentos")
            .fields(F::optional({"DESCRICAO"}) + QList<F>{chave})
            .writes("departamentos")
            .keyOnly()
            .orderBy("descricao")
            .referencedBy({{"FK8CONTARECEBERS", "contarecebers", "departamento_id"},
                           {"FK8CONTAPAGARS", "contapagars", "departamento_id"},
                           {"FK2LOCACAO_EVENTOS", "locacao_eventos", "departamento_id"},
                           {"FK5PARAMETRIZACAOS", "parametrizacaos", "locacao_departamento_id"},
                           {"FK3PARAMETRIZACAOS", "parametrizacaos", "venda_departamento_id"}}),
        P::named("dspBanco")
            .select("SELECT id, numero, nome FROM bancos")
            .fields({chave})
            .writes("bancos")
            .keyOnly()
            .orderBy("nome")
            .referencedBy({{"FK1CONTACORRENTES", "contacorrentes", "banco_id"},
                           {"FK1PROPRIETARIO_CONTABANCARIAS", "proprietario_contabancarias", "banco_id"}}),
        P::named("dspMoeda")
            .select("SELECT id, sigla, descricao FROM moedas")
            .fields({chave})
            .writes("moedas")
            .keyOnly()
            .orderBy("descricao")
            .referencedBy({{"FK2CONTACORRENTES", "contacorrentes", "moeda_id"}}),
        P::named("dspIndiceReajusteDet")
            .select("SELECT id, indicereajuste_id, ano, janeiro, fevereiro, marco, abril, maio, junho, julho, agosto,"
                    " setembro, outubro, novembro, dezembro FROM indicereajuste_taxas"
                    " WHERE indicereajuste_id =:indicereajuste_id")
            .fields({chave})
            .writes("indicereajuste_taxas")
            .orderBy("ano desc")
            .parameters({"indicereajuste_id"}),
        P::named("dspIndiceReajuste")
            .select("SELECT id, nome, nomeabreviado, institutopublicador, diapublicacao FROM indicereajustes")
            .fields(F::optional({"NOME", "NOMEABREVIADO", "INSTITUTOPUBLICADOR"}) + QList<F>{chave})
            .writes("indicereajustes")
            .keyOnly()
            // An index in use stays: the screen that uses it is named.
            .referencedBy({{"FK2LOCACAOS", "locacaos", "indicereajuste_id"},
                           {"FK3VENDAS", "vendas", "indicereajuste_id"},
                           {"FK2PARAMETRIZACAOS", "parametrizacaos", "locacao_indicereajuste_id"},
                           {"FK1PARCELAMENTOS", "parcelamentos", "indicereajuste_id"},
                           {"FK2VENDA_PARCELAMENTOS", "venda_parcelamentos", "indicereajuste_id"},
                           {"FK1PARAMETRIZACAOS", "parametrizacaos", "venda_indicereajuste_id"}}),
        P::named("dspEventoLocacao")
            .select("SELECT id, departamento_id, planoconta_id, nome, codigo, brevedescricao, numeroparcelas,"
                    " modoeventoinquilino, cobrarmulta, cobrarjuros, atualizarmonetariamente, modoeventoproprietario,"
                    " descontarcpmf, cobraradministracaomensal, pagamentoadministrado, observacoes, eventosomardimob, inativo"
                    " FROM locacao_eventos")
            .fields({chave})
            .writes("locacao_eventos")
            // A type with documents stays: the screen that uses it is named.
            .referencedBy({{"FK12CONTARECEBERS", "contarecebers", "locacao_evento_id"}, {"FK12CONTAPAGARS", "contapagars", "locacao_evento_id"}})
            .orderBy("nome"),
        P::named("dspEventoLocacaoPesquisa")
            // Upper on both sides: a name typed in any case finds the type on either database.
            .select("SELECT id, codigo, nome FROM locacao_eventos WHERE UPPER(nome) LIKE UPPER(:nome)")
            .writes("locacao_eventos")
            .orderBy("nome asc")
            .parameters({"nome"}),
        P::named("dspImpostoRendaTabela")
            .select("SELECT * FROM impostorendatabelas")
            .fields({F::named("id").inKey().required(false)})
            .writes("impostorendatabelas")
            .keyOnly(),
        P::named("dspImpostoRendaTabelaDet")
            .select("SELECT * FROM impostorendatabela_aliquotas WHERE impostorendatabela_id = :impostorendatabela_id")
            .fields({F::named("id").inKey().required(false)})
            .writes("impostorendatabela_aliquotas")
            .keyOnly()
            .orderBy("id")
            .parameters({"impostorendatabela_id"}),
        P::named("dspContrato").select("SELECT * FROM contratos").writes("contratos").orderBy("id"),
        P::named("dspContratoCadastro").select("SELECT * FROM contratos").writes("contratos").orderBy("id"),
        P::named("dspRelatorio")
            .select("SELECT id, relatorio_id, usuario_tela_id, nome, nomearquivo, permitiralteracao, icone,"
                    " (SELECT nome FROM relatorios pai WHERE pai.id = relatorios.relatorio_id) AS nomeparente"
                    " FROM relatorios WHERE usuario_tela_id = :usuario_tela_id")
            .fields({chave})
            .writes("relatorios")
            .keyOnly()
            .parameters({"usuario_tela_id"}),
        P::named("dspRelatorioArquivo")
            .select("SELECT * FROM relatorios WHERE id = :relatorio_id")
            .fields({F::named("id").inKey()})
            .writes("relatorios")
            .keyOnly()
            .parameters({"relatorio_id"}),
        // The subjects a note may take.
        P::named("dspAnotacaoAssunto").select("SELECT id, descricao FROM anotacao_assuntos").orderBy("descricao"),
        // The notes of any record with their addressees, one line per addressee. A change writes the
        // note and the addressee the line shows; a removal takes the note with all its addressees.
        P::named("MdspAnotacao")
            .select("SELECT anotacaos.id, anotacaos.usuario_id AS usuariode_id, anotacao_enviados.usuario_id AS usuariopara_id,"
                    " outro_id, corretor_id, precadastro_id, fiadoravalista_id, inquilinocomprador_id, imovel_id,"
                    " empreendimento_id, contacorrente_id, contacorrente_lancamento_id, venda_id, locacao_id,"
                    " contareceber_id, contapagar_id, proprietario_id, descricao, anotacaos.status, assunto,"
                    " dataemitiraviso, data, ocorrencia, lido, parcela, privado FROM anotacaos"
                    " LEFT JOIN anotacao_enviados ON anotacaos.id = anotacao_enviados.anotacao_id"
                    " WHERE (corretor_id = :corretor_id OR fiadoravalista_id = :fiadoravalista_id"
                    " OR inquilinocomprador_id = :inquilinocomprador_id OR outro_id = :outro_id"
                    " OR precadastro_id = :precadastro_id OR proprietario_id = :proprietario_id OR imovel_id = :imovel_id"
                    " OR contapagar_id = :contapagar_id OR contareceber_id = :contareceber_id OR locacao_id = :locacao_id"
                    " OR venda_id = :venda_id OR contacorrente_lancamento_id = :contacorrente_lancamento_id"
                    " OR contacorrente_id = :contacorrente_id)")
            .fields(F::optional({"ID", "DESCRICAO"}))
            .writes("anotacaos")
            .orderBy("dataemitiraviso DESC")
            .parameters({"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id",
                         "proprietario_id", "imovel_id", "contapagar_id", "contareceber_id", "locacao_id", "venda_id",
                         "contacorrente_lancamento_id", "contacorrente_id"})
            .statements("UPDATE anotacaos SET " + QString(ColunasAnotacao).replace(QRegularExpression("(\\w+)"), "\\1 = :\\1") +
                            ", data = :data, descricao = :descricao, status = :status, assunto = :assunto,"
                            " dataemitiraviso = :dataemitiraviso, ocorrencia = :ocorrencia, parcela = :parcela,"
                            " privado = :privado, usuario_id = :usuariode_id WHERE id = :id;\n"
                            "UPDATE anotacao_enviados SET lido = :lido, usuario_id = :usuariopara_id"
                            " WHERE anotacao_id = :id AND usuario_id = :OLD_usuariopara_id",
                        "INSERT INTO anotacaos (id, " + ColunasAnotacao +
                            ", status, assunto, data, descricao, dataemitiraviso, ocorrencia, parcela, privado, usuario_id)"
                            " VALUES (:id, " + QString(ColunasAnotacao).replace(QRegularExpression("(\\w+)"), ":\\1") +
                            ", :status, :assunto, :data, :descricao, :dataemitiraviso, :ocorrencia, :parcela, :privado,"
                            " :usuariode_id);\n"
                            "INSERT INTO anotacao_enviados (anotacao_id, usuario_id, lido) VALUES (:id, :usuariopara_id, :lido)",
                        "DELETE FROM anotacao_enviados WHERE anotacao_id = :id;\nDELETE FROM anotacaos WHERE id = :id"),
    };
}

} // namespace

// Gives callers the complete catalogue by const reference, so they can read it but not alter it,
// and no copy is made on return. The reference stays good until the static objects are destroyed
// at program end. The first call belongs after this unit's namespace-scope objects are set up,
// because Cadastros reads ColunasAnotacao while building the note statements; a call from another
// unit's static initialiser could come before that. A new register goes into the list in Cadastros
// and needs no change here, while a whole new group of providers needs its own function added to
// the joined list.
const CatalogoProviders &CatalogoTDMC()
{
    // The function-local static is built on the first call and reused afterwards, so the SQL texts
    // and regular expression replacements are worked out once. The language makes concurrent first
    // calls wait for a single initialisation, and if building throws, the next call tries again.
    // The braced list is evaluated from left to right: people, then properties, then the registers
    // above. Nothing here depends on a database connection: PlanoConta is stored as a function
    // pointer and receives the DatabaseKind when it is called, so the one stored catalogue isn't
    // tied to a single kind. An entry that needs different text per database should follow that
    // pattern, not choose a dialect while the list is built.
    static const CatalogoProviders catalogo = CatalogoUnir({CatalogoTDMCPessoas(), CatalogoTDMCImoveis(), Cadastros()});
    return catalogo;
}

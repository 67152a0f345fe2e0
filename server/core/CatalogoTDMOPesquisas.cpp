/*
 * Builds the search and e-mail recipient queries. Those whose text depends on the database or is
 * assembled from several tables are functions taking a DatabaseKind, which CatalogoTDMOPesquisas
 * hands to the providers by address; the rest are plain texts in the list. The person searches
 * make one SELECT per table and join them with UNION, marking each row with its table in
 * tipocadastro. The rental, sale and property searches share EnderecoImovel for the address. The
 * small helpers before the list state complete fields for dspPesquisaLocacao, while other
 * providers adjust single fields by name.
 */
#include "server/core/CatalogoSql.h"
#include "server/core/DMDO.h"
#include "server/core/TransacaoExecutar.h"

#include <QStringList>

namespace {

using F = ProviderField;
using P = ProviderDeclaration;

// Each name is used as the table to read, as the tipocadastro value of its rows and, for
// precadastros, in the comparison that picks the corretor_id column. A table added here must have
// every column PesquisaTodos lists.
const char *const TabelasPessoas[] = {"proprietarios", "fiadoravalistas", "corretors", "outros", "inquilinocompradors", "precadastros"};

// Every active person of the six person tables by name, with the table each comes from.
QString PesquisaTodos(DatabaseKind tipo)
{
    QStringList partes;
    for (const char *tabela : TabelasPessoas) {
        // Only the leads give their real corretor_id; the other five tables, corretors included,
        // give 0 so that the column exists in every branch of the UNION. The cast makes that 0 an
        // integer on the other databases. MySQL gets the bare 0, since its CAST has no plain
        // INTEGER target.
        const QString corretor = QLatin1String(tabela) == QLatin1String("precadastros") ? QStringLiteral("corretor_id")
                                 : tipo == DatabaseKind::MySQL                         ? QStringLiteral("0")
                                                                                       : QStringLiteral("CAST(0 AS INTEGER)");
        // UNION pairs columns by position, so all branches must keep this one order. The provider
        // also sorts by position: "14, 1" is codigo and then id, and a column put in before codigo
        // would silently change the sort. The % in LIKE survives arg() because no digit follows
        // it. That pattern accepts any name, even an empty one, but a NULL nomerazao fails it and
        // the person is left out.
        partes << QStringLiteral("SELECT id, %1 AS corretor_id, nomerazao, apelidofantasia, endereco, cidade, bairro, uf, cep,"
                                 " email1, telefone1, cpfcnpj, rgie, codigo, datanascimento, telefone2, telefone3, email2, tfj,"
                                 " sexo, numero, complemento, inativo, recado, %2 AS tipocadastro FROM %3"
                                 " WHERE (inativo) = ('Não') AND UPPER (nomerazao) LIKE UPPER ('%')")
                      .arg(corretor, CatalogoSql::Texto(tipo, QLatin1String(tabela), 21), QLatin1String(tabela));
    }
    // UNION removes rows that are equal in every column. tipocadastro keeps people of different
    // tables apart, so owner 5 and broker 5 both remain even if all their other data agree. For
    // the same reason id alone does not identify a row of the result: it takes id together with
    // tipocadastro.
    return partes.join(QStringLiteral(" UNION "));
}

// Active tenants and buyers and leads by name.
QString PesquisaPadrao(DatabaseKind tipo)
{
    QStringList partes;
    // Here both tables supply their own corretor_id, whereas PesquisaTodos gives 0 for
    // inquilinocompradors. arg() does not shorten '%%', so both signs reach the database, where
    // they match the same names as a single one. As in PesquisaTodos, NULL names fall out.
    for (const char *tabela : {"inquilinocompradors", "precadastros"})
        partes << QStringLiteral("SELECT id, nomerazao, apelidofantasia, endereco, cidade, bairro, uf, cep, email1, telefone1,"
                                 " cpfcnpj, rgie, codigo, datanascimento, telefone2, telefone3, email2, tfj, sexo, numero,"
                                 " complemento, inativo, recado, corretor_id, %1 AS tipocadastro FROM %2"
                                 " WHERE (inativo) = ('Não') and UPPER (nomerazao) LIKE UPPER ('%%')")
                      .arg(CatalogoSql::Texto(tipo, QLatin1String(tabela), 21), QLatin1String(tabela));
    // Two branches make a single UNION. The provider sets no order for it, so callers cannot count
    // on tenants coming before leads.
    return partes.join(QStringLiteral(" UNION "));
}

// The e-mails of one person: each table's own key holds the person's id, the other five 0, and
// the client asks with the person's key and 0 for the others.
QString Email(DatabaseKind tipo)
{
    // The order fixes the column positions of every branch, and chaves[i] must be the key that
    // belongs to tabelas[i].
    static const char *const chaves[] = {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id",
                                         "proprietario_id"};
    // Paired by index with chaves: position 2, for instance, is inquilinocomprador_id and
    // inquilinocompradors. Reordering only one of the arrays would put a person's id under another
    // table's key, and the search would return the wrong person without any error.
    static const char *const tabelas[] = {"corretors", "fiadoravalistas", "inquilinocompradors", "outros", "precadastros",
                                          "proprietarios"};
    QStringList partes;
    // The 6 is the length of both arrays and is repeated in the inner loop. A seventh kind of
    // person needs both arrays, both loops, the WHERE below and the parameters of dspEmail changed
    // together.
    for (int t = 0; t < 6; ++t) {
        // Started anew for each table, so that a branch carries exactly its own six key columns.
        QStringList colunas;
        // For t = 1 this gives "0 AS corretor_id, id AS fiadoravalista_id, 0 AS
        // inquilinocomprador_id" and so on. The brackets round the choice are needed: without them
        // the AS and the name would be added to the "0" alone.
        for (int c = 0; c < 6; ++c)
            colunas << (c == t ? QStringLiteral("id") : QStringLiteral("0")) + QStringLiteral(" AS ") + QLatin1String(chaves[c]);
        // The three values go in with a single arg() call, which replaces the markers in one pass
        // and never searches the inserted text for more. inativo is delivered but not tested, so
        // unlike the name searches this one also finds inactive people.
        partes << QStringLiteral("SELECT %1, email1, email2, inativo, nomerazao, %2 AS tipocadastro FROM %3")
                      .arg(colunas.join(QStringLiteral(", ")), CatalogoSql::Texto(tipo, QLatin1String(tabelas[t]), 21),
                           QLatin1String(tabelas[t]));
    }
    // The outer SELECT is needed because a WHERE cannot use the column aliases of its own SELECT,
    // and MySQL demands a name, here pessoas, for such an inner table. All six keys must agree.
    // Asking with corretor_id 7 and 0 for the rest finds broker 7, as owner 7 has 0 under
    // corretor_id and 7 under proprietario_id. A parameter left NULL equals nothing, so it empties
    // the result; unused keys have to be sent as 0.
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") pessoas WHERE corretor_id = :corretor_id AND (fiadoravalista_id = :fiadoravalista_id)"
                          " AND (inquilinocomprador_id = :inquilinocomprador_id) AND (outro_id = :outro_id)"
                          " AND (precadastro_id = :precadastro_id) AND (proprietario_id = :proprietario_id)");
}

// "Rua Sol, 10": the property's street and number.
QString EnderecoImovel(DatabaseKind tipo, const QString &alias)
{
    // The columns are qualified with imovels, so a calling query must join that table under its
    // own name, not an alias. COALESCE covers only the number: a property without one gives "Rua
    // Sol, ", while a NULL type or street leaves the whole address NULL. The alias becomes the
    // name under which the caller's row delivers the address.
    return ConcatenacaoSql(tipo,
                           {QStringLiteral("tipoendereco"), QStringLiteral("' '"), QStringLiteral("imovels.endereco"),
                            QStringLiteral("', '"), QStringLiteral("COALESCE(imovels.numero, '')")},
                           alias);
}

// Rentals with their property, as the module builds it at creation.
QString PesquisaLocacao(DatabaseKind tipo)
{
    // Column order carries meaning, as two names occur twice. The two imovel_id are equal through
    // the join, but the two valorlocacao are different amounts: the property's comes first, the
    // contract's later, and swapping them would change the value delivered. The contract's status
    // is not tested, so ended rentals appear as well, and imovels.status is the property's. The
    // LEFT JOIN keeps properties that belong to no empreendimento.
    return QStringLiteral("SELECT imovels.id AS imovel_id, ")
           + EnderecoImovel(tipo, QStringLiteral("ENDERECO"))
           + QStringLiteral(", bairro, cidade, uf, cep, tipo, guia, chavesquadro, imovels.valorlocacao"
                            ", valorvenda, dormitorio, banheiro, suite, vaga, construida, complemento"
                            ", empreendimentos.nome AS empreendimento_nome, terrenoladoesquerdo"
                            ", terrenoladodireito, terrenototalm2, valorcondominio, codigo"
                            ", imovels.status, imovel_subtipo_id, locacaos.id AS locacao_id"
                            ", locacaos.imovel_id, contratonumero, datacontrato, locacaos.valorlocacao"
                            ", tipogarantia, descricaogarantia, numeromoradores, finalidadelocacao"
                            ", datacontratofinal FROM locacaos INNER JOIN imovels "
                            "ON locacaos.imovel_id = imovels.id LEFT JOIN empreendimentos "
                            "ON imovels.empreendimento_id = empreendimentos.id");
}

// Sales with their property, one row per sale whatever its state, since there is no WHERE. The
// price is the sale's own, vendas.valorvenda, not the one the property is offered at, and status
// is the property's. Unlike the rental search it also delivers numero as a separate column beside
// the joined address. Columns without a prefix must exist in only one of the three joined tables,
// so a new one that two of them share needs its table's name.
QString PesquisaVenda(DatabaseKind tipo)
{
    return QStringLiteral("SELECT imovels.id AS imovel_id, vendas.id AS venda_id, imovel_subtipo_id, ")
           + EnderecoImovel(tipo, QStringLiteral("endereco"))
           + QStringLiteral(", complemento, bairro, cidade, uf, cep, tipo, guia, chavesquadro, vendas.valorvenda, dormitorio,"
                            " construida, valorcondominio, codigo, banheiro, suite, vaga, imovels.status, datacontrato,"
                            " descricaoimovel, contratonumero, datacontratofinal, terrenoladodireito, terrenoladoesquerdo,"
                            " terrenototalm2, numero FROM vendas INNER JOIN imovels ON vendas.imovel_id = imovels.id"
                            " LEFT JOIN empreendimentos ON imovels.empreendimento_id = empreendimentos.id");
}

// Properties with their subtype and empreendimento. The INNER JOIN leaves out a property without a
// valid subtype, while a missing empreendimento only leaves its name NULL. imovels.tipo needs its
// prefix because imovel_subtipos has a tipo too. Inactive properties are included and can be told
// by the inativo column. The empreendimento's name arrives simply as nome, not as
// empreendimento_nome as in PesquisaLocacao.
QString PesquisaImovel(DatabaseKind tipo)
{
    return QStringLiteral("SELECT imovels.id AS imovel_id, ")
           + EnderecoImovel(tipo, QStringLiteral("endereco"))
           + QStringLiteral(", complemento, cep, empreendimentos.nome, bairro, cidade, uf, pais, imovels.tipo, guia,"
                            " chavesquadro, valorlocacao, valorvenda, dormitorio, banheiro, suite, vaga, construida, venda,"
                            " terrenoladoesquerdo, terrenoladodireito, exclusividade, terrenofrente, terrenofundos,"
                            " terrenototalm2, locacao, datacaptacao, valorcondominio, codigo, status, temporada, valorlocacaom2,"
                            " valorvendam2, imovel_subtipos.subtipo AS subtiponome, imovels.inativo, codigoanuncio,"
                            " financiamentosinalizacao, fiador, opcaosf, deposito, imovels.empreendimento_id, imovel_subtipo_id,"
                            " parametrizacao_id, rede_parceiro_id, rede_parceiro_registro_codigo FROM imovels"
                            " INNER JOIN imovel_subtipos ON imovel_subtipos.id = imovels.imovel_subtipo_id"
                            " LEFT JOIN empreendimentos ON empreendimentos.id = imovels.empreendimento_id");
}


// Text of a field as the catalogue states it in full.
F texto(const char *nome, int tamanho, bool obrigatorio = false)
{
    // The limit is given by each caller and must hold what the SELECT can build: ENDERECO, for
    // one, is a joined text and not a single column.
    return F::column(QLatin1String(nome), FieldType::String, tamanho).required(obrigatorio);
}
// Whole number, used for keys and counts. required() is called even with false, so the outcome
// does not hang on the field's default.
F inteiro(const char *nome, bool obrigatorio = false)
{
    return F::column(QLatin1String(nome), FieldType::Integer).required(obrigatorio);
}
// Floating number for measures such as CONSTRUIDA and the TERRENO columns; amounts of money go
// through dinheiro instead.
F real(const char *nome, bool obrigatorio = false)
{
    return F::column(QLatin1String(nome), FieldType::Float).required(obrigatorio);
}
// Amount of money with two decimals. It has no obrigatorio argument and never calls required(), so
// these fields keep whatever F::column sets. The 0 stands in the place where texto passes its
// size.
F dinheiro(const char *nome)
{
    return F::column(QLatin1String(nome), FieldType::Currency, 0, 19, 2);
}
// Date field. In the rental list the contract's start is required and its end is not, so a
// contract without an end date still fits.
F data(const char *nome, bool obrigatorio = false)
{
    return F::column(QLatin1String(nome), FieldType::Date).required(obrigatorio);
}

} // namespace

// The searches of people, properties, rentals, sales, leads and finance, and the e-mail recipients.
CatalogoProviders CatalogoTDMOPesquisas()
{
    // Both finance searches give one row per instalment, settled or not; the payables deliver
    // datapagto under the name datarecto, so one reader can serve both. dspPesquisaSubTipo
    // compares tipo with seven parameters joined by OR: one left NULL matches nothing, so any
    // subset can be asked for, and EXISTS drops subtypes no property uses. In
    // dspPesquisaPreCadastro a lead with two profiles comes twice, one without a profile once, and
    // one whose status is NULL not at all, since NULL <> 'Pendente' is not true.
    return {
        P::named("dspPesquisaPadrao").select(&PesquisaPadrao),
        P::named("dspPesquisaTodos").select(&PesquisaTodos)
            .fields({F::named("UF").sized(2), F::named("EMAIL2").sized(50), F::named("TIPOCADASTRO").required()})
            .orderBy("14, 1"),
        P::named("dspPesquisaFinanceiro")
            .select("SELECT " + CatalogoSql::PessoaDoDocumento("contarecebers", "nomerazao") +
                    " AS nomerazao, contarecebers.id AS contareceber_id, contareceber_parcelas.id AS contareceber_parcela_id,"
                    " corretor_id, inquilinocomprador_id, fiadoravalista_id, proprietario_id, outro_id, precadastro_id,"
                    " venda_id, locacao_id, documento, parcela, vencimento, valorparcela, datarecto, documentoparcela"
                    " FROM contarecebers INNER JOIN contareceber_parcelas"
                    " ON contarecebers.id = contareceber_parcelas.contareceber_id"),
        // The payables' finance search: its own keys and payment date, which the receivables' provider
        // would refuse.
        P::named("dspPesquisaFinanceiroPagar")
            .select("SELECT " + CatalogoSql::PessoaDoDocumento("contapagars", "nomerazao") +
                    " AS nomerazao, contapagars.id AS contapagar_id, contapagar_parcelas.id AS contapagar_parcela_id,"
                    " corretor_id, inquilinocomprador_id, fiadoravalista_id, proprietario_id, outro_id, precadastro_id,"
                    " venda_id, locacao_id, documento, parcela, vencimento, valorparcela, datapagto AS datarecto, documentoparcela"
                    " FROM contapagars INNER JOIN contapagar_parcelas"
                    " ON contapagars.id = contapagar_parcelas.contapagar_id"),
        // Both of the rental's columns named imovel_id and valorlocacao come from the text the
        // module builds: the first of each (the property's) is the one delivered.
        P::named("dspPesquisaLocacao").select(&PesquisaLocacao)
            .fields({inteiro("LOCACAO_ID", true), inteiro("IMOVEL_ID", true), inteiro("IMOVEL_SUBTIPO_ID", true),
                     texto("ENDERECO", 50, true), texto("COMPLEMENTO", 50), texto("CIDADE", 50, true),
                     texto("BAIRRO", 50, true), texto("UF", 40, true), texto("CEP", 9), texto("EMPREENDIMENTO_NOME", 50),
                     texto("TIPO", 15, true), texto("GUIA", 15), texto("CHAVESQUADRO", 15), dinheiro("VALORVENDA"),
                     dinheiro("VALORLOCACAO"), dinheiro("VALORCONDOMINIO"), inteiro("DORMITORIO"), real("CONSTRUIDA"),
                     inteiro("CODIGO"), texto("STATUS", 10), data("DATACONTRATO", true), inteiro("CONTRATONUMERO"),
                     data("DATACONTRATOFINAL"), texto("TIPOGARANTIA", 50, true), texto("DESCRICAOGARANTIA", 3000),
                     inteiro("NUMEROMORADORES"), texto("FINALIDADELOCACAO", 150), inteiro("BANHEIRO"), inteiro("SUITE"),
                     inteiro("VAGA"), real("TERRENOTOTALM2", true), real("TERRENOLADOESQUERDO", true),
                     real("TERRENOLADODIREITO", true)}),
        P::named("dspPesquisaVenda").select(&PesquisaVenda)
            .fields(F::optional({"IMOVEL_ID", "VENDA_ID", "IMOVEL_SUBTIPO_ID", "BAIRRO", "CIDADE", "UF", "TIPO", "CODIGO",
                                 "TERRENOLADODIREITO", "TERRENOLADOESQUERDO", "TERRENOTOTALM2"})
                    + QList<F>{F::named("ENDERECO").sized(50).required(false)}),
        P::named("dspPesquisaImovel").select(&PesquisaImovel)
            .fields(F::optional({"imovel_id", "bairro", "cidade", "uf", "tipo", "terrenoladoesquerdo", "terrenoladodireito",
                                 "terrenototalm2", "codigo", "imovel_subtipo_id"})
                    + QList<F>{F::named("endereco").sized(124).required(false), F::named("valorlocacao").decimal(20, 2),
                     F::named("valorvenda").decimal(20, 2), F::named("valorcondominio").decimal(20, 2),
                     F::named("valorlocacaom2").decimal(20, 2), F::named("valorvendam2").decimal(20, 2)}),
        P::named("dspPesquisaSubTipo")
            .select("SELECT imovel_subtipos.id AS imovel_subtipo_id, subtipo, tipo FROM imovel_subtipos"
                    " WHERE (imovel_subtipos.tipo = :tipoapartamento OR imovel_subtipos.tipo = :tipocasa"
                    " OR imovel_subtipos.tipo = :tipoterreno OR imovel_subtipos.tipo = :tiporural"
                    " OR imovel_subtipos.tipo = :tipoflat OR imovel_subtipos.tipo = :tipocomercial"
                    " OR imovel_subtipos.tipo = :tipobox)"
                    " AND EXISTS (SELECT 1 FROM imovels WHERE imovels.imovel_subtipo_id = imovel_subtipos.id)")
            .orderBy("imovel_subtipos.tipo, imovel_subtipos.subtipo")
            .parameters({"tipoapartamento", "tipocasa", "tipoterreno", "tiporural", "tipoflat", "tipocomercial", "tipobox"}),
        P::named("dspPesquisaPreCadastro")
            .select("SELECT precadastros.id AS id, nomerazao, codigo, apelidofantasia, cpfcnpj, rgie, telefone1, telefone2,"
                    " email1, endereco, bairro, cep, tfj, cidade, sexo, precadastro_perfils.interessado AS interessado,"
                    " precadastro_perfils.dormitorio AS dormitorio, precadastro_perfils.areainicial AS areainicial,"
                    " precadastro_perfils.areafinal AS areafinal, precadastro_perfils.valorinicial AS valorinicial,"
                    " precadastro_perfils.valorfinal AS valorfinal, precadastro_perfils.areaterinicial AS areaterinicial,"
                    " precadastro_perfils.areaterfinal AS areaterfinal, numero, complemento, uf,"
                    " precadastro_perfils.tipoimovel AS tipoimovel, precadastro_perfils.vaga AS vaga,"
                    " precadastro_perfils.suite AS suite, origem, status"
                    ", (SELECT nomerazao FROM corretors WHERE id = precadastros.corretor_id) AS corretornome"
                    ", precadastros.rede_parceiro_registro_codigo FROM precadastros"
                    " LEFT JOIN precadastro_perfils ON precadastros.id = precadastro_perfils.precadastro_id"
                    " WHERE (inativo = 'Não') AND nomerazao LIKE ('%%') AND status <> 'Pendente'")
            .fields({F::named("valorinicial").decimal(20, 2), F::named("valorfinal").decimal(20, 2),
                     F::named("areainicial").decimal(20, 2), F::named("areafinal").decimal(20, 2),
                     F::named("areaterinicial").decimal(20, 2), F::named("areaterfinal").decimal(20, 2)}),
        P::named("dspEmail").select(&Email)
            .orderBy("nomerazao ASC")
            .parameters({"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id",
                         "proprietario_id"}),
        P::named("dspEmailProprietario")
            .select("SELECT id, codigo, nomerazao, apelidofantasia, inativo, tfj, cpfcnpj, rgie, inscmunicipal, datanascimento,"
                    " naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1, tipotelefone2, telefone2,"
                    " tipotelefone3, telefone3, email1, email2, recado, endereco, numero, complemento, bairro, cep, cidade,"
                    " uf, sexo, taxa1aluguel, repasse, taxalocacao, taxavenda, conjugenome, conjugecpf, conjugerg,"
                    " conjugedatanasc, conjugenaturalidade, conjugenacionalidade, regimebens, certidaocasamento"
                    " FROM proprietarios WHERE id = :id")
            .fields(F::optional({"NOMERAZAO"}))
            .writes("proprietarios")
            .orderBy("nomerazao ASC")
            .parameters({"id"}),
        P::named("dspEmailFiadorAvalista")
            .select("SELECT id, nomerazao, codigo, apelidofantasia, cpfcnpj, rgie, inativo, inscmunicipal, datanascimento,"
                    " naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1, tipotelefone2, telefone2,"
                    " tipotelefone3, telefone3, email1, email2, recado, regimebens, certidaocasamento, dcrazao, dcendereco,"
                    " dcbairro, dccidade, dcuf, dccnpj, dccomplemento, dcnumero, dccep, dcsalario, dcdataadmissao, endereco,"
                    " numero, complemento, bairro, cep, cidade, uf, tfj, sexo, conjugenome, conjugecpf, conjugerg,"
                    " conjugedatanasc, conjugenaturalidade, conjugenacionalidade, conjugedcrazao, conjugedcendereco,"
                    " conjugedcbairro, conjugedccidade, conjugedcuf, conjugedccep, conjugedccnpj, conjugedcdataadmissao,"
                    " conjugedcsalario, conjugedccomplemento, conjugedcnumero FROM fiadoravalistas WHERE id = :id")
            .fields(F::optional({"NOMERAZAO"}))
            .writes("fiadoravalistas")
            .orderBy("nomerazao ASC")
            .parameters({"id"}),
        P::named("dspEmailInquilinoComprador")
            .select("SELECT id, nomerazao, codigo, apelidofantasia, cpfcnpj, rgie, inscmunicipal, datanascimento,"
                    " dcdataadmissao, naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1,"
                    " tipotelefone2, telefone2, tipotelefone3, telefone3, email1, email2, recado, regimebens,"
                    " certidaocasamento, dcrazao, dcendereco, dcnumero, dccomplemento, dccep, dcbairro, dccidade, dcuf,"
                    " dccnpj, dcsalario, endereco, numero, complemento, bairro, cep, cidade, uf, tfj, inativo, sexo,"
                    " conjugenome, conjugecpf, conjugerg, conjugedatanasc, conjugenaturalidade, conjugenacionalidade,"
                    " conjugedcrazao, conjugedcendereco, conjugedcbairro, conjugedccidade, conjugedcuf, conjugedccep,"
                    " conjugedccnpj, conjugedcdataadmissao, conjugedcsalario, conjugedccomplemento, conjugedcnumero"
                    " FROM inquilinocompradors WHERE id = :id")
            .fields(F::optional({"NOMERAZAO"}) + QList<F>{F::named("EMAIL2").sized(50)})
            .writes("inquilinocompradors")
            .orderBy("NOMERAZAO asc")
            .parameters({"id"}),
        P::named("dspEmailPreCadastro")
            .select("SELECT id, corretor_id, codigo, tipotelefone1, tipotelefone2, tipotelefone3, telefone1, telefone2,"
                    " telefone3, email1, email2, recado, nomerazao, endereco, numero, complemento, bairro, cep, cidade, uf,"
                    " inativo, tfj, sexo, apelidofantasia, datagravacao FROM precadastros WHERE id = :id")
            .fields(F::optional({"NOMERAZAO"}) + QList<F>{F::named("TELEFONE1").sized(30).required(false)})
            .writes("precadastros")
            .orderBy("nomerazao ASC")
            .parameters({"id"}),
    };
}

/*
 * Builds the SQL texts for properties, leads and their related records, and gathers the base texts
 * in one list, Todas. Each search is put together from a column part and an origin part, and its
 * count reuses the same origin, so the two read the same joined tables. The base texts carry no
 * WHERE of their own, which lets a condition be appended, as the two functions ending in Sql do
 * with a property id. Nothing here runs a query.
 */
#include "common/RedeConsultas.h"

#include <QRegularExpression>

namespace RedeConsultas {

namespace {

// The entries bring their own commas, so the join adds nothing but line breaks.
QString colunasImovel()
{
    return PesquisaImovelColunas().join(QLatin1Char('\n'));
}

QString origemImovel()
{
    return PesquisaImovelOrigem().join(QLatin1Char('\n'));
}

QString colunasPreCadastro()
{
    // The corretor's name comes from a subselect rather than a join: it adds no rows, and a lead
    // with no matching corretor still appears, with a NULL name. The precadastro_perfils columns
    // are likewise NULL for a lead without a profile.
    return QStringLiteral(
        "SELECT precadastros.id AS id, precadastros.nomerazao, precadastros.codigo, precadastros.apelidofantasia, "
        "precadastros.cpfcnpj, precadastros.rgie, precadastros.telefone1, precadastros.telefone2, precadastros.email1, "
        "precadastros.endereco, precadastros.bairro, precadastros.cep, precadastros.tfj, precadastros.cidade, "
        "precadastros.sexo, precadastro_perfils.interessado AS interessado, precadastro_perfils.dormitorio AS dormitorio, "
        "precadastro_perfils.areainicial AS areainicial, precadastro_perfils.areafinal AS areafinal, "
        "precadastro_perfils.valorinicial AS valorinicial, precadastro_perfils.valorfinal AS valorfinal, "
        "precadastro_perfils.areaterinicial AS areaterinicial, precadastro_perfils.areaterfinal AS areaterfinal, "
        "precadastros.numero, precadastros.complemento, precadastros.uf, precadastro_perfils.tipoimovel AS tipoimovel, "
        "precadastro_perfils.vaga AS vaga, precadastro_perfils.suite AS suite, precadastros.origem, precadastros.status, "
        "(SELECT nomerazao FROM corretors WHERE id = precadastros.corretor_id) AS corretornome, "
        "precadastros.rede_parceiro_registro_codigo, precadastros.rede_parceiro_id AS rede_parceiro_id");
}

QString origemPreCadastro()
{
    return QStringLiteral("FROM precadastros\nLEFT JOIN precadastro_perfils\nON precadastros.id = precadastro_perfils.precadastro_id");
}

} // namespace

// The address is put together from four columns, and COALESCE turns a missing numero or
// complemento into empty text, so that a NULL in either cannot blank the whole address. "Rua",
// "Central", 10 and no complement read "Rua Central, 10 ", with the space at the end.
QStringList PesquisaImovelColunas()
{
    // DISTINCT applies to the whole row, not just to the id in parentheses. Adverts repeat a
    // property's row in the join, and the repeats collapse because no advert column is selected;
    // adding one here could bring them back. The first column has no comma and each later entry
    // starts with its own, so a new column goes after the first, comma included.
    return {QStringLiteral("SELECT "),
            QStringLiteral("DISTINCT(imovels.id) AS imovel_id"),
            QStringLiteral(", CONCAT(imovels.tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, ''), ' ', "
                           "COALESCE(imovels.complemento, '')) AS endereco"),
            QStringLiteral(", imovels.complemento"),
            QStringLiteral(", imovels.cep"),
            QStringLiteral(", empreendimentos.nome"),
            QStringLiteral(", imovels.bairro"), QStringLiteral(", imovels.cidade"), QStringLiteral(", imovels.uf"),
            QStringLiteral(", imovels.pais"), QStringLiteral(", imovels.tipo"), QStringLiteral(", imovels.guia"),
            QStringLiteral(", imovels.chavesquadro"), QStringLiteral(", imovels.valorlocacao"), QStringLiteral(", imovels.valorvenda"),
            QStringLiteral(", imovels.dormitorio"), QStringLiteral(", imovels.banheiro"), QStringLiteral(", imovels.suite"),
            QStringLiteral(", imovels.vaga"), QStringLiteral(", imovels.construida"), QStringLiteral(", imovels.venda"),
            QStringLiteral(", imovels.terrenoladoesquerdo"), QStringLiteral(", imovels.terrenoladodireito"),
            QStringLiteral(", imovels.exclusividade"), QStringLiteral(", imovels.terrenofrente"), QStringLiteral(", imovels.terrenofundos"),
            QStringLiteral(", imovels.terrenototalm2"), QStringLiteral(", imovels.locacao"), QStringLiteral(", imovels.datacaptacao"),
            QStringLiteral(", imovels.valorcondominio"), QStringLiteral(", imovels.codigo"), QStringLiteral(", imovels.status"),
            QStringLiteral(", imovels.temporada"), QStringLiteral(", imovels.valorlocacaom2"), QStringLiteral(", imovels.valorvendam2"),
            QStringLiteral(", (SELECT subtipo FROM imovel_subtipos WHERE id = imovels.imovel_subtipo_id) AS subtiponome"),
            QStringLiteral(", imovels.inativo"), QStringLiteral(", imovels.codigoanuncio"), QStringLiteral(", imovels.financiamentosinalizacao"),
            QStringLiteral(", imovels.fiador"), QStringLiteral(", imovels.opcaosf"), QStringLiteral(", imovels.deposito"),
            QStringLiteral(", imovels.empreendimento_id"), QStringLiteral(", imovels.imovel_subtipo_id"),
            QStringLiteral(", imovels.parametrizacao_id"),
            QStringLiteral(", imovels.rede_parceiro_id AS rede_parceiro_id"),
            QStringLiteral(", imovels.rede_parceiro_registro_codigo AS rede_parceiro_registro_codigo")};
}

QStringList PesquisaImovelOrigem()
{
    // The LEFT JOINs keep a property that has no development or no adverts. No column of the two
    // advert tables is selected, but a condition appended to the query can name them. Each ON
    // entry belongs to the join entry before it, so the order of the list matters.
    return {QStringLiteral("FROM imovels LEFT JOIN empreendimentos"),
            QStringLiteral("ON imovels.empreendimento_id = empreendimentos.ID"),
            QStringLiteral("LEFT JOIN imovel_anuncios"),
            QStringLiteral("ON imovels.id = imovel_anuncios.imovel_id"),
            QStringLiteral("LEFT JOIN veiculocomunicacaos"),
            QStringLiteral("ON imovel_anuncios.veiculocomunicacao_id = veiculocomunicacaos.id")};
}

QString PesquisaImovel()
{
    return colunasImovel() + QLatin1Char(' ') + origemImovel();
}

QString PesquisaImovelContagem()
{
    // Counting distinct ids keeps a property with several adverts from being counted several
    // times. Because the origin is shared with PesquisaImovel, a condition on its tables fits both
    // texts.
    return QStringLiteral("SELECT count(distinct(imovels.id)) as total ") + origemImovel();
}

QString PesquisaPreCadastro()
{
    return colunasPreCadastro() + QLatin1Char(' ') + origemPreCadastro();
}

QString PesquisaPreCadastroContagem()
{
    // A lead counts once however many profile rows join to it, and one without a profile counts
    // too.
    return QStringLiteral("SELECT count(distinct(precadastros.id)) as total ") + origemPreCadastro();
}

QString ImovelProprietariosSql(qint32 ImovelId)
{
    // This works because ImovelProprietarios ends with its joins and has no WHERE. The arg call
    // acts on the appended literal alone, and the parameter's type makes %1 a plain integer: 7
    // gives "imovel_partilhas.imovel_id = 7".
    return ImovelProprietarios() + QStringLiteral(" WHERE imovel_partilhas.imovel_id = %1 ORDER BY imovel_partilhas.id ASC").arg(ImovelId);
}

QString ImovelComissaosSql(qint32 ImovelId)
{
    // The id in the ORDER BY is the alias that ImovelComissaos gives to imovel_comissaos.id. Keep
    // that alias, since corretors has an id as well.
    return ImovelComissaos() + QStringLiteral(" WHERE imovel_id = %1 ORDER BY colaboradortipo, id").arg(ImovelId);
}

// The result has one row for each share, so a property with two owners gives two rows, and the
// INNER JOINs leave out a share whose owner or property does not exist. Columns written without a
// table name must exist in just one of the three joined tables; a second column of that name would
// make the query ambiguous.
QString ImovelProprietarios()
{
    // The property's partner comes along, so that the server can leave out what the partner withholds.
    return QStringLiteral(
        "SELECT imovel_partilhas.id as imovel_partilha_id, proprietario_id, imovel_id, proprietarios.usuario_id, porcentagem, "
        "nomerazao, proprietarios.codigo, tfj, apelidofantasia , cpfcnpj, rgie, inscmunicipal, proprietarios.inativo, sexo, "
        "datanascimento, naturalidade, nacionalidade, profissao, estadocivil, tipotelefone1, telefone1, tipotelefone2, "
        "telefone2, tipotelefone3, telefone3, email1, email2, recado, conjugenome, conjugecpf, conjugerg, conjugedatanasc, "
        "conjugenaturalidade, conjugenacionalidade, regimebens, certidaocasamento, proprietarios.endereco, "
        "proprietarios.numero, proprietarios.complemento, proprietarios.bairro, proprietarios.cep, proprietarios.cidade, "
        "proprietarios.uf, proprietarios.taxavenda, proprietarios.taxalocacao, proprietarios.repasse, "
        "proprietarios.taxa1aluguel, confidencial, imovel_partilhas.taxaadministracao, imovel_partilhas.taxaadministracaovalor, "
        "imovels.rede_parceiro_id AS rede_parceiro_id "
        "FROM imovel_partilhas INNER JOIN proprietarios ON proprietarios.id = imovel_partilhas.proprietario_id "
        "INNER JOIN imovels ON imovels.id = imovel_partilhas.imovel_id");
}

// A commission whose corretor no longer exists gives no row, because of the INNER JOIN.
QString ImovelComissaos()
{
    return QStringLiteral("SELECT imovel_comissaos.id AS id, imovel_id, corretor_id, colaboradortipo, corretors.nomerazao, "
                          "corretors.telefone1, corretors.telefone2, corretors.telefone3, corretors.email1, corretors.email2 "
                          "FROM imovel_comissaos INNER JOIN corretors ON imovel_comissaos.corretor_id = corretors.id");
}

QString ImovelMultimidias()
{
    return QStringLiteral("SELECT id, imovel_id, rede_parceiro_registro_id, capa, categoria, descricao, multimidia, posicao "
                          "FROM imovel_multimidias");
}

const QList<Consulta> &Todas()
{
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Its texts come from the functions above, which keeps a change there
    // and the list in step. The values are positional and must follow the order in which Consulta
    // takes them. Each count entry repeats the tables of its search, so a table added to an origin
    // has to be added to both entries.
    static const QList<Consulta> todas{
        {QStringLiteral("PesquisaImovel"), PesquisaImovel(), QStringLiteral("imovels"),
         {QStringLiteral("imovels"), QStringLiteral("empreendimentos"), QStringLiteral("imovel_anuncios"), QStringLiteral("veiculocomunicacaos")},
         QStringLiteral("imovels")},
        {QStringLiteral("PesquisaImovelContagem"), PesquisaImovelContagem(), QStringLiteral("imovels"),
         {QStringLiteral("imovels"), QStringLiteral("empreendimentos"), QStringLiteral("imovel_anuncios"), QStringLiteral("veiculocomunicacaos")},
         QStringLiteral("imovels")},
        {QStringLiteral("PesquisaPreCadastro"), PesquisaPreCadastro(), QStringLiteral("precadastros"),
         {QStringLiteral("precadastros"), QStringLiteral("precadastro_perfils")}, QStringLiteral("precadastros")},
        {QStringLiteral("PesquisaPreCadastroContagem"), PesquisaPreCadastroContagem(), QStringLiteral("precadastros"),
         {QStringLiteral("precadastros"), QStringLiteral("precadastro_perfils")}, QStringLiteral("precadastros")},
        {QStringLiteral("ImovelProprietarios"), ImovelProprietarios(), QStringLiteral("imovels"),
         {QStringLiteral("imovel_partilhas")}, QStringLiteral("proprietarios")},
        // A property or lead read whole, as the forms open one row of the network.
        {QStringLiteral("Imovel"), QStringLiteral("SELECT * FROM imovels"), QStringLiteral("imovels"), {QStringLiteral("imovels")},
         QStringLiteral("imovels")},
        {QStringLiteral("PreCadastro"), QStringLiteral("SELECT * FROM precadastros"), QStringLiteral("precadastros"),
         {QStringLiteral("precadastros")}, QStringLiteral("precadastros")},
        {QStringLiteral("ImovelComissaos"), ImovelComissaos(), {}, {QStringLiteral("imovel_comissaos")}, {}},
        {QStringLiteral("ImovelMultimidias"), ImovelMultimidias(), {}, {QStringLiteral("imovel_multimidias")}, {}},
    };
    return todas;
}

QString Normalizar(const QString &sql)
{
    // Line breaks, tabs and runs of spaces each become one space, so "FROM precadastros\nLEFT
    // JOIN" equals the same text on one line. Blanks inside quoted SQL literals are folded too,
    // and letter case is kept, so "select" and "SELECT" still differ.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    // The replacement changes the string in place, hence the copy of the constant argument.
    return QString(sql).replace(brancos, QStringLiteral(" ")).trimmed();
}

} // namespace RedeConsultas

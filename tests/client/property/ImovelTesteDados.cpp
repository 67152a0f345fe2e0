/*
 * Builds filled in-memory data sets for the property tests. A list of columns goes through tabela,
 * which defines them and opens the set; rows are then added with append, preencher and post, in
 * that order. The property set holds exactly one row, while the others get one row per element of
 * the list they are given, so an empty list gives an open set without rows. The caller owns the
 * result, and nothing is shared between calls.
 */
#include "tests/client/property/ImovelTesteDados.h"

#include "platform/core/Currency.h"

namespace {

// Fills the row the caller has just appended and must still post. QVariantMap iterates in key
// order, so columns are set alphabetically, whatever order the caller wrote them in.
void preencher(ClientDataSet &ds, const QVariantMap &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds.setValue(it.key(), it.value());
}

// Returns the set open and empty. All columns are added before createDataSet, which builds the set
// from them.
std::unique_ptr<ClientDataSet> tabela(const QList<std::pair<const char *, FieldType>> &campos)
{
    auto ds = std::make_unique<ClientDataSet>();
    // Only text columns get a size, 3000; the other types pass 0.
    for (const auto &[nome, tipo] : campos)
        ds->addField(ClientField::data(QString::fromLatin1(nome), tipo, tipo == FieldType::String ? 3000 : 0));
    ds->createDataSet();
    return ds;
}

} // namespace

std::unique_ptr<ClientDataSet> ImovelMemoria(const QVariantMap &valores)
{
    using T = FieldType;
    QList<std::pair<const char *, FieldType>> campos{{"ID", T::Integer}, {"CODIGO", T::Integer}, {"IMOVEL_SUBTIPO_ID", T::Integer},
                                                     {"PARAMETRIZACAO_ID", T::Integer}, {"DESTAQUE", T::Integer}};
    // The flags, such as INATIVO or OCUPADO, are text columns too, so tests fill them with words
    // and not with booleans.
    for (const char *texto : {"TIPO", "TIPOENDERECO", "ENDERECO", "NUMERO", "COMPLEMENTO", "CEP", "BAIRRO", "CIDADE", "UF", "PAIS", "STATUS",
                              "TIPOAREA", "DESCRICAO", "DESCRICAOSITE", "LookupSubTipo", "LookupEmpreendimento", "VENDA", "LOCACAO",
                              "FIADOR", "DEPOSITO", "OPCAOSF", "OCUPADO", "INATIVO", "PLACA", "EXCLUSIVIDADE", "VISITA", "LANCAMENTO",
                              "ALTOPADRAO", "TEMPORADA", "FINANCIAMENTOSFH", "FINANCIAMENTOACEITAFGTS", "FINANCIAMENTOACEITAGAVETA",
                              "FINANCIAMENTOINVENTARIO", "FINANCIAMENTOESCRITURATERRENO", "CONDOMINIOAGUA", "CONDOMINIOLUZ",
                              "CONDOMINIOGAS", "CONDOMINIOTVCABO", "CONDOMINIOIPTU", "DIVULGARVALOR", "SITEDIVULGAR"})
        campos.append({texto, T::String});
    for (const char *dinheiro : {"VALORVENDA", "VALORLOCACAO", "VALORCONDOMINIO", "VALORIPTU", "VALORVENDACUSTO", "VALORVENDAM2",
                                 "VALORLOCACAOM2", "FINANCIAMENTOANOS"})
        campos.append({dinheiro, T::Currency});
    for (const char *inteiro : {"DORMITORIO", "SUITE", "VAGA", "BANHEIRO", "FINANCIAMENTOMESES"})
        campos.append({inteiro, T::Integer});
    for (const char *real : {"CONSTRUIDA", "AREAUTIL", "TERRENOLADOESQUERDO", "TERRENOLADODIREITO", "TERRENOFRENTE", "TERRENOFUNDOS",
                             "TERRENORAIO", "TERRENOTOTALM2"})
        campos.append({real, T::Float});
    campos.append({"DATAGRAVACAO", T::DateTime});
    auto ds = tabela(campos);
    // The row is added even when valores is empty, so a caller always gets a record to read, with
    // the columns it did not name left unset.
    ds->append();
    preencher(*ds, valores);
    ds->post();
    return ds;
}

std::unique_ptr<ClientDataSet> PartilhasMemoria(const QList<double> &porcentagens)
{
    auto ds = tabela({{"IMOVEL_PARTILHA_ID", FieldType::Integer}, {"PROPRIETARIO_ID", FieldType::Integer}, {"PORCENTAGEM", FieldType::Float},
                      {"CONFIDENCIAL", FieldType::String}, {"IMOVEL_ID", FieldType::Integer}});
    int id = 0;
    for (double p : porcentagens) {
        ds->append();
        // Braced lists are evaluated left to right, so 100 + id sees the id already incremented:
        // for {60, 40} the rows are 1, 101, 60 and 2, 102, 40. IMOVEL_ID stays unset.
        preencher(*ds, {{"IMOVEL_PARTILHA_ID", ++id}, {"PROPRIETARIO_ID", 100 + id}, {"PORCENTAGEM", p}, {"CONFIDENCIAL", "Não"}});
        ds->post();
    }
    return ds;
}

std::unique_ptr<ClientDataSet> CaracteristicasMemoria(const QList<QVariantMap> &linhas)
{
    auto ds = tabela({{"IMOVEL_CARACTERISTICA_OPCAO_ID", FieldType::Integer}, {"REFERENTE", FieldType::String}, {"NOME", FieldType::String},
                      {"URL", FieldType::String}, {"DESCRICAO", FieldType::String}, {"IMOVEL_ID", FieldType::Integer}});
    // Rows keep the order of the list; a column missing from a row's map is not set for it.
    for (const QVariantMap &l : linhas) {
        ds->append();
        preencher(*ds, l);
        ds->post();
    }
    return ds;
}

std::unique_ptr<ClientDataSet> ComissoesMemoria(const QList<QVariantMap> &linhas)
{
    auto ds = tabela({{"ID", FieldType::Integer}, {"CORRETOR_ID", FieldType::Integer}, {"COLABORADORTIPO", FieldType::String},
                      {"NOMERAZAO", FieldType::String}, {"IMOVEL_ID", FieldType::Integer}, {"EMAIL1", FieldType::String},
                      {"EMAIL2", FieldType::String}, {"TELEFONE1", FieldType::String}, {"TELEFONE2", FieldType::String},
                      {"TELEFONE3", FieldType::String}});
    for (const QVariantMap &l : linhas) {
        ds->append();
        preencher(*ds, l);
        ds->post();
    }
    return ds;
}


#include "client/shell/ConstrutoresSql.h"

namespace {

// One query with a text per dialect (the same FROM and conditions), with its order.
void consulta(TMelroSqlConstrutor &c, const QStringList &firebird, const QStringList &mysql, const QStringList &from,
              const QStringList &condicoes, const QStringList &ordem)
{
    TQuery &q = c.Querys().Add();
    q.Select_Firebird() = firebird;
    q.Select_MySQL() = mysql;
    q.From_Firebird() = q.From_MySQL() = from;
    for (const QString &condicao : condicoes) {
        q.Where_Firebird().Add(condicao, QStringLiteral("AND"));
        q.Where_MySQL().Add(condicao, QStringLiteral("AND"));
    }
    c.OrderBy_Firebird() = c.OrderBy_MySQL() = ordem;
}

// One query whose text is the same in both dialects, with its order.
void mesmaConsulta(TMelroSqlConstrutor &c, const QStringList &select, const QStringList &from, const QStringList &ordem,
                   const QStringList &condicoes = {})
{
    consulta(c, select, select, from, condicoes, ordem);
}

} // namespace

QList<ModuloDados::Construtor> ConstrutoresDMC()
{
    return {
        // The media of one property. Both dialects read every column: the provider sends the pictures
        // only when a row's are shown, and it refuses a text that leaves one of its columns out.
        {QStringLiteral("mscImovelMultimidia"), QStringLiteral("cdsImovelMultimidia"),
         [](TMelroSqlConstrutor &c) {
             mesmaConsulta(c, {QStringLiteral("SELECT *")}, {QStringLiteral("FROM imovel_multimidias")},
                           {QStringLiteral("ORDER BY categoria, posicao")}, {QStringLiteral("imovel_id = :imovel_id")});
         }},
        // The featured properties by their position.
        {QStringLiteral("mscImovelDestaques"), QStringLiteral("cdsImovelDestaques"),
         [](TMelroSqlConstrutor &c) {
             consulta(c,
                      {QStringLiteral("SELECT id, codigo, destaque,"),
                       QStringLiteral("tipoendereco||' '||endereco||' '||COALESCE(numero, '')||' '||COALESCE(complemento, '') as endereco")},
                      {QStringLiteral("SELECT id, codigo, destaque,"),
                       QStringLiteral("CONCAT(tipoendereco, ' ', endereco, ' ', COALESCE(numero, ''), ' ', COALESCE(complemento, '')) "
                                      "AS endereco")},
                      {QStringLiteral("FROM imovels")}, {QStringLiteral("destaque > 0")}, {QStringLiteral("ORDER BY destaque")});
         }},
        // The chart of accounts with code and description joined by a dash.
        {QStringLiteral("mscPlanoConta"), QStringLiteral("cdsPlanoConta"),
         [](TMelroSqlConstrutor &c) {
             consulta(c,
                      {QStringLiteral("SELECT id, planoconta_id, icone, codigo||' - '||descricao as codigodescricao,"),
                       QStringLiteral("codigo, descricao")},
                      {QStringLiteral("SELECT id, planoconta_id, icone, CONCAT(codigo, ' - ', descricao) AS codigodescricao,"),
                       QStringLiteral("codigo, descricao")},
                      {QStringLiteral("FROM planocontas")}, {}, {QStringLiteral("ORDER BY codigo")});
         }},
        // The unavailability periods with the property's code and address.
        {QStringLiteral("sqcImovelIndisponibilidade"), QStringLiteral("cdsImovelIndisponibilidade"),
         [](TMelroSqlConstrutor &c) {
             const QStringList inicio{QStringLiteral("select  imovel_indisponibilidades.id"), QStringLiteral(",imovel_id"),
                                      QStringLiteral(",datainicio"), QStringLiteral(",datafim"), QStringLiteral(",observacoes")};
             consulta(c,
                      inicio
                          + QStringList{QStringLiteral(", (codigo||' - '||tipoendereco||' '||endereco||' '||numero||' '||"
                                                       "coalesce(complemento, '')) as imovelendereco")},
                      inicio
                          + QStringList{QStringLiteral(", CONCAT(codigo, ' - ', tipoendereco, ' ', endereco, ' ', numero, ' ', "
                                                       "COALESCE(complemento, '')) AS imovelendereco")},
                      {QStringLiteral("from imovel_indisponibilidades inner join imovels"),
                       QStringLiteral("on imovel_indisponibilidades.imovel_id = imovels.id")},
                      {}, {QStringLiteral("ORDER BY codigo, datainicio")});
         }},
        // All owners by name; the main window adds the user's access conditions.
        {QStringLiteral("mscProprietario"), QStringLiteral("cdsProprietario"),
         [](TMelroSqlConstrutor &c) {
             mesmaConsulta(c, {QStringLiteral("SELECT *")}, {QStringLiteral("FROM proprietarios")},
                           {QStringLiteral("ORDER BY nomerazao asc")});
         }},
    };
}

/*
 * Turns a contract search filter into SQL for sales or rentals, in a Firebird and a MySQL wording.
 * ConsultasDefinir puts three queries into the builder: by owner, by buyer or tenant, and general.
 * Montar then checks the filter, writes the same conditions into each query, fills the bound
 * values and returns the index of the query to run. Item numbers tie the parts together: they are
 * positions in Itens and in the expression tables, and some are fixed as constants, so a change to
 * the list has to reach them together.
 */
#include "client/documents/PesquisaContratoSql.h"

#include "common/MelroSqlConstrutor.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"

namespace PesquisaContratoSql {

namespace {

using Modo = PesquisaContratoFiltro::Modo;

// Gives the SELECT lines shared by the three queries of a kind. Lines after the first open with a
// comma, so ConsultasDefinir can append one more at the end. Both dialects must yield the same
// field names, because the form reads VENDA_ID, LOCACAO_ID and STATUS by name whichever server
// answers.
QStringList comum(Tipo tipo, bool firebird)
{
    // DISTINCT covers the whole row, in spite of the parentheses around the id, so a sale with two
    // owners still gives two rows once the owner's id is added. Coalesce is needed because
    // concatenating a null number would make the whole address null.
    if (tipo == Tipo::Venda && firebird)
        return {QStringLiteral("select distinct(IMOVELS.ID) as IMOVEL_ID"),
                QStringLiteral(", TIPOENDERECO||' '||IMOVELS.ENDERECO||', '|| Coalesce(IMOVELS.NUMERO, '') as ENDERECO"),
                QStringLiteral(", IMOVELS.COMPLEMENTO, IMOVELS.BAIRRO, IMOVELS.CIDADE, IMOVELS.UF"),
                QStringLiteral(", IMOVELS.BAIRRO, IMOVELS.CIDADE, IMOVELS.UF, IMOVELS.CEP, TIPO, GUIA"),
                QStringLiteral(", CHAVESQUADRO, IMOVELS.VALORVENDA, DORMITORIO, BANHEIRO, SUITE, VAGA"),
                QStringLiteral(", CONSTRUIDA, IMOVELS.COMPLEMENTO, TERRENOLADOESQUERDO"),
                QStringLiteral(", TERRENOLADODIREITO, TERRENOFRENTE, TERRENOFUNDOS, TERRENOTOTALM2"),
                QStringLiteral(", VALORCONDOMINIO, TIPOENDERECO, IMOVELS.CODIGO, VENDAS.STATUS"),
                QStringLiteral(", IMOVEL_SUBTIPO_ID, VENDAS.ID as VENDA_ID, CONTRATONUMERO, DATACONTRATOFINAL"),
                QStringLiteral(", VENDAS.IMOVEL_ID, VENDAS.VALORVENDA, DESCRICAOIMOVEL, DATACONTRATO")};
    if (tipo == Tipo::Venda)
        return {QStringLiteral("SELECT DISTINCT(imovels.id) AS imovel_id"),
                QStringLiteral(", CONCAT(tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, '')) AS endereco"),
                QStringLiteral(", imovels.complemento, imovels.bairro, imovels.cidade, imovels.uf"),
                QStringLiteral(", imovels.bairro, imovels.cidade, imovels.uf, imovels.cep, tipo, guia"),
                QStringLiteral(", chavesquadro, imovels.valorvenda, dormitorio, banheiro, suite, vaga"),
                QStringLiteral(", construida, imovels.complemento, terrenoladoesquerdo"),
                QStringLiteral(", terrenoladodireito, terrenofrente, terrenofundos, terrenototalm2"),
                QStringLiteral(", valorcondominio, tipoendereco, imovels.codigo, vendas.status"),
                QStringLiteral(", imovel_subtipo_id, vendas.id AS venda_id, contratonumero, datacontratofinal"),
                QStringLiteral(", vendas.imovel_id, vendas.valorvenda, descricaoimovel, datacontrato")};
    if (firebird)
        return {QStringLiteral("SELECT IMOVELS.ID as IMOVEL_ID"), QStringLiteral(", LOCACAOS.ID as LOCACAO_ID"),
                QStringLiteral(", TIPOENDERECO ||' '|| IMOVELS.ENDERECO ||', '|| Coalesce(IMOVELS.NUMERO, '') as ENDERECO"),
                QStringLiteral(", IMOVELS.COMPLEMENTO, IMOVELS.BAIRRO, IMOVELS.CIDADE, IMOVELS.UF"),
                QStringLiteral(", IMOVELS.CEP, SUITE, TIPO, GUIA, CHAVESQUADRO, IMOVELS.VALORLOCACAO"),
                QStringLiteral(", DORMITORIO, BANHEIRO, VAGA, CONSTRUIDA, TERRENOLADOESQUERDO, IMOVEL_SUBTIPO_ID"),
                QStringLiteral(", TERRENOLADODIREITO, TERRENOFRENTE, TERRENOFUNDOS, TERRENOTOTALM2"),
                QStringLiteral(", VALORCONDOMINIO, IMOVELS.CODIGO, LOCACAOS.STATUS"),
                QStringLiteral(", LOCACAOS.IMOVEL_ID, CONTRATONUMERO, DATACONTRATO, LOCACAOS.VALORLOCACAO"),
                QStringLiteral(", TIPOGARANTIA, DESCRICAOGARANTIA, NUMEROMORADORES, FINALIDADELOCACAO"),
                QStringLiteral(", DATACONTRATOFINAL, IMOVELS.VALORVENDA"), QStringLiteral(", EMPREENDIMENTOS.NOME as EMPREENDIMENTO_NOME")};
    return {QStringLiteral("SELECT imovels.id AS imovel_id"), QStringLiteral(", locacaos.id AS locacao_id"),
            QStringLiteral(", CONCAT(tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, '')) AS endereco"),
            QStringLiteral(", imovels.complemento, imovels.bairro, imovels.cidade, imovels.uf"),
            QStringLiteral(", imovels.cep, suite, tipo, guia, chavesquadro, imovels.valorlocacao"),
            QStringLiteral(", dormitorio, banheiro, vaga, construida, terrenoladoesquerdo, imovel_subtipo_id"),
            QStringLiteral(", terrenoladodireito, terrenofrente, terrenofundos, terrenototalm2"),
            QStringLiteral(", valorcondominio, imovels.codigo, locacaos.status"),
            QStringLiteral(", locacaos.imovel_id, contratonumero, datacontrato, locacaos.valorlocacao"),
            QStringLiteral(", tipogarantia, descricaogarantia, numeromoradores, finalidadelocacao"),
            QStringLiteral(", datacontratofinal, imovels.valorvenda"), QStringLiteral(", empreendimentos.nome AS empreendimento_nome")};
}

// One query's own parts. The two ultima pointers hold the last SELECT line as a string literal;
// they have to be null together, since ConsultasDefinir tests the Firebird one for both.
struct Consulta {
    const char *ultimaFirebird, *ultimaMySql;
    QStringList fromFirebird, fromMySql;
};

// The position in the list is the number Montar returns: 0 joins the owners, 1 the buyers or
// tenants, 2 neither. The name joins are inner, so query 0 gives a row per owner and leaves out a
// property with none. The Firebird text nests the inner joins and lists their ON clauses from the
// innermost outwards, while the MySQL text puts each ON after its join. Some pieces end without a
// space, so the builder has to separate them.
QList<Consulta> consultas(Tipo tipo)
{
    if (tipo == Tipo::Venda)
        return {{", PROPRIETARIOS.ID , NOMERAZAO, IMOVELS.NUMERO", ", proprietarios.id , nomerazao, imovels.numero",
                 {"from VENDAS inner join IMOVELS inner join IMOVEL_PARTILHAS", "inner join PROPRIETARIOS ",
                  "on PROPRIETARIOS.ID = IMOVEL_PARTILHAS.PROPRIETARIO_ID ", "on IMOVELS.ID = IMOVEL_PARTILHAS.IMOVEL_ID ",
                  "on VENDAS.IMOVEL_ID = IMOVELS.ID ", "left join EMPREENDIMENTOS ", "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
                 {"FROM vendas INNER JOIN imovels ", "ON vendas.imovel_id = imovels.id ", "INNER JOIN imovel_partilhas",
                  "ON imovels.id = imovel_partilhas.imovel_id ", "INNER JOIN proprietarios ",
                  "ON proprietarios.id = imovel_partilhas.proprietario_id ", "LEFT JOIN empreendimentos ",
                  "ON empreendimentos.id = imovels.empreendimento_id"}},
                {", INQUILINOCOMPRADORS.ID, NOMERAZAO, IMOVELS.NUMERO", ", inquilinocompradors.id, nomerazao, imovels.numero",
                 {"from IMOVELS inner join VENDAS inner join VENDA_COMPRADORS", "inner join INQUILINOCOMPRADORS",
                  "on VENDA_COMPRADORS.INQUILINOCOMPRADOR_ID  = INQUILINOCOMPRADORS.ID", "on VENDAS.ID  = VENDA_COMPRADORS.VENDA_ID",
                  "on IMOVELS.ID = VENDAS.IMOVEL_ID", "left join EMPREENDIMENTOS", "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
                 {"FROM imovels INNER JOIN vendas ", "ON imovels.id = vendas.imovel_id", "INNER JOIN venda_compradors",
                  "ON vendas.id  = venda_compradors.venda_id", "INNER JOIN inquilinocompradors",
                  "ON venda_compradors.inquilinocomprador_id  = inquilinocompradors.id", "LEFT JOIN empreendimentos",
                  "ON empreendimentos.id = imovels.empreendimento_id"}},
                {", IMOVELS.NUMERO", ", imovels.numero",
                 {"from VENDAS inner join IMOVELS", "on VENDAS.IMOVEL_ID = IMOVELS.ID", "left join EMPREENDIMENTOS",
                  "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
                 {"FROM vendas INNER JOIN imovels", "ON vendas.imovel_id = imovels.id", "LEFT JOIN empreendimentos",
                  "ON empreendimentos.id = imovels.empreendimento_id"}}};
    return {{", PROPRIETARIOS.ID , NOMERAZAO ", ", proprietarios.id , nomerazao",
             {"from LOCACAOS inner join IMOVELS inner join IMOVEL_PARTILHAS ", "inner join PROPRIETARIOS ",
              "on PROPRIETARIOS.ID = IMOVEL_PARTILHAS.PROPRIETARIO_ID ", "on IMOVELS.ID = IMOVEL_PARTILHAS.IMOVEL_ID ",
              "on LOCACAOS.IMOVEL_ID = IMOVELS.ID ", "left join EMPREENDIMENTOS ", "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
             {"FROM locacaos INNER JOIN imovels ", "ON locacaos.imovel_id = imovels.id ", "INNER JOIN imovel_partilhas ",
              "ON imovels.id = imovel_partilhas.imovel_id ", "INNER JOIN proprietarios ",
              "ON proprietarios.id = imovel_partilhas.proprietario_id ", "LEFT JOIN empreendimentos ",
              "ON empreendimentos.id = imovels.empreendimento_id"}},
            {", INQUILINOCOMPRADORS.ID, NOMERAZAO", ", inquilinocompradors.id, nomerazao ",
             {"from IMOVELS inner join LOCACAOS inner join LOCACAO_INQUILINOS ", "inner join INQUILINOCOMPRADORS ",
              "on LOCACAO_INQUILINOS.INQUILINOCOMPRADOR_ID  = INQUILINOCOMPRADORS.ID ", "on LOCACAOS.ID  = LOCACAO_INQUILINOS.LOCACAO_ID ",
              "on IMOVELS.ID = LOCACAOS.IMOVEL_ID ", "left join EMPREENDIMENTOS ", "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
             {"FROM imovels INNER JOIN locacaos ", "ON imovels.id = locacaos.imovel_id ", "INNER JOIN locacao_inquilinos ",
              "ON locacao_inquilinos.locacao_id = locacaos.id ", "INNER JOIN inquilinocompradors ",
              "ON locacao_inquilinos.inquilinocomprador_id  = inquilinocompradors.id ", "LEFT JOIN empreendimentos ",
              "ON empreendimentos.id = imovels.empreendimento_id"}},
            {nullptr, nullptr,
             {"from LOCACAOS inner join IMOVELS", "on LOCACAOS.IMOVEL_ID = IMOVELS.ID", "left join EMPREENDIMENTOS",
              "on EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID"},
             {"FROM locacaos INNER JOIN imovels", "ON locacaos.imovel_id = imovels.id", "LEFT JOIN empreendimentos",
              "ON empreendimentos.id = imovels.empreendimento_id"}}};
}

// The text expression of an item ("" for the advanced search).
QString expressao(Tipo tipo, int item, Modo modo)
{
    if (tipo == Tipo::Venda) {
        // Positions follow Itens for a sale. Items 8 and 9 share nomerazao without a table name:
        // query 0 has it from proprietarios and query 1 from inquilinocompradors, and Montar picks
        // the query by the item.
        static const char *const e[] = {"UPPER(contratonumero)", "UPPER(descricaoimovel)", "UPPER(imovels.codigo)", "UPPER(imovels.endereco)",
                                        "UPPER(imovels.bairro)", "UPPER(imovels.cidade)", "UPPER(imovels.cep)", "",
                                        "UPPER(nomerazao)", "UPPER(nomerazao)", "UPPER(empreendimentos.nome)"};
        return item >= 0 && item < 11 ? QString::fromLatin1(e[item]) : QString();
    }
    static const char *const e[] = {"UPPER(contratonumero)", "UPPER(tipogarantia)", "UPPER(descricaogarantia)", "UPPER(numeromoradores)",
                                    "UPPER(finalidadelocacao)", "UPPER(imovels.codigo)", "UPPER(imovels.endereco)", "UPPER(imovels.bairro)",
                                    "UPPER(imovels.cidade)", "UPPER(imovels.cep)", "", "UPPER(nomerazao)", "UPPER(nomerazao)",
                                    "UPPER(empreendimentos.nome)"};
    // The any-part mode names the table for the owner (item 11) and the tenant (item 12). Each
    // table is joined just in the query Montar returns for that item, 0 or 1, so the two have to
    // stay in step.
    if (modo == Modo::QualquerParte && item == 11)
        return QStringLiteral("UPPER(proprietarios.nomerazao)");
    if (modo == Modo::QualquerParte && item == 12)
        return QStringLiteral("UPPER(inquilinocompradors.nomerazao)");
    return item >= 0 && item < 14 ? QString::fromLatin1(e[item]) : QString();
}

// The typed text as the bound value of its mode, compared in upper case.
QString valorBusca(const QString &texto, Modo modo)
{
    const QString t = texto.toUpper();
    // For casa the result is CASA, CASA% or %CASA%. With nothing typed, the last two modes give
    // patterns that match every non-null value, while the exact mode looks for an empty text.
    switch (modo) {
    case Modo::Exato: return t;
    case Modo::ComecadoPor: return t + QLatin1Char('%');
    case Modo::QualquerParte: return QLatin1Char('%') + t + QLatin1Char('%');
    }
    return t;
}

QString comparacao(Modo modo, const QString &parametro)
{
    return (modo == Modo::Exato ? QStringLiteral(" = :") : QStringLiteral(" LIKE :")) + parametro;
}

// The user has already seen the message, so the exception just ends the action. As this does not
// return, Montar stops before it has touched the builder or the parameters.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// Writes a condition into both dialects of every query in the builder, so its text must be valid
// in both. A name condition also lands in queries without the name table, which works because the
// form runs just the query whose index Montar returns. Firebird folds the unquoted lower case
// names to upper case, while MySQL may tell the case of table names apart.
class Condicoes {
public:
    explicit Condicoes(TMelroSqlConstrutor &c) : m_c(c) {}
    void add(const QString &condicao, const QString &conector = QStringLiteral("AND"))
    {
        for (int q = 0; q < m_c.Querys().Count(); ++q) {
            m_c.Querys().Items(q).Where_Firebird().Add(condicao, conector);
            m_c.Querys().Items(q).Where_MySQL().Add(condicao, conector);
        }
    }

private:
    TMelroSqlConstrutor &m_c;
};

} // namespace

// The order fixes the item numbers: the form uses the index as button id, and expressao,
// ItemAvancado, ItemEndereco and the owner number in Montar count on it. An item inserted in the
// middle shifts those after it.
QStringList Itens(Tipo tipo)
{
    if (tipo == Tipo::Venda)
        return {QStringLiteral("Número do Contrato"), QStringLiteral("Descrição do Imóvel"), QStringLiteral("Código Imóvel"),
                QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("CEP"),
                QStringLiteral("Pesquisa Avançada"), QStringLiteral("Proprietário"), QStringLiteral("Comprador"), QStringLiteral("Empreendimento")};
    return {QStringLiteral("Número do Contrato"), QStringLiteral("Tipo de Garantia"), QStringLiteral("Descrição da Garantia"),
            QStringLiteral("Número de Moradores"), QStringLiteral("Finalidade da Locação"), QStringLiteral("Código Imóvel"),
            QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("CEP"),
            QStringLiteral("Pesquisa Avançada"), QStringLiteral("Proprietário"), QStringLiteral("Inquilino"), QStringLiteral("Empreendimento")};
}

int ItemAvancado(Tipo tipo)
{
    return tipo == Tipo::Venda ? 7 : 10;
}

int ItemEndereco(Tipo tipo)
{
    return tipo == Tipo::Venda ? 3 : 6;
}

// Appends three queries without clearing the builder, so it is meant to run once per builder; a
// second call would leave six, and Montar would write conditions into the extra ones too.
void ConsultasDefinir(TMelroSqlConstrutor &construtor, Tipo tipo)
{
    for (const Consulta &c : consultas(tipo)) {
        TQuery &q = construtor.Querys().Add();
        q.Select_Firebird() = comum(tipo, true);
        q.Select_MySQL() = comum(tipo, false);
        if (c.ultimaFirebird) {
            q.Select_Firebird().append(QString::fromLatin1(c.ultimaFirebird));
            q.Select_MySQL().append(QString::fromLatin1(c.ultimaMySql));
        }
        q.From_Firebird() = c.fromFirebird;
        q.From_MySQL() = c.fromMySql;
    }
}

// Relies on ConsultasDefinir having run, as it fills in conditions but adds no query. parametros
// is replaced, not added to, and its keys are the names that follow the colons in the conditions.
int Montar(TMelroSqlConstrutor &construtor, Tipo tipo, const PesquisaContratoFiltro &f, QVariantMap &parametros)
{
    const bool venda = tipo == Tipo::Venda;
    // The three range checks apply whatever the item, though the ranges are used by the advanced
    // search alone. A minimum without a maximum is refused, as 500 and 0 give 0 < 500; equal ends
    // pass.
    if (f.ValorMax < f.ValorMin)
        recusar(venda ? QStringLiteral("O valor mínimo de Venda é maior que o valor máximo")
                      : QStringLiteral("O valor mínimo de Locação é maior que o valor máximo"));
    if (f.ConstruidaMax < f.ConstruidaMin)
        recusar(QStringLiteral("A Área mínima Construída é maior que a Área Máxima"));
    if (f.TotalMax < f.TotalMin)
        recusar(QStringLiteral("O Total de M² mínimo é maior que o Total de M² Máximo"));

    // The form keeps one builder for its searches, so the last search's conditions have to go or
    // they would add to the new ones; SELECT and FROM stay.
    for (int q = 0; q < construtor.Querys().Count(); ++q) {
        construtor.Querys().Items(q).Where_Firebird().Clear();
        construtor.Querys().Items(q).Where_MySQL().Clear();
    }
    parametros.clear();
    Condicoes c(construtor);
    const QString tabela = venda ? QStringLiteral("vendas") : QStringLiteral("locacaos");
    static const char *const situacoes[] = {"", "Ativo", "Rescindido", "Liquidado"};
    const auto situacao = [&] {
        return venda ? QStringLiteral("(vendas.status = '%1')").arg(QString::fromLatin1(situacoes[f.Preferencia]))
                     : QStringLiteral("(locacaos.status) = ('%1')").arg(QString::fromLatin1(situacoes[f.Preferencia]));
    };
    if (f.Preferencia > 0 && f.Preferencia < 4)
        c.add(situacao());

    const QString e = expressao(tipo, f.Procurar, f.Pesquisar);
    if (!e.isEmpty()) {
        c.add(e + comparacao(f.Pesquisar, QStringLiteral("BUSCA")));
        parametros.insert(QStringLiteral("BUSCA"), valorBusca(f.Busca, f.Pesquisar));
    }
    // The property number follows the same mode as the text: 12 finds 12 alone when exact, and 120
    // too in the starts-with mode. Filtro sends it just for the address item, so the item is not
    // tested again here.
    if (!f.Numero.trimmed().isEmpty()) {
        c.add(QStringLiteral("UPPER(imovels.numero)") + comparacao(f.Pesquisar, QStringLiteral("NUMERO")));
        parametros.insert(QStringLiteral("NUMERO"), valorBusca(f.Numero.trimmed(), f.Pesquisar));
    }

    if (f.Procurar == ItemAvancado(tipo)) {
        // Without a chosen status the advanced search still asks for a filled one, so a contract
        // with a null status, which a simple search can list, is left out.
        c.add(f.Preferencia == 0 ? QStringLiteral("NOT (%1.status) IS NULL").arg(tabela) : situacao());
        // BETWEEN takes in both ends. VALOR with 1000 and 2000 writes :VALORMIN and :VALORMAX and
        // binds the two numbers under those names. A pair with both ends at 0 counts as not filled
        // and is skipped, but 0 and 2000 is a real range.
        const auto faixa = [&](const QString &coluna, const char *nome, qint64 minimo, qint64 maximo, bool qualquer) {
            if (!qualquer)
                return;
            c.add(QStringLiteral("(%1 BETWEEN :%2MIN AND :%2MAX)").arg(coluna, QString::fromLatin1(nome)));
            parametros.insert(QString::fromLatin1(nome) + QStringLiteral("MIN"), minimo);
            parametros.insert(QString::fromLatin1(nome) + QStringLiteral("MAX"), maximo);
        };
        faixa(venda ? QStringLiteral("vendas.valorvenda") : QStringLiteral("locacaos.valorlocacao"), "VALOR", f.ValorMin, f.ValorMax,
              f.ValorMin != 0 || f.ValorMax != 0);
        // Zero means not filled, so it adds no condition; 3 bedrooms finds exactly 3, not 3 or
        // more.
        const auto igual = [&](const char *coluna, const char *nome, qint64 valor) {
            if (valor == 0)
                return;
            c.add(QStringLiteral("(%1 = :%2)").arg(QString::fromLatin1(coluna), QString::fromLatin1(nome)));
            parametros.insert(QString::fromLatin1(nome), valor);
        };
        igual("dormitorio", "DORMITORIOS", f.Dormitorios);
        igual("banheiro", "BANHEIROS", f.Banheiros);
        igual("suite", "SUITES", f.Suites);
        igual("vaga", "VAGAS", f.Vagas);
        faixa(QStringLiteral("construida"), "CONSTRUIDA", f.ConstruidaMin, f.ConstruidaMax, !(f.ConstruidaMin == 0 && f.ConstruidaMax == 0));
        faixa(QStringLiteral("terrenototalm2"), "TOTAL", f.TotalMin, f.TotalMax, !(f.TotalMin == 0 && f.TotalMax == 0));
        // Both dates are needed; one alone is ignored. For a contract running from day 10 to day
        // 20, a period from 15 to 25 is caught by its start, 5 to 12 by its end, and 5 to 25 by
        // covering the whole term.
        if (!venda && f.PeriodoDe.isValid() && f.PeriodoAte.isValid()) {
            // A contract whose term meets the period.
            c.add(QStringLiteral("((CAST(:PERIODODE AS DATE) BETWEEN datavigorar AND datacontratofinal) OR (CAST(:PERIODOATE AS DATE)"
                                 " BETWEEN datavigorar AND datacontratofinal) OR (CAST(:PERIODODE AS DATE) <= datavigorar AND"
                                 " CAST(:PERIODOATE AS DATE) >= datacontratofinal))"));
            parametros.insert(QStringLiteral("PERIODODE"), f.PeriodoDe);
            parametros.insert(QStringLiteral("PERIODOATE"), f.PeriodoAte);
        }
    }

    QString grupo;
    // The types are joined with OR, so they need parentheses: without them, an Ativo condition
    // followed by Casa OR Flat would let in flats of other statuses. The opening one is added with
    // the first type, so an empty list leaves no bare pair.
    for (const QString &tipoImovel : f.Tipos) {
        if (grupo.isEmpty()) {
            c.add(QStringLiteral("("));
            grupo = QStringLiteral("imovels.tipo = ('%1') ").arg(tipoImovel);
        } else {
            grupo += QStringLiteral("OR (imovels.tipo = '%1') ").arg(tipoImovel);
        }
    }
    if (!grupo.isEmpty()) {
        // The empty connector keeps an AND from falling inside the parentheses. Casa and Flat give
        // ( imovels.tipo = ('Casa') OR (imovels.tipo = 'Flat') ).
        c.add(grupo, QString());
        c.add(QStringLiteral(")"), QString());
    }

    // The owner's item; the buyer or tenant is the next one, so items 8 and 9 of a sale give
    // queries 0 and 1. Other items, the advanced one and Empreendimento included, use 2, which has
    // no name join and so does not repeat a contract per owner.
    const int nome = venda ? 8 : 11;
    return f.Procurar == nome ? 0 : f.Procurar == nome + 1 ? 1 : 2;
}

} // namespace PesquisaContratoSql

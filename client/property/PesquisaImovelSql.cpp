/*
 * Builds the property search's SQL text for Firebird or MySQL from the criteria and the user. A
 * build has two steps in fixed order: consultasPreparar resets the builder and adds three queries
 * (0 by broker, 1 general, 2 by availability), then condicoes adds the same conditions and order
 * to all three. Montar takes the text of the query that ConsultaNumero names and may wrap it in an
 * outer SELECT, while RedeSql and ContagemSql take query 1 in MySQL's dialect. The builder is
 * shared by these methods, and each call replaces what the last one left in it. A date that cannot
 * be read ends the build with an AppError.
 */
#include "client/property/PesquisaImovelSql.h"

#include "common/RedeConsultas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/CommandTextTarget.h"
#include "platform/packet/SqlTexto.h"

namespace ProcurarPor {

// The place of a text is its item number, as the search list's rows are addressed by constants
// such as Bairro. A text inserted in the middle shifts the ones after it.
const QStringList &Itens()
{
    static const QStringList itens{
        QStringLiteral("Código"),           QStringLiteral("Código Anúncio"),     QStringLiteral("Endereço"),
        QStringLiteral("Bairro"),           QStringLiteral("Empreendimento"),     QStringLiteral("Cidade"),
        QStringLiteral("Estado/Província"), QStringLiteral("País"),               QStringLiteral("CEP"),
        QStringLiteral("Descrição"),        QStringLiteral("Captador"),           QStringLiteral("Indicador"),
        QStringLiteral("Colocador da Placa"), QStringLiteral("Exclusividade"),    QStringLiteral("Término do Contrato"),
        QStringLiteral("Data da Última Alteração"), QStringLiteral("Data de Captação"), QStringLiteral("Disponibilidade"),
        QStringLiteral("Veículo de Comunicação")};
    return itens;
}

// These items need query 0 or 2, while the networks are given query 1, so RedeSql refuses them.
bool ForaDasRedes(int item)
{
    return item == Captador || item == Indicador || item == ColocadorPlaca || item == Disponibilidade;
}

} // namespace ProcurarPor

namespace OpcaoPesquisa {

// Some texts end in a space, which a comparison by text has to carry too.
const QStringList &Itens()
{
    static const QStringList itens{
        QStringLiteral("Apenas imóvel disponível"), QStringLiteral("Venda "), QStringLiteral("Locação"),
        QStringLiteral("Somente venda"), QStringLiteral("Somente locação"), QStringLiteral("Exibir imóvel reservado"),
        QStringLiteral("Exibir imóvel inativo"), QStringLiteral("Fixar resultado "), QStringLiteral("Somente inativos"),
        QStringLiteral("Somente imóveis c/ placa"), QStringLiteral("Somente lançamentos"),
        QStringLiteral("Somente imóveis p/ temporada"), QStringLiteral("Somente alto padrão"),
        QStringLiteral("Somente publicados no site"), QStringLiteral("Somente imóveis com foto"),
        QStringLiteral("Pendente aprovação (site)")};
    return itens;
}

} // namespace OpcaoPesquisa

namespace TipoImovel {

const QStringList &Itens()
{
    static const QStringList tipos{QStringLiteral("Apartamento"), QStringLiteral("Casa"),      QStringLiteral("Terreno"),
                                   QStringLiteral("Rural"),       QStringLiteral("Flat"),      QStringLiteral("Comercial"),
                                   QStringLiteral("Box")};
    return tipos;
}

// Runs parallel to Itens(): index 2 is "Terreno" there and "TIPOTERRENO" here. A type added to one
// list needs its partner at the same index of the other.
const QStringList &Parametros()
{
    static const QStringList parametros{QStringLiteral("TIPOAPARTAMENTO"), QStringLiteral("TIPOCASA"), QStringLiteral("TIPOTERRENO"),
                                        QStringLiteral("TIPORURAL"),       QStringLiteral("TIPOFLAT"), QStringLiteral("TIPOCOMERCIAL"),
                                        QStringLiteral("TIPOBOX")};
    return parametros;
}

} // namespace TipoImovel

namespace {

const QString And = QStringLiteral("AND");

// The columns every query reads besides the address part, as "imovels." columns.
const QStringList &ColunasComuns()
{
    static const QStringList colunas{
        QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("pais"), QStringLiteral("tipo"),
        QStringLiteral("guia"), QStringLiteral("chavesquadro"), QStringLiteral("valorlocacao"), QStringLiteral("valorvenda"),
        QStringLiteral("dormitorio"), QStringLiteral("banheiro"), QStringLiteral("suite"), QStringLiteral("vaga"),
        QStringLiteral("construida"), QStringLiteral("venda"), QStringLiteral("terrenoladoesquerdo"),
        QStringLiteral("terrenoladodireito"), QStringLiteral("exclusividade"), QStringLiteral("terrenofrente"),
        QStringLiteral("terrenofundos"), QStringLiteral("terrenototalm2"), QStringLiteral("locacao"),
        QStringLiteral("datacaptacao"), QStringLiteral("valorcondominio"), QStringLiteral("codigo"), QStringLiteral("status"),
        QStringLiteral("temporada"), QStringLiteral("valorlocacaom2"), QStringLiteral("valorvendam2")};
    return colunas;
}

// Kept apart from ColunasComuns because the subtype's name stands between the two groups.
const QStringList &ColunasFinais()
{
    static const QStringList colunas{QStringLiteral("inativo"), QStringLiteral("codigoanuncio"),
                                     QStringLiteral("financiamentosinalizacao"), QStringLiteral("fiador"), QStringLiteral("opcaosf"),
                                     QStringLiteral("deposito"), QStringLiteral("empreendimento_id"),
                                     QStringLiteral("imovel_subtipo_id"), QStringLiteral("parametrizacao_id")};
    return colunas;
}

// Firebird's column lines: the MySQL ones with Firebird's address expression (every column named
// with its table: the brokers' and contracts' tables have columns of the same names).
QStringList colunasFirebird(const QString &primeira)
{
    // SELECT and the first column are separate lines so that the availability query can replace
    // the first line alone. In the address, COALESCE guards number and complement, since joining a
    // null with || makes the whole text null: "Rua", "das Flores", "10" and no complement give
    // "Rua das Flores, 10 ".
    QStringList linhas{QStringLiteral("SELECT "), primeira,
                       QStringLiteral(", imovels.tipoendereco||' '||imovels.endereco||', '||COALESCE(imovels.numero, '')||' '||"
                                      "COALESCE(imovels.complemento, '') as endereco"),
                       QStringLiteral(", imovels.complemento"), QStringLiteral(", imovels.cep"), QStringLiteral(", empreendimentos.nome")};
    for (const QString &c : ColunasComuns())
        linhas.append(QStringLiteral(", imovels.") + c);
    // A subquery instead of a join: it adds no rows, and a property without a subtype just gets a
    // null.
    linhas.append(QStringLiteral(", (SELECT subtipo FROM imovel_subtipos WHERE id = imovels.imovel_subtipo_id) AS subtiponome"));
    for (const QString &c : ColunasFinais())
        linhas.append(QStringLiteral(", imovels.") + c);
    linhas.append(QStringLiteral(", imovels.rede_parceiro_id AS rede_parceiro_id"));
    linhas.append(QStringLiteral(", imovels.rede_parceiro_registro_codigo AS rede_parceiro_registro_codigo"));
    return linhas;
}

// Whether the property is taken in the period: a contract, an unavailability or a reservation that
// shares a day with it (one row at most each).
QStringList colunasDisponibilidade()
{
    // MAX over a constant gives exactly one row: the word when something matches and null when
    // nothing does, which is what Montar tests. For the 10th to the 15th, a contract from the 15th
    // to the 20th counts as taken (it starts by the 15th and ends after the 10th), one from the
    // 16th does not. The two dates stay as parameters in the text, to be bound by whoever runs it.
    return {QStringLiteral(", (SELECT MAX('locacao') FROM locacaos WHERE locacaos.imovel_id = imovels.id AND "
                           "locacaos.datavigorar <= :datafinal AND locacaos.datacontratofinal >= :datainicio) AS locacaoativa"),
            QStringLiteral(", (SELECT MAX('indisponibilidade') FROM imovel_indisponibilidades WHERE imovel_indisponibilidades.imovel_id = "
                           "imovels.id AND imovel_indisponibilidades.datainicio <= :datafinal AND "
                           "imovel_indisponibilidades.datafim >= :datainicio) AS indisponibilidadeativa"),
            QStringLiteral(", (SELECT MAX('reserva') FROM reservas WHERE reservas.imovel_id = imovels.id AND "
                           "reservas.temporadade <= :datafinal AND reservas.temporadaate >= :datainicio) AS reservaativa")};
}

const QStringList &OrigemCorretores()
{
    // The inner joins leave out properties without a broker's commission row. A property with two
    // brokers gives two rows, as DISTINCT compares the whole row and the broker columns differ.
    static const QStringList linhas{QStringLiteral("FROM (imovels LEFT JOIN empreendimentos"),
                                    QStringLiteral("ON imovels.empreendimento_id = empreendimentos.id) INNER JOIN"),
                                    QStringLiteral("imovel_comissaos ON imovel_comissaos.imovel_id = imovels.id"),
                                    QStringLiteral("INNER JOIN corretors ON corretors.id = imovel_comissaos.corretor_id")};
    return linhas;
}

const QStringList &OrigemDisponibilidade()
{
    // The joins repeat a property for each of its contracts and unavailabilities; the DISTINCT in
    // the select list folds the repeats.
    static const QStringList linhas{QStringLiteral("FROM imovels LEFT JOIN empreendimentos "),
                                    QStringLiteral("ON imovels.EMPREENDIMENTO_ID = empreendimentos.ID"),
                                    QStringLiteral("LEFT JOIN locacaos "), QStringLiteral("ON imovels.id = locacaos.imovel_id"),
                                    QStringLiteral("LEFT JOIN imovel_indisponibilidades "),
                                    QStringLiteral("ON imovels.id = imovel_indisponibilidades.imovel_id")};
    return linhas;
}

// The four lines that show a freelance broker the address of his own listings and of those of no
// broker only (MySQL; the server hides the same in both dialects).
QStringList linhasEnderecoOcultar(qint32 corretorId)
{
    const QString meu = QStringLiteral("(SELECT COUNT(id) FROM imovel_comissaos WHERE imovel_id = imovels.id AND corretor_id = "
                                       ":corretor_id) > 0");
    const QString nenhum = QStringLiteral("(SELECT COUNT(id) FROM imovel_comissaos WHERE imovel_id = imovels.id) = 0");
    // Reads as: own listing, show the value; otherwise no broker at all, show the value; otherwise
    // the hidden text. Passing all five to one arg() call replaces them in a single pass, so a
    // percent sign inside an inserted text is not taken for a place marker.
    const auto linha = [&](const QString &valor, const QString &oculto, const QString &nome) {
        return QStringLiteral(", (IF(%1, %2, IF(%3, %2, %4))) AS %5").arg(meu, valor, nenhum, oculto, nome);
    };
    const QString endereco = QStringLiteral("CONCAT(imovels.tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, ''), "
                                            "' ', COALESCE(imovels.complemento, ''))");
    // Montar's outer filter looks for this exact 'Não informado', so the two texts must change
    // together. The other three columns are hidden as empty texts.
    QStringList linhas{linha(endereco, QStringLiteral("'Não informado'"), QStringLiteral("endereco")),
                       linha(QStringLiteral("imovels.complemento"), QStringLiteral("''"), QStringLiteral("complemento")),
                       linha(QStringLiteral("imovels.cep"), QStringLiteral("''"), QStringLiteral("cep")),
                       linha(QStringLiteral("empreendimentos.nome"), QStringLiteral("''"), QStringLiteral("nome"))};
    // The broker's number is written into the text itself, so no parameter is left to bind; being
    // an integer, it needs no quotes.
    for (QString &l : linhas)
        l.replace(QStringLiteral(":corretor_id"), QString::number(corretorId));
    return linhas;
}

// Blanks around the date are accepted, but a day that does not exist, such as 31/02/2024, throws
// instead of searching without a date.
QDate dataDigitada(const QString &texto)
{
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw AppError(QStringLiteral("Data inválida."));
    return data;
}

// 5 March 2024 becomes "05.03.2024"; with dots Firebird reads the day first.
QString dataFirebird(const QDate &data)
{
    return data.toString(QStringLiteral("dd.MM.yyyy"));
}

// 5 March 2024 becomes "2024-03-05", the order MySQL expects.
QString dataMySql(const QDate &data)
{
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

// Writes the text in the dialect's condition list of every query.
class Condicoes {
public:
    // Keeps a reference to the builder and fixes the dialect once, so the callers need not choose
    // the list each time.
    Condicoes(TMelroSqlConstrutor &construtor, bool mysql) : m_construtor(construtor), m_mysql(mysql) {}

    // The connector joins the condition to what stands before it, so it has to be empty right
    // after an opening parenthesis and for a closing one. Every query gets the condition, even one
    // on tables it does not join; that does no harm, because the text is taken from the query that
    // fits the item.
    void adicionar(const QString &condicao, const QString &conector = And)
    {
        for (int q = 0; q < m_construtor.Querys().Count(); ++q) {
            TQuery &consulta = m_construtor.Querys().Items(q);
            (m_mysql ? consulta.Where_MySQL() : consulta.Where_Firebird()).Add(condicao, conector);
        }
    }
    // Typed text becomes a literal of the dialect here. Text joined into a condition without it
    // would be read as SQL.
    QString literal(const QString &texto) const { return SqlTexto(texto, m_mysql ? DatabaseKind::MySQL : DatabaseKind::Firebird); }
    // The comparison of the match mode: the exact text, starting with it, or anywhere.
    QString comparacao(const QString &coluna, const QString &texto, int modo) const
    {
        // For "cen", mode 0 compares with 'cen', mode 1 uses LIKE 'cen%' and other modes LIKE
        // '%cen%'. UPPER on both sides makes case irrelevant. An empty text in the LIKE modes
        // matches every value that is not null, so an empty search box does not narrow much.
        if (modo == 0)
            return QStringLiteral("UPPER(") + coluna + QStringLiteral(") = UPPER(") + literal(texto) + QStringLiteral(") ");
        const QString padrao = modo == 1 ? texto + QLatin1Char('%') : QLatin1Char('%') + texto + QLatin1Char('%');
        return QStringLiteral("UPPER(") + coluna + QStringLiteral(") LIKE UPPER(") + literal(padrao) + QStringLiteral(") ");
    }

private:
    TMelroSqlConstrutor &m_construtor;
    bool m_mysql;
};

// The text of the builder's assignment, caught on its way to the data set.
class Texto : public CommandTextTarget {
public:
    QString texto;
    void setCommandText(const QString &t) override { texto = t; }
};

// Both ends belong to the range. The bounds go in as they come, so they must already be SQL
// numbers: 100000.00 and 200000.00 give "(imovels.valorvenda BETWEEN 100000.00 AND 200000.00) ". A
// replacement for fim has to bring the closing parenthesis.
QString intervalo(const QString &coluna, const QString &minimo, const QString &maximo, const QString &fim = QStringLiteral(") "))
{
    return QStringLiteral("(") + coluna + QStringLiteral(" BETWEEN ") + minimo + QStringLiteral(" AND ") + maximo + fim;
}

} // namespace

// Returns an empty text for an item without a column, such as the availability; condicoes must not
// build a comparison from it.
QString PesquisaImovelSql::Coluna(int procurarPor, bool mysql)
{
    using namespace ProcurarPor;
    switch (procurarPor) {
    case Codigo: return mysql ? QStringLiteral("imovels.codigo") : QStringLiteral("imovels.CODIGO");
    case CodigoAnuncio: return mysql ? QStringLiteral("imovels.codigoanuncio") : QStringLiteral("imovels.CODIGOANUNCIO");
    case Endereco: return mysql ? QStringLiteral("imovels.endereco") : QStringLiteral("imovels.ENDERECO");
    case Bairro: return mysql ? QStringLiteral("imovels.bairro") : QStringLiteral("imovels.BAIRRO");
    case Empreendimento: return mysql ? QStringLiteral("empreendimentos.nome") : QStringLiteral("empreendimentos.NOME");
    case Cidade: return mysql ? QStringLiteral("imovels.cidade") : QStringLiteral("imovels.CIDADE");
    case Estado: return mysql ? QStringLiteral("imovels.uf") : QStringLiteral("imovels.UF");
    case Pais: return mysql ? QStringLiteral("imovels.pais") : QStringLiteral("imovels.PAIS");
    case Cep: return mysql ? QStringLiteral("imovels.cep") : QStringLiteral("imovels.CEP");
    case Descricao: return mysql ? QStringLiteral("imovels.descricao") : QStringLiteral("imovels.DESCRICAO");
    case Captador:
    case Indicador:
    // The three broker roles share the name column and are told apart by the colaboradortipo
    // condition.
    case ColocadorPlaca: return mysql ? QStringLiteral("corretors.nomerazao") : QStringLiteral("CORRETORS.NOMERAZAO");
    case Exclusividade: return mysql ? QStringLiteral("imovels.exclusividade") : QStringLiteral("imovels.EXCLUSIVIDADE");
    case TerminoContrato: return mysql ? QStringLiteral("imovels.datafinalcontrato") : QStringLiteral("imovels.DATAFINALCONTRATO");
    case UltimaAlteracao: return mysql ? QStringLiteral("imovels.datagravacao") : QStringLiteral("imovels.DATAGRAVACAO");
    case DataCaptacao: return mysql ? QStringLiteral("imovels.datacaptacao") : QStringLiteral("imovels.DATACAPTACAO");
    case VeiculoComunicacao: return QStringLiteral("veiculocomunicacaos.nome");
    default: return {};
    }
}

// The numbers follow the order in which consultasPreparar adds the queries, and the two must
// change together.
int PesquisaImovelSql::ConsultaNumero(int procurarPor)
{
    if (procurarPor == ProcurarPor::Captador || procurarPor == ProcurarPor::Indicador || procurarPor == ProcurarPor::ColocadorPlaca)
        return 0;
    return procurarPor == ProcurarPor::Disponibilidade ? 2 : 1;
}

// Returns the first refusal found, or nothing when the ranges can be used. Equal bounds pass, but
// a minimum of 500 with the maximum left at 0 is refused. The building methods do not call this,
// so it has to be asked before them: BETWEEN with its bounds reversed finds no rows.
std::optional<QString> PesquisaImovelSql::FaixaRecusa(const PesquisaImovelCriterios &c)
{
    if (c.locacaoMin > c.locacaoMax)
        return QStringLiteral("O valor mínimo de Locação é maior que o valor máximo");
    if (c.vendaMin > c.vendaMax)
        return QStringLiteral("O valor mínimo de Venda é maior que o valor máximo");
    if (c.construidaMin > c.construidaMax)
        return QStringLiteral("A Área mínima Construída é maior que a Área Máxima");
    if (c.totalMin > c.totalMax || c.utilMin > c.utilMax)
        return QStringLiteral("O Total de M² mínimo é maior que o Total de M² Máximo");
    return std::nullopt;
}

void PesquisaImovelSql::consultasPreparar(const PesquisaImovelUsuario &usuario, bool mysql)
{
    // Starts from an empty builder; otherwise the queries and conditions of the previous search
    // would stay and the numbers 0 to 2 would point at old queries.
    m_construtor = TMelroSqlConstrutor();
    QStringList mysqlGeral = RedeConsultas::PesquisaImovelColunas();
    // A freelance broker sees other brokers' addresses hidden (lines 3 to 6: address, complement,
    // postal code, development).
    QStringList mysqlPropria = mysqlGeral;
    // Both flags are needed. In Firebird's dialect the columns stay as they are here.
    if (mysql && usuario.corretorFreeLancer && usuario.acessoCorretor) {
        const QStringList ocultar = linhasEnderecoOcultar(usuario.corretorId);
        // Index 0 is the SELECT line and index 1 the id, so the four replacements land on 2 to 5.
        // This relies on RedeConsultas keeping its lines in that order.
        for (int i = 0; i < ocultar.size(); ++i)
            mysqlPropria[2 + i] = ocultar[i];
    }
    const QString primeiraFirebird = QStringLiteral("DISTINCT(imovels.id) AS imovel_id");
    // These columns go to the first query alone, as its FROM joins the tables they come from.
    const QStringList corretor{QStringLiteral(", imovel_comissaos.corretor_id"), QStringLiteral(", corretors.nomerazao")};

    // This is query 0. The order of the three Add calls gives the queries the numbers used by
    // ConsultaNumero, RedeSql and ContagemSql.
    TQuery &corretores = m_construtor.Querys().Add();
    corretores.Select_Firebird() = colunasFirebird(primeiraFirebird) + corretor;
    corretores.Select_MySQL() = mysqlPropria + corretor;
    corretores.From_Firebird() = corretores.From_MySQL() = OrigemCorretores();

    // This is query 1, which also supplies the text for the partner networks and their count.
    TQuery &geral = m_construtor.Querys().Add();
    geral.Select_Firebird() = colunasFirebird(primeiraFirebird);
    geral.Select_MySQL() = mysqlPropria;
    geral.From_Firebird() = geral.From_MySQL() = RedeConsultas::PesquisaImovelOrigem();

    // This is query 2. It is wrapped in an outer SELECT because a WHERE cannot use column aliases
    // of its own level, and the three "ativa" columns are such aliases. The parenthesis opened
    // here is closed by Montar, so the query's text is incomplete until then.
    TQuery &disponibilidade = m_construtor.Querys().Add();
    QStringList firebird = colunasFirebird(QStringLiteral("select distinct(imovels.ID) as IMOVEL_ID")) + colunasDisponibilidade();
    firebird[0] = QStringLiteral("SELECT * FROM (");
    QStringList mysqlDisponibilidade = mysqlPropria + colunasDisponibilidade();
    mysqlDisponibilidade[0] = QStringLiteral("SELECT * FROM (");
    mysqlDisponibilidade[1] = QStringLiteral("SELECT DISTINCT(imovels.id) AS imovel_id");
    disponibilidade.Select_Firebird() = firebird;
    disponibilidade.Select_MySQL() = mysqlDisponibilidade;
    disponibilidade.From_Firebird() = disponibilidade.From_MySQL() = OrigemDisponibilidade();
}

// Needs the queries of consultasPreparar in place, because a condition is added to the queries
// that exist at that moment. The parts are joined by AND, so each one narrows the result further.
void PesquisaImovelSql::condicoes(const PesquisaImovelCriterios &c, bool mysql)
{
    using namespace ProcurarPor;
    using namespace OpcaoPesquisa;
    Condicoes w(m_construtor, mysql);
    const QString coluna = Coluna(c.procurarPor, mysql);

    // The text criterion.
    if (c.procurarPor != Bairro && c.procurarPor != Pais && c.procurarPor != TerminoContrato && c.procurarPor != UltimaAlteracao
        && c.procurarPor != DataCaptacao && c.procurarPor != Disponibilidade) {
        // The items left out above give their text another meaning (a list, a country, a date) or
        // do not use it, and are handled in the switch.
        w.adicionar(w.comparacao(coluna, c.texto, c.modo));
        // The number follows the same match mode as the street: "12" in mode 1 also finds 120.
        if (c.procurarPor == Endereco && !c.numero.isEmpty())
            w.adicionar(w.comparacao(QStringLiteral("imovels.numero"), c.numero, c.modo));
        // Without this, an empty text in a LIKE mode would also list the properties whose ad code
        // is empty.
        if (c.procurarPor == CodigoAnuncio)
            w.adicionar(QStringLiteral("(imovels.codigoanuncio <> '')"));
        // Indexed by the item minus Captador, so the three constants must stay consecutive and in
        // this order. The words are compared with the column's value and are not taken from
        // Itens(), where the last one is spelled "Colocador da Placa".
        static const QStringList colaboradores{QStringLiteral("Captador"), QStringLiteral("Indicador"), QStringLiteral("Colocador de Placa")};
        if (c.procurarPor >= Captador && c.procurarPor <= ColocadorPlaca)
            w.adicionar(QStringLiteral("(imovel_comissaos.colaboradortipo = ") + w.literal(colaboradores[c.procurarPor - Captador])
                        + QLatin1Char(')'));
    }

    // The items with conditions of their own.
    switch (c.procurarPor) {
    // Blank pieces are dropped, so "Centro; Batel;" gives two districts. Two or more are each
    // compared exactly, whatever the match mode.
    case Bairro: {
        QStringList bairros;
        for (const QString &b : c.texto.split(QLatin1Char(';')))
            if (!b.trimmed().isEmpty())
                bairros.append(b.trimmed());
        // A single district keeps the match mode. When no piece is left, as with an empty text or
        // a lone semicolon, the typed text itself is compared.
        if (bairros.size() < 2) {
            w.adicionar(w.comparacao(coluna, bairros.value(0, c.texto), c.modo));
            break;
        }
        // The parenthesis opened here is closed after the loop and keeps the ORs together; without
        // it they would escape the ANDs of the other conditions.
        QString lista = QStringLiteral("(UPPER(") + coluna + QStringLiteral(") = UPPER(") + w.literal(bairros.first()) + QStringLiteral(") ");
        for (qsizetype i = 1; i < bairros.size(); ++i)
            lista += QStringLiteral("OR (UPPER(") + coluna + QStringLiteral(") = UPPER(") + w.literal(bairros[i]) + QStringLiteral(")) ");
        w.adicionar(lista + QLatin1Char(')'));
        break;
    }
    case Pais:
        // Exterior stands for every country but Brasil; a null country is left out, as comparing
        // null is not true. Other texts use LIKE without wildcards added, so the match mode has no
        // effect.
        if (c.texto == Exterior)
            w.adicionar(QStringLiteral("(") + coluna + QStringLiteral(") <> 'Brasil'"));
        else
            w.adicionar(QStringLiteral("UPPER(") + coluna + QStringLiteral(") LIKE UPPER(") + w.literal(c.texto) + QStringLiteral(") "));
        break;
    case TerminoContrato: {
        // The match is on that single day, not on a period up to it.
        const QDate data = dataDigitada(c.texto);
        w.adicionar(QStringLiteral("(") + coluna + QStringLiteral(") = '") + (mysql ? dataMySql(data) : dataFirebird(data))
                    + QLatin1Char('\''));
        break;
    }
    case UltimaAlteracao: {
        const QDate data = dataDigitada(c.texto);
        // Takes in the whole typed day: 05/03/2024 in MySQL gives <= ('2024-03-05 23:59:59').
        // Properties changed later are left out. Firebird joins the date and the time as text and
        // casts the result to a timestamp.
        w.adicionar(mysql ? QStringLiteral("(") + coluna + QStringLiteral(") <= ('") + dataMySql(data) + QStringLiteral(" 23:59:59')")
                          : QStringLiteral("(") + coluna + QStringLiteral(") <= CAST('") + dataFirebird(data)
                                + QStringLiteral("'||' '||'23:59:59' AS TIMESTAMP) "));
        break;
    }
    case DataCaptacao:
        // The period comes from its own two dates, not from the text, and both must be valid. The
        // condition runs from the first second of one day to the last second of the other, so a
        // period of one day works.
        if (!c.periodoDe.isValid() || !c.periodoAte.isValid())
            throw AppError(QStringLiteral("Data inválida."));
        w.adicionar(mysql ? QStringLiteral("(") + coluna + QStringLiteral(" BETWEEN '") + dataMySql(c.periodoDe)
                                + QStringLiteral(" 00:00:00' AND '") + dataMySql(c.periodoAte) + QStringLiteral(" 23:59:59')")
                          : QStringLiteral("(") + coluna + QStringLiteral(" BETWEEN CAST('") + dataFirebird(c.periodoDe)
                                + QStringLiteral("'||' '||'00:00:00' AS TIMESTAMP) AND CAST('") + dataFirebird(c.periodoAte)
                                + QStringLiteral("'||' '||'23:59:59' AS TIMESTAMP)) "));
        break;
    default:
        break;
    }

    // The options, in parentheses of their own.
    w.adicionar(QStringLiteral("("));
    // One of these three is always written, with no connector because it follows the opening
    // parenthesis. That gives the ANDs after it something to join to. Inativo wins when
    // SomenteInativos is ticked as well.
    if (c.opcao(Inativo))
        w.adicionar(QStringLiteral("(imovels.inativo = 'Não' OR imovels.inativo = 'Sim')"), QString());
    else if (c.opcao(SomenteInativos))
        w.adicionar(QStringLiteral("(imovels.inativo = 'Sim')"), QString());
    else
        w.adicionar(QStringLiteral("(imovels.inativo = 'Não')"), QString());
    // The statuses asked for; "reserved" widens them, it does not pass what the others leave out.
    QStringList situacoes;
    // With none of these ticked the list stays empty and properties of every status are found.
    if (c.opcao(Disponivel))
        situacoes.append(QStringLiteral("(imovels.status = 'Disponível') "));
    if (c.temPendente && c.opcao(PendenteAprovacao))
        situacoes.append(QStringLiteral("(imovels.status = 'Pendente') "));
    // Tested last because it depends on the others: with Disponivel it gives both statuses, while
    // alone it adds nothing and does not restrict the search to reserved ones.
    if (!situacoes.isEmpty() && c.opcao(Reservado))
        situacoes.append(QStringLiteral("(imovels.status = 'Reservado') "));
    // Two or three statuses are joined by OR and need parentheses of their own among the ANDs.
    if (situacoes.size() == 1)
        w.adicionar(situacoes.first());
    else if (!situacoes.isEmpty())
        w.adicionar(QLatin1Char('(') + situacoes.join(QStringLiteral("OR ")) + QLatin1Char(')'));
    // Venda and Locacao ticked together ask for a property offered both ways, as each adds its own
    // AND.
    if (c.opcao(Venda))
        w.adicionar(QStringLiteral("(imovels.venda = 'Sim') "));
    if (c.opcao(Locacao))
        w.adicionar(QStringLiteral("(imovels.locacao = 'Sim') "));
    // "Only for sale" also demands that the property is not for rent. Ticking both "only" options
    // would contradict itself this way, so that pair has its own case below and accepts either
    // offer.
    if (c.opcao(SomenteVenda) && !c.opcao(SomenteLocacao))
        w.adicionar(QStringLiteral("((imovels.venda = 'Sim') AND (imovels.locacao = 'Não')) "));
    if (c.opcao(SomenteLocacao) && !c.opcao(SomenteVenda))
        w.adicionar(QStringLiteral("((imovels.venda = 'Não') AND (imovels.locacao = 'Sim')) "));
    if (c.opcao(SomenteVenda) && c.opcao(SomenteLocacao))
        w.adicionar(QStringLiteral("((imovels.venda = 'Sim') OR (imovels.locacao = 'Sim')) "));
    const std::pair<int, const char *> simples[] = {
        {Placa, "(imovels.placa = 'Sim') "},          {Lancamentos, "(imovels.lancamento = 'Sim') "},
        {Temporada, "(imovels.temporada = 'Sim') "},  {AltoPadrao, "(imovels.altopadrao = 'Sim') "},
        {Publicados, "(imovels.sitedivulgar = 'Sim') "},
        {ComFoto, "((SELECT COUNT(id) FROM imovel_multimidias WHERE imovel_id = imovels.id) > 0)"}};
    for (const auto &[opcao, condicao] : simples)
        if (c.opcao(opcao))
            w.adicionar(QString::fromUtf8(condicao));
    // Closes the group of options, hence no connector.
    w.adicionar(QStringLiteral(")"), QString());

    // No type ticked means no restriction. "Casa" and "Flat" give "(imovels.tipo = ('Casa') OR
    // (imovels.tipo = 'Flat') )"; the opening parenthesis is added on its own, so the text after
    // it takes no connector.
    if (!c.tipos.isEmpty()) {
        w.adicionar(QStringLiteral("("));
        QString tipos = QStringLiteral("imovels.tipo = (") + w.literal(c.tipos.first()) + QStringLiteral(") ");
        for (qsizetype i = 1; i < c.tipos.size(); ++i)
            tipos += QStringLiteral("OR (imovels.tipo = ") + w.literal(c.tipos[i]) + QStringLiteral(") ");
        w.adicionar(tipos + QLatin1Char(')'), QString());
    }
    // A null subtype means all of them. The id passes through a number, so it needs no quoting.
    if (!c.subtipoId.isNull())
        w.adicionar(QStringLiteral("(imovels.imovel_subtipo_id = ") + QString::number(c.subtipoId.toLongLong()) + QStringLiteral(") "));

    const Currency zero;
    // Two zeros mean the range was not used. With one side filled the other still counts: a
    // maximum of 300000 alone gives BETWEEN 0.00 AND 300000.00.
    if (c.vendaMin != zero || c.vendaMax != zero)
        w.adicionar(intervalo(QStringLiteral("imovels.valorvenda"), c.vendaMin.toInvariantText(2), c.vendaMax.toInvariantText(2)));
    if (c.locacaoMin != zero || c.locacaoMax != zero)
        w.adicionar(intervalo(QStringLiteral("imovels.valorlocacao"), c.locacaoMin.toInvariantText(2), c.locacaoMax.toInvariantText(2),
                              QStringLiteral(")  ")));
    if (c.dormitorios != 0) {
        // The meaning of the bedrooms depends on the prices: 3 without a price range finds exactly
        // 3, while with a sale or rent range it finds 3 or more.
        const bool semValores = c.vendaMin == zero && c.vendaMax == zero && c.locacaoMin == zero && c.locacaoMax == zero;
        w.adicionar(QStringLiteral("(imovels.dormitorio ") + (semValores ? QStringLiteral("= ") : QStringLiteral(">= "))
                    + QString::number(c.dormitorios) + QStringLiteral(") "));
    }
    // Bathrooms and suites must match exactly, while parking spaces are a minimum: 2 also finds 3.
    // A zero leaves the condition out, so properties with none cannot be asked for.
    if (c.banheiros != 0)
        w.adicionar(QStringLiteral("(imovels.banheiro = ") + QString::number(c.banheiros) + QStringLiteral(") "));
    if (c.suites != 0)
        w.adicionar(QStringLiteral("(imovels.suite = '") + QString::number(c.suites) + QStringLiteral("') "));
    if (c.vagas != 0)
        w.adicionar(QStringLiteral("(imovels.vaga >= '") + QString::number(c.vagas) + QStringLiteral("') "));
    // The three areas follow the rule of the prices: both zero leaves the range out, otherwise
    // both bounds are used, in whole numbers.
    const struct {
        const char *coluna;
        qint64 minimo, maximo;
    } areas[] = {{"imovels.construida", c.construidaMin, c.construidaMax},
                 {"imovels.areautil", c.utilMin, c.utilMax},
                 {"imovels.terrenototalm2", c.totalMin, c.totalMax}};
    for (const auto &a : areas)
        if (a.minimo != 0 || a.maximo != 0)
            w.adicionar(intervalo(QString::fromLatin1(a.coluna), QString::number(a.minimo), QString::number(a.maximo)));

    // Rent orders the result whenever SomenteLocacao is ticked, even together with SomenteVenda;
    // otherwise the sale value does.
    const QString ordem = c.opcao(SomenteLocacao) ? QStringLiteral("ORDER BY imovels.valorlocacao") : QStringLiteral("ORDER BY imovels.valorvenda");
    m_construtor.OrderBy_Firebird() = {ordem};
    m_construtor.OrderBy_MySQL() = {ordem};
}

PesquisaImovelInstrucao PesquisaImovelSql::Montar(const PesquisaImovelCriterios &criterios, const PesquisaImovelUsuario &usuario,
                                                  bool mysql)
{
    // Must come before condicoes, which adds to the queries created here.
    consultasPreparar(usuario, mysql);
    condicoes(criterios, mysql);
    PesquisaImovelInstrucao instrucao;
    instrucao.consulta = ConsultaNumero(criterios.procurarPor);
    Texto texto;
    // The builder hands its text to a data set, so a local object takes that place and no real
    // data set is touched.
    m_construtor.setDataSet(&texto);
    if (mysql)
        m_construtor.SQLAtribuir_MySQL(instrucao.consulta);
    else
        m_construtor.SQLAtribuir_Firebird(instrucao.consulta);
    // Detached before the local object goes out of scope; the builder would otherwise keep a
    // pointer to it.
    m_construtor.setDataSet(nullptr);
    // Asked for before the text is wrapped. The wraps below add no line break, so the lines of the
    // builder's text keep their places.
    instrucao.linhaWhere = m_construtor.GerarSQLWhere(instrucao.consulta, mysql ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    instrucao.sql = texto.texto;
    // Closes the parenthesis opened in query 2 and keeps the properties for which all three checks
    // found nothing.
    if (criterios.procurarPor == ProcurarPor::Disponibilidade)
        instrucao.sql += QStringLiteral(") AS tavrelpesquisaimovel WHERE locacaoativa IS NULL AND indisponibilidadeativa IS NULL "
                                        "AND reservaativa IS NULL");
    // Applies to a freelance broker who searches by address or development with a text, or who
    // came from the pre-registration. A row whose address is hidden would otherwise still appear
    // and show that the typed text matched it. The filter works on the alias endereco, hence
    // another outer SELECT.
    if (usuario.corretorFreeLancer
        && (((criterios.procurarPor == ProcurarPor::Endereco || criterios.procurarPor == ProcurarPor::Empreendimento)
             && !criterios.texto.isEmpty())
            || criterios.origem == QLatin1String("Pre-Cadastro")))
        // Firebird's names are 31 characters at most.
        instrucao.sql = QStringLiteral("SELECT * FROM (") + instrucao.sql
                        + (mysql ? QStringLiteral(") AS corretorfreelancerpesquisaimovel") : QStringLiteral(") AS freelancerpesquisaimovel"))
                        + QStringLiteral(" WHERE endereco <> 'Não informado' ");
    return instrucao;
}

QString PesquisaImovelSql::RedeSql(const PesquisaImovelCriterios &criterios)
{
    if (ProcurarPor::ForaDasRedes(criterios.procurarPor))
        throw AppError(QStringLiteral("Este tipo de pesquisa não está habilitado para as Redes de Imobiliária."));
    // The networks' text is built in MySQL's dialect and without the current user, so it does not
    // depend on who searches.
    consultasPreparar({}, true);
    condicoes(criterios, true);
    return m_construtor.Querys().Items(1).Texto(TDatabaseServer::dsMySQL);
}

QString PesquisaImovelSql::ContagemSql(const PesquisaImovelCriterios &criterios)
{
    // Called for what it leaves in the builder; its text is not used. It also brings the refusal
    // of items the networks do not support.
    RedeSql(criterios);
    TQuery &geral = m_construtor.Querys().Items(1);
    // Replaces the select lines alone, so the count keeps the very conditions of the search.
    // Distinct ids are counted so that a property repeated by a join counts once.
    geral.Select_MySQL() = {QStringLiteral("SELECT count(distinct(imovels.id)) as total")};
    return geral.Texto(TDatabaseServer::dsMySQL);
}

/*
 * Turns a client's SQL text into a statement the server has composed itself. The constructor finds
 * which known statement the text begins with, splits the rest into symbols and rebuilds the
 * condition and the ordering from them, resolving each column against the tables of that
 * statement. On the way it notes whether a withheld column was named. montar, called afterwards,
 * joins the known statement to the rebuilt condition and uses that note to limit the rows.
 * Whatever is not recognized ends in an AppError, so an object that exists has passed the checks.
 */
#include "server/services/network/RedeCondicao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/DireitosSessao.h"
#include "server/core/PesquisaImovelAcesso.h"
#include "server/services/network/RedeSessao.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Being noreturn, it lets coluna end in a refusal without returning a value.
[[noreturn]] void recusar(const QString &motivo)
{
    throw AppError(QStringLiteral("Consulta recusada na Rede de Imobiliárias: %1").arg(motivo));
}

// Keywords that may stand in a condition or an ordering. A word missing here, such as select or
// union, is taken for a column name and refused when no table of the statement has such a column.
const QSet<QString> &Palavras()
{
    static const QSet<QString> palavras{QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("not"),
                                        QStringLiteral("like"), QStringLiteral("between"), QStringLiteral("in"),
                                        QStringLiteral("is"),   QStringLiteral("null"), QStringLiteral("asc"),
                                        QStringLiteral("desc")};
    return palavras;
}

// These count as functions only when a parenthesis follows; otherwise the same word is looked up
// as a column, so a column called "date" can still be used.
const QSet<QString> &Funcoes()
{
    static const QSet<QString> funcoes{QStringLiteral("upper"), QStringLiteral("lower"), QStringLiteral("coalesce"),
                                       QStringLiteral("trim"),  QStringLiteral("date"),  QStringLiteral("year"),
                                       QStringLiteral("month"), QStringLiteral("day")};
    return funcoes;
}

// A Texto symbol keeps its outer quotes and its doubled inner ones, so it can be written back into
// SQL as it is and is never mistaken for an operator such as "(".
struct Simbolo {
    enum Tipo { Nome, Numero, Texto, Operador } tipo;
    QString texto;
};

// The condition's pieces; anything outside the accepted alphabet is refused here (comments,
// quoted names, variables, statement separators, escapes inside texts).
QList<Simbolo> separar(const QString &texto)
{
    QList<Simbolo> simbolos;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        const QChar c = texto[i];
        if (c.isSpace()) {
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            // The dot belongs to the name, so "imovels.id" is one symbol, which coluna splits
            // later.
            while (j < n && (texto[j].isLetterOrNumber() || texto[j] == QLatin1Char('_') || texto[j] == QLatin1Char('.')))
                ++j;
            simbolos.append({Simbolo::Nome, texto.mid(i, j - i)});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (texto[j].isDigit() || texto[j] == QLatin1Char('.')))
                ++j;
            simbolos.append({Simbolo::Numero, texto.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'')) {
            QString valor = QStringLiteral("'");
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    recusar(QStringLiteral("texto sem fim."));
                // MySQL by default reads a backslash as an escape, so a text holding \' would end
                // at a different place there than in this loop.
                if (texto[j] == QLatin1Char('\\'))
                    recusar(QStringLiteral("barra invertida em texto."));
                if (texto[j] == QLatin1Char('\'')) {
                    // A doubled quote is one quote inside the text: 'D''Oeste' stays a single
                    // symbol, and the loop goes on after the pair.
                    if (j + 1 < n && texto[j + 1] == QLatin1Char('\'')) {
                        valor += QStringLiteral("''");
                        ++j;
                        continue;
                    }
                    break;
                }
                valor += texto[j];
            }
            simbolos.append({Simbolo::Texto, valor + QLatin1Char('\'')});
            i = j + 1;
        } else {
            // The two-character operators come first; otherwise "<=" would be read as "<" and "="
            // and written back with a blank between them, which is not valid SQL.
            static const QStringList operadores{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("!="), QStringLiteral("="),  QStringLiteral("<"),
                                                QStringLiteral(">"),  QStringLiteral("("),  QStringLiteral(")"),
                                                QStringLiteral(","),  QStringLiteral("-")};
            bool achou = false;
            for (const QString &op : operadores) {
                // Two hyphens together start a comment in MySQL, so they match no operator and the
                // character is refused below.
                if (texto.mid(i, op.size()) == op && !(op == QLatin1String("-") && texto.mid(i, 2) == QLatin1String("--"))) {
                    simbolos.append({Simbolo::Operador, op});
                    i += op.size();
                    achou = true;
                    break;
                }
            }
            if (!achou)
                recusar(QStringLiteral("\"%1\" não é aceito.").arg(c));
        }
    }
    return simbolos;
}

// Where, in the client's text, a known statement (normalized) ends: its blanks match any run of
// blanks and line breaks; -1 when the text does not start with it followed by a blank.
qsizetype fimDoInicio(const QString &sql, const QString &inicio)
{
    qsizetype i = 0;
    const auto pularBrancos = [&] {
        while (i < sql.size() && sql[i].isSpace())
            ++i;
    };
    pularBrancos();
    // Letters are compared with their case. A single blank in the known statement accepts one or
    // more blanks or line breaks in the client's text, but not their absence.
    for (qsizetype j = 0; j < inicio.size(); ++j) {
        if (inicio[j] == QLatin1Char(' ')) {
            if (i >= sql.size() || !sql[i].isSpace())
                return -1;
            pularBrancos();
        } else if (i < sql.size() && sql[i] == inicio[j]) {
            ++i;
        } else {
            return -1;
        }
    }
    // Requiring a blank here keeps a statement ending in "imovels" from matching a text that goes
    // on as "imovels2".
    return i < sql.size() && sql[i].isSpace() ? i : -1;
}

} // namespace

RedeCondicao::RedeCondicao(Connection &conexao, const QString &sql) : m_conexao(conexao)
{
    // The longest known statement the text starts with (literals in the condition keep their blanks).
    qsizetype fim = -1;
    for (const RedeConsultas::Consulta &consulta : RedeConsultas::Todas()) {
        const qsizetype aqui = fimDoInicio(sql, RedeConsultas::Normalizar(consulta.selecao));
        // One known statement may be the beginning of another. Taking the shorter would leave part
        // of the longer one in the rest, where the condition has to start.
        if (aqui > fim) {
            fim = aqui;
            m_consulta = &consulta;
        }
    }
    if (!m_consulta)
        recusar(QStringLiteral("a instrução não é uma das consultas das redes."));
    analisar(sql.mid(fim));
}

// Splits the rest into m_condicao and m_ordem, both without their leading keywords. For example
// "where upper(bairro) like 'A%' order by valorvenda desc" gives "UPPER( bairro ) LIKE 'A%'" and
// "valorvenda DESC", provided both columns exist in the statement's tables.
void RedeCondicao::analisar(const QString &resto)
{
    const QList<Simbolo> simbolos = separar(resto);
    if (simbolos.isEmpty() || simbolos.first().tipo != Simbolo::Nome
        || simbolos.first().texto.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) != 0)
        recusar(QStringLiteral("falta a condição (WHERE)."));
    QStringList condicao;
    QStringList ordem;
    bool naOrdem = false;
    int profundidade = 0;
    for (qsizetype i = 1; i < simbolos.size(); ++i) {
        const Simbolo &s = simbolos[i];
        QString saida = s.texto;
        if (s.tipo == Simbolo::Nome) {
            const QString minusculo = s.texto.toLower();
            const bool seguidoDeParentese = i + 1 < simbolos.size() && simbolos[i + 1].texto == QLatin1String("(");
            // ORDER BY is recognized once and only outside parentheses. Since the depth is zero at
            // that point, the condition is already balanced on its own, which montar relies on
            // when it encloses it.
            if (minusculo == QLatin1String("order") && !naOrdem && profundidade == 0 && i + 1 < simbolos.size()
                && simbolos[i + 1].texto.compare(QLatin1String("by"), Qt::CaseInsensitive) == 0) {
                naOrdem = true;
                ++i;
                continue;
            }
            if (Palavras().contains(minusculo))
                saida = s.texto.toUpper();
            else if (seguidoDeParentese && Funcoes().contains(minusculo)) {
                // Some of MySQL's functions are names only when the parenthesis follows at once.
                saida = s.texto.toUpper() + QLatin1Char('(');
                // The opening parenthesis was written together with the function's name, so it is
                // counted and skipped here.
                ++profundidade;
                ++i;
            } else
                saida = coluna(s.texto);
        } else if (s.texto == QLatin1String("(")) {
            ++profundidade;
        } else if (s.texto == QLatin1String(")")) {
            // Checked at each closing parenthesis and not just at the end: "a = 1) OR (b = 2" has
            // equal numbers of both, yet would break out of the parentheses montar puts around the
            // condition.
            if (--profundidade < 0)
                recusar(QStringLiteral("parênteses desequilibrados."));
        }
        (naOrdem ? ordem : condicao).append(saida);
    }
    if (profundidade != 0)
        recusar(QStringLiteral("parênteses desequilibrados."));
    if (condicao.isEmpty())
        recusar(QStringLiteral("falta a condição (WHERE)."));
    if (naOrdem && ordem.isEmpty())
        recusar(QStringLiteral("ORDER BY sem colunas."));
    // The blank between symbols also keeps two separate minus signs from joining into a comment
    // mark.
    m_condicao = condicao.join(QLatin1Char(' '));
    m_ordem = ordem.join(QLatin1Char(' '));
}

const QSet<QString> &RedeCondicao::colunasDe(const QString &tabela)
{
    auto it = m_colunas.find(tabela);
    if (it == m_colunas.end()) {
        QSet<QString> colunas;
        // The condition is false for every row, so the query brings only the column names, which
        // are then kept for the table. The table name goes straight into the SQL text and must
        // therefore come from the statement's own list, as coluna ensures.
        const QSqlRecord registro = m_conexao.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)).record();
        for (int c = 0; c < registro.count(); ++c)
            colunas.insert(registro.fieldName(c).toLower());
        it = m_colunas.insert(tabela, colunas);
    }
    return *it;
}

// Resolves a name, with or without its table, to the lower-case form written into the SQL. A bare
// name is looked up in the statement's tables in their listed order and the first one that has it
// decides the checks.
QString RedeCondicao::coluna(const QString &nome)
{
    const QStringList partes = nome.toLower().split(QLatin1Char('.'));
    // More than one dot, or an empty part as in "imovels.", is refused here.
    if (partes.size() > 2 || partes.contains(QString()))
        recusar(QStringLiteral("\"%1\" não é uma coluna.").arg(nome));
    const QString campo = partes.last();
    QStringList tabelas = m_consulta->tabelas;
    if (partes.size() == 2) {
        if (!tabelas.contains(partes.first()))
            recusar(QStringLiteral("a tabela \"%1\" não é lida por esta consulta.").arg(partes.first()));
        tabelas = {partes.first()};
    }
    for (const QString &tabela : std::as_const(tabelas)) {
        if (!colunasDe(tabela).contains(campo))
            continue;
        if (ColunasProtegidas::Protegida(tabela, campo))
            recusar(QStringLiteral("a coluna \"%1\" é protegida.").arg(nome));
        // The column is still accepted, in the ordering as well as in the condition, but montar
        // then restricts the rows. Masking the result would not be enough: finding a row by its
        // address already tells the address.
        if (!m_consulta->dadosDe.isEmpty() && ColunasRetidas(m_consulta->dadosDe).contains(campo)
            && (tabela == m_consulta->dadosDe || tabela == m_consulta->tabelaParceiro))
            m_nomeiaRetida = true;
        return partes.size() == 2 ? tabela + QLatin1Char('.') + campo : campo;
    }
    recusar(QStringLiteral("\"%1\" não é uma coluna das tabelas desta consulta.").arg(nome));
}

// Without rede the statement is for the agency's own database; with it, for the open network. The
// restrictions on withheld columns are added only when the client named one, since otherwise
// masking the rows is sufficient.
QString RedeCondicao::montar(const RedeAberta *rede, std::optional<qint32> ExcluirParceiroId) const
{
    // The parentheses keep an OR in the client's condition from bypassing the restrictions added
    // after it: in "a OR b AND c" the last test would apply to b alone.
    QString sql = m_consulta->selecao + QStringLiteral(" WHERE (") + m_condicao + QLatin1Char(')');
    const QString parceiro = m_consulta->tabelaParceiro + QStringLiteral(".rede_parceiro_id");
    if (!rede && m_nomeiaRetida && m_consulta->dadosDe == QLatin1String("imovels") && PesquisaImovelAcesso::EnderecosRetidos()) {
        // The own database: a freelance broker finds by address only what he may see.
        sql += QStringLiteral(" AND (NOT EXISTS (SELECT 1 FROM imovel_comissaos c WHERE c.imovel_id = imovels.id) OR EXISTS "
                              "(SELECT 1 FROM imovel_comissaos m WHERE m.imovel_id = imovels.id AND m.corretor_id = %1))")
                   .arg(DireitosSessao::Atuais().corretorId);
    } else if (rede && m_nomeiaRetida && rede->retidosDeTodos.contains(m_consulta->dadosDe)) {
        sql += QStringLiteral(" AND (1 = 0)"); // the user sees that column of no row
    } else if (rede && m_nomeiaRetida) {
        // Rows without a partner, NULL or 0, remain, along with those of the partners that show
        // this data. If partners 3 and 7 do, the test ends in "IN (3, 7)"; if none does, that part
        // is left out because an empty IN list is not valid in MySQL.
        QStringList exibem;
        for (qint32 id : rede->parceirosQueExibem(m_consulta->dadosDe))
            exibem.append(QString::number(id));
        sql += QStringLiteral(" AND (%1 IS NULL OR %1 = 0%2)")
                   .arg(parceiro, exibem.isEmpty() ? QString() : QStringLiteral(" OR %1 IN (%2)").arg(parceiro, exibem.join(QStringLiteral(", "))));
    }
    if (ExcluirParceiroId) {
        if (m_consulta->tabelaParceiro.isEmpty())
            recusar(QStringLiteral("esta consulta não separa as linhas por parceiro."));
        // NULL <> 5 is NULL and not true, so without the second test the rows that have no partner
        // would disappear along with the excluded partner's.
        sql += QStringLiteral(" AND ((%1 <> %2) OR (%1 IS NULL))").arg(parceiro).arg(*ExcluirParceiroId);
    }
    // The ordering was kept apart because it has to follow the last added restriction.
    if (!m_ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_ordem;
    return sql;
}

// Names are in lower case because coluna compares them after lowering the client's. An unknown or
// empty kind withholds no column and is not an error.
const QSet<QString> &RedeCondicao::ColunasRetidas(const QString &dados)
{
    static const QSet<QString> endereco{QStringLiteral("endereco"), QStringLiteral("numero"), QStringLiteral("complemento"),
                                        QStringLiteral("cep"), QStringLiteral("tipoendereco"), QStringLiteral("latitude"),
                                        QStringLiteral("longitude")};
    static const QSet<QString> contato{
        QStringLiteral("nomerazao"),    QStringLiteral("apelidofantasia"), QStringLiteral("cpfcnpj"),
        QStringLiteral("rgie"),         QStringLiteral("inscmunicipal"),   QStringLiteral("endereco"),
        QStringLiteral("numero"),       QStringLiteral("complemento"),     QStringLiteral("bairro"),
        QStringLiteral("cep"),          QStringLiteral("cidade"),          QStringLiteral("uf"),
        QStringLiteral("email1"),       QStringLiteral("email2"),          QStringLiteral("tipotelefone1"),
        QStringLiteral("tipotelefone2"), QStringLiteral("tipotelefone3"),  QStringLiteral("telefone1"),
        QStringLiteral("telefone2"),    QStringLiteral("telefone3"),       QStringLiteral("recado"),
        QStringLiteral("conjugenome"),  QStringLiteral("conjugecpf"),      QStringLiteral("conjugerg")};
    static const QSet<QString> nenhuma;
    if (dados == QLatin1String("imovels"))
        return endereco;
    if (dados == QLatin1String("precadastros") || dados == QLatin1String("proprietarios"))
        return contato;
    return nenhuma;
}

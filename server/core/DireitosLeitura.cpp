#include "server/core/DireitosLeitura.h"

#include "platform/core/Errors.h"
#include "platform/data/SqlWords.h"
#include "server/core/AnotacoesRegras.h"
#include "server/core/BatePapoRegras.h"
#include "server/core/DireitosProvider.h"
#include "server/core/DireitosSessao.h"
#include "server/core/TelasProviders.h"

#include <QHash>
#include <QSet>

namespace DireitosLeitura {

namespace {

using DireitosProvider::ProprietarioAcesso;

// The owners a user with some owner access below the administrator's sees, as a condition on
// proprietarios.
QString proprietariosVisiveis(ProprietarioAcesso acesso, const DireitosUsuario &direitos)
{
    const QString proprios = QStringLiteral("usuario_id = %1").arg(direitos.usuarioId);
    if (acesso == ProprietarioAcesso::Usuario)
        return QStringLiteral("(confidencial = 'Não' OR %1)").arg(proprios);
    return QStringLiteral("(id IN (SELECT imovel_partilhas.proprietario_id FROM imovel_partilhas INNER JOIN imovel_comissaos"
                          " ON imovel_comissaos.imovel_id = imovel_partilhas.imovel_id WHERE imovel_comissaos.corretor_id = %1)"
                          " OR %2)")
        .arg(direitos.corretorId)
        .arg(proprios);
}

// Per table (lower case), the condition on its own columns of the rows the user may see.
QHash<QString, QString> linhasVisiveis(const DireitosUsuario &direitos, ProprietarioAcesso acesso)
{
    QHash<QString, QString> condicoes;
    if (acesso != ProprietarioAcesso::Administrador) {
        const QString donos = acesso == ProprietarioAcesso::SemAcesso ? QStringLiteral("1 = 0") : proprietariosVisiveis(acesso, direitos);
        condicoes.insert(QStringLiteral("proprietarios"), donos);
        condicoes.insert(QStringLiteral("proprietario_contabancarias"),
                         QStringLiteral("proprietario_id IN (SELECT id FROM proprietarios WHERE %1)").arg(donos));
    }
    if (const QString notas = AnotacoesRegras::CondicaoVisiveis(direitos); !notas.isEmpty())
        condicoes.insert(QStringLiteral("anotacaos"), notas);
    condicoes.insert(BatePapoRegras::CondicoesVisiveis(direitos.usuarioId));
    return condicoes;
}

// Words after which a name following a table is a clause, not the table's alias.
bool clausula(const SqlWord &w)
{
    static const QSet<QString> palavras{
        "where", "join",  "inner", "left",  "right", "full",   "outer",  "cross", "natural", "straight_join",
        "on",    "using", "group", "order", "having", "union", "intersect", "except", "minus", "limit",
        "offset", "fetch", "rows", "plan",  "for",   "with",   "window", "lock",  "into",    "procedure",
        "use",   "force", "ignore", "partition", "and", "or",  "then",   "when",  "else",    "end",
        "not",   "in",    "is",    "between", "like", "select", "from",  "returning"};
    return w.kind == SqlWord::Word && palavras.contains(w.text);
}

bool simbolo(const QList<SqlWord> &w, qsizetype i, QChar c)
{
    return i >= 0 && i < w.size() && w[i].isSymbol(c);
}

// The name at i stands for a table of the statement: not a column's qualifier ("t.col") nor an
// alias given with AS.
bool tabela(const QList<SqlWord> &w, qsizetype i)
{
    return !simbolo(w, i + 1, u'.') && !(i > 0 && w[i - 1].is("as"));
}

// The table at i is followed by an alias of its own.
bool temApelido(const QList<SqlWord> &w, qsizetype i)
{
    if (i + 1 >= w.size())
        return false;
    const SqlWord &seguinte = w[i + 1];
    return seguinte.is("as") || seguinte.kind == SqlWord::QuotedName || (seguinte.kind == SqlWord::Word && !clausula(seguinte));
}

} // namespace

QSet<QString> Tabelas(const QString &sql, DatabaseKind tipo)
{
    const QList<SqlWord> w = SqlWords::of(sql, tipo).words;
    QSet<QString> nomes;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (w[i].isName() && tabela(w, i))
            nomes.insert(w[i].text);
    return nomes;
}

QString Consulta(const QString &sql, DatabaseKind tipo)
{
    return Consulta(sql, tipo, DireitosSessao::Atuais());
}

QString Consulta(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos)
{
    return Consulta(sql, tipo, direitos, {});
}

namespace {

// What the rewrite of `sql` depends on besides the rights it is kept with.
QString chave(const QString &sql, DatabaseKind tipo, const Estreitamento &e)
{
    QString k;
    k += QChar(u'0' + int(tipo));
    k += e.telasSemDireitoVazias ? u'1' : u'0';
    k += e.proprietariosSemAcessoComoUsuario ? u'1' : u'0';
    k += e.proprietariosMascarados ? u'1' : u'0';
    QStringList tabelas = e.adicionais.keys();
    tabelas.sort();
    for (const QString &t : tabelas)
        k += t + QChar(0) + e.adicionais.value(t) + QChar(0);
    k += QChar(1);
    return k + sql;
}

QString reescrever(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos, const Estreitamento &estreitamento);

} // namespace

QString Consulta(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos, const Estreitamento &estreitamento)
{
    const QString k = chave(sql, tipo, estreitamento);
    QString resultado = direitos.consultas.Valor(k);
    if (!resultado.isNull())
        return resultado;
    // A refusal is not kept: it throws again, with its message, every time.
    resultado = reescrever(sql, tipo, direitos, estreitamento);
    direitos.consultas.Guardar(k, resultado);
    return resultado;
}

namespace {

QString reescrever(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos, const Estreitamento &estreitamento)
{
    ProprietarioAcesso acesso = DireitosProvider::AcessoProprietarios(direitos);
    if (acesso == ProprietarioAcesso::SemAcesso && estreitamento.proprietariosSemAcessoComoUsuario)
        acesso = ProprietarioAcesso::Usuario;
    QHash<QString, QString> visiveis = linhasVisiveis(direitos, acesso);
    if (estreitamento.proprietariosMascarados)
        visiveis.remove(QStringLiteral("proprietarios"));
    for (auto it = estreitamento.adicionais.cbegin(); it != estreitamento.adicionais.cend(); ++it) {
        QString &condicao = visiveis[it.key()];
        condicao = condicao.isEmpty() ? it.value() : QStringLiteral("(%1) AND (%2)").arg(condicao, it.value());
    }
    const QList<SqlWord> w = SqlWords::of(sql, tipo).words;
    QHash<QString, bool> conferidas; // screens -> may consult
    QString resultado = sql;
    // From the end, so that the positions before a replacement still hold.
    for (qsizetype i = w.size() - 1; i >= 0; --i) {
        if (!w[i].isName() || !tabela(w, i))
            continue;
        QString condicao = visiveis.value(w[i].text);
        // The owners' rows follow the access levels instead (none without access): the lookups and
        // searches every screen opens go on without them.
        if (const std::optional<TelaProvider> tela = TelaDaTabela(w[i].text); tela && tela->tipo == TelaProvider::Tipo::Comum) {
            const QString telas = tela->alternativas.isEmpty() ? tela->tela : tela->tela + QLatin1Char('|') + tela->alternativas.join(u'|');
            if (!conferidas.contains(telas)) {
                const bool permitida = DireitosProvider::ConsultaPermitida(*tela, direitos);
                if (!permitida && !estreitamento.telasSemDireitoVazias)
                    throw AppError(DireitosProvider::ConsultaRecusada(tela->tela));
                conferidas.insert(telas, permitida);
            }
            if (!conferidas.value(telas))
                condicao = QStringLiteral("1 = 0");
        }
        if (condicao.isEmpty())
            continue;
        if (simbolo(w, i - 1, u'.'))
            throw AppError(QStringLiteral("A consulta não pode ler a tabela %1 de outro banco de dados.").arg(w[i].text));
        const QString nome = sql.mid(w[i].position, w[i].length);
        QString derivada = QStringLiteral("(SELECT * FROM %1 WHERE %2)").arg(nome, condicao);
        if (!temApelido(w, i))
            derivada += QLatin1Char(' ') + nome;
        resultado.replace(w[i].position, w[i].length, derivada);
    }
    return resultado;
}

} // namespace

} // namespace DireitosLeitura

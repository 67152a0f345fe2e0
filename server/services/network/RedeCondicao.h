#pragma once

#include "common/RedeConsultas.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class Connection;
struct RedeAberta;

// A client's text for a partner network's database, judged and rebuilt by the server. It must start
// with one of the known network statements (RedeConsultas), then "WHERE" and a condition made only
// of the columns of the tables that statement reads (protected ones excluded), literals, comparisons,
// LIKE, BETWEEN, IN, IS NULL, AND, OR, NOT, parentheses and a few functions, and may end with an
// ORDER BY: no subquery, no second statement, no comment. Anything else is refused with an AppError.
//
// The statement run is the known one with the condition in parentheses, followed by what the server
// adds: the rows of the partners that withhold a column the condition names are left out (a search
// cannot probe withheld data), and, when asked, the caller's own rows.
class RedeCondicao {
public:
    // Columns are looked up on the connection (the database the statement will run on).
    RedeCondicao(Connection &conexao, const QString &sql);

    const RedeConsultas::Consulta &consulta() const { return *m_consulta; }
    // The statement to run: on the caller's own database (no network), or on the network with its
    // members' settings, leaving out the rows of member ExcluirParceiroId when it is given.
    QString montar(const RedeAberta *rede, std::optional<qint32> ExcluirParceiroId = std::nullopt) const;

    // The columns a member may withhold, by kind of rows ("imovels", "precadastros", "proprietarios"),
    // as result or table columns (lower case).
    static const QSet<QString> &ColunasRetidas(const QString &dados);

private:
    void analisar(const QString &resto);
    QString coluna(const QString &nome);
    const QSet<QString> &colunasDe(const QString &tabela);

    Connection &m_conexao;
    const RedeConsultas::Consulta *m_consulta = nullptr;
    QString m_condicao;
    QString m_ordem;
    bool m_nomeiaRetida = false;
    QHash<QString, QSet<QString>> m_colunas;
};

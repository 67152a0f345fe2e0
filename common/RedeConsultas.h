#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The statements a client may run on a partner network's database: the SELECT and FROM of each
// read, in the network's dialect (MySQL). The client's builders start their network texts with
// these; the server accepts a network text only when it starts with one of them, followed by
// "WHERE" and a condition it checks (and an ORDER BY).
namespace RedeConsultas {

struct Consulta {
    QString nome;
    QString selecao;            // SELECT ... FROM ... (no WHERE)
    QString tabelaParceiro;     // the table whose rede_parceiro_id tells the row's partner
    QStringList tabelas;        // the tables whose columns a condition may name
    // What a partner may withhold in these rows (the member's settings): "imovels", "precadastros"
    // or "proprietarios"; empty for rows nobody withholds.
    QString dadosDe;
};

// The property search's SELECT (a column per line after the first, as the client's builder keeps
// them) and FROM, as lines.
QStringList PesquisaImovelColunas();
QStringList PesquisaImovelOrigem();

// The property search, its count, the lead search, its count, and a network property's owners,
// commissions and media.
const QList<Consulta> &Todas();

QString PesquisaImovel();
QString PesquisaImovelContagem();
QString PesquisaPreCadastro();
QString PesquisaPreCadastroContagem();
QString ImovelProprietarios();
QString ImovelComissaos();
QString ImovelMultimidias();
// The owners and the commissions of one network property, as the client runs them.
QString ImovelProprietariosSql(qint32 ImovelId);
QString ImovelComissaosSql(qint32 ImovelId);

// The text with every run of blanks and line breaks made one blank, trimmed: the form in which
// texts are compared.
QString Normalizar(const QString &sql);

} // namespace RedeConsultas

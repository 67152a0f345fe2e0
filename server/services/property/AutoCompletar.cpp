/*
 * Builds the list of distinct values already stored in a column, for a field that completes what
 * is typed. The requested field and table are reduced to plain lower-case names and must match a
 * fixed list before any SQL is composed. The query then runs on the caller's connection.
 */
#include "server/services/property/AutoCompletar.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// temInativo tells whether the table's values may be filtered by its inativo column.
struct TabelaValores {
    QString tabela;
    QStringList colunas;
    bool temInativo;
};

const QList<TabelaValores> &Permitidas()
{
    static const QList<TabelaValores> permitidas{
        {QStringLiteral("imovels"),
         {QStringLiteral("codigoanuncio"), QStringLiteral("endereco"), QStringLiteral("bairro"), QStringLiteral("cidade"),
          QStringLiteral("uf"), QStringLiteral("pais"), QStringLiteral("cep"), QStringLiteral("descricao"),
          QStringLiteral("exclusividade")},
         true},
        {QStringLiteral("empreendimentos"), {QStringLiteral("nome")}, false},
        {QStringLiteral("veiculocomunicacaos"), {QStringLiteral("nome")}, true},
        {QStringLiteral("corretors"), {QStringLiteral("nomerazao")}, true},
    };
    return permitidas;
}

} // namespace

QString AutoCompletarValores(Connection &conexao, const QString &Campo, const QString &Tabela, bool ExibirInativos)
{
    // Accepts "coluna", "tabela.coluna" and either with a COLLATE suffix, which is matched but
    // left out of the query.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*(?:([A-Za-z_]\w*)\.)?([A-Za-z_]\w*)(?:\s+COLLATE\s+[A-Za-z_]\w*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString tabela = Tabela.trimmed().toLower();
    const QRegularExpressionMatch partes = forma.match(Campo);
    const QString prefixo = partes.captured(1).toLower();
    const QString coluna = partes.captured(2).toLower();
    const TabelaValores *permitida = nullptr;
    for (const TabelaValores &t : Permitidas())
        if (t.tabela == tabela && t.colunas.contains(coluna))
            permitida = &t;
    // A prefix must name the same table: "imovels.bairro" passes with "Imovels" and fails with
    // "corretors". Captures of a failed match are empty, so reading them earlier does no harm.
    if (!partes.hasMatch() || !permitida || (!prefixo.isEmpty() && prefixo != tabela))
        throw AppError(QStringLiteral("Não há lista de valores para o campo \"%1\" da tabela \"%2\".").arg(Campo, Tabela));

    // Names cannot be bound as parameters; both inserted here equal entries of Permitidas().
    QString sql = QStringLiteral("SELECT DISTINCT(%1.%2) AS resultado FROM %1").arg(tabela, coluna);
    // For empreendimentos the flag is false, so its names are listed in full whatever
    // ExibirInativos says.
    if (!ExibirInativos && permitida->temInativo)
        sql += QStringLiteral(" WHERE inativo = 'Não'");
    sql += QStringLiteral(" ORDER BY 1");
    // Every value, the last included, ends with a line break; no values give an empty text.
    QString linhas;
    for (const QString &valor : ConsultaServidor::Textos(conexao, sql))
        linhas += valor + QStringLiteral("\r\n");
    return linhas;
}

#include "server/core/CatalogoSql.h"

#include "platform/core/Errors.h"

#include <QRegularExpression>
#include <QStringList>

namespace CatalogoSql {

QString PessoaDoDocumento(const QString &documento, const QString &coluna)
{
    static const char *const chaves[][2] = {{"corretor_id", "corretors"},     {"inquilinocomprador_id", "inquilinocompradors"},
                                            {"proprietario_id", "proprietarios"}, {"precadastro_id", "precadastros"},
                                            {"outro_id", "outros"},             {"fiadoravalista_id", "fiadoravalistas"}};
    QString sql = QStringLiteral("CASE");
    for (const auto &[chave, tabela] : chaves)
        sql += QStringLiteral(" WHEN %1.%2 IS NOT NULL THEN (SELECT %3 FROM %4 WHERE id = %1.%2)")
                   .arg(documento, QLatin1String(chave), coluna, QLatin1String(tabela));
    return sql + QStringLiteral(" END");
}

QString Texto(DatabaseKind tipo, const QString &texto, int tamanho)
{
    return QStringLiteral("CAST('%1' AS %2(%3))")
        .arg(texto, tipo == DatabaseKind::MySQL ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
        .arg(tamanho);
}

QString TextoDe(DatabaseKind tipo, const QString &expressao, int tamanho)
{
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("CAST(%1 AS CHAR(%2) CHARACTER SET utf8mb4) COLLATE utf8mb4_unicode_ci").arg(expressao).arg(tamanho);
    return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(expressao).arg(tamanho);
}

QString TextoNulo(DatabaseKind tipo, int tamanho)
{
    return TextoDe(tipo, QStringLiteral("NULL"), tamanho);
}

QString FluxoCaixaLancamentos()
{
    // The session's accounts and period are read apart (grouped, so the database keeps them as rows
    // of their own): joined directly, every entry's row would carry the session's name through the
    // sorts and buffers of a year's entries, two thirds of their width.
    return QStringLiteral("FROM (SELECT contacorrente_id, datainicial, datafinal, saldoinicial FROM fluxocaixa_contas WHERE sessao = :sessao"
                          " GROUP BY contacorrente_id, datainicial, datafinal, saldoinicial) c INNER JOIN contacorrente_lancamentos l"
                          " ON l.contacorrente_id = c.contacorrente_id AND l.data BETWEEN c.datainicial AND c.datafinal");
}

QString FluxoCaixaMovimento(const QString &coluna)
{
    return QStringLiteral("CAST(CASE WHEN l.valor < 0 THEN %1 END AS DECIMAL(18, 4))")
        .arg(coluna == QLatin1String("saida") ? QStringLiteral("l.valor ELSE 0") : QStringLiteral("0 ELSE l.valor"));
}

QString FluxoCaixaExibido()
{
    // The rows are sorted narrow (no texts) and what an entry's row shows beyond its amounts (its
    // history, the instalments it settled) is looked up after the sort, for the rows fetched only:
    // wide rows made the database spill the sorts of a large period to disk. An entry's id (after
    // the session's rows) and running balance are summed as the rows are delivered (the provider's
    // running totals of NUMERACAO and MOVIMENTO): window functions sorted every entry a second time.
    const QString parcela = QStringLiteral("CASE WHEN fluxo.lancamento IS NULL THEN fluxo.%1_parcela_id ELSE (SELECT MIN(%1_parcelas.id)"
                                           " FROM %1_parcelas INNER JOIN %1s ON %1_parcelas.%1_id = %1s.id"
                                           " WHERE %1_parcelas.contacorrente_lancamento_id = fluxo.lancamento AND %1s.locacao_evento_id IS NULL) END");
    return QStringLiteral("SELECT fluxo.id, fluxo.contacorrente_id, %1 AS contapagar_parcela_id, %2 AS contareceber_parcela_id, fluxo.data,"
                          " fluxo.saida, fluxo.dia, fluxo.entrada, fluxo.acumulado, CASE WHEN fluxo.lancamento IS NULL"
                          " THEN (SELECT descricao FROM fluxocaixas WHERE id = fluxo.id)"
                          " ELSE (SELECT historico FROM contacorrente_lancamentos WHERE id = fluxo.lancamento) END AS descricao,"
                          " fluxo.numeracao, fluxo.movimento FROM"
                          " (SELECT id, CAST(NULL AS INTEGER) AS lancamento, contacorrente_id, contapagar_parcela_id, contareceber_parcela_id,"
                          " data, saida, dia, entrada, acumulado, 0 AS numeracao, CAST(0 AS DECIMAL(18, 4)) AS movimento"
                          " FROM fluxocaixas WHERE sessao = :sessao UNION ALL"
                          " SELECT (SELECT MAX(id) FROM fluxocaixas WHERE sessao = :sessao), l.id, l.contacorrente_id,"
                          " CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), l.data, %3, CAST(l.valor AS DECIMAL(18, 4)), %4,"
                          " c.saldoinicial, 1, CAST(l.valor AS DECIMAL(18, 4)) %5) fluxo")
        .arg(parcela.arg(QStringLiteral("contapagar")), parcela.arg(QStringLiteral("contareceber")),
             FluxoCaixaMovimento(QStringLiteral("saida")), FluxoCaixaMovimento(QStringLiteral("entrada")), FluxoCaixaLancamentos());
}

QString FluxoCaixaExibidoOrdem()
{
    // The session's rows by id, then the entries by date and entry: the order of their ids.
    return QStringLiteral("numeracao, CASE WHEN numeracao = 1 THEN data END, lancamento, id");
}

QList<ProviderField> Campos(const QString &catalogo)
{
    static const QRegularExpression campo(QStringLiteral(
        R"(^(\w+) (integer|small integer|big integer|float|date|timestamp|text|blob|(var)?char\((\d+)\)|decimal\((\d+),(\d+)\))(, key)?(, not null)?$)"));
    QList<ProviderField> campos;
    for (const QString &texto : catalogo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = campo.match(texto.trimmed());
        if (!m.hasMatch())
            throw AppError(QStringLiteral("Campo do catálogo ilegível: %1").arg(texto));
        ProviderField f = ProviderField::named(m.captured(1));
        const QString tipo = m.captured(2);
        if (tipo == QLatin1String("integer"))
            f = f.typed(FieldType::Integer);
        else if (tipo == QLatin1String("small integer"))
            f = f.typed(FieldType::SmallInt);
        else if (tipo == QLatin1String("big integer"))
            f = f.typed(FieldType::LargeInt);
        else if (tipo == QLatin1String("float"))
            f = f.typed(FieldType::Float);
        else if (tipo == QLatin1String("date"))
            f = f.typed(FieldType::Date);
        else if (tipo == QLatin1String("timestamp"))
            f = f.typed(FieldType::DateTime);
        else if (tipo == QLatin1String("text"))
            f = f.typed(FieldType::Memo);
        else if (tipo == QLatin1String("blob"))
            f = f.typed(FieldType::Blob);
        else if (!m.captured(4).isEmpty())
            f = f.typed(FieldType::String, m.captured(4).toInt());
        if (m.captured(5).isEmpty()) { // no precision: a decimal the database reports becomes this type whole
            f.def.precision = f.def.scale = 0;
            f.given |= ProviderField::GivesPrecision;
        } else {
            f = f.decimal(m.captured(5).toInt(), m.captured(6).toInt());
        }
        campos.append(f.inKey(!m.captured(7).isEmpty()).required(!m.captured(8).isEmpty()));
    }
    return campos;
}

} // namespace CatalogoSql

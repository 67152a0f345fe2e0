/*
 * Shared helpers of the finance methods: they turn amounts, dates, numbers and id lists into text
 * and back, and run small reads on a connection. Text that cannot be parsed ends in an AppError
 * quoting it, so callers receive a usable value or an exception. EventosParcelaSomar builds its
 * query around the condition from EventoNaoPagoAParteSql and sums it through SomaConsultar.
 */
#include "server/services/finance/ConsultasFinanceiro.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"

QString ValorTexto(Currency valor)
{
    // Four decimals come first and trailing zeros are then cut: "1234,5000" becomes "1234,5", and
    // "50,0000" becomes "50," and then "50". The loop stops at the comma, so zeros of the whole
    // part stay.
    QString texto = valor.toBrText(4, false);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

Currency ValorTextoLer(const QString &texto)
{
    const std::optional<Currency> valor = Currency::fromBrText(texto.trimmed());
    if (!valor)
        throw AppError(QStringLiteral("\"%1\" não é um valor válido.").arg(texto));
    return *valor;
}

Currency ValorReal(double valor)
{
    const std::optional<Currency> exato = Currency::fromDouble(valor);
    if (!exato)
        throw AppError(QStringLiteral("\"%1\" não é um valor válido.").arg(valor));
    return *exato;
}

QString SimNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QDate DataTextoLer(const QString &texto)
{
    // A time after the date is parsed and then dropped: "05/03/2024 14:30" gives 5 March 2024.
    const std::optional<QDateTime> momento = BrFormat::parseDateTime(texto);
    if (!momento)
        throw AppError(QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
    return momento->date();
}

double NumeroTextoLer(const QString &texto)
{
    const std::optional<double> numero = BrFormat::parseNumber(texto);
    if (!numero)
        throw AppError(QStringLiteral("\"%1\" não é um número válido.").arg(texto));
    return *numero;
}

QVariant ValorConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader linha = conexao.query(sql, parametros);
    // No row gives an invalid QVariant, while a row holding NULL gives that column's own value, so
    // a caller of MIN or MAX has to test for both.
    return linha.next() ? linha.value(0) : QVariant();
}

Currency SomaConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader linha = conexao.query(sql, parametros);
    if (!linha.next())
        return {};
    // The amount is fetched by column name, so the query's first column needs one, as "valortotal"
    // below.
    return linha.currency(linha.fieldName(0));
}

QString EventoNaoPagoAParteSql(const QString &radical, const QString &principal)
{
    // If the main document of number 3 was settled on bank entry 900, an event line on entry 900
    // still counts, and one on entry 905 does not. `principal` is appended as it stands, so it has
    // to bring its own AND.
    return QStringLiteral("(p.ok IS NULL OR p.ok <> 'Sim' OR p.contacorrente_lancamento_id IS NULL OR p.contacorrente_lancamento_id IN "
                          "(SELECT r.contacorrente_lancamento_id FROM %1s c INNER JOIN %1_parcelas r ON c.id = r.%1_id "
                          "WHERE c.locacao_id = :locacao_id AND r.parcela = :parcela AND c.locacao_evento_id IS NULL "
                          "AND r.contacorrente_lancamento_id IS NOT NULL %2))")
        .arg(radical, principal);
}

Currency EventosParcelaSomar(Connection &conexao, qint32 LocacaoId, qint32 Parcela, const QString &TipoDiferente)
{
    return SomaConsultar(conexao,
                         QStringLiteral("SELECT SUM(p.valorparcela) AS valortotal FROM contarecebers d INNER JOIN contareceber_parcelas p "
                                        "ON d.id = p.contareceber_id "
                                        "WHERE d.locacao_id = :locacao_id AND p.parcela = :parcela "
                                        "AND d.locacao_evento_id IS NOT NULL AND d.tiporeceita <> :tiporeceita AND %1")
                             .arg(EventoNaoPagoAParteSql(QStringLiteral("contareceber"))),
                         {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}, {QStringLiteral("tiporeceita"), TipoDiferente}})
        .roundedToCents();
}

QList<qint32> IdsTextoLer(const QString &texto)
{
    QList<qint32> ids;
    for (const QString &parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // "12,,15" gives 12 and 15, and repeated ids are kept. Zero, negatives and numbers too
        // large for 32 bits are refused.
        bool ok = false;
        const qint32 id = parte.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            throw AppError(QStringLiteral("\"%1\" não é um código válido.").arg(parte.trimmed()));
        ids.append(id);
    }
    return ids;
}

QString IdsTexto(const QList<qint32> &ids)
{
    QStringList textos;
    for (const qint32 id : ids)
        textos.append(QString::number(id));
    return textos.join(QLatin1Char(','));
}

bool LinhaExiste(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    return conexao.query(sql, parametros).next();
}

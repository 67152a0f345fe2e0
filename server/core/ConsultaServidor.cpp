/*
 * Runs small queries and converts their results to the types the server methods need. Texto and
 * Inteiro build on Valor, and Textos builds on Leitor, so their cells take the packet's form
 * before any conversion. TextoServidor then gives the text form that Texto and Textos share.
 */
#include "server/core/ConsultaServidor.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/data/Connection.h"
#include "platform/data/ResultFields.h"
#include "platform/data/ResultPacket.h"

namespace ConsultaServidor {

namespace {

// "1234.50" -> "1234,5", "10.00" -> "10".
QString semZerosDecimais(QString texto)
{
    // Without this test a whole number would lose its own zeros, "100" becoming "1".
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

DataPacket Leitor(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader leitor = conexao.query(sql, parametros);
    return readPacket(leitor);
}

QVariant Valor(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader leitor = conexao.query(sql, parametros);
    // The column definitions tell cellOf how to convert the raw value for this kind of database,
    // so they are taken from the record first.
    const QList<FieldDef> campos = ResultFields::of(leitor.record(), conexao.kind());
    if (campos.isEmpty() || !leitor.next())
        return {};
    return cellOf(leitor.value(0), campos.first(), conexao.kind());
}

QString Texto(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    return TextoServidor(Valor(conexao, sql, parametros));
}

qint64 Inteiro(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    return Valor(conexao, sql, parametros).toLongLong();
}

bool Existe(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader leitor = conexao.query(sql, parametros);
    return leitor.next();
}

QStringList Textos(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    const DataPacket linhas = Leitor(conexao, sql, parametros);
    QStringList textos;
    // A null adds an empty string, so the list keeps one entry per row.
    for (const QVariantList &linha : linhas.rows)
        textos.append(TextoServidor(linha.value(0)));
    return textos;
}

QString TextoServidor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return BrFormat::date(valor.toDate());
    case QMetaType::QDateTime:
        return BrFormat::dateTime(valor.toDateTime());
    case QMetaType::QTime:
        return BrFormat::time(valor.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written "0,3".
        return QString::number(valor.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        break;
    }
    // Currency is a custom type whose id is assigned at run time, so it cannot be a case label
    // above. Its four decimals are then trimmed: "8.5000" becomes "8,5".
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return semZerosDecimais(valor.value<Currency>().toInvariantText(4));
    return valor.toString();
}

} // namespace ConsultaServidor

#include "server/services/finance/ConsultasFinanceiro.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"

QString ValorTexto(Currency valor)
{
    return BrFormat::generalNumber(valor.toDouble());
}

QDate DataTextoLer(const QString &texto)
{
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
    return linha.next() ? linha.value(0) : QVariant();
}

Currency SomaConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    Reader linha = conexao.query(sql, parametros);
    if (!linha.next())
        return {};
    return linha.currency(linha.fieldName(0));
}

bool LinhaExiste(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    return conexao.query(sql, parametros).next();
}

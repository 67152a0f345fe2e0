#include "tests/support/ConsultasTexto.h"

#include <QCryptographicHash>
#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>

namespace {

// Numbers come as doubles from one driver and as their text from the other: both are written as
// amounts when they are whole cents (2500.00, 10.00) and in their shortest form otherwise (0.033);
// a date is written the same way whatever the driver's type for it.
QString valorTexto(const QVariant &valor, QMetaType tipo)
{
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return valor.toDateTime().date().toString(Qt::ISODate);
    default:
        break;
    }
    if (valor.typeId() != QMetaType::Double && tipo.id() != QMetaType::Double)
        return valor.toString();
    bool numero = false;
    const double v = valor.toDouble(&numero);
    if (!numero)
        return valor.toString();
    const double centavos = v * 100;
    return std::abs(centavos - std::round(centavos)) < 1e-6 ? QString::number(v, 'f', 2) : QString::number(v, 'g', 15);
}

} // namespace

QString texto(Connection &banco, const QString &sql)
{
    Reader r = banco.query(sql);
    return r.next() ? valorTexto(r.value(0), r.record().field(0).metaType()) : QString();
}

QString linhas(Connection &banco, const QString &sql)
{
    Reader r = banco.query(sql);
    QStringList resultado;
    while (r.next()) {
        QStringList colunas;
        for (int coluna = 0; coluna < r.fieldCount(); ++coluna)
            colunas << valorTexto(r.value(coluna), r.record().field(coluna).metaType());
        resultado << colunas.join(u' ');
    }
    return resultado.join(u';');
}

QByteArray tabelasAssinatura(Connection &banco, const QStringList &tabelas)
{
    QCryptographicHash assinatura(QCryptographicHash::Sha256);
    for (const QString &tabela : tabelas) {
        Reader r = banco.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(tabela));
        while (r.next())
            for (int coluna = 0; coluna < r.fieldCount(); ++coluna)
                assinatura.addData((r.value(coluna).toString() + u'\x1f').toUtf8());
        assinatura.addData(QByteArrayLiteral("\x1e"));
    }
    return assinatura.result().toHex();
}

/*
 * Reads the fixture files of the editor tests and turns JSON rows into the in-memory records that
 * a merge reads.
 */
#include "tests/common/editor/RegistrosTeste.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

QByteArray fixtureEditor(const QString &name)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/editor/") + name);
    // A missing file fails the test but does not stop it; the result is then empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

std::unique_ptr<MemoryRecords> registrosDeJson(const QString &nome, QStringList campos, const QJsonArray &linhas)
{
    // The field list is completed from all rows first, because MemoryRecords takes it at
    // construction and each row then gives its values in that order.
    for (const QJsonValue &linha : linhas)
        for (const QString &campo : linha.toObject().keys())
            if (!campos.contains(campo, Qt::CaseInsensitive))
                campos.append(campo);
    auto registros = std::make_unique<MemoryRecords>(nome, campos);
    for (const QJsonValue &linha : linhas) {
        const QJsonObject objeto = linha.toObject();
        QVariantList valores;
        for (const QString &campo : std::as_const(campos)) {
            const QJsonValue valor = objeto.value(campo);
            if (valor.isString() && valor.toString().startsWith(QLatin1String("data:")))
                valores.append(QDate::fromString(valor.toString().mid(5), Qt::ISODate));
            else
                valores.append(valor.toVariant());
        }
        registros->append(valores);
    }
    // Leaves the cursor on the first record, ready for a merge of the current one.
    registros->first();
    return registros;
}

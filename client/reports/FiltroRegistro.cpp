/*
 * Builds the text lines by which records are offered to a report filter. PreencheFiltroRegistro
 * picks the rows, all or just the current one, and descricao formats each from its key and display
 * columns. Rows are read by index, and an inactive or empty data set gives an empty list.
 */
#include "client/reports/FiltroRegistro.h"

#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"

namespace {

QString descricao(const ClientDataSet &dataSet, int linha, const QString &prefixo, const QStringList &campos, const QString &chave)
{
    const auto valor = [&](const QString &campo) {
        const int f = dataSet.fieldIndex(campo);
        return f < 0 ? QVariant() : dataSet.valueAt(linha, f);
    };
    QString campoChave = chave;
    if (campoChave.isEmpty()) {
        QVariantMap registro;
        for (int f = 0; f < dataSet.fieldCount(); ++f)
            registro.insert(dataSet.field(f).name(), dataSet.valueAt(linha, f));
        // With no key named, the whole row goes to CadastroTabelaObter, whose result decides the
        // key's field name.
        campoChave = ChaveEstrangeiraNome(CadastroTabelaObter(registro));
    }
    QString texto;
    for (const QString &campo : campos) {
        const QString v = valor(campo).toString();
        if (!v.isEmpty())
            texto += QStringLiteral(" | ") + v;
    }
    // Key 42 with prefix P and name Ana gives P0000000042 | Ana; a key field that is missing reads
    // as 0.
    return prefixo + QString::asprintf("%.10lld", valor(campoChave).toLongLong()) + texto;
}

} // namespace

QStringList PreencheFiltroRegistro(const ClientDataSet &dataSet, const QString &prefixo, bool todos, const QStringList &campos,
                                   const QString &chave)
{
    QStringList registros;
    if (!dataSet.isActive() || dataSet.isEmpty())
        return registros;
    if (todos) {
        const bool boletos = dataSet.objectName() == QLatin1String("cdsBoleto");
        const int ok = dataSet.fieldIndex(QStringLiteral("OK"));
        for (int linha = 0; linha < dataSet.recordCount(); ++linha) {
            // Without an OK column no slip is skipped.
            if (boletos && ok >= 0 && dataSet.valueAt(linha, ok).toString() == QStringLiteral("Não"))
                continue;
            registros.append(descricao(dataSet, linha, prefixo, campos, chave));
        }
        return registros;
    }
    // recNo counts from 1, valueAt from 0.
    const int linha = dataSet.recNo() - 1;
    const int f = dataSet.fieldIndex(chave);
    if (f >= 0 && !dataSet.valueAt(linha, f).toString().isEmpty())
        registros.append(descricao(dataSet, linha, prefixo, campos, chave));
    return registros;
}

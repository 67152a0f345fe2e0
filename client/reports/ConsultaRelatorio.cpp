/*
 * Runs a report's SELECT through the client connection and copies the result into memory for the
 * report engine. ConsultaRelatorioExecutar fills a temporary data set and hands it to
 * DataSetLinhas, which can equally copy a data set that is already loaded.
 */
#include "client/reports/ConsultaRelatorio.h"

#include "platform/dataset/ClientDataSet.h"

std::unique_ptr<report::RowSource> ConsultaRelatorioExecutar(ProviderConnection &conexao, const QString &select,
                                                             const QList<report::BoundParameter> &parametros)
{
    ClientDataSet consulta;
    consulta.setProvider(&conexao, ProvedorConsultaRelatorio);
    consulta.setCommandText(select);
    // Asks for all rows at once, since the copy stops at recordCount.
    consulta.setPacketRecords(-1);
    for (const report::BoundParameter &p : parametros)
        consulta.setParam(p.name, p.value);
    consulta.open();
    // The rows are copied because consulta is destroyed on return.
    return DataSetLinhas(consulta);
}

std::unique_ptr<report::MemoryRowSource> DataSetLinhas(const ClientDataSet &dataSet)
{
    QStringList campos;
    for (int f = 0; f < dataSet.fieldCount(); ++f)
        campos.append(dataSet.field(f).name());
    auto linhas = std::make_unique<report::MemoryRowSource>(campos);
    for (int linha = 0; linha < dataSet.recordCount(); ++linha) {
        QVariantList valores;
        valores.reserve(campos.size());
        for (int f = 0; f < dataSet.fieldCount(); ++f)
            valores.append(dataSet.valueAt(linha, f));
        linhas->addRow(valores);
    }
    return linhas;
}

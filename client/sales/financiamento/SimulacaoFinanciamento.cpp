/*
 * Defines and fills the in-memory tables that show a simulated loan schedule. SimulacaoTabelaCriar
 * has to run first on a dataset, because SimulacaoPreencher recreates it from the fields and
 * aggregates defined there. The schedule must already be simulated: its rows are copied in number
 * order, and an empty schedule leaves the table empty.
 */
#include "client/sales/financiamento/SimulacaoFinanciamento.h"

#include "client/sales/financiamento/TabelaFinanciamento.h"
#include "platform/core/Dates.h"
#include "platform/dataset/ClientDataSet.h"

void SimulacaoTabelaCriar(ClientDataSet &ds)
{
    const struct {
        const char *nome;
        FieldType tipo;
        const char *titulo;
    } campos[] = {{"PARCELANUMERO", FieldType::Integer, "Número"},
                  {"VENCIMENTO", FieldType::Date, "Vencimento"},
                  {"AMORTIZACAO", FieldType::Currency, "Amortização"},
                  {"JUROS", FieldType::Currency, "Juros"},
                  {"VALOR", FieldType::Currency, "Valor"}};
    for (const auto &c : campos) {
        ClientField campo = ClientField::data(QString::fromLatin1(c.nome), c.tipo);
        campo.displayLabel = QString::fromUtf8(c.titulo);
        if (c.tipo == FieldType::Currency)
            campo.displayFormat = QStringLiteral("#,##0.00");
        ds.addField(campo);
    }
    ds.addAggregate(QStringLiteral("VALORTOTALPAGO"), QStringLiteral("SUM(VALOR)"));
    ds.addAggregate(QStringLiteral("JUROSTOTAL"), QStringLiteral("SUM(JUROS)"));
    ds.createDataSet();
}

void SimulacaoPreencher(ClientDataSet &ds, const TTabelaFinanciamento &tabela, const QDate &hoje)
{
    ds.close();
    ds.createDataSet();
    for (int k = 1; k <= tabela.CountParcelas(); ++k) {
        const TParcelaFinanciamento &p = tabela.GetParcela(k);
        ds.append();
        ds.setValue(QStringLiteral("PARCELANUMERO"), k);
        // Counted from hoje for each row, not from the row before, so that a short month does not
        // pull the later due dates back.
        ds.setValue(QStringLiteral("VENCIMENTO"), Dates::addMonths(hoje, k));
        ds.setValue(QStringLiteral("AMORTIZACAO"), QVariant::fromValue(p.Amortizacao));
        ds.setValue(QStringLiteral("JUROS"), QVariant::fromValue(p.Juros));
        ds.setValue(QStringLiteral("VALOR"), QVariant::fromValue(p.Valor));
        ds.post();
    }
    // The generated rows become the table's base data, so they do not stand as pending changes.
    ds.mergeChangeLog();
    ds.first();
}

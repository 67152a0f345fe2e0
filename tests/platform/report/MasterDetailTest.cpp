/*
 * Builds a contracts report with installments as detail rows and checks that both ways of linking
 * them print the same text. In one, the whole installment set is given and the band filters it by
 * field; in the other, a query runs for each contract with its key bound. contracts() makes either
 * template, texts() flattens the prepared pages into one string, and both are compared with
 * Expected. The last test checks the refusal when the data is absent.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportEngine.h"

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// A band with a single text object; what is not set here keeps its default.
Band band(BandType type, const QString &name, const QString &source, const QString &text, double height = 5)
{
    Band b;
    b.type = type;
    b.name = name;
    b.source = source;
    b.height = height;
    ReportObject o;
    o.width = 150;
    o.text = text;
    b.objects = {o};
    return b;
}

// Joins the items of all pages in printing order. Page breaks leave no trace, so the comparison
// does not depend on where a page ends.
std::string texts(const PreparedReport &report)
{
    QStringList all;
    for (const auto &page : report.pages)
        for (const auto &item : page.items)
            all.append(item.text());
    return all.join(QLatin1Char('|')).toStdString();
}

ReportTemplate contracts(bool detailByQuery)
{
    ReportTemplate t;
    t.sources = {{DataSource::Kind::DataSet, QStringLiteral("Contratos"), {}, {}, {}}};
    if (detailByQuery)
        t.sources.append({DataSource::Kind::Query, QStringLiteral("Parcelas"),
                          QStringLiteral("SELECT * FROM parcelas WHERE contrato_id = :CONTRATO"),
                          {{QStringLiteral("CONTRATO"), QStringLiteral("Contratos.ID")}}, {}});
    else
        t.sources.append({DataSource::Kind::DataSet, QStringLiteral("Parcelas"), {}, {}, {}});
    Band detail = band(BandType::DetailData, QStringLiteral("DadosParcelas"), QStringLiteral("Parcelas"),
                       QStringLiteral("  parcela [NUMERO]: [VALOR]"));
    // The field link belongs to the data set variant alone. The query already returns just the
    // rows of its master, so there is nothing left to filter.
    if (!detailByQuery) {
        detail.masterField = QStringLiteral("ID");
        detail.keyField = QStringLiteral("CONTRATO_ID");
    }
    // The aggregates name the detail band, and they run over the rows of all contracts: 1.500,00 +
    // 1.500,50 + 3 * 990,00 = 5.970,50 in 5 rows.
    Band footer = band(BandType::Footer, QStringLiteral("Rodape"), {},
                       QStringLiteral("[COUNT(DadosParcelas)] parcelas, [SUM(VALOR, DadosParcelas)]"));
    t.bands = {band(BandType::MasterData, QStringLiteral("DadosContratos"), QStringLiteral("Contratos"),
                    QStringLiteral("Contrato [ID] de [INQUILINO]")),
               detail, footer};
    return t;
}

std::shared_ptr<MemoryRowSource> contractRows()
{
    return std::make_shared<MemoryRowSource>(QStringList{"ID", "INQUILINO"},
                                             QList<QVariantList>{{1, "Ana"}, {2, "Bia"}, {3, "Caio"}});
}

// Columns are contract, number and value. The rows of contracts 1 and 3 are interleaved and
// contract 2 has none, so the field link must pick rows by key and cannot rely on their being
// adjacent.
const QList<QVariantList> Installments = {{1, 1, QVariant::fromValue(Currency::fromCents(150000))},
                                          {3, 1, QVariant::fromValue(Currency::fromCents(99000))},
                                          {1, 2, QVariant::fromValue(Currency::fromCents(150050))},
                                          {3, 2, QVariant::fromValue(Currency::fromCents(99000))},
                                          {3, 3, QVariant::fromValue(Currency::fromCents(99000))}};

// Contract 2 is followed directly by contract 3: a master without details still prints. The footer
// comes once, after the last contract.
const std::string Expected = QStringList{"Contrato 1 de Ana", "  parcela 1: 1.500,00", "  parcela 2: 1.500,50",
                              "Contrato 2 de Bia", "Contrato 3 de Caio", "  parcela 1: 990,00",
                              "  parcela 2: 990,00", "  parcela 3: 990,00", "5 parcelas, 5.970,50"}
                                  .join(QLatin1Char('|'))
                                  .toStdString();

} // namespace

TEST(MasterDetail, DetailRowsFollowTheirMasterByField)
{
    application();
    ReportData data;
    data.addDataSet(QStringLiteral("Contratos"), contractRows());
    data.addDataSet(QStringLiteral("Parcelas"),
                    std::make_shared<MemoryRowSource>(QStringList{"CONTRATO_ID", "NUMERO", "VALOR"}, Installments));
    EXPECT_EQ(texts(prepareReport(contracts(false), data)), Expected);
}

TEST(MasterDetail, ADetailQueryRunsPerMasterRowWithTheMastersKeyBound)
{
    application();
    ReportData data;
    data.addDataSet(QStringLiteral("Contratos"), contractRows());
    QVariantList asked;
    // Ignores the SQL text and answers from the bound value, recording it so the test can see
    // which keys were asked and in what order.
    data.setResolver([&](const QString &, const QList<BoundParameter> &parameters) {
        asked.append(parameters.value(0).value);
        auto rows = std::make_unique<MemoryRowSource>(QStringList{"CONTRATO_ID", "NUMERO", "VALOR"});
        for (const auto &row : Installments)
            if (row[0] == parameters.value(0).value)
                rows->addRow(row);
        return rows;
    });
    EXPECT_EQ(texts(prepareReport(contracts(true), data)), Expected);
    // One call per master row, including contract 2, whose result is empty.
    EXPECT_EQ(asked, (QVariantList{1, 2, 3}));
}

TEST(MasterDetail, MissingDataIsRefusedByName)
{
    application();
    ReportData data;
    data.addDataSet(QStringLiteral("Contratos"), contractRows());
    // The master set is present in both attempts, so the refusal concerns Parcelas: first as a
    // data set that was not added, then as a query with no resolver set.
    try {
        prepareReport(contracts(false), data);
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A fonte de dados \"Parcelas\" não foi fornecida."));
    }
    try {
        prepareReport(contracts(true), data);
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A consulta \"Parcelas\" não pode ser executada: não há acesso a dados."));
    }
}

// The finance search on a real server: documents and control numbers matched literally, within the
// editor's person, never an event's instalment, and a double click that puts the editor on the row.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/pesquisa/PesquisaFinanceiro.h"
#include "client/finance/receber/ContaReceber.h"
#include "ui_PesquisaFinanceiro.h"

#include <QApplication>
#include <QRadioButton>

namespace {

// The rows are built so that a wrong match shows up as an extra or a missing document. The search
// window is opened alone or beside an editor, and what it finds depends on which of the two is the
// case.
class PesquisaFinanceiroTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        ReceberTeste::SetUp();
        if (IsSkipped())
            return;
        // The rental event exists only so that receivable 206 can point to it. Its number, "45
        // evento", would match every search for "45" by prefix or by content if events were not
        // left out.
        inserir("locacao_eventos", {{"id", 30}, {"nome", "Condomínio"}, {"cobraradministracaomensal", "Não"}, {"pagamentoadministrado", "Não"},
                                    {"modoeventoinquilino", "Cobrar do inquilino"}, {"modoeventoproprietario", "Pagar ao proprietário"}});
        // Tenant 3's receivables (one of a rental event), owner 5's receivable and payable.
        const struct {
            // Instalment ids 345, 1345 and 3450 all contain 345, which separates an exact search
            // from a partial one. "10X" would answer to "10%" if the percent sign worked as a
            // wildcard, and "O'Brien 10%" tests the quote.
            qint32 documento, parcela;
            const char *numero;
            QVariantMap pessoa;
        } receber[] = {{201, 345, "45/2020", {{"inquilinocomprador_id", 3}}},
                       {202, 1345, "45-a", {{"inquilinocomprador_id", 3}}},
                       {203, 3450, "A45", {{"inquilinocomprador_id", 3}}},
                       {204, 500, "O'Brien 10%", {{"inquilinocomprador_id", 3}}},
                       {205, 501, "10X", {{"inquilinocomprador_id", 3}}},
                       {206, 502, "45 evento", {{"inquilinocomprador_id", 3}, {"locacao_evento_id", 30}}},
                       {207, 503, "45/2021", {{"proprietario_id", 5}}}};
        for (const auto &r : receber) {
            QVariantMap campos = r.pessoa;
            campos.insert("documento", QString::fromUtf8(r.numero));
            documentoCriar("contarecebers", r.documento, campos);
            parcelaCriar("contareceber_parcelas", r.parcela, r.documento, {{"parcela", 1}, {"valorparcela", 1234.56}});
        }
        documentoCriar("contapagars", 301, {{"documento", "45-P"}, {"proprietario_id", 5}});
        parcelaCriar("contapagar_parcelas", 601, 301, {{"parcela", 2}, {"valorparcela", 80}});
        // Two instalments of one payable, so that a search by control number has to tell 602 from
        // 601 under the same document number.
        parcelaCriar("contapagar_parcelas", 602, 301, {{"parcela", 3}, {"valorparcela", 80}});
    }
    void TearDown() override
    {
        // The search window goes first, then the editors it may have moved, and the session they
        // all use last.
        pesquisa.reset();
        receber.reset();
        pagar.reset();
        ReceberTeste::TearDown();
    }

    TfrmPesquisaFinanceiro &abrir(const QString &tabela)
    {
        pesquisa = std::make_unique<TfrmPesquisaFinanceiro>(*sm, *modulos);
        // The table name selects the search: "contarecebers" fills one result dataset and
        // "contapagars" another.
        pesquisa->setProperty("PesquisaFinanceiroTabela", tabela);
        pesquisa->show();
        QApplication::processEvents();
        return *pesquisa;
    }
    // The documents found (with their instalment ids), in the order shown.
    QStringList buscar(const QString &texto, int pesquisar, int procurar)
    {
        // The radio buttons are found by the number in their names. As the cases below show, 0, 1
        // and 2 of the first group mean equal, starting with and containing; in the second group 0
        // searches the document number and 1 the instalment id.
        pesquisa->findChild<QRadioButton *>(QStringLiteral("rbPesquisar%1").arg(pesquisar))->setChecked(true);
        pesquisa->findChild<QRadioButton *>(QStringLiteral("rbProcurar%1").arg(procurar))->setChecked(true);
        pesquisa->ui().txtBusca->setText(texto);
        pesquisa->ui().btnPesquisar->click();
        ClientDataSet &r = resultado();
        QStringList achados;
        // The walk leaves the dataset at its end, so a test that needs a certain row afterwards
        // has to locate it again.
        for (r.first(); !r.eof(); r.next())
            achados << r.value("DOCUMENTO").toString();
        // Sorting frees the expectations from the order the server returns. Character codes
        // decide, so "45-a" comes before "45/2020", and both come before "A45".
        achados.sort();
        return achados;
    }
    ClientDataSet &resultado() { return modulos->DMO().dataSet("cdsPesquisaFinanceiro"); }
    QString mensagens() const { return prompts->texts().join(" | "); }

    std::unique_ptr<TfrmPesquisaFinanceiro> pesquisa;
    std::unique_ptr<TfrmContaReceber> receber;
    std::unique_ptr<TfrmContaPagar> pagar;
};

TEST_P(PesquisaFinanceiroTest, TextAndControlNumbersAreMatchedLiterallyAndEventsNeverListed)
{
    // No editor is open here, so no person narrows the search, and owner 5's "45/2021" is found
    // beside tenant 3's documents.
    abrir("contarecebers");
    const struct {
        // "45-A" finds "45-a" and "o'brien" finds "O'Brien 10%", so case is ignored. "_5" must
        // find nothing: as a wildcard the underscore would match the "45" in several numbers.
        const char *texto;
        int pesquisar, procurar;
        QStringList esperados;
    } casos[] = {
        {"45", 1, 0, {"45-a", "45/2020", "45/2021"}},
        {"45", 2, 0, {"45-a", "45/2020", "45/2021", "A45"}},
        {"45-A", 0, 0, {"45-a"}},
        {"o'brien", 1, 0, {"O'Brien 10%"}},
        {"10%", 2, 0, {"O'Brien 10%"}},
        {"_5", 2, 0, {}},
        {"345", 0, 1, {"45/2020"}},
        {"345", 2, 1, {"45-a", "45/2020", "A45"}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(buscar(QString::fromUtf8(c.texto), c.pesquisar, c.procurar), c.esperados)
            << c.texto << " " << c.pesquisar << " " << c.procurar << " " << mensagens().toStdString();
    }
    // The label still shows the last case, where 345 by content found the three ids 345, 1345 and
    // 3450.
    EXPECT_EQ(pesquisa->ui().lblRegistros->text(), u"3 registros");
}

TEST_P(PesquisaFinanceiroTest, TheEditorsPersonNarrowsTheSearchAndADoubleClickOpensTheInstalment)
{
    receber = std::make_unique<TfrmContaReceber>(*sm, *modulos);
    receber->setAttribute(Qt::WA_DeleteOnClose, false);
    receber->show();
    QApplication::processEvents();
    ClientDataSet &pessoas = modulos->DMF().dataSet("cdsCadCtaReceber");
    // The person is taken from the current row of this dataset, so it must be open and standing on
    // tenant 3 before the search runs.
    if (!pessoas.isActive())
        pessoas.open();
    ASSERT_TRUE(pessoas.locate("INQUILINOCOMPRADOR_ID", {3}));

    abrir("contarecebers");
    EXPECT_EQ(buscar("45", 1, 0), (QStringList{"45-a", "45/2020"})) << "owner 5's 45/2021 is another person's";
    // Found explicitly because buscar() left the cursor at the end. Instalment 1345 belongs to
    // document 202, the pair checked after the double click.
    ASSERT_TRUE(resultado().locate("CONTARECEBER_PARCELA_ID", {1345}));
    pesquisa->DbGridResultadoDocumentoDblClick();
    EXPECT_EQ(pesquisa->result(), QDialog::Accepted) << mensagens().toStdString();
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceber").value("ID").toInt(), 202);
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceberDet").value("ID").toInt(), 1345);
    // The editor must still be on the same person once the document and the instalment have been
    // positioned.
    EXPECT_EQ(modulos->DMF().dataSet("cdsCadCtaReceber").value("INQUILINOCOMPRADOR_ID").toInt(), 3);
}

TEST_P(PesquisaFinanceiroTest, ThePayablesSearchHasItsOwnColumnsAndOpensThePayableEditor)
{
    pagar = std::make_unique<TfrmContaPagar>(*sm, *modulos);
    pagar->setAttribute(Qt::WA_DeleteOnClose, false);
    pagar->show();
    QApplication::processEvents();

    abrir("contapagars");
    // The steps of buscar() are repeated by hand because that helper reads the receivables' result
    // dataset, while this search fills cdsPesquisaFinanceiroPagar.
    pesquisa->findChild<QRadioButton *>("rbProcurar1")->setChecked(true);
    pesquisa->ui().txtBusca->setText("602");
    pesquisa->ui().btnPesquisar->click();
    ClientDataSet &pagaveis = modulos->DMO().dataSet("cdsPesquisaFinanceiroPagar");
    // Exactly one row: instalment 601 shares the document number "45-P" but not the id that was
    // searched.
    ASSERT_EQ(pagaveis.recordCount(), 1) << mensagens().toStdString();
    EXPECT_EQ(pagaveis.value("DOCUMENTO").toString(), u"45-P");
    EXPECT_EQ(pagaveis.value("NOMERAZAO").toString(), u"Ana Proprietária");
    pesquisa->DbGridResultadoDocumentoDblClick();
    EXPECT_EQ(pesquisa->result(), QDialog::Accepted) << mensagens().toStdString();
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaPagar").value("ID").toInt(), 301);
    // The detail has to be on 602, instalment 3, and not merely on the first instalment of payable
    // 301.
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaPagarDet").value("ID").toInt(), 602);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PesquisaFinanceiroTest);

} // namespace

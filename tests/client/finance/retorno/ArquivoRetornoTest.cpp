#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/finance/retorno/FormulariosRetorno.h"
#include "client/reports/Relatorio.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/RetornoCnab400.h"
#include "ui_ArquivoRetorno.h"
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

// Rent instalments 101 .. 105 of rental 15 carry slips 1001-1 .. 1005-1 (due on the 10th: a Sunday
// in January, a Wednesday in February, a Thursday in March); the rents of February and March have a
// punctuality bonus of 50. A receivable of its own (document 41) has slip 2001-7 open, 2002-1
// settled long ago, and 2003-5 twice by mistake. Account 1 is the file's assignor account.
class ArquivoRetornoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        eventoCriar(96, 2, 2, -50);
        eventoCriar(98, 2, 3, -50);
        for (int i = 1; i <= 5; ++i)
            banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = :d WHERE id = :id"),
                            {{"d", QStringLiteral("100%1-1").arg(i)}, {"id", 100 + i}});
        documentoCriar("contarecebers", 41, {{"inquilinocomprador_id", 3}, {"tiporeceita", ""}});
        const struct {
            qint32 id;
            const char *documento, *ok;
        } outras[] = {{4101, "2001-7", "Não"}, {4102, "2002-1", "Sim"}, {4103, "2003-5", "Não"}, {4104, "2003-5", "Não"}};
        int n = 0;
        for (const auto &o : outras)
            parcelaCriar("contareceber_parcelas", o.id, 41,
                         {{"parcela", ++n}, {"valorparcela", 500}, {"vencimento", QDate(2016, 3, 1)}, {"documentoparcela", o.documento},
                          {"ok", o.ok}});
        banco().execute(QStringLiteral("UPDATE contacorrentes SET conta = '98765-4' WHERE id = 1"));
        FormulariosRetornoRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
        janela = std::make_unique<TfrmRecebimentoAberto>(*sm, *modulos);
        janela->resize(1280, 800);
        janela->show();
        esperar();
        janela->btnArquivoRetornoClick();
        esperar();
        painel = janela->findChild<TfrmArquivoRetorno *>();
    }
    void TearDown() override
    {
        janela.reset();
        ReceberTeste::TearDown();
    }
    static void esperar()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QString arquivo(const QList<TituloRetorno> &titulos)
    {
        return gravar(QStringLiteral("CB150301.RET"), RetornoCnab400Bradesco(QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje, titulos));
    }
    QString gravar(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        return caminho;
    }
    // Opens the file and processes it, answering the confirmation.
    void processar(const QString &caminho)
    {
        painel->ArquivoAbrir(caminho);
        prompts->enqueue(PromptButton::Yes);
        painel->Processar();
    }
    // The outcome list: "number: occurrence" of each row.
    QStringList lista(const char *nome)
    {
        ClientDataSet &ds = modulos->DMR().dataSet(QString::fromLatin1(nome));
        QStringList linhas;
        for (ds.first(); !ds.eof(); ds.next())
            linhas << ds.value("NOSSONUMERO").toString() + QStringLiteral(": ") + ds.value("OCORRENCIA").toString();
        return linhas;
    }
    QString estado()
    {
        QStringList partes;
        for (const char *sql : {"SELECT COUNT(*) FROM contacorrente_lancamentos", "SELECT saldo FROM contacorrentes WHERE id = 1",
                                "SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'", "SELECT COUNT(*) FROM contareceber_parcelas"})
            partes << valor(QString::fromLatin1(sql)).toString();
        return partes.join(u'|');
    }

    static QList<TituloRetorno> titulosDoMes()
    {
        return {
            {"1001", "06", QDate(2016, 1, 11), 100000},          // Monday after a Sunday due date: on time
            {"1002", "06", QDate(2016, 2, 12), 100000},          // two days late: the bonus is lost
            {"1003", "06", QDate(2016, 3, 9), 100000, 5000},     // early, with the bonus as discount
            {"1004", "02", QDate(2016, 3, 9), 100000},           // entry confirmed
            {"1005", "06", QDate(2016, 3, 11), 100000, 0, 1234}, // charges the row does not have
            {"1004", "21", QDate(2016, 3, 9), 100000},           // "21" pays nothing at 237
            {"2001", "06", QDate(2016, 3, 1), 50000, 0, 0, 49000}, // paid differs from received
            {"99999", "06", QDate(2016, 3, 1), 50000},
            {"2002", "06", QDate(2016, 3, 1), 50000},
            {"2003", "06", QDate(2016, 3, 1), 50000},
        };
    }

    QTemporaryDir pasta;
    std::unique_ptr<TfrmRecebimentoAberto> janela;
    TfrmArquivoRetorno *painel = nullptr;
};

// In the main window the open receivables sit in a child window sized for the list; the return panel
// opened there grows the window by its own height rather than squeezing the list, or the file box
// and its buttons, to nothing; closed, it gives the height back.
TEST_P(ArquivoRetornoTest, ThePanelOpenedInASmallChildWindowGrowsItToShowItsControls)
{
    ASSERT_NE(painel, nullptr);
    janela->btnArquivoRetornoClick(); // closed again
    QMdiArea area;
    area.resize(1200, 1400);
    QMdiSubWindow *filha = area.addSubWindow(janela.get());
    area.show();
    filha->setGeometry(0, 0, 1000, 640);
    esperar();
    const int lista = janela->ui().DBgridRecebimentos->height();
    janela->btnArquivoRetornoClick();
    esperar();
    EXPECT_GT(painel->ui().btnLocalizar->height(), 10);
    EXPECT_GT(painel->ui().txtArquivo->height(), 10);
    EXPECT_GE(janela->ui().DBgridRecebimentos->height(), lista * 9 / 10) << "the list keeps its rows";
    janela->btnArquivoRetornoClick();
    esperar();
    EXPECT_EQ(filha->height(), 640);

    // Near the area's bottom: as far as there is room, and still to what its controls need.
    filha->setGeometry(0, 1300, 1000, 80);
    esperar();
    janela->btnArquivoRetornoClick();
    esperar();
    EXPECT_GT(painel->ui().btnLocalizar->height(), 10);
    filha->setWidget(nullptr);
    janela->setParent(nullptr);
}

TEST_P(ArquivoRetornoTest, AReturnSettlesThePaidTitlesAndListsEveryOther)
{
    ASSERT_NE(painel, nullptr);
    const QString caminho = arquivo(titulosDoMes());
    painel->ArquivoAbrir(caminho);
    EXPECT_EQ(painel->ui().cbConta->currentData().toInt(), 1) << "the file's assignor account";
    prompts->enqueue(PromptButton::Yes);
    ASSERT_NO_THROW(painel->Processar()) << textosDesde(0).join(" | ").toStdString();

    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"),
              (QStringList{"1001: ", "1002: ", "1003: ", "2002: Boleto quitado anteriormente."}));
    EXPECT_EQ(lista("qryArqRetornoRecusadoMemoria"),
              (QStringList{"1004: Entrada confirmada.", "1005: Os valores são diferentes.",
                           "1004: 21-Acerto do Controle do Participante. ", "2001: Os valores são diferentes.",
                           "99999: Este boleto não foi localizado.",
                           "2003: Mais de uma parcela em aberto com este nosso número. Verifique."}));
    EXPECT_EQ(painel->ui().lblBaixados->text(), u"Títulos baixados: 4");
    EXPECT_EQ(painel->ui().lblRecusados->text(), u"Títulos recusados: 6");
    EXPECT_EQ(painel->ui().gradeBaixados->model()->rowCount(), 4) << "the grids show the run's lists";
    EXPECT_EQ(painel->ui().gradeRecusados->model()->rowCount(), 6);
    EXPECT_EQ(painel->Processamento()->Detalhes().size(), 6);

    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 101"), u"Sim");
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 102").toDate(), QDate(2016, 2, 13)) << "the credit date";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9602"), 0) << "the late rent's bonus is gone";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9803"), 1) << "the early rent keeps its bonus";
    for (const qint32 aberta : {104, 105, 4101, 4103, 4104})
        EXPECT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(aberta)), u"Não") << aberta;
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1002-1'"), reais(1000));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1003-1'"), reais(950));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 + 1000 + 1000 + 950));
    EXPECT_EQ(painel->ui().lblStatus->text(), u"Os títulos foram processados com sucesso!");

    // The same file again books nothing: its paid titles are found settled.
    const QString depois = estado();
    processar(caminho);
    EXPECT_EQ(estado(), depois);
    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria").filter(u"Boleto quitado anteriormente.").size(), 4);
}

// Bank 001's CNAB 240 return (segments T and U) settles as bank 237's CNAB 400 does: the face value
// less the discount, the credit date, the bonus kept for an early payment.
TEST_P(ArquivoRetornoTest, ABank001Cnab240ReturnSettlesItsPaidTitles)
{
    ASSERT_NE(painel, nullptr);
    const QString caminho = gravar(QStringLiteral("IEDCBR150301.ret"),
                                   RetornoCnab240BancoBrasil(QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje,
                                                             {{"1001", "06", QDate(2016, 1, 11), 100000},
                                                              {"1002", "06", QDate(2016, 2, 12), 100000},
                                                              {"1003", "06", QDate(2016, 3, 9), 100000, 5000},
                                                              {"1004", "02", QDate(2016, 3, 9), 100000},
                                                              {"1005", "06", QDate(2016, 3, 11), 100000, 0, 0, 99000},
                                                              {"99999", "06", QDate(2016, 3, 1), 50000}}));
    painel->ArquivoAbrir(caminho);
    EXPECT_EQ(painel->ui().cbConta->currentData().toInt(), 1) << "the file's assignor account";
    prompts->enqueue(PromptButton::Yes);
    ASSERT_NO_THROW(painel->Processar()) << textosDesde(0).join(" | ").toStdString();

    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"), (QStringList{"1001: ", "1002: ", "1003: "}));
    EXPECT_EQ(lista("qryArqRetornoRecusadoMemoria"), (QStringList{"1004: Entrada confirmada.", "1005: Os valores são diferentes.",
                                                                  "99999: Este boleto não foi localizado."}));
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 102").toDate(), QDate(2016, 2, 13)) << "the credit date";
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1003-1'"), reais(950));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9803"), 1) << "the early rent keeps its bonus";
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 + 1000 + 1000 + 950));
    for (const qint32 aberta : {104, 105})
        EXPECT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(aberta)), u"Não") << aberta;
}

// The banks whose numbers are not the stored ones: 341's wallet 112 finds the row by the agency's own
// number and gives it the bank's; 399's CNR number carries three more digits and may be stored alone;
// 748 keeps five digits after the year; 070 returns the agency's six digits zero-filled. Each file
// is the bank's own CNAB 400 layout; 748's has no account, so the user picks it and confirms.
TEST_P(ArquivoRetornoTest, Banks341And399And748And070FindTheirTitlesByTheirOwnNumbers)
{
    ASSERT_NE(painel, nullptr);
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("ddMMyy")); };
    const struct {
        qint32 parcela;
        const char *armazenado, *achado;
        QByteArray conteudo;
        bool contaDoArquivo;
        double valor;
    } casos[] = {
        {101, "1001-1", "55501",
         RetornoCnab400(QStringLiteral("341BANCO ITAU SA"), QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje,
                        {{"55501", "06", QDate(2016, 1, 8), 100000, 0, 0, 0, 0, "1001"}},
                        [&](const TituloRetorno &t) {
                            return QList<std::pair<int, QString>>{{18, "0123"}, {24, "98765"}, {29, "4"}, {38, t.seuNumero.leftJustified(25)},
                                                                  {63, t.numero.rightJustified(8, '0')}, {83, "112"},
                                                                  {296, data(t.pagamento.addDays(1))}};
                        }),
         true, 1000},
        {102, "1002", "1002",
         RetornoCnab400(QStringLiteral("399HSBC"), QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje,
                        {{"1002071", "06", QDate(2016, 2, 9), 100000, 5000}},
                        [&](const TituloRetorno &t) {
                            return QList<std::pair<int, QString>>{{4, "000000098765"}, {16, "4 "}, {18, "01234"},
                                                                  {63, t.numero.rightJustified(16, '0')}, {83, data(t.pagamento.addDays(1))}};
                        },
                        QStringLiteral("COBRANCA CNR")),
         true, 950},
        {103, "1601003-5", "1003",
         RetornoCnab400(QStringLiteral("748SICREDI"), QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje,
                        {{"01003", "06", QDate(2016, 3, 9), 100000, 5000}},
                        [](const TituloRetorno &t) {
                            return QList<std::pair<int, QString>>{{14, "A"}, {18, "0123"}, {22, "4"}, {51, t.numero}};
                        }),
         false, 950},
        {104, "1004-37", "1004",
         RetornoCnab400(QStringLiteral("070BRB"), QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje,
                        {{"1004", "06", QDate(2016, 3, 8), 100000}},
                        [](const TituloRetorno &t) {
                            const QDate credito = t.pagamento.addDays(1);
                            return QList<std::pair<int, QString>>{
                                {21, QStringLiteral("00000000000987654")}, {72, t.numero.rightJustified(6, '0')},
                                {111, t.pagamento.toString("ddMM")}, {115, "20"}, {117, t.pagamento.toString("yy")}, {173, "123"},
                                {258, QString::number(t.valor).rightJustified(13, '0')}, {300, credito.toString("ddMM")},
                                {306, credito.toString("yy")}};
                        }),
         true, 1000},
    };
    for (const auto &c : casos)
        banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = :d WHERE id = :id"),
                        {{"d", QString::fromLatin1(c.armazenado)}, {"id", c.parcela}});
    Currency saldo = dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1");
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.armazenado);
        painel->ArquivoAbrir(gravar(QStringLiteral("RET%1.RET").arg(++n), c.conteudo));
        EXPECT_EQ(painel->ui().cbConta->currentData().toInt() == 1, c.contaDoArquivo);
        painel->ui().cbConta->setCurrentIndex(painel->ui().cbConta->findData(1));
        prompts->enqueue(PromptButton::Yes);
        if (!c.contaDoArquivo)
            prompts->enqueue(PromptButton::Yes); // another account than the file's
        ASSERT_NO_THROW(painel->Processar()) << textosDesde(0).join(" | ").toStdString();
        EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"), QStringList{QString::fromLatin1(c.achado) + QStringLiteral(": ")})
            << lista("qryArqRetornoRecusadoMemoria").join(" | ").toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(c.parcela)), u"Sim");
        const Currency agora = dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1");
        EXPECT_EQ(agora - saldo, reais(c.valor));
        saldo = agora;
    }
    EXPECT_TRUE(texto("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 101").startsWith(u"55501-"))
        << "341's row takes the bank's number";
}

// The panel's links open the screen's standard lists on their own template; each prints the run's rows.
TEST_P(ArquivoRetornoTest, TheStandardListsPrintTheRunsTitles)
{
    ASSERT_NE(painel, nullptr);
    processar(arquivo(titulosDoMes()));
    const struct {
        const char *modelo, *titulo;
        QStringList linhas;
    } listas[] = {{"ArquivoRetBaixado", "TÍTULOS BAIXADOS", {"1002", "Boleto quitado anteriormente.", "Títulos baixados: 4"}},
                  {"ArquivoRetRecusado", "TÍTULOS RECUSADOS", {"99999", "Este boleto não foi localizado.", "Títulos recusados: 6"}}};
    for (const auto &l : listas) {
        TfrmRelatorio runner(*sm, *modulos);
        runner.setProperty("RelatorioTela", QStringLiteral("Arquivo Retorno"));
        runner.setProperty("RelatorioModelo", QString::fromLatin1(l.modelo));
        QList<report::PreparedReport> exibidos;
        runner.Relatorio.Dialogo = [](const report::ReportTemplate &, const QStringList &, report::ReportData &) { return true; };
        runner.Relatorio.Exibir = [&exibidos](const report::PreparedReport &r, bool) { exibidos.append(r); };
        runner.show();
        esperar();
        ASSERT_EQ(runner.Relatorio.DataSetRelatorio->value("NOMEARQUIVO").toString(), QString::fromLatin1(l.modelo))
            << textosDesde(0).join(" | ").toStdString();
        runner.Relatorio.Abrir(TRelatorioExibir::reExibir);
        ASSERT_EQ(exibidos.size(), 1) << l.modelo << " " << textosDesde(0).join(" | ").toStdString();
        const QString texto = PdfTexto(exibidos.first());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l.titulo))) << texto.toStdString();
        for (const QString &linha : l.linhas)
            EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
        runner.close();
    }
}

TEST_P(ArquivoRetornoTest, OtherChargesPassOnlyWithTheToleranceAndBecomeTheFine)
{
    ASSERT_NE(painel, nullptr);
    painel->ui().chkTolerancia->setChecked(true);
    processar(arquivo({{"1005", "06", QDate(2016, 3, 11), 100000, 0, 1234}}));
    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"), QStringList{"1005: "}) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 105"), reais(12.34));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos"), reais(1012.34)) << "the entry is what the bank received";
}

TEST_P(ArquivoRetornoTest, ProcessingOnlyWritesNothingAndGravarSettlesTheMarksLater)
{
    ASSERT_NE(painel, nullptr);
    const QString antes = estado();
    painel->ui().chkNaoBaixar->setChecked(true);
    EXPECT_FALSE(painel->ui().cbConta->isEnabled());
    processar(arquivo({{"1002", "06", QDate(2016, 2, 12), 100000}}));
    EXPECT_EQ(estado(), antes) << "not even the lost bonus";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9602"), 1);

    // The mark waits in the list; the window's save books it with the bonus removal.
    ClientDataSet &aberta = modulos->DMF().dataSet("cdsCtaReceberAberto");
    ASSERT_TRUE(aberta.locate("ID", {102}));
    EXPECT_EQ(aberta.value("OK").toString(), u"Sim");
    aberta.edit();
    aberta.setValue("CONTACORRENTE_ID", 1);
    aberta.post();
    prompts->enqueue(PromptButton::Yes);
    ASSERT_NO_THROW(janela->Gravar()) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 102"), u"Sim");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9602"), 0);
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos"), reais(1000));
}

TEST_P(ArquivoRetornoTest, AFailedSettlementLeavesTheBonusAndTheEntriesUnwritten)
{
    ASSERT_NE(painel, nullptr);
    // Another station settles the rent of February meanwhile: the run's settlement is refused whole.
    ClientDataSet &aberta = modulos->DMF().dataSet("cdsCtaReceberAberto");
    ASSERT_TRUE(aberta.isActive());
    const QString caminho = arquivo({{"1001", "06", QDate(2016, 1, 11), 100000}, {"1002", "06", QDate(2016, 2, 12), 100000}});
    painel->ArquivoAbrir(caminho);
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', contacorrente_lancamento_id = 999 WHERE id = 102");
    prompts->enqueue(PromptButton::Yes);
    for (int i = 0; i < 6; ++i)
        prompts->enqueue(PromptButton::Ok);
    try {
        painel->Processar();
    } catch (...) {
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(painel->ui().lblStatus->text(), u"As baixas não foram gravadas. Processe o arquivo novamente.");
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 101"), u"Não");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9602"), 1) << "the bonus removal went back with it";
}

// A list longer than the packets it is read in: titles whose rows come in a later packet are found
// and settled like those of the first.
TEST_P(ArquivoRetornoTest, TitlesBeyondTheListsFirstPacketAreFound)
{
    ASSERT_NE(painel, nullptr);
    constexpr int Parcelas = 150;
    documentoCriar("contarecebers", 42, {{"inquilinocomprador_id", 3}, {"tiporeceita", ""}});
    banco().begin();
    for (int i = 1; i <= Parcelas; ++i)
        parcelaCriar("contareceber_parcelas", 4200 + i, 42,
                     {{"parcela", i}, {"valorparcela", 500}, {"vencimento", QDate(2016, 3, 2)}, {"ok", "Não"},
                      {"documentoparcela", QStringLiteral("%1-1").arg(3000 + i)}});
    banco().commit();
    janela->Filtrar(); // listed again, as the user does: one packet read
    processar(arquivo({{"3001", "06", QDate(2016, 3, 2), 50000}, {"3075", "06", QDate(2016, 3, 2), 50000},
                       {"3150", "06", QDate(2016, 3, 2), 50000}}));
    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"), (QStringList{"3001: ", "3075: ", "3150: "}))
        << lista("qryArqRetornoRecusadoMemoria").join(" | ").toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim' AND contareceber_id = 42"), 3);
    EXPECT_EQ(dinheiroDe("SELECT SUM(valor) FROM contacorrente_lancamentos"), reais(1500));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ArquivoRetornoTest);

} // namespace

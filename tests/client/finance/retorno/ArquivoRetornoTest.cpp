#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/finance/retorno/FormulariosRetorno.h"
#include "client/reports/Relatorio.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/support/ConsultasTexto.h"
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
            // Charges the row does not have (its late charges were never computed): the bank's value
            // is the row's total, so it settles with the bank's charges as its fine. It was refused,
            // which left a tenant who paid the slip's fine and interest open.
            {"1005", "06", QDate(2016, 3, 11), 100000, 0, 1234},
            {"1004", "21", QDate(2016, 3, 9), 100000},           // "21" pays nothing at 237
            {"2001", "06", QDate(2016, 3, 1), 50000, 0, 0, 49000}, // paid differs from received
            {"99999", "06", QDate(2016, 3, 1), 50000},
            {"2002", "06", QDate(2016, 3, 1), 50000},
            {"2003", "06", QDate(2016, 3, 1), 50000},
        };
    }

    // A month's return of one bank, built by `escrever` from the bank's own layout, through the panel:
    // each case of a real month settled or refused as the bank's money says, to the cent, and a
    // second import of the same file settling nothing twice. `contaDoArquivo`: the file names the
    // account that receives the money (else the user picks it and confirms).
    void casosDoMes(const QString &nome, const std::function<QByteArray(const QList<TituloRetorno> &)> &escrever, bool contaDoArquivo)
    {
        // The rent of April with its punctuality bonus too; the rent of March with the charges the
        // late-charges batch stored for the day it was paid; two plain receivables of 500,00 due on
        // 01/03, one with charges the batch counted to another day.
        eventoCriar(94, 2, 4, -50);
        banco().execute("UPDATE contareceber_parcelas SET multa = 20, juros = 1.32 WHERE id = 103");
        banco().execute("UPDATE contareceber_parcelas SET multa = 10, juros = 0.5 WHERE id = 4101");
        documentoCriar("contarecebers", 43, {{"inquilinocomprador_id", 3}, {"tiporeceita", ""}, {"documento", "Aluguel sala 2"}});
        parcelaCriar("contareceber_parcelas", 4301, 43,
                     {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", QDate(2016, 3, 1)}, {"documentoparcela", "3001-1"}});
        janela->Filtrar();
        const QList<TituloRetorno> titulos{
            {"1001", "06", QDate(2016, 1, 11), 100000},           // due on a Sunday, paid on the Monday
            {"1002", "06", QDate(2016, 2, 22), 100000, 0, 2396},  // 12 days late: 2 % and 0,033 % a day, the bonus lost
            {"1003", "06", QDate(2016, 3, 14), 100000, 0, 2132},  // 4 days late, the charges the row has
            {"1004", "06", QDate(2016, 3, 9), 100000, 5000},      // early, with the bonus as discount
            {"1005", "02", QDate(2016, 3, 9), 100000},            // entry confirmed
            {"2001", "06", QDate(2016, 3, 14), 50000, 0, 1200},   // charges other than the row's
            {"3001", "06", QDate(2016, 3, 14), 50000, 0, 0, 49000}, // paid short
            {"99999", "06", QDate(2016, 3, 14), 50000},           // not the agency's
            {"2002", "06", QDate(2016, 3, 1), 50000},             // settled long ago
        };
        const QString caminho = gravar(nome, escrever(titulos));
        const auto importar = [&](const QString &arquivo, bool tolerancia) {
            painel->ArquivoAbrir(arquivo);
            EXPECT_EQ(painel->ui().cbConta->currentData().toInt() == 1, contaDoArquivo);
            painel->ui().cbConta->setCurrentIndex(painel->ui().cbConta->findData(1));
            painel->ui().chkTolerancia->setChecked(tolerancia);
            prompts->enqueue(PromptButton::Yes);
            if (!contaDoArquivo)
                prompts->enqueue(PromptButton::Yes); // another account than the file's
            ASSERT_NO_THROW(painel->Processar()) << textosDesde(0).join(" | ").toStdString();
            EXPECT_EQ(prompts->answersLeft(), 0);
        };
        importar(caminho, false);

        EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"),
                  (QStringList{"1001: ", "1002: ", "1003: ", "1004: ", "2002: Boleto quitado anteriormente."}));
        EXPECT_EQ(lista("qryArqRetornoRecusadoMemoria"),
                  (QStringList{"1005: Entrada confirmada.", "2001: Os valores são diferentes.", "3001: Os valores são diferentes.",
                               "99999: Este boleto não foi localizado."}));
        EXPECT_EQ(painel->ui().lblStatus->text(), u"Processamento concluído com 5 títulos baixados e 4 recusados: veja a aba \"Títulos recusados\".");
        // Each settled instalment: received on the credit day, its charges as the bank collected
        // them (a rent's all as fine), one entry of what was paid.
        const QString parcelas = QStringLiteral("SELECT id, ok, datarecto, COALESCE(multa, 0), COALESCE(juros, 0) FROM contareceber_parcelas "
                                                "WHERE id IN (101, 102, 103, 104, 105, 4101, 4301) ORDER BY id");
        EXPECT_EQ(linhas(banco(), parcelas), QStringLiteral("101 Sim 2016-01-12 0.00 0.00;102 Sim 2016-02-23 23.96 0.00;103 Sim 2016-03-15 21.32 0.00;"
                                                        "104 Sim 2016-03-10 0.00 0.00;105 Não  0.00 0.00;4101 Não  10.00 0.50;"
                                                        "4301 Não  0.00 0.00"))
            << "a refused title leaves its instalment as it was";
        const QString lancamentos = QStringLiteral("SELECT documento, data, valor FROM contacorrente_lancamentos ORDER BY documento");
        EXPECT_EQ(linhas(banco(), lancamentos), QStringLiteral("1001-1 2016-01-12 1000.00;1002-1 2016-02-23 1023.96;1003-1 2016-03-15 1021.32;"
                                                           "1004-1 2016-03-10 950.00"));
        EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 + 1000 + 1023.96 + 1021.32 + 950));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id IN (9602, 9803)"), 0) << "the late rents' bonuses are gone";
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9404"), 1) << "the early rent keeps its bonus";
        // The title settled long ago is shown with its payer, document and due date.
        ClientDataSet &baixados = modulos->DMR().dataSet("qryArqRetornoBaixadoMemoria");
        ASSERT_TRUE(baixados.locate("NOSSONUMERO", {"2002"}));
        EXPECT_EQ(baixados.value("NOMERAZAO").toString(), u"Diego Inquilino");
        EXPECT_EQ(baixados.value("VENCIMENTO").toDate(), QDate(2016, 3, 1));
        EXPECT_EQ(baixados.value("DOCUMENTO").toString(), u"DOC-41");

        // The same file again settles nothing twice.
        const QString antes = linhas(banco(), lancamentos) + estado();
        importar(caminho, false);
        EXPECT_EQ(linhas(banco(), lancamentos) + estado(), antes);
        EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria").filter(u"Boleto quitado anteriormente.").size(), 5);

        // The charges counted to another day pass with the box ticked, as the row's fine.
        importar(gravar(QStringLiteral("2") + nome, escrever({titulos[5]})), true);
        EXPECT_EQ(linhas(banco(), QStringLiteral("SELECT ok, datarecto, multa, juros FROM contareceber_parcelas WHERE id = 4101")),
                  QStringLiteral("Sim 2016-03-15 12.00 0.00"));
        EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '2001-7'"), reais(512));
        EXPECT_EQ(painel->ui().lblStatus->text(), u"Os títulos foram processados com sucesso!");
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
              (QStringList{"1001: ", "1002: ", "1003: ", "1005: ", "2002: Boleto quitado anteriormente."}));
    EXPECT_EQ(lista("qryArqRetornoRecusadoMemoria"),
              (QStringList{"1004: Entrada confirmada.", "1004: 21-Acerto do Controle do Participante. ",
                           "2001: Os valores são diferentes.", "99999: Este boleto não foi localizado.",
                           "2003: Mais de uma parcela em aberto com este nosso número. Verifique."}));
    EXPECT_EQ(painel->ui().lblBaixados->text(), u"Títulos baixados: 5");
    EXPECT_EQ(painel->ui().lblRecusados->text(), u"Títulos recusados: 5");
    EXPECT_EQ(painel->ui().gradeBaixados->model()->rowCount(), 5) << "the grids show the run's lists";
    EXPECT_EQ(painel->ui().gradeRecusados->model()->rowCount(), 5);
    EXPECT_EQ(painel->Processamento()->Detalhes().size(), 5);

    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 101"), u"Sim");
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 102").toDate(), QDate(2016, 2, 13)) << "the credit date";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9602"), 0) << "the late rent's bonus is gone";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 9803"), 1) << "the early rent keeps its bonus";
    for (const qint32 aberta : {104, 4101, 4103, 4104})
        EXPECT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(aberta)), u"Não") << aberta;
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1002-1'"), reais(1000));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1003-1'"), reais(950));
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 105"), reais(12.34));
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE documento = '1005-1'"), reais(1012.34));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 + 1000 + 1000 + 950 + 1012.34));
    EXPECT_EQ(painel->ui().lblStatus->text(), u"Processamento concluído com 5 títulos baixados e 5 recusados: veja a aba \"Títulos recusados\".")
        << "not a success with titles refused";

    // The same file again books nothing: its paid titles are found settled.
    const QString depois = estado();
    processar(caminho);
    EXPECT_EQ(estado(), depois);
    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria").filter(u"Boleto quitado anteriormente.").size(), 5);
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
    } listas[] = {{"ArquivoRetBaixado", "TÍTULOS BAIXADOS", {"1002", "Boleto quitado anteriormente.", "Títulos baixados: 5"}},
                  {"ArquivoRetRecusado", "TÍTULOS RECUSADOS", {"99999", "Este boleto não foi localizado.", "Títulos recusados: 5"}}};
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

// The row's charges, counted to another day than the bank's, against the bank's: the box lets the
// bank's through as the row's fine.
TEST_P(ArquivoRetornoTest, OtherChargesPassOnlyWithTheToleranceAndBecomeTheFine)
{
    ASSERT_NE(painel, nullptr);
    banco().execute("UPDATE contareceber_parcelas SET multa = 10 WHERE id = 105");
    janela->Filtrar();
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
    processar(arquivo({{"1002", "06", QDate(2016, 2, 12), 100000}, {"99999", "06", QDate(2016, 2, 12), 50000}}));
    EXPECT_EQ(estado(), antes) << "not even the lost bonus";
    EXPECT_EQ(painel->ui().lblStatus->text(),
              u"Processamento concluído com 1 título marcado para baixa e 1 recusado: as baixas serão gravadas com \"Gravar\".");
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

// A month's cases at each bank, each file written as the bank writes it: CNAB 400 of banks 237 and
// 341, CNAB 240 of banks 001 and 104.
TEST_P(ArquivoRetornoTest, AMonthAtBank237SettlesLatePaymentsWithTheirCharges)
{
    ASSERT_NE(painel, nullptr);
    casosDoMes(QStringLiteral("CB150301.RET"), [](const QList<TituloRetorno> &t) { return RetornoCnab400Bradesco(QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje, t); }, true);
}

TEST_P(ArquivoRetornoTest, AMonthAtBank341SettlesLatePaymentsWithTheirCharges)
{
    ASSERT_NE(painel, nullptr);
    casosDoMes(QStringLiteral("RET341.RET"), [](const QList<TituloRetorno> &titulos) {
        return RetornoCnab400(QStringLiteral("341BANCO ITAU SA"), QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje, titulos, [](const TituloRetorno &t) {
            const QString numero = t.numero.rightJustified(8, u'0');
            return QList<std::pair<int, QString>>{{18, "0123"}, {22, "00"}, {24, "98765"}, {29, "4"}, {38, t.numero.leftJustified(25)},
                                                  {63, numero}, {83, "109"}, {86, numero}, {108, "I"}, {117, t.numero.leftJustified(10)},
                                                  {147, QDate(2016, 3, 10).toString("ddMMyy")}, {174, "99"},
                                                  {296, t.pagamento.addDays(1).toString("ddMMyy")}};
        });
    }, true);
}

TEST_P(ArquivoRetornoTest, AMonthAtBank001SettlesLatePaymentsWithTheirCharges)
{
    ASSERT_NE(painel, nullptr);
    casosDoMes(QStringLiteral("IEDCBR150301.ret"), [](const QList<TituloRetorno> &t) { return RetornoCnab240BancoBrasil(QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje, t); }, true);
}

TEST_P(ArquivoRetornoTest, AMonthAtBank104SettlesLatePaymentsWithTheirCharges)
{
    ASSERT_NE(painel, nullptr);
    casosDoMes(QStringLiteral("RET104.RET"), [](const QList<TituloRetorno> &t) { return RetornoCnab240Caixa(QStringLiteral("IMOBILIARIA VILA NOVA LTDA"), Hoje, t); }, false);
}

// An error after the settlement was written (here at the question whether the rental is now settled
// whole): the panel says the titles were settled, and the file processed again settles nothing twice.
TEST_P(ArquivoRetornoTest, AnErrorAfterTheSettlementSaysWhatWasSaved)
{
    ASSERT_NE(painel, nullptr);
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 40 AND id <> 101");
    janela->Filtrar();
    const QString caminho = arquivo({{"1001", "06", QDate(2016, 1, 11), 100000}, {"99999", "06", QDate(2016, 1, 11), 50000}});
    painel->ArquivoAbrir(caminho);
    prompts->enqueue(PromptButton::Yes); // only the confirmation: the contract's question finds no answer
    EXPECT_ANY_THROW(painel->Processar());
    EXPECT_TRUE(textosDesde(0).join(" | ").contains(u"Todas as parcelas deste contrato foram quitadas")) << textosDesde(0).join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 101"), u"Sim");
    EXPECT_EQ(painel->ui().lblStatus->text(), u"As baixas foram gravadas (títulos baixados: 1; recusados: 1), mas houve um erro depois da gravação.");
    EXPECT_EQ(painel->ui().lblBaixados->text(), u"Títulos baixados: 1");
    const QString depois = estado();
    processar(caminho);
    EXPECT_EQ(estado(), depois);
    EXPECT_EQ(lista("qryArqRetornoBaixadoMemoria"), QStringList{"1001: Boleto quitado anteriormente."});
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ArquivoRetornoTest);

} // namespace

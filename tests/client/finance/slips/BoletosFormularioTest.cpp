// The slip window on a real server over TCP, on both databases: the job run from the form for the
// slip account, the ticks and the custom message applied when printing, the standard slip template
// to PDF with its typeable line, amounts and dates, and its bars read back into the bank's digits.
#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/slips/Boleto.h"
#include "client/finance/slips/ContaBoleto.h"
#include "client/reports/Relatorio.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/data/Connection.h"
#include "platform/data/RowsInsert.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportPainter.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/platform/report/PdfStructure.h"
#include "tests/server/services/documents/BoletoTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Boleto.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Interleaved 2 of 5 read from one pixel row: the runs from the first bar, narrow or wide by
// their width against the narrowest, the start (four narrow), digit pairs (five bars for the
// first digit, the five spaces between them for the second) and the stop (wide, narrow, narrow).
QString I2de5Ler(const QImage &pagina, int y)
{
    QList<int> corridas;
    int x = 0;
    while (x < pagina.width() && qGray(pagina.pixel(x, y)) >= 128)
        ++x;
    while (x < pagina.width()) {
        const bool escuro = qGray(pagina.pixel(x, y)) < 128;
        int fim = x;
        while (fim < pagina.width() && (qGray(pagina.pixel(fim, y)) < 128) == escuro)
            ++fim;
        if (fim == pagina.width() && !escuro)
            break;
        corridas.append(fim - x);
        x = fim;
    }
    if (corridas.size() < 7)
        return QStringLiteral("curto");
    const int estreita = *std::min_element(corridas.begin(), corridas.end());
    QString larguras;
    for (int c : std::as_const(corridas))
        larguras += c > 2 * estreita ? QLatin1Char('W') : QLatin1Char('N');
    const QStringList digitos{"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    if (!larguras.startsWith(QLatin1String("NNNN")) || !larguras.endsWith(QLatin1String("WNN")))
        return QStringLiteral("sem início ou fim: ") + larguras;
    const QString corpo = larguras.mid(4, larguras.size() - 7);
    QString lido;
    for (int i = 0; i + 10 <= corpo.size(); i += 10) {
        QString barras, espacos;
        for (int k = 0; k < 10; k += 2) {
            barras += corpo[i + k];
            espacos += corpo[i + k + 1];
        }
        lido += QString::number(digitos.indexOf(barras)) + QString::number(digitos.indexOf(espacos));
    }
    return lido;
}

class BoletosFormularioTest : public BoletoTeste {
protected:
    void SetUp() override
    {
        BoletoTeste::SetUp();
        if (IsSkipped())
            return;
        s.conectar(porta(), tipo(), senhaUsuario());
        f = new TfrmBoleto(*s.sm, *s.modulos);
        s.capturar(*f);
        s.escolher(*f, QStringLiteral("Boleto"));
        f->ContaEscolher = [this](TfrmContaBoleto &dialogo) {
            contasMostradas << dialogo.lblTitulo->text();
            if (contaEscolhida < 0)
                return int(QDialog::Rejected);
            dialogo.cbConta->setCurrentIndex(dialogo.cbConta->findData(contaEscolhida));
            dialogo.chkBoletoNullIncluir->setChecked(true);
            dialogo.adjustSize();
            capturaSalvar(dialogo, QStringLiteral("conta-boleto"));
            dialogo.Confirmar();
            return dialogo.result();
        };
        f->show();
        f->ui().txtDataInicial->setValor(QDate(2026, 3, 1));
        f->ui().txtDataFinal->setValor(QDate(2026, 3, 31));
    }
    void TearDown() override
    {
        delete f;
        s.encerrar();
        BoletoTeste::TearDown();
    }
    ClientDataSet &boletos() { return s.modulos->DMR().dataSet("cdsBoleto"); }
    QStringList parcelas()
    {
        QStringList p;
        for (boletos().first(); !boletos().eof(); boletos().next())
            p << boletos().value("CONTARECEBER_PARCELA_ID").toString();
        return p;
    }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
    TfrmBoleto *f = nullptr;
    QStringList contasMostradas;
    qint32 contaEscolhida = -1;
};

TEST_P(BoletosFormularioTest, APrintedSlipShowsItsLineAmountsAndDatesAndItsBarsReadBackAsTheBanksDigits)
{
    const struct {
        QString banco, carteira;
        QVariantMap campos;
    } casos[] = {
        {"237", "09", {}},                                    // CNAB 400
        {"001", "17-051", {{"codigocedente", "7654321"}}},     // CNAB 240
    };
    int locacao = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.banco.toStdString());
        ++locacao;
        banco().execute("DELETE FROM boleto_configuracaos");
        configuracaoCriar(locacao, caso.banco, caso.carteira, caso.campos);
        locacaoCriar(locacao, 10 * locacao, {{"boleto_configuracao_id", locacao}});
        recebivelCriar(100 * locacao, locacao, 3, QDate(2026, 3, 10), "1234.56");
        s.exibidos.clear();
        f->Processar();
        ASSERT_TRUE(contasMostradas.isEmpty()); // one account: no chooser
        ASSERT_TRUE(boletos().locate("CONTARECEBER_PARCELA_ID", {100 * locacao})) << parcelas().join(',').toStdString();
        const QString linha = boletos().value("LINHADIGITAVEL").toString();
        const QString barras = boletos().value("CODIGOBARRAS").toString();
        ASSERT_EQ(barras.size(), 44);
        // Only this bank's slip printed: the earlier one unticked.
        for (boletos().first(); !boletos().eof(); boletos().next())
            if (boletos().value("CONTARECEBER_PARCELA_ID").toInt() != 100 * locacao) {
                boletos().edit();
                boletos().setValue("OK", QString::fromUtf8("Não"));
                boletos().post();
            }
        ASSERT_TRUE(f->acao([&] { f->Imprimir(); })) << prompts->texts().join('|').toStdString();
        ASSERT_EQ(s.exibidos.size(), 1);
        ASSERT_EQ(s.exibidos[0].pages.size(), 1);
        const QString texto = PdfTexto(s.exibidos[0], QStringLiteral("boleto-%1.png").arg(caso.banco)).simplified();
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
        // The amount in both parts and on the payer's description line.
        EXPECT_EQ(texto.count(QStringLiteral("1.234,56")), 3) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("10/03/2026")), 2);
        EXPECT_TRUE(texto.contains("Carla Inquilina"));
        EXPECT_TRUE(texto.contains(boletos().value("CODIGOBANCO").toString()));
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Ficha de Compensação")));

        // The bars at 600 dpi, as the screen draws them and as a reader draws the PDF: 103 mm wide,
        // 13 mm high, read across their middle.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
        report::writePdf(s.exibidos[0], pdf);
        const double pontosPorMm = 600 / 25.4;
        // Page top margin 8 mm, the bars 210.5 mm into the band, half their 13 mm height.
        const int meioDasBarras = qRound((8 + 210.5 + 6.5) * pontosPorMm);
        const QImage tela = report::renderPage(s.exibidos[0], 0, 600);
        const struct {
            const char *meio;
            QImage pagina;
            int y;
        } desenhos[] = {
            {"tela", tela, meioDasBarras},
            {"PDF", reporttest::pdfPageImage(pdf, 1, 600, QRect(0, meioDasBarras - 1, tela.width(), 3)), 1}, // rows across the bars
        };
        for (const auto &[meio, pagina, y] : desenhos) {
            SCOPED_TRACE(meio);
            ASSERT_FALSE(pagina.isNull());
            EXPECT_EQ(I2de5Ler(pagina, y), barras);
            int esquerda = 0;
            while (qGray(pagina.pixel(esquerda, y)) >= 128)
                ++esquerda;
            int direita = pagina.width() - 1;
            while (qGray(pagina.pixel(direita, y)) >= 128)
                --direita;
            EXPECT_NEAR((direita - esquerda + 1) / pontosPorMm, 103.0, 0.5);
            // The quiet zones: nothing drawn in the 5 mm on either side of the bars.
            for (int x = esquerda - qRound(5 * pontosPorMm); x < esquerda; ++x)
                ASSERT_GE(qGray(pagina.pixel(x, y)), 128) << x;
            for (int x = direita + 1; x <= direita + qRound(5 * pontosPorMm); ++x)
                ASSERT_GE(qGray(pagina.pixel(x, y)), 128) << x;
        }
    }
}

TEST_P(BoletosFormularioTest, TicksTheOkTitleAndTheCustomMessageOfTenLines)
{
    configuracaoCriar(3, "237", "09", {{"boletotextopadrao", "Pague em dia."}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1500.00");
    recebivelCriar(200, 2, 3, QDate(2026, 3, 12), "980.10");
    EXPECT_FALSE(f->acao([&] { f->Imprimir(); }));
    EXPECT_EQ(prompts->texts().last(),
              QString::fromUtf8("Não há boletos selecionados para impressão, ou o boleto que você selecionou está quitado."));
    f->Processar();
    ASSERT_EQ(parcelas(), (QStringList{"100", "200"}));
    EXPECT_EQ(f->ui().memoTextoPersonalizado->toPlainText(), "Pague em dia.");

    // The "Ok" title copies the first row's tick to every row, both ways.
    boletos().first();
    f->ui().DbGridBoletos->marcacaoAlternar();
    f->MarcacaoCopiar();
    for (boletos().first(); !boletos().eof(); boletos().next())
        EXPECT_EQ(boletos().value("OK").toString(), QString::fromUtf8("Não"));
    boletos().first();
    f->ui().DbGridBoletos->marcacaoAlternar();
    f->MarcacaoCopiar();
    for (boletos().first(); !boletos().eof(); boletos().next())
        EXPECT_EQ(boletos().value("OK").toString(), "Sim");

    // The second slip unticked; eleven lines of message refused, ten print on the ticked slip.
    ASSERT_TRUE(boletos().locate("CONTARECEBER_PARCELA_ID", {200}));
    f->ui().DbGridBoletos->marcacaoAlternar();
    QStringList linhas;
    for (int i = 1; i <= 11; ++i)
        linhas << QStringLiteral("Aviso %1").arg(i);
    f->ui().memoTextoPersonalizado->setPlainText(linhas.join('\n'));
    EXPECT_FALSE(f->acao([&] { f->Imprimir(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith("O numero de linhas permitido para a mensagem personalizada"));
    EXPECT_TRUE(s.exibidos.isEmpty());
    linhas.removeLast();
    f->ui().memoTextoPersonalizado->setPlainText(linhas.join('\n'));
    ASSERT_TRUE(f->acao([&] { f->Imprimir(); }));
    ASSERT_EQ(s.exibidos.size(), 1);
    EXPECT_EQ(s.exibidos[0].pages.size(), 1);
    const QString texto = PdfTexto(s.exibidos[0]).simplified();
    EXPECT_TRUE(texto.contains("1.500,00"));
    EXPECT_FALSE(texto.contains("980,10"));
    EXPECT_TRUE(texto.contains("Aviso 10"));
    EXPECT_EQ(valor("SELECT ok FROM boletos WHERE contareceber_parcela_id = 200").toString(), QString::fromUtf8("Não"));
    EXPECT_EQ(valor("SELECT mensagempersonalizada FROM boletos WHERE contareceber_parcela_id = 100").toString(), linhas.join('\n'));
    // Printing leaves every row in view again.
    EXPECT_EQ(parcelas(), (QStringList{"100", "200"}));
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        // A month of rents, as a user processes them, with the custom message open.
        for (int i = 3; i <= 16; ++i) {
            locacaoCriar(i, 10 * i, {{"boleto_configuracao_id", 3}});
            recebivelCriar(100 * i, i, 3, QDate(2026, 3, 1 + i % 28),
                           QStringLiteral("%1.%2").arg(800 + i * 37).arg(i * 7 % 100, 2, 10, QLatin1Char('0')));
        }
        f->Processar();
        f->ParcelaAnotacaoEditar();
        f->resize(980, 640);
        capturaSalvar(*f, QStringLiteral("boletos"));
    }
}

TEST_P(BoletosFormularioTest, TheSlipAccountIsTheOnlyOneTheCallersOrTheUsersChoice)
{
    // No account: the message, and no job.
    EXPECT_FALSE(f->acao([&] { f->Processar(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("Não foi feito o cadastro das")));

    configuracaoCriar(3, "237", "09");
    configuracaoCriar(4, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 4}});
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1500.00");
    // Two accounts: the chooser for the batch; cancelled, nothing runs.
    EXPECT_FALSE(f->acao([&] { f->Processar(); }));
    EXPECT_EQ(contasMostradas, QStringList{QString::fromUtf8("Imprimir boletos referentes à conta:")});
    EXPECT_FALSE(boletos().isActive());
    contaEscolhida = 4;
    ASSERT_TRUE(f->acao([&] { f->Processar(); }));
    EXPECT_EQ(parcelas(), QStringList{"100"});

    // A caller naming the account: no chooser; previewed with the default template. The
    // instalment as the receivable lists hold it.
    contasMostradas.clear();
    s.exibidos.clear();
    s.escolhas.clear();
    ClientDataSet parcela;
    for (const auto &[campo, tipo] : {std::pair{"ID", FieldType::Integer}, {"CONTARECEBER_ID", FieldType::Integer},
                                      {"VENCIMENTO", FieldType::Date}, {"BOLETO_CONFIGURACAO_ID", FieldType::Integer}})
        parcela.addField(ClientField::data(QString::fromLatin1(campo), tipo));
    parcela.createDataSet();
    parcela.append();
    parcela.setValue("ID", 100);
    parcela.setValue("CONTARECEBER_ID", 100);
    parcela.setValue("VENCIMENTO", QDate(2026, 3, 10));
    parcela.setValue("BOLETO_CONFIGURACAO_ID", 4);
    parcela.post();
    ASSERT_TRUE(f->acao([&] { f->BoletoImprimir(parcela, "ID", QDate(), false, true); })) << prompts->texts().join('|').toStdString();
    EXPECT_TRUE(contasMostradas.isEmpty());
    EXPECT_TRUE(s.escolhas.isEmpty()); // the default template, not the chooser
    ASSERT_EQ(s.exibidos.size(), 1);
    EXPECT_EQ(f->ui().txtDataInicial->valor().toDate(), QDate(2026, 3, 10));
    EXPECT_TRUE(PdfTexto(s.exibidos[0]).contains("1.500,00"));
}

// "Forma de Recebimento:" narrows the job to the rentals collected that way, each choice by its
// accented caption as the box shows it.
TEST_P(BoletosFormularioTest, TheDeliveryModeNarrowsTheJobToTheRentalsCollectedThatWay)
{
    configuracaoCriar(3, "237", "09");
    const char *modos[] = {"CORRESPONDENCIA", "CARTEIRA", "EMAIL"};
    for (int i = 1; i <= 3; ++i) {
        locacaoCriar(i, 10 * i, {{"boleto_configuracao_id", 3}, {"modorecebimento", modos[i - 1]}});
        recebivelCriar(100 * i, i, 3, QDate(2026, 3, 10), "1500.00");
    }
    const struct {
        const char *escolha;
        QStringList parcelas;
    } casos[] = {
        {"Boleto por correspondência", {"100"}},
        {"Na imobiliária", {"200"}},
        {"Boleto por e-mail", {"300"}},
        {"(Todos)", {"100", "200", "300"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.escolha);
        QComboBox &forma = *f->ui().cbFormaRecebimento;
        forma.setCurrentIndex(forma.findText(QString::fromUtf8(caso.escolha)));
        ASSERT_EQ(forma.currentText(), QString::fromUtf8(caso.escolha));
        ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
        EXPECT_EQ(parcelas(), caso.parcelas);
    }
}

TEST_P(BoletosFormularioTest, TheRemittanceFileOfTheTickedSlipsUnderTheProposedNameTakesTheAccountsNumber)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    configuracaoCriar(3, "237", "09", {{"remessadataarquivo", QDate(2026, 3, 5)}, {"remessanumeroarquivodia", 0}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1500.00");
    recebivelCriar(200, 2, 3, QDate(2026, 3, 12), "980.10");
    EXPECT_FALSE(f->acao([&] { f->GerarRemessa(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Não há boletos para geração de remessa."));
    f->Processar();
    ASSERT_TRUE(boletos().locate("CONTARECEBER_PARCELA_ID", {200}));
    f->ui().DbGridBoletos->marcacaoAlternar();

    // The second file of the day proposed in the documents folder; a cancelled dialog takes nothing.
    QStringList propostos;
    QString escolhido;
    f->RemessaArquivoEscolher = [&](const QString &proposto) {
        propostos << proposto;
        return escolhido;
    };
    EXPECT_FALSE(f->acao([&] { f->GerarRemessa(); }));
    ASSERT_EQ(propostos.size(), 1);
    EXPECT_EQ(QFileInfo(propostos[0]).fileName(), "CB050301.REM");
    EXPECT_EQ(valor("SELECT remessanumero FROM boleto_configuracaos WHERE id = 3").toInt(), 37);

    QTemporaryDir pasta;
    escolhido = pasta.filePath("remessa.rem");
    ASSERT_TRUE(f->acao([&] { f->GerarRemessa(); })) << prompts->texts().join('|').toStdString();
    QFile arquivo(escolhido);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n'));
    const QList<QByteArray> registros = bytes.split('\n');
    int detalhes = 0;
    for (const QByteArray &r : registros)
        detalhes += r.startsWith('1');
    EXPECT_EQ(detalhes, 1); // the unticked slip stays out
    EXPECT_EQ(registros[0].mid(110, 7), "0000037");
    EXPECT_EQ(valor("SELECT remessanumero FROM boleto_configuracaos WHERE id = 3").toInt(), 38);
    EXPECT_EQ(valor("SELECT remessanumeroarquivodia FROM boleto_configuracaos WHERE id = 3").toInt(), 1);

    // The server now holds one title for two rows: asked to process again; No stops.
    prompts->enqueue(PromptButton::No);
    EXPECT_FALSE(f->acao([&] { f->GerarRemessa(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("A remessa para estes boletos já foram geradas.")));
    EXPECT_EQ(propostos.size(), 2);
}


} // namespace

namespace {

// "Cancelar" on the progress dialog over a few thousand instalments: the job stops between slips
// and writes no slip row (they are written at its end), the grid stays empty, no error is shown;
// the next run prepares every slip.
TEST_P(BoletosFormularioTest, CancellingAJobOfThousandsOfSlipsWritesNoneAndTheNextRunWorks)
{
    constexpr int Parcelas = 3000;
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    // One rent receivable of the rental with all its instalments, as a schedule has them.
    const std::vector<QVariantList> contas{{1000, "ALUG-1", QDate(2026, 1, 5), QDate(2026, 1, 5), 1, "100.00", "Pendente", 1, 1, "LOCACAO"}};
    std::vector<QVariantList> parcelas;
    for (int i = 0; i < Parcelas; ++i)
        parcelas.push_back({1000 + i, 1000, i + 1, "100.00", QDate(2026, 3, 1 + i % 28), QString::fromUtf8("Não")});
    const bool minha = banco().begin();
    RowsInsert::insert(banco(), "contarecebers",
                       {"id", "documento", "dataemissao", "datacompetencia", "parcelamento_id", "valor", "status", "locacao_id",
                        "inquilinocomprador_id", "tiporeceita"},
                       contas);
    RowsInsert::insert(banco(), "contareceber_parcelas", {"id", "contareceber_id", "parcela", "valorparcela", "vencimento", "ok"},
                       parcelas);
    if (minha)
        banco().commit();

    // Another session holds an instalment halfway through the selection: the job waits on its row
    // when it numbers it, so it cannot end before the cancel reaches it, however fast it runs.
    Connection outra(banco().settings());
    outra.open();
    outra.begin();
    outra.execute("UPDATE contareceber_parcelas SET ok = ok WHERE id = :id", {{"id", 1000 + Parcelas / 2}});

    // Cancel once the dialog shows the job under way; the row goes free once the poll after the
    // click has told the server (the poll runs at least every DocumentoTrabalho::IntervaloMs).
    QStringList vistos;
    QElapsedTimer desdeOClique;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (desdeOClique.isValid()) {
            if (outra.inTransaction() && desdeOClique.elapsed() > 2 * DocumentoTrabalho::IntervaloMs)
                outra.rollback();
            return;
        }
        QProgressDialog *dialogo = f->window()->findChild<QProgressDialog *>();
        QPushButton *cancelar = dialogo ? dialogo->findChild<QPushButton *>() : nullptr;
        if (!cancelar || dialogo->value() <= 0)
            return;
        vistos << dialogo->labelText();
        cancelar->click();
        desdeOClique.start();
    });
    vigia.start();
    const int mensagens = int(prompts->texts().size());
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    vigia.stop();
    outra.rollback();
    ASSERT_EQ(vistos.size(), 1) << "the job ended before it could be cancelled";
    EXPECT_TRUE(vistos[0].contains(QStringLiteral(" de %1").arg(Parcelas))) << vistos[0].toStdString();
    EXPECT_EQ(prompts->texts().size(), mensagens) << "a cancel is no error";
    EXPECT_EQ(boletos().recordCount(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0);
    EXPECT_TRUE(f->isEnabled());

    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(boletos().recordCount(), Parcelas);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), Parcelas);
}

// "Imprimir mala direta": the report chooser of the tenants and buyers, limited to the payers of
// the ticked slips.
TEST_P(BoletosFormularioTest, TheMailMergeOffersTheTenantsReportsForTheTickedSlipsPayers)
{
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    inserir("inquilinocompradors", {{"id", 2}, {"codigo", 502}, {"nomerazao", QString::fromUtf8("Diego Locatário")}, {"cpfcnpj", "111.444.777-35"}});
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1500.00");
    recebivelCriar(200, 2, 3, QDate(2026, 3, 12), "980.10");
    banco().execute("UPDATE contarecebers SET inquilinocomprador_id = 2 WHERE id = 200");
    f->Processar();
    ASSERT_EQ(parcelas(), (QStringList{"100", "200"}));

    const auto malaDireta = [&] {
        std::optional<QStringList> lista;
        QString tela;
        QTimer::singleShot(0, [&] {
            auto *relatorio = qobject_cast<TfrmRelatorio *>(QApplication::activeModalWidget());
            if (!relatorio)
                return;
            lista = relatorio->Relatorio.FiltroRegistro;
            tela = relatorio->relatorioTela();
            relatorio->reject();
        });
        QTest::mouseClick(f->ui().btnMalaDireta, Qt::LeftButton);
        EXPECT_EQ(tela, "Inquilino e Comprador");
        return lista.value_or(QStringList{"(no chooser)"});
    };
    EXPECT_EQ(malaDireta(), (QStringList{"0000000501 | Carla Inquilina", QString::fromUtf8("0000000502 | Diego Locatário")}));
    ASSERT_TRUE(boletos().locate("CONTARECEBER_PARCELA_ID", {100}));
    f->ui().DbGridBoletos->marcacaoAlternar();
    EXPECT_EQ(malaDireta(), QStringList{QString::fromUtf8("0000000502 | Diego Locatário")});
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(BoletosFormularioTest);

} // namespace

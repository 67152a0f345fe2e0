// The declaration window on a real server over TCP, on both databases: the job's rows for a year,
// the totals, the ticks, "Dimob.txt" written from the ticked rows in the file's encoding after what
// the registers lack is listed, and the month's "EfdContribuicao.txt" with what it refuses.
#include "client/finance/taxfiles/Dimob.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/documents/DimobTeste.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "tests/support/TextoTeste.h"
#include "ui_Dimob.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace {

class DimobFormularioTest : public DimobTeste {
protected:
    void SetUp() override
    {
        DimobTeste::SetUp();
        if (IsSkipped())
            return;
        banco().execute("UPDATE parametrizacaos SET empresacpfcnpj = '11.222.333/0001-81', empresacpfdimob = '529.982.247-25', "
                        "empresanomerazao = 'Imobiliária Vila Nova Ltda', empresaendereco = 'Rua XV de Novembro', empresanumero = '1000', "
                        "empresacomplemento = '', empresabairro = 'Centro', empresacidade = 'Curitiba', empresauf = 'PR'");
        inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}, {"codigo", "7535"}, {"codigonovo", "4106902"}});
        inserir("municipios", {{"id", 2}, {"nome", "Curitiba"}, {"uf", "SC"}, {"codigo", "9999"}, {"codigonovo", "4299999"}});
        s.conectar(porta(), tipo(), senhaUsuario());
        f = new TfrmDimob(*s.sm, *s.modulos);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        s.capturar(*f);
        f->ArquivoEscolher = [this](const QString &proposto) {
            propostos << proposto.section('/', -1);
            return arquivo;
        };
        f->show();
        f->ui().txtDataInicial->setValor(QDate(2026, 1, 1));
        f->ui().txtDataFinal->setValor(QDate(2026, 12, 31));
    }
    void TearDown() override
    {
        delete f;
        s.encerrar();
        DimobTeste::TearDown();
    }
    ClientDataSet &dimob() { return s.modulos->DMR().dataSet("cdsDimob"); }
    // A rental shared 60/40 by owners 1 and 2, its March rent of 1.000,00 received and paid out with
    // the agency's fee, and a rural one of owner 1 alone with July's 500,00.
    void anoCriar()
    {
        locacaoSemPartilhas(1, 10);
        partilhaCriar(10, 1, 60);
        partilhaCriar(10, 2, 40);
        const QVariantMap recebido{{"ok", "Sim"}, {"datarecto", QDate(2026, 3, 5)}};
        recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, recebido);
        repasseCriar(300, 1, 1, 3, "600.00", {{"ok", "Sim"}, {"datapagto", QDate(2026, 3, 8)}});
        repasseCriar(301, 1, 2, 3, "400.00", {{"ok", "Sim"}, {"datapagto", QDate(2026, 3, 8)}});
        repasseCriar(310, 1, 1, 3, "-60.00", {}, 12);
        repasseCriar(311, 1, 2, 3, "-40.00", {}, 12);
        locacaoSemPartilhas(2, 20);
        banco().execute("UPDATE imovels SET tipo = 'Rural' WHERE id = 20");
        partilhaCriar(20, 1, 100);
        recebivelCriar(200, 2, 7, QDate(2026, 7, 10), "500.00", "LOCACAO", {}, {{"ok", "Sim"}, {"datarecto", QDate(2026, 7, 9)}});
        repasseCriar(400, 2, 1, 7, "500.00", {{"ok", "Sim"}, {"datapagto", QDate(2026, 7, 12)}});
    }

    // A sale of 200.000,00 (commission 10.000,00) administered by the agency, of a house of the
    // development "Residencial Araucária": 50.000,00 down in March, 20.000,00 financed in July; and
    // the accountant's register.
    void vendaComContadorCriar()
    {
        vendaCriar(1, 50,
                   {{"datacontrato", QDate(2026, 3, 2)}, {"valorvenda", "200000.00"}, {"valorcomissaovenda", "10000.00"},
                    {"modorepassevenda", "Venda administrada pela imobiliária"}},
                   {{1, 100}});
        inserir("empreendimentos", {{"id", 3}, {"nome", "Residencial Araucária"}});
        banco().execute("UPDATE imovels SET empreendimento_id = 3 WHERE id = 50");
        ::documentoCriar(banco(), "contarecebers", 600, {{"venda_id", 1}, {"inquilinocomprador_id", 1}, {"tiporeceita", "ENTRADA"}});
        ::parcelaCriar(banco(), "contareceber_parcelas", 601, 600,
                       {{"parcela", 1}, {"valorparcela", "50000.00"}, {"ok", "Sim"}, {"datarecto", QDate(2026, 3, 10)}});
        ::documentoCriar(banco(), "contarecebers", 610, {{"venda_id", 1}, {"inquilinocomprador_id", 1}, {"tiporeceita", "FINANCIAMENTO"}});
        ::parcelaCriar(banco(), "contareceber_parcelas", 611, 610,
                       {{"parcela", 1}, {"valorparcela", "20000.00"}, {"ok", "Sim"}, {"datarecto", QDate(2026, 7, 15)}});
        ::parcelaCriar(banco(), "contareceber_parcelas", 612, 610, {{"parcela", 2}, {"valorparcela", "20000.00"}});
        inserir("outros", {{"id", 7}, {"nomerazao", "Marta Contábil"}, {"cpfcnpj", "529.982.247-25"}, {"cep", "80020-000"},
                           {"endereco", "Rua XV de Novembro"}, {"numero", "1000"}, {"bairro", "Centro"}, {"telefone1", "(41) 3222-1234"},
                           {"email1", "marta@contabil.com.br"}});
    }
    QStringList arquivoLido()
    {
        QFile lido(arquivo);
        if (!lido.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = lido.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n") && !bytes.endsWith("\r\n\r\n"));
        return QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
    TfrmDimob *f = nullptr;
    QTemporaryDir pasta;
    QString arquivo;
    QStringList propostos;
};

TEST_P(DimobFormularioTest, TheYearsTickedRowsGoIntoTheFileWithTheirAmounts)
{
    anoCriar();
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(dimob().recordCount(), 3);
    EXPECT_EQ(f->ui().lblTotalRegistros->text(), "3");
    EXPECT_EQ(f->ui().lblValorTotal->text(), "1.500,00");
    EXPECT_EQ(f->ui().lblValorTotalComissao->text(), "100,00");
    capturaSalvar(*f, QStringLiteral("dimob"));

    // Bruno's row unticked: the file holds Ana's two rows, numbered 1 and 2.
    ASSERT_TRUE(dimob().locate("PROPRIETARIO_ID", {2}));
    dimob().edit();
    dimob().setValue("OK", QString::fromUtf8("Não"));
    dimob().post();
    EXPECT_FALSE(f->acao([&] { f->DimobGerar(); })) << "a cancelled dialog";
    EXPECT_EQ(propostos, QStringList{"Dimob.txt"});
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("É necessário escolher uma pasta")));
    arquivo = pasta.filePath("Dimob.txt");
    ASSERT_TRUE(f->acao([&] { f->DimobGerar(); })) << prompts->texts().join('|').toStdString();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    const QStringList linhas = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 5) << bytes.toStdString();
    EXPECT_TRUE(linhas[1].startsWith("R01112223330001812026"));
    EXPECT_EQ(linhas[1].mid(43, 26), "IMOBILIARIA VILA NOVA LTDA");
    EXPECT_EQ(linhas[1].mid(236, 4), "7535");
    QStringList contratos, sequencias;
    for (const QString &l : linhas.mid(2, 2)) {
        ASSERT_TRUE(l.startsWith("R02")) << l.toStdString();
        // The sequence has seven digits (it had five: 797 characters).
        EXPECT_EQ(l.size(), 799);
        EXPECT_EQ(l.mid(763, 4), "7535") << "Curitiba of PR";
        // Month m's rent, commission and tax at 191 + 42 (m - 1).
        sequencias << l.mid(21, 7);
        contratos << l.mid(694, 1) + " " + l.mid(190 + 42 * 2, 28) + " " + l.mid(190 + 42 * 6, 14);
    }
    contratos.sort();
    EXPECT_EQ(contratos.join('\n').toStdString(), "R 0000000000000000000000000000 00000000050000\n"
                                                  "U 0000000006000000000000006000 00000000000000");
    EXPECT_EQ(sequencias, (QStringList{"0000001", "0000002"}));
    EXPECT_EQ(linhas[4], "T9" + QString(100, ' '));
}

// Neither file nor the accountant panel without rows: before any "Processar" and after one that
// found nothing.
TEST_P(DimobFormularioTest, NoDatesOrNoRowsWriteNothing)
{
    const QString semRegistros = QString::fromUtf8("Não há registros para ser gerado o arquivo de exportação!\rVerifique para continuar...");
    const auto painelRecusado = [&](const char *quando) {
        const qsizetype antes = prompts->texts().size();
        f->ui().btnEfdGerar->click();
        EXPECT_EQ(prompts->texts().mid(antes), QStringList{semRegistros}) << quando;
        EXPECT_FALSE(f->ui().pnContadorDados->isVisible()) << quando;
    };
    painelRecusado("before processing");
    f->ui().txtDataInicial->setValor(QVariant());
    EXPECT_FALSE(f->acao([&] { f->Processar(); }));
    EXPECT_EQ(prompts->texts().last(), "Escolha a data inicial e final para continuar...");
    f->ui().txtDataInicial->setValor(QDate(2026, 1, 1));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(f->ui().lblTotalRegistros->text(), "0");
    arquivo = pasta.filePath("Dimob.txt");
    EXPECT_FALSE(f->acao([&] { f->DimobGerar(); }));
    EXPECT_EQ(prompts->texts().last(), semRegistros);
    EXPECT_TRUE(propostos.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
    painelRecusado("after a run with no rows");
}

// July's contributions file: the sale's unit-sold record with what came before July and within it,
// worked out by hand, and block M with the contributions it gives; the rentals of July are not in
// it; an unticked sale row still is.
TEST_P(DimobFormularioTest, TheContributionsFileOfJulyCarriesTheSaleReceivedInMarchAndJuly)
{
    anoCriar();
    vendaComContadorCriar();
    f->ui().txtDataInicial->setValor(QDate(2026, 7, 1));
    f->ui().txtDataFinal->setValor(QDate(2026, 7, 31));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    ASSERT_TRUE(dimob().locate("TIPONEGOCIO", {"VENDA"}));
    dimob().edit();
    dimob().setValue("OK", QString::fromUtf8("Não"));
    dimob().post();

    EXPECT_FALSE(f->ui().pnContadorDados->isVisible());
    f->ui().btnEfdGerar->click();
    ASSERT_TRUE(f->ui().pnContadorDados->isVisible());
    EXPECT_EQ(f->ui().edtContadorNome->text(), "(Localize o cadastro do Contador)");
    f->ContadorEscolher(7, QString::fromUtf8("Marta Contábil"));
    f->ui().edtContadorCrc->setText("PR-012345/O-6");
    arquivo = pasta.filePath("EfdContribuicao.txt");
    f->ui().btnGerarContribuicaoConfirmar->click();
    EXPECT_TRUE(f->ui().pnContadorDados->isVisible()) << "the panel stays for another file";
    EXPECT_EQ(propostos, QStringList{"EfdContribuicao.txt"});
    capturaSalvar(*f, QStringLiteral("dimob-contador"));

    const QStringList linhas = arquivoLido();
    ASSERT_EQ(linhas.size(), 71) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], "|0000|006|0|0||01072026|31072026|Imobiliaria Vila Nova Ltda|11222333000181|PR|4106902||00|2|");
    EXPECT_EQ(linhas[2], QString::fromUtf8("|0100|Marta Contábil|52998224725|PR-012345/O-6||80020000|Rua XV de Novembro|1000||Centro|"
                                           "4132221234||marta@contabil.com.br||"));
    EXPECT_EQ(linhas[16], QString::fromUtf8("|F200|02|01|Residencial Araucária|10 Casa 2|9001|52998224725|02032026|200000,00|50000,00|20000,00|01|"
                                            "20000,00|0,65|130,00|01|20000,00|3|600,00|35,00|||"));
    EXPECT_EQ(linhas[17], "|F990|4|");
    EXPECT_EQ(linhas.mid(20, 8), (QStringList{"|M001|0|", "|M200|0|0|0|0|0|0|0|130,00|0|0|130,00|130,00|", "|M205|12|810902|130,00|",
                                              "|M210|51|20000,00|20000,00|0|0|20000,00|0,6500|||130,00|0|0|0|0|130,00|",
                                              "|M600|0|0|0|0|0|0|0|600,00|0|0|600,00|600,00|", "|M605|12|217201|600,00|",
                                              "|M610|51|20000,00|20000,00|0|0|20000,00|3,0000|||600,00|0|0|0|0|600,00|", "|M990|8|"}));
    EXPECT_EQ(linhas[70], "|9999|71|");
    // Every block of the layout opens and closes, those without data saying so (D, I and P were
    // missing); block 9 counts exactly the record types the file holds.
    for (const char *vazio : {"C", "D", "I", "P", "1"})
        EXPECT_TRUE(linhas.contains(QString("|") + vazio + "001|1|") && linhas.contains(QString("|") + vazio + "990|2|")) << vazio;
    QMap<QString, int> presentes, contados;
    for (const QString &l : linhas) {
        ++presentes[l.section('|', 1, 1)];
        if (l.startsWith("|9900|"))
            contados[l.section('|', 2, 2)] = l.section('|', 3, 3).toInt();
    }
    EXPECT_EQ(contados, presentes);
}

// The year's declaration with the administered sale paid in March and July, and a sale the agency
// does not administer, signed in July, of a house Ana and Bruno own half each: the job's total holds
// the receipts, the rents and the second sale's price; each R04 declares its owner's share of the
// sale's price and commission (it declared the administered sale by July's 20.000,00 and a
// commission of 0,00). July's contributions file has one unit sold per sale however many owners
// share it (it had one per owner, each with the whole sale's amounts).
TEST_P(DimobFormularioTest, TheYearsSalesAreDeclaredByTheirPriceAndCommission)
{
    anoCriar();
    vendaComContadorCriar();
    vendaCriar(2, 51,
               {{"datacontrato", QDate(2026, 7, 10)}, {"valorvenda", "300000.00"}, {"valorcomissaovenda", "18000.00"},
                {"modorepassevenda", "Venda direta pelo proprietário"}},
               {{1, 50}, {2, 50}});
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(dimob().recordCount(), 6);
    // Rents 1.000,00 (March) and 500,00 (July); the sale's 50.000,00 and 20.000,00; the other's 300.000,00.
    EXPECT_EQ(f->ui().lblValorTotal->text(), "371.500,00");
    arquivo = pasta.filePath("Dimob.txt");
    ASSERT_TRUE(f->acao([&] { f->DimobGerar(); })) << prompts->texts().join('|').toStdString();
    const QStringList linhas = arquivoLido();
    ASSERT_EQ(linhas.size(), 9) << "header, R01, three rents, three sales, T9\n" << linhas.join('\n').toStdString();
    QStringList vendas;
    for (const QString &l : linhas.filter(QRegularExpression("^R04"))) {
        EXPECT_EQ(l.size(), 323);
        vendas << l.mid(176, 6) + l.mid(182, 8) + " " + l.mid(116, 60).trimmed() + " " + l.mid(190, 14) + " " + l.mid(204, 14);
    }
    vendas.sort();
    EXPECT_EQ(vendas.join('\n').toStdString(), "9001  02032026 ANA PROPRIETARIA 00000020000000 00000001000000\n"
                                               "9002  10072026 ANA PROPRIETARIA 00000015000000 00000000900000\n"
                                               "9002  10072026 BRUNO SOCIO 00000015000000 00000000900000");
    EXPECT_EQ(linhas.filter(QRegularExpression("^R02")).size(), 3);
    EXPECT_FALSE(f->ui().pnPendencias->isVisible()) << "nothing lacking";

    banco().execute("UPDATE imovels SET empreendimento_id = 3 WHERE id = 51");
    f->ui().txtDataInicial->setValor(QDate(2026, 7, 1));
    f->ui().txtDataFinal->setValor(QDate(2026, 7, 31));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(dimob().recordCount(), 4) << "July's rent, the administered sale, the other sale's two owners";
    f->ContadorEscolher(7, QString::fromUtf8("Marta Contábil"));
    f->ui().edtContadorCrc->setText("PR-012345/O-6");
    arquivo = pasta.filePath("EfdContribuicao.txt");
    ASSERT_TRUE(f->acao([&] { f->EfdGerar(); })) << prompts->texts().join('|').toStdString();
    QStringList unidades;
    for (const QString &f200 : arquivoLido().filter(QRegularExpression("^\\|F200\\|")))
        unidades << f200.section('|', 6, 6) + " " + f200.section('|', 9, 11);
    unidades.sort();
    EXPECT_EQ(unidades, (QStringList{"9001 200000,00|50000,00|20000,00", "9002 300000,00|0,00|0,00"}));
}

// What the registers lack is listed before the file is written: the window keeps the list, the
// question shows it; "Não" writes nothing, "Sim" writes the file with the blanks and zeros; a new
// "Processar" clears the list; a refused file leaves the list in the window.
TEST_P(DimobFormularioTest, WhatTheRegistersLackIsListedAndTheFileWrittenOnConfirm)
{
    anoCriar();
    banco().execute("UPDATE imovels SET cep = NULL WHERE id = 20");
    banco().execute("UPDATE proprietarios SET cpfcnpj = NULL WHERE id = 2");
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    const QStringList pendencias{QString::fromUtf8("Contrato ALUG-1 (locação): o proprietário Bruno Sócio está sem CPF/CNPJ válido."),
                                 QString::fromUtf8("Contrato ALUG-2 (locação): o imóvel está sem CEP.")};
    const auto lista = [&] {
        QStringList itens;
        for (int i = 0; i < f->ui().lstPendencias->count(); ++i)
            itens << f->ui().lstPendencias->item(i)->text();
        itens.sort();
        return itens;
    };
    arquivo = pasta.filePath("Dimob.txt");
    prompts->enqueue(PromptButton::No);
    EXPECT_FALSE(f->acao([&] { f->DimobGerar(); }));
    const QString pergunta = prompts->texts().last();
    EXPECT_TRUE(pergunta.startsWith(QString::fromUtf8("Os cadastros têm 2 pendência(s) que a Dimob levaria em branco ou com zeros")))
        << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(pendencias[0]) && pergunta.contains(pendencias[1]) && pergunta.endsWith("Deseja gerar o arquivo assim mesmo?"));
    EXPECT_TRUE(f->ui().pnPendencias->isVisible());
    EXPECT_EQ(lista(), pendencias);
    EXPECT_TRUE(propostos.isEmpty()) << "asked before the save dialog";
    EXPECT_FALSE(QFile::exists(arquivo));
    capturaSalvar(*f, QStringLiteral("dimob-pendencias"));

    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(f->acao([&] { f->DimobGerar(); })) << prompts->texts().join('|').toStdString();
    const QStringList linhas = arquivoLido();
    ASSERT_EQ(linhas.size(), 6);
    QStringList semDados;
    for (const QString &l : linhas.filter(QRegularExpression("^R02")))
        semDados << l.mid(28, 14) + "|" + l.mid(755, 8);
    semDados.sort();
    EXPECT_EQ(semDados, (QStringList{"              |80010000", "11144477735   |00000000", "11144477735   |80010000"}));
    // Both panels at once leave the grid its rows.
    f->ui().btnEfdGerar->click();
    capturaSalvar(*f, QStringLiteral("dimob-pendencias-contador"));

    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_FALSE(f->ui().pnPendencias->isVisible());
    EXPECT_EQ(f->ui().lstPendencias->count(), 0);

    // A property without its state has no municipality code, which the file cannot do without: the
    // file is refused, naming the contract, and the window lists what to mend all the same.
    banco().execute("UPDATE imovels SET uf = '' WHERE id = 20");
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    QFile::remove(arquivo);
    const qsizetype perguntas = prompts->texts().size();
    EXPECT_FALSE(f->acao([&] { f->DimobGerar(); }));
    EXPECT_EQ(prompts->texts().mid(perguntas),
              QStringList{QString::fromUtf8("O município \"Curitiba - \" (contrato ALUG-2) não foi encontrado na tabela de municípios.\r"
                                            "Verifique para continuar...")});
    EXPECT_TRUE(f->ui().pnPendencias->isVisible());
    EXPECT_EQ(lista(), (QStringList{pendencias[0], pendencias[1], QString::fromUtf8("Contrato ALUG-2 (locação): o imóvel está sem UF.")}));
    EXPECT_FALSE(QFile::exists(arquivo));
}

// The rows on screen are those of the last "Processar": dates or owner changed afterwards refuse
// both files before the save dialog and write nothing (the file's period, year and sale sums
// would disagree with its rows); set back they are accepted, and a new run takes the new period.
TEST_P(DimobFormularioTest, BothFilesRefuseDatesOrOwnerChangedAfterProcessing)
{
    anoCriar();
    vendaComContadorCriar();
    const auto periodo = [&](const QDate &inicial, const QDate &final) {
        f->ui().txtDataInicial->setValor(inicial);
        f->ui().txtDataFinal->setValor(final);
    };
    periodo(QDate(2026, 7, 1), QDate(2026, 7, 31));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    f->ContadorEscolher(7, QString::fromUtf8("Marta Contábil"));
    f->ui().edtContadorCrc->setText("PR-012345/O-6");
    const QString alterado = QString::fromUtf8("As datas ou o proprietário foram alterados depois do processamento.\r"
                                               "Clique em \"Processar\" para atualizar os registros e gere o arquivo novamente.");
    struct Caso {
        const char *situacao;
        std::function<void()> alterar;
    };
    const QList<Caso> casos{
        {"start date moved", [&] { periodo(QDate(2026, 6, 1), QDate(2026, 7, 31)); }},
        {"end date moved", [&] { periodo(QDate(2026, 7, 1), QDate(2026, 8, 31)); }},
        {"the next year", [&] { periodo(QDate(2027, 7, 1), QDate(2027, 7, 31)); }},
        {"owner chosen", [&] { f->ProprietarioEscolher(1, QString::fromUtf8("Ana Proprietária")); }},
    };
    const QList<std::pair<QString, std::function<void()>>> arquivos{{"Dimob.txt", [&] { f->DimobGerar(); }},
                                                                    {"EfdContribuicao.txt", [&] { f->EfdGerar(); }}};
    for (const Caso &c : casos)
        for (const auto &[nome, gerar] : arquivos) {
            c.alterar();
            arquivo = pasta.filePath(nome);
            EXPECT_FALSE(f->acao(gerar)) << c.situacao << " " << nome.toStdString();
            EXPECT_EQ(prompts->texts().value(prompts->texts().size() - 1), alterado) << c.situacao << " " << nome.toStdString();
            EXPECT_FALSE(QFile::exists(arquivo)) << c.situacao << " " << nome.toStdString();
            periodo(QDate(2026, 7, 1), QDate(2026, 7, 31));
            f->ProprietarioEscolher(0, QString());
        }
    EXPECT_TRUE(propostos.isEmpty()) << "refused before the save dialog";

    arquivo = pasta.filePath("EfdContribuicao.txt");
    ASSERT_TRUE(f->acao([&] { f->EfdGerar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_TRUE(arquivoLido().value(0).contains("|01072026|31072026|"));

    // Processed again for March (the file is one month; it took March to July): the file's period
    // and the sale's sums follow (nothing before March, the down payment in it).
    periodo(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    ASSERT_TRUE(f->acao([&] { f->EfdGerar(); })) << prompts->texts().join('|').toStdString();
    const QStringList linhas = arquivoLido();
    EXPECT_TRUE(linhas.value(0).contains("|01032026|31032026|")) << linhas.value(0).toStdString();
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\|F200\\|.*\\|200000,00\\|0,00\\|50000,00\\|")).size(), 1)
        << linhas.join('\n').toStdString();
}

// Each refusal leaves the panel, the data and the disk as they were, and comes before the save
// dialog. What the validator refuses is refused here with the field or date to mend: the year
// processed (the file is one month; it wrote the year), no C.R.C. and a unit sold outside any
// development (both went out empty), the owner option with an owner who is a person (her CPF went
// into four CNPJ fields).
TEST_P(DimobFormularioTest, TheContributionsFileNeedsPeriodAccountantAndOwner)
{
    vendaComContadorCriar();
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    arquivo = pasta.filePath("EfdContribuicao.txt");
    f->ui().btnEfdGerar->click();
    ASSERT_TRUE(f->ui().pnContadorDados->isVisible()) << prompts->texts().join('|').toStdString();
    const auto processarMarco = [&] {
        f->ui().txtDataInicial->setValor(QDate(2026, 3, 1));
        f->ui().txtDataFinal->setValor(QDate(2026, 3, 31));
        ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    };
    struct Caso {
        const char *situacao;
        std::function<void()> preparar;
        const char *mensagem;
    };
    const QList<Caso> casos{
        {"no accountant", [] {}, "Localize o cadastro do Contador para continuar..."},
        {"no start date", [&] {
             f->ContadorEscolher(7, "Marta");
             f->ui().txtDataInicial->setValor(QVariant());
         },
         "Escolha a data inicial e final para continuar..."},
        {"owner option without an owner", [&] {
             f->ui().txtDataInicial->setValor(QDate(2026, 1, 1));
             f->ui().chkEfdProprietarioGerar->setChecked(true);
         },
         "Escolha o proprietário para gerar a declaração para o proprietário.\rVerifique para continuar..."},
        {"the year processed", [&] { f->ui().chkEfdProprietarioGerar->setChecked(false); },
         "A EFD-Contribuições é mensal: a data inicial (01/01/2026) deve ser o primeiro dia de um mês e a data final (31/12/2026), "
         "o último dia do mesmo mês.\rVerifique para continuar..."},
        {"no C.R.C.", processarMarco, "Informe o número do C.R.C. do contador.\rVerifique para continuar..."},
        {"a unit sold outside any development", [&] {
             f->ui().edtContadorCrc->setText("PR-012345/O-6");
             banco().execute("UPDATE imovels SET empreendimento_id = NULL WHERE id = 50");
             processarMarco();
         },
         "A venda do contrato 9001 está sem o empreendimento do imóvel, que a EFD-Contribuições exige (identificação do empreendimento); "
         "informe-o no cadastro do imóvel.\rVerifique para continuar..."},
        {"save dialog cancelled", [&] {
             banco().execute("UPDATE imovels SET empreendimento_id = 3 WHERE id = 50");
             processarMarco();
             arquivo.clear();
         },
         "É necessário escolher uma pasta / diretório para processar o arquivo de exportação da DIMOB.\n\rVerifique para continuar..."},
    };
    for (const Caso &c : casos) {
        c.preparar();
        const qsizetype dialogos = propostos.size();
        EXPECT_FALSE(f->acao([&] { f->EfdGerar(); })) << c.situacao;
        EXPECT_EQ(prompts->texts().value(prompts->texts().size() - 1), QString::fromUtf8(c.mensagem)) << c.situacao;
        EXPECT_TRUE(f->ui().pnContadorDados->isVisible()) << c.situacao;
        EXPECT_FALSE(QFile::exists(pasta.filePath("EfdContribuicao.txt"))) << c.situacao;
        EXPECT_EQ(propostos.size() - dialogos, c.situacao == std::string("save dialog cancelled") ? 1 : 0) << c.situacao;
    }

    // The owner's own file, processed for her: refused while her register holds a CPF; with her
    // CNPJ, she is the company (her name without accents in 0000), her town's seven-digit code, her
    // sale.
    banco().execute("UPDATE proprietarios SET cidade = 'Curitiba', uf = 'PR' WHERE id = 1");
    s.modulos->DMO().dataSet("cdsLookupProprietario").close();
    f->ProprietarioEscolher(1, QString::fromUtf8("Ana Proprietária"));
    processarMarco();
    f->ui().chkEfdProprietarioGerar->setChecked(true);
    arquivo = pasta.filePath("EfdContribuicao.txt");
    EXPECT_FALSE(f->acao([&] { f->EfdGerar(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Ana Proprietária não tem um CNPJ válido: a EFD-Contribuições é de uma pessoa "
                                                         "jurídica (um CPF não serve).\rVerifique para continuar..."));
    EXPECT_FALSE(QFile::exists(arquivo));
    banco().execute("UPDATE proprietarios SET cpfcnpj = '11.444.777/0001-61' WHERE id = 1");
    s.modulos->DMO().dataSet("cdsLookupProprietario").close();
    ASSERT_TRUE(f->acao([&] { f->EfdGerar(); })) << prompts->texts().join('|').toStdString();
    const QStringList linhas = arquivoLido();
    ASSERT_EQ(linhas.size(), 71) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas[0], "|0000|006|0|0||01032026|31032026|Ana Proprietaria|11444777000161|PR|4106902||00|2|");
    EXPECT_EQ(linhas[8], "|A010|11444777000161|");
    EXPECT_TRUE(linhas[16].startsWith(QString::fromUtf8("|F200|02|01|Residencial Araucária|10 Casa 2|9001|52998224725|02032026|200000,00|0,00|50000,00|")))
        << linhas[16].toStdString();
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(DimobFormularioTest);

} // namespace

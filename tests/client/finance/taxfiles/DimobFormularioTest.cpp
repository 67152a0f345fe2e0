// The declaration window on a real server over TCP, on both databases: the job's rows for a year,
// the totals, the ticks, and "Dimob.txt" written from the ticked rows in the file's encoding.
#include "client/finance/taxfiles/Dimob.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/documents/DimobTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Dimob.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class DimobFormularioTest : public DimobTeste {
protected:
    void SetUp() override
    {
        DimobTeste::SetUp();
        if (IsSkipped())
            return;
        banco().execute("UPDATE parametrizacaos SET empresacpfcnpj = '11.222.333/0001-81', empresacpfdimob = '529.982.247-25', "
                        "empresanomerazao = 'Imobiliaria Vila Nova Ltda', empresaendereco = 'Rua XV de Novembro', empresanumero = '1000', "
                        "empresacomplemento = '', empresabairro = 'Centro', empresacidade = 'Curitiba', empresauf = 'PR'");
        inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}, {"codigo", "7535"}});
        inserir("municipios", {{"id", 2}, {"nome", "Curitiba"}, {"uf", "SC"}, {"codigo", "9999"}});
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
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("É necessário escolhar uma pasta")));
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
    EXPECT_EQ(linhas[1].mid(236, 4), "7535");
    QStringList contratos, sequencias;
    for (const QString &l : linhas.mid(2, 2)) {
        ASSERT_TRUE(l.startsWith("R02")) << l.toStdString();
        EXPECT_EQ(l.size(), 797);
        EXPECT_EQ(l.mid(761, 4), "7535") << "Curitiba of PR";
        // Month m's rent, commission and tax at 189 + 42 (m - 1).
        sequencias << l.mid(21, 5);
        contratos << l.mid(692, 1) + " " + l.mid(188 + 42 * 2, 28) + " " + l.mid(188 + 42 * 6, 14);
    }
    contratos.sort();
    EXPECT_EQ(contratos.join('\n').toStdString(), "R 0000000000000000000000000000 00000000050000\n"
                                                  "U 0000000006000000000000006000 00000000000000");
    EXPECT_EQ(sequencias, (QStringList{"00001", "00002"}));
    EXPECT_EQ(linhas[4], "T9" + QString(100, ' '));
}

TEST_P(DimobFormularioTest, NoDatesOrNoRowsWriteNothing)
{
    f->ui().txtDataInicial->setValor(QVariant());
    EXPECT_FALSE(f->acao([&] { f->Processar(); }));
    EXPECT_EQ(prompts->texts().last(), "Escolha a data inicial e final para continuar...");
    f->ui().txtDataInicial->setValor(QDate(2026, 1, 1));
    ASSERT_TRUE(f->acao([&] { f->Processar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(f->ui().lblTotalRegistros->text(), "0");
    arquivo = pasta.filePath("Dimob.txt");
    EXPECT_FALSE(f->acao([&] { f->DimobGerar(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Não há registros para ser gerado o arquivo de exportação!\rVerifique para continuar..."));
    EXPECT_TRUE(propostos.isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(DimobFormularioTest);

} // namespace

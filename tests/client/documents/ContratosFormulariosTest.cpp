// Cheques, the template tree and editor, the contract printer and the contract searches on a real
// server over TCP, on both databases; and the standard templates a database gets on connecting.
#include "client/documents/Cheque.h"
#include "client/documents/ContratoEditor.h"
#include "client/documents/ContratoOpcaoCadastro.h"
#include "client/documents/ContratoTabulacao.h"
#include "client/documents/ImprimirContrato.h"
#include "client/documents/PesquisaContrato.h"
#include "client/shell/FormulariosAbertos.h"
#include "common/editor/ContratoVocabulario.h"
#include "platform/report/ReportPainter.h"
#include "server/core/ModelosPadrao.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/ServicoTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Cheque.h"
#include "ui_ContratoEditor.h"
#include "ui_ContratoOpcaoCadastro.h"
#include "ui_ImprimirContrato.h"
#include "ui_PesquisaContrato.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Start of an RTF document in code page 1252, with Arial at 11 points (\fs22 counts half points).
// It leaves the outer brace open, so each template built on it must end with "}". The \viewkind4
// matters: the printer writes the page margins in front of it.
const QString Cabecalho = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\viewkind4\\uc1\\pard\\f0\\fs22 ");

// Joins a test server and its database with a desktop session connected to it. The tests write
// their rows straight into the database with the helpers below, then work the forms through the
// session and check either the stored rows or the reports collected in s.exibidos.
class ContratosFormulariosTest : public ServicoTeste {
protected:
    void SetUp() override
    {
        ServicoTeste::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be looked for
        // here before the database is used.
        if (IsSkipped())
            return;
        // The company name carries braces and a backslash so that the contract test can see them
        // escaped in the merged RTF. The margins are in centimetres, and the left one differs from
        // the rest so that a mix-up would show.
        banco().execute("UPDATE parametrizacaos SET empresanomerazao = :n, empresacidade = 'Campinas', contratomargemesquerda = 2.5,"
                        " contratomargemdireita = 2, contratomargemsuperior = 2, contratomargeminferior = 2 WHERE id = 1",
                        {{"n", QString::fromUtf8("Imobiliária Vila Nova {\\b x}")}});
        s.conectar(porta(), tipo(), senhaUsuario());
    }
    void TearDown() override
    {
        // The session ends first, while the server it is connected to still runs.
        s.encerrar();
        ServicoTeste::TearDown();
    }
    // Adds a payable with a single unpaid instalment, both under the same id. The cheque number is
    // kept in the instalment, so two payables with the same number belong to one cheque. Account 1
    // is referred to here and is inserted by the test.
    void pagavel(qint32 id, qint32 proprietario, const QString &cheque, const QString &valor, const QDate &vencimento)
    {
        inserir("contapagars", {{"id", id}, {"documento", QStringLiteral("PAG-%1").arg(id)}, {"dataemissao", QDate(2016, 4, 1)},
                                {"datacompetencia", QDate(2016, 4, 1)}, {"parcelamento_id", 1}, {"valor", valor}, {"status", "Pendente"},
                                {"proprietario_id", proprietario}, {"tipodespesa", "REPASSE"}});
        inserir("contapagar_parcelas", {{"id", id}, {"contapagar_id", id}, {"parcela", 1}, {"valorparcela", valor}, {"vencimento", vencimento},
                                        {"ok", "Não"}, {"operacao", "Cheque"}, {"documentoparcela", cheque}, {"contacorrente_id", 1}});
    }
    // A sale of property 30 to three buyers, owned by one owner.
    void vendaCriar()
    {
        imovelCriar(30, {{"valorvenda", "350000.00"}});
        // The name has an apostrophe and an accented capital on purpose: the search has to find
        // it, and the merge has to write it in the RTF's code page.
        inserir("proprietarios", {{"id", 1}, {"nomerazao", QString::fromUtf8("Ana D'Ávila")}});
        inserir("imovel_partilhas", {{"id", 301}, {"imovel_id", 30}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        for (const auto &[id, nome] : {std::pair{1, "Carla Compradora"}, std::pair{2, "Davi Comprador"}, std::pair{3, "Elisa Compradora"}})
            inserir("inquilinocompradors", {{"id", id}, {"nomerazao", QString::fromUtf8(nome)}});
        inserir("vendas", {{"id", 1}, {"imovel_id", 30}, {"contratonumero", 15}, {"datacontrato", QDate(2016, 3, 5)},
                           {"valorvenda", "350000.00"}, {"status", "Ativo"}});
        for (int c = 1; c <= 3; ++c)
            inserir("venda_compradors", {{"id", c}, {"venda_id", 1}, {"inquilinocomprador_id", c}});
    }
    // icone tells the kinds apart: 0 is a folder, 1 a template. A pai of 0 places the entry at the
    // root of the tree.
    void contratoInserir(qint32 id, qint32 pai, const QString &titulo, const QString &texto, int icone = 1)
    {
        inserir("contratos", {{"id", id}, {"contrato_id", pai}, {"titulo", titulo}, {"descricao", texto}, {"icone", icone}});
    }
    // The printer in the sale administration's context, the sale current as there.
    std::unique_ptr<TfrmImprimirContrato> impressaoVenda()
    {
        ModuloDados &dma = s.modulos->DMA();
        ClientDataSet &venda = dma.dataSet("cdsAdmVenda");
        // Closing and opening again makes the dataset read the rows the test has just inserted.
        // The buyers and owners below are fetched by parameter, so theirs has to be set between
        // the two calls.
        venda.close();
        venda.open();
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // cannot do.
        EXPECT_TRUE(venda.locate("VENDA_ID", {1}));
        ClientDataSet &compradores = dma.dataSet("cdsAdmVendaComprador");
        compradores.close();
        compradores.setParam("VENDA_ID", 1);
        compradores.open();
        ClientDataSet &proprietarios = dma.dataSet("cdsAdmVendaProprietario");
        proprietarios.close();
        proprietarios.setParam("IMOVEL_ID", "30");
        proprietarios.open();
        auto f = std::make_unique<TfrmImprimirContrato>(*s.sm, *s.modulos);
        f->setImprimirContratoTela("Contrato de Venda");
        f->setTitulo("Contratos de Venda");
        // Takes the place of the preview: the finished report is stored for the test to read. It
        // is set before the form can print anything.
        f->Exibir = [this](const report::PreparedReport &r, bool) { s.exibidos.append(r); };
        f->show();
        return f;
    }

    // The order of these members matters. escopo is built from prompts, and s comes last so that
    // it is destroyed first, while the scripted answers are still in place for any question asked
    // on closing.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
};

TEST_P(ContratosFormulariosTest, StandardTemplatesAreAddedOnceAndAnEditedCopyIsKept)
{
    // Lists the templates as "screen/file". The query sorts by both names, so the expected list
    // below has to keep the same order, and a template added twice would appear as an extra entry.
    const auto modelos = [this] {
        QStringList nomes;
        Reader r = banco().query("SELECT t.nome, r.nomearquivo FROM relatorios r JOIN usuario_telas t ON t.id = r.usuario_tela_id"
                                 " WHERE r.icone = 1 ORDER BY t.nome, r.nomearquivo");
        while (r.next())
            nomes << r.value(0).toString() + '/' + r.value(1).toString();
        return nomes;
    };
    const QStringList padrao{"Arquivo Retorno/ArquivoRetBaixado", "Arquivo Retorno/ArquivoRetRecusado",
                             QString::fromUtf8("Boletos bancários/Boleto"), QString::fromUtf8("Boletos bancários/BoletoTeste"),
                             "Cheque/Cheque",
                             "Contas/Extrato de Conta Corrente", "Demonstrativo de Repasse/Demonstrativo de Repasse",
                             "Fluxo de Caixa/Fluxo de Caixa", QString::fromUtf8("Impressão de Contratos/Contrato"),
                             QString::fromUtf8("Nota Promissória/Nota Promissória"), "Recibos/Recibo"};
    EXPECT_EQ(modelos(), padrao);
    // The parameters must point at the templates that were added, so the ids are compared by
    // looking the templates up by file name.
    EXPECT_EQ(valor("SELECT relatoriorecibo_id FROM parametrizacaos").toInt(),
              valor("SELECT id FROM relatorios WHERE nomearquivo = 'Recibo'").toInt());
    EXPECT_EQ(valor("SELECT relatorioboleto_id FROM parametrizacaos").toInt(),
              valor("SELECT id FROM relatorios WHERE nomearquivo = 'Boleto'").toInt());
    // One template is edited and another deleted, so a single call of Completar shows both
    // outcomes. The edit changes nome as well, yet no second Recibo appears: a new nome does not
    // make the template count as absent.
    banco().execute("UPDATE relatorios SET arquivo = :a, nome = 'Recibo da agência' WHERE nomearquivo = 'Recibo'", {{"a", QByteArray("editado")}});
    banco().execute("DELETE FROM relatorios WHERE nomearquivo = 'Cheque'");
    ModelosPadrao::Completar(banco());
    EXPECT_EQ(modelos(), padrao) << "the deleted one is back, the edited one kept";
    EXPECT_EQ(valor("SELECT arquivo FROM relatorios WHERE nomearquivo = 'Recibo'").toByteArray(), QByteArray("editado"));
}

TEST_P(ContratosFormulariosTest, ChequesOnePerNumberTheNumberBoundAndPrintedInWords)
{
    inserir("bancos", {{"id", 1}, {"numero", "001"}, {"nome", "Banco do Brasil S.A."}});
    inserir("contacorrentes", {{"id", 1}, {"banco_id", 1}, {"agencia", "1234"}, {"conta", "5678-9"}, {"saldo", "0"}});
    inserir("proprietarios", {{"id", 1}, {"nomerazao", "Ana Souza"}});
    inserir("proprietarios", {{"id", 2}, {"nomerazao", "Bruno Lima"}});
    inserir("proprietario_contabancarias", {{"id", 1}, {"proprietario_id", 1}, {"banco_id", 1}, {"agencia", "0001"}, {"conta", "111-1"},
                                             {"favorecidonome", "Ana Souza"}});
    // The first two share number 100 and make one cheque of 1000.00 + 234.56 = 1234.56. With the
    // 0.01 of number 200 the form shows two cheques and a total of 1.234,57.
    pagavel(1, 1, "100", "1000.00", QDate(2016, 4, 10));
    pagavel(2, 1, "100", "234.56", QDate(2016, 4, 10));
    pagavel(3, 2, "200", "0.01", QDate(2016, 4, 12));
    TfrmCheque f(*s.sm, *s.modulos);
    s.escolher(f, "Cheque");
    f.show();
    // An empty number lists all cheques; any other text must equal a cheque's number.
    f.ProcessarCheque(QString());
    ClientDataSet &cheques = s.modulos->DMR().dataSet("qryChequeMemoria");
    ASSERT_EQ(cheques.recordCount(), 2);
    EXPECT_EQ(f.ui().lblTotal->text(), "1.234,57");
    EXPECT_EQ(f.ui().lblTotalRegistros->text(), "2");
    cheques.first();
    EXPECT_EQ(cheques.value("NOMINAL").toString(), "Ana Souza");
    EXPECT_EQ(cheques.value("VALOR").value<Currency>(), Currency::fromCents(123456));
    EXPECT_EQ(cheques.value("BANCO").toString(), "Banco do Brasil S.A.");
    EXPECT_EQ(cheques.value("DOCUMENTO").toString(), "");

    // The text is compared as a whole with the cheque numbers and equals none of them. Put into
    // the statement as SQL, it would have matched every row.
    f.ProcessarCheque(QStringLiteral("1' OR '1'='1"));
    EXPECT_EQ(cheques.recordCount(), 0);

    // The payable forms print one cheque by its number: ticked, crossed here.
    f.ui().chkChequeCruzado->setChecked(true);
    // The form is reached by a registered name and not through the object, the way another form
    // calls it.
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmCheque.ImprimirCheque", {"100"}));
    ASSERT_EQ(s.exibidos.size(), 1) << prompts->texts().join('|').toStdString();
    QString texto = PdfTexto(s.exibidos[0], QStringLiteral("documento-cheque.png"));
    EXPECT_TRUE(texto.contains("1.234,56")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos")));
    EXPECT_TRUE(texto.contains("CRUZADO"));
    f.ui().chkChequeCruzado->setChecked(false);
    FormulariosAbertos::Executar("TfrmCheque.ImprimirCheque", {"200"});
    // Reports are appended, so the second cheque is at index 1. It belongs to Bruno Lima and is
    // not crossed, so neither the other payee's name nor the word CRUZADO may remain from the
    // first print.
    ASSERT_EQ(s.exibidos.size(), 2);
    texto = PdfTexto(s.exibidos[1]);
    EXPECT_TRUE(texto.contains("um centavo")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("CRUZADO"));
    EXPECT_FALSE(texto.contains("Ana Souza"));
    // The pictures are made only when TAVREL_CAPTURAS is set, to the folder that receives them; no
    // check depends on them. The empty number lists both cheques again for the picture.
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        f.ProcessarCheque(QString());
        f.resize(820, 460);
        capturaSalvar(f, QStringLiteral("cheques"));
    }
}

TEST_P(ContratosFormulariosTest, TemplateTreeRootChildRenameRightAndFoldersKept)
{
    auto *f = new TfrmContratoOpcaoCadastro(*s.sm, *s.modulos);
    f->show();
    ClientDataSet &c = s.modulos->DMC().dataSet("cdsContratoCadastro");
    // acao returns whether the action ran to its end; a refusal inside it gives false, as the
    // deletion and the rename further down show.
    ASSERT_TRUE(f->acao([&] { f->InserirRaizClick(); }));
    ASSERT_EQ(c.recordCount(), 1);
    // The id has to be in the client's record right after the insertion, because the child created
    // next refers to it as its parent.
    const qint64 raiz = c.value("ID").toLongLong();
    EXPECT_GT(raiz, 0);
    EXPECT_EQ(valor("SELECT titulo FROM contratos").toString(), "Novo item");
    EXPECT_EQ(valor("SELECT icone FROM contratos").toInt(), 0);
    // The new template goes under the current record, which is the root folder just created.
    ASSERT_TRUE(f->acao([&] { f->InserirClick(); }));
    EXPECT_EQ(valor("SELECT contrato_id FROM contratos WHERE icone = 1").toLongLong(), raiz);
    EXPECT_EQ(f->ui().DBTreeView->item(raiz)->childCount(), 1);

    f->Renomear(raiz, "Contratos de venda");
    EXPECT_EQ(valor("SELECT titulo FROM contratos WHERE id = :id", {{"id", raiz}}).toString(), "Contratos de venda");
    // A folder with templates is kept.
    c.locate("ID", {raiz});
    EXPECT_FALSE(f->acao([&] { f->ApagarClick(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Esta pasta contém modelos. Apague-os antes de apagar a pasta."));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contratos").toInt(), 2);

    // Without the right "Alteração" a rename is refused and the tree shows the stored caption.
    banco().execute("UPDATE usuarios SET administrador = 'Não', administradorliberarfuncao = 'Não' WHERE id = 1");
    const QVariant tela = valor("SELECT id FROM usuario_telas WHERE nome = 'Cadastro de Contrato'");
    banco().execute("UPDATE usuario_permissaos SET alteracao = 'Não' WHERE usuario_id = 1 AND usuario_tela_id = :t", {{"t", tela}});
    // The client holds its own copy of the permissions, so the change made in the database takes
    // effect only after the dataset is read again.
    ClientDataSet &permissoes = s.modulos->DMO().dataSet("cdsUsuarioPermissao");
    permissoes.close();
    permissoes.setParam("usuario_id", 1);
    permissoes.setParam("usuario_grupo_id", 0);
    permissoes.open();
    EXPECT_FALSE(f->acao([&] { f->Renomear(raiz, "Outro nome"); }));
    EXPECT_EQ(valor("SELECT titulo FROM contratos WHERE id = :id", {{"id", raiz}}).toString(), "Contratos de venda");
    // The tree item has to go back to the stored caption; otherwise it would show a name the
    // database does not have.
    EXPECT_EQ(f->ui().DBTreeView->item(raiz)->text(0), "Contratos de venda");
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        f->resize(420, 520);
        capturaSalvar(*f, QStringLiteral("contratos-arvore"));
    }
    delete f;
}

TEST_P(ContratosFormulariosTest, EditorTagAtTheCaretRoundTripAndNoKeepsTheStoredTemplate)
{
    const QString modelo = Cabecalho + QStringLiteral("Comprador: #Inquilino ou Comprador 1 - Nome ou Razao Social#\\par\n}");
    contratoInserir(1, 0, "Contrato de venda", modelo);
    ClientDataSet &c = s.modulos->DMC().dataSet("cdsContratoCadastro");
    // The editor works on the current record of this dataset, so it must be open before an editor
    // is created.
    c.open();
    TEditor vocabulario;
    ContratoVocabulario::Configurar(vocabulario);
    {
        // The block destroys this editor before the stored text is read and before the second one
        // opens on the same record.
        TfrmContratoEditor e(*s.sm, *s.modulos, vocabulario);
        e.show();
        EXPECT_EQ(e.windowTitle().section(" - ", 0, 0), "Contrato de venda");
        EXPECT_TRUE(e.ui().reEditor->toPlainText().contains("#Inquilino ou Comprador 1 - Nome ou Razao Social#"));
        // The tag goes in by a paste, as the undo caption further down shows. The text put here
        // proves that the user's clipboard is the same afterwards.
        QApplication::clipboard()->setText("guardado");
        e.ui().cbCadastros->setCurrentText("Imovel");
        // Choosing the text in code does not count as a click, so the handler that fills the
        // second list is called directly.
        e.cbCadastrosClick();
        // A contract has one property, so the number cannot be changed and the tag always reads
        // "#Imovel 1 - ...".
        EXPECT_FALSE(e.ui().SpinNumero->isEnabled());
        e.ui().cbDados->setCurrentText("Codigo");
        QTextCursor fim = e.ui().reEditor->textCursor();
        fim.movePosition(QTextCursor::End);
        // textCursor() returns a copy; without setting it back the tag would go in where the caret
        // was before.
        e.ui().reEditor->setTextCursor(fim);
        e.btnInserirClick();
        EXPECT_TRUE(e.ui().reEditor->toPlainText().endsWith("#Imovel 1 - Codigo#"));
        EXPECT_EQ(QApplication::clipboard()->text(), "guardado");
        e.btnSalvarClick();
        EXPECT_EQ(e.DesfazerTexto(), QStringLiteral("&Desfazer colar"));
    }
    const QString salvo = valor("SELECT descricao FROM contratos WHERE id = 1").toString();
    EXPECT_TRUE(salvo.contains("#Inquilino ou Comprador 1 - Nome ou Razao Social#"));
    EXPECT_TRUE(salvo.contains("#Imovel 1 - Codigo#"));
    // The saved text has to keep this sequence, since the printer looks for \viewkind4 to place
    // the margins.
    EXPECT_TRUE(salvo.contains("\\viewkind4\\uc1\\pard"));
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        // A real contract in the editor, with the tab stops of its first paragraph open.
        QString clausulas;
        for (int i = 1; i <= 12; ++i)
            clausulas += QStringLiteral("{\\b CL\\'c1USULA %1\\'aa} - O comprador #Inquilino ou Comprador 1 - Nome ou Razao Social# pagar\\'e1 "
                                        "\\'e0 vendedora #Proprietario 1 - Nome ou Razao Social# o pre\\'e7o de #Contrato de Venda 1 - Valor da Venda# "
                                        "(#Contrato de Venda 1 - Valor da Venda por Extenso#).\\par\n").arg(i);
        // The tab stops are in twips, about 567 to the centimetre: 1701 is 3 cm and 8505 is 15 cm,
        // the second one right-aligned with a dotted leader.
        banco().execute("UPDATE contratos SET descricao = :d WHERE id = 1",
                        {{"d", Cabecalho + QStringLiteral("\\qc{\\b\\fs28 CONTRATO DE COMPRA E VENDA}\\par\\pard\\qj\\tx1701\\tldot\\tqr\\tx8505 ") + clausulas + "}"}});
        c.close();
        c.open();
        TfrmContratoEditor e(*s.sm, *s.modulos, vocabulario);
        e.resize(1000, 700);
        e.show();
        TfrmContratoTabulacao tabs(&e);
        tabs.Ler(e.ui().reEditor->textCursor().blockFormat());
        tabs.show();
        tabs.move(e.geometry().center() - QPoint(tabs.width() / 2, tabs.height() / 2));
        capturaSalvar(e, QStringLiteral("contrato-editor"));
        capturaSalvar(tabs, QStringLiteral("contrato-tabulacoes"));
        // Puts the saved template back, because the last check of the test compares the database
        // with salvo whether or not pictures were taken.
        banco().execute("UPDATE contratos SET descricao = :d WHERE id = 1", {{"d", salvo}});
        c.close();
        c.open();
    }
    {
        TfrmContratoEditor e(*s.sm, *s.modulos, vocabulario);
        e.show();
        e.ui().reEditor->textCursor().insertText("rascunho ");
        // The answer is queued before closing: the unsaved draft makes the editor ask, and No has
        // to leave the stored text as it was.
        prompts->enqueue(PromptButton::No);
        e.close();
    }
    EXPECT_EQ(valor("SELECT descricao FROM contratos WHERE id = 1").toString(), salvo);
}

TEST_P(ContratosFormulariosTest, SaleContractMergedTagsBuyersWitnessesMarginsAndThePdf)
{
    vendaCriar();
    QString clausulas;
    // Sixty clauses make the text long enough for at least three pages, so page breaks are covered
    // and the last clause shows that nothing is cut off.
    for (int i = 1; i <= 60; ++i)
        clausulas += QStringLiteral("{\\b Cl\\'e1usula %1} - O comprador #Inquilino ou Comprador 1 - Nome ou Razao Social# pagar\\'e1 o pre\\'e7o "
                                    "ajustado \\'e0 vendedora #Proprietario 1 - Nome ou Razao Social# nas datas convencionadas.\\par\n").arg(i);
    contratoInserir(1, 0, "Modelos", QString(), 0);
    // Each line of the template tests one rule: a tag used twice is replaced both times, a buyer
    // the sale does not have keeps its tag, and a witness not yet typed in becomes empty text.
    contratoInserir(2, 1, "Compra e venda",
                    Cabecalho + QStringLiteral("#Imobiliaria 1 - Nome/Razao Social# e #Imobiliaria 1 - Nome/Razao Social#\\par\n"
                                               "#Inquilino ou Comprador 1 - Nome ou Razao Social#; #Inquilino ou Comprador 2 - Nome ou Razao Social#; "
                                               "#Inquilino ou Comprador 3 - Nome ou Razao Social#; #Inquilino ou Comprador 4 - Nome ou Razao Social#\\par\n"
                                               "Contrato #Contrato de Venda 1 - Numero#, testemunha [#Outros 1 - Testemunha1#]\\par\n")
                        + clausulas + QStringLiteral("}"));
    contratoInserir(3, 1, "Sem margens", QStringLiteral("{\\rtf1\\ansi #Imobiliaria 1 - CRECI#}"));
    auto f = impressaoVenda();
    ClientDataSet &contratos = s.modulos->DMC().dataSet("cdsContrato");
    ASSERT_TRUE(contratos.locate("ID", {2}));
    const QString texto = f->ProcessarSubstituicao();
    // A centimetre is 1440 / 2.54 twips, so 2.5 cm gives 1417.3 and is written as 1417, and 2 cm
    // gives 1133.9 and is written as 1134.
    EXPECT_TRUE(texto.contains("\\margl1417\\margr1134\\margt1134\\margb1134\\viewkind4"));
    // Merged values are escaped: the braces and the backslash of the company name get a backslash
    // in front, so they print as text instead of acting as RTF.
    EXPECT_EQ(texto.count(QString::fromUtf8("Imobili\\'e1ria Vila Nova \\{\\\\b x\\}")), 2) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains("Carla Compradora; Davi Comprador; Elisa Compradora; #Inquilino ou Comprador 4 - Nome ou Razao Social#"));
    EXPECT_TRUE(texto.contains("Contrato 15, testemunha []"));
    ASSERT_TRUE(contratos.locate("ID", {3}));
    EXPECT_FALSE(f->ProcessarSubstituicao().contains("\\margl")); // no \viewkind4: the template's own margins
    // Record 1 is the folder, whose text is empty; printing it has to be refused with a message.
    ASSERT_TRUE(contratos.locate("ID", {1}));
    EXPECT_FALSE(f->acao([&] { f->DBTreeViewDblClick(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("Este contrato não é válido ou se encontra-se vazio.")));

    ASSERT_TRUE(contratos.locate("ID", {2}));
    f->ui().ckbTestemunha->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand before the witness's name
    // is filled in.
    f->ckbTestemunhaClick();
    f->ui().txtTestemunha1->setText("Gustavo Lemos");
    ASSERT_TRUE(f->acao([&] { f->DBTreeViewDblClick(); })) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(s.exibidos.size(), 1);
    EXPECT_GE(s.exibidos[0].pages.size(), 3);
    const QString pdf = PdfTexto(s.exibidos[0], QStringLiteral("documento-contrato.png"));
    EXPECT_TRUE(pdf.contains("testemunha [Gustavo Lemos]"));
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Cláusula 60")));
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Ana D'Ávila")));
    // No tag is left but the fourth buyer's, whom the sale does not have.
    QString semQuarto = QString(pdf).simplified();
    semQuarto.remove("#Inquilino ou Comprador 4 - Nome ou Razao Social#");
    EXPECT_FALSE(semQuarto.contains(QRegularExpression("#[A-Za-z]+ [A-Za-z ]*[0-9] - "))) << semQuarto.left(600).toStdString();
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        report::renderPage(s.exibidos[0], 1, 110).save(QDir(qEnvironmentVariable("TAVREL_CAPTURAS")).filePath("documento-contrato-2.png"));
        f->ui().DBTreeView->expandAll();
        capturaSalvar(*f, QStringLiteral("imprimir-contrato"));
    }
}

TEST_P(ContratosFormulariosTest, MailMergeFillsTheRecipientsKindAndGoesToTheEmail)
{
    vendaCriar();
    contratoInserir(1, 0, "Aviso ao proprietário", Cabecalho + QStringLiteral("Prezada #Proprietario 1 - Nome ou Razao Social#\\par\n}"));
    QObject email;
    QVariantList recebido;
    // The registered function plays the part of the e-mail form and keeps what the printer hands
    // over.
    FormulariosAbertos::Registrar(&email, "TfrmEnviarEmail.ModeloAplicar", [&](const QVariantList &a) {
        recebido = a;
        return QVariant();
    });
    ClientDataSet &pessoa = s.modulos->DMO().dataSet("cdsEmail");
    // The recipient can be one of several kinds of person. All the other ids are set to 0, so only
    // the owner is found and only the owner's tags can be filled.
    for (const char *p : {"CORRETOR_ID", "FIADORAVALISTA_ID", "INQUILINOCOMPRADOR_ID", "OUTRO_ID", "PRECADASTRO_ID"})
        pessoa.setParam(p, 0);
    pessoa.setParam("PROPRIETARIO_ID", 1);
    pessoa.open();
    ASSERT_FALSE(pessoa.isEmpty());
    TfrmImprimirContrato f(*s.sm, *s.modulos);
    // This name puts the printer in its e-mail mode: the window title changes, and a double click
    // hands the text over instead of printing it.
    f.setImprimirContratoTela("EnviarEmail");
    f.show();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Escolha um texto padrão para o e-mail"));
    ASSERT_TRUE(s.modulos->DMC().dataSet("cdsContrato").locate("ID", {1}));
    EXPECT_FALSE(f.acao([&] { f.DBTreeViewDblClick(); })); // the printer closes: the caller's action ends
    // The two values are the template's title and the merged RTF, in which the capital A with
    // accent is written as \'c1.
    ASSERT_EQ(recebido.size(), 2);
    EXPECT_EQ(recebido[0].toString(), QString::fromUtf8("Aviso ao proprietário"));
    EXPECT_TRUE(recebido[1].toString().contains(QString::fromUtf8("Prezada Ana D'\\'c1vila"))) << recebido[1].toString().toStdString();
}

TEST_P(ContratosFormulariosTest, SaleSearchFindsAnApostropheAndHandsTheContractBack)
{
    vendaCriar();
    QObject administracao;
    QVariantList pedido;
    // Takes the place of the sales administration form and records the contract it is asked to
    // find.
    FormulariosAbertos::Registrar(&administracao, "TfrmAdministracaoVenda.ContratoLocalizar", [&](const QVariantList &a) {
        pedido = a;
        return QVariant();
    });
    TfrmPesquisaImovelVenda f(*s.sm, *s.modulos);
    f.setModo("AdminContratos");
    f.show();
    // The text is in lower case and starts in the middle of "Ana D'Ávila", so the match has to
    // ignore case and accept any position.
    f.ui().txtBusca->setText(QString::fromUtf8("d'ávila"));
    f.ui().rbQualquer->setChecked(true);
    // The radio buttons of the group are told apart by their caption, so the one for the owner is
    // found by its text.
    for (QRadioButton *r : f.ui().rgProcurar->findChildren<QRadioButton *>())
        if (r->text() == QString::fromUtf8("Proprietário"))
            r->setChecked(true);
    f.btnPesquisarClick();
    ClientDataSet &r = f.Resultado();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(f.ui().lblRegistros->text(), "1 registros");
    EXPECT_EQ(r.value("CONTRATONUMERO").toInt(), 15);
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        capturaSalvar(f, QStringLiteral("pesquisa-venda"));
    f.DbGridResultadoDblClick();
    ASSERT_EQ(pedido.size(), 2);
    EXPECT_EQ(pedido[0].toInt(), 1); // "Ativos"
    // This equals the id of the sale; the contract number would have been 15.
    EXPECT_EQ(pedido[1].toInt(), 1);
}

// Creates the tests above for both databases; a TEST_P without an instantiation has nothing to
// run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ContratosFormulariosTest);

} // namespace

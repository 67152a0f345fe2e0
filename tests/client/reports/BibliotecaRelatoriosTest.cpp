// The template library of a screen through the real server on both databases: what each operation
// leaves in the table of templates, what it refuses, and the rights that gate it.
#include "client/reports/ModuloRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/BlankTemplate.h"
#include "platform/report/TemplateFile.h"
#include "tests/client/reports/RelatoriosTeste.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class BibliotecaRelatoriosTest : public RelatoriosTeste {
protected:
    // Makes a template or folder the current row. The menu operations take no id and work on that
    // row, so select before calling them. The form must exist by then, which is why each test
    // calls runner() first.
    bool selecionar(int id) { return formulario->Relatorio.DataSetRelatorio->locate("ID", {id}); }
    // Writes a file for the library to read. The QFile closes when the function ends, so the
    // contents are on disk before the next operation opens it.
    static void gravar(const QString &caminho, const QByteArray &conteudo)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Holds the files a test adds or exports. The folder is removed with the fixture, so no test
    // finds another's files.
    QTemporaryDir pasta;
};

TEST_P(BibliotecaRelatoriosTest, LibraryOperationsReachTheTable)
{
    TRelatorio &r = runner().Relatorio;
    EXPECT_EQ(r.TelaId(), 15);
    // The starting table has three rows: folder 1 and the templates 2 and 3. The later counts and
    // ids are built on that.
    EXPECT_EQ(r.DataSetRelatorio->recordCount(), 3);
    // The stored bytes are taken before any operation, as the reference for the clones, for the
    // rows that must not change, and for the export.
    const QByteArray original = arquivo(2), etiquetas = arquivo(3);

    // New: the blank template under the first folder, with the name typed.
    r.MenuNovo();
    // The menu only opens the panel. The row is written by Salvar, so the name can still be set in
    // between.
    EXPECT_EQ(r.painel(), TRelatorio::Painel::Criando);
    EXPECT_EQ(r.PainelTitulo(), "  Criando novo modelo");
    r.NomeDefinir("Aniversariantes");
    r.Salvar();
    EXPECT_EQ(r.painel(), TRelatorio::Painel::Nenhum);
    const QVariant novo = valor("SELECT id FROM relatorios WHERE nome = 'Aniversariantes'");
    ASSERT_TRUE(novo.isValid());
    EXPECT_EQ(valores("SELECT nomearquivo FROM relatorios WHERE nome = 'Aniversariantes'"), QStringList{"Aniversariantes"});
    // The row goes under folder 1 and carries icon 1, the mark of a template; folders carry icon
    // 0.
    EXPECT_EQ(valor("SELECT relatorio_id FROM relatorios WHERE nome = 'Aniversariantes'").toInt(), 1);
    EXPECT_EQ(valor("SELECT usuario_tela_id FROM relatorios WHERE nome = 'Aniversariantes'").toInt(), 15);
    EXPECT_EQ(valor("SELECT icone FROM relatorios WHERE nome = 'Aniversariantes'").toInt(), 1);
    report::ReportTemplate branco = report::blankTemplate();
    // A new template also takes the typed name inside its contents, so the blank one needs the
    // same name before the two can be equal.
    branco.name = QStringLiteral("Aniversariantes");
    EXPECT_EQ(report::readTemplate(arquivo(novo.toInt())), branco);
    EXPECT_EQ(r.DataSetRelatorio->recordCount(), 4);

    // Two clones in a row: each keeps exactly the template it was copied from.
    ASSERT_TRUE(selecionar(2));
    r.MenuClonar();
    EXPECT_EQ(r.PainelTitulo(), "  Clonando modelo existente");
    r.NomeDefinir("Lista cópia");
    r.Salvar();
    // The second clone follows at once and from another source, so contents left over from the
    // first would show up in it.
    ASSERT_TRUE(selecionar(3));
    r.MenuClonar();
    r.NomeDefinir("Etiquetas cópia");
    r.Salvar();
    // Compared byte for byte: unlike a new template, a clone isn't given the new name inside its
    // contents, only in its row.
    EXPECT_EQ(valor("SELECT arquivo FROM relatorios WHERE nome = 'Lista cópia'").toByteArray(), original);
    EXPECT_EQ(valor("SELECT arquivo FROM relatorios WHERE nome = 'Etiquetas cópia'").toByteArray(), etiquetas);
    EXPECT_EQ(arquivo(2), original);
    EXPECT_EQ(arquivo(3), etiquetas);

    // Add: a template file of ours, named after the file; a file that is no template is refused.
    const report::ReportTemplate recibo = lista("Recibo", "SELECT nomerazao FROM outros");
    gravar(pasta.filePath("Recibo.trel"), report::writeTemplate(recibo));
    gravar(pasta.filePath("Planilha.trel"), "nome;valor\nAna;1\n");
    // Takes the place of the file dialog: the path it returns is the file the operation reads. It
    // stays set until replaced.
    r.ArquivoEscolher = [&] { return pasta.filePath("Planilha.trel"); };
    // The .trel ending isn't enough, as the contents have to read as a template. The refusal comes
    // before the panel opens, so no half-made row is waiting to be saved.
    EXPECT_FALSE(executar([&] { r.MenuAdicionar(); }));
    EXPECT_EQ(r.painel(), TRelatorio::Painel::Nenhum);
    r.ArquivoEscolher = [&] { return pasta.filePath("Inexistente.trel"); };
    EXPECT_FALSE(executar([&] { r.MenuAdicionar(); }));
    EXPECT_EQ(prompts->texts().last(), "Arquivo inválido.\r\nPor favor, verifique para continuar...");
    r.ArquivoEscolher = [&] { return pasta.filePath("Recibo.trel"); };
    r.MenuAdicionar();
    EXPECT_EQ(r.PainelTitulo(), "  Adicionando novo relatório");
    // No name is set here, so the "Recibo" looked up below comes from the file name without its
    // ending.
    r.Salvar();
    EXPECT_EQ(valor("SELECT relatorio_id FROM relatorios WHERE nome = 'Recibo'").toInt(), 1);
    EXPECT_EQ(report::readTemplate(valor("SELECT arquivo FROM relatorios WHERE nome = 'Recibo'").toByteArray()), recibo);
    // Three rows to begin with, plus the new template, two clones and the added one make seven.
    // The refused files left nothing behind.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM relatorios"), QStringList{"7"});

    // Update: the current template's file replaced.
    ASSERT_TRUE(selecionar(2));
    // No file is chosen again: the chooser set above still returns Recibo.trel, so that is what
    // replaces template 2 without adding a row.
    r.MenuAtualizar();
    EXPECT_EQ(report::readTemplate(arquivo(2)), recibo);

    // Export: the stored text as it is.
    r.ArquivoSalvarEscolher = [&](const QString &sugerido) {
        EXPECT_EQ(sugerido, "Etiquetas.trel");
        return pasta.filePath("exportado.trel");
    };
    ASSERT_TRUE(selecionar(3));
    r.MenuSalvar();
    QFile exportado(pasta.filePath("exportado.trel"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    // Equal to the bytes read at the start, so the export didn't rewrite the template, and none of
    // the operations in between touched row 3.
    EXPECT_EQ(exportado.readAll(), etiquetas);
}

TEST_P(BibliotecaRelatoriosTest, FoldersAreCreatedRenamedAndDeletedOnlyWhenEmpty)
{
    TRelatorio &r = runner().Relatorio;
    // The spy must exist before the folder is created, because it records only the signals sent
    // after it is connected.
    QSignalSpy renomear(&r, &TRelatorio::renomearPedido);
    r.MenuNovaPasta();
    // Unlike a new template, a folder is written at once under a provisional name, with no panel
    // and no Salvar. It goes to the root, parent 0, with icon 0.
    const QVariant pastaNova = valor("SELECT id FROM relatorios WHERE nome = 'Novo item'");
    ASSERT_TRUE(pastaNova.isValid());
    EXPECT_EQ(valor("SELECT relatorio_id FROM relatorios WHERE nome = 'Novo item'").toInt(), 0);
    EXPECT_EQ(valor("SELECT icone FROM relatorios WHERE nome = 'Novo item'").toInt(), 0);
    ASSERT_EQ(renomear.size(), 1);
    // The signal carries the new folder's id, so whoever listens can start the renaming on the
    // right item.
    EXPECT_EQ(renomear.at(0).at(0).toInt(), pastaNova.toInt());
    EXPECT_TRUE(formulario->item(pastaNova.toInt()));

    // Renaming needs "Alteração" on "Relatórios".
    direitos("Relatórios", {"Sim", "Sim", "Não", "Sim", "Sim"});
    EXPECT_FALSE(executar([&] { r.Renomear(pastaNova.toInt(), "Contratos"); }));
    EXPECT_EQ(valor("SELECT nome FROM relatorios WHERE id = :id", {{"id", pastaNova}}).toString(), "Novo item");
    // The tree must agree with the table after the refusal, or the user would see a name that was
    // never saved.
    EXPECT_EQ(formulario->item(pastaNova.toInt())->text(0), "Novo item");
    direitos("Relatórios", {"Sim", "Sim", "Sim", "Sim", "Sim"});
    r.Renomear(pastaNova.toInt(), "Contratos");
    EXPECT_EQ(valor("SELECT nome FROM relatorios WHERE id = :id", {{"id", pastaNova}}).toString(), "Contratos");

    // A root folder that holds templates stays.
    ASSERT_TRUE(selecionar(1));
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(executar([&] { r.MenuExcluir(); }));
    // Exactly one more prompt: a folder with templates is refused outright, without asking for
    // confirmation first.
    ASSERT_EQ(prompts->texts().size(), antes + 1);
    EXPECT_EQ(prompts->texts().last(),
              "Não foi possível excluir a pasta raiz.\r\nEsta pasta contém relatórios, exclua-os e tente novamente.");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM relatorios"), QStringList{"4"});

    // The empty one goes after the question; "Não" keeps it.
    ASSERT_TRUE(selecionar(pastaNova.toInt()));
    // The answer is queued before the call, because the question is asked while MenuExcluir runs.
    // The folder stays the current row after a "No", so the second attempt needs no new selection.
    prompts->enqueue(PromptButton::No);
    r.MenuExcluir();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM relatorios"), QStringList{"4"});
    prompts->enqueue(PromptButton::Yes);
    r.MenuExcluir();
    EXPECT_EQ(prompts->texts().last(), "Confirma exclusão?");
    // valor() gives an invalid value when no row matches, which is how the missing folder shows.
    EXPECT_FALSE(valor("SELECT id FROM relatorios WHERE id = :id", {{"id", pastaNova}}).isValid());
    EXPECT_EQ(r.DataSetRelatorio->recordCount(), 3);

    // A template is deleted with its row.
    ASSERT_TRUE(selecionar(3));
    prompts->enqueue(PromptButton::Yes);
    r.MenuExcluir();
    EXPECT_EQ(valores("SELECT nome FROM relatorios ORDER BY id"), (QStringList{"Cadastros", "Lista"}));
}

TEST_P(BibliotecaRelatoriosTest, CreatingAndAlteringFollowTheUsersRights)
{
    struct Caso {
        QString criarAlterar, administrador;
        bool pode;
    };
    // Either of the two rights is enough. Only a user with neither is refused.
    const QList<Caso> casos{{"Sim", "Não", true}, {"Não", "Sim", true}, {"Sim", "Sim", true}, {"Não", "Não", false}};
    const QString recusa = "No Tavrel é possível criar e editar relatórios.\r\nPara isso é necessário ativar a opção "
                           "'Criar e alterar relatórios', nas configurações do seu usuário, no Menu Administrador.";
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.criarAlterar + "/" + c.administrador).toStdString());
        // The rights are set before runner() opens the form, so the form is built for a user who
        // already has them.
        usuarioDefinir(c.criarAlterar, c.administrador);
        TRelatorio &r = runner().Relatorio;
        EXPECT_EQ(r.Restrito(), !c.pode); // the preview's and designer's restrictions
        int desenhos = 0;
        // Takes the designer's place: it changes the template and returns true, which has the
        // change stored. The counter shows whether the designer was reached at all, since a user
        // without the right must be stopped before it opens.
        r.Desenhar = [&](report::ReportTemplate &modelo, const report::ReportData &) {
            ++desenhos;
            modelo.name = QStringLiteral("Lista alterada");
            return true;
        };
        ASSERT_TRUE(selecionar(2));
        const qsizetype antes = prompts->texts().size();
        EXPECT_EQ(executar([&] { r.MenuAlterar(); }), c.pode);
        EXPECT_EQ(desenhos, c.pode ? 1 : 0);
        EXPECT_EQ(report::readTemplate(arquivo(2)).name, c.pode ? "Lista alterada" : "Lista");
        EXPECT_EQ(executar([&] { r.MenuNovo(); }), c.pode);
        EXPECT_EQ(executar([&] { r.MenuNovaPasta(); }), c.pode);
        ASSERT_TRUE(selecionar(3));
        EXPECT_EQ(executar([&] { r.MenuClonar(); }), c.pode);
        if (!c.pode) {
            // Four operations were tried, so the same refusal must appear four times and nothing
            // else: alter, new, new folder and clone.
            EXPECT_EQ(prompts->texts().mid(antes), QStringList(4, recusa));
            EXPECT_EQ(valores("SELECT COUNT(*) FROM relatorios"), QStringList{"3"});
        }
        // With the right, the clone's panel is still open at this point and has to be closed
        // before the form goes.
        r.Cancelar();
        // Removes what this round added, such as the folder, which is written without Salvar. Ids
        // 1 to 3 are the starting rows, and each round counts on having just those.
        banco().execute("DELETE FROM relatorios WHERE id > 3");
        banco().execute("UPDATE relatorios SET nome = 'Lista' WHERE id = 2");
        // This dataset belongs to the modules and outlives the form, so it is closed here;
        // otherwise the next round could meet the altered template in it instead of the one
        // restored below.
        modulos->DMC().dataSet("cdsRelatorioArquivo").close();
        // The form also holds the designer callback, which captures this round's counter by
        // reference. It must not outlive the round.
        formulario.reset();
        banco().execute("UPDATE relatorios SET arquivo = :a WHERE id = 2",
                        {{"a", report::writeTemplate(lista("Lista", "SELECT nomerazao FROM proprietarios ORDER BY nomerazao"))}});
    }
}

TEST_P(BibliotecaRelatoriosTest, AScreenWithoutARowOpensNothing)
{
    TfrmRelatorio &f = runner("Agenda de visitas");
    // Lets the events queued while opening run, so the message and the closing have happened
    // before they are checked.
    QApplication::processEvents();
    // value(0) gives an empty text when there was no prompt, so the comparison fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(prompts->texts().value(0),
              "As opções de impressão para esta tela, estão indisponíveis.\r\nPara mais informações, contate o nosso suporte.");
    EXPECT_FALSE(f.isVisible());
}

TEST_P(BibliotecaRelatoriosTest, FileNamesAreReducedToAPlainName)
{
    TRelatorio &r = runner().Relatorio;
    r.MenuNovo();
    // The row keeps the name exactly as typed. Only the file name is reduced, to the part after
    // the last slash: "passwd".
    r.NomeDefinir("../../etc/passwd");
    r.Salvar();
    EXPECT_EQ(valores("SELECT nomearquivo FROM relatorios WHERE nome = '../../etc/passwd'"), QStringList{"passwd"});
    r.MenuNovo();
    // Nothing is left of ".." once it is reduced, so the file name is empty and the save is
    // refused. That is why the message quotes '' and not what was typed.
    r.NomeDefinir("..");
    EXPECT_FALSE(executar([&] { r.Salvar(); }));
    EXPECT_EQ(prompts->texts().last(), "O valor '' inserido no campo 'Arquivo' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                                       "Por favor, verifique para continuar...");
    // The refused save leaves the panel open with nothing written. The count below is the three
    // starting rows plus the one saved before.
    r.Cancelar();
    EXPECT_EQ(valores("SELECT COUNT(*) FROM relatorios"), QStringList{"4"});
}

TEST_P(BibliotecaRelatoriosTest, FileTemplatesMoveIntoTheDatabaseWhenFirstOpened)
{
    // Our own template still in the report folder: the first run stores it in its row.
    const report::ReportTemplate proprio = lista("Aniversariantes", "SELECT nomerazao FROM proprietarios");
    // The file is named as the row's "nomearquivo" with .trel added, which is how the row inserted
    // next finds it. That row is given no contents of its own.
    gravar(pasta.filePath("Aniversariantes.trel"), report::writeTemplate(proprio));
    inserir("relatorios", {{"id", 5}, {"usuario_tela_id", 15}, {"relatorio_id", 1}, {"nome", "Aniversariantes"},
                           {"nomearquivo", "Aniversariantes"}, {"icone", 1}, {"permitiralteracao", "Sim"}});
    // This row names a file that isn't in the folder, for the failing case further down.
    inserir("relatorios", {{"id", 6}, {"usuario_tela_id", 15}, {"relatorio_id", 1}, {"nome", "Perdido"},
                           {"nomearquivo", "Perdido"}, {"icone", 1}, {"permitiralteracao", "Sim"}});
    TfrmRelatorio &f = runner();
    TRelatorio &r = f.Relatorio;
    // The application folder is set before OnShow is called. For this screen the reports folder is
    // that folder itself, with a slash at the end.
    r.PastaAplicacao = pasta.path();
    r.OnShow();
    EXPECT_EQ(r.PastaRelatorios(), pasta.path() + "/");
    ASSERT_TRUE(selecionar(5));
    r.Abrir(TRelatorioExibir::reExibir);
    // Opening did two things: it copied the file's template into row 5 and then showed it. Later
    // openings can therefore take it from the database.
    EXPECT_EQ(report::readTemplate(arquivo(5)), proprio);
    ASSERT_EQ(exibidos.size(), 1);
    EXPECT_EQ(exibidos[0].name, "Aniversariantes");

    ASSERT_TRUE(selecionar(6));
    EXPECT_FALSE(executar([&] { r.Abrir(TRelatorioExibir::reExibir); }));
    EXPECT_EQ(prompts->texts().last(),
              "O relatório não pode ser aberto, pois, o arquivo não foi encontrado. Verifique para continuar...");
    // The failed opening must leave the row empty and show nothing, so the count of shown
    // templates stays at 1.
    EXPECT_TRUE(arquivo(6).isEmpty());
    EXPECT_EQ(exibidos.size(), 1);

    // The contract printer's template: the first of its screen, loaded; its folder is "Relatorios".
    // The server gave the screen its row when the session connected.
    const int contratos = valor("SELECT id FROM usuario_telas WHERE nome = 'Impressão de Contratos'").toInt();
    ASSERT_GT(contratos, 0);
    inserir("relatorios", {{"id", 61}, {"usuario_tela_id", contratos}, {"relatorio_id", 0}, {"nome", "Contratos"}, {"icone", 0}});
    const report::ReportTemplate contrato = lista("Contrato de locação", "SELECT nomerazao FROM inquilinocompradors");
    modeloInserir(62, 61, "Contrato de locação", contrato, contratos);
    // Folder 61 is the first row of this screen, yet template 62 inside it is what must come back.
    // The call also moves the object to the contracts' screen, so the folder and the screen name
    // below differ from those at the start of the test.
    EXPECT_EQ(r.ContratoModeloAbrir(false), contrato);
    EXPECT_EQ(r.PastaRelatorios(), pasta.filePath("Relatorios") + "/");
    EXPECT_EQ(r.TelaNome(), "Impressão de Contratos");
}

// Runs each TEST_P above on both databases; without the instantiation none of them would run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(BibliotecaRelatoriosTest);

} // namespace

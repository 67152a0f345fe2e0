// The notes window opened from a record form, on a real server over TCP, on both databases: notes
// reach their tables bound to the record, read marks follow the addressee, the description is rich
// text on Firebird and plain text on MySQL, and the author changes only with an administrator.
#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/shell/ServidorProxy.h"
#include "client/users/Anotacao.h"
#include "platform/richtext/RtfReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "ui_Anotacao.h"
#include "tests/support/JanelasTeste.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A record form as the registers are: its gate, its controller and a button that opens the notes
// of its current record (after the right to consult it, and only for a stored record).
class FormularioOutros : public QWidget {
public:
    // cadastro is built from utils, which works because utils is declared before it: members are
    // constructed in the order of their declaration, not of this list.
    FormularioOutros(TSM &sm, ModulosCliente &modulos) : cadastro(utils), m_sm(sm), m_modulos(modulos)
    {
        outros.setProvider(&modulos.DMC().conexao(), QStringLiteral("dspOutros"));
        utils.Tela = QStringLiteral("Outros");
        utils.FieldLog = QStringLiteral("NOMERAZAO");
        utils.DataSetTela = &outros;
        utils.DataSetPermissaoUsuario = &modulos.DMO().dataSet(QStringLiteral("cdsUsuarioPermissao"));
        utils.DataSetUsuario = &modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
        utils.DataSetConfiguracoes = &modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        utils.ConexaoBD = &sm;
        cadastro.DataSetTela = &outros;
        cadastro.NomeTabela = QStringLiteral("outros");
        // Stands in for the button's picture: the last index the controller asked for is kept, and
        // a test compares it with the controller's own constant.
        cadastro.BotaoAnotacao = [this](int imagem) { imagemAnotacao = imagem; };
        outros.open();
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(botao = new QPushButton(QStringLiteral("Anotações"), this));
    }
    // Returns null when the current record has no ID yet, so a caller that needs a window must
    // first stand on a stored record. The right is checked before that, so a missing right is
    // handled even on an unsaved record.
    TfrmAnotacao *AnotacaoAbrir()
    {
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (outros.isNull(QStringLiteral("ID")))
            return nullptr;
        auto *janela = new TfrmAnotacao(m_sm, m_modulos, cadastro, utils, this);
        // A widget with a parent would be drawn inside it. The flag makes the notes a window of
        // their own while the form still owns them, and it is set before show because changing it
        // later hides the widget.
        janela->setWindowFlag(Qt::Window);
        janela->show();
        return janela;
    }

    // The order of these three matters: the controller and the gate hold pointers to outros, and
    // members are destroyed in reverse, so the dataset outlives both.
    ClientDataSet outros;
    TUtils utils;
    TCadastro cadastro;
    QPushButton *botao = nullptr;
    // Stays at -1 until the controller calls BotaoAnotacao.
    int imagemAnotacao = -1;

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};

// Opens the notes of record 900 as MARIA and drives the window's widgets, then checks the tables
// with SQL of its own. The helpers hide the difference between the two databases' description
// editors, so one test body serves both.
class AnotacoesTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        ClienteUsuariosTeste::SetUp();
        // A skip in the base's SetUp returns from that function alone, so without this check the
        // inserts below would run with no session.
        if (IsSkipped())
            return;
        inserir("outros", {{"id", 900}, {"nomerazao", "Carlos Pereira"}});
        inserir("anotacao_assuntos", {{"id", 1}, {"descricao", "Visita ao imóvel"}});
        inserir("anotacao_assuntos", {{"id", 2}, {"descricao", "Cobrança"}});
        formulario = std::make_unique<FormularioOutros>(*sm, *modulos);
        // AnotacaoAbrir works on the current record, so the form is left standing on 900 for the
        // tests.
        ASSERT_TRUE(formulario->outros.locate("ID", {900}));
    }
    void TearDown() override
    {
        // The form holds references to sm and modulos, which the base resets in its TearDown, so
        // it has to go first. A notes window still open is its child and goes with it.
        formulario.reset();
        ClienteUsuariosTeste::TearDown();
    }
    // Dereferences the new window at once, so it is for a stored record. ANewRecordOpensNoNotes
    // calls AnotacaoAbrir itself for that reason.
    TfrmAnotacao &abrir()
    {
        janela = formulario->AnotacaoAbrir();
        janela->resize(820, 540);
        // Without an active window setFocus would not deliver the focus events that assunto and
        // descrever rely on.
        QApplication::setActiveWindow(janela);
        return *janela;
    }
    ClientDataSet &anotacoes() { return modulos->DMC().dataSet("cdsAnotacao"); }
    Ui::TfrmAnotacao &ui() { return janela->ui(); }
    // Chooses as a user would. setCurrentIndex does not emit activated, which Qt keeps for user
    // choices, so it is emitted here. A text that is missing gives -1 and fails the assertion, but
    // that leaves just this helper: the test itself goes on.
    void escolher(QComboBox *combo, const QString &texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // The subject is entered between gaining and losing the focus, since leaving the field is what
    // hands its text to the record.
    void assunto(const QString &texto)
    {
        ui().cbxAssunto->setFocus();
        ui().cbxAssunto->setCurrentText(texto);
        ui().cbxAssunto->clearFocus();
    }
    // The description as the user types it: one word in bold where the text is rich.
    void descrever(const QString &inicio, const QString &negrito)
    {
        if (janela->richText()) {
            ui().txtDescricao->clear();
            QTextCursor cursor(ui().txtDescricao->document());
            cursor.insertText(inicio);
            QTextCharFormat forte;
            forte.setFontWeight(QFont::Bold);
            cursor.insertText(negrito, forte);
            // The text came through a cursor and not the keyboard, so the document is marked as
            // changed explicitly.
            ui().txtDescricao->document()->setModified(true);
        } else {
            ui().memDescricao->setFocus();
            ui().memDescricao->setPlainText(inicio + negrito);
            ui().memDescricao->clearFocus();
        }
    }
    QString descricaoNaTela()
    {
        return janela->richText() ? ui().txtDescricao->toPlainText() : ui().memDescricao->toPlainText();
    }
    // The answer is queued before the click because the click runs the whole save, its question
    // included, before it returns. With No the save is declined, as the closing test uses it.
    void gravar(PromptButton resposta = PromptButton::Yes)
    {
        prompts->enqueue(resposta);
        QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text; the id is bound.
    QVariant daNota(const char *coluna, const QVariant &id)
    {
        return valor(QStringLiteral("SELECT %1 FROM anotacaos WHERE id = :id").arg(QLatin1String(coluna)), {{"id", id}});
    }
    // Reads one value, which is enough because the notes saved through the window here have a
    // single addressee.
    QVariant leitura(const QVariant &id)
    {
        return valor("SELECT lido FROM anotacao_enviados WHERE anotacao_id = :id", {{"id", id}});
    }

    std::unique_ptr<FormularioOutros> formulario;
    // Becomes null when the window is destroyed, which is how the tests tell a closed window from
    // one that refused to close.
    QPointer<TfrmAnotacao> janela;
};

// One continuous story on record 900: a note to oneself, a note to a colleague, closing, opening
// again and deleting. Each part relies on the rows left by the part before, so the steps cannot be
// reordered.
TEST_P(AnotacoesTest, NotesOfARecordRoundTrip)
{
    abrir();
    EXPECT_EQ(janela->richText(), tipo() == DatabaseKind::Firebird);
    EXPECT_EQ(janela->windowTitle(), "Anotações");
    EXPECT_EQ(ui().cbxAssunto->count(), 2) << "the subjects of the table";
    // The first time a record's notes are opened a new note is already started, by and to oneself.
    ClientDataSet &a = anotacoes();
    ASSERT_EQ(a.recordCount(), 1) << prompts->texts().join("|").toStdString();
    EXPECT_TRUE(a.isNull("ID"));
    EXPECT_EQ(a.value("USUARIODE_ID").toInt(), 1);
    EXPECT_EQ(a.value("USUARIOPARA_ID").toInt(), 1);
    EXPECT_EQ(ui().cbxStatus->currentText(), "(Nenhum)");
    EXPECT_EQ(ui().cbxOcorrencia->currentText(), "Anotação");
    EXPECT_FALSE(ui().cbxDe->isEnabled());

    assunto("Visita ao imóvel");
    descrever("Ligar para o proprietário ", "amanhã");
    gravar();
    // The record has a single note at this point, so the record's id is enough to find it.
    const QVariant primeira = valor("SELECT id FROM anotacaos WHERE outro_id = 900");
    ASSERT_TRUE(primeira.isValid());
    EXPECT_EQ(daNota("assunto", primeira).toString(), "Visita ao imóvel");
    EXPECT_EQ(daNota("usuario_id", primeira).toInt(), 1);
    EXPECT_EQ(daNota("privado", primeira).toString(), "Não");
    EXPECT_EQ(daNota("ocorrencia", primeira).toString(), "Anotação");
    // The stored form depends on the database: RTF on Firebird, which is parsed back into a
    // document to compare text and weight, and the bare text on MySQL.
    const QString guardada = daNota("descricao", primeira).toString();
    if (tipo() == DatabaseKind::Firebird) {
        ASSERT_TRUE(RtfReader::isRtf(guardada)) << guardada.toStdString();
        QTextDocument lido;
        RtfReader::read(QStringView(guardada), lido);
        EXPECT_EQ(lido.toPlainText(), "Ligar para o proprietário amanhã");
        QTextCursor c(&lido);
        // charFormat describes the character before the cursor, so at the end it tells the weight
        // of the last letter of "amanhã", the word inserted in bold.
        c.movePosition(QTextCursor::End);
        EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold) << "the bold word stays bold";
    } else {
        EXPECT_EQ(guardada, "Ligar para o proprietário amanhã");
    }
    EXPECT_EQ(valores("SELECT usuario_id FROM anotacao_enviados WHERE anotacao_id = :id", {{"id", primeira}}), QStringList{"1"});
    EXPECT_EQ(formulario->imagemAnotacao, formulario->cadastro.AnotacaoImageIndex1) << "the record's indicator shows notes";

    // Saved again, a note to oneself is read.
    escolher(ui().cbxStatus, "Pendente");
    gravar();
    EXPECT_EQ(daNota("status", primeira).toString(), "Pendente");
    EXPECT_EQ(leitura(primeira).toString(), "Sim");

    // A note to a colleague is unread, and unread again after a change.
    QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
    // Ana Lima is user 2, hence the "2" expected below as addressee.
    escolher(ui().cbxPara, "Ana Lima");
    assunto("Cobrança");
    descrever("Cobrar o aluguel de ", "março");
    gravar();
    const QVariant segunda = valor("SELECT id FROM anotacaos WHERE assunto = 'Cobrança'");
    ASSERT_TRUE(segunda.isValid());
    EXPECT_EQ(valores("SELECT usuario_id FROM anotacao_enviados WHERE anotacao_id = :id", {{"id", segunda}}), QStringList{"2"});
    EXPECT_EQ(leitura(segunda).toString(), "Não");
    // The colleague's reading is simulated in the table. Without it the mark would already be
    // "Não", and the check after the next save would prove nothing.
    banco().execute("UPDATE anotacao_enviados SET lido = 'Sim' WHERE anotacao_id = :id", {{"id", segunda}});
    escolher(ui().cbxStatus, "Em andamento");
    gravar();
    EXPECT_EQ(leitura(segunda).toString(), "Não");
    EXPECT_EQ(daNota("outro_id", segunda).toInt(), 900);
    janela->close();
    // Deferred deletions normally wait for the event loop, which does not run between these lines,
    // so they are delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());

    // Opened again: both notes, the text as it was typed.
    abrir();
    ASSERT_EQ(anotacoes().recordCount(), 2);
    // Moving the dataset is all that is done here: the window's fields are expected to follow its
    // current row.
    ASSERT_TRUE(anotacoes().locate("ID", {primeira}));
    EXPECT_EQ(descricaoNaTela(), "Ligar para o proprietário amanhã");
    EXPECT_EQ(ui().cbxAssunto->currentText(), "Visita ao imóvel");
    capturaSalvar(*janela, "anotacoes");

    // Deleted: the note and its addressee go.
    ASSERT_TRUE(anotacoes().locate("ID", {segunda}));
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().last(), "Confirma exclusão?");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacaos"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = :id", {{"id", segunda}}), 0);

    // A note never saved is not deleted (and nothing is asked).
    QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
    // No answer is queued for this click. The number of prompts before and after shows that the
    // unsaved note was dropped without a question.
    const qsizetype antes = prompts->texts().size();
    QTest::mouseClick(ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().size(), antes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacaos"), 1);
    // An answer left in the queue would mean that an expected question was not asked.
    EXPECT_EQ(prompts->answersLeft(), 0);
}

// Autorizar is the window's hook for asking an administrator. It is replaced twice, by a refusal
// and then by a real check on the server, and the author box must follow the result.
TEST_P(AnotacoesTest, TheAuthorChangesOnlyWithAnAdministrator)
{
    abrir();
    assunto("Visita ao imóvel");
    descrever("Chaves com o porteiro ", "Sr. João");
    gravar();
    const QVariant nota = valor("SELECT id FROM anotacaos WHERE outro_id = 900");
    ASSERT_TRUE(nota.isValid());

    janela->Autorizar = [](ClientDataSet &) { return false; }; // the prompt was cancelled
    QTest::mouseClick(ui().btnAlterar, Qt::LeftButton);
    EXPECT_FALSE(ui().cbxDe->isEnabled());
    bool perguntou = false;
    // The password window is left out but the authorization is not: the server checks MARIA's
    // password and reports through administrador whether she is one.
    janela->Autorizar = [this, &perguntou](ClientDataSet &) {
        perguntou = true;
        bool administrador = false;
        sm->Configuracao().UsuarioAutorizar(QStringLiteral("MARIA"), senhaUsuario(), QStringLiteral("Anotacao"), administrador);
        return administrador;
    };
    QTest::mouseClick(ui().btnAlterar, Qt::LeftButton);
    ASSERT_TRUE(perguntou);
    ASSERT_TRUE(ui().cbxDe->isEnabled());
    escolher(ui().cbxDe, "Ana Lima");
    gravar();
    // Ana Lima's id: the note written by user 1 now belongs to user 2.
    EXPECT_EQ(daNota("usuario_id", nota).toInt(), 2);
    EXPECT_FALSE(ui().cbxDe->isEnabled()) << "disabled after every save";

    // Entering the list disables it again.
    QTest::mouseClick(ui().btnAlterar, Qt::LeftButton);
    ASSERT_TRUE(ui().cbxDe->isEnabled());
    ui().grdAnotacao->setFocus();
    // Lets events queued by the focus change run before the box is checked.
    QApplication::processEvents();
    EXPECT_FALSE(ui().cbxDe->isEnabled());

    // A new note (no id yet) asks nobody.
    QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
    // Cleared just before the click, since the hook installed above is still in place and had set
    // it to true.
    perguntou = false;
    QTest::mouseClick(ui().btnAlterar, Qt::LeftButton);
    EXPECT_FALSE(perguntou);
}

// Follows a change through the possible answers: No and then Yes on the save button, Cancel and
// then No on close. The tables are counted after each to see what was really sent.
TEST_P(AnotacoesTest, ClosingOffersToSaveAndANoIsSentWithTheNextSave)
{
    abrir();
    assunto("Visita ao imóvel");
    descrever("Primeira ", "versão");
    gravar(PromptButton::No); // ended, not sent
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacaos"), 0);
    // Browse with nothing in the table: the edit was ended in the client's dataset, and the change
    // waits there to be sent.
    EXPECT_EQ(anotacoes().state(), ClientDataSet::State::Browse);
    gravar(); // the earlier change goes with this save
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacaos WHERE outro_id = 900"), 1);

    // Unsaved typing: Cancel keeps the window, No closes it without writing.
    escolher(ui().cbxStatus, "Resolvido");
    prompts->enqueue(PromptButton::Cancel);
    janela->close();
    // Delivering the deletions here gives a wrongly accepted close the chance to show itself, so
    // the live pointer really proves that Cancel held.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    prompts->enqueue(PromptButton::No);
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    // "(Nenhum)" is the status from the first save, so "Resolvido" was discarded.
    EXPECT_EQ(valores("SELECT status FROM anotacaos"), QStringList{"(Nenhum)"});

    // Notes of a bank entry are never offered for saving on close.
    abrir();
    escolher(ui().cbxStatus, "Resolvido");
    // The key's name is changed after the window opened and with an unsaved status on it. The same
    // change asked a question above, so the silence on this close comes from the key.
    formulario->cadastro.NomeChavePrimaria = QStringLiteral("CONTACORRENTE_LANCAMENTO_ID");
    const qsizetype antes = prompts->texts().size();
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(prompts->texts().size(), antes);
    EXPECT_EQ(prompts->answersLeft(), 0);
}

// The four ways of opening notes, on the component the windows drive.
TEST_P(AnotacoesTest, OpenedByRecordByNoteByAddresseeOrForTheRelationshipCentre)
{
    // A second record, so that a note outside the form's current record exists.
    inserir("outros", {{"id", 901}, {"nomerazao", "Zuleica Matos"}});
    const struct {
        // outro is the record the note belongs to and para its addressee. Two notes share record
        // 900 and two share addressee 2, so a filter on the wrong column gives a different set.
        int id, outro, para;
    } notas[] = {{10, 900, 1}, {11, 900, 2}, {12, 901, 2}};
    for (const auto &n : notas) {
        inserir("anotacaos", {{"id", n.id}, {"outro_id", n.outro}, {"usuario_id", 1}, {"descricao", "Nota " + QString::number(n.id)},
                              {"status", "(Nenhum)"}, {"data", QDateTime(QDate(2026, 5, n.id), QTime(10, 0))},
                              {"dataemitiraviso", QDateTime(QDate(2026, 5, n.id), QTime(10, 0))}});
        // The addressee row takes the note's own id, which is simple and unique here because each
        // note has one addressee.
        inserir("anotacao_enviados", {{"id", n.id}, {"anotacao_id", n.id}, {"usuario_id", n.para}, {"lido", "Não"}});
    }
    TAnotacao anotacao;
    anotacao.DataSetAnotacao = &anotacoes();
    anotacao.Cadastro = &formulario->cadastro;
    anotacao.Utils = &formulario->utils;
    anotacao.ConexaoBD = sm.get();
    anotacao.ForeignKeys = {"corretor_id", "outro_id", "imovel_id"};
    // Collects the ids by walking the dataset, which leaves it past the last row. They are sorted
    // so that the comparison concerns which notes were opened, not their order.
    const auto ids = [this] {
        QStringList v;
        for (anotacoes().first(); !anotacoes().eof(); anotacoes().next())
            v << anotacoes().value("ID").toString();
        v.sort();
        return v;
    };

    // The form stands on record 900, so notes 10 and 11 match and 12, of record 901, does not.
    anotacao.AbrirAnotacao(0, 0, "outro_id"); // the key column named
    EXPECT_EQ(ids(), (QStringList{"10", "11"}));
    EXPECT_EQ(anotacao.ChaveAberta(), "outro_id");
    anotacao.AbrirAnotacao(12, 0, QString()); // one note, whatever the record
    EXPECT_EQ(ids(), QStringList{"12"});
    EXPECT_TRUE(anotacao.ChaveAberta().isEmpty());
    // Both conditions apply: 11 and 12 are addressed to user 2, but 12 belongs to record 901, so
    // 11 alone remains.
    anotacao.AbrirAnotacao(0, 2, QString()); // the record's, addressed to ANA
    EXPECT_EQ(ids(), QStringList{"11"});
    EXPECT_EQ(anotacao.ChaveAberta(), "outro_id") << "the key column comes from the table's name";
    anotacao.AbrirAnotacao(0, 0, QString());
    EXPECT_EQ(ids(), (QStringList{"10", "11"}));

    // The relationship centre starts from nothing, and its new note is bound to no record.
    formulario->utils.Tela = QStringLiteral("Central de Relacionamento");
    // The form still stands on record 900, so a new note bound by mistake would carry outro_id 900
    // and miss the count at the end.
    anotacao.AbrirAnotacaoNovo(0, QString());
    EXPECT_TRUE(anotacoes().isEmpty());
    EXPECT_EQ(anotacoes().state(), ClientDataSet::State::Insert);
    EXPECT_TRUE(anotacoes().isNull("ID"));
    anotacoes().setValue("ASSUNTO", "Recado");
    anotacoes().setValue("DATAEMITIRAVISO", QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    prompts->enqueue(PromptButton::Yes);
    anotacao.GravarConfirmar();
    // The three columns are those given in ForeignKeys; the note counts just when all of them are
    // null.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM anotacaos WHERE assunto = 'Recado' AND outro_id IS NULL AND corretor_id IS NULL"
                       " AND imovel_id IS NULL"),
              1);
}

TEST_P(AnotacoesTest, ANewRecordOpensNoNotes)
{
    // append starts a record that has no ID until it is saved.
    formulario->outros.append();
    EXPECT_EQ(formulario->AnotacaoAbrir(), nullptr);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(AnotacoesTest);

} // namespace

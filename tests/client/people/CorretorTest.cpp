// The broker register on a real server over TCP, on both databases: the transfer offered on
// inactivation, the photo in the database and on the web side.
#include "tests/client/people/PessoasTeste.h"

#include "ui_Corretor.h"
#include "ui_EditorDeImagem.h"
#include "ui_PessoaCabecalho.h"
#include "client/editors/EditorDeImagem.h"
#include "client/people/Corretor.h"
#include "client/people/PessoaCabecalho.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/support/ServicoHttpsTeste.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Encodes a solid colour with one white square as JPEG and returns the bytes from memory, through
// the QBuffer that writes into them. The colour is what makes two pictures differ, so a test can
// tell by a plain comparison of bytes which of them it was given.
QByteArray fotoJpeg(const QColor &cor, int largura = 120, int altura = 150)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(cor);
    // The painter is a temporary destroyed at the end of this statement, so painting on the image
    // has ended before it is encoded below.
    QPainter(&imagem).fillRect(10, 10, 40, 40, Qt::white);
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    imagem.save(&destino, "JPG", 90);
    return bytes;
}

class CorretorTest : public PessoasTeste {
protected:
    TfrmCorretor &abrir()
    {
        auto *f = new TfrmCorretor(*sm, *modulos);
        f->resize(860, 680);
        f->show();
        QApplication::processEvents();
        return *f;
    }
    // Inserts a broker with defaults that make it active. The map in valores comes last, so a
    // caller changes a column by naming it again.
    void corretor(int id, const QString &nome, const QVariantMap &valores = {})
    {
        QVariantMap linha{{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"inativo", "Não"}, {"corretor", "Sim"},
                          {"filaacesso", "Vendas"}, {"imovelacesso", "Vendas e Locação"}};
        // Inserting one map into another replaces the values of equal keys: {"inativo", "Sim"}
        // from a caller takes the place of the "Não" above.
        linha.insert(valores);
        inserir("corretors", linha);
    }
    static void clicar(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The answer is queued before the click because the save runs inside the click and its
    // question needs a reply already waiting. One call supplies one Yes.
    static void gravar(TfrmCorretor &f, const std::shared_ptr<ScriptedPrompts> &p)
    {
        p->enqueue(PromptButton::Yes);
        clicar(f.cabecalho().ui().btnGravar);
    }
    // A lead of the broker, with what the table requires.
    void lead(int id, int corretorId)
    {
        inserir("precadastros", {{"id", id}, {"nomerazao", "Lead"}, {"corretor_id", corretorId}, {"inativo", "Não"},
                                 {"telefone1", "41 99999-0000"}, {"interessado", "Compra"}, {"valorinicial", 0}, {"valorfinal", 0},
                                 {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0},
                                 {"dormitorio", 0}, {"tipoimovel", "Casa"}});
    }
    // A missing row gives "?", which is not null. The tests check isNull() for a broker without
    // photo, so a row that was never written fails that check instead of looking like an empty
    // column.
    QByteArray fotoNoBanco(int id)
    {
        Reader r = banco().query("SELECT foto FROM corretors WHERE id = :id", {{"id", id}});
        return r.next() ? r.value(0).toByteArray() : QByteArray("?");
    }
};

TEST_P(CorretorTest, InactivatingABrokerOffersTheTransferWhichMovesWhatWasChosenInOneGo)
{
    corretor(1, "Rita Antiga");
    corretor(2, "Sílvio Novo");
    imovelCriar(60);
    int id = 0;
    for (const char *papel : {"Captador", "Indicador", "Colocador de Placa"})
        inserir("imovel_comissaos", {{"id", ++id}, {"imovel_id", 60}, {"corretor_id", 1}, {"colaboradortipo", papel}});
    lead(1, 1);
    TfrmCorretor &f = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(1); }));
    gravar(f, prompts);
    EXPECT_TRUE(f.ui().pnTransferencia->isHidden()) << "an active broker's save offers nothing";

    // The stored value is still "Não" here, so the save that follows is the one that turns the
    // broker inactive. That change, not the inactive state as such, is what brings up the transfer
    // panel.
    f.cabecalho().ui().ckbInativo->click();
    gravar(f, prompts);
    EXPECT_EQ(valores("SELECT inativo FROM corretors WHERE id = 1"), QStringList{"Sim"}) << "the save goes on";
    EXPECT_FALSE(f.ui().pnTransferencia->isHidden()) << "this save inactivated the broker";
    capturar(f, "corretor-transferencia", {860, 680});

    f.close();
    // A deferred deletion is normally carried out when control returns to the event loop, which a
    // test body does not do. Sending those events by hand finishes the pending deletions before
    // the trigger is set up and a new connection made.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A failure at the second move undoes the first: the transfer is one transaction.
    falhaProvocar("precadastros", "UPDATE");
    conectarMaria();
    TfrmCorretor &g = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { g.CadastroExibir(1); }));
    // Both targets are set, so the confirmation tries the captures and the leads. The trigger
    // refuses the update of precadastros; broker 1 still standing in the commission row below
    // shows that the move of the captures was undone with it.
    g.ChvCorretorCaptacao = 2;
    g.ChvCorretorPreCadastro = 2;
    clicar(g.ui().btnTransferenciaOk);
    EXPECT_EQ(valores("SELECT corretor_id FROM imovel_comissaos WHERE colaboradortipo = 'Captador'"), QStringList{"1"});
    EXPECT_EQ(valores("SELECT corretor_id FROM precadastros"), QStringList{"1"});
}

TEST_P(CorretorTest, OnlyTheLeadsMoveWhenOnlyTheyAreChosenAndAnInactiveBrokerIsNotAskedAgain)
{
    // The broker is already inactive in the table, so the save below changes nothing about that
    // and the panel stays hidden.
    corretor(1, "Rita Antiga", {{"inativo", "Sim"}});
    corretor(2, "Sílvio Novo");
    imovelCriar(60);
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 60}, {"corretor_id", 1}, {"colaboradortipo", "Captador"}});
    lead(1, 1);
    TfrmCorretor &f = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(1); }));
    gravar(f, prompts);
    EXPECT_TRUE(f.ui().pnTransferencia->isHidden()) << "already inactive";
    // The save did not open the panel, so the test shows it by hand to reach its button. With the
    // lead target alone set, lead 1 goes to broker 2 while the commission row keeps broker 1.
    f.ui().pnTransferencia->show();
    f.ChvCorretorPreCadastro = 2;
    clicar(f.ui().btnTransferenciaOk);
    EXPECT_TRUE(f.ui().pnTransferencia->isHidden());
    EXPECT_EQ(valores("SELECT corretor_id FROM precadastros"), QStringList{"2"});
    EXPECT_EQ(valores("SELECT corretor_id FROM imovel_comissaos"), QStringList{"1"}) << "the captures stay";
}

TEST_P(CorretorTest, APhotosBytesReachTheDatabaseUnchangedAndTheDefaultPictureIsNeverStored)
{
    TfrmCorretor &f = abrir();
    f.cabecalho().ui().txtNome->setText("Tânia Fontes");
    gravar(f, prompts);
    // The id exists once the save has gone through; it is read from the form's dataset and used
    // for the direct queries from here on.
    const int id = f.dados().value("ID").toInt();
    EXPECT_TRUE(fotoNoBanco(id).isNull()) << "a new broker without photo stores none";

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("foto.jpg");
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(fotoJpeg(QColor(40, 90, 160)));
    // Closing flushes the picture to disk before the form opens the file by its path.
    saida.close();
    // Stands in for the file dialog. The lambda holds arquivo by reference, so it must not be
    // called after this test's variables are gone.
    f.FotoArquivoEscolher = [&] { return arquivo; };
    // The image editor opens with the file; the user keeps its square ("Definir foto para o perfil").
    QByteArray cortada;
    // The handler is set up before the click that opens the editor. The cut is copied inside it,
    // while the editor still exists, for comparison once the click has returned.
    dialogoAtender<TfrmEditorDeImagem>([&](TfrmEditorDeImagem &editor) {
        QTest::mouseClick(editor.ui().btnFotoDefinir, Qt::LeftButton);
        cortada = editor.FotoCortada();
    });
    f.ui().imgFoto->setFocus();
    QTest::mouseClick(f.ui().imgFoto, Qt::LeftButton);
    ASSERT_TRUE(f.foto().alterada());
    ASSERT_FALSE(cortada.isEmpty());
    EXPECT_EQ(f.foto().bytes(), cortada) << "the editor's cut is the photo";
    EXPECT_FALSE(f.dados().isNull("DATAGRAVACAO")) << "the time of the change, from the server";
    // A copy, because the form's photo is replaced by the later reading and removal, while the
    // database is still compared with what was chosen.
    const QByteArray escolhida = f.foto().bytes();
    gravar(f, prompts);
    EXPECT_EQ(fotoNoBanco(id), escolhida);
    capturar(f, "corretor-foto", {860, 680});

    if (tipo() == DatabaseKind::Firebird) { // with MySQL the photo shown is the web side's
        f.GetFoto(id);
        EXPECT_EQ(f.foto().bytes(), escolhida) << "read back as it was written";
    }

    ASSERT_TRUE(ActionGuard::run([&] { f.FotoExcluir(); }));
    EXPECT_TRUE(fotoNoBanco(id).isNull()) << "removed at once";
    gravar(f, prompts);
    EXPECT_TRUE(fotoNoBanco(id).isNull()) << "the next save does not bring the default picture back";

    QString salvo = QDir(pasta.path()).filePath("copia.jpg");
    f.FotoArquivoSalvarEscolher = [&] { return salvo; };
    ASSERT_TRUE(ActionGuard::run([&] { f.FotoSalvar(); }));
    // QImage is null when the file is missing or cannot be decoded, so this checks both that a
    // file was written and that it holds a picture.
    EXPECT_FALSE(QImage(salvo).isNull()) << "the default picture is saved as a picture";
}

TEST_P(CorretorTest, InTheCloudThePhotoIsTheWebThumbnailMadeOnRequestOrTheDefaultPicture)
{
    ServicoHttpsTeste estatico;
    ServicoHttpsTeste aplicacao;
    QFile certificados(QDir(programa.path()).filePath("web.pem"));
    ASSERT_TRUE(certificados.open(QIODevice::WriteOnly));
    // Two servers with a certificate of their own take part, so both certificates go into one PEM
    // file. It lies in the program folder, and the setting below names it without a path.
    certificados.write(estatico.tls().certificate.toPem() + aplicacao.tls().certificate.toPem());
    certificados.close();
    iniGravar("Web", "ConteudoEstatico", estatico.host());
    iniGravar("Web", "Aplicacao", aplicacao.host());
    iniGravar("Web", "Certificado", "web.pem");
    Globais().ContaNuvem = "acme";
    // Set by hand, so the web side is used in both runs of this test, also in the one whose server
    // works on Firebird.
    Globais().BancoDadosTipo = "MySQL";
    Globais().TokenRest = "token-da-sessao";
    const QByteArray presente = fotoJpeg(Qt::darkGreen);
    const QByteArray produzida = fotoJpeg(Qt::darkRed);
    // The static server has a picture for broker 8 and none for 9. Broker 9 therefore takes the
    // longer way: a miss, a GET to the application, and a second read of the static server.
    estatico.respostas.insert("/acme/corretores/fotos/88-88/8.jpg", presente);
    // The web application makes a missing thumbnail when asked for it.
    aplicacao.aoReceber = [&](const ServicoHttpsTeste::Pedido &pedido) {
        // The answer to the GET is stored under the same path on the static server, where the
        // second read finds it. A POST, such as the removal further down, creates nothing.
        if (pedido.metodo == "GET")
            estatico.respostas.insert(pedido.caminho, produzida);
    };
    corretor(8, "Úrsula Web");
    corretor(9, "Vítor Web");
    TfrmCorretor &f = abrir();
    f.GetFoto(8);
    EXPECT_EQ(f.foto().bytes(), presente);
    EXPECT_TRUE(aplicacao.pedidos.isEmpty()) << "a thumbnail that is there is not asked for";
    f.GetFoto(9);
    EXPECT_EQ(f.foto().bytes(), produzida) << "asked of the web application, then read again";
    ASSERT_FALSE(aplicacao.pedidos.isEmpty());
    EXPECT_EQ(aplicacao.pedidos.constFirst().caminho, "/acme/corretores/fotos/88-88/9.jpg");

    // A changed photo drops the thumbnail, asked with the login and the session's token, no password.
    aplicacao.pedidos.clear();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(8); }));
    ASSERT_TRUE(ActionGuard::run([&] { f.FotoExcluir(); }));
    ASSERT_FALSE(aplicacao.pedidos.isEmpty());
    // This refers to an element inside the list, so the list must not change while it is in use;
    // the assertion before it rules out an empty list, which has no last element.
    const ServicoHttpsTeste::Pedido &remocao = aplicacao.pedidos.constLast();
    EXPECT_EQ(remocao.metodo, "POST");
    EXPECT_EQ(remocao.caminho, "/acme/corretores/fotos/8/delete");
    EXPECT_TRUE(remocao.corpo.contains("token=token-da-sessao"));
    EXPECT_FALSE(remocao.corpo.contains("password"));

    iniGravar("Web", "ConteudoEstatico", "localhost:1");
    iniGravar("Web", "Aplicacao", "localhost:1");
    // A second form is opened after both settings have changed. Its photo has no bytes although a
    // picture is shown, which is how the form keeps the default picture apart from a real photo.
    TfrmCorretor &g = abrir();
    g.GetFoto(8);
    EXPECT_TRUE(g.foto().bytes().isEmpty()) << "an unreachable web side gives the default picture";
    EXPECT_FALSE(g.ui().imgFoto->pixmap().isNull());
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(CorretorTest);

} // namespace

// The property's gallery on a real server over TCP, on both databases: photos added from files
// (scaled, watermarked, "Fotos" 1..n or the edit panel for one), videos and links (only web
// addresses), deletions, and what reaches the tables with the property's save.
#include "client/property/Imovel.h"
#include "client/property/ImovelFoto.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/shell/Formularios.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Imovel.h"
#include "ui_ImovelPaginaMultimidia.h"

#include <QBuffer>
#include <QDialog>
#include <QScopeGuard>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A photo of that size: a sky over a green field, so that the scaled one can be told apart.
QByteArray foto(QSize tamanho, QColor ceu = QColor(90, 160, 230))
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(ceu);
    QPainter p(&imagem);
    p.fillRect(0, tamanho.height() / 2, tamanho.width(), tamanho.height() / 2, QColor(60, 150, 70));
    // The painter has to let go of the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy, so a colour read back from a stored photo may differ a little from the one
    // painted here.
    imagem.save(&buffer, "JPG", 90);
    return bytes;
}

// The fixture seeds property 90 with an owner, the agency's photo settings and a watermark, then
// signs in. Tests reach the page through galeria(), change it, and call gravar() to send the
// changes with the property's save. Calling galeria() again builds a new form, which is how the
// tests check what a reload brings back from the server.
class ImovelGaleriaTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one must stop
        // by itself before it touches the database.
        if (IsSkipped())
            return;
        // The flag is static. It is true on an ordinary run and false when TAVREL_CAPTURAS has a
        // value, as the screenshots need the real page.
        ImovelNavegador::SemMotor = qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS");
        // This static hook stands in for the thumbnail download. It records the address and
        // answers a reddish 120 x 90 picture, or no bytes when the address contains "falha", which
        // plays a failed download. It captures this fixture, so TearDown must clear it.
        ImovelPaginaMultimidia::MiniaturaBaixar = [this](const QString &url) {
            baixados.append(url);
            return url.contains("falha") ? QByteArray() : foto({120, 90}, QColor(200, 40, 40));
        };
        // The 800 x 600 limit set here is what the tests later expect of a stored photo: 1600 x
        // 1200 comes out as 800 x 600.
        banco().execute("UPDATE parametrizacaos SET imovelfotolargura = 800, imovelfotoaltura = 600, intensidade = 128,"
                        " imovelperformance = 'Não', imovelexibenomeproprietario = 'Sim' WHERE id = 1");
        // A white mark whose bottom-left pixel gives the transparent colour.
        QImage marca(120, 40, QImage::Format_RGB32);
        marca.fill(Qt::white);
        marca.setPixelColor(0, 39, Qt::black);
        QByteArray marcaBytes;
        QBuffer marcaBuffer(&marcaBytes);
        marcaBuffer.open(QIODevice::WriteOnly);
        // PNG keeps the single black pixel exact; a lossy format would blend it into the white
        // around it.
        marca.save(&marcaBuffer, "PNG");
        banco().execute("UPDATE parametrizacaos SET marcadagua = :m WHERE id = 1", {{"m", marcaBytes}});
        inserir("imovel_subtipos", {{"id", 1}, {"tipo", "Casa"}, {"subtipo", "Sobrado"}});
        inserir("proprietarios", {{"id", 1}, {"codigo", 71}, {"nomerazao", "Carla Mendes"}, {"confidencial", "Não"}, {"inativo", "Não"}});
        imovelCriar(90, {{"valorvenda", 300000.0}, {"dormitorio", 2}});
        inserir("imovel_partilhas", {{"id", 90}, {"imovel_id", 90}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        // Tests insert gallery rows with ids 1 to 11 by hand, so generated ids start at 1000 to
        // stay clear of them. Firebird keeps unquoted names in upper case, hence the different
        // spelling of the sequence.
        for (const char *sequencia : {"imovel_multimidia_id"}) {
            const QString nome = QString::fromLatin1(sequencia);
            banco().execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1000").arg(tipo() == DatabaseKind::Firebird ? nome.toUpper() : nome));
        }
        // Signing in comes last, so that the client starts with the settings and rows above
        // already in the database.
        conectar();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, which is about to be destroyed; left in place,
        // a later download would call into freed memory.
        ImovelPaginaMultimidia::MiniaturaBaixar = {};
        if (form)
            form->close();
        // The form was built on *sm and *modulos, so it goes before the base class tears the
        // session down. Deleting a null pointer does nothing, which covers a skipped test or one
        // that opened no form.
        delete form;
        ClienteUsuariosTeste::TearDown();
    }

    // The form on property 90, its gallery page shown.
    ImovelPaginaMultimidia &galeria()
    {
        // The previous form is destroyed here, so a page reference from an earlier galeria() call
        // must not be used afterwards.
        if (form) {
            form->close();
            delete form;
        }
        form = new TfrmImovel(*sm, *modulos);
        form->resize(1180, 760);
        form->show();
        QApplication::processEvents();
        // EXPECT and not ASSERT, because a fatal assertion can return only from a void function
        // and this one returns a reference. The prompts shown so far are printed to explain a
        // failure.
        EXPECT_TRUE(ActionGuard::run([&] { form->AbrirImovel(90); })) << prompts->texts().join("|").toStdString();
        form->ui().pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
        QApplication::processEvents();
        return form->PaginaMultimidia();
    }
    QString arquivo(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is closed, and so flushed, when f goes out of scope on return; the caller gets
        // a path whose bytes are complete.
        return caminho;
    }
    bool gravar()
    {
        // The answer must be queued before the click, because the question comes up while the save
        // is running.
        prompts->enqueue(PromptButton::Yes);
        return ActionGuard::run([this] { form->btnGravarClick(); });
    }
    // The grid cell (row, column) of the tile of that number.
    std::pair<int, int> celula(ImovelPaginaMultimidia &g, int numero)
    {
        // Tiles are found by object name, and the number in that name counts places in the
        // gallery, not database ids. When there is no such tile the result stays (-1, -1), which a
        // test uses to show that a place is empty.
        QWidget *tile = g.findChild<QWidget *>(QStringLiteral("tileMultimidia%1").arg(numero));
        const int indice = tile ? g.ui().grdGaleria->indexOf(tile) : -1;
        int linha = -1, coluna = -1, a, b;
        if (indice >= 0)
            g.ui().grdGaleria->getItemPosition(indice, &linha, &coluna, &a, &b);
        return {linha, coluna};
    }

    QTemporaryDir pasta;
    // A QPointer turns null when the form is destroyed, whoever does it, so TearDown cannot delete
    // it twice.
    QPointer<TfrmImovel> form;
    // The thumbnail addresses asked for, in order of request.
    QStringList baixados;
};

TEST_P(ImovelGaleriaTest, ThreeFilesBecomeFotosOneToThreeAndOnlyTheirBytesTravel)
{
    ImovelPaginaMultimidia &g = galeria();
    EXPECT_TRUE(g.Itens().isEmpty());
    // The prompts pile up over the whole test, so the count is taken first and textosDesde() looks
    // just at what came after it.
    const qsizetype antes = prompts->texts().size();
    ASSERT_TRUE(ActionGuard::run([&] {
        g.FotosAdicionar({arquivo("fachada.jpg", foto({1600, 1200})), arquivo("leia-me.jpg", "não é uma foto"),
                          arquivo("sala.jpg", foto({400, 300})), arquivo("quarto.jpg", foto({1200, 1600}))});
    }));
    EXPECT_EQ(textosDesde(antes), QStringList{"Este formato não é válido!\r\nSelecione somente imagens, no formato: Jpeg."});
    ASSERT_EQ(g.Itens().size(), 3) << "the file that is no picture adds no row";
    EXPECT_FALSE(g.ui().pnlMultimidiaEditar->isVisible()) << "several files open no panel";
    // The numbers agree with a 270 x 228 box. A 4:3 photo is limited by width, 270 x 3 / 4 =
    // 202.5, rounded to 203; the upright 3:4 one below is limited by height, 228 x 3 / 4 = 171.
    EXPECT_EQ(g.Miniatura(g.Itens()[0]).size(), QSize(270, 203));
    EXPECT_EQ(g.Miniatura(g.Itens()[2]).size(), QSize(171, 228));

    QList<qint32> enviadas;
    // The callback belongs to this form's save object and notes the id of each picture sent. The
    // form opened further down has its own, so it is set again there.
    form->Gravacao().ImagemEnviada = [&](qint32 id) { enviadas.append(id); };
    ASSERT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    // The refused second file still used up its number, so the three photos are at 1, 3 and 4 and
    // not at 1, 2 and 3.
    EXPECT_EQ(valores("SELECT posicao FROM imovel_multimidias WHERE imovel_id = 90 ORDER BY posicao"), QStringList({"1", "3", "4"}));
    EXPECT_EQ(enviadas.size(), 3);
    const QImage guardada = QImage::fromData(valor("SELECT multimidia FROM imovel_multimidias WHERE posicao = 1").toByteArray());
    EXPECT_EQ(guardada.size(), QSize(800, 600)) << "scaled to the agency's photo size";
    EXPECT_NE(guardada.pixelColor(30, 30), QColor(90, 160, 230)) << "the watermark's corner is not the sky";

    // Reloaded: the same tiles from the server's thumbnails; a further save sends no picture again.
    const QList<qint32> ids = g.Itens();
    // The ids were copied just above because this call deletes the form that g came from.
    ImovelPaginaMultimidia &outra = galeria();
    EXPECT_EQ(outra.Itens(), ids);
    EXPECT_EQ(outra.Miniatura(ids[0]).size(), QSize(270, 203));
    enviadas.clear();
    form->Gravacao().ImagemEnviada = [&](qint32 id) { enviadas.append(id); };
    // A single file takes the other path: the edit panel opens, and its description, category and
    // position must be confirmed before the save.
    ASSERT_TRUE(ActionGuard::run([&] { outra.FotosAdicionar({arquivo("cozinha.jpg", foto({640, 480}))}); }));
    EXPECT_TRUE(outra.ui().pnlMultimidiaEditar->isVisible());
    EXPECT_EQ(outra.ui().pnlMultimidiaEditar->title(), "Adicionando...");
    outra.ui().txtMultimidiaDescricao->setText("Cozinha planejada");
    outra.ui().cbxMultimidiaCategoria->setCurrentText("interna");
    // The category was given in lower case; the box settles on the spelling of its own list, and
    // that is what the query below finds in the table.
    EXPECT_EQ(outra.ui().cbxMultimidiaCategoria->currentText(), "Interna");
    outra.ui().spnMultimidiaPosicao->setValue(1);
    ASSERT_TRUE(ActionGuard::run([&] { outra.EditarConfirmar(); }));
    ASSERT_TRUE(gravar());
    EXPECT_EQ(enviadas.size(), 1) << "only the new picture";
    EXPECT_EQ(valores("SELECT descricao FROM imovel_multimidias WHERE categoria = 'Interna'"), QStringList{"Cozinha planejada"});
    // A full picture is read when it is opened or saved.
    const QString salvo = pasta.filePath("salvo.jpg");
    // The id is that of the 1600 x 1200 file. The file written is 800 x 600, so it comes from the
    // stored picture and not from the 270 x 203 thumbnail on the tile.
    ASSERT_TRUE(ActionGuard::run([&] { outra.Salvar(ids[0], salvo); }));
    EXPECT_EQ(QImage(salvo).size(), QSize(800, 600));
}

TEST_P(ImovelGaleriaTest, FiveItemsStartASecondRowAndADeletedPhotoGoesWithTheSave)
{
    for (int i = 1; i <= 5; ++i)
        inserir("imovel_multimidias", {{"id", i}, {"imovel_id", 90}, {"categoria", "Fotos"}, {"posicao", i}, {"descricao", QString("Foto %1").arg(i)},
                                       {"multimidia", foto({300, 200})}});
    ImovelPaginaMultimidia &g = galeria();
    ASSERT_EQ(g.Itens(), QList<qint32>({1, 2, 3, 4, 5}));
    // Rows and columns count from 0 and a row holds four tiles: the fourth is at (0, 3) and the
    // fifth opens the next row at (1, 0).
    EXPECT_EQ(celula(g, 4), std::pair(0, 3));
    EXPECT_EQ(celula(g, 5), std::pair(1, 0));

    // This Yes answers the question about the deletion; gravar() queues another one for the save.
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { g.Excluir(2); }));
    EXPECT_EQ(g.Itens(), QList<qint32>({1, 3, 4, 5}));
    // With id 2 gone the rest close up: the photo with id 5 is now tile 4 at (0, 3), and there is
    // no tile 5.
    EXPECT_EQ(celula(g, 4), std::pair(0, 3));
    EXPECT_EQ(celula(g, 5), std::pair(-1, -1));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovel_multimidias WHERE id = 2"), 1) << "nothing is written before the save";
    ASSERT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valores("SELECT id FROM imovel_multimidias WHERE imovel_id = 90 ORDER BY id"), QStringList({"1", "3", "4", "5"}));
}

TEST_P(ImovelGaleriaTest, OnlyWebAddressesBecomeVideosAndLinks)
{
    ImovelPaginaMultimidia &g = galeria();
    // Runs the panel as a user would: open it, fill the three fields, confirm. The result is that
    // of the confirmation, so a refused address gives false and leaves the panel open.
    const auto link = [&](const QString &categoria, const QString &endereco, const QString &descricao) {
        EXPECT_TRUE(ActionGuard::run([&] { g.LinkNovo(); }));
        g.ui().cbxVideoCategoria->setCurrentText(categoria);
        g.ui().txtVideoEndereco->setText(endereco);
        g.ui().txtVideoDescricao->setText(descricao);
        return ActionGuard::run([&] { g.LinkConfirmar(); });
    };
    for (const char *recusado : {"javascript:alert(1)", "file:///x.sh", "https://exemplo.com/\"><script>"}) {
        const qsizetype antes = prompts->texts().size();
        EXPECT_FALSE(link("Link", QString::fromLatin1(recusado), "Tour"));
        EXPECT_EQ(textosDesde(antes), QStringList{"Informe um endereço que comece com http:// ou https://."}) << recusado;
        // The refusal keeps the panel open, so it is cancelled before the next round calls
        // LinkNovo() again.
        ASSERT_TRUE(ActionGuard::run([&] { g.LinkCancelar(); }));
    }
    EXPECT_TRUE(g.Itens().isEmpty());
    ASSERT_TRUE(link("Vídeo YouTube", "https://youtu.be/dQw4w9WgXcQ", "Vídeo da fachada"));
    ASSERT_TRUE(link("Link", "https://tour.exemplo.com.br/360", "Tour 360º"));
    ASSERT_EQ(g.Itens().size(), 2);
    // The thumbnail address is built from the video's id. The list has one entry, so the plain
    // link asked for no download.
    EXPECT_EQ(baixados, QStringList{"https://img.youtube.com/vi/dQw4w9WgXcQ/default.jpg"});
    // The video was added first but is the second item, after the link. Red 200 is the upper half
    // of the picture the hook answers.
    EXPECT_EQ(g.Miniatura(g.Itens()[1]).pixelColor(60, 10).red(), 200) << "the thumbnail the site gave";

    ASSERT_TRUE(ActionGuard::run([&] { g.Abrir(g.Itens()[1]); }));
    // isHidden() looks at the panel's own state, while isVisible() would also depend on the
    // windows around it. The player and the add panel change places here, and PlayerFechar() puts
    // them back.
    EXPECT_FALSE(g.ui().pnlPlayer->isHidden());
    EXPECT_TRUE(g.ui().pnlAdicionar->isHidden());
    ASSERT_TRUE(ActionGuard::run([&] { g.PlayerFechar(); }));
    EXPECT_FALSE(g.ui().pnlAdicionar->isHidden());

    ASSERT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valores("SELECT categoria FROM imovel_multimidias WHERE imovel_id = 90 ORDER BY categoria"), QStringList({"Link", "Vídeo YouTube"}));
    // For a link the multimidia column holds the bytes of the address; for a photo the same column
    // holds the picture.
    EXPECT_EQ(valor("SELECT multimidia FROM imovel_multimidias WHERE categoria = 'Link'").toByteArray(), QByteArray("https://tour.exemplo.com.br/360"));

    // Reloaded, a video whose thumbnail does not come shows the error picture.
    banco().execute("UPDATE imovel_multimidias SET multimidia = :m WHERE categoria = 'Vídeo YouTube'",
                    {{"m", QByteArray("https://youtu.be/falha123456")}});
    // "falha123456" has eleven characters like a real id, so a thumbnail address is still built
    // from it; the hook sees "falha" in it and answers nothing.
    ImovelPaginaMultimidia &outra = galeria();
    ASSERT_EQ(outra.Itens().size(), 2);
    const QImage erro = outra.Miniatura(outra.Itens()[1]);
    EXPECT_EQ(erro.size(), QSize(270, 228));
    EXPECT_EQ(erro.pixelColor(2, 2), QColor(120, 120, 120));
}

// The gallery as people see it (TAVREL_CAPTURAS, under Xvfb): nine photos, a video and a link, the
// edit and video panels, the player, and the slide show.
TEST_P(ImovelGaleriaTest, Capturas)
{
    // Without the second condition the same screenshots would be taken again on the other
    // database.
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS") || tipo() != DatabaseKind::Firebird)
        GTEST_SKIP() << "screenshots only";
    const struct {
        const char *descricao;
        QColor ceu;
    } fotos[] = {{"Fachada", {90, 160, 230}},       {"Sala de estar", {230, 200, 150}}, {"Sala de jantar", {210, 180, 140}},
                 {"Cozinha planejada", {240, 240, 235}}, {"Suíte principal", {200, 190, 220}}, {"Quarto", {180, 210, 230}},
                 {"Banheiro", {220, 230, 240}},     {"Varanda gourmet", {250, 210, 120}}, {"Piscina", {60, 170, 220}}};
    // The counter serves as row id and as position, so the nine photos take ids 1 to 9 and the
    // video and link below follow as 10 and 11.
    int id = 0;
    for (const auto &f : fotos) {
        ++id;
        inserir("imovel_multimidias", {{"id", id}, {"imovel_id", 90}, {"categoria", "Fotos"}, {"posicao", id},
                                       {"descricao", QString::fromUtf8(f.descricao)}, {"multimidia", foto({1024, 768}, f.ceu)}});
    }
    inserir("imovel_multimidias", {{"id", 10}, {"imovel_id", 90}, {"categoria", "Vídeo YouTube"}, {"posicao", 1}, {"descricao", "Vídeo da fachada"},
                                   {"multimidia", QByteArray("https://youtu.be/dQw4w9WgXcQ")}});
    inserir("imovel_multimidias", {{"id", 11}, {"imovel_id", 90}, {"categoria", "Link"}, {"posicao", 1}, {"descricao", "Tour 360º"},
                                   {"multimidia", QByteArray("https://tour.exemplo.com.br/360")}});
    ImovelPaginaMultimidia &g = galeria();
    QTest::qWait(300);
    capturaSalvar(*form, "imovel-galeria");
    ASSERT_TRUE(ActionGuard::run([&] { g.Editar(2); }));
    QTest::qWait(200);
    capturaSalvar(*form, "imovel-galeria-editar");
    ASSERT_TRUE(ActionGuard::run([&] { g.EditarCancelar(); }));
    // Editing a video opens the link panel and not the photo one, which is why LinkCancelar()
    // closes it below.
    ASSERT_TRUE(ActionGuard::run([&] { g.Editar(10); }));
    QTest::qWait(200);
    capturaSalvar(*form, "imovel-galeria-video");
    ASSERT_TRUE(ActionGuard::run([&] { g.LinkCancelar(); }));
    ASSERT_TRUE(ActionGuard::run([&] { g.Abrir(11); }));
    // The player shows a web page, which needs longer to appear than the panels.
    QTest::qWait(1500);
    capturaSalvar(*form, "imovel-galeria-player");
}

// An agency without the slide show sees the clicked photo alone, in the attachment viewer.
TEST_P(ImovelGaleriaTest, WithoutTheSlideShowThePhotoOpensAloneInThePhotoViewer)
{
    // The two photos differ in size, so the size noted by the viewer tells which of them was
    // opened.
    inserir("imovel_multimidias", {{"id", 1}, {"imovel_id", 90}, {"categoria", "Fotos"}, {"posicao", 1}, {"multimidia", foto({300, 200})}});
    inserir("imovel_multimidias", {{"id", 2}, {"imovel_id", 90}, {"categoria", "Fotos"}, {"posicao", 2}, {"multimidia", foto({640, 480})}});
    banco().execute("UPDATE parametrizacaos SET imovelslideshow = 'Não' WHERE id = 1");
    ClientDataSet &configuracoes = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // The client signed in before the setting was changed, so its copy of the settings must be
    // read again. A closed dataset is opened instead of refreshed.
    configuracoes.isActive() ? configuracoes.refresh() : configuracoes.open();
    // The viewer of the finance area, standing in: what it was given when it showed.
    struct Visualizador : QDialog {
        // A reference to the test's list, so that what was seen is still there after the dialog is
        // gone.
        QStringList &vistos;
        explicit Visualizador(QStringList &v) : vistos(v) {}
        void showEvent(QShowEvent *e) override
        {
            QDialog::showEvent(e);
            const QImage foto = property("Foto").value<QImage>();
            vistos << QStringLiteral("%1 %2x%3").arg(windowTitle()).arg(foto.width()).arg(foto.height());
            // The rejection is queued so that it runs from the dialog's event loop. Inside the
            // show event it would come before exec() had a loop to leave, and the test could hang.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        }
    };
    QStringList vistos;
    Formularios::Registrar(QStringLiteral("TfrmAnexoVisualizar"), [&vistos] { return new Visualizador(vistos); });
    // The guard removes the registration even when an ASSERT returns early; the registered factory
    // refers to a local list and must not outlive it.
    const auto remover = qScopeGuard([] { Formularios::Remover(QStringLiteral("TfrmAnexoVisualizar")); });
    ImovelPaginaMultimidia &g = galeria();
    ASSERT_TRUE(ActionGuard::run([&] { g.Abrir(2); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(vistos, QStringList{"Foto do Imóvel 640x480"});
}

// The slide show opens on the clicked photo, a click shows it at its own size, Escape closes it.
TEST(ImovelFotoTest, OpensOnTheClickedPhotoAndEscapeClosesIt)
{
    aplicacaoJanelas();
    // The owner is declared before the slide show so that it is destroyed after it; the other way
    // round it would delete a child that lives on the stack.
    QWidget dono;
    TfrmImovelFoto slides(&dono);
    slides.FotoAdicionar(QImage::fromData(foto({800, 600})), "Fachada", 7);
    slides.FotoAdicionar(QImage::fromData(foto({1000, 702})), "Sala", 9);
    // Selecionar() takes the number given with the photo, here 9, while Selecionada() answers its
    // place in the order, counted from 0.
    slides.Selecionar(9);
    EXPECT_EQ(slides.Selecionada(), 1);
    slides.resize(1600, 900);
    slides.show();
    QApplication::processEvents();
    // The photo opens reduced and leaves room in the 1600 wide window; the click below brings it
    // to its full 1000 x 702.
    EXPECT_LT(slides.Zoom().width(), 1600);
    slides.FotoClicar();
    EXPECT_EQ(slides.Zoom(), QSize(1000, 702));
    slides.Avancar(1);
    EXPECT_EQ(slides.Selecionada(), 0) << "past the last comes the first";
    QTest::keyClick(&slides, Qt::Key_Escape);
    EXPECT_FALSE(slides.isVisible());
}

// The fixture's tests run once per database; the ImovelFotoTest above uses no server and runs
// once.
INSTANTIATE_TEST_SUITE_P(Databases, ImovelGaleriaTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace

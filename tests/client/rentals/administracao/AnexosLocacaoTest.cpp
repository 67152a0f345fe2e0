// Page "Documentação" of the rental administration over contract 1, on a real server over TCP, on
// both databases: pictures, PDF files and links inserted through the page with the file pickers
// scripted, the cards where they belong, files saved back byte for byte, refusals (size, kind, links
// that may not be opened) leaving nothing stored, and the server refusing what the page would.
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/attachments/AnexosPagina.h"
#include "client/finance/pesquisa/AnexoVisualizar.h"
#include "client/shell/Formularios.h"
#include "client/shell/ServidorProxy.h"
#include "common/Anexos.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "ui_AnexoVisualizar.h"
#include "ui_AnexosPagina.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The fixture drives the attachments page of one contract the way a user would, with each outside
// effect replaced by a hook: the file to open comes from escolhido, files saved go into pasta, and
// addresses opened are collected in abertos. The tests insert through inserir(), which walks the
// page's own click handlers, then compare two views of the result: cartoes() reads the cards on
// screen and guardados() reads the table behind them. The hooks read the members when they are
// called, so a test sets its input before the click that uses it.
class AnexosLocacaoTest : public AdministracaoLocacaoTeste {
protected:
    // The base SetUp may skip the test. It returns normally in that case, so IsSkipped() has to be
    // asked before anything is built on top of it; the test bodies ask again for the same reason.
    void SetUp() override
    {
        AdministracaoLocacaoTeste::SetUp();
        if (IsSkipped())
            return;
        agendaCriar();
        p = painel();
        p->ContratoLocalizar(0, 1);
        p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAnexos);
        AnexosPagina &a = pagina();
        a.ArquivoAbrir = [this](const QString &, const QString &) { return escolhido; };
        // Whatever name the page proposes, the file lands in salvo.bin, so a second save replaces
        // the first and a test must read the one before asking for the next. The proposed names
        // are kept in order of the saves.
        a.ArquivoSalvar = [this](const QString &, const QString &, const QString &nome) {
            nomesPropostos << nome;
            return pasta.filePath(QStringLiteral("salvo.bin"));
        };
        a.UrlAbrir = [this](const QUrl &url) {
            abertos << url;
            return true;
        };
    }
    void TearDown() override
    {
        // The page goes first, while the base fixture is still up. Its hooks capture this and use
        // pasta, escolhido and the lists; as p is declared before them, leaving it to the
        // destructor would make it outlive them.
        p.reset();
        AdministracaoLocacaoTeste::TearDown();
    }
    AnexosPagina &pagina() { return p->anexosPagina(); }
    // The bytes are on disk when the path is returned, because f closes as it leaves scope. Using
    // a name twice overwrites the earlier file.
    QString arquivo(const QString &nome, const QByteArray &bytes)
    {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // "Inserir novo anexo" of a kind (0 picture, 1 PDF, 2 link) with its description; the messages.
    QStringList inserir(int tipo, const QString &descricao, const QString &caminho = {}, std::optional<QString> link = std::nullopt)
    {
        const qsizetype antes = prompts->texts().size();
        // Both answers are prepared before the clicks, since the picker or the link question runs
        // inside the handler. Only a link queues a text: one queued for a picture or PDF would
        // stay behind for a later question.
        escolhido = caminho;
        if (tipo == 2)
            prompts->enqueueText(link);
        AnexosPagina &a = pagina();
        ActionGuard::run([&] { a.btnAnexoInserirClick(); });
        a.ui().cboAnexoTipo->setCurrentIndex(tipo);
        // The description is filled in only when the kind step went through. A file or link
        // refused there ends the insertion, and the messages gathered so far are returned.
        if (ActionGuard::run([&] { a.btnAnexoTipoOkClick(); })) {
            a.ui().edtAnexoDescricao->setText(descricao);
            ActionGuard::run([&] { a.btnAnexoOkClick(); });
        }
        // The link's own question is not a message.
        QStringList mensagens = textosDesde(antes);
        mensagens.removeAll(QStringLiteral("Insira o seu link:"));
        return mensagens;
    }
    // Gives the top edge of each card, from the highest to the lowest, so one comparison checks
    // both how many cards there are and where they sit. Only direct children with the card prefix
    // count, which leaves out frames inside a card.
    QStringList cartoes()
    {
        QStringList topos;
        for (QFrame *c : pagina().ui().scrollAnexosConteudo->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly))
            if (c->objectName().startsWith(QLatin1String("panelAnexoContainer")))
                topos << QString::number(c->y());
        // Compared as numbers: as text "103" would come before "8".
        std::sort(topos.begin(), topos.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        return topos;
    }
    // Reads the table rather than the page's dataset, so rows not yet applied do not show. Kind
    // and description come from two queries paired by index, which holds because both sort by
    // descricao; descriptions within a test should therefore differ.
    QStringList guardados()
    {
        const QString sql = QStringLiteral("SELECT %1 FROM locacao_anexos WHERE locacao_id = 1 ORDER BY descricao");
        const QStringList tipos = valores(sql.arg(QStringLiteral("extensao"))), descricoes = valores(sql.arg(QStringLiteral("descricao")));
        QStringList linhas;
        for (qsizetype i = 0; i < tipos.size(); ++i)
            linhas << tipos[i].trimmed() + QLatin1Char(' ') + descricoes.value(i);
        return linhas;
    }
    static QByteArray png()
    {
        QImage imagem(64, 48, QImage::Format_RGB32);
        imagem.fill(QColor(30, 90, 160));
        return png(imagem);
    }
    // PNG is lossless, so the page receives exactly the pixels drawn here and any change of colour
    // comes from its own conversion.
    static QByteArray png(const QImage &imagem)
    {
        QByteArray bytes;
        QBuffer saida(&bytes);
        saida.open(QIODevice::WriteOnly);
        imagem.save(&saida, "PNG");
        return bytes;
    }

    std::unique_ptr<TfrmAdministracaoLocacao> p;
    QTemporaryDir pasta;
    QString escolhido;
    QStringList nomesPropostos;
    QList<QUrl> abertos;
};

TEST_P(AnexosLocacaoTest, InsertedAttachmentsMakeCardsAndComeBackByteForByte)
{
    if (IsSkipped())
        return;
    AnexosPagina &a = pagina();
    EXPECT_TRUE(cartoes().isEmpty());
    EXPECT_TRUE(a.ui().lblAnexoAdicionar->isVisibleTo(&a));
    // The label moves down as cards are added: 131 with none, 151 after one, 260 after two. With
    // four cards it gives way to pnAnexoAdicionar.
    EXPECT_EQ(a.ui().lblAnexoAdicionar->y(), 131);
    EXPECT_FALSE(a.ui().pnAnexoAdicionar->isVisibleTo(&a));

    // The marker at the start lets the file pass as a PDF, and the 2000 control bytes in the
    // middle would expose any handling of the content as text. The whole is 9 + 2000 + 6 = 2015
    // bytes.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(2000, '\x07') + "\n%%EOF";
    inserir(1, QStringLiteral("Contrato assinado"), arquivo(QStringLiteral("contrato.pdf"), pdf));
    EXPECT_EQ(a.ui().lblAnexoAdicionar->y(), 151);
    inserir(0, QStringLiteral("Vistoria: sala/cozinha"), arquivo(QStringLiteral("vistoria.png"), png()));
    EXPECT_EQ(a.ui().lblAnexoAdicionar->y(), 260);
    inserir(2, QStringLiteral("Anúncio"), {}, QStringLiteral("https://www.exemplo.com.br/imovel/7"));
    inserir(2, QStringLiteral("Planta"), {}, QStringLiteral("http://plantas.exemplo.com/7.pdf"));
    // Sorted by description, not by order of insertion. The picture went in as PNG and is listed
    // as JPG.
    EXPECT_EQ(guardados(), (QStringList{"LINK Anúncio", "PDF Contrato assinado", "LINK Planta", "JPG Vistoria: sala/cozinha"}));
    // Four cards, 95 apart: 8, 103, 198, 293.
    EXPECT_EQ(cartoes(), (QStringList{"8", "103", "198", "293"}));
    EXPECT_FALSE(a.ui().lblAnexoAdicionar->isVisibleTo(&a));
    EXPECT_TRUE(a.ui().pnAnexoAdicionar->isVisibleTo(&a));
    capturaSalvar(*p, QStringLiteral("locacao-anexos"));

    // Another page and back: the cards are built again, never twice.
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaContrato);
    EXPECT_TRUE(cartoes().isEmpty());
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAnexos);
    EXPECT_EQ(cartoes().size(), 4);

    // The PDF saved back is the file that went in; the picture is a JPEG named after the contract.
    ClientDataSet &ds = a.anexos();
    // Looks the row up by description, as IDs are handed out at run time. It moves the cursor of
    // the page's own dataset, and fromUtf8 is needed for accented names such as "Anúncio".
    const auto id = [&](const char *descricao) {
        ds.locate(QStringLiteral("DESCRICAO"), {QString::fromUtf8(descricao)});
        return ds.value(QStringLiteral("ID")).toInt();
    };
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoSalvar(id("Contrato assinado")); }));
    QFile salvo(pasta.filePath(QStringLiteral("salvo.bin")));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), pdf);
    // Closed so that the next save can write the same path and this object can be opened again on
    // the new content.
    salvo.close();
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoSalvar(id("Vistoria: sala/cozinha")); }));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    const QByteArray jpeg = salvo.readAll();
    EXPECT_TRUE(Anexos::JpegValido(jpeg));
    EXPECT_EQ(QImage::fromData(jpeg).size(), QSize(64, 48));
    // Index 1 is the second save, the picture. Both the colon and the slash of the description
    // became underscores, while the space stayed.
    EXPECT_EQ(nomesPropostos.value(1), QStringLiteral("501-Vistoria_ sala_cozinha.jpg")) << "no folder separators in the proposed name";

    // Opening: the PDF from a temporary file of its own, the link as stored.
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoVisualizar(id("Contrato assinado")); }));
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoVisualizar(id("Anúncio")); }));
    // Stops here unless both were opened, because the entries are indexed below in the order of
    // the calls: the PDF's file, then the link.
    ASSERT_EQ(abertos.size(), 2);
    QFile temporario(abertos[0].toLocalFile());
    ASSERT_TRUE(temporario.open(QIODevice::ReadOnly));
    EXPECT_EQ(temporario.readAll(), pdf);
    EXPECT_EQ(abertos[1], QUrl(QStringLiteral("https://www.exemplo.com.br/imovel/7")));

    // Editing the description; deleting after "Sim".
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoEditar(id("Planta")); }));
    a.ui().edtAnexoDescricao->setText(QStringLiteral("Planta baixa"));
    // The same OK handler that finishes an insertion stores an edited description.
    ASSERT_TRUE(ActionGuard::run([&] { a.btnAnexoOkClick(); }));
    // The answer is queued first because the question is asked inside AnexoExcluir.
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { a.AnexoExcluir(id("Anúncio")); }));
    EXPECT_EQ(guardados(), (QStringList{"PDF Contrato assinado", "LINK Planta baixa", "JPG Vistoria: sala/cozinha"}));
    // The remaining cards close up: the first position is taken again although the first card was
    // the one deleted.
    EXPECT_EQ(cartoes(), (QStringList{"8", "103", "198"}));
}

TEST_P(AnexosLocacaoTest, RefusedFilesAndLinksLeaveNothingStored)
{
    if (IsSkipped())
        return;
    // One byte over the limit: 5 of header plus LimiteBytes - 4. The header is a proper one, so
    // size is the only ground for refusal. The message expected below says 10,01 MB, which shows
    // the excess is rounded up instead of disappearing as 10,00.
    const QByteArray grande = QByteArray("%PDF-") + QByteArray(Anexos::LimiteBytes - 4, 'x');
    ASSERT_EQ(grande.size(), Anexos::LimiteBytes + 1);
    // caminho matters for kinds 0 and 1, link for kind 2. An empty link optional differs from an
    // empty text: it is queued as no text at all.
    const struct {
        int tipo;
        QString caminho;
        std::optional<QString> link;
        const char *mensagem; // nullptr: dropped without a word
    } casos[] = {
        {1, arquivo(QStringLiteral("grande.pdf"), grande), {}, "O arquivo tem 10,01 MB e o limite de um anexo é 10 MB."},
        {1, arquivo(QStringLiteral("pagina.pdf"), "<html>não é PDF</html>"), {}, "O arquivo escolhido não é um PDF."},
        {1, QString(), {}, "Arquivo não encontrado."},
        {0, arquivo(QStringLiteral("foto.jpg"), "%PDF-1.4 sem imagem"), {}, "O arquivo escolhido não é uma imagem."},
        {0, QString(), {}, nullptr},
        {2, QString(), QStringLiteral("http://"), nullptr},
        {2, QString(), QStringLiteral("exemplo"), nullptr},
        {2, QString(), std::nullopt, nullptr},
        // Without a dot nothing is kept; with one, anything but http or https is refused aloud.
        {2, QString(), QStringLiteral("javascript:alert(1)"), nullptr},
        {2, QString(), QStringLiteral("file:///etc/passwd"), nullptr},
        {2, QString(), QStringLiteral("javascript:window.close()"), "Informe um endereço que comece com http:// ou https://."},
        {2, QString(), QStringLiteral("file:///home/ana/planta.pdf"), "Informe um endereço que comece com http:// ou https://."},
        {2, QString(), QStringLiteral("http://intranet.local:99999/x"), "Informe um endereço que comece com http:// ou https://."},
    };
    for (const auto &c : casos) {
        const QStringList mensagens = inserir(c.tipo, QStringLiteral("Recusado"), c.caminho, c.link);
        // Only the beginning of the first message is compared. value(0) yields an empty string
        // when there was none, so a missing message fails the check instead of crashing it.
        if (c.mensagem)
            EXPECT_TRUE(mensagens.value(0).startsWith(QString::fromUtf8(c.mensagem))) << mensagens.join('|').toStdString();
        else
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_FALSE(pagina().ui().pnAnexo->isVisible());
    }
    EXPECT_TRUE(guardados().isEmpty());
    EXPECT_TRUE(cartoes().isEmpty());

    // What the page refuses, the server refuses too when it is sent another way.
    ClientDataSet &ds = pagina().anexos();
    for (const auto &[extensao, conteudo] : {std::pair{Anexos::Pdf, grande}, {Anexos::Link, QByteArray("javascript:alert(1)")},
                                            {QStringLiteral("EXE"), QByteArray("MZ")}}) {
        // The row is written straight into the dataset, past the page's handlers and their checks,
        // so that a refusal can only come from applying it.
        ds.append();
        ds.setValue(QStringLiteral("ID"), qint32(sm->Utils().ObterId(QStringLiteral("locacao_anexos"))));
        ds.setValue(QStringLiteral("LOCACAO_ID"), 1);
        ds.setValue(QStringLiteral("EXTENSAO"), extensao);
        ds.setValue(QStringLiteral("ANEXO"), conteudo);
        ds.post();
        EXPECT_THROW(DataSetAplicar(ds, QStringLiteral("recusado")), AppError) << extensao.toStdString();
        // Drops the refused row. Left pending, it would be sent again with the next case, whose
        // exception would then prove nothing about its own content.
        ds.cancelUpdates();
    }
    EXPECT_TRUE(guardados().isEmpty());
}

// A picture's card opens the attachment viewer, modal and maximised, on the stored picture itself
// (not the card's thumbnail); a click on it closes it and the page stays as it was.
TEST_P(AnexosLocacaoTest, APicturesCardOpensTheViewerOnTheStoredPicture)
{
    if (IsSkipped())
        return;
    // As its area registers it, without the area's other forms.
    Formularios::Registrar(QStringLiteral("TfrmAnexoVisualizar"), [] { return new TfrmAnexoVisualizar; });
    // The registration is shared by the whole process, so it is undone on every way out, including
    // the early return of a failed ASSERT.
    const auto esquecer = qScopeGuard([] { Formularios::Remover(QStringLiteral("TfrmAnexoVisualizar")); });
    // Wider than the card, red on the left and blue on the right.
    QImage fachada(640, 240, QImage::Format_RGB32);
    fachada.fill(QColor(200, 20, 20));
    for (int y = 0; y < fachada.height(); ++y)
        for (int x = fachada.width() / 2; x < fachada.width(); ++x)
            fachada.setPixelColor(x, y, QColor(20, 20, 200));
    inserir(0, QStringLiteral("Fachada"), arquivo(QStringLiteral("fachada.png"), png(fachada)));
    ASSERT_EQ(cartoes(), QStringList{"8"});
    ClientDataSet &ds = pagina().anexos();
    ASSERT_TRUE(ds.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("Fachada")}));
    // The picture label carries the row's ID in its name, read from the row that locate() has just
    // made current.
    auto *imagem = pagina().ui().scrollAnexosConteudo->findChild<QLabel *>(QStringLiteral("ImageAnexo") + ds.value(QStringLiteral("ID")).toString());
    ASSERT_NE(imagem, nullptr);

    QImage vista;
    bool maximizada = false;
    // Scheduled before the click because the viewer is modal: the click does not return until it
    // is closed, and the timer fires from the event loop running meanwhile. The picture and window
    // state are copied out here, while the viewer still exists.
    QTimer::singleShot(0, [&] {
        if (auto *visualizar = qobject_cast<TfrmAnexoVisualizar *>(QApplication::activeModalWidget())) {
            vista = visualizar->foto();
            maximizada = visualizar->isMaximized();
            QTest::mouseClick(visualizar->ui().imgFoto, Qt::LeftButton, {}, QPoint(3, 3));
            return;
        }
        // Whatever else was shown must not hold the test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
    });
    const qsizetype antes = prompts->texts().size();
    QTest::mouseClick(imagem, Qt::LeftButton, {}, imagem->rect().center());
    EXPECT_EQ(textosDesde(antes), QStringList());
    ASSERT_FALSE(vista.isNull()) << "the viewer was shown";
    EXPECT_EQ(vista.size(), QSize(640, 240));
    // Stored as JPEG: the colours come back near, not exact.
    const auto perto = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 && std::abs(a.blue() - b.blue()) < 30;
    };
    // The halves meet at x = 320. Sampling at 100 and 540 keeps well away from the seam, where
    // JPEG blends the colours, and finding red left and blue right also rules out a mirrored
    // picture.
    EXPECT_TRUE(perto(vista.pixelColor(100, 120), QColor(200, 20, 20)));
    EXPECT_TRUE(perto(vista.pixelColor(540, 120), QColor(20, 20, 200)));
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closed by the click";
    EXPECT_TRUE(abertos.isEmpty()) << "a picture is not handed to the desktop";
    EXPECT_EQ(cartoes(), QStringList{"8"});
}

// TEST_P bodies run only once their suite is instantiated, so without this line none of the above
// would execute.
TAVREL_ON_BOTH_DATABASES(AnexosLocacaoTest);

} // namespace

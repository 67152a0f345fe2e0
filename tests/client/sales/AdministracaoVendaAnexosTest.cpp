// A sale's attachments through the administration form, offscreen on a real server over TCP, on
// both databases: a PDF stored and saved back byte for byte, a picture stored as JPEG, links refused
// unless http(s) with a dotted host, the cards rebuilt after a delete, and what opens on a click.
#include "client/attachments/AnexosPagina.h"
#include "tests/client/sales/AdministracaoVendaTeste.h"
#include "ui_AnexosPagina.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class AdministracaoVendaAnexosTest : public AdministracaoVendaTeste {
protected:
    void anexosAbrir()
    {
        painel();
        localizar(1001);
        form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDocumentacao);
        QApplication::processEvents();
        pagina().ArquivoAbrir = [this](const QString &, const QString &) { return escolhido; };
        pagina().ArquivoSalvar = [this](const QString &, const QString &, const QString &) { return destino; };
        pagina().UrlAbrir = [this](const QUrl &url) {
            abertos << url;
            return true;
        };
    }
    AnexosPagina &pagina() const { return form->anexosPagina(); }
    QString arquivo(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    // "Inserir novo anexo", a kind chosen, the content given by the file or link answers, the
    // description typed, OK.
    void inserir(int tipo, const QString &descricao)
    {
        ActionGuard::run([&] { pagina().btnAnexoInserirClick(); });
        pagina().ui().cboAnexoTipo->setCurrentIndex(tipo);
        ActionGuard::run([&] { pagina().btnAnexoTipoOkClick(); });
        if (!pagina().ui().pnAnexo->isVisible())
            return;
        pagina().ui().edtAnexoDescricao->setText(descricao);
        ActionGuard::run([&] { pagina().btnAnexoOkClick(); });
    }
    QStringList cartoes() const
    {
        QStringList nomes;
        for (const QFrame *c : pagina().ui().scrollAnexosConteudo->findChildren<QFrame *>())
            if (c->objectName().startsWith(QLatin1String("panelAnexoContainer")))
                nomes << c->findChild<QLabel *>(QStringLiteral("labelAnexo") + c->objectName().mid(19))->text();
        return nomes;
    }
    qint32 anexoId(const QString &descricao)
    {
        return valor(QStringLiteral("SELECT id FROM venda_anexos WHERE descricao = '%1'").arg(descricao)).toInt();
    }

    QTemporaryDir pasta;
    QString escolhido, destino;
    QList<QUrl> abertos;
};

TEST_P(AdministracaoVendaAnexosTest, APdfAPictureAndALinkAreStoredShownSavedAndDeleted)
{
    contratosCriar();
    anexosAbrir();
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\0') + QByteArray("\xFF\xFE binário\n%%EOF");
    escolhido = arquivo(QStringLiteral("escritura.pdf"), pdf);
    inserir(1, QStringLiteral("Escritura"));
    QImage foto(120, 90, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    escolhido = pasta.filePath(QStringLiteral("fachada.png"));
    foto.save(escolhido, "PNG");
    inserir(0, QStringLiteral("Fachada"));
    prompts->enqueueText(QStringLiteral("https://www.exemplo.com.br/planta"));
    inserir(2, QStringLiteral("Planta no site"));
    EXPECT_EQ(cartoes(), (QStringList{"Escritura", "Fachada", "Planta no site"}));

    EXPECT_EQ(valor(QStringLiteral("SELECT anexo FROM venda_anexos WHERE extensao = 'PDF'")).toByteArray(), pdf) << "byte for byte";
    EXPECT_TRUE(valor(QStringLiteral("SELECT anexo FROM venda_anexos WHERE extensao = 'JPG'")).toByteArray().startsWith("\xFF\xD8"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT venda_id, extensao FROM venda_anexos ORDER BY descricao")),
              (QStringList{"1001 PDF", "1001 JPG", "1001 LINK"}));

    // Saved where the user says, as stored; the PDF opens from a file of its own, the link as it is.
    destino = pasta.filePath(QStringLiteral("copia.pdf"));
    ActionGuard::run([&] { pagina().AnexoSalvar(anexoId(QStringLiteral("Escritura"))); });
    QFile copia(destino);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), pdf);
    ActionGuard::run([&] { pagina().AnexoVisualizar(anexoId(QStringLiteral("Escritura"))); });
    ActionGuard::run([&] { pagina().AnexoVisualizar(anexoId(QStringLiteral("Planta no site"))); });
    ASSERT_EQ(abertos.size(), 2);
    QFile aberto(abertos[0].toLocalFile());
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), pdf);
    aberto.remove();
    EXPECT_EQ(abertos[1], QUrl(QStringLiteral("https://www.exemplo.com.br/planta")));

    // A description edited; a card deleted after "Sim": the cards read again.
    ActionGuard::run([&] { pagina().AnexoEditar(anexoId(QStringLiteral("Fachada"))); });
    EXPECT_EQ(pagina().ui().lblAnexoTitulo->text(), QStringLiteral("Editando anexo..."));
    pagina().ui().edtAnexoDescricao->setText(QStringLiteral("Fachada norte"));
    ActionGuard::run([&] { pagina().btnAnexoOkClick(); });
    const qint32 escritura = anexoId(QStringLiteral("Escritura"));
    prompts->enqueue(PromptButton::No);
    ActionGuard::run([&] { pagina().AnexoExcluir(escritura); });
    EXPECT_EQ(cartoes(), (QStringList{"Escritura", "Fachada norte", "Planta no site"}));
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { pagina().AnexoExcluir(escritura); });
    EXPECT_EQ(cartoes(), (QStringList{"Fachada norte", "Planta no site"}));
    EXPECT_EQ(pagina().ui().scrollAnexosConteudo->findChild<QFrame *>(QStringLiteral("panelAnexoContainer%1").arg(escritura)), nullptr);
    EXPECT_EQ(linhas(QStringLiteral("SELECT descricao FROM venda_anexos ORDER BY descricao")), (QStringList{"Fachada norte", "Planta no site"}));
}

// The menu of a card's picture edits, saves or deletes that card's attachment, wherever the data
// set's cursor stands (after the cards are built it is on the last one).
TEST_P(AdministracaoVendaAnexosTest, ACardPicturesMenuActsOnItsOwnAttachment)
{
    contratosCriar();
    anexosAbrir();
    for (const auto &[descricao, link] : {std::pair{"Anúncio", "https://www.exemplo.com.br/anuncio"}, {"Planta", "https://www.exemplo.com.br/planta"}}) {
        prompts->enqueueText(QString::fromUtf8(link));
        inserir(2, QString::fromUtf8(descricao));
    }
    ASSERT_EQ(cartoes(), (QStringList{"Anúncio", "Planta"}));
    const qint32 anuncio = anexoId(QStringLiteral("Anúncio"));
    auto *imagem = pagina().ui().scrollAnexosConteudo->findChild<QLabel *>(QStringLiteral("ImageAnexo%1").arg(anuncio));
    ASSERT_NE(imagem, nullptr);
    QStringList itens;
    for (const QAction *a : imagem->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{"&Editar anexo", "&Salvar anexo", "&Excluir anexo"}));
    const auto item = [&](int k) { imagem->actions().at(k)->trigger(); };

    item(1); // a link is saved by opening it
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://www.exemplo.com.br/anuncio"))});
    item(0);
    EXPECT_TRUE(pagina().ui().pnAnexo->isVisible());
    EXPECT_EQ(pagina().ui().edtAnexoDescricao->text(), QStringLiteral("Anúncio"));
    ActionGuard::run([&] { pagina().btnAnexoCancelarClick(); });
    prompts->enqueue(PromptButton::Yes);
    item(2);
    EXPECT_EQ(cartoes(), QStringList{"Planta"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT descricao FROM venda_anexos")), QStringList{"Planta"});
}

TEST_P(AdministracaoVendaAnexosTest, WhatIsNotAPictureAPdfOrAWebLinkIsRefused)
{
    contratosCriar();
    anexosAbrir();
    const struct {
        int tipo;
        QString arquivo; // for a file kind; else the link typed
        const char *mensagem; // nullptr: dropped without a word
    } casos[] = {
        // The bare prefix or a text without a dot creates nothing; a dotted one that is not http(s)
        // is refused aloud.
        {2, QStringLiteral("http://"), nullptr},
        {2, QStringLiteral("http://intranet"), nullptr},
        {2, QStringLiteral("file:///etc/passwd"), nullptr},
        {2, QStringLiteral("file:///home/ana/escritura.pdf"), "Informe um endereço que comece com http:// ou https://."},
        {1, QStringLiteral("nota.txt"), "O arquivo escolhido não é um PDF."},
        {0, QStringLiteral("nota.txt"), "O arquivo escolhido não é uma imagem."},
        {1, QString(), "Arquivo não encontrado."},
    };
    const QString texto = arquivo(QStringLiteral("nota.txt"), "apenas texto");
    for (const auto &caso : casos) {
        if (caso.tipo == 2)
            prompts->enqueueText(caso.arquivo);
        escolhido = caso.arquivo.isEmpty() ? QString() : texto;
        const qsizetype inicio = prompts->texts().size();
        inserir(caso.tipo, QStringLiteral("Recusado"));
        // The link's own question is not a message.
        QStringList mensagens = textosDesde(inicio);
        mensagens.removeAll(QStringLiteral("Insira o seu link:"));
        const std::string nome = caso.arquivo.toStdString();
        if (caso.mensagem) {
            ASSERT_EQ(mensagens.size(), 1) << nome;
            EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(caso.mensagem))) << mensagens[0].toStdString();
        } else {
            EXPECT_TRUE(mensagens.isEmpty()) << nome << ": " << mensagens.join('|').toStdString();
        }
        EXPECT_FALSE(pagina().ui().pnAnexo->isVisible()) << nome;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_anexos")).toInt(), 0);
    EXPECT_TRUE(cartoes().isEmpty());
    EXPECT_TRUE(pagina().ui().lblAnexoAdicionar->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Databases, AdministracaoVendaAnexosTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace

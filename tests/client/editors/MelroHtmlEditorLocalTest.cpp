// The HTML editor form without a server: the markup it inserts, the preview page, the pages kept
// in step and the question before the page editor drops what it cannot keep.
#include "client/editors/MelroHtmlEditor.h"
#include "client/editors/MelroHtmlEditorRegras.h"
#include "client/controls/dd_HTMLEditor.h"
#include "platform/core/ScriptedPrompts.h"
#include "ui_MelroHtmlEditor.h"

#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(MelroHtmlEditorRegras, InsertedMarkupAndThePreviewPage)
{
    // The filler of an empty cell is the no-break space character itself. The page editor writes
    // it as &nbsp; when its markup is read back, which is why the table test further down expects
    // the entity.
    const QString n = QString(QChar(QChar::Nbsp));
    EXPECT_EQ(MelroHtmlEditorRegras::Tabela(2, 3),
              "<table border=\"1\">\n<tbody>\n<tr><td>" + n + "</td><td>" + n + "</td><td>" + n + "</td></tr>\n<tr><td>" + n
                  + "</td><td>" + n + "</td><td>" + n + "</td></tr>\n</tbody>\n</table>");
    // Both the address and the text are escaped, the quotes too, since a bare one would end the
    // href attribute early. The last argument alone decides whether target is written.
    EXPECT_EQ(MelroHtmlEditorRegras::Link("https://www.imob.com.br/?a=1&b=\"2\"", "ver <fotos>", true),
              "<a href=\"https://www.imob.com.br/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">ver &lt;fotos&gt;</a>");
    EXPECT_EQ(MelroHtmlEditorRegras::Link("https://www.imob.com.br", "site", false), "<a href=\"https://www.imob.com.br\">site</a>");
    // Without a text there is no link at all, even with a valid address.
    EXPECT_EQ(MelroHtmlEditorRegras::Link("https://www.imob.com.br", "", true), "");
    EXPECT_EQ(MelroHtmlEditorRegras::Titulo(3, "Sala & cozinha"), "<H3>Sala &amp; cozinha</H3>");

    const QByteArray pagina = MelroHtmlEditorRegras::PaginaPreview(" imobacme.com.br ", "<p>Olá</p>");
    EXPECT_EQ(pagina.toStdString(),
              "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pt\" lang=\"pt-br\">\n"
              "<head>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
              "<title>Preview Web</title>\n"
              "<link href=\"https://www.imobacme.com.br/stylesheets/estilo.css\" media=\"screen\" rel=\"stylesheet\" type=\"text/css\" />\n"
              "<style type=\"text/css\">\n"
              "/* Colocar o body em branco para os casos de site com fundo preto */\n"
              "body { background: #FFF; }\n"
              "</style>\n"
              "</head>\n"
              "<body>\n"
              "<p>Ol\xc3\xa1</p>\n"
              "</body>\n"
              "</html>\n");
}

class MelroHtmlEditorLocalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application must exist before the first widget is created.
        aplicacaoJanelas();
        editor = std::make_unique<TfrmMelroHtmlEditor>();
    }
    void mostrar(const QString &html)
    {
        // The markup is set before the form is shown, because it decides which page the form opens
        // on.
        editor->HtmlCodigoDefinir(html);
        editor->show();
    }
    Ui::TfrmMelroHtmlEditor &ui() { return editor->ui(); }
    QString pagina() { return ui().HTMLEditor->HTMLText().join('\n'); }
    // The positions count characters of the displayed text, not of the markup. The first
    // setPosition also moves the anchor, and the second keeps it, so the range between them is
    // selected. textCursor() returns a copy, which has no effect until it is set back.
    void selecionar(int inicio, int fim)
    {
        QTextCursor c = ui().HTMLEditor->editor().textCursor();
        c.setPosition(inicio);
        c.setPosition(fim, QTextCursor::KeepAnchor);
        ui().HTMLEditor->editor().setTextCursor(c);
    }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TfrmMelroHtmlEditor> editor;
};

TEST_F(MelroHtmlEditorLocalTest, TheSourceAndThePageKeepInStep)
{
    mostrar(QStringLiteral("<p>Casa</p>"));
    // Index 0 is the page and index 1 the source. Switching between them carries the text across,
    // so each edit below is checked after a switch.
    EXPECT_EQ(ui().pagerHtmlEditor->currentIndex(), 0);
    EXPECT_TRUE(ui().HTMLEditor->Editavel());
    EXPECT_EQ(pagina(), "<p>Casa</p>");
    ui().pagerHtmlEditor->setCurrentIndex(1);
    ui().memoCodigoFonte->setPlainText(QStringLiteral("<p>Casa <b>nova</b></p>"));
    ui().pagerHtmlEditor->setCurrentIndex(0);
    EXPECT_EQ(pagina(), "<p>Casa <b>nova</b></p>");
    EXPECT_TRUE(ui().HTMLEditor->Editavel());
    // Characters 0 to 4 are "Casa". The bold word came from the source and the italic one from the
    // page, and the result must hold both.
    selecionar(0, 4);
    ui().HTMLEditor->Italic();
    ui().pagerHtmlEditor->setCurrentIndex(1);
    EXPECT_EQ(ui().memoCodigoFonte->toPlainText(), "<p><i>Casa</i> <b>nova</b></p>");
    EXPECT_EQ(editor->HtmlCodigo(), "<p><i>Casa</i> <b>nova</b></p>");
    // Markup that the page editor can keep is carried over without a question.
    EXPECT_EQ(prompts->texts(), QStringList());
}

TEST_F(MelroHtmlEditorLocalTest, MarkupThePageEditorCannotKeepIsNotDroppedWithoutAsking)
{
    const QString video = QStringLiteral("<p>Tour:</p>\n<iframe src=\"https://video.exemplo/1\"></iframe>");
    mostrar(video);
    EXPECT_EQ(ui().pagerHtmlEditor->currentIndex(), 1) << "opens on the source";
    // The answer is queued before the switch, because the question is asked while the page is
    // changing.
    prompts->enqueue(PromptButton::No);
    ui().pagerHtmlEditor->setCurrentIndex(0);
    EXPECT_EQ(prompts->texts().value(0), "O código Html tem o que o editor não mantém (iframe).\r\n"
                                         "Ao editar a página isso será perdido. Deseja continuar?");
    // After No the form is back on the source with the markup untouched, and HtmlCodigo still
    // returns the iframe.
    EXPECT_EQ(ui().pagerHtmlEditor->currentIndex(), 1);
    EXPECT_EQ(ui().memoCodigoFonte->toPlainText(), video);
    EXPECT_EQ(editor->HtmlCodigo(), video);
    prompts->enqueue(PromptButton::Yes);
    ui().pagerHtmlEditor->setCurrentIndex(0);
    EXPECT_EQ(ui().pagerHtmlEditor->currentIndex(), 0);
    // After Yes the page holds only what the editor keeps, so the iframe is gone and the paragraph
    // stays.
    EXPECT_EQ(pagina(), "<p>Tour:</p>");
}

TEST_F(MelroHtmlEditorLocalTest, TablesLinksAndHeadingsGoIntoThePage)
{
    mostrar(QStringLiteral("<p>Venha ver</p>"));
    ui().actTabela->trigger();
    EXPECT_TRUE(ui().pnTabelaConfigurar->isVisible());
    // Only 1 to 9: "10" becomes "1".
    ui().edtTabelaLinha->clear();
    // Typed key by key because an input validator acts on keystrokes, while setText bypasses it.
    // The 1 is accepted and the 0 refused.
    QTest::keyClicks(ui().edtTabelaLinha, "10");
    EXPECT_EQ(ui().edtTabelaLinha->text(), "1");
    // One empty count is enough to stop the insertion: the panel stays open and the page is
    // unchanged, although the row count is valid.
    ui().edtTabelaColuna->clear();
    QTest::mouseClick(ui().btnTabelaConfirmar, Qt::LeftButton);
    EXPECT_TRUE(ui().pnTabelaConfigurar->isVisible()) << "an empty count inserts nothing";
    EXPECT_EQ(pagina(), "<p>Venha ver</p>");
    ui().edtTabelaLinha->setText(QStringLiteral("2"));
    ui().edtTabelaColuna->setText(QStringLiteral("3"));
    // The table goes in at the cursor, so the cursor is moved behind the paragraph first.
    ui().HTMLEditor->editor().moveCursor(QTextCursor::End);
    QTest::mouseClick(ui().btnTabelaConfirmar, Qt::LeftButton);
    EXPECT_FALSE(ui().pnTabelaConfigurar->isVisible());
    EXPECT_EQ(pagina(), "<p>Venha ver</p>\n<table border=\"1\">\n<tbody>\n"
                        "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\n"
                        "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\n</tbody>\n</table>");

    ui().HTMLEditor->setHTMLText({QStringLiteral("<p>Venha ver</p>")});
    ui().HTMLEditor->Edit();
    // Moving the cursor to the end also leaves nothing selected, which is the case tried first.
    // Unlike the table panel, the link panel closes when there is nothing to insert.
    ui().HTMLEditor->editor().moveCursor(QTextCursor::End);
    ui().actLink->trigger();
    EXPECT_EQ(ui().edtLink->text(), "https://www.");
    QTest::mouseClick(ui().btnLinkOk, Qt::LeftButton);
    EXPECT_FALSE(ui().pnLink->isVisible()) << "no selection: nothing inserted, the panel closes";
    EXPECT_EQ(pagina(), "<p>Venha ver</p>");
    // Characters 6 to 9 are "ver". The selected text becomes the text of the link, and the words
    // around it stay as they were.
    selecionar(6, 9);
    ui().actLink->trigger();
    ui().edtLink->setText(QStringLiteral("https://www.imobacme.com.br/casa"));
    ui().ckbLinkNovaJanela->setChecked(true);
    QTest::mouseClick(ui().btnLinkOk, Qt::LeftButton);
    EXPECT_EQ(pagina(), "<p>Venha <a href=\"https://www.imobacme.com.br/casa\" target=\"_blank\">ver</a></p>");

    ui().HTMLEditor->setHTMLText({QStringLiteral("<p>Destaques</p>")});
    ui().HTMLEditor->Edit();
    selecionar(0, 9);
    // The handler is called directly with entry 2, which gives a level 2 heading. The selected
    // paragraph is replaced, not nested inside the heading, and the box returns to entry 0
    // afterwards.
    editor->cboTituloCloseUp(2);
    EXPECT_EQ(pagina(), "<h2>Destaques</h2>");
    EXPECT_EQ(ui().cboTitulo->currentIndex(), 0);
}

} // namespace

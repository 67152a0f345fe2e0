// The HTML editor form on the property's web description, on a real server over TCP, on both
// databases: a description only looked at stays as it was; a changed one is posted with the text of
// the page last edited, and the property screen's save writes it.
#include "client/editors/MelroHtmlEditor.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/search/PesquisaTeste.h"
#include "ui_MelroHtmlEditor.h"

#include <QTextEdit>

namespace {

class MelroHtmlEditorTest : public PesquisaTeste {
protected:
    void SetUp() override
    {
        PesquisaTeste::SetUp();
        if (IsSkipped())
            return;
        imovelCriar(1, {{"descricaosite", "<p>Casa com <b>quintal</b></p>"}});
        entrar(QStringLiteral("MARIA"), senhaUsuario());
    }
    ClientDataSet &imovel()
    {
        ClientDataSet &i = modulos->DMC().dataSet(QStringLiteral("cdsImovel"));
        if (!i.isActive())
            i.open();
        EXPECT_TRUE(i.locate(QStringLiteral("ID"), {1}));
        return i;
    }
    std::unique_ptr<TfrmMelroHtmlEditor> editor()
    {
        auto e = std::make_unique<TfrmMelroHtmlEditor>();
        e->HtmlCodigoDataSet = &imovel();
        e->HtmlCodigoField = QStringLiteral("DESCRICAOSITE");
        e->DominioCss = QStringLiteral("imobacme.com.br");
        e->HtmlCodigoDefinir(imovel().value(QStringLiteral("DESCRICAOSITE")).toString());
        e->show();
        return e;
    }
};

TEST_P(MelroHtmlEditorTest, TheDescriptionIsPostedOnlyWhenChanged)
{
    {
        auto e = editor();
        e->ui().pagerHtmlEditor->setCurrentIndex(1);
        e->ui().pagerHtmlEditor->setCurrentIndex(0);
        e->close();
    }
    EXPECT_EQ(imovel().state(), ClientDataSet::State::Browse);
    EXPECT_EQ(imovel().changeCount(), 0) << "a description only looked at is not rewritten";

    {
        auto e = editor();
        e->ui().pagerHtmlEditor->setCurrentIndex(1);
        e->ui().memoCodigoFonte->setPlainText(QStringLiteral("<h2>Casa</h2>\n<p>Com <b>quintal</b> e piscina</p>"));
        e->close();
    }
    EXPECT_EQ(imovel().state(), ClientDataSet::State::Browse);
    EXPECT_EQ(imovel().changeCount(), 1);
    EXPECT_EQ(imovel().value(QStringLiteral("DESCRICAOSITE")).toString(), "<h2>Casa</h2>\n<p>Com <b>quintal</b> e piscina</p>");
    EXPECT_EQ(valor("SELECT descricaosite FROM imovels WHERE id = 1").toString(), "<p>Casa com <b>quintal</b></p>")
        << "posted, not applied: the property screen saves it";
    EXPECT_EQ(imovel().applyUpdates(0), 0);
    EXPECT_EQ(valor("SELECT descricaosite FROM imovels WHERE id = 1").toString(), "<h2>Casa</h2>\n<p>Com <b>quintal</b> e piscina</p>");

    // Changed on the page: the page's markup is what is written.
    {
        auto e = editor();
        QTextCursor c = e->ui().HTMLEditor->editor().textCursor();
        c.movePosition(QTextCursor::End);
        e->ui().HTMLEditor->editor().setTextCursor(c);
        e->ui().HTMLEditor->editor().insertPlainText(QStringLiteral(" aquecida"));
        e->close();
    }
    EXPECT_EQ(imovel().value(QStringLiteral("DESCRICAOSITE")).toString(),
              "<h2>Casa</h2>\n<p>Com <b>quintal</b> e piscina aquecida</p>");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(MelroHtmlEditorTest);

} // namespace

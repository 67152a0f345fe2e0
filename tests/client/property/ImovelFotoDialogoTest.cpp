// The gallery's photo dialog: with the agency's preview setting the file under the cursor is shown
// beside the list, decoded at the preview's size; without it the dialog has no preview.
#include "client/property/ImovelFotoDialogo.h"
#include "tests/support/JanelasTeste.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ImovelFotoDialogoTest, ThePreviewShowsThePictureUnderTheCursorScaledOrSaysThereIsNone)
{
    // Qt needs an application object before a widget or pixmap can exist, so this comes before the
    // dialog is built.
    aplicacaoJanelas();
    QTemporaryDir pasta;
    QImage foto(3000, 2000, QImage::Format_RGB32);
    foto.fill(QColor(90, 160, 230));
    const QString grande = pasta.filePath("fachada.jpg");
    ASSERT_TRUE(foto.save(grande, "JPG"));
    QImage pequena(100, 50, QImage::Format_RGB32);
    pequena.fill(Qt::green);
    const QString pequenaArquivo = pasta.filePath("detalhe.jpg");
    ASSERT_TRUE(pequena.save(pequenaArquivo, "JPG"));
    // The name ends in .jpg but the content is text, so the preview has to be decided by decoding
    // and not by the extension.
    QFile texto(pasta.filePath("nota.jpg"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não é uma foto");
    texto.close();

    ImovelFotoDialogo dialogo(nullptr, true);
    ASSERT_TRUE(dialogo.Previa());
    EXPECT_EQ(dialogo.fileMode(), QFileDialog::ExistingFiles);
    dialogo.PreviaMostrar(grande);
    // The width is the limit here: 2000 x 220 / 3000 is 146.67, and the expected height drops the
    // fraction to 146.
    EXPECT_EQ(dialogo.Previa()->pixmap().size(), QSize(220, 146)) << "3000 x 2000 fits the preview keeping its proportions";
    dialogo.PreviaMostrar(pequenaArquivo);
    EXPECT_EQ(dialogo.Previa()->pixmap().size(), QSize(100, 50)) << "a small picture is not enlarged";
    // A file that is no picture, a folder and a path that does not exist. The small picture was
    // showing just before, so the first round also proves that an old pixmap is cleared.
    for (const QString &nenhuma : {texto.fileName(), pasta.path(), pasta.filePath("sumiu.jpg")}) {
        dialogo.PreviaMostrar(nenhuma);
        EXPECT_TRUE(dialogo.Previa()->pixmap().isNull()) << nenhuma.toStdString();
        EXPECT_EQ(dialogo.Previa()->text(), "Sem visualização");
    }
    EXPECT_FALSE(ImovelFotoDialogo(nullptr, false).Previa());
}

} // namespace

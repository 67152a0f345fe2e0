// The gallery's rules without a window: the addresses a user may store, the video id of a short
// link, the player page and e-mail lines, the slide show's zoom.
#include "client/property/ImovelMultimidia.h"
#include "platform/core/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ImovelMultimidia;

TEST(ImovelMultimidiaTest, OnlyShortLinksGiveAVideoId)
{
    // A default-built VideoSite carries the public addresses. Against it, the query after the id
    // is cut off, the long watch address gives no id, and neither does "curto", with 5 characters
    // instead of 11.
    const VideoSite site;
    struct Caso {
        const char *endereco;
        const char *id;
    } casos[] = {
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"http://youtu.be/dQw4w9WgXcQ?t=10", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", ""},
        {"https://youtu.be/curto", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VideoId(QString::fromLatin1(c.endereco), site), QString::fromLatin1(c.id)) << c.endereco;
}

TEST(ImovelMultimidiaTest, OnlyWebAddressesAreStored)
{
    // No value means that the address is accepted. The last case shows that the scheme is compared
    // without regard to case.
    for (const char *aceito : {"https://youtu.be/dQw4w9WgXcQ", "http://tour.exemplo.com.br/360?sala=1", "HTTPS://Exemplo.com/a"})
        EXPECT_EQ(EnderecoRecusa(QString::fromLatin1(aceito)), std::nullopt) << aceito;
    // Another scheme, a quote, a space, no scheme, no host and an empty text are all refused with
    // the same message.
    for (const char *recusado : {"javascript:alert(1)", "file:///x.sh", "https://exemplo.com/\"onload=\"x", "https://exemplo.com/a b",
                                 "exemplo.com", "https://", ""})
        EXPECT_EQ(EnderecoRecusa(QString::fromLatin1(recusado)), EnderecoMensagem) << recusado;
}

TEST(ImovelMultimidiaTest, PlayerPageAndEmailLinesEscapeTheStoredText)
{
    const VideoSite site;
    const QString video = PlayerPagina(CategoriaVideo, "https://youtu.be/dQw4w9WgXcQ", site);
    EXPECT_TRUE(video.contains("src=\"https://www.youtube.com/embed/dQw4w9WgXcQ\"></iframe>"));
    EXPECT_TRUE(video.contains("<title>Vídeos</title>"));
    // EnderecoRecusa() would refuse an address with a quote, yet the page escapes it as well: &
    // becomes &amp; and the quote &quot;, so a stored text cannot end the src attribute early.
    const QString link = PlayerPagina(CategoriaLink, "https://exemplo.com/?a=1&b=\"2\"", site);
    EXPECT_TRUE(link.contains("src=\"https://exemplo.com/?a=1&amp;b=&quot;2&quot;\"></iframe>"));
    // The link's line starts with a carriage return and the photo's does not; whoever joins the
    // lines depends on that.
    EXPECT_EQ(EmailLinhaLink("https://exemplo.com/tour", "Tour <360>"), "\rVídeo: <a href=\"https://exemplo.com/tour\"> Tour &lt;360&gt; </a>");
    EXPECT_EQ(EmailLinhaFoto("Imovel101-2.jpg", "Sala"), "Foto: Imovel101-2.jpg - Sala");
}

TEST(ImovelMultimidiaTest, TheVideoSiteComesFromTheIniWithThePublicDefaults)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("Tavrel.ini");
    IniFile ini = IniFile::load(arquivo);
    // One key is set. The {id} in it is replaced by the video's id, while the two addresses left
    // out of the INI keep their defaults.
    ini.setValue("Video", "Miniatura", "http://127.0.0.1:8080/vi/{id}.jpg");
    const VideoSite site = VideoSite::Ler(ini);
    EXPECT_EQ(site.MiniaturaEndereco("dQw4w9WgXcQ"), "http://127.0.0.1:8080/vi/dQw4w9WgXcQ.jpg");
    EXPECT_EQ(site.curto, VideoSite().curto);
    EXPECT_EQ(site.embutir, VideoSite().embutir);
}

TEST(ImovelMultimidiaTest, TheSlideShowZoomsToThreeQuartersThenAClickedPhotoToItsOwnSize)
{
    // The width is 1000 x 3 / 4 = 750.
    EXPECT_EQ(ZoomInicial({1000, 702}), QSize(750, 525));
    struct Caso {
        // The expected zoom equals the photo in all six cases, also when the photo is wider than
        // the viewer (2000 in 1600) or the viewer is 1 x 1, so the viewer's size sets no limit.
        QSize foto, visor, zoom;
    } casos[] = {
        {{800, 600}, {1600, 900}, {800, 600}},
        {{2000, 500}, {1600, 900}, {2000, 500}},
        {{600, 900}, {1600, 900}, {600, 900}},
        {{1001, 2}, {1600, 900}, {1001, 2}},
        {{5, 2}, {1, 1}, {5, 2}},
        {{3, 2}, {1, 1}, {3, 2}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ZoomFoto(c.foto, c.visor), c.zoom) << c.foto.width() << "x" << c.foto.height();
}

} // namespace

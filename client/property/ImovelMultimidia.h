#pragma once

#include <QSize>
#include <QString>
#include <optional>

class IniFile;

// The rules of a property's gallery that are not about the screen: which rows are videos or links,
// the addresses a user may store, the video id of a short link, the player page and the e-mail
// lines, the slide show's zoom.
namespace ImovelMultimidia {

inline const QString CategoriaVideo = QStringLiteral("Vídeo YouTube");
inline const QString CategoriaLink = QStringLiteral("Link");
inline const QString CategoriaFotos = QStringLiteral("Fotos");

// A video or link row keeps the address where a photo keeps its picture.
bool VideoOuLink(const QString &categoria);

// The video site's addresses, from the client's INI section [Video] (Curto, Miniatura, Embutir);
// the site's public ones by default. "{id}" in Miniatura stands for the video id.
struct VideoSite {
    QString curto = QStringLiteral("https://youtu.be/");
    QString miniatura = QStringLiteral("https://img.youtube.com/vi/{id}/default.jpg");
    QString embutir = QStringLiteral("https://www.youtube.com/embed/");
    static VideoSite Ler(const IniFile &ini);
    QString MiniaturaEndereco(const QString &id) const;
};

// The 11 characters after the short-link prefix: the prefix with the secure scheme, or with the
// plain one when the address holds that. Empty for an address of another form.
QString VideoId(const QString &endereco, const VideoSite &site);

// Only web addresses are stored (the player shows them and "Abrir no navegador" opens them): the
// refusal's message, or nothing for an address that may be stored.
std::optional<QString> EnderecoRecusa(const QString &endereco);
inline const QString EnderecoMensagem = QStringLiteral("Informe um endereço que comece com http:// ou https://.");

// The player page of a video (its embedded address) or a link (the address itself).
QString PlayerPagina(const QString &categoria, const QString &endereco, const VideoSite &site);
// The message lines of the e-mail composer: a video or link as an anchor, a photo by its attachment.
QString EmailLinhaLink(const QString &endereco, const QString &descricao);
QString EmailLinhaFoto(const QString &arquivo, const QString &descricao);

// The slide show's zoom: on showing, three quarters of the viewer in whole pixels; a clicked picture
// at its own size (the side that overflows the viewer's proportion keeps the picture's own length).
QSize ZoomInicial(QSize visor);
QSize ZoomFoto(QSize foto, QSize visor);

} // namespace ImovelMultimidia

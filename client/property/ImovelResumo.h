#pragma once

#include <QString>

class ClientDataSet;

// The pages a property publishes: the summary of its features page, the links to its page on the
// agency's web site and the preview of its web description. Every text of the record is escaped
// and a link only goes out as http(s): a property may come in through the agency's site.
namespace ImovelResumo {

struct Opcoes {
    QString siteDominio;          // SITEDOMINIO
    bool exibirEndereco = false;  // IMOVELEXIBIRENDERECO "Sim"
    bool enderecoPermitido = true; // the shown property's address may be displayed
};

// "http://www.<domain>/<id>/<neighbourhood in lower case without blanks>/imovel.html".
QString SiteLink(const QString &dominio, qint32 id, const QString &bairro);
// The same with the neighbourhood's accents and punctuation removed, as the e-mail list sends it.
QString EmailLink(const QString &dominio, qint32 id, const QString &bairro);
// A partner-network listing: "<host>/<account>/ficha-do-imovel/<id>.html".
QString RedeLink(const QString &host, const QString &conta, qint32 id);

// The summary of the current property with its feature selections (read from the first to the
// last; the cursor is put back).
QString ImovelResumoHtmlGerar(const ClientDataSet &imovel, ClientDataSet &caracteristicas, const Opcoes &opcoes);

// The preview of the web description: DESCRICAOSITE as the agency's site would show it, under the
// site's style sheet, on a white page.
QString SitePreviewGerar(const QString &descricaoSite, const QString &dominio);

// True for an address the desktop's browser may open: http or https.
bool EnderecoWeb(const QString &endereco);

} // namespace ImovelResumo

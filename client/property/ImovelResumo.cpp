/*
 * Builds the HTML summary of a property, a white-background preview of its site description, and
 * the web addresses that lead to the property. Small helpers turn dataset fields into escaped list
 * items, and the summary strings these together after a fixed header. Addresses meant to become
 * links pass through EnderecoWeb first; when one fails, the summary shows plain text and the
 * preview leaves out its stylesheet. The property dataset is only read, while the features dataset
 * is walked with its own cursor, which is put back afterwards.
 */
#include "client/property/ImovelResumo.h"

#include "client/property/ImovelTerreno.h"
#include "common/Acentos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDateTime>
#include <QUrl>

namespace ImovelResumo {

namespace {

// Ends with the body open, so the content is appended straight after it. The class names must
// match those written by ImovelResumoHtmlGerar. A feature item takes 141 px plus 10 px of padding,
// so four of them (604 px) fit a row of the 606 px list.
const QString Cabecalho = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
    "<title>Características</title>\n<style type=\"text/css\">\n"
    "* { margin: 0; padding: 0; }\n"
    "body { font-family: Arial, Helvetica, sans-serif; margin: 5px; }\n"
    "a { text-decoration: underline; color: #0000FF; }\n"
    "a:hover { color: #FF0000; }\n"
    "p { font-size: 13px; padding-left: 10px; }\n"
    "h4 { height: 18px; background: #CBD5EF; text-indent: 5px; font-size: 14px; margin-bottom: 4px; clear: both; }\n"
    ".imovel_resumo1 { width: 346px; }\n.imovel_resumo1 li { width: 335px; }\n"
    ".imovel_resumo2 { width: 245px; }\n.imovel_resumo2 li { width: 235px; }\n"
    ".imovel_caracteristica { width: 606px; }\n.imovel_caracteristica li { width: 141px; float: left; }\n"
    ".imovel_resumo1, .imovel_resumo2, .imovel_caracteristica { float: left; padding-left: 10px; padding-bottom: 5px; }\n"
    ".imovel_resumo1 li, .imovel_resumo2 li, .imovel_caracteristica li { font-size: 13px; list-style: none; "
    "background: url(seta.gif) no-repeat left 5px; padding-left: 10px; padding-bottom: 2px; }\n"
    "</style>\n</head>\n<body>\n");

QString e(const QString &texto)
{
    return texto.toHtmlEscaped();
}

// An invalid value becomes an empty string, so callers can concatenate without testing.
QString texto(const ClientDataSet &ds, const char *campo)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    return v.isValid() ? v.toString() : QString();
}

// Only the value is escaped; the label goes in as given, so pass literals there, not data.
QString item(const QString &rotulo, const QString &valor)
{
    return QStringLiteral("<li>") + rotulo + QStringLiteral(": ") + e(valor) + QStringLiteral("</li>");
}

// A missing number keeps its label with nothing after it, while a stored 0 prints as 0. The money
// and area helpers differ: they drop the whole line.
QString itemInteiro(const ClientDataSet &ds, const QString &rotulo, const char *campo)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    return item(rotulo, v.isValid() ? QString::number(v.toLongLong()) : QString());
}

QString itemDinheiro(const ClientDataSet &ds, const QString &rotulo, const char *campo)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    // A value already held as Currency is taken as it is; other types go through double, and a
    // failed conversion counts as zero, which drops the line below.
    const Currency valor = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>()
                                                                    : Currency::fromDouble(v.toDouble()).value_or(Currency());
    // Null, zero and negative amounts give an empty string, which the caller must test to avoid a
    // blank line.
    if (!v.isValid() || valor <= Currency())
        return {};
    return QStringLiteral("<li>") + rotulo + QStringLiteral(": R$ ") + valor.toBrText() + QStringLiteral("</li>");
}

// unidade may carry more than the unit: the land area passes its dimensions in it, and the whole
// text is escaped here.
QString itemArea(const ClientDataSet &ds, const QString &rotulo, const char *campo, const QString &unidade)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    if (!v.isValid() || v.toDouble() <= 0)
        return {};
    return QStringLiteral("<li>") + rotulo + QStringLiteral(": ") + BrFormat::number(v.toDouble(), 2) + e(unidade) + QStringLiteral("</li>");
}

QString bairroCaminho(const QString &bairro)
{
    return BrFormat::toLower(bairro).remove(QLatin1Char(' '));
}

} // namespace

bool EnderecoWeb(const QString &endereco)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && !url.host().isEmpty();
}

// The district is lowercased and loses its spaces: id 12 in "Vila Nova" ends in
// /12/vilanova/imovel.html.
QString SiteLink(const QString &dominio, qint32 id, const QString &bairro)
{
    return QStringLiteral("http://www.%1/%2/%3/imovel.html").arg(dominio).arg(id).arg(bairroCaminho(bairro));
}

// Same path as SiteLink, except that the district goes through AcentosRemover before it is
// lowercased.
QString EmailLink(const QString &dominio, qint32 id, const QString &bairro)
{
    return SiteLink(dominio, id, AcentosRemover(bairro));
}

// host must bring its own scheme, since none is added here as SiteLink does.
QString RedeLink(const QString &host, const QString &conta, qint32 id)
{
    return QStringLiteral("%1/%2/ficha-do-imovel/%3.html").arg(host, conta).arg(id);
}

// caracteristicas must come sorted by REFERENTE, because groups are detected by comparing
// neighbouring records; a group split in two would get its heading twice.
QString ImovelResumoHtmlGerar(const ClientDataSet &imovel, ClientDataSet &caracteristicas, const Opcoes &opcoes)
{
    const qint32 id = imovel.value(QStringLiteral("ID")).toInt();
    const QString link = SiteLink(opcoes.siteDominio, id, texto(imovel, "BAIRRO"));
    QString h = Cabecalho;
    h += QStringLiteral("<h4>Resumo do imóvel</h4>\n<ul class=\"imovel_resumo1\">\n");
    h += QStringLiteral("<li>Código: ");
    if (EnderecoWeb(link))
        h += QStringLiteral("<a href=\"%1\" title=\"Abrir este imóvel no site\" target=\"_blank\">%2</a>").arg(e(link), e(texto(imovel, "CODIGO")));
    else
        h += e(texto(imovel, "CODIGO"));
    h += QLatin1Char('\n');
    h += item(QStringLiteral("Bairro"), texto(imovel, "BAIRRO")) + QLatin1Char('\n');
    h += item(QStringLiteral("Cidade/UF"), texto(imovel, "CIDADE") + QLatin1Char('/') + texto(imovel, "UF")) + QLatin1Char('\n');
    const QString empreendimento = texto(imovel, "LookupEmpreendimento");
    // The development name reveals where the property is, so it obeys enderecoPermitido, but it
    // does not depend on exibirEndereco as the full address does.
    if (!empreendimento.isEmpty() && opcoes.enderecoPermitido)
        h += item(QStringLiteral("Empreendimento/Cond."), empreendimento) + QLatin1Char('\n');
    if (opcoes.exibirEndereco && opcoes.enderecoPermitido)
        h += item(QStringLiteral("Endereço"), texto(imovel, "TIPOENDERECO") + QLatin1Char(' ') + texto(imovel, "ENDERECO") + QStringLiteral(", ")
                                                   + texto(imovel, "NUMERO") + QStringLiteral(" - ") + texto(imovel, "COMPLEMENTO"))
             + QLatin1Char('\n');
    h += QStringLiteral("<br>&nbsp;\n");
    // The labels are narrow literals with accents, hence fromUtf8 when they become QString.
    for (const auto &[rotulo, campo] : {std::pair{"Valor de venda", "VALORVENDA"}, std::pair{"Valor de locação", "VALORLOCACAO"},
                                        std::pair{"Valor de condomínio", "VALORCONDOMINIO"}, std::pair{"Valor de IPTU", "VALORIPTU"}}) {
        const QString linha = itemDinheiro(imovel, QString::fromUtf8(rotulo), campo);
        if (!linha.isEmpty())
            h += linha + QLatin1Char('\n');
    }
    h += QStringLiteral("<br>&nbsp;\n");
    // Without a valid date the label stays and its value is empty.
    const QDateTime gravacao = imovel.value(QStringLiteral("DATAGRAVACAO")).toDateTime();
    h += item(QStringLiteral("Última atualização em"), gravacao.isValid() ? gravacao.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString())
         + QStringLiteral("\n</ul>\n");

    h += QStringLiteral("<ul class=\"imovel_resumo2\">\n");
    h += item(QStringLiteral("Tipo"), texto(imovel, "TIPO")) + QLatin1Char('\n');
    h += item(QStringLiteral("Subtipo"), texto(imovel, "LookupSubTipo")) + QStringLiteral("\n<br>&nbsp;\n");
    h += itemInteiro(imovel, QStringLiteral("Dormitórios"), "DORMITORIO") + QLatin1Char('\n');
    h += itemInteiro(imovel, QStringLiteral("Suítes"), "SUITE") + QLatin1Char('\n');
    h += itemInteiro(imovel, QStringLiteral("Vagas"), "VAGA") + QLatin1Char('\n');
    h += itemInteiro(imovel, QStringLiteral("Banheiros"), "BANHEIRO") + QStringLiteral("\n<br>&nbsp;\n");
    // Areas that are null or not positive come back empty and are skipped; only the land area gets
    // the dimensions after its unit.
    for (const QString &linha : {itemArea(imovel, QStringLiteral("Área total/terreno"), "TERRENOTOTALM2",
                                          QStringLiteral(" m² ") + ImovelTerreno::Dimensoes(imovel)),
                                 itemArea(imovel, QStringLiteral("Área construída"), "CONSTRUIDA", QStringLiteral(" m²")),
                                 itemArea(imovel, QStringLiteral("Área útil"), "AREAUTIL", QStringLiteral(" m²"))})
        if (!linha.isEmpty())
            h += linha + QLatin1Char('\n');
    h += QStringLiteral("</ul>\n");

    if (caracteristicas.isActive() && !caracteristicas.isEmpty()) {
        // The walk below moves the dataset's own cursor, so the record number is kept and restored
        // once the list is written.
        const int posicao = caracteristicas.recNo();
        QString grupoAnterior;
        caracteristicas.first();
        bool primeira = true;
        while (!caracteristicas.eof()) {
            const QString grupo = texto(caracteristicas, "REFERENTE");
            // primeira is needed because a first record with an empty REFERENTE equals the still
            // empty grupoAnterior, and its list would never be opened.
            if (primeira || grupo != grupoAnterior)
                h += QStringLiteral("<h4>") + e(grupo) + QStringLiteral("</h4>\n<ul class=\"imovel_caracteristica\">\n");
            primeira = false;
            grupoAnterior = grupo;
            h += QStringLiteral("<li>");
            const QString nome = texto(caracteristicas, "NOME"), url = texto(caracteristicas, "URL");
            if (EnderecoWeb(url))
                h += QStringLiteral("<a href=\"%1\" title=\"Descrição da característica\" target=\"_blank\">%2</a>").arg(e(url.trimmed()), e(nome));
            else
                h += e(nome);
            // Tests for a value, not for text: a valid but empty description still writes the
            // colon.
            if (caracteristicas.value(QStringLiteral("DESCRICAO")).isValid())
                h += QStringLiteral(": ") + e(texto(caracteristicas, "DESCRICAO"));
            h += QStringLiteral("</li>\n");
            caracteristicas.next();
            // Looks at the record just moved to. For groups A, A, B the list closes after the
            // second and third records; the eof test comes first so that the last group closes as
            // well.
            if (caracteristicas.eof() || texto(caracteristicas, "REFERENTE") != grupo)
                h += QStringLiteral("</ul>\n");
        }
        caracteristicas.setRecNo(posicao);
    }
    // The text is escaped before its newlines become break tags; in the reverse order the tags
    // themselves would be escaped and show as text.
    if (imovel.value(QStringLiteral("DESCRICAO")).isValid())
        h += QStringLiteral("<h4>Breve Descrição</h4>\n<p>") + e(texto(imovel, "DESCRICAO")).replace(QLatin1Char('\n'), QStringLiteral("<br>"))
             + QStringLiteral("</p>\n</body>\n</html>\n");
    return h;
}

// The site's stylesheet is linked only when dominio yields a valid web address. The fixed colours
// follow it and are marked important, so they prevail over ordinary body rules in that sheet.
QString SitePreviewGerar(const QString &descricaoSite, const QString &dominio)
{
    const QString folha = QStringLiteral("http://www.%1/stylesheets/estilo.css").arg(dominio);
    QString h = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pt\" lang=\"pt-br\">\n<head>\n"
                               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
                               "<title>Preview Web</title>\n");
    if (EnderecoWeb(folha))
        h += QStringLiteral("<link href=\"%1\" media=\"screen\" rel=\"stylesheet\" type=\"text/css\" />\n").arg(e(folha));
    // Sites with a dark background would hide black text: the preview is always on white.
    h += QStringLiteral("<style type=\"text/css\">body { background: #FFFFFF none !important; color: #000000 !important; }</style>\n"
                        "</head>\n<body>\n");
    return h + descricaoSite + QStringLiteral("\n</body>\n</html>\n");
}

} // namespace ImovelResumo

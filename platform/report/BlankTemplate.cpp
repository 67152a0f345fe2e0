/*
 * Builds a ready-made starting report in memory: a company data source, three variables and five
 * bands, from the report title to the page footer. Small helpers fill one text, line or band each,
 * and blankTemplate places them by fixed offsets and the printable width. The bracketed names in
 * the texts must match the source and variable names set here, so renaming one means changing its
 * uses.
 */
#include "platform/report/BlankTemplate.h"

namespace report {

namespace {

ReportObject text(const QString &name, double x, double y, double width, double height, const QString &content,
                  double fontSize = 9)
{
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.name = name;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    o.text = content;
    o.fontSize = fontSize;
    return o;
}

// The x position keeps its default, and the zero height makes the line horizontal.
ReportObject line(const QString &name, double y, double width)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.name = name;
    o.y = y;
    o.width = width;
    o.height = 0;
    return o;
}

Band band(BandType type, const QString &name, double height, QList<ReportObject> objects = {})
{
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

} // namespace

ReportTemplate blankTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Novo relatório");
    // Taken once from the default page. The objects store the resulting numbers, so a later change
    // of page size does not move them.
    const double width = t.page.printableWidth();

    DataSource empresa;
    empresa.name = QStringLiteral("Empresa");
    empresa.sql = QStringLiteral("SELECT *\nFROM parametrizacaos");
    t.sources.append(empresa);
    t.variables = {{QStringLiteral("NomeRelatorio"), QStringLiteral("''")},
                   {QStringLiteral("BancoDadosServidor"), QStringLiteral("''")},
                   {QStringLiteral("ChaveUsuario"), QStringLiteral("0")}};

    ReportObject logo;
    logo.kind = ObjectKind::Picture;
    logo.name = QStringLiteral("pictureEmpresaLogotipo");
    // The logo is 40 wide and the company texts start at 44, which leaves a gap of 4; with a
    // printable width of 190 they would be 146 wide.
    logo.width = 40;
    logo.height = 22;
    logo.expression = QStringLiteral("Empresa.EMPRESALOGO");
    ReportObject nome = text(QStringLiteral("lblNomeEmpresa"), 44, 0, width - 44, 7,
                             QStringLiteral("[Empresa.EMPRESANOMERAZAO]"), 14);
    nome.bold = true;
    // The texts end at 7, 13, 18 and 23 and the line lies at 24.5, all inside the band height of
    // 26. A taller text means moving what follows it.
    t.bands.append(band(BandType::ReportTitle, QStringLiteral("TituloRelatorio"), 26, {
        logo,
        nome,
        text(QStringLiteral("lblEnderecoEmpresa"), 44, 8, width - 44, 5,
             QStringLiteral("[Empresa.EMPRESAENDERECO], [Empresa.EMPRESANUMERO]"
                            "[IIF(Empresa.EMPRESACOMPLEMENTO > '', ' ' + Empresa.EMPRESACOMPLEMENTO, '')]"
                            " - [Empresa.EMPRESABAIRRO] - [Empresa.EMPRESACIDADE]/[Empresa.EMPRESAUF]"
                            " - CEP [Empresa.EMPRESACEP]")),
        text(QStringLiteral("lblTelefoneEmpresa"), 44, 13, width - 44, 5,
             QStringLiteral("Telefone: [Empresa.EMPRESATELEFONE1]")),
        text(QStringLiteral("lblContatoEmpresa"), 44, 18, width - 44, 5,
             QStringLiteral("E-mail: [Empresa.EMPRESAEMAIL]")),
        line(QStringLiteral("linhaTitulo"), 24.5, width),
    }));

    ReportObject titulo = text(QStringLiteral("lblTitulo"), 0, 6, width, 7, QStringLiteral("TÍTULO DO RELATÓRIO"), 14);
    titulo.bold = true;
    titulo.hAlign = HAlign::Center;
    // Starts where the report name ends, at width - 60, so the two share the top row without
    // overlapping.
    ReportObject data = text(QStringLiteral("lblDataHora"), width - 60, 0, 60, 5, QStringLiteral("[Date] [Time]"), 8);
    data.hAlign = HAlign::Right;
    t.bands.append(band(BandType::PageHeader, QStringLiteral("CabecalhoPagina"), 15, {
        text(QStringLiteral("lblNomeRelatorio"), 0, 0, width - 60, 5, QStringLiteral("[NomeRelatorio]"), 8),
        data,
        titulo,
        line(QStringLiteral("linhaCabecalho"), 14, width),
    }));

    // This band and the next start without objects and only reserve their heights.
    t.bands.append(band(BandType::ColumnHeader, QStringLiteral("Cabecalho"), 6));
    t.bands.append(band(BandType::MasterData, QStringLiteral("DadosMestre"), 5));

    // Sits from 1.5 to 6.5, below the line at 0.5 and within the band height of 8.
    ReportObject pagina = text(QStringLiteral("lblPagina"), width - 40, 1.5, 40, 5, QStringLiteral("Página [Page]"), 8);
    pagina.hAlign = HAlign::Right;
    t.bands.append(band(BandType::PageFooter, QStringLiteral("RodapePagina"), 8,
                        {line(QStringLiteral("linhaRodape"), 0.5, width), pagina}));
    return t;
}

} // namespace report

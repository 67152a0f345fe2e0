// Shows the preview and the designer over realistic data and saves screenshots of both, for a
// person to look at, and the report as PDF: report_screens <folder> (under xvfb-run on a machine
// without a display).
#include "platform/core/Currency.h"
#include "platform/report/BlankTemplate.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ui/ReportDesigner.h"
#include "platform/report/ui/ReportPreview.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>

using namespace report;

namespace {

// Paints a small house with a name beside it and encodes it as PNG in memory, so the program needs
// no image file. Drawing text needs the application object to exist already.
QByteArray logo()
{
    // A new QImage has uninitialised pixels, so the fill must come before any painting; it also
    // keeps the background transparent.
    QImage image(320, 180, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({{40, 100}, {110, 30}, {180, 100}}));
    p.drawRect(60, 100, 100, 60);
    p.setBrush(Qt::white);
    p.drawRect(95, 120, 30, 40);
    // Text is drawn with the pen, and the NoPen set for the shapes would leave it out.
    p.setPen(QColor(20, 90, 160));
    QFont f(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(185, 60, 140, 80), Qt::AlignVCenter, QStringLiteral("Lar\nSul"));
    // The painter must let go of the image before it is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Makes one cell of the table, with x and width in millimetres. A heading is bold, tinted,
// underlined and of fixed height, while a detail cell wraps and grows with its text, so a long
// value makes its row taller instead of being cut off.
ReportObject column(const QString &name, double x, double width, const QString &text, bool header,
                    HAlign align = HAlign::Left, const QString &format = {})
{
    ReportObject o;
    o.name = name;
    o.x = x;
    o.width = width;
    o.height = header ? 6 : 5;
    o.text = text;
    o.fontSize = 8;
    o.bold = header;
    o.hAlign = align;
    o.vAlign = VAlign::Center;
    o.format = format;
    o.wordWrap = !header;
    o.growWithText = !header;
    if (header) {
        o.frame.bottom = true;
        o.backColor = QColor(232, 238, 246);
    }
    return o;
}

// Fills in the blank template by band type instead of building the bands anew, so whatever it does
// not touch stays as blankTemplate() made it. The page header must hold at least three objects,
// since the title goes into objects[2].
ReportTemplate ownersList()
{
    ReportTemplate t = blankTemplate();
    t.name = QStringLiteral("Relação de proprietários");
    DataSource owners;
    owners.kind = DataSource::Kind::DataSet;
    owners.name = QStringLiteral("Proprietarios");
    t.sources.append(owners);
    for (Band &band : t.bands) {
        if (band.type == BandType::PageHeader)
            band.objects[2].text = QStringLiteral("RELAÇÃO DE PROPRIETÁRIOS");
        // Each x is the sum of the widths before it (0, 18, 80, 112, 130, 160), up to 190 mm in
        // all. The detail cells below repeat the same numbers and must change together with these,
        // or headings and values no longer line up.
        if (band.type == BandType::ColumnHeader)
            band.objects = {column("colCodigo", 0, 18, "Código", true), column("colNome", 18, 62, "Nome", true),
                            column("colTelefone", 80, 32, "Telefone", true),
                            column("colImoveis", 112, 18, "Imóveis", true, HAlign::Right),
                            column("colRepasse", 130, 30, "Repasse do mês", true, HAlign::Right),
                            column("colDesde", 160, 30, "Cliente desde", true, HAlign::Center)};
        if (band.type == BandType::MasterData) {
            // This name links the band to the data source above and to the rows that data()
            // registers; all three must match.
            band.source = QStringLiteral("Proprietarios");
            band.objects = {column("txtCodigo", 0, 18, "[CODIGO]", false),
                            column("txtNome", 18, 62, "[NOME]", false),
                            column("txtTelefone", 80, 32, "[TELEFONE]", false),
                            column("txtImoveis", 112, 18, "[IMOVEIS]", false, HAlign::Right),
                            column("txtRepasse", 130, 30, "[REPASSE]", false, HAlign::Right, "number:2"),
                            column("txtDesde", 160, 30, "[DESDE]", false, HAlign::Center)};
        }
    }
    Band summary;
    summary.type = BandType::Summary;
    summary.name = QStringLiteral("Resumo");
    summary.height = 9;
    // Starts at 112 and is 48 wide, so it ends at 160, the right edge of the REPASSE column (130 +
    // 30), and the total stands under its figures. Passing true for header gives bold text without
    // wrapping; the tint that comes with it is taken off below.
    ReportObject total = column("txtTotal", 112, 48, "[SUM(REPASSE, DadosMestre)]", true, HAlign::Right, "currency");
    total.frame = {false, true, false, false};
    total.backColor = Qt::transparent;
    ReportObject count = column("txtQuantidade", 18, 90, "[COUNT(DadosMestre)] proprietários", true);
    count.frame = total.frame;
    count.backColor = Qt::transparent;
    summary.objects = {count, total};
    // Inserting at size - 1 keeps the template's last band last; the list must not be empty.
    t.bands.insert(t.bands.size() - 1, summary);
    return t;
}

ReportData data()
{
    ReportData d;
    d.setVariable(QStringLiteral("NomeRelatorio"), QStringLiteral("Proprietários/Relação de proprietários"));
    // Ignores the SQL and its parameters and answers any query with the same single company row.
    // The owners do not pass through here: they are a data set, registered by name at the end.
    d.setResolver([](const QString &, const QList<BoundParameter> &) {
        return std::make_unique<MemoryRowSource>(
            QStringList{"EMPRESANOMERAZAO", "EMPRESAENDERECO", "EMPRESANUMERO", "EMPRESACOMPLEMENTO", "EMPRESABAIRRO",
                        "EMPRESACIDADE", "EMPRESAUF", "EMPRESACEP", "EMPRESATELEFONE1", "EMPRESAEMAIL", "EMPRESALOGO"},
            QList<QVariantList>{{"Lar Sul Imóveis Ltda.", "Rua XV de Novembro", "1250", "sala 804", "Centro",
                                 "Curitiba", "PR", "80020-310", "(41) 3322-4455", "atendimento@larsul.com.br",
                                 logo()}});
    });
    auto owners = std::make_shared<MemoryRowSource>(
        QStringList{"CODIGO", "NOME", "TELEFONE", "IMOVEIS", "REPASSE", "DESDE"});
    const QStringList first = {"Ana", "Bruno", "Carla", "Diego", "Elisa", "Fábio", "Gabriela", "Heitor", "Íris",
                               "João", "Larissa", "Márcio", "Natália", "Otávio", "Paula", "Rafael"};
    const QStringList last = {"Almeida", "Barbosa", "Cardoso", "D'Ávila", "Esteves", "Ferreira", "Gonçalves",
                              "Holanda", "Ilha", "Junqueira", "Leme", "Moreira", "Nogueira"};
    // The 16 first names and 13 surnames advance at different steps and a pair repeats only after
    // 208 rows, so the 70 generated names all differ.
    for (int i = 0; i < 70; ++i) {
        QString name = first[i % first.size()] + QLatin1Char(' ') + last[(i * 7) % last.size()];
        // Too long for the 62 mm name column, so this row shows wrapping and growth. It is also
        // the only one with "Figueiredo", which main() searches for.
        if (i == 4)
            name = QStringLiteral("Espólio de Maria das Graças Vasconcelos de Albuquerque Figueiredo, representado por "
                                  "seu inventariante");
        // Values follow the order of the column names given above. The amount is 180000 cents plus
        // a remainder below 900000, so row 1 gets 253519 cents, or 2535.19. Days run from 1 to 27,
        // which makes the date valid in every month.
        owners->addRow({qlonglong(1000 + i * 3), name,
                        QStringLiteral("(41) 9%1-%2").arg(8100 + i * 37).arg(1000 + i * 91 % 9000),
                        qlonglong(1 + i % 4),
                        QVariant::fromValue(Currency::fromCents(180000 + qint64(i) * 73519 % 900000)),
                        QDate(2012 + i % 12, 1 + i % 12, 1 + i % 27)});
    }
    d.addDataSet(QStringLiteral("Proprietarios"), owners);
    return d;
}

// Shows the window, lets it paint and saves what the screen then displays.
void shoot(QWidget &window, const QString &file)
{
    window.show();
    window.raise();
    QApplication::processEvents();
    // Events are processed for 700 ms, not just once, so that layout and repaints that queue
    // further events also get done; a plain sleep would block them.
    const QDeadlineTimer until(700);
    while (!until.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // This copies pixels from the screen, so a window lying on top would appear in the picture.
    // That is why the window is raised first, and why main() hides the preview before it shows the
    // designer.
    QApplication::primaryScreen()->grabWindow(window.winId()).save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Both are declared before the windows and so are destroyed after them; the designer is given
    // the address of d.
    const ReportData d = data();
    const ReportTemplate t = ownersList();

    ReportPreview preview;
    preview.setWindowTitle(QStringLiteral("Visualizar relatório"));
    preview.resize(1280, 860);
    preview.setReport(prepareReport(t, d));
    preview.exportTo(ExportFormat::Pdf, folder + QStringLiteral("/relatorio.pdf"));
    shoot(preview, folder + QStringLiteral("/preview.png"));
    // Done before the second picture, so that it shows the search result as well as the restricted
    // toolbar.
    preview.findNext(QStringLiteral("Figueiredo"));
    preview.setRestricted(true);
    shoot(preview, folder + QStringLiteral("/preview-restricted.png"));
    preview.hide();

    ReportDesigner designer;
    designer.setWindowTitle(QStringLiteral("Editar modelo"));
    designer.resize(1400, 900);
    designer.setData(&d);
    // Stands in for a database: it names three columns for Empresa and none for other sources.
    designer.setFieldLister([](const DataSource &s) {
        return s.name == QLatin1String("Empresa") ? QStringList{"EMPRESANOMERAZAO", "EMPRESAENDERECO", "EMPRESALOGO"}
                                                  : QStringList{};
    });
    designer.setTemplate(t);
    designer.structureTree()->setFocus();
    shoot(designer, folder + QStringLiteral("/designer.png"));
    return 0;
}

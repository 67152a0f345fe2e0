#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// A report template as the designer edits it and the engine runs it. Lengths are millimetres,
// font sizes points. Plain values only: a template is copied, compared and saved as a whole.
namespace report {

enum class ObjectKind { Text, Picture, Line, Rectangle, Barcode, RichText };
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class BarcodeType { Interleaved2of5, Code128 };

// Which sides of a text's box get a frame line.
struct FrameSides {
    bool left = false, top = false, right = false, bottom = false;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameSides &) const = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double x = 0, y = 0, width = 40, height = 5; // within the band; a line runs from (x,y) to (x+width,y+height)

    // Text: literal text with [expressions]; format applies to each expression's value.
    QString text;
    QString format;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false, italic = false, underline = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    bool growWithText = false;
    FrameSides frame;
    QColor textColor = Qt::black;
    QColor backColor = Qt::transparent;

    // Frame of texts, stroke of lines and rectangles.
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;
    QColor fillColor = Qt::transparent; // rectangles

    // Picture: an expression giving the image bytes (a field), else the embedded image.
    // RichText: an expression giving an RTF document (plain text goes in as it is); the text flows
    // from the object's place over as many pages as it needs, within the page margins the document
    // states ("\margl" ...) or, when it states none, within the object's width and the page's margins.
    QString expression; // also the bar code's digits
    QByteArray embeddedImage;
    bool keepAspectRatio = true;

    BarcodeType barcodeType = BarcodeType::Interleaved2of5;
    bool showBarcodeText = false;

    bool operator==(const ReportObject &) const = default;
};

enum class BandType {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    Footer,
    Summary,
    PageFooter,
};

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    double height = 10;
    QString source;       // data bands
    QString masterField;  // detail: the master's field ...
    QString keyField;     // ... that this source's field must equal
    QString condition;    // group header: a new group starts when its value changes
    QString group;        // group footer: the name of its group header
    bool startNewPage = false; // group header: each group after the first starts a page
    QList<ReportObject> objects;

    bool isData() const { return type == BandType::MasterData || type == BandType::DetailData; }
    bool operator==(const Band &) const = default;
};

struct QueryParameter {
    QString name;
    QString expression; // evaluated when the report runs; a list value binds one parameter per item
    bool operator==(const QueryParameter &) const = default;
};

// A named SELECT run through the caller's resolver, or a data set the caller hands in.
struct DataSource {
    enum class Kind { Query, DataSet };
    Kind kind = Kind::Query;
    QString name;
    QString sql;
    QList<QueryParameter> parameters;
    QStringList fields; // known fields, for the designer when no rows can be had
    bool operator==(const DataSource &) const = default;
};

struct Variable {
    QString name;
    QString expression; // default value; the caller's value takes its place
    bool operator==(const Variable &) const = default;
};

// The dialog shown before the run: a list of record descriptions the user ticks. The keys of the
// ticked ones become the list variable (keyStart is 1-based within the description).
struct DialogList {
    bool enabled = false;
    QString name = QStringLiteral("ListaCadastro");
    QString caption = QStringLiteral("Selecione os registros");
    QString variable = QStringLiteral("ListaCadastroChaves");
    int keyStart = 1;
    int keyLength = 10;
    bool operator==(const DialogList &) const = default;
};

struct PageSetup {
    QString paper = QStringLiteral("A4"); // "A4", "A5", "Letter", "Legal" or "Custom"
    double customWidth = 210, customHeight = 297;
    bool landscape = false;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;

    double width() const;  // of the sheet as printed (orientation applied)
    double height() const;
    double printableWidth() const { return width() - leftMargin - rightMargin; }
    bool operator==(const PageSetup &) const = default;
};

struct ReportTemplate {
    QString name;
    PageSetup page;
    QList<DataSource> sources;
    QList<Variable> variables;
    DialogList dialog;
    QList<Band> bands;

    const DataSource *source(const QString &name) const;
    const Band *band(const QString &name) const;
    bool operator==(const ReportTemplate &) const = default;
};

QString bandTypeCaption(BandType type);

} // namespace report

/*
 * Turns template parts into text and back through three tables, one each for objects, bands and
 * the page setup. A row pairs a key and a caption with a get and a set function; the helper
 * templates build these from a pointer to member, so a caller can use a row without knowing the
 * field behind it. The enum key tables and text converters serve the rows, and two of the key
 * tables also serve the public key functions at the end. Each property table is built on its first
 * call and shared from then on.
 */
#include "platform/report/ReportProperties.h"

#include <QLocale>
#include <optional>

namespace report {

// QString::number ignores the locale, so the decimal sign is a point even on a system that writes
// 0,2.
QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

// A two-way list between an enum and its keys in the file. Lookups stop at the first match, and
// the order of the entries is also the order of the choices that all() returns.
template <class E>
struct EnumKeys {
    QList<std::pair<E, QString>> keys;
    // A value that is not listed gives a null string, so a new enumerator needs an entry in its
    // table.
    QString key(E value) const
    {
        for (const auto &[e, k] : keys)
            if (e == value)
                return k;
        return {};
    }
    // Case is ignored, so "GroupHeader" and "groupheader" find the same band type. Unknown text
    // gives nullopt and leaves the decision to the caller.
    std::optional<E> value(const QString &key) const
    {
        for (const auto &[e, k] : keys)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return e;
        return std::nullopt;
    }
    QStringList all() const
    {
        QStringList list;
        for (const auto &p : keys)
            list << p.second;
        return list;
    }
};

const EnumKeys<ObjectKind> kindKeys{{{ObjectKind::Text, "text"}, {ObjectKind::Picture, "picture"},
    {ObjectKind::Line, "line"}, {ObjectKind::Rectangle, "rectangle"}, {ObjectKind::Barcode, "barcode"},
    {ObjectKind::RichText, "richtext"}}};
const EnumKeys<BandType> bandKeys{{{BandType::ReportTitle, "reportTitle"}, {BandType::PageHeader, "pageHeader"},
    {BandType::ColumnHeader, "columnHeader"}, {BandType::GroupHeader, "groupHeader"},
    {BandType::MasterData, "masterData"}, {BandType::DetailData, "detailData"},
    {BandType::GroupFooter, "groupFooter"}, {BandType::Footer, "footer"}, {BandType::Summary, "summary"},
    {BandType::PageFooter, "pageFooter"}}};
const EnumKeys<HAlign> hAlignKeys{{{HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"},
    {HAlign::Justify, "justify"}}};
const EnumKeys<VAlign> vAlignKeys{{{VAlign::Top, "top"}, {VAlign::Center, "center"}, {VAlign::Bottom, "bottom"}}};
const EnumKeys<BarcodeType> barcodeKeys{{{BarcodeType::Interleaved2of5, "interleaved2of5"},
    {BarcodeType::Code128, "code128"}}};

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
// Only these two spellings, in lower case, count as true; other text, empty text included, reads
// as false.
bool boolFrom(const QString &text) { return text == QLatin1String("true") || text == QLatin1String("1"); }

// A comma is taken as the decimal sign, so "12,5" and "12.5" both give 12.5. Thousands separators
// are not understood: "1.234,5" turns into "1.234.5" and gives nullopt, as does empty text.
std::optional<double> numberFrom(const QString &text)
{
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A clear colour loses its red, green and blue here: with alpha 0 it becomes "none" and comes back
// as Qt::transparent. Other colours carry their alpha in front, as in "#ff000000" for black.
QString colorText(const QColor &c) { return c.alpha() == 0 ? QStringLiteral("none") : c.name(QColor::HexArgb); }
// Besides "none" it accepts what QColor::fromString does, such as "red" or "#ff0000", both opaque.
std::optional<QColor> colorFrom(const QString &text)
{
    if (text == QLatin1String("none"))
        return QColor(Qt::transparent);
    QColor c = QColor::fromString(text);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

// Frame sides as "left top right bottom" (any subset, in that order).
QString frameText(const FrameSides &f)
{
    QStringList s;
    if (f.left) s << QStringLiteral("left");
    if (f.top) s << QStringLiteral("top");
    if (f.right) s << QStringLiteral("right");
    if (f.bottom) s << QStringLiteral("bottom");
    if (s.size() == 4)
        return QStringLiteral("all");
    // Without any side this is an empty text, which is also the default text of the frame row.
    return s.join(QLatin1Char(' '));
}
// Words may stand in any order, and unknown ones are ignored. A side that is not named is off, so
// the text replaces the whole frame instead of adding to it.
FrameSides frameFrom(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool all = words.contains(QLatin1String("all"));
    return FrameSides{all || words.contains(QLatin1String("left")), all || words.contains(QLatin1String("top")),
                      all || words.contains(QLatin1String("right")), all || words.contains(QLatin1String("bottom"))};
}

// def is text like the result of get, so it has to be spelled the way numberText does: "0.2", not
// "0.20". It also has to match the field's initial value in ReportTemplate.h, such as "40" for an
// object's width of 40, because a default is not written to the file.
template <class T, class Member>
Property<T> numberProperty(const char *key, const QString &caption, Member member, const char *def = "0",
                           std::function<bool(const T &)> applies = {})
{
    return {key, caption, PropertyType::Number, {}, applies,
            [member](const T &t) { return numberText(t.*member); },
            [member](T &t, const QString &v) { if (auto n = numberFrom(v)) t.*member = *n; }, def};
}

// The setter stores any text as it comes, and the default is empty. type lets a row ask for
// another editor, as the multi-line object text does.
template <class T, class Member>
Property<T> textProperty(const char *key, const QString &caption, Member member,
                         std::function<bool(const T &)> applies = {}, PropertyType type = PropertyType::Text)
{
    return {key, caption, type, {}, applies, [member](const T &t) { return t.*member; },
            [member](T &t, const QString &v) { t.*member = v; }, QString()};
}

template <class T, class Member>
Property<T> boolProperty(const char *key, const QString &caption, Member member, bool def,
                         std::function<bool(const T &)> applies = {})
{
    return {key, caption, PropertyType::Bool, {}, applies, [member](const T &t) { return boolText(t.*member); },
            [member](T &t, const QString &v) { t.*member = boolFrom(v); }, boolText(def)};
}

// keys is captured by reference and must outlive the returned row, which holds for the constants
// above. Text that matches no key leaves the field as it was.
template <class T, class E, class Member>
Property<T> choiceProperty(const char *key, const QString &caption, const EnumKeys<E> &keys, Member member,
                           E def, std::function<bool(const T &)> applies = {})
{
    return {key, caption, PropertyType::Choice, keys.all(), applies,
            [&keys, member](const T &t) { return keys.key(t.*member); },
            [&keys, member](T &t, const QString &v) { if (auto e = keys.value(v)) t.*member = *e; }, keys.key(def)};
}

// def goes through colorText and so gets the same spelling as the result of get: Qt::transparent
// becomes "none".
template <class T, class Member>
Property<T> colorProperty(const char *key, const QString &caption, Member member, const QColor &def,
                          std::function<bool(const T &)> applies = {})
{
    return {key, caption, PropertyType::Color, {}, applies, [member](const T &t) { return colorText(t.*member); },
            [member](T &t, const QString &v) { if (auto c = colorFrom(v)) t.*member = *c; }, colorText(def)};
}

bool isText(const ReportObject &o) { return o.kind == ObjectKind::Text; }
bool isPicture(const ReportObject &o) { return o.kind == ObjectKind::Picture; }
bool isBarcode(const ReportObject &o) { return o.kind == ObjectKind::Barcode; }
bool isRichText(const ReportObject &o) { return o.kind == ObjectKind::RichText; }
// Works by exclusion: texts, lines and rectangles have a stroke, and a new kind would have one too
// until it is named here. For a text it is the line of the frame.
bool hasStroke(const ReportObject &o) { return !isPicture(o) && !isBarcode(o) && !isRichText(o); }
bool hasExpression(const ReportObject &o) { return isPicture(o) || isBarcode(o) || isRichText(o); }

} // namespace

const QList<Property<ReportObject>> &objectProperties()
{
    using O = ReportObject;
    // One ReportObject holds the fields of all kinds, and the predicate of a row decides where it
    // applies; the first five rows have none and so apply to every kind. The frame and image rows
    // bring their own functions, as a frame is four flags in one text and the image bytes travel
    // as Base64.
    static const QList<Property<O>> list = {
        textProperty<O>("name", QStringLiteral("Nome"), &O::name),
        numberProperty<O>("x", QStringLiteral("Esquerda (mm)"), &O::x),
        numberProperty<O>("y", QStringLiteral("Topo (mm)"), &O::y),
        numberProperty<O>("width", QStringLiteral("Largura (mm)"), &O::width, "40"),
        numberProperty<O>("height", QStringLiteral("Altura (mm)"), &O::height, "5"),
        textProperty<O>("text", QStringLiteral("Texto"), &O::text, isText, PropertyType::MultilineText),
        textProperty<O>("format", QStringLiteral("Formato de exibição"), &O::format, isText),
        textProperty<O>("font", QStringLiteral("Fonte"), &O::fontFamily, isText),
        numberProperty<O>("fontSize", QStringLiteral("Tamanho da fonte"), &O::fontSize, "10", isText),
        boolProperty<O>("bold", QStringLiteral("Negrito"), &O::bold, false, isText),
        boolProperty<O>("italic", QStringLiteral("Itálico"), &O::italic, false, isText),
        boolProperty<O>("underline", QStringLiteral("Sublinhado"), &O::underline, false, isText),
        choiceProperty<O>("align", QStringLiteral("Alinhamento"), hAlignKeys, &O::hAlign, HAlign::Left, isText),
        choiceProperty<O>("valign", QStringLiteral("Alinhamento vertical"), vAlignKeys, &O::vAlign, VAlign::Top, isText),
        boolProperty<O>("wordWrap", QStringLiteral("Quebrar linhas"), &O::wordWrap, false, isText),
        boolProperty<O>("grow", QStringLiteral("Crescer com o texto"), &O::growWithText, false, isText),
        {"frame", QStringLiteral("Moldura (left top right bottom | all)"), PropertyType::Text, {}, isText,
         [](const O &o) { return frameText(o.frame); }, [](O &o, const QString &v) { o.frame = frameFrom(v); },
         QString()},
        colorProperty<O>("color", QStringLiteral("Cor do texto"), &O::textColor, Qt::black, isText),
        colorProperty<O>("background", QStringLiteral("Cor de fundo"), &O::backColor, Qt::transparent, isText),
        numberProperty<O>("lineWidth", QStringLiteral("Espessura da linha (mm)"), &O::lineWidth, "0.2",
                          [](const O &o) { return hasStroke(o); }),
        colorProperty<O>("lineColor", QStringLiteral("Cor da linha"), &O::lineColor, Qt::black,
                         [](const O &o) { return hasStroke(o); }),
        colorProperty<O>("fill", QStringLiteral("Preenchimento"), &O::fillColor, Qt::transparent,
                         [](const O &o) { return o.kind == ObjectKind::Rectangle; }),
        textProperty<O>("expression", QStringLiteral("Expressão"), &O::expression, hasExpression),
        {"image", QStringLiteral("Imagem incorporada"), PropertyType::Text, {}, isPicture,
         [](const O &o) { return QString::fromLatin1(o.embeddedImage.toBase64()); },
         [](O &o, const QString &v) { o.embeddedImage = QByteArray::fromBase64(v.toLatin1()); }, QString()},
        boolProperty<O>("keepAspectRatio", QStringLiteral("Manter proporção"), &O::keepAspectRatio, true, isPicture),
        choiceProperty<O>("symbology", QStringLiteral("Tipo de código"), barcodeKeys, &O::barcodeType,
                          BarcodeType::Interleaved2of5, isBarcode),
        boolProperty<O>("showText", QStringLiteral("Mostrar dígitos"), &O::showBarcodeText, false, isBarcode),
    };
    return list;
}

const QList<Property<Band>> &bandProperties()
{
    // The types are copied into a list that the returned function owns, because the array behind
    // an initializer_list is gone once the row is built, while the predicate runs later.
    auto is = [](std::initializer_list<BandType> types) {
        const QList<BandType> list(types);
        return std::function<bool(const Band &)>([list](const Band &b) { return list.contains(b.type); });
    };
    // Name and height have no predicate and apply to each band type. Master and detail data share
    // source, while the two link fields belong to detail data alone.
    static const QList<Property<Band>> list = {
        textProperty<Band>("name", QStringLiteral("Nome"), &Band::name),
        numberProperty<Band>("height", QStringLiteral("Altura (mm)"), &Band::height, "10"),
        textProperty<Band>("source", QStringLiteral("Fonte de dados"), &Band::source,
                           is({BandType::MasterData, BandType::DetailData})),
        textProperty<Band>("masterField", QStringLiteral("Campo do mestre"), &Band::masterField,
                           is({BandType::DetailData})),
        textProperty<Band>("keyField", QStringLiteral("Campo de ligação"), &Band::keyField, is({BandType::DetailData})),
        textProperty<Band>("condition", QStringLiteral("Condição do grupo"), &Band::condition,
                           is({BandType::GroupHeader})),
        boolProperty<Band>("startNewPage", QStringLiteral("Cada grupo em nova página"), &Band::startNewPage, false,
                           is({BandType::GroupHeader})),
        textProperty<Band>("group", QStringLiteral("Cabeçalho do grupo"), &Band::group, is({BandType::GroupFooter})),
    };
    return list;
}

const QList<Property<PageSetup>> &pageProperties()
{
    using P = PageSetup;
    auto isCustom = [](const P &p) { return p.paper == QLatin1String("Custom"); };
    // Width and height edit customWidth and customHeight, not the results of PageSetup::width()
    // and height(), which are swapped for landscape. The paper setter stores its text unchecked; a
    // name that paperSize does not know leads to the custom size.
    static const QList<Property<P>> list = {
        {"paper", QStringLiteral("Papel"), PropertyType::Choice,
         {"A4", "A5", "A3", "Letter", "Legal", "Custom"}, {}, [](const P &p) { return p.paper; },
         [](P &p, const QString &v) { p.paper = v; }, QStringLiteral("A4")},
        numberProperty<P>("width", QStringLiteral("Largura do papel (mm)"), &P::customWidth, "210", isCustom),
        numberProperty<P>("height", QStringLiteral("Altura do papel (mm)"), &P::customHeight, "297", isCustom),
        boolProperty<P>("landscape", QStringLiteral("Paisagem"), &P::landscape, false),
        numberProperty<P>("left", QStringLiteral("Margem esquerda (mm)"), &P::leftMargin, "10"),
        numberProperty<P>("top", QStringLiteral("Margem superior (mm)"), &P::topMargin, "10"),
        numberProperty<P>("right", QStringLiteral("Margem direita (mm)"), &P::rightMargin, "10"),
        numberProperty<P>("bottom", QStringLiteral("Margem inferior (mm)"), &P::bottomMargin, "10"),
    };
    return list;
}

// Object kind and band type have no row in the tables above; their keys are converted here.
QString objectKindKey(ObjectKind kind) { return kindKeys.key(kind); }
std::optional<ObjectKind> objectKindFromKey(const QString &key) { return kindKeys.value(key); }
QString bandTypeKey(BandType type) { return bandKeys.key(type); }
std::optional<BandType> bandTypeFromKey(const QString &key) { return bandKeys.value(key); }

} // namespace report

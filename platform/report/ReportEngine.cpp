/*
 * Lays a report template and its data out into pages. prepareReport builds a Run, whose
 * constructor compiles the bands, groups them into sections and ties each aggregate to the data
 * band that feeds it; execute then opens a page, runs the sections row by row and prints the
 * summary. A band goes through layout, which makes its items, and place, which moves them onto the
 * page. Expressions read fields and variables through lookup, which depends on m_active and
 * m_currentSource, so both must be set before a band is laid out.
 */
#include "platform/report/ReportEngine.h"

#include "platform/core/Errors.h"
#include "platform/report/Barcode.h"
#include "platform/report/Expression.h"
#include "platform/report/QueryBinding.h"
#include "platform/report/ReportValue.h"
#include "platform/report/RichTextLayout.h"
#include "platform/report/TextMetrics.h"

#include <QHash>
#include <list>
#include <memory>

namespace report {

namespace {

// A source's rows held in memory, so that a section can step back to the previous row for its
// footers and a detail can go through the rows again for each master row.
struct Table {
    QStringList fields;
    QList<QVariantList> rows;

    // Field names match in any case; the first of two equal names wins, and -1 means there is
    // none.
    int fieldIndex(const QString &name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

std::shared_ptr<const Table> readAll(RowSource &source)
{
    auto table = std::make_shared<Table>();
    table->fields = source.fieldNames();
    const int count = int(table->fields.size());
    for (source.first(); !source.eof(); source.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(source.value(i));
        table->rows.append(std::move(row));
    }
    return table;
}

// Tables already read in this preparation, so the second pass runs no query again.
using TableCache = QHash<QString, std::shared_ptr<const Table>>;

// The bound values are part of the key, so one SELECT is read once per set of values. The type
// name keeps the number 5 apart from the text "5", and the control characters keep neighbouring
// parts from running together.
QString cacheKey(const QString &source, const BoundQuery &query)
{
    QString key = source + QChar(1) + query.sql;
    for (const auto &p : query.parameters)
        key += QChar(1) + p.name + QChar(2) + QString::fromLatin1(p.value.typeName()) + QChar(2) + p.value.toString();
    return key;
}

// A template object with its expressions parsed once for all rows. The kind decides what is
// filled: texts have text, font and metrics; pictures, barcodes and rich texts have expression;
// lines and rectangles have only the pointer, which leads into the template.
struct CompiledObject {
    const ReportObject *object = nullptr;
    TextTemplate text;
    Expression expression;
    std::shared_ptr<TextMetrics> metrics;
    QFont font;
    QImage embedded;
};

// A band ready to print. Its aggregates are shared pointers: the same ones are listed under the
// data band that feeds them, while the band printing them decides when they are reset.
struct CompiledBand {
    const Band *band = nullptr;
    QList<CompiledObject> objects;
    QList<std::shared_ptr<Aggregate>> aggregates;
    bool usesTotalPages = false;
};

// A master data band with the bands that print around its rows. Headers run from the outermost
// group to the innermost; the pointers lead into Run's m_bands.
struct Section {
    CompiledBand *master = nullptr;
    QList<CompiledBand *> headers;
    QList<CompiledBand *> footers; // parallel to headers; null where a group has none
    QList<CompiledBand *> details;
    CompiledBand *footer = nullptr;
};

// A band laid out but not yet on a page: positions count from the band's own corner until place
// shifts them.
struct BandInstance {
    QList<PreparedItem> items;
    double height = 0;
    BandType type = BandType::MasterData;
};

// One pass over the report. It refers to the template, data and cache without copying them, so
// they must outlive it, and execute moves the result out, so each pass needs a Run of its own.
class Run final : public EvaluationScope {
public:
    Run(const ReportTemplate &report, const ReportData &data, TableCache &cache, int totalPages);
    bool usesTotalPages() const { return m_usesTotalPages; }
    PreparedReport execute();

    std::optional<QVariant> lookup(const QString &source, const QString &name) override;
    // A page joins the list before its bands are laid out, so the count is the current page's
    // number, starting at 1.
    int pageNumber() const override { return int(m_out.pages.size()); }
    int totalPages() const override { return m_totalPages; }
    const ReportFunction *function(const QString &name) const override { return m_data.function(name); }

private:
    CompiledBand *compile(const Band &band);
    void buildSections();
    void assignAggregates();
    void feed(const Band *dataBand, bool pageScoped);
    void reset(const QList<CompiledBand *> &bands);

    std::shared_ptr<const Table> open(const DataSource &source);
    const DataSource &sourceDefinition(const QString &name) const;
    std::optional<QVariant> variable(const QString &name);

    BandInstance layout(const CompiledBand &band);
    void layoutText(const CompiledObject &c, BandInstance &out, double &height);
    void layoutPicture(const CompiledObject &c, BandInstance &out);
    void layoutBarcode(const CompiledObject &c, BandInstance &out);
    void flowRichText(const CompiledObject &c, BandType band, double bandTop);
    void place(BandInstance &instance, double y);
    void print(CompiledBand *band);
    void newPage();
    void finishPage();
    // True while nothing stands below the page's headers. Page breaks ask this first, or a band
    // taller than the page would leave an empty page before it. The 0.001 mm absorbs rounding.
    bool pageIsFresh() const { return m_y <= m_contentTop + 0.001; }

    void runSection(Section &section);
    void runDetail(CompiledBand *detail, const QVariantList *masterRow, const Table *masterTable);
    void setActive(const QString &source, const Table *table, int row);

    const ReportTemplate &m_report;
    const ReportData &m_data;
    TableCache &m_cache;
    int m_totalPages;
    bool m_usesTotalPages = false;

    // A list, because m_compiledOf, the sections and the single bands keep pointers to its
    // elements while more are added.
    std::list<CompiledBand> m_bands;
    CompiledBand *m_title = nullptr, *m_pageHeader = nullptr, *m_columnHeader = nullptr, *m_summary = nullptr,
                 *m_pageFooter = nullptr;
    QList<Section> m_sections;
    // Aggregates by the data band whose rows they add up. Those printed in page headers and
    // footers are in m_feedPage, since they take a row only after it has been printed.
    QHash<const Band *, QList<std::shared_ptr<Aggregate>>> m_feed, m_feedPage;
    // Keyed by the band's address in the template, whose list of bands must therefore stay as it
    // is during the run.
    QHash<const Band *, CompiledBand *> m_compiledOf;
    QHash<QString, Expression> m_variableExpressions;
    int m_variableDepth = 0;

    // The row a source stands on. `owned` is set when lookup opened the table itself; otherwise
    // the table belongs to the section or detail that is running.
    struct Active {
        const Table *table = nullptr;
        int row = -1;
        std::shared_ptr<const Table> owned;
    };
    QHash<QString, Active> m_active; // by upper-cased source name
    // The source whose fields answer first for a name written without one.
    QString m_currentSource;

    PreparedReport m_out;
    // Millimetres from the sheet's top: the next free place, the end of the headers, and the line
    // above the page footer that content should not pass.
    double m_y = 0, m_contentTop = 0, m_bottomLimit = 0;
    int m_block = 0;
    // Set while a section runs: only then does a new page repeat the column header.
    bool m_inData = false;
};

Run::Run(const ReportTemplate &report, const ReportData &data, TableCache &cache, int totalPages)
    : m_report(report), m_data(data), m_cache(cache), m_totalPages(totalPages)
{
    for (const auto &v : report.variables)
        if (!v.expression.trimmed().isEmpty())
            m_variableExpressions.insert(v.name.toUpper(), Expression::parse(v.expression));
    for (const Band &band : report.bands) {
        CompiledBand *c = compile(band);
        // All bands are compiled before buildSections, which finds them here, and the sections
        // must exist before assignAggregates, which takes its defaults from them.
        m_compiledOf.insert(&band, c);
        CompiledBand **single = nullptr;
        switch (band.type) {
        case BandType::ReportTitle: single = &m_title; break;
        case BandType::PageHeader: single = &m_pageHeader; break;
        case BandType::ColumnHeader: single = &m_columnHeader; break;
        case BandType::Summary: single = &m_summary; break;
        case BandType::PageFooter: single = &m_pageFooter; break;
        default: break;
        }
        // The first band of each of these types is the one that prints.
        if (single && !*single)
            *single = c;
    }
    buildSections();
    assignAggregates();
}

CompiledBand *Run::compile(const Band &band)
{
    CompiledBand &c = m_bands.emplace_back();
    c.band = &band;
    for (const ReportObject &o : band.objects) {
        CompiledObject co;
        co.object = &o;
        if (o.kind == ObjectKind::Text) {
            co.text = TextTemplate::parse(o.text);
            // An unknown format stops the run here, before any page is laid out, even if the band
            // would never print.
            if (!value::isKnownFormat(o.format))
                throw AppError(QStringLiteral("Formato de exibição desconhecido: \"%1\".").arg(o.format));
            co.font = TextMetrics::font(o);
            co.metrics = std::make_shared<TextMetrics>(co.font);
            c.aggregates += co.text.aggregates();
            c.usesTotalPages = c.usesTotalPages || co.text.usesTotalPages();
        } else if (o.kind == ObjectKind::Picture || o.kind == ObjectKind::Barcode || o.kind == ObjectKind::RichText) {
            // Without an expression the member stays empty; layoutPicture then keeps the embedded
            // image and flowRichText takes an empty text.
            if (!o.expression.trimmed().isEmpty()) {
                co.expression = Expression::parse(o.expression);
                c.aggregates += co.expression.aggregates();
            }
            // Decoded once here, as the band may print for many rows.
            if (o.kind == ObjectKind::Picture && !o.embeddedImage.isEmpty())
                co.embedded = QImage::fromData(o.embeddedImage);
        }
        c.objects.append(std::move(co));
    }
    m_usesTotalPages = m_usesTotalPages || c.usesTotalPages;
    return &c;
}

// Sections follow the template's order: group headers wait for the next master band, while details
// and footers join the last master seen. A footer or detail before the first master, or a header
// with no master after it, fails the run.
void Run::buildSections()
{
    QList<CompiledBand *> pendingHeaders;
    for (const Band &band : m_report.bands) {
        CompiledBand *c = m_compiledOf.value(&band);
        switch (band.type) {
        case BandType::GroupHeader:
            pendingHeaders.append(c);
            break;
        case BandType::MasterData: {
            Section s;
            s.master = c;
            s.headers = pendingHeaders;
            // One empty place per header, so the same index gives a group's header and footer.
            s.footers = QList<CompiledBand *>(pendingHeaders.size(), nullptr);
            pendingHeaders.clear();
            m_sections.append(s);
            break;
        }
        case BandType::DetailData:
        case BandType::GroupFooter:
        case BandType::Footer: {
            if (m_sections.isEmpty())
                throw AppError(QStringLiteral("A banda \"%1\" (%2) precisa vir depois de uma banda de dados mestre.")
                                   .arg(band.name, bandTypeCaption(band.type)));
            Section &s = m_sections.last();
            if (band.type == BandType::DetailData) {
                s.details.append(c);
            } else if (band.type == BandType::Footer) {
                s.footer = c;
            } else {
                // Paired with its header by name, else with the innermost header still without one.
                int level = -1;
                // Searches from the innermost header outwards. With headers A and B and two
                // footers that name no group, the first footer goes to B and the second to A.
                for (int i = int(s.headers.size()) - 1; i >= 0 && level < 0; --i)
                    if (band.group.isEmpty() ? !s.footers[i]
                                             : s.headers[i]->band->name.compare(band.group, Qt::CaseInsensitive) == 0)
                        level = i;
                if (level < 0)
                    throw AppError(QStringLiteral("O rodapé de grupo \"%1\" não tem cabeçalho de grupo.").arg(band.name));
                s.footers[level] = c;
            }
            break;
        }
        default:
            break;
        }
    }
    if (!pendingHeaders.isEmpty())
        throw AppError(QStringLiteral("O cabeçalho de grupo \"%1\" precisa vir antes de uma banda de dados mestre.")
                           .arg(pendingHeaders.first()->band->name));
}

// Decides which data band's rows each aggregate adds up: the band it names, else the master of the
// section it prints in, else the first master (title, page bands, summary). With no master at all,
// an aggregate that names no band is never fed.
void Run::assignAggregates()
{
    const Band *firstMaster = m_sections.isEmpty() ? nullptr : m_sections.first().master->band;
    QHash<const CompiledBand *, const Band *> defaultTarget;
    for (const Section &s : m_sections) {
        QList<CompiledBand *> members = s.headers + s.footers + s.details;
        members << s.master << s.footer;
        for (CompiledBand *b : members)
            if (b)
                defaultTarget.insert(b, s.master->band);
    }
    for (const CompiledBand &c : m_bands) {
        // A row may not fit and start a new page while it is being printed. Fed before that, it
        // would count in the footer of the page it left: if 30 rows fit, the 31st must miss the
        // first page's footer and count on the second page, whose aggregates newPage has reset.
        const bool pageScoped = c.band->type == BandType::PageHeader || c.band->type == BandType::PageFooter;
        for (const auto &aggregate : c.aggregates) {
            const Band *target = defaultTarget.value(&c, firstMaster);
            if (!aggregate->band().isEmpty()) {
                target = m_report.band(aggregate->band());
                if (!target || !target->isData())
                    throw AppError(QStringLiteral("SUM e COUNT: a banda de dados \"%1\" não existe.").arg(aggregate->band()));
            }
            if (target)
                (pageScoped ? m_feedPage : m_feed)[target].append(aggregate);
        }
    }
}

void Run::feed(const Band *dataBand, bool pageScoped)
{
    const auto &list = pageScoped ? m_feedPage : m_feed;
    const auto it = list.constFind(dataBand);
    if (it == list.constEnd())
        return;
    const QString saved = m_currentSource;
    // Aggregates evaluate their argument through lookup, so names without a source must mean this
    // data band's fields, whichever band is printing.
    m_currentSource = dataBand->source;
    for (const auto &aggregate : *it)
        aggregate->add(*this);
    m_currentSource = saved;
}

void Run::reset(const QList<CompiledBand *> &bands)
{
    // Null entries are allowed: a group may have no footer and a section no closing band.
    for (const CompiledBand *b : bands)
        if (b)
            for (const auto &aggregate : b->aggregates)
                aggregate->reset();
}

const DataSource &Run::sourceDefinition(const QString &name) const
{
    const DataSource *s = m_report.source(name);
    if (!s)
        throw AppError(QStringLiteral("A fonte de dados \"%1\" não existe no modelo.").arg(name));
    return *s;
}

// Gives a source's rows from the cache or reads them. A query's parameters are evaluated against
// the rows active now, so a detail query may differ for each master row: bound to 7, then 8, then
// 7 again, it runs twice.
std::shared_ptr<const Table> Run::open(const DataSource &source)
{
    if (source.kind == DataSource::Kind::DataSet) {
        const QString key = QStringLiteral("dataset:") + source.name.toUpper();
        if (auto cached = m_cache.value(key))
            return cached;
        const auto rows = m_data.dataSet(source.name);
        if (!rows)
            throw AppError(QStringLiteral("A fonte de dados \"%1\" não foi fornecida.").arg(source.name));
        auto table = readAll(*rows);
        m_cache.insert(key, table);
        return table;
    }
    QHash<QString, Expression> declared;
    for (const auto &p : source.parameters)
        declared.insert(p.name.toUpper(), Expression::parse(p.expression));
    const BoundQuery query = bindQuery(source.name, source.sql, [&](const QString &name) -> std::optional<QVariant> {
        // The source's own parameters come before the report's variables of the same name.
        const auto it = declared.constFind(name.toUpper());
        if (it != declared.constEnd())
            return it->evaluate(*this);
        return variable(name);
    });
    // The key needs the bound values, so binding happens even when the rows are cached. The
    // resolver is missed only when the cache has no answer.
    const QString key = cacheKey(source.name, query);
    if (auto cached = m_cache.value(key))
        return cached;
    if (!m_data.resolver())
        throw AppError(QStringLiteral("A consulta \"%1\" não pode ser executada: não há acesso a dados.").arg(source.name));
    const auto rows = m_data.resolver()(query.sql, query.parameters);
    if (!rows)
        throw AppError(QStringLiteral("A consulta \"%1\" não retornou dados.").arg(source.name));
    auto table = readAll(*rows);
    m_cache.insert(key, table);
    return table;
}

std::optional<QVariant> Run::variable(const QString &name)
{
    // A value given by the caller wins over the template's expression for the same variable.
    if (auto v = m_data.variable(name))
        return v;
    const auto it = m_variableExpressions.constFind(name.toUpper());
    if (it == m_variableExpressions.constEnd())
        return std::nullopt;
    // Variables may refer to each other. 17 evaluations may be nested; the next one is taken for a
    // circle and fails the run, before the recursion can exhaust the stack.
    if (m_variableDepth > 16)
        throw AppError(QStringLiteral("A variável \"%1\" depende de si mesma.").arg(name));
    ++m_variableDepth;
    const QVariant v = it->evaluate(*this);
    --m_variableDepth;
    return v;
}

// Resolves a name for an expression. With a source, only that source answers; without one, the
// current source comes first, then the variables, then the other active sources. Nothing means the
// name is unknown, while a null value means the field exists but there is no row to read.
std::optional<QVariant> Run::lookup(const QString &source, const QString &name)
{
    auto fieldOf = [&](const Active &a) -> std::optional<QVariant> {
        const int index = a.table->fieldIndex(name);
        if (index < 0)
            return std::nullopt;
        // A source that returned no rows still knows its fields, so they come out null.
        if (a.row < 0 || a.row >= a.table->rows.size())
            return QVariant();
        return a.table->rows[a.row].value(index);
    };
    if (!source.isEmpty()) {
        auto it = m_active.find(source.toUpper());
        if (it == m_active.end()) {
            // A source no band runs on (the agency's settings row): its first row.
            const DataSource *definition = m_report.source(source);
            if (!definition)
                return std::nullopt;
            Active a;
            // Opening may evaluate parameters and come back into lookup, which can change
            // m_active, so the entry is inserted only afterwards. It stays for later lookups.
            a.owned = open(*definition);
            a.table = a.owned.get();
            a.row = 0;
            it = m_active.insert(source.toUpper(), a);
        }
        return fieldOf(*it);
    }
    if (!m_currentSource.isEmpty()) {
        const auto it = m_active.constFind(m_currentSource.toUpper());
        if (it != m_active.constEnd())
            if (auto v = fieldOf(*it))
                return v;
    }
    if (auto v = variable(name))
        return v;
    // The hash has no set order, so a field that several of these sources share should be written
    // with its source.
    for (const Active &a : std::as_const(m_active))
        if (auto v = fieldOf(a))
            return v;
    return std::nullopt;
}

// Puts a source on a row. This replaces an entry lookup may have opened on the first row; the
// caller's table must live as long as the entry is used.
void Run::setActive(const QString &source, const Table *table, int row)
{
    Active &a = m_active[source.toUpper()];
    a.owned.reset();
    a.table = table;
    a.row = row;
}

void Run::layoutText(const CompiledObject &c, BandInstance &out, double &height)
{
    const ReportObject &o = *c.object;
    const QString text = c.text.evaluate(*this, o.format);
    PreparedItem item;
    item.kind = PreparedItem::Kind::Text;
    // The lines get the box's width less the padding on both sides.
    item.lines = c.metrics->breakLines(text, o.width - 2 * TextMetrics::PaddingX, o.wordWrap);
    item.lineWidths.reserve(item.lines.size());
    for (const QString &line : std::as_const(item.lines))
        item.lineWidths.append(c.metrics->width(line));
    item.lineHeight = c.metrics->lineHeight();
    item.ascent = c.metrics->ascent();
    double h = o.height;
    const double needed = item.lines.size() * item.lineHeight + 2 * TextMetrics::PaddingY;
    // Grows but never shrinks: lines and padding needing 14 mm turn a 5 mm box into 14, while a 20
    // mm box stays. Objects below it keep their designed places.
    if (o.growWithText && needed > h)
        h = needed;
    item.box = QRectF(o.x, o.y, o.width, h);
    item.font = c.font;
    item.hAlign = o.hAlign;
    item.vAlign = o.vAlign;
    item.textColor = o.textColor;
    item.backColor = o.backColor;
    item.frame = o.frame;
    item.penWidth = o.lineWidth;
    item.penColor = o.lineColor;
    // The band reaches down to its lowest text: in a band 10 mm high, a box at 2 grown to 14 makes
    // it 16.
    height = qMax(height, o.y + h);
    out.items.append(std::move(item));
}

void Run::layoutPicture(const CompiledObject &c, BandInstance &out)
{
    const ReportObject &o = *c.object;
    QImage image = c.embedded;
    QByteArray bytes = o.embeddedImage;
    if (!c.expression.isEmpty()) {
        const QVariant v = c.expression.evaluate(*this);
        // An expression replaces the embedded picture entirely; a value that is not a byte array
        // means no picture for this row.
        bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        image = QImage::fromData(bytes);
    }
    if (image.isNull())
        return;
    PreparedItem item;
    item.kind = PreparedItem::Kind::Image;
    item.box = QRectF(o.x, o.y, o.width, o.height);
    item.image = image;
    item.imageFile = bytes;
    item.keepAspectRatio = o.keepAspectRatio;
    out.items.append(std::move(item));
}

void Run::layoutBarcode(const CompiledObject &c, BandInstance &out)
{
    // A row without data prints neither bars nor caption.
    const QString data = value::text(c.expression.evaluate(*this)).trimmed();
    if (data.isEmpty())
        return;
    const ReportObject &o = *c.object;
    const BarcodeBars bars = encodeBarcode(o.barcodeType, data);
    constexpr double TextHeight = 3.5;
    // The caption takes 3.5 mm off the foot: 15 mm leaves bars of 11.5. At least 1 mm of bars
    // remains, and then the caption reaches below the object's box.
    const double barHeight = o.showBarcodeText ? qMax(1.0, o.height - TextHeight) : o.height;
    // The code is stretched to the object's width: 120 modules over 60 mm are 0.5 mm each, so a
    // bar starting at module 4 and 2 wide begins 2 mm in and is 1 mm wide.
    const double module = o.width / bars.modules;
    PreparedItem item;
    item.kind = PreparedItem::Kind::Bars;
    item.box = QRectF(o.x, o.y, o.width, barHeight);
    for (const auto &[start, width] : bars.bars)
        item.bars.append(QRectF(o.x + start * module, o.y, width * module, barHeight));
    out.items.append(std::move(item));
    if (o.showBarcodeText) {
        // A default object with only the size changed, to get its font the same way as for texts.
        ReportObject label;
        label.fontSize = 8;
        TextMetrics metrics(TextMetrics::font(label));
        PreparedItem text;
        text.kind = PreparedItem::Kind::Text;
        text.lines = QStringList{bars.text};
        text.lineWidths = {metrics.width(bars.text)};
        text.lineHeight = metrics.lineHeight();
        text.ascent = metrics.ascent();
        text.box = QRectF(o.x, o.y + barHeight, o.width, TextHeight);
        text.font = TextMetrics::font(label);
        text.hAlign = HAlign::Center;
        text.textColor = Qt::black;
        text.backColor = Qt::transparent;
        out.items.append(std::move(text));
    }
}

// Turns a band into items for the rows active now, without touching the page, so print can measure
// the result and throw it away. Objects keep their order in the band.
BandInstance Run::layout(const CompiledBand &band)
{
    const QString saved = m_currentSource;
    // Only data bands bring a source; headers and footers are read with the one their caller has
    // set.
    if (band.band->isData())
        m_currentSource = band.band->source;
    BandInstance out;
    out.type = band.band->type;
    // An item is large: growing the list moves every item again (a slip's band holds over a hundred).
    out.items.reserve(band.objects.size());
    // The designed height is the least; only texts raise it.
    double height = band.band->height;
    for (const CompiledObject &c : band.objects) {
        const ReportObject &o = *c.object;
        switch (o.kind) {
        case ObjectKind::Text:
            layoutText(c, out, height);
            break;
        case ObjectKind::Picture:
            layoutPicture(c, out);
            break;
        case ObjectKind::Barcode:
            layoutBarcode(c, out);
            break;
        case ObjectKind::RichText:
            break; // flows over pages of its own once the band is placed

        case ObjectKind::Line:
        case ObjectKind::Rectangle: {
            PreparedItem item;
            item.kind = o.kind == ObjectKind::Line ? PreparedItem::Kind::Line : PreparedItem::Kind::Rectangle;
            item.box = QRectF(o.x, o.y, o.width, o.height);
            // From the box's top left corner to its bottom right, so a height of 0 makes a
            // horizontal line.
            item.line = QLineF(o.x, o.y, o.x + o.width, o.y + o.height);
            item.penWidth = o.lineWidth;
            item.penColor = o.lineColor;
            item.fillColor = o.fillColor;
            out.items.append(std::move(item));
            break;
        }
        }
    }
    out.height = height;
    m_currentSource = saved;
    return out;
}

// Puts a laid-out band on the last page with its top at y. The items are moved out, so an instance
// is placed once; its height stays valid for the caller.
void Run::place(BandInstance &instance, double y)
{
    const QPointF offset(m_report.page.leftMargin, y);
    for (PreparedItem &item : instance.items) {
        // Counts the bands of a page, from 0 on each new one.
        item.block = m_block;
        item.band = instance.type;
        item.box.translate(offset);
        item.line.translate(offset);
        for (QRectF &bar : item.bars)
            bar.translate(offset);
    }
    // Whole lists, not item by item: the page's list then grows once per band, not step by step
    // moving its large items each time (a page of one slip takes its band's list as it stands).
    auto &items = m_out.pages.last().items;
    if (items.isEmpty())
        items.swap(instance.items);
    else
        items.append(std::move(instance.items));
    ++m_block;
}

// Prints a band at m_y, on a new page if it does not fit. Null is accepted, so callers pass
// optional bands as they are.
void Run::print(CompiledBand *band)
{
    if (!band)
        return;
    BandInstance instance = layout(*band);
    // With m_y at 250 and the limit at 280, a band of 40 goes to the next page. One too tall for
    // any page prints on a fresh page and runs past the limit.
    if (m_y + instance.height > m_bottomLimit + 0.001 && !pageIsFresh()) {
        newPage();
        instance = layout(*band); // the page number may show in it
    }
    // Kept because m_y moves on below the band, while its rich text starts from the band's top.
    const double top = m_y;
    place(instance, m_y);
    m_y += instance.height;
    for (const CompiledObject &c : band->objects)
        if (c.object->kind == ObjectKind::RichText)
            flowRichText(c, band->band->type, top);
}

// The text starts at the object's place and goes on, page after page, between the top and bottom
// the document's margins allow (never over the page header or footer); each page gets the part that
// fits without a line cut in two.
void Run::flowRichText(const CompiledObject &c, BandType band, double bandTop)
{
    const ReportObject &o = *c.object;
    RichTextFlow flow(c.expression.isEmpty() ? QString() : value::text(c.expression.evaluate(*this)));
    const RichTextMargins &margins = flow.margins();
    const PageSetup &page = m_report.page;
    // One side margin in the document is enough to leave the object's place: both sides then count
    // from the sheet's edges, a missing one as 0. On a 210 mm sheet, margins of 20 and 15 leave
    // 175.
    const bool ownWidth = margins.left || margins.right;
    const double left = ownWidth ? margins.left.value_or(0) : page.leftMargin + o.x;
    const double width = ownWidth ? page.width() - left - margins.right.value_or(0) : o.width;
    const double height = flow.layout(width);
    // Worked out anew at each use, since newPage changes the limits. A document's margin can only
    // narrow the page: with headers ending at 30, a top margin of 25 still gives 30.
    const auto pageTop = [&] { return margins.top ? qMax(m_contentTop, *margins.top) : m_contentTop; };
    const auto pageBottom = [&] {
        return margins.bottom ? qMin(m_bottomLimit, page.height() - *margins.bottom) : m_bottomLimit;
    };
    constexpr double Tolerance = 0.001;
    double y = qMax(bandTop + o.y, pageTop());
    double from = 0;
    for (;;) {
        // Less than 1 mm left is not worth starting in. A fresh page is used regardless, or the
        // loop would add pages for ever.
        if (pageBottom() - y < 1 && !pageIsFresh()) {
            newPage();
            y = pageTop();
        }
        // Offers the end that the free space allows and lets cutBefore settle it: from 100 in a
        // text of 500, with 200 mm free, it is offered 300.
        const double to = flow.cutBefore(from, qMin(height, from + qMax(1.0, pageBottom() - y)));
        PreparedItem item = flow.slice(from, to, QRectF(left, y, width, to - from));
        item.block = m_block++;
        item.band = band;
        m_out.pages.last().items.append(std::move(item));
        if (to >= height - Tolerance) {
            // What follows goes below the text's last part, but not higher than the end of the
            // band itself.
            m_y = qMax(m_y, y + (to - from));
            return;
        }
        newPage();
        y = pageTop();
        from = to;
    }
}

void Run::newPage()
{
    const bool first = m_out.pages.isEmpty();
    // The old page is closed before the new one is added: its footer must land on it and show its
    // number.
    if (!first)
        finishPage();
    m_out.pages.append(PreparedPage());
    m_block = 0;
    m_y = m_report.page.topMargin;
    // A 297 mm sheet with a bottom margin of 10 and a footer designed 15 high leaves content down
    // to 272.
    m_bottomLimit = m_report.page.height() - m_report.page.bottomMargin
                    - (m_pageFooter ? m_pageFooter->band->height : 0);
    // Totals of the page start over only now, after the footer of the page before has shown them.
    if (m_pageHeader)
        reset({m_pageHeader});
    if (m_pageFooter)
        reset({m_pageFooter});
    // Does without print, which could ask for another page and come back here.
    auto printHere = [&](CompiledBand *band) {
        if (!band)
            return;
        BandInstance instance = layout(*band);
        place(instance, m_y);
        m_y += instance.height;
    };
    // The title prints once, above the first page's header.
    if (first)
        printHere(m_title);
    printHere(m_pageHeader);
    if (m_inData)
        printHere(m_columnHeader);
    // Measured after the headers, which may have grown with their texts.
    m_contentTop = m_y;
}

void Run::finishPage()
{
    if (!m_pageFooter)
        return;
    BandInstance instance = layout(*m_pageFooter);
    // Set from the bottom margin upwards, so a footer that grew keeps its lower edge in place.
    place(instance, m_report.page.height() - m_report.page.bottomMargin - instance.height);
}

void Run::runDetail(CompiledBand *detail, const QVariantList *masterRow, const Table *masterTable)
{
    const Band &band = *detail->band;
    if (band.source.isEmpty())
        throw AppError(QStringLiteral("A banda de detalhe \"%1\" não tem fonte de dados.").arg(band.name));
    const auto table = open(sourceDefinition(band.source));
    int masterIndex = -1, keyIndex = -1;
    // The link is optional: without it every row of the detail prints under each master row, as
    // suits a query already narrowed by its parameters.
    if (!band.masterField.isEmpty() && !band.keyField.isEmpty()) {
        masterIndex = masterTable ? masterTable->fieldIndex(band.masterField) : -1;
        keyIndex = table->fieldIndex(band.keyField);
        if (masterIndex < 0 || keyIndex < 0)
            throw AppError(QStringLiteral("A banda de detalhe \"%1\" liga campos que não existem: %2 e %3.")
                               .arg(band.name, band.masterField, band.keyField));
    }
    for (int r = 0; r < table->rows.size(); ++r) {
        // A link implies a master row: masterIndex is found only when there is a master table, and
        // the caller passes both or neither.
        if (keyIndex >= 0 && value::compare(masterRow->value(masterIndex), table->rows[r].value(keyIndex)) != 0)
            continue;
        setActive(band.source, table.get(), r);
        // Aggregates outside the page bands take the row before it prints, so a running total
        // includes it; those of page bands take it once its page is settled.
        feed(&band, false);
        print(detail);
        feed(&band, true);
    }
    // Names without a source must no longer find the last detail row.
    m_active.remove(band.source.toUpper());
}

// Runs a master band over its rows with groups and details. A master without a source prints once;
// one whose source has no rows prints nothing at all, neither headers nor footer.
void Run::runSection(Section &section)
{
    const Band &master = *section.master->band;
    std::shared_ptr<const Table> table;
    if (!master.source.isEmpty()) {
        table = open(sourceDefinition(master.source));
        if (table->rows.isEmpty())
            return;
    }
    const int rowCount = table ? int(table->rows.size()) : 1;
    // Group bands are left out here, as their totals start over whenever their group opens.
    reset(section.details + QList<CompiledBand *>{section.master, section.footer});
    m_inData = true;
    print(m_columnHeader);

    QList<Expression> conditions;
    // An empty condition becomes a constant, whose key never changes: one group for the whole
    // section.
    for (CompiledBand *h : std::as_const(section.headers))
        conditions.append(Expression::parse(h->band->condition.trimmed().isEmpty() ? QStringLiteral("''")
                                                                                   : h->band->condition));
    auto activate = [&](int row) {
        if (table)
            setActive(master.source, table.get(), row);
        m_currentSource = master.source;
    };
    // Closes groups from the innermost out to level `from`.
    auto printFooters = [&](int from) {
        for (int i = int(section.headers.size()) - 1; i >= from; --i)
            print(section.footers[i]);
    };
    QVariantList previous;
    for (int r = 0; r < rowCount; ++r) {
        activate(r);
        QVariantList keys;
        for (const Expression &c : std::as_const(conditions))
            keys.append(c.evaluate(*this));
        // The outermost level whose key changed; that group and all inside it close and open
        // again. Going from (A, 1) to (A, 2) gives 1, from (A, 1) to (B, 1) gives 0. The first row
        // opens every group, and a row with no change gives the number of keys.
        int changed = r == 0 ? 0 : int(keys.size());
        for (int i = 0; r > 0 && i < keys.size(); ++i)
            if (value::compare(keys[i], previous[i]) != 0) {
                changed = i;
                break;
            }
        if (r > 0 && changed < keys.size()) {
            // Footers belong to the group that ended, so they print with its last row active; the
            // new row has not been fed to any total yet.
            activate(r - 1);
            printFooters(changed);
            activate(r);
        }
        // A group's headers never stay alone at the foot of a page: they go over with the first row.
        double keepTogether = master.height;
        // Designed heights, of the headers about to open and the row: 8 + 6 + 5 at 260 would end
        // at 279, past a limit of 272, so all go to the next page.
        for (int i = changed; i < keys.size(); ++i)
            keepTogether += section.headers[i]->band->height;
        if (changed < keys.size() && m_y + keepTogether > m_bottomLimit + 0.001 && !pageIsFresh())
            newPage();
        for (int i = changed; i < keys.size(); ++i) {
            // Not for the first row, nor when the page is already fresh, which would leave an
            // empty page.
            if (section.headers[i]->band->startNewPage && r > 0 && !pageIsFresh())
                newPage();
            // Before the row is fed, so the group's totals begin with its own first row.
            reset({section.headers[i], section.footers[i]});
            print(section.headers[i]);
        }
        previous = keys;
        feed(&master, false);
        print(section.master);
        feed(&master, true);
        for (CompiledBand *detail : std::as_const(section.details))
            runDetail(detail, table ? &table->rows[r] : nullptr, table.get());
    }
    // All groups close on the last row.
    activate(rowCount - 1);
    printFooters(0);
    print(section.footer);
    m_inData = false;
    // The last row stays in m_active, so the summary can still read its fields; the cache keeps
    // its table alive.
    m_currentSource.clear();
}

PreparedReport Run::execute()
{
    m_out.name = m_report.name;
    m_out.pageSize = QSizeF(m_report.page.width(), m_report.page.height());
    // Opened before any section, so a report without rows still has a page with its title and
    // header.
    newPage();
    for (Section &section : m_sections)
        runSection(section);
    print(m_summary);
    // newPage closes only the pages before it, so the last one is closed here.
    finishPage();
    return std::move(m_out);
}

} // namespace

// Prepares the report, twice if a text shows the total of pages, which is known only after a full
// layout. The first pass then runs with 0 as the total and only its page count is kept; the shared
// cache gives the second pass the same rows.
PreparedReport prepareReport(const ReportTemplate &report, const ReportData &data)
{
    TableCache cache;
    Run first(report, data, cache, 0);
    if (!first.usesTotalPages())
        return first.execute();
    const int pages = int(first.execute().pages.size());
    Run second(report, data, cache, pages);
    return second.execute();
}

} // namespace report

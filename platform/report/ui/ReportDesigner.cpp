/*
 * Edits a report template through four views of it: a tree of its parts, the canvas, a table of
 * properties and a tree of data to drag in. The designer holds its own copy of the template, which
 * the canvas changes through a pointer and the property editors change through setters. One
 * Selection value says which part is being edited; choices made in the tree or on the canvas are
 * compared with it, so that an echo of the same choice stops there. Edits end in markModified(),
 * and the views are then rebuilt from the template rather than patched.
 */
#include "platform/report/ui/ReportDesigner.h"

#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/report/Expression.h"
#include "platform/report/TemplateFile.h"
#include "platform/report/ui/DesignerCanvas.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// The first three roles identify a part in the structure tree: its kind, its index, and the
// object's index within a band. The last holds, in the data tree, the text a row drops on the
// page.
constexpr int PartRole = Qt::UserRole, IndexRole = Qt::UserRole + 1, ObjectRole = Qt::UserRole + 2,
              InsertRole = Qt::UserRole + 3;

// The data tree hands the canvas the text to insert ("[Fonte.CAMPO]").
class DataTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only the first item is dragged. Returning null for a heading without insert text keeps the
    // drag from starting; otherwise the caller takes ownership of the new object.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        if (items.isEmpty() || items.first()->data(0, InsertRole).toString().isEmpty())
            return nullptr;
        auto *data = new QMimeData;
        data->setText(items.first()->data(0, InsertRole).toString());
        return data;
    }
};

// The template keeps the keys, and the captions are for display only. A key missing from the table
// is shown as it is.
QString choiceCaption(const QString &key)
{
    static const QHash<QString, QString> captions = {
        {"left", "Esquerda"}, {"center", "Centro"}, {"right", "Direita"}, {"justify", "Justificado"},
        {"top", "Topo"}, {"bottom", "Base"}, {"interleaved2of5", "Intercalado 2 de 5 (boletos)"},
        {"code128", "Code 128"}, {"Custom", "Personalizado"}, {"Letter", "Carta"}, {"Legal", "Ofício"},
        {"query", "Consulta (SELECT)"}, {"dataset", "Dados fornecidos pela tela"}};
    return captions.value(key, key);
}

// Each entry holds a key, a caption, the kind of editor, the choices, a condition for showing the
// row, a getter and a setter. Values pass as text whatever their type. The rows for the SELECT and
// its parameters apply to query sources only, so they disappear when the kind changes to a data
// set.
const QList<Property<DataSource>> &sourceProperties()
{
    using S = DataSource;
    static const QList<Property<S>> list = {
        {"name", QStringLiteral("Nome"), PropertyType::Text, {}, {}, [](const S &s) { return s.name; },
         [](S &s, const QString &v) { s.name = v; }, {}},
        {"kind", QStringLiteral("Tipo"), PropertyType::Choice, {"query", "dataset"}, {},
         [](const S &s) { return s.kind == S::Kind::Query ? QStringLiteral("query") : QStringLiteral("dataset"); },
         [](S &s, const QString &v) { s.kind = v == QLatin1String("query") ? S::Kind::Query : S::Kind::DataSet; }, {}},
        {"sql", QStringLiteral("SELECT (parâmetros como :NOME)"), PropertyType::MultilineText, {},
         [](const S &s) { return s.kind == S::Kind::Query; }, [](const S &s) { return s.sql; },
         [](S &s, const QString &v) { s.sql = v; }, {}},
        {"parameters", QStringLiteral("Parâmetros (NOME=expressão, um por linha)"), PropertyType::MultilineText, {},
         [](const S &s) { return s.kind == S::Kind::Query; },
         [](const S &s) {
             QStringList lines;
             for (const auto &p : s.parameters)
                 lines.append(p.name + QLatin1Char('=') + p.expression);
             return lines.join(QLatin1Char('\n'));
         },
         [](S &s, const QString &v) {
             // The whole list is rebuilt from the text on every edit.
             s.parameters.clear();
             for (const QString &line : v.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                 // Only the first equals sign separates, so A=B=C gives the name A and the
                 // expression B=C. A line with no sign, or with nothing before it, is left out,
                 // which is the normal state of a line while it is being typed.
                 const int eq = int(line.indexOf(QLatin1Char('=')));
                 if (eq > 0)
                     s.parameters.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
             }
         },
         {}},
        {"fields", QStringLiteral("Campos (separados por vírgula)"), PropertyType::Text, {}, {},
         [](const S &s) { return s.fields.join(QLatin1Char(',')); },
         [](S &s, const QString &v) {
             // Empty parts are skipped and blanks trimmed: "A, B,,C" gives A, B and C.
             s.fields.clear();
             for (const QString &f : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
                 s.fields.append(f.trimmed());
         },
         {}},
    };
    return list;
}

const QList<Property<Variable>> &variableProperties()
{
    using V = Variable;
    static const QList<Property<V>> list = {
        {"name", QStringLiteral("Nome"), PropertyType::Text, {}, {}, [](const V &v) { return v.name; },
         [](V &v, const QString &t) { v.name = t; }, {}},
        {"expression", QStringLiteral("Valor padrão (expressão)"), PropertyType::Text, {}, {},
         [](const V &v) { return v.expression; }, [](V &v, const QString &t) { v.expression = t; }, {}},
    };
    return list;
}

const QList<Property<DialogList>> &dialogProperties()
{
    using D = DialogList;
    static const QList<Property<D>> list = {
        {"enabled", QStringLiteral("Mostrar antes de executar"), PropertyType::Bool, {}, {},
         [](const D &d) { return d.enabled ? QStringLiteral("true") : QStringLiteral("false"); },
         [](D &d, const QString &v) { d.enabled = v == QLatin1String("true"); }, {}},
        {"caption", QStringLiteral("Título"), PropertyType::Text, {}, {}, [](const D &d) { return d.caption; },
         [](D &d, const QString &v) { d.caption = v; }, {}},
        {"variable", QStringLiteral("Variável das chaves"), PropertyType::Text, {}, {},
         [](const D &d) { return d.variable; }, [](D &d, const QString &v) { d.variable = v; }, {}},
        {"keyStart", QStringLiteral("Posição da chave na descrição"), PropertyType::Number, {}, {},
         [](const D &d) { return QString::number(d.keyStart); },
         [](D &d, const QString &v) { d.keyStart = qMax(1, qRound(v.toDouble())); }, {}},
        {"keyLength", QStringLiteral("Tamanho da chave"), PropertyType::Number, {}, {},
         [](const D &d) { return QString::number(d.keyLength); },
         [](D &d, const QString &v) { d.keyLength = qMax(1, qRound(v.toDouble())); }, {}},
    };
    return list;
}

QString objectCaption(const ReportObject &o)
{
    static const QHash<ObjectKind, QString> kinds = {
        {ObjectKind::Text, QStringLiteral("Texto")}, {ObjectKind::Picture, QStringLiteral("Imagem")},
        {ObjectKind::Line, QStringLiteral("Linha")}, {ObjectKind::Rectangle, QStringLiteral("Retângulo")},
        {ObjectKind::Barcode, QStringLiteral("Código de barras")}, {ObjectKind::RichText, QStringLiteral("Texto formatado")}};
    QString caption = o.name.isEmpty() ? kinds.value(o.kind) : o.name;
    // The first 40 characters are enough to recognise a text, and line feeds become blanks so that
    // the row stays one line high.
    if (o.kind == ObjectKind::Text && !o.text.isEmpty())
        caption += QStringLiteral(" — ") + o.text.left(40).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption;
}

} // namespace

ReportDesigner::ReportDesigner(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    auto *splitter = new QSplitter(this);
    m_structure = new QTreeWidget(splitter);
    m_structure->setHeaderLabel(QStringLiteral("Estrutura do relatório"));
    m_structure->setMinimumWidth(200);

    auto *scroll = new QScrollArea(splitter);
    m_canvas = new DesignerCanvas;
    // The scroll area takes ownership of the canvas, which is why the canvas is created without a
    // parent.
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Dark);

    auto *tabs = new QTabWidget(splitter);
    m_properties = new QTableWidget(0, 2, tabs);
    m_properties->setHorizontalHeaderLabels({QStringLiteral("Propriedade"), QStringLiteral("Valor")});
    m_properties->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_properties->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_properties->verticalHeader()->hide();
    m_properties->setSelectionMode(QAbstractItemView::NoSelection);
    m_dataTree = new DataTree(tabs);
    m_dataTree->setHeaderLabel(QStringLiteral("Arraste para a página"));
    m_dataTree->setDragEnabled(true);
    m_dataTree->setDragDropMode(QAbstractItemView::DragOnly);
    tabs->addTab(m_properties, QStringLiteral("Propriedades"));
    tabs->addTab(m_dataTree, QStringLiteral("Dados"));
    tabs->setMinimumWidth(300);
    // The three panes are placed in this order from left to right. The stretch factor below refers
    // to index 1, the canvas, which takes the extra width when the window grows.
    splitter->addWidget(m_structure);
    splitter->addWidget(scroll);
    splitter->addWidget(tabs);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 700, 330});
    layout->addWidget(splitter, 1);
    m_status = new QLabel(this);
    m_status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_status);

    buildToolBar(bar);
    connect(m_canvas, &DesignerCanvas::selectionChanged, this, [this] { fromCanvasSelection(); });
    // Dragging or nudging on the canvas changes numbers shown in the table, so it is refilled for
    // a band or an object. Edits made in the table do not send this signal, and so do not destroy
    // the editor in use.
    connect(m_canvas, &DesignerCanvas::templateEdited, this, [this] {
        markModified();
        if (m_selection.part == Part::Object || m_selection.part == Part::Band)
            refreshProperties();
    });
    connect(m_canvas, &DesignerCanvas::objectDropped, this, [this] { refreshStructure(); });
    connect(m_structure, &QTreeWidget::currentItemChanged, this, [this] { fromTreeSelection(); });
}

void ReportDesigner::buildToolBar(QToolBar *bar)
{
    bar->addAction(QIcon::fromTheme(QStringLiteral("document-save")), QStringLiteral("Salvar"), this, [this] { save(); })
        ->setShortcut(QKeySequence::Save);
    // The preview gets the template as it stands, including changes not yet saved.
    bar->addAction(QIcon::fromTheme(QStringLiteral("document-print-preview")), QStringLiteral("Visualizar"), this,
                   [this] { emit previewRequested(m_report); });
    bar->addSeparator();

    auto *bands = new QMenu(this);
    // One action per kind of band; the type is captured by value, as the loop variable is gone
    // when the action is triggered.
    for (BandType type : {BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::GroupHeader,
                          BandType::MasterData, BandType::DetailData, BandType::GroupFooter, BandType::Footer,
                          BandType::Summary, BandType::PageFooter})
        bands->addAction(bandTypeCaption(type), this, [this, type] { addBand(type); });
    auto *bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("Banda"));
    bandButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bandButton->setMenu(bands);
    bar->addWidget(bandButton);

    const QList<std::pair<ObjectKind, QString>> objects = {
        {ObjectKind::Text, QStringLiteral("Texto")}, {ObjectKind::Picture, QStringLiteral("Imagem")},
        {ObjectKind::Line, QStringLiteral("Linha")}, {ObjectKind::Rectangle, QStringLiteral("Retângulo")},
        {ObjectKind::Barcode, QStringLiteral("Código de barras")}, {ObjectKind::RichText, QStringLiteral("Texto formatado")}};
    // kind is a structured binding, so the lambda copies it through an initialiser.
    for (const auto &[kind, caption] : objects)
        bar->addAction(caption, this, [this, kind = kind] { addObject(kind); })
            ->setToolTip(QStringLiteral("Inserir na banda selecionada: ") + caption);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fonte de dados"), this, [this] { addSource(); });
    bar->addAction(QStringLiteral("Variável"), this, [this] { addVariable(); });
    bar->addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), QStringLiteral("Excluir"), this,
                   [this] { removeSelected(); })
        ->setShortcut(QKeySequence::Delete);
    bar->addSeparator();
    // The canvas limits the zoom itself: at 4.0 the plus button asks for 5.0 and stays at 4.0, and
    // at 0.5 the minus button changes nothing.
    bar->addAction(QStringLiteral("−"), this, [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); })
        ->setToolTip(QStringLiteral("Diminuir o zoom"));
    bar->addAction(QStringLiteral("+"), this, [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); })
        ->setToolTip(QStringLiteral("Aumentar o zoom"));
}

// Works on a copy, so the caller's template is not touched until it takes the one sent by
// saveRequested. The copy is assigned before the canvas is told, because the canvas measures its
// page at once, and the old selection is cleared before the tree is rebuilt with the new parts.
void ReportDesigner::setTemplate(const ReportTemplate &report)
{
    m_report = report;
    m_canvas->setTemplate(&m_report);
    m_selection = {};
    m_modified = false;
    refreshStructure();
    refreshDataTree();
    selectPart({Part::Page});
}

void ReportDesigner::setFieldLister(std::function<QStringList(const DataSource &)> lister)
{
    // The lister supplies field names for query sources, so the data tree is rebuilt at once to
    // include them.
    m_fieldLister = std::move(lister);
    refreshDataTree();
}

// Writes the file when there is a path, and in either case passes the template on by signal. If
// writing fails with an AppError, the user sees the message, the template still counts as
// modified, and the signal is not sent.
bool ReportDesigner::save()
{
    if (!m_filePath.isEmpty()) {
        try {
            saveTemplateFile(m_report, m_filePath);
        } catch (const AppError &e) {
            Prompts::error(e.message());
            return false;
        }
    }
    m_modified = false;
    m_status->setText(QStringLiteral("Modelo salvo."));
    emit saveRequested(m_report);
    return true;
}

void ReportDesigner::markModified()
{
    m_modified = true;
    // A notice such as the one about a successful save no longer holds after an edit.
    m_status->clear();
    emit modified();
}

void ReportDesigner::refreshStructure()
{
    // Clearing the tree and setting the current row would both report a changed row, which leads
    // through fromTreeSelection() back into this method.
    const QSignalBlocker block(m_structure);
    m_structure->clear();
    // The defaults of -1 mark what does not apply: the page has neither index, and a band has no
    // object index. The search at the end compares all three values, so they must be stored just
    // as a Selection holds them.
    auto add = [](QTreeWidgetItem *parent, const QString &text, Part part, int index = -1, int object = -1) {
        auto *item = new QTreeWidgetItem(parent, {text});
        item->setData(0, PartRole, int(part));
        item->setData(0, IndexRole, index);
        item->setData(0, ObjectRole, object);
        return item;
    };
    auto *root = new QTreeWidgetItem(m_structure, {m_report.name.isEmpty() ? QStringLiteral("Relatório") : m_report.name});
    // Headings carry Part::None, which fromTreeSelection() ignores, so clicking one leaves the
    // selection alone.
    root->setData(0, PartRole, int(Part::None));
    add(root, QStringLiteral("Página"), Part::Page);
    auto *sources = add(root, QStringLiteral("Fontes de dados"), Part::None);
    for (int i = 0; i < m_report.sources.size(); ++i)
        add(sources, m_report.sources[i].name, Part::Source, i);
    auto *variables = add(root, QStringLiteral("Variáveis"), Part::None);
    for (int i = 0; i < m_report.variables.size(); ++i)
        add(variables, m_report.variables[i].name, Part::Variable, i);
    add(root, QStringLiteral("Diálogo (") + m_report.dialog.name + QLatin1Char(')'), Part::Dialog);
    auto *bands = add(root, QStringLiteral("Bandas"), Part::None);
    for (int b = 0; b < m_report.bands.size(); ++b) {
        const Band &band = m_report.bands[b];
        auto *item = add(bands, bandTypeCaption(band.type) + QStringLiteral(": ") + band.name, Part::Band, b);
        for (int o = 0; o < band.objects.size(); ++o)
            add(item, objectCaption(band.objects[o]), Part::Object, b, o);
    }
    m_structure->expandAll();
    // Keep the selection's row current.
    for (QTreeWidgetItemIterator it(m_structure); *it; ++it)
        if (Selection{Part((*it)->data(0, PartRole).toInt()), (*it)->data(0, IndexRole).toInt(),
                      (*it)->data(0, ObjectRole).toInt()} == m_selection)
            m_structure->setCurrentItem(*it);
}

void ReportDesigner::refreshDataTree()
{
    m_dataTree->clear();
    auto add = [](QTreeWidgetItem *parent, const QString &text, const QString &insert, const QString &tip = {}) {
        auto *item = new QTreeWidgetItem(parent, {text});
        item->setData(0, InsertRole, insert);
        item->setToolTip(0, tip.isEmpty() ? insert : tip);
        // A row without insert text can be neither selected nor dragged; it only groups the rows
        // below it.
        item->setFlags(insert.isEmpty() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsSelectable);
        return item;
    };
    auto *sources = new QTreeWidgetItem(m_dataTree, {QStringLiteral("Fontes de dados")});
    for (const DataSource &s : std::as_const(m_report.sources)) {
        auto *item = add(sources, s.name, {});
        // The declared fields come first, then those reported by the data set or the lister. A
        // field known from both appears once.
        QStringList fields = s.fields;
        if (s.kind == DataSource::Kind::DataSet && m_data)
            if (auto rows = m_data->dataSet(s.name))
                fields += rows->fieldNames();
        if (s.kind == DataSource::Kind::Query && m_fieldLister) {
            // A query that cannot be examined must not cost the user the rest of the tree: the
            // error becomes the source's tooltip, and the declared fields are still listed.
            try {
                fields += m_fieldLister(s);
            } catch (const AppError &e) {
                item->setToolTip(0, e.message());
            }
        }
        fields.removeDuplicates();
        // Field NOME of source Clientes is inserted as [Clientes.NOME].
        for (const QString &f : std::as_const(fields))
            add(item, f, QStringLiteral("[%1.%2]").arg(s.name, f));
    }
    auto *variables = new QTreeWidgetItem(m_dataTree, {QStringLiteral("Variáveis")});
    QStringList names;
    for (const Variable &v : std::as_const(m_report.variables))
        names.append(v.name);
    // The dialog fills a variable of its own when it is enabled, so that one is offered too. It
    // may also be declared in the list, hence the removal of duplicates below.
    if (m_report.dialog.enabled)
        names.append(m_report.dialog.variable);
    names.removeDuplicates();
    for (const QString &name : std::as_const(names))
        add(variables, name, QLatin1Char('[') + name + QLatin1Char(']'));
    auto *functions = new QTreeWidgetItem(m_dataTree, {QStringLiteral("Funções")});
    for (const BuiltinName &b : builtinNames()) {
        // Only the name and empty parentheses are inserted: Nome(a, b) gives [Nome()]. A name
        // without parentheses goes in as it is, and the description becomes the tooltip.
        const int paren = int(b.name.indexOf(QLatin1Char('(')));
        add(functions, b.name, QLatin1Char('[') + (paren < 0 ? b.name : b.name.left(paren) + QStringLiteral("()")) + QLatin1Char(']'),
            b.description);
    }
    // Functions supplied with the data follow the built-in ones; without data there are none to
    // add.
    if (m_data)
        for (const ReportFunction &f : m_data->functions())
            add(functions, f.signature.isEmpty() ? f.name : f.signature, QLatin1Char('[') + f.name + QStringLiteral("()]"),
                f.category.isEmpty() ? f.description : f.category + QStringLiteral(": ") + f.description);
    m_dataTree->expandAll();
}

// Adds a row with a fitting editor for each property that applies to the part. The part comes as a
// function rather than a pointer, because the template's lists can move or shrink while the
// editors exist; it is asked again on every commit and gives null when the part is gone. Callers
// name T explicitly, since it cannot be deduced from a lambda.
template <class T>
void ReportDesigner::addPropertyRows(const QList<Property<T>> &properties, std::function<T *()> part)
{
    for (const Property<T> &p : properties) {
        T *current = part();
        if (!current || !p.applies(*current))
            continue;
        const int row = m_properties->rowCount();
        m_properties->insertRow(row);
        auto *caption = new QTableWidgetItem(p.caption);
        caption->setFlags(Qt::ItemIsEnabled);
        m_properties->setItem(row, 0, caption);
        const QString value = p.get(*current);
        // Shared by all editor kinds. The property and the function are captured by value, as the
        // editors outlive this loop.
        auto commit = [this, p, part](const QString &text) {
            // Signals sent while refreshProperties() clears and fills the table are not edits by
            // the user.
            if (m_syncing)
                return;
            if (T *target = part()) {
                p.set(*target, text);
                m_canvas->updateGeometry();
                // Setting the same zoom again makes the canvas compute its size and repaint.
                m_canvas->setZoom(m_canvas->zoom()); // band heights may have changed the page
                markModified();
                const QSignalBlocker block(m_structure);
                // The part's name may have changed, so its row is rebuilt. The property table is
                // left as it is, because refilling it would remove the editor under the cursor.
                refreshStructure();
            }
        };
        QWidget *editor = nullptr;
        switch (p.type) {
        case PropertyType::Text: {
            auto *line = new QLineEdit(value);
            // textEdited reports typing but not setText(), so filling the field in code does not
            // count as an edit.
            connect(line, &QLineEdit::textEdited, this, commit);
            editor = line;
            break;
        }
        case PropertyType::MultilineText: {
            auto *text = new QPlainTextEdit(value);
            // Tab moves on to the next editor instead of being entered in the text.
            text->setTabChangesFocus(true);
            connect(text, &QPlainTextEdit::textChanged, this, [text, commit] { commit(text->toPlainText()); });
            m_properties->setRowHeight(row, 72);
            editor = text;
            break;
        }
        case PropertyType::Number: {
            auto *spin = new QDoubleSpinBox;
            spin->setDecimals(2);
            spin->setRange(-1000, 10000);
            spin->setSingleStep(0.5);
            // The decimals and the range are set first because setValue() rounds and limits to
            // them, and the signal is connected afterwards so that the initial value is not
            // committed.
            spin->setValue(value.toDouble());
            connect(spin, &QDoubleSpinBox::valueChanged, this, [commit](double v) { commit(numberText(v)); });
            editor = spin;
            break;
        }
        case PropertyType::Bool: {
            auto *check = new QCheckBox;
            check->setChecked(value == QLatin1String("true"));
            connect(check, &QCheckBox::toggled, this,
                    [commit](bool on) { commit(on ? QStringLiteral("true") : QStringLiteral("false")); });
            editor = check;
            break;
        }
        case PropertyType::Choice: {
            auto *combo = new QComboBox;
            // The list shows captions but keeps the key as item data, and it is the key that goes
            // back into the template.
            for (const QString &choice : p.choices)
                combo->addItem(choiceCaption(choice), choice);
            // A value not among the choices gives index -1, and the box then shows no entry.
            combo->setCurrentIndex(combo->findData(value));
            connect(combo, &QComboBox::activated, this, [combo, commit, this](int) {
                commit(combo->currentData().toString());
                refreshProperties(); // other properties may now apply
            });
            editor = combo;
            break;
        }
        case PropertyType::Color: {
            auto *box = new QWidget;
            auto *h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            auto *line = new QLineEdit(value);
            auto *pick = new QPushButton(QStringLiteral("…"));
            pick->setFixedWidth(28);
            h->addWidget(line, 1);
            h->addWidget(pick);
            connect(line, &QLineEdit::textEdited, this, commit);
            connect(pick, &QPushButton::clicked, this, [this, line, commit] {
                // The picker starts from the colour typed in the field.
                const QColor c = QColorDialog::getColor(QColor::fromString(line->text()), this, QString(),
                                                        QColorDialog::ShowAlphaChannel);
                // A cancelled dialog returns an invalid colour and changes nothing. The name is
                // written with its alpha, as in #80FF0000, and committed explicitly, because
                // setText() does not send textEdited.
                if (c.isValid()) {
                    line->setText(c.name(QColor::HexArgb));
                    commit(line->text());
                }
            });
            editor = box;
            break;
        }
        }
        // setSelectedProperty() finds the editor by this name. For a colour it is the container
        // that bears it, not the line edit inside.
        editor->setObjectName(p.key);
        m_properties->setCellWidget(row, 1, editor);
    }
}

// Rebuilds the table for the selected part. The selection is copied into the functions below, so
// an editor stays bound to the part it was created for, even if a late signal arrives after
// another part has been selected.
void ReportDesigner::refreshProperties()
{
    m_syncing = true;
    m_properties->setRowCount(0);
    const Selection s = m_selection;
    switch (s.part) {
    case Part::Page:
        addPropertyRows<PageSetup>(pageProperties(), [this] { return &m_report.page; });
        break;
    case Part::Source:
        addPropertyRows<DataSource>(sourceProperties(), [this, s] {
            // The index is checked on each call, since a source may have been removed after the
            // row was created.
            return s.index < m_report.sources.size() ? &m_report.sources[s.index] : nullptr;
        });
        break;
    case Part::Variable:
        addPropertyRows<Variable>(variableProperties(), [this, s] {
            return s.index < m_report.variables.size() ? &m_report.variables[s.index] : nullptr;
        });
        break;
    case Part::Dialog:
        addPropertyRows<DialogList>(dialogProperties(), [this] { return &m_report.dialog; });
        break;
    case Part::Band:
        addPropertyRows<Band>(bandProperties(), [this, s] {
            return s.index < m_report.bands.size() ? &m_report.bands[s.index] : nullptr;
        });
        break;
    case Part::Object:
        // The return type is written out because the two returns, a null pointer and an address,
        // would not give one deduced type.
        addPropertyRows<ReportObject>(objectProperties(), [this, s]() -> ReportObject * {
            if (s.index >= m_report.bands.size() || s.object >= m_report.bands[s.index].objects.size())
                return nullptr;
            return &m_report.bands[s.index].objects[s.object];
        });
        break;
    case Part::None:
        break;
    }
    m_syncing = false;
}

// Stores the selection before telling the canvas, whose signal comes back into
// fromCanvasSelection() during the call. For a band or an object that method then finds the same
// selection and returns.
void ReportDesigner::selectPart(Selection selection)
{
    m_selection = selection;
    if (selection.part == Part::Object)
        m_canvas->select(selection.index, selection.object);
    else if (selection.part == Part::Band)
        m_canvas->select(selection.index, -1);
    else
        m_canvas->select(-1, -1);
    refreshStructure();
    refreshProperties();
}

// Translates the canvas's pair of indices: no band means the page, a band without an object means
// the band itself.
void ReportDesigner::fromCanvasSelection()
{
    const int band = m_canvas->selectedBand(), object = m_canvas->selectedObject();
    Selection s = band < 0 ? Selection{Part::Page} : object < 0 ? Selection{Part::Band, band} : Selection{Part::Object, band, object};
    // This is the end of the loop when the change started in selectPart().
    if (s == m_selection)
        return;
    m_selection = s;
    refreshStructure();
    refreshProperties();
}

void ReportDesigner::fromTreeSelection()
{
    QTreeWidgetItem *item = m_structure->currentItem();
    if (!item)
        return;
    // The three values are read out of the item first: selectPart() rebuilds the tree, which
    // deletes the item.
    const Selection s{Part(item->data(0, PartRole).toInt()), item->data(0, IndexRole).toInt(),
                      item->data(0, ObjectRole).toInt()};
    if (s.part == Part::None || s == m_selection)
        return;
    selectPart(s);
}

int ReportDesigner::insertionIndexFor(BandType type) const
{
    // Bands keep the order they print in: after the last band of the same or an earlier kind.
    int index = 0;
    // The last match wins, by the numeric order of the band types. With bands of order 0, 4 and 9,
    // a new band of order 4 goes to index 2; an empty list gives 0.
    for (int i = 0; i < m_report.bands.size(); ++i)
        if (int(m_report.bands[i].type) <= int(type))
            index = i + 1;
    // For these three kinds the place among the data bands matters, so a selected band, or the
    // band of a selected object, overrides the search: with band 2 selected, the new one gets
    // index 3.
    if (type == BandType::DetailData || type == BandType::GroupFooter || type == BandType::Footer) {
        // Right after the selected data band's section, when one is selected.
        if (m_selection.part == Part::Band || m_selection.part == Part::Object)
            index = qMin(int(m_report.bands.size()), m_selection.index + 1);
    }
    return index;
}

void ReportDesigner::addBand(BandType type)
{
    Band band;
    band.type = type;
    band.height = type == BandType::MasterData || type == BandType::DetailData ? 5 : 10;
    int n = 1;
    // Counts up to the first name not in use, so names left free by removed bands are taken again.
    while (m_report.band(QStringLiteral("Banda%1").arg(n)))
        ++n;
    band.name = QStringLiteral("Banda%1").arg(n);
    // A new data band is tied to the source added last, a guess the user can change in the
    // properties.
    if (band.isData() && !m_report.sources.isEmpty())
        band.source = m_report.sources.last().name;
    // The position depends on the current selection, so it is worked out before the list changes
    // and before the new band is selected.
    const int index = insertionIndexFor(type);
    m_report.bands.insert(index, band);
    // The bands below have moved by one. Setting the template again clears the canvas's old
    // indices and lets the page grow.
    m_canvas->setTemplate(&m_report);
    markModified();
    selectPart({Part::Band, index});
}

void ReportDesigner::addObject(ObjectKind kind)
{
    // An object must belong to a band, and both kinds of selection allowed here carry the band's
    // index.
    if (m_selection.part != Part::Band && m_selection.part != Part::Object) {
        m_status->setText(QStringLiteral("Selecione a banda onde o objeto será inserido."));
        return;
    }
    Band &band = m_report.bands[m_selection.index];
    ReportObject o;
    o.kind = kind;
    // Starting sizes in millimetres by kind. A line spans the printable width and has no height,
    // so it starts out horizontal.
    o.width = kind == ObjectKind::Line ? m_report.page.printableWidth() : kind == ObjectKind::Barcode ? 103 : 40;
    o.height = kind == ObjectKind::Line ? 0 : kind == ObjectKind::Barcode ? 13 : kind == ObjectKind::Picture ? 20 : 5;
    if (kind == ObjectKind::RichText) {
        o.width = m_report.page.printableWidth();
        o.expression = QStringLiteral("DESCRICAO");
    }
    if (kind == ObjectKind::Text)
        o.text = QStringLiteral("Texto");
    o.name = QStringLiteral("Objeto%1").arg(band.objects.size() + 1);
    // The band grows to hold the object but never shrinks: a picture 20 mm high makes a band of 10
    // mm 20 mm high, and leaves one of 30 as it is.
    band.height = qMax(band.height, o.height);
    band.objects.append(o);
    m_canvas->update();
    markModified();
    // The reference to the band is still valid, as only its list of objects has changed. The new
    // object is the last one.
    selectPart({Part::Object, m_selection.index, int(band.objects.size()) - 1});
}

void ReportDesigner::addSource()
{
    DataSource s;
    s.name = QStringLiteral("Fonte%1").arg(m_report.sources.size() + 1);
    // Only the start of a statement: the user completes it in the properties.
    s.sql = QStringLiteral("SELECT *\nFROM ");
    m_report.sources.append(s);
    markModified();
    // The data tree is not refreshed by selectPart(), so methods that add or remove sources and
    // variables do it themselves.
    refreshDataTree();
    selectPart({Part::Source, int(m_report.sources.size()) - 1});
}

void ReportDesigner::addVariable()
{
    // The number comes from the size of the list: with two variables present, the new one is
    // Variavel3.
    m_report.variables.append({QStringLiteral("Variavel%1").arg(m_report.variables.size() + 1), QStringLiteral("''")});
    markModified();
    refreshDataTree();
    selectPart({Part::Variable, int(m_report.variables.size()) - 1});
}

// Removes the selected part from the template and selects what remains around it. The selection is
// copied at the start and serves both the removal and the choice of what to select next.
void ReportDesigner::removeSelected()
{
    const Selection s = m_selection;
    switch (s.part) {
    case Part::Object:
        m_report.bands[s.index].objects.removeAt(s.object);
        break;
    case Part::Band:
        m_report.bands.removeAt(s.index);
        // Later bands have moved up by one, so the canvas must forget its indices before it paints
        // or handles the mouse again.
        m_canvas->setTemplate(&m_report);
        break;
    case Part::Source:
        m_report.sources.removeAt(s.index);
        refreshDataTree();
        break;
    case Part::Variable:
        m_report.variables.removeAt(s.index);
        refreshDataTree();
        break;
    default:
        // The page and the dialog cannot be removed. Returning here also avoids marking the
        // template as modified.
        return;
    }
    markModified();
    // After an object, its band stays selected, so further objects can be added there; after
    // anything else the page is selected.
    selectPart(s.part == Part::Object ? Selection{Part::Band, s.index} : Selection{Part::Page});
}

// Changes a property through its editor, so the value takes the same path as one typed by the
// user. Gives false when the selected part shows no row with that key, for instance because the
// property does not apply to it.
bool ReportDesigner::setSelectedProperty(const QString &key, const QString &value)
{
    for (int row = 0; row < m_properties->rowCount(); ++row) {
        QWidget *editor = m_properties->cellWidget(row, 1);
        if (!editor || editor->objectName() != key)
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(value);
            // setText() alone does not send textEdited, so the signal that commits the value is
            // sent by hand. The text, number and check editors below report changes made in code
            // themselves.
            emit line->textEdited(value);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
            text->setPlainText(value);
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
            spin->setValue(value.toDouble());
        } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
            // Anything other than "true" counts as off.
            check->setChecked(value == QLatin1String("true"));
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            combo->setCurrentIndex(combo->findData(value));
            // Choosing in code does not send activated either. Its handler refills the table, so
            // the loop must not go on afterwards; the method returns right below.
            emit combo->activated(combo->currentIndex());
        } else if (auto *colorLine = editor->findChild<QLineEdit *>()) {
            // The colour editor is a plain container, recognised by the line edit inside it. Spin
            // boxes hold one too, so this test has to come after theirs.
            colorLine->setText(value);
            emit colorLine->textEdited(value);
        }
        return true;
    }
    return false;
}

} // namespace report

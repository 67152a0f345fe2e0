/*
 * Shows a finished report as a column of pages beside a list of page pictures, with a toolbar to
 * move, zoom, search, print, export and mail it. setReport stores the report in the widget and
 * hands its address to the page view and the thumbnail model. Jumps from buttons, spin box,
 * thumbnails and search meet in showPage, which scrolls; scrolling by hand comes back through
 * syncCurrentFromScroll, and both update the shared current page. Zoom changes end in setZoom,
 * which returns to the page that was current.
 */
#include "platform/report/ui/ReportPreview.h"

#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ui/PageView.h"

#include <QAbstractListModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QWheelEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

namespace report {

// Small pictures of the pages, drawn when the list first shows them.
class ThumbnailModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Takes a pointer, not a copy, so the report has to outlive its use here. The cache is keyed
    // by row number alone, so it is emptied on each call; otherwise a new report would show the
    // old pictures.
    void setReport(const PreparedReport *report)
    {
        beginResetModel();
        m_report = report;
        m_cache.clear();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !m_report ? 0 : int(m_report->pages.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!m_report || !index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            auto it = m_cache.find(index.row());
            if (it == m_cache.end())
                it = m_cache.insert(index.row(), QPixmap::fromImage(renderPage(*m_report, index.row(), thumbnailDpi())));
            return *it;
        }
        return {};
    }

    static constexpr int Width = 120; // pixels

private:
    // Pixels per inch that make a page 120 pixels wide: 210 mm is 8.27 inches, so 120 / 8.27 gives
    // about 14.5. It needs m_report set, which data() tests before the call.
    double thumbnailDpi() const { return Width / (m_report->pageSize.width() / 25.4); }

    const PreparedReport *m_report = nullptr;
    mutable QHash<int, QPixmap> m_cache;
};

namespace {

// The combo box lists these in the same order, so a position here is the index applyZoomChoice
// receives. setReport asks for page width by its position, 6; moving entries means changing that
// number too.
const QList<std::pair<QString, double>> &zoomChoices()
{
    // Zero and minus one stand for page width and whole page.
    static const QList<std::pair<QString, double>> choices = {
        {QStringLiteral("50%"), 0.5}, {QStringLiteral("75%"), 0.75}, {QStringLiteral("100%"), 1.0},
        {QStringLiteral("125%"), 1.25}, {QStringLiteral("150%"), 1.5}, {QStringLiteral("200%"), 2.0},
        {QStringLiteral("Largura da página"), 0}, {QStringLiteral("Página inteira"), -1}};
    return choices;
}

QString fileFilter(ExportFormat format)
{
    return exportFormatCaption(format) + QStringLiteral(" (*") + exportFormatExtension(format) + QLatin1Char(')');
}

// The export menu and the mail format list both follow this order, and emailWithDialog turns a
// caption's position back into a format with it.
const QList<ExportFormat> AllFormats = {ExportFormat::Pdf, ExportFormat::Png, ExportFormat::Csv,
                                        ExportFormat::PlainText};

// A file name from the report's name: letters, digits, blanks and hyphens only.
QString safeFileName(const QString &name)
{
    // Accented letters count as letters and stay. "Vendas/Loja 2" becomes "Vendas_Loja 2"; a name
    // of blanks alone is trimmed to nothing and replaced by "relatorio".
    QString out;
    for (QChar c : name)
        out += c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ? c : QChar('_');
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("relatorio") : out;
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent), m_emailFolder(QDir::tempPath())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_toolBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_thumbnails = new QListView(this);
    m_thumbnailModel = new ThumbnailModel(this);
    m_thumbnails->setModel(m_thumbnailModel);
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setIconSize(QSize(ThumbnailModel::Width, ThumbnailModel::Width * 3 / 2));
    m_thumbnails->setSpacing(6);
    m_thumbnails->setUniformItemSizes(true);
    m_thumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thumbnails->setFixedWidth(ThumbnailModel::Width + 40);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view = new PageView;
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    body->addWidget(m_thumbnails);
    body->addWidget(m_scroll, 1);
    layout->addLayout(body, 1);

    connect(m_thumbnails, &QListView::clicked, this, [this](const QModelIndex &i) { showPage(i.row()); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncCurrentFromScroll(); });
    // Runs last because it connects the thumbnail switch to m_thumbnails, which has to exist by
    // then.
    buildToolBar();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    auto *printAction = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print")),
                                             QStringLiteral("Imprimir"), this, [this] { print(); });
    printAction->setShortcut(QKeySequence::Print);
    printAction->setObjectName(QStringLiteral("actionImprimir"));

    auto *exportMenu = new QMenu(this);
    for (ExportFormat format : AllFormats)
        exportMenu->addAction(exportFormatCaption(format), this, [this, format] { exportWithDialog(format); });
    auto *exportButton = new QToolButton(this);
    exportButton->setText(QStringLiteral("Exportar"));
    exportButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportMenu);
    exportButton->setObjectName(QStringLiteral("buttonExportar"));
    m_toolBar->addWidget(exportButton);
    m_toolBar->addAction(QStringLiteral("PDF"), this, [this] { exportWithDialog(ExportFormat::Pdf); })
        ->setObjectName(QStringLiteral("actionExportarPdf"));

    auto *email = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("mail-send")), QStringLiteral("E-mail"), this,
                                       [this] { emailWithDialog(); });
    email->setObjectName(QStringLiteral("actionEmail"));
    // setRestricted hides the actions in this list. A new button that restricted users must not
    // see has to be added to it as well.
    m_unrestrictedActions << email;
    m_toolBar->addSeparator();

    auto *zoomOut = m_toolBar->addAction(QStringLiteral("−"), this, [this] { setZoom(zoom() / 1.25); });
    zoomOut->setToolTip(QStringLiteral("Diminuir o zoom"));
    m_zoomChoice = new QComboBox(this);
    for (const auto &choice : zoomChoices())
        m_zoomChoice->addItem(choice.first);
    // Adding the first entry selects it, so the selection is taken back: setReport reads an index
    // below zero as no listed zoom chosen and applies page width.
    m_zoomChoice->setCurrentIndex(-1);
    m_zoomChoice->setMinimumContentsLength(14);
    // activated reports the user's choices and not setCurrentIndex, so the index set by setZoom
    // does not lead back here.
    connect(m_zoomChoice, &QComboBox::activated, this, [this](int index) { applyZoomChoice(index); });
    m_toolBar->addWidget(m_zoomChoice);
    auto *zoomIn = m_toolBar->addAction(QStringLiteral("+"), this, [this] { setZoom(zoom() * 1.25); });
    zoomIn->setToolTip(QStringLiteral("Aumentar o zoom"));
    m_toolBar->addSeparator();

    m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("go-first")), QStringLiteral("Primeira"), this,
                         [this] { showPage(0); })->setToolTip(QStringLiteral("Primeira página"));
    m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("Anterior"), this,
                         [this] { showPage(m_current - 1); })->setToolTip(QStringLiteral("Página anterior"));
    m_pageSpin = new QSpinBox(this);
    m_pageSpin->setMinimum(1);
    // Holds valueChanged back until the number is complete; otherwise typing 12 would jump to page
    // 1 first.
    m_pageSpin->setKeyboardTracking(false);
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != m_current)
            showPage(page - 1);
    });
    m_toolBar->addWidget(m_pageSpin);
    m_pageCount = new QLabel(this);
    m_pageCount->setContentsMargins(4, 0, 4, 0);
    m_toolBar->addWidget(m_pageCount);
    m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("Próxima"), this,
                         [this] { showPage(m_current + 1); })->setToolTip(QStringLiteral("Próxima página"));
    m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("go-last")), QStringLiteral("Última"), this,
                         [this] { showPage(int(m_report.pages.size()) - 1); })->setToolTip(QStringLiteral("Última página"));
    m_toolBar->addSeparator();

    m_findField = new QLineEdit(this);
    m_findField->setPlaceholderText(QStringLiteral("Localizar texto"));
    m_findField->setClearButtonEnabled(true);
    m_findField->setMaximumWidth(200);
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { findFromField(); });
    m_toolBar->addWidget(m_findField);
    auto *find = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QStringLiteral("Localizar"),
                                      this, [this] { findFromField(); });
    find->setShortcut(QKeySequence::FindNext);
    m_findStatus = new QLabel(this);
    m_findStatus->setContentsMargins(4, 0, 4, 0);
    m_toolBar->addWidget(m_findStatus);
    m_toolBar->addSeparator();

    m_thumbnailsAction = m_toolBar->addAction(QStringLiteral("Miniaturas"));
    m_thumbnailsAction->setCheckable(true);
    m_thumbnailsAction->setChecked(true);
    connect(m_thumbnailsAction, &QAction::toggled, m_thumbnails, &QWidget::setVisible);
    auto *design = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-edit")),
                                        QStringLiteral("Editar modelo"), this, [this] { emit designRequested(); });
    design->setObjectName(QStringLiteral("actionEditarModelo"));
    m_unrestrictedActions << m_thumbnailsAction << design;
}

void ReportPreview::setReport(PreparedReport report)
{
    m_report = std::move(report);
    // The search position goes back to the start while m_findText stays, so the same words
    // searched again begin at the first item of page 0.
    m_findItem = -1;
    m_findPage = 0;
    m_view->setReport(&m_report);
    m_thumbnailModel->setReport(&m_report);
    // No page counts as current, so the navigator is updated and pageChanged emitted even when
    // page 0 was already showing.
    m_current = -1;
    if (m_zoomChoice->currentIndex() < 0)
        applyZoomChoice(6); // page width
    showPage(0);
}

void ReportPreview::setRestricted(bool restricted)
{
    m_restricted = restricted;
    for (QAction *a : std::as_const(m_unrestrictedActions))
        a->setVisible(!restricted);
    if (restricted) // thumbnails stay visible, without the switch
        m_thumbnails->setVisible(true);
}

// Scrolls the page's top to 8 pixels below the viewport's edge and makes it current. Out-of-range
// numbers are clamped: with 5 pages, -1 becomes 0 and 9 becomes 4.
void ReportPreview::showPage(int page)
{
    if (m_report.pages.isEmpty())
        return;
    page = qBound(0, page, int(m_report.pages.size()) - 1);
    m_scroll->verticalScrollBar()->setValue(m_view->pageRect(page).top() - 8);
    // If the bar moved, setValue has already run syncCurrentFromScroll, which may have announced
    // this page; the test then avoids a second signal. Near the end of the bar's range it can have
    // picked an earlier page, which is corrected here.
    if (page != m_current) {
        m_current = page;
        updateNavigator();
        emit pageChanged(page);
    }
}

// Takes as current the page found a third of the way down the viewport: at scroll value 900 with a
// viewport 600 high, the one at 1100. It does not scroll.
void ReportPreview::syncCurrentFromScroll()
{
    const int top = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    const int page = m_view->pageAt(top);
    if (page != m_current && !m_report.pages.isEmpty()) {
        m_current = page;
        updateNavigator();
        emit pageChanged(page);
    }
}

void ReportPreview::updateNavigator()
{
    const int count = int(m_report.pages.size());
    // Without the blocker, setMaximum and setValue could emit valueChanged and ask for another
    // page while this one is being set.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setMaximum(qMax(1, count));
    m_pageSpin->setValue(m_current + 1);
    m_pageCount->setText(QStringLiteral("de %1").arg(count));
    m_thumbnails->setCurrentIndex(m_thumbnailModel->index(m_current));
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::setZoom(double zoom)
{
    m_fitChoice = -1;
    // Read before the view is resized, since the scroll movement that follows can run
    // syncCurrentFromScroll and change m_current.
    const int page = m_current;
    m_view->setZoom(zoom);
    const int percent = qRound(m_view->zoom() * 100);
    m_zoomChoice->setEditText(QString::number(percent) + QLatin1Char('%'));
    int index = -1;
    // Compares whole percentages. The two fit entries give 0 and -100, so they match no positive
    // zoom.
    for (int i = 0; i < zoomChoices().size(); ++i)
        if (qRound(zoomChoices()[i].second * 100) == percent)
            index = i;
    m_zoomChoice->setCurrentIndex(index);
    if (index < 0) {
        m_zoomChoice->setEditable(true);
        m_zoomChoice->setEditText(QString::number(percent) + QLatin1Char('%'));
        m_zoomChoice->setEditable(false);
    }
    m_current = -1;
    showPage(qMax(0, page));
}

// Watches the scroll area's viewport. The refit is queued so that it runs after the resize is
// finished, as it resizes the view in turn. The queued call reads m_fitChoice when it runs; if a
// fixed zoom came in between, it finds -1 and applyZoomChoice does nothing.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) { // Ctrl and the wheel zoom, as in other viewers
            setZoom(zoom() * (wheel->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
            return true;
        }
    }
    // Page width and whole page follow the window's size.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitChoice >= 0)
        QMetaObject::invokeMethod(this, [this] { applyZoomChoice(m_fitChoice); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Applies an entry of zoomChoices, working out the two fits from the viewport. At 96 dpi a page of
// 210 by 297 mm is about 794 by 1123 pixels at 100%. A viewport of 834 by 585 leaves 794 by 561,
// so page width gives 1.0 and whole page the smaller ratio, 0.5.
void ReportPreview::applyZoomChoice(int index)
{
    if (index < 0 || index >= zoomChoices().size())
        return;
    double zoom = zoomChoices()[index].second;
    m_fitChoice = zoom <= 0 ? index : -1;
    if (zoom <= 0 && !m_report.pages.isEmpty()) {
        const double mm = logicalDpiX() / 25.4;
        const double byWidth = (m_scroll->viewport()->width() - 40) / (m_report.pageSize.width() * mm);
        const double byHeight = (m_scroll->viewport()->height() - 24) / (m_report.pageSize.height() * mm);
        zoom = zoom == 0 ? byWidth : qMin(byWidth, byHeight);
    }
    if (zoom > 0) {
        // setZoom clears m_fitChoice, so it is kept aside and put back.
        const int fit = m_fitChoice;
        setZoom(zoom);
        m_fitChoice = fit;
    }
    // setZoom selects an entry by percentage, so a page width that comes out at 100% would show as
    // "100%"; this restores the chosen entry.
    m_zoomChoice->setCurrentIndex(index);
}

bool ReportPreview::findNext(const QString &text)
{
    if (text.isEmpty() || m_report.pages.isEmpty())
        return false;
    // New words start at the first item of the current page. With the same words the last hit
    // decides, so scrolling away between two searches does not matter.
    if (text.compare(m_findText, Qt::CaseInsensitive) != 0) {
        m_findText = text;
        m_findPage = m_current;
        m_findItem = -1;
    }
    // One full turn through the pages, starting after the last hit.
    const int pages = int(m_report.pages.size());
    // The limit is inclusive, so the starting page comes up twice. With 3 pages and a hit at page
    // 1, item 4, the order is page 1 from item 5, page 2, page 0, then page 1 from item 0. A lone
    // hit is thus found again.
    for (int step = 0; step <= pages; ++step) {
        const int page = (m_findPage + step) % pages;
        const auto &items = m_report.pages[page].items;
        for (int i = step == 0 ? m_findItem + 1 : 0; i < items.size(); ++i) {
            if (items[i].kind != PreparedItem::Kind::Text || !items[i].text().contains(text, Qt::CaseInsensitive))
                continue;
            m_findPage = page;
            m_findItem = i;
            showPage(page);
            m_view->setHighlight(page, items[i].box);
            // showPage went to the top of the page, so a hit further down may still be out of
            // sight. Its box is in millimetres within the page and is turned into view pixels.
            const QRect pageRect = m_view->pageRect(page);
            const double mm = m_view->pixelsPerMm();
            m_scroll->ensureVisible(pageRect.left() + int(items[i].box.center().x() * mm),
                                    pageRect.top() + int(items[i].box.center().y() * mm), 50, 80);
            m_findStatus->clear();
            return true;
        }
    }
    m_view->setHighlight(-1, {});
    m_findStatus->setText(QStringLiteral("Texto não encontrado."));
    return false;
}

void ReportPreview::findFromField()
{
    findNext(m_findField->text());
}

QStringList ReportPreview::exportTo(ExportFormat format, const QString &path)
{
    return exportReport(m_report, format, path);
}

// Writes first and emits afterwards: if the export throws, no signal goes out and the caller gets
// the error.
QStringList ReportPreview::sendByEmail(ExportFormat format)
{
    const QString path = QDir(m_emailFolder).filePath(safeFileName(m_report.name) + exportFormatExtension(format));
    const QStringList files = exportTo(format, path);
    emit emailRequested(format, files);
    return files;
}

void ReportPreview::print()
{
    if (m_report.pages.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, int(m_report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printReport(m_report, printer);
    } catch (const AppError &e) {
        Prompts::error(e.message());
    }
}

void ReportPreview::exportWithDialog(std::optional<ExportFormat> format)
{
    if (!format)
        return;
    const QString suggested = QDir::home().filePath(safeFileName(m_report.name) + exportFormatExtension(*format));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar relatório"), suggested,
                                                      fileFilter(*format));
    if (path.isEmpty())
        return;
    try {
        exportTo(*format, path);
    } catch (const AppError &e) {
        Prompts::error(e.message());
    }
}

void ReportPreview::emailWithDialog()
{
    QStringList captions;
    for (ExportFormat format : AllFormats)
        captions.append(exportFormatCaption(format));
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Enviar por e-mail"),
                                                 QStringLiteral("Formato do anexo:"), captions, 0, false, &ok);
    if (!ok)
        return;
    try {
        // The list is not editable, so the chosen text is one of the captions, and its position
        // gives the format. This needs captions that differ from one another.
        sendByEmail(AllFormats.at(captions.indexOf(chosen)));
    } catch (const AppError &e) {
        Prompts::error(e.message());
    }
}

} // namespace report

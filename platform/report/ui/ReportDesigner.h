#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportProperties.h"
#include "platform/report/ReportTemplate.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;
class QTreeWidget;
class QToolBar;
class QTreeWidgetItem;

// The template designer: the tree of the page, sources, variables, the dialog, bands and their
// objects; the page, where objects are selected, moved and resized by mouse; the property editor
// of what is selected; the data tree (sources and fields, variables, functions) to drag fields
// from. Only users who may create or alter templates ever get one.
namespace report {

class DesignerCanvas;

class ReportDesigner : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesigner(QWidget *parent = nullptr);

    void setTemplate(const ReportTemplate &report);
    const ReportTemplate &reportTemplate() const { return m_report; }
    bool isModified() const { return m_modified; }

    // The caller's variables and functions for the data tree, and how to learn a query's fields.
    void setData(const ReportData *data) { m_data = data; refreshDataTree(); }
    void setFieldLister(std::function<QStringList(const DataSource &)> lister);
    // Saving writes here when set (and always emits saveRequested).
    void setFilePath(const QString &path) { m_filePath = path; }
    bool save();

    // What the tool bar does.
    void addBand(BandType type);
    void addObject(ObjectKind kind);
    void addSource();
    void addVariable();
    void removeSelected();
    // Sets a property of what is selected, by its key in the file format; false when it has none.
    bool setSelectedProperty(const QString &key, const QString &value);

    DesignerCanvas *canvas() const { return m_canvas; }
    QTreeWidget *structureTree() const { return m_structure; }
    QTreeWidget *dataTree() const { return m_dataTree; }
    QTableWidget *propertyEditor() const { return m_properties; }

signals:
    void saveRequested(const report::ReportTemplate &report);
    void previewRequested(const report::ReportTemplate &report);
    void modified();

private:
    enum class Part { None, Page, Source, Variable, Dialog, Band, Object };
    struct Selection {
        Part part = Part::None;
        int index = -1, object = -1;
        bool operator==(const Selection &) const = default;
    };

    void buildToolBar(QToolBar *bar);
    void refreshStructure();
    void refreshDataTree();
    void refreshProperties();
    void selectPart(Selection selection);
    void fromCanvasSelection();
    void fromTreeSelection();
    void markModified();
    template <class T>
    void addPropertyRows(const QList<Property<T>> &properties, std::function<T *()> part);
    int insertionIndexFor(BandType type) const;

    ReportTemplate m_report;
    const ReportData *m_data = nullptr;
    std::function<QStringList(const DataSource &)> m_fieldLister;
    QString m_filePath;
    bool m_modified = false;
    bool m_syncing = false;
    Selection m_selection;

    DesignerCanvas *m_canvas = nullptr;
    QTreeWidget *m_structure = nullptr;
    QTreeWidget *m_dataTree = nullptr;
    QTableWidget *m_properties = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace report

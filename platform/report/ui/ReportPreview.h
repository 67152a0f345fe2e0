#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExport.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QSpinBox;
class QToolBar;

// The preview of a prepared report: page thumbnails, zoom, page navigator, find, print, export
// and e-mail. Users who may not create or alter templates get the restricted set of buttons:
// print, export, one-click PDF, zoom, find and the navigator.
namespace report {

class PageView;
class ThumbnailModel;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    void setReport(PreparedReport report);
    const PreparedReport &report() const { return m_report; }

    void setRestricted(bool restricted);
    bool isRestricted() const { return m_restricted; }
    // Where files for e-mail are written (the user's data folder; the temporary folder by default).
    void setEmailFolder(const QString &folder) { m_emailFolder = folder; }

    int currentPage() const { return m_current; } // 0-based
    void showPage(int page);
    void setZoom(double zoom);
    double zoom() const;
    // Finds the next text containing the words (ignoring case); false when there is none.
    bool findNext(const QString &text);

    // Without dialogs: what the buttons do after asking.
    QStringList exportTo(ExportFormat format, const QString &path);
    QStringList sendByEmail(ExportFormat format);

    QToolBar *toolBar() const { return m_toolBar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The report written for mailing; the composer attaches the files and deletes them when it closes.
    void emailRequested(report::ExportFormat format, const QStringList &files);
    void designRequested();
    void pageChanged(int page);

private:
    void buildToolBar();
    void updateNavigator();
    void syncCurrentFromScroll();
    void applyZoomChoice(int index);
    void print();
    void exportWithDialog(std::optional<ExportFormat> format);
    void emailWithDialog();
    void findFromField();

    PreparedReport m_report;
    bool m_restricted = false;
    QString m_emailFolder;
    int m_current = 0;
    int m_fitChoice = -1; // the zoom choice that follows the window, else -1
    int m_findPage = 0, m_findItem = -1;
    QString m_findText;

    QToolBar *m_toolBar = nullptr;
    QListView *m_thumbnails = nullptr;
    ThumbnailModel *m_thumbnailModel = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QComboBox *m_zoomChoice = nullptr;
    QSpinBox *m_pageSpin = nullptr;
    QLabel *m_pageCount = nullptr, *m_findStatus = nullptr;
    QLineEdit *m_findField = nullptr;
    QList<QAction *> m_unrestrictedActions;
    QAction *m_thumbnailsAction = nullptr;
};

} // namespace report

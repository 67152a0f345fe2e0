#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QDialog>

class QListWidget;

// The dialog a template may show before it runs: the list "ListaCadastro" of the records the
// calling screen offers, each ticked by default; OK hands the ticked ones' keys to the run.
namespace report {

class ReportDialogPage : public QDialog {
    Q_OBJECT
public:
    ReportDialogPage(const DialogList &list, const QStringList &descriptions, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QStringList tickedDescriptions() const;

private:
    void tickAll(bool ticked);

    QListWidget *m_list = nullptr;
};

// Shows the template's dialog when it has one and the caller offers records, and sets the list
// variable. False when the user cancelled (the run does not go on).
bool runDialogPage(const ReportTemplate &report, const QStringList &descriptions, ReportData &data,
                   QWidget *parent = nullptr);

} // namespace report

/*
 * Asks which of the offered records a report should list and puts the keys of the ticked ones in
 * the report's dialog variable. runDialogPage decides whether to ask at all, shows the page
 * modally and, on OK, hands the ticked texts to dialogKeys. It returns false only when the page is
 * not accepted, and data is then left untouched.
 */
#include "platform/report/ui/ReportDialogPage.h"

#include "platform/report/DialogKeys.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

ReportDialogPage::ReportDialogPage(const DialogList &list, const QStringList &descriptions, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(list.caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Registros que o relatório deve listar:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(list.name);
    for (const QString &description : descriptions) {
        // Giving the list as parent both appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(description, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The check box shows only once a state is set; the flag alone is not enough. Starting
        // ticked means a plain OK picks every record.
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(m_list, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole buttons emit neither accepted nor rejected, so the page stays open after a click.
    auto *all = buttons->addButton(QStringLiteral("Marcar todos"), QDialogButtonBox::ActionRole);
    auto *none = buttons->addButton(QStringLiteral("Desmarcar todos"), QDialogButtonBox::ActionRole);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

// Keeps list order: with A, B, C offered and B unticked, gives A, C.
QStringList ReportDialogPage::tickedDescriptions() const
{
    QStringList ticked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked.append(m_list->item(i)->text());
    return ticked;
}

void ReportDialogPage::tickAll(bool ticked)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool runDialogPage(const ReportTemplate &report, const QStringList &descriptions, ReportData &data, QWidget *parent)
{
    // Without a dialog the variable is not set here at all.
    if (!report.dialog.enabled)
        return true;
    if (descriptions.isEmpty()) { // nothing offered: the list is empty and its queries match nothing
        data.setVariable(report.dialog.variable, QVariantList());
        return true;
    }
    ReportDialogPage page(report.dialog, descriptions, parent);
    if (page.exec() != QDialog::Accepted)
        return false;
    data.setVariable(report.dialog.variable, dialogKeys(report.dialog, page.tickedDescriptions()));
    return true;
}

} // namespace report

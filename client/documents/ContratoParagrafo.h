#pragma once

#include <QDialog>
#include <QTextBlockFormat>
#include <memory>

namespace Ui {
class TfrmContratoParagrafo;
}

// "Parágrafo": the indents, alignment and spacing of the current paragraph, in whole points. A line
// spacing above 0 is a minimum line height of that size; 0 is single spacing.
class TfrmContratoParagrafo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContratoParagrafo(QWidget *parent = nullptr);
    ~TfrmContratoParagrafo() override;

    Ui::TfrmContratoParagrafo &ui() const { return *m_ui; }
    void Ler(const QTextBlockFormat &formato);
    // The dialog's values over the paragraph's format.
    QTextBlockFormat Aplicar(QTextBlockFormat formato) const;

private:
    std::unique_ptr<Ui::TfrmContratoParagrafo> m_ui;
};

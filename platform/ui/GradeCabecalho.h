#pragma once

#include <QFont>
#include <QHeaderView>
#include <QVariantList>

// A grid's column header that measures its titles again only when they change. The header forgets
// its measure at every reset of the model, and a form showing record after record resets its grids
// with the same columns each time: measuring every title through the style cost more than the rows.
class GradeCabecalho : public QHeaderView {
public:
    explicit GradeCabecalho(Qt::Orientation orientation, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *e) override;

private:
    // What the measure of the sections depends on: the style, the font, the sort indicator and
    // each section's hiding and header data.
    struct Entradas {
        const QStyle *estilo = nullptr;
        QFont fonte;
        int ordenacao = -1;
        Qt::SortOrder ordem = Qt::AscendingOrder;
        QVariantList secoes;
        bool operator==(const Entradas &) const = default;
    };
    Entradas entradas() const;

    mutable Entradas m_entradas;
    mutable QSize m_medida;
};

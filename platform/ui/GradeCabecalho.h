#pragma once

#include <QHeaderView>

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
    // Everything the measure of the sections depends on besides the style and the font.
    QString assinatura() const;

    mutable QString m_assinatura;
    mutable QSize m_medida;
};

#pragma once

#include "platform/report/PreparedReport.h"

#include <QWidget>

// The pages of a prepared report one under the other, at a zoom; draws only what is exposed.
namespace report {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Marks a found text (page index, box in mm); an empty box clears it.
    void setHighlight(int page, const QRectF &box);

    QRect pageRect(int page) const;   // in this widget's pixels
    int pageAt(int y) const;
    double pixelsPerMm() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSize();

    const PreparedReport *m_report = nullptr;
    double m_zoom = 1;
    int m_highlightPage = -1;
    QRectF m_highlight;
};

} // namespace report

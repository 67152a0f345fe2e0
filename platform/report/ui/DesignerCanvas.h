#pragma once

#include "platform/report/ReportTemplate.h"

#include <QWidget>

// The designer's page: the template's bands one under the other, each under a caption strip,
// with their objects. Objects are selected, moved and resized with the mouse (snapped to half a
// millimetre; Alt moves freely), a band's height by dragging its lower edge; fields dropped from
// the data tree become texts.
namespace report {

class DesignerCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr double CaptionHeight = 5; // mm above each band
    static constexpr double Snap = 0.5;

    explicit DesignerCanvas(QWidget *parent = nullptr);

    void setTemplate(ReportTemplate *report);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // band -1: nothing; object -1: the band itself
    void select(int band, int object);
    int selectedBand() const { return m_band; }
    int selectedObject() const { return m_object; }

    // Geometry, for the tests and the drop: a band's area in mm on the design page, and the
    // widget pixel of a point in mm.
    QRectF bandArea(int band) const;
    QPoint toPixels(const QPointF &mm) const;
    QPointF toMm(const QPointF &pixels) const;
    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void templateEdited();
    void objectDropped(int band, int object);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    int bandAt(double yMm, bool *onCaption = nullptr) const;
    int objectAt(int band, const QPointF &mm) const;
    int handleAt(const QPointF &mm) const; // 0..7 clockwise from top left, -1 none
    QRectF objectRect(int band, int object) const; // mm on the design page
    double pageHeight() const;
    double snapped(double mm, bool free) const;
    void updateSize();

    ReportTemplate *m_report = nullptr;
    double m_zoom = 1;
    int m_band = -1, m_object = -1;
    Drag m_drag = Drag::None;
    int m_handle = -1;
    QPointF m_pressMm;
    ReportObject m_original;
    double m_originalBandHeight = 0;
};

} // namespace report

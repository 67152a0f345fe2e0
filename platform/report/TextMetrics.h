#pragma once

#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

class QPaintDevice;

// Text measured in millimetres on one fixed high-resolution reference, the same for the preview,
// the printer and PDF, so a report breaks its lines and its pages alike on every device.
namespace report {

class TextMetrics {
public:
    static constexpr double ReferenceDpi = 1200;
    static constexpr double PaddingX = 0.5, PaddingY = 0.2; // mm inside a text's box

    explicit TextMetrics(const QFont &font);

    // Measured once per text: a template's captions repeat on every page, and shaping a text is
    // the dearest step of laying out a report. One object belongs to one report run (one thread).
    double width(const QString &line) const;
    double lineHeight() const { return m_lineHeight; }
    double ascent() const { return m_ascent; }
    // Lines of text within width mm: broken at line feeds, and at word ends when wrapping.
    QStringList breakLines(const QString &text, double width, bool wrap) const;

    static QFont font(const ReportObject &object);
    // The reference every measurement is taken on.
    static const QPaintDevice *reference();

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_lineHeight, m_ascent;
    mutable QHash<QString, double> m_widths;
};

} // namespace report

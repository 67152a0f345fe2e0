#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace report {

class PdfFile;

// Text in PDF through the standard Type 1 fonts, which every reader has and no file embeds:
// Helvetica, Times or Courier by the family's kind, bold and italic as asked, WinAnsiEncoding.
// Each font carries the widths of the font the report was laid out with, so readers put every
// character where the layout measured it.
class PdfFonts {
public:
    struct Font {
        QByteArray resource;                 // "/F1"
        std::array<double, 256> widths = {}; // by WinAnsi code, thousandths of the size
        double underlinePosition = 0, underlineThickness = 0; // below the baseline; thousandths
        int object = 0;
        QByteArray baseFont;
    };

    // The font for a report font (its size aside); numbers its object on first use.
    const Font &fontFor(const QFont &font, PdfFile &file);
    // Writes the fonts used; returns the resource dictionary's entries ("/F1 7 0 R...").
    QByteArray writeAll(PdfFile &file) const;

    // The text in WinAnsiEncoding; nothing when a character has no code there.
    static std::optional<QByteArray> winAnsi(const QString &text);
    // The standard font's name for a family ("Liberation Sans" bold: "Helvetica-Bold").
    static QByteArray standardFontName(const QFont &font);

private:
    QList<std::pair<QFont, int>> m_recent; // report fonts seen, with their entry in m_fonts
    QList<Font> m_fonts;
};

} // namespace report

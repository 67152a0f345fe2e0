#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFormat>

class QTextDocument;

// A stretch of text in one character format; a picture is one U+FFFC with an image format.
struct RtfRun {
    QString text;
    QTextCharFormat format;
};

struct RtfParagraph {
    QTextBlockFormat format;
    QTextCharFormat markFormat; // the character format of the paragraph mark (an empty line's size)
    QList<RtfRun> runs;
};

struct RtfTableRow {
    QList<int> cellRight; // right edge of each cell, twips from the margin
    int left = 0;         // left edge of the row, twips
    int gap = 108;        // half the space between cells, twips
    bool borders = false;
    QList<QList<RtfParagraph>> cells;
};

// Puts what the reader finds into the document in order: paragraphs go into blocks, consecutive
// rows of the same shape into one table.
class RtfDocumentBuilder {
public:
    explicit RtfDocumentBuilder(QTextDocument &document);

    void addParagraph(const RtfParagraph &paragraph);
    void addRow(RtfTableRow &&row);
    // Ends a table still open.
    void finish();

private:
    void flushTable();
    // Into the cursor's block when it holds no paragraph yet, else into a new block after it.
    static void insertParagraph(QTextCursor &cursor, const RtfParagraph &paragraph, bool &blockFree);

    QTextDocument &m_document;
    QTextCursor m_cursor;
    bool m_blockFree = true; // the cursor's block holds no paragraph yet (the first one, or the one after a table)
    QList<RtfTableRow> m_rows;
};

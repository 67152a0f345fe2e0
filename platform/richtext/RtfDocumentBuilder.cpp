/*
 * Builds a QTextDocument from paragraphs and table rows handed over in reading order. A paragraph
 * goes in at once, while rows wait in m_rows, because a table is inserted with its row and column
 * counts known. A paragraph, a row of another shape or finish() turns the waiting rows into a
 * table, so finish() has to come last or those rows never reach the document.
 */
#include "platform/richtext/RtfDocumentBuilder.h"

#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document) : m_document(document), m_cursor(&document)
{
}

void RtfDocumentBuilder::insertParagraph(QTextCursor &cursor, const RtfParagraph &paragraph, bool &blockFree)
{
    if (blockFree) {
        cursor.setBlockFormat(paragraph.format);
        cursor.setBlockCharFormat(paragraph.markFormat);
        blockFree = false;
    } else {
        cursor.insertBlock(paragraph.format, paragraph.markFormat);
    }
    for (const RtfRun &run : paragraph.runs) {
        if (run.format.isImageFormat())
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
}

void RtfDocumentBuilder::addParagraph(const RtfParagraph &paragraph)
{
    // The waiting rows come before this paragraph, so their table goes in first.
    flushTable();
    insertParagraph(m_cursor, paragraph, m_blockFree);
}

void RtfDocumentBuilder::addRow(RtfTableRow &&row)
{
    if (!m_rows.isEmpty()) {
        // The number of cells is no part of the shape: flushTable() takes the widest row. It also
        // empties m_rows, so first must not be used after it.
        const RtfTableRow &first = m_rows.first();
        if (first.cellRight != row.cellRight || first.left != row.left || first.borders != row.borders
            || first.gap != row.gap)
            flushTable();
    }
    m_rows.append(std::move(row));
}

void RtfDocumentBuilder::finish()
{
    flushTable();
}

void RtfDocumentBuilder::flushTable()
{
    if (m_rows.isEmpty())
        return;
    const RtfTableRow &shape = m_rows.first();
    int columns = int(shape.cellRight.size());
    for (const RtfTableRow &row : std::as_const(m_rows))
        columns = std::max(columns, int(row.cells.size()));
    columns = std::max(columns, 1);

    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(shape.gap / 20.0);
    format.setBorderCollapse(true);
    format.setBorder(shape.borders ? 1 : 0);
    format.setBorderStyle(shape.borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    if (shape.left != 0)
        format.setLeftMargin(shape.left / 20.0);
    // Widths are set only when there is one edge per column: with left 0, edges 3000 and 7500 give
    // 150 and 225 points. An edge left of the previous one gives 0.
    if (shape.cellRight.size() == columns) {
        QList<QTextLength> widths;
        int previous = shape.left;
        for (const int right : shape.cellRight) {
            widths.append(QTextLength(QTextLength::FixedLength, std::max(right - previous, 0) / 20.0));
            previous = right;
        }
        format.setColumnWidthConstraints(widths);
    }
    format.setAlignment(Qt::AlignLeft);

    QTextTable *table = m_cursor.insertTable(int(m_rows.size()), columns, format);
    for (int r = 0; r < m_rows.size(); ++r) {
        const RtfTableRow &row = m_rows[r];
        for (int c = 0; c < row.cells.size(); ++c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            bool blockFree = true;
            for (const RtfParagraph &paragraph : row.cells[c])
                insertParagraph(cell, paragraph, blockFree);
        }
    }
    m_rows.clear();
    // This position is inside the last cell; one block on is the empty block after the table,
    // which the next paragraph takes.
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_blockFree = true;
}

#pragma once

#include <QString>

class QGuiApplication;
class QTextDocument;

// Fonts and images need the GUI application object; one per test program (offscreen).
QGuiApplication &guiApplication();

// Everything the RTF reader and writer keep, one line per block, run and table, so two documents
// compare as text: blocks with their paragraph format, runs with their character format, pictures
// with their size and a digest of their bytes, tables with their shape, the page setup.
QString describeDocument(const QTextDocument &document);

#pragma once

#include <QString>

// The paragraph lines of rich text, for showing a note's text where no rich text fits: lines without
// "\par" go, a line holding "\viewkind4" keeps its text from the first "\fs" on, and the lines left are
// joined with CR LF. An empty text comes back as it is.
QString RtfLimpar(const QString &rtf);

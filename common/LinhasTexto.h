#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The lines as one text of a printed document, each line (the last one too) followed by `fim`:
// {"a", "b"} gives "a\r\nb\r\n"; no lines give an empty text.
QString LinhasTexto(const QStringList &linhas, QStringView fim = u"\r\n");

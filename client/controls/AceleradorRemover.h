#pragma once

#include <QString>

// A caption without its accelerator marks: each mark is dropped and the character after it kept
// as it is, so a doubled mark shows as one. posicao is the 1-based position of the first mark in
// the original text, -1 when there is none.
struct AceleradorRemovido {
    QString texto;
    int posicao = -1;
};

AceleradorRemovido AceleradorRemover(const QString &texto, QChar marca = QLatin1Char('&'));

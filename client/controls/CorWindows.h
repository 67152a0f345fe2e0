#pragma once

#include <QColor>

// A colour stored as the forms store it: 0x00BBGGRR.
inline QColor CorWindows(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

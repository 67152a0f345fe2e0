#pragma once

#include <QByteArrayView>
#include <optional>

// Finding one's way in CBOR bytes by the items' heads alone: a string is stepped over by its
// length, never read or checked. QCborStreamReader checks every string it passes, even one it only
// skips, and cannot jump; this serves where the bytes skipped are checked apart (or not needed).
namespace CborItems {

struct Head {
    quint8 major = 0;
    quint64 value = 0;      // the argument: a length, a count, an integer
    bool indefinite = false; // a string, array or map of open length (ends at a break)
    qsizetype next = 0;      // where the item's content (or the next item) starts
};

// The head at `at`; nothing when the bytes end in it or it is no head CBOR allows.
std::optional<Head> head(QByteArrayView bytes, qsizetype at);
// Whether a break (the end of an item of open length) stands at `at`.
bool isBreak(QByteArrayView bytes, qsizetype at);
// Just past the item at `at`; -1 when the bytes end inside it or it is not well formed (nested
// deeper than 64 counts as not well formed).
qsizetype end(QByteArrayView bytes, qsizetype at);
// The bytes of the text string of definite length at `at` (its UTF-8, unchecked) and where the
// next item starts; nothing for anything else.
std::optional<std::pair<QByteArrayView, qsizetype>> text(QByteArrayView bytes, qsizetype at);

} // namespace CborItems

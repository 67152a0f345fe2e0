/*
 * Steps over CBOR items by reading just their heads. head decodes one head, and endAt uses its
 * major type to find where the item stops, calling itemsEnd for arrays and maps, which calls endAt
 * again for each item inside. Failure travels back up as -1, or as an empty optional from head and
 * text. Positions are offsets into the same byte view throughout, and no state is kept between
 * calls.
 */
#include "platform/packet/CborItems.h"

#include <QtEndian>

namespace CborItems {

namespace {

// The outermost item has depth 0, so an item inside 64 containers or tags still passes and one
// level more gives -1. This bounds the recursion on hostile nesting.
constexpr int DepthLimit = 64;
constexpr quint8 Break = 0xff;

qsizetype endAt(QByteArrayView bytes, qsizetype at, int depth);

// The items of an array or map up to its break or its count; -1 when broken.
qsizetype itemsEnd(QByteArrayView bytes, const Head &h, quint64 items, int depth)
{
    qsizetype at = h.next;
    if (h.indefinite) {
        // A break is looked for before each item because head refuses the break byte; the same
        // byte inside a container of definite length therefore gives -1.
        while (at < bytes.size() && !isBreak(bytes, at))
            if ((at = endAt(bytes, at, depth + 1)) < 0)
                return -1;
        // Running out of bytes without a break is an error; otherwise + 1 steps over the break
        // itself.
        return at < bytes.size() ? at + 1 : -1;
    }
    // Every item takes a byte at least: a count beyond the bytes left is broken.
    if (items > quint64(bytes.size() - at))
        return -1;
    for (quint64 i = 0; i < items; ++i)
        if ((at = endAt(bytes, at, depth + 1)) < 0)
            return -1;
    return at;
}

qsizetype endAt(QByteArrayView bytes, qsizetype at, int depth)
{
    if (depth > DepthLimit)
        return -1;
    const std::optional<Head> h = head(bytes, at);
    if (!h)
        return -1;
    switch (h->major) {
    case 0:
    case 1:
    case 7:
        // For integers and major type 7 the head is the whole item, argument bytes included.
        return h->next;
    case 2:
    case 3: {
        // The length is compared as unsigned 64 bits before it is cast, so a huge length cannot
        // turn into a negative or wrapped position.
        if (!h->indefinite)
            return h->value <= quint64(bytes.size() - h->next) ? h->next + qsizetype(h->value) : -1;
        qsizetype chunk = h->next;
        while (chunk < bytes.size() && !isBreak(bytes, chunk)) {
            const std::optional<Head> c = head(bytes, chunk);
            // Each chunk of an open string must be a string of the same major type and of definite
            // length.
            if (!c || c->major != h->major || c->indefinite || c->value > quint64(bytes.size() - c->next))
                return -1;
            chunk = c->next + qsizetype(c->value);
        }
        return chunk < bytes.size() ? chunk + 1 : -1;
    }
    case 4:
        return itemsEnd(bytes, *h, h->value, depth);
    case 5:
        // A map holds two items per entry. Bounding the count by the byte size first keeps the
        // doubling from wrapping round to a small number.
        return h->value > quint64(bytes.size()) ? -1 : itemsEnd(bytes, *h, h->value * 2, depth);
    case 6:
        return endAt(bytes, h->next, depth + 1);
    }
    return -1;
}

} // namespace

std::optional<Head> head(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at >= bytes.size())
        return std::nullopt;
    const quint8 first = quint8(bytes[at]);
    Head h;
    h.major = first >> 5;
    const quint8 info = first & 0x1f;
    h.next = at + 1;
    if (info < 24) {
        h.value = info;
        return h;
    }
    if (info == 31) {
        // A break stands alone; integers and tags have no open length.
        if (h.major != 2 && h.major != 3 && h.major != 4 && h.major != 5)
            return std::nullopt;
        h.indefinite = true;
        return h;
    }
    if (info > 27)
        return std::nullopt;
    // Info 24 to 27 means 1, 2, 4 or 8 argument bytes. The bytes 19 01 00 (hex) give major 0 and
    // info 25, so size 2, value 256 and next at + 3.
    const qsizetype size = qsizetype(1) << (info - 24);
    if (size > bytes.size() - h.next)
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data() + h.next);
    switch (size) {
    case 1:
        h.value = *p;
        break;
    case 2:
        h.value = qFromBigEndian<quint16>(p);
        break;
    case 4:
        h.value = qFromBigEndian<quint32>(p);
        break;
    default:
        h.value = qFromBigEndian<quint64>(p);
        break;
    }
    h.next += size;
    return h;
}

bool isBreak(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && quint8(bytes[at]) == Break;
}

qsizetype end(QByteArrayView bytes, qsizetype at)
{
    return endAt(bytes, at, 0);
}

std::optional<std::pair<QByteArrayView, qsizetype>> text(QByteArrayView bytes, qsizetype at)
{
    const std::optional<Head> h = head(bytes, at);
    if (!h || h->major != 3 || h->indefinite || h->value > quint64(bytes.size() - h->next))
        return std::nullopt;
    return std::pair{bytes.sliced(h->next, qsizetype(h->value)), h->next + qsizetype(h->value)};
}

} // namespace CborItems

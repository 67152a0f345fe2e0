#include "platform/core/Json.h"

#include "platform/core/Errors.h"

#include <unordered_set>
#include <vector>

namespace Json {

namespace {

// "linha L, coluna C" of a byte position in UTF-8 text (columns count characters).
QString placeOf(const QByteArray &utf8, std::size_t bytePosition)
{
    const QString before = QString::fromUtf8(utf8.left(qMax<qsizetype>(qsizetype(bytePosition) - 1, 0)));
    const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
    return QStringLiteral("linha %1, coluna %2").arg(before.count(u'\n') + 1).arg(before.size() - lineStart + 1);
}

// The parser's own wording of the fault, without its tag and place, for support.
QString detailOf(const std::exception &e)
{
    QString text = QString::fromUtf8(e.what());
    const qsizetype placeEnd = text.indexOf(QStringLiteral(": "));
    return placeEnd >= 0 ? text.mid(placeEnd + 2) : text;
}

// Thrown from the parser's callback, which stops the parse there.
struct TooDeep {};

} // namespace

Value parse(const QString &text, int maxDepth)
{
    return parseUtf8(text.toUtf8(), maxDepth);
}

Value parseUtf8(QByteArrayView utf8, int maxDepth)
{
    // Member names met so far, by nesting depth. Keys of an object come at the depth after its start;
    // the end of an object is not reported inside a dropped member, so each start clears its set.
    std::vector<std::unordered_set<std::string>> seen;
    const Value::parser_callback_t keepFirst = [&seen, maxDepth](int depth, Value::parse_event_t event, Value &parsed) {
        const auto keys = std::size_t(depth) + 1;
        if (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start) {
            if (depth >= maxDepth)
                throw TooDeep{};
        }
        if (event == Value::parse_event_t::object_start) {
            if (seen.size() <= keys)
                seen.resize(keys + 1);
            seen[keys].clear();
        } else if (event == Value::parse_event_t::key) {
            return seen[std::size_t(depth)].insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    try {
        return Value::parse(utf8.begin(), utf8.end(), keepFirst);
    } catch (const nlohmann::json::parse_error &e) {
        const QByteArray bytes = utf8.toByteArray();
        throw AppError(QStringLiteral("JSON inválido na %1 (%2).").arg(placeOf(bytes, e.byte), detailOf(e)));
    } catch (const TooDeep &) {
        throw AppError(QStringLiteral("JSON inválido: mais de %1 níveis de listas e objetos.").arg(maxDepth));
    }
}

Value parseObject(const QString &text)
{
    Value value = parse(text);
    if (!value.is_object())
        throw AppError(QStringLiteral("O texto não é um objeto JSON."));
    return value;
}

QString dump(const Value &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, Value::error_handler_t::replace));
}

Value fromQString(const QString &text)
{
    return Value(text.toStdString());
}

QString toQString(const Value &value)
{
    return value.is_string() ? QString::fromStdString(value.get_ref<const std::string &>()) : dump(value);
}

} // namespace Json

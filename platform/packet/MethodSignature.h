#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/DataPacket.h"
#include "platform/packet/ValueCodec.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// The kinds of value a server method takes and gives (those ValueCodec carries).
enum class ValueKind { Text, Int32, Int64, Boolean, Double, Currency, Date, DateTime, Bytes, Table, Json };

template <class T> struct ValueKindOf;
template <> struct ValueKindOf<QString> { static constexpr ValueKind kind = ValueKind::Text; };
template <> struct ValueKindOf<qint32> { static constexpr ValueKind kind = ValueKind::Int32; };
template <> struct ValueKindOf<qint64> { static constexpr ValueKind kind = ValueKind::Int64; };
template <> struct ValueKindOf<bool> { static constexpr ValueKind kind = ValueKind::Boolean; };
template <> struct ValueKindOf<double> { static constexpr ValueKind kind = ValueKind::Double; };
template <> struct ValueKindOf<Currency> { static constexpr ValueKind kind = ValueKind::Currency; };
template <> struct ValueKindOf<QDate> { static constexpr ValueKind kind = ValueKind::Date; };
template <> struct ValueKindOf<QDateTime> { static constexpr ValueKind kind = ValueKind::DateTime; };
template <> struct ValueKindOf<QByteArray> { static constexpr ValueKind kind = ValueKind::Bytes; };
template <> struct ValueKindOf<DataPacket> { static constexpr ValueKind kind = ValueKind::Table; };
template <> struct ValueKindOf<JsonValue> { static constexpr ValueKind kind = ValueKind::Json; };

template <class T>
inline constexpr ValueKind valueKindOf = ValueKindOf<T>::kind;

QString valueKindName(ValueKind kind);

// What a server method takes and gives, as both ends see it: its inputs in order, its outputs (out
// and var parameters) in order, and its result, if any. The client's proxies are declared with it
// and the server's registry records it, so both can be compared.
struct MethodSignature {
    QList<ValueKind> inputs;
    QList<ValueKind> outputs;
    std::optional<ValueKind> result;

    bool operator==(const MethodSignature &) const = default;
    // "(Text, Int32) -> (Text) : Int32", for messages.
    QString toString() const;
};

// A non-const reference parameter is an output (out or var); every other parameter is an input.
// The one rule both ends apply to a C++ declaration of a server method.
template <class P>
constexpr bool isOutputParameter = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

// The signature a function's parameters and result give (isOutputParameter sorts the parameters).
template <class R, class... Args>
MethodSignature signatureOf()
{
    MethodSignature signature;
    [[maybe_unused]] auto add = [&]<class P>() {
        if constexpr (isOutputParameter<P>)
            signature.outputs.append(valueKindOf<std::decay_t<P>>);
        else
            signature.inputs.append(valueKindOf<std::decay_t<P>>);
    };
    (add.template operator()<Args>(), ...);
    if constexpr (!std::is_void_v<R>)
        signature.result = valueKindOf<std::decay_t<R>>;
    return signature;
}

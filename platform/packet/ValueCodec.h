#pragma once

#include "platform/core/Currency.h"
#include "platform/core/Json.h"
#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <QCborValue>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

// A JSON value passed as such: on the TCP wire as its text (member order kept), over REST as the
// JSON value itself (the web customer area posts a plain object this way).
using JsonValue = Json::Value;

// How each value type a server method may take or give travels: CBOR on the TCP wire, JSON over
// REST, text in REST path segments. Decoding throws AppError with a Portuguese message.
template <class T>
struct ValueCodec;

#define TAVREL_VALUE_CODEC(Type)                                                                   \
    template <>                                                                                    \
    struct ValueCodec<Type> {                                                                      \
        static QCborValue toCbor(const Type &value);                                               \
        static Type fromCbor(const QCborValue &value);                                             \
        static nlohmann::ordered_json toJson(const Type &value);                                   \
        static Type fromJson(const nlohmann::ordered_json &value);                                 \
        static Type fromText(const QString &text);                                                 \
    };

TAVREL_VALUE_CODEC(QString)
TAVREL_VALUE_CODEC(qint32)
TAVREL_VALUE_CODEC(qint64)
TAVREL_VALUE_CODEC(bool)
TAVREL_VALUE_CODEC(double)
TAVREL_VALUE_CODEC(Currency)
TAVREL_VALUE_CODEC(QDate)
TAVREL_VALUE_CODEC(QDateTime)
TAVREL_VALUE_CODEC(QByteArray)
TAVREL_VALUE_CODEC(DataPacket)
TAVREL_VALUE_CODEC(JsonValue)

#undef TAVREL_VALUE_CODEC

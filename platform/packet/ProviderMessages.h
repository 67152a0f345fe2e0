#pragma once

#include "platform/packet/Delta.h"
#include "platform/packet/PacketStream.h"

#include <QCborMap>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// What a client data set and a provider say to each other. On the TCP wire each travels as the
// "request" of a provider frame ({"t":"provider","module":"TDMC","provider":"dspOutros","op":...});
// the server's module (a ProviderHost) answers with the matching answer map. A failure of the whole
// operation (unknown provider, refused command text, lost connection) comes back as the frame's
// error; a record that could not be written comes back as a reconcile error of the apply answer.
//
// op "open"     {"params": {name: value}, "commandText": text?, "packetRows": n, "cursor": n?}
//               -> {"packet": DataPacket, "deferredBlobs": [field names], "cursor": n?}
//   The packet is written and read as a stream (PacketStream.h): rows go from the provider's reader
//   into the answer's bytes and from them into the client data set's rows.
//   packetRows -1 reads every row; n > 0 reads n rows and, when more remain, answers a cursor.
//   A request carrying "cursor" fetches the next packet of that open result (params and command
//   text are then ignored); a new open without a cursor closes the provider's previous result.
//   deferredBlobs (option blobs on demand): those fields come as null and are read with "blobs".
// op "apply"    {"delta": Delta, "maxErrors": n} -> {"errors": [ReconcileError], "applied": n}
//   maxErrors 0: the first error stops and nothing is written; -1: every record is tried;
//   n > 0: stops after more than n errors, and then nothing is written.
// op "blobs"    {"key": {key field: value}, "fields": [names]} -> {"values": {name: value}}
// op "execute"  {"params": {name: value}, "commandText": text?} -> {"rowsAffected": n}
// op "openMany" {"opens": [{"provider": name, "request": open request}]} -> [open answer bytes]
//   Several providers of one module opened in one exchange (a form showing a record with its detail
//   lists); the frame names no provider. Each open is the provider's own, with its checks; the first
//   that fails fails the whole request.
// op "close"    {"cursor": n} -> {}
//   The client data set closed before its last packet: the provider lets the rows go. A cursor the
//   provider no longer holds (ended, replaced by a new open) is no error.
//
// Parameter values travel typed as in the value table of the remote calls: text, integer, float,
// bool, bytes, Currency (tag 4), QDate (tag 1004), QDateTime (tag 0), QTime (tag 1002, text), null.
namespace ProviderOp {
inline const QString Open = QStringLiteral("open");
inline const QString Apply = QStringLiteral("apply");
inline const QString Blobs = QStringLiteral("blobs");
inline const QString Execute = QStringLiteral("execute");
inline const QString Close = QStringLiteral("close");
inline const QString OpenMany = QStringLiteral("openMany");
}

QCborValue providerValueToCbor(const QVariant &value);
QVariant providerValueFromCbor(const QCborValue &value);
QCborMap providerValuesToCbor(const QVariantMap &values);
QVariantMap providerValuesFromCbor(const QCborValue &value);

struct OpenRequest {
    QVariantMap params;
    QString commandText;   // empty: the provider's own SELECT
    int packetRows = -1;   // -1: all rows
    std::optional<qint64> cursor;

    QCborMap toCbor() const;
    static OpenRequest fromCbor(const QCborMap &map);
};

struct OpenAnswer {
    DataPacket packet;
    std::optional<qint64> cursor; // present while rows remain
    QStringList deferredBlobs;
    EncodedRows encodedRows; // a provider's rows, already encoded; packet.rows is then empty
    QByteArray encoded;      // or the whole answer as the provider wrote it (the fields above agree)

    QCborMap toCbor() const;
    QByteArray encode() const;
    // Throw AppError when the bytes are not an answer or a cell does not fit its field.
    static OpenAnswer fromCbor(const QCborValue &value);
    static OpenAnswer decode(const QByteArray &bytes);
    // Reads the packet's rows straight into the sink; the answer's packet stays empty.
    static OpenAnswer decode(const QByteArray &bytes, PacketRowSink &rows);
};

// Writes an open answer front to back, so a provider writes each row as it reads it: the head, the
// rows, then what follows them. The answer is a map of open length (its cursor comes last).
class OpenAnswerWriter {
public:
    // Writes into `out`, which must be empty.
    OpenAnswerWriter(QByteArray &out, const QList<FieldDef> &fields);
    // The fields already encoded (PacketStream::encodeFields).
    OpenAnswerWriter(QByteArray &out, const QByteArray &encodedFields);
    QCborStreamWriter &rows() { return m_writer; }
    void appendEncodedRows(const QByteArray &rows);
    void finish(const QStringList &deferredBlobs, std::optional<qint64> cursor);

private:
    QCborStreamWriter m_writer;
};

// The opens of an "openMany" request, and its answer: the providers' open answers in their order.
struct OpenManyRequest {
    QList<std::pair<QString, QCborMap>> opens; // provider, open request

    QCborMap toCbor() const;
    static OpenManyRequest fromCbor(const QCborMap &map);
    static QByteArray encodeAnswer(const QList<QByteArray> &answers);
    // Throws AppError when the bytes are no list of answers of that length.
    static QList<QByteArray> decodeAnswer(const QByteArray &bytes, qsizetype expected);
};

struct ApplyRequest {
    Delta delta;
    int maxErrors = -1;

    QCborMap toCbor() const;
    static ApplyRequest fromCbor(const QCborMap &map);
};

struct ApplyAnswer {
    ReconcileErrors errors;
    int applied = 0; // records written

    QCborMap toCbor() const;
    static ApplyAnswer fromCbor(const QCborValue &value);
};

struct BlobsRequest {
    QVariantMap key;
    QStringList fields;

    QCborMap toCbor() const;
    static BlobsRequest fromCbor(const QCborMap &map);
};

struct BlobsAnswer {
    QVariantMap values;

    QCborMap toCbor() const;
    static BlobsAnswer fromCbor(const QCborValue &value);
};

struct ExecuteRequest {
    QVariantMap params;
    QString commandText;

    QCborMap toCbor() const;
    static ExecuteRequest fromCbor(const QCborMap &map);
};

struct CloseRequest {
    qint64 cursor = 0;

    QCborMap toCbor() const;
    static CloseRequest fromCbor(const QCborMap &map);
};

struct ExecuteAnswer {
    qint64 rowsAffected = 0;

    QCborMap toCbor() const;
    static ExecuteAnswer fromCbor(const QCborValue &value);
};

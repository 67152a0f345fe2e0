#pragma once

#include "platform/packet/PacketCells.h"

#include <QBuffer>
#include <QByteArray>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <optional>

// A packet written and read as a stream of CBOR, without a tree of values in between:
//   {"fields": [{"name", "type", "size", "precision", "scale", "required", "inKey"}...],
//    "rows": [[cell...]...]}
// each cell as PacketCells says. The writer's side keeps rows already encoded (EncodedRows), so a
// provider writes a row straight from its reader; the reader's side hands each cell to a sink, so a
// client data set reads the bytes straight into its rows.

// A CBOR stream writer that appends to the bytes it is given (QCborStreamWriter's own byte-array
// form writes from their start). For small pieces: a writer on an empty array is faster.
class CborAppender {
public:
    explicit CborAppender(QByteArray &bytes);
    QCborStreamWriter &writer() { return m_writer; }

private:
    QBuffer m_buffer;
    QCborStreamWriter m_writer;
};

// Rows already encoded: `count` CBOR arrays one after another.
struct EncodedRows {
    QByteArray bytes;
    qint64 count = 0;
};

// Takes a packet as it is read: its fields, then every cell row by row, in field order.
class PacketRowSink {
public:
    virtual ~PacketRowSink() = default;
    virtual void fields(const QList<FieldDef> &fields) = 0;
    // How many rows follow, when the packet says (before the first row).
    virtual void expectRows(qint64 count) { Q_UNUSED(count); }
    virtual void cell(int column, const PacketCell &cell) = 0;
    virtual void endRow() = 0;
};

// Keeps a packet's rows as DataPacket holds them.
class PacketCollector : public PacketRowSink {
public:
    explicit PacketCollector(DataPacket &packet) : m_packet(packet) {}
    void fields(const QList<FieldDef> &fields) override;
    void cell(int column, const PacketCell &cell) override;
    void endRow() override;

private:
    DataPacket &m_packet;
    QVariantList m_row;
};

namespace PacketStream {

// CBOR item heads, for containers whose items are appended already encoded.
void appendMapHead(QByteArray &out, quint64 pairs);
void appendArrayHead(QByteArray &out, quint64 items);

// Writing a packet front to back: its head, then each row as it comes, then its end. The rows
// array is of open length, so nothing waits for the count; rows already encoded go in through the
// writer's device.
void writePacketHead(QCborStreamWriter &writer, const QList<FieldDef> &fields);
// The same head with the fields already encoded (encodeFields): a provider that answers the same
// fields again and again encodes them once.
void writePacketHead(QCborStreamWriter &writer, const QByteArray &encodedFields);
QByteArray encodeFields(const QList<FieldDef> &fields);
void writeRow(QCborStreamWriter &writer, const QList<FieldDef> &fields, const QVariantList &cells);
void writePacketEnd(QCborStreamWriter &writer);

// Appends one row of typed cells (as DataPacket holds them).
void appendRow(EncodedRows &rows, const QList<FieldDef> &fields, const QVariantList &cells);

// The item the reader stands on, read whole; nothing when the bytes end or break off in it (a
// value QCborValue makes of broken bytes must not be used).
std::optional<QCborValue> readItem(QCborStreamReader &reader);
std::optional<QString> readText(QCborStreamReader &reader);

// Reads the packet map the reader stands on into the sink and moves past it. Throws AppError
// ("Pacote de dados inválido.") when the bytes are not a packet or a cell does not fit its field.
void readPacket(QCborStreamReader &reader, PacketRowSink &sink);

} // namespace PacketStream

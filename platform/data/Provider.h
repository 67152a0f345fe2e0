#pragma once

#include "platform/packet/ProviderMessages.h"

#include <QCborMap>
#include <QString>
#include <functional>

class Connection;

// A field a provider delivers, with the provider flags: in key (identifies the row), in update
// (written on insert and modify), in where (compared in the all-fields WHERE). A computed or joined
// column carries none. The field's name is its column in the provider's table.
struct ProviderField {
    FieldDef def;
    bool inUpdate = false;
    bool inWhere = false;

    static ProviderField key(const QString &name, FieldType type, int size = 0);
    static ProviderField column(const QString &name, FieldType type, int size = 0, int precision = 0, int scale = 0);
    static ProviderField derived(const QString &name, FieldType type, int size = 0);
    ProviderField required() const; // the same field, NOT NULL
};

enum class UpdateMode {
    KeyOnly,   // WHERE key fields = old values
    AllFields, // WHERE every in-where field = old value (IS NULL for null); memo and blob left out
};

enum ProviderOption {
    AllowCommandText = 1,   // the client may send its own SELECT (one statement)
    FetchBlobsOnDemand = 2, // memo and blob fields travel only when asked for ("blobs")
    RetainServerOrder = 4,  // the client keeps the rows in the order they came
    PropagateChanges = 8,
};

// A provider of a server data module: its SELECT in each dialect, the fields it delivers, the
// table it writes and how. It serves the four operations of ProviderMessages.h on the connection
// its module binds it to (the session's main connection).
class Provider {
public:
    struct Definition {
        QString name;
        QString sqlFirebird;
        QString sqlMySql; // empty: the same text as Firebird
        QList<ProviderField> fields;
        QString table;    // empty: read-only
        UpdateMode updateMode = UpdateMode::AllFields;
        int options = AllowCommandText;
    };

    explicit Provider(Definition definition);
    virtual ~Provider();
    Provider(const Provider &) = delete;
    Provider &operator=(const Provider &) = delete;

    const QString &name() const { return m_def.name; }
    const Definition &definition() const { return m_def; }
    void bind(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }

    // Serves one request of the wire (op "open", "apply", "blobs", "execute"): the answer as its
    // encoded bytes (an open's rows go straight from the reader into them), or decoded.
    QByteArray handleEncoded(const QString &operation, const QCborMap &request);
    QCborValue handle(const QString &operation, const QCborMap &request);

    OpenAnswer open(const OpenRequest &request);
    ApplyAnswer apply(const ApplyRequest &request);
    BlobsAnswer blobs(const BlobsRequest &request);
    ExecuteAnswer execute(const ExecuteRequest &request);

protected:
    // Writes one record of the delta; throws DatabaseError or AppError when it cannot.
    virtual void applyRecord(const Delta &delta, const DeltaRecord &record);
    // The platform's own writing of a record: a statement generated from the fields.
    void applyGenerated(const Delta &delta, const DeltaRecord &record);
    // Runs the work so that a failure leaves nothing of it written. Statements are atomic each:
    // only a record written by several needs this.
    void undoableOnFailure(const std::function<void()> &work);
    // The value of a column of the table now, for the row the record's old key names.
    QVariant currentColumnValue(const Delta &delta, const DeltaRecord &record, const QString &column);

    // True when the field is a column of the provider's table that it writes.
    bool writesColumn(const QString &fieldName) const;
    Connection &db() const;

private:
    struct Pending;

    QString selectText(const QString &commandText) const;
    void checkWritable() const;
    const ProviderField *field(const QString &name) const;
    OpenAnswer nextPacket(int packetRows);

    Definition m_def;
    Connection *m_connection = nullptr;
    std::unique_ptr<Pending> m_pending;
    qint64 m_nextCursor = 1;
};

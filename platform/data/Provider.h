#pragma once

#include "platform/core/NamePositions.h"
#include "platform/packet/DatabaseKind.h"
#include "platform/packet/ProviderMessages.h"

#include <QCborMap>
#include <QHash>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class Reader;
class ProviderSafeguards;
class QSqlRecord;
struct SqlWords;
enum class Protection;

// A field a provider delivers, with the provider flags: in key (identifies the row), in update
// (written on insert and modify), in where (compared in the all-fields WHERE). A computed or joined
// column carries none. The field's name is its column in the provider's table.
//
// A declaration may state only what differs from the database's own report of the provider's
// SELECT (see Provider::Definition::fields):
//   ProviderField::named("ID").inKey()                   the reported column, in the key
//   ProviderField::named("uf").sized(2)                  the reported column, 2 characters
//   ProviderField::named("valor").decimal(20, 2)         the reported column as money of 20 digits
//   ProviderField::named("agenciaconta").typed(FieldType::String, 50).computed()
struct ProviderField {
    enum Given : unsigned {
        GivesType = 1,
        GivesSize = 2,
        GivesPrecision = 4,
        GivesRequired = 8,
        GivesKey = 16,
        GivesFlags = 32, // in update and in where
        GivesAll = 63,
    };

    FieldDef def;
    bool inUpdate = false;
    bool inWhere = false;
    unsigned given = GivesAll;

    static ProviderField key(const QString &name, FieldType type, int size = 0);
    static ProviderField column(const QString &name, FieldType type, int size = 0, int precision = 0, int scale = 0);
    static ProviderField derived(const QString &name, FieldType type, int size = 0);
    // Only the name (and its spelling in packets); everything else as the database reports it.
    static ProviderField named(const QString &name);
    // Fields the declaration marks as not required, whatever the database says.
    static QList<ProviderField> optional(const QStringList &names);

    ProviderField required(bool yes = true) const;
    ProviderField inKey(bool yes = true) const;
    ProviderField typed(FieldType type, int size = 0) const;
    ProviderField sized(int size) const;
    ProviderField decimal(int precision, int scale) const; // money (Currency) of that precision
    ProviderField computed() const;                       // neither written nor compared

    bool complete() const { return given == GivesAll; }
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
    Executable = 16,        // "execute" runs the client's statement; without it execute is refused
    // Rows asked for in packets are all read when the provider opens and handed out from memory,
    // for a result that cannot wait in the database between two packets.
    ReadsAtOnce = 32,
};

// A provider of a server data module: its SELECT in each dialect, the fields it delivers, the
// table it writes and how. It serves the operations of ProviderMessages.h on the connection its
// module binds it to (the session's main connection).
//
// An open in packets keeps its rows in the database (Connection::cursor) and reads each packet
// where the last one ended, so the server holds one packet at a time: until the last packet, the
// client data set's close, the next open, the provider's end (its session's) or the idle limit. The
// rows are those of the moment of the open, whatever is written meanwhile. Inside a transaction of
// the session (which would take the cursor with it) and for a ReadsAtOnce provider, every row is
// read at the open and the packets come from memory.
class Provider {
public:
    struct Definition {
        QString name;
        QString sqlFirebird;
        QString sqlMySql; // empty: the same text as Firebird
        // The persistent fields. When every one is complete, exactly these. Otherwise the columns
        // the provider's own SELECT returns, typed as the database reports them (the same for both
        // databases, see ResultFields), each refined by the declaration of its name; a declared
        // name the SELECT lacks is an error. Without own SELECT and fields: whatever the client's
        // command text returns.
        QList<ProviderField> fields;
        QString table;    // empty: read-only
        UpdateMode updateMode = UpdateMode::AllFields;
        int options = AllowCommandText;
        QString order{};        // appended to the own SELECT as "ORDER BY <order>"
        QStringList parameters{}; // the named parameters of the own SELECT
        // A parameter the server fills with the calling session's name, and a column of the table it
        // fills with it on insert and keeps the session's rows to on modify and delete. A remote
        // caller cannot choose them; an in-process caller (no session bound) gives them itself.
        QString sessionParameter{};
        QString sessionColumn{};
        // Rows of other tables that keep a record from being deleted, each named as its constraint:
        // a delete of a record they point to fails with an error naming the constraint (the
        // database declares no foreign keys of its own).
        struct Reference {
            QString name;   // "FK8CONTARECEBERS"
            QString table;  // "contarecebers"
            QString column; // "departamento_id"
        };
        QList<Reference> references{};
        // Rows of other tables that belong to a record ({"imovel_partilhas", "imovel_id"}): deleted
        // with it, once the references allowed its deletion, in the same transaction.
        struct Owned {
            QString table;
            QString column;
        };
        QList<Owned> ownedRows{};
        // Columns a modify writes as a change of the stored value (column = COALESCE(column, 0) +
        // new - old), so writers that read the same value in separate sessions all keep their part.
        QStringList incrementalColumns{};
        // Fields of the own SELECT delivered as running totals over the rows of an open, in their
        // order: the value the row reads plus its `step` column summed over it and the rows before
        // it (a null value stays null). The step columns are read, never delivered. A window
        // function would cost the database a sort of every row besides the one of the ORDER BY.
        struct Running {
            QString field; // "ACUMULADO"
            QString step;  // "MOVIMENTO"
        };
        QList<Running> running{};
    };

    explicit Provider(Definition definition);
    virtual ~Provider();
    Provider(const Provider &) = delete;
    Provider &operator=(const Provider &) = delete;

    const QString &name() const { return m_def.name; }
    const Definition &definition() const { return m_def; }
    void bind(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    // The session a remote request comes from (its name), or none for in-process callers.
    void bindSession(std::optional<QString> sessionName) { m_session = std::move(sessionName); }
    // What the server protects from clients (see ProviderSafeguards); none by default.
    void setSafeguards(std::shared_ptr<const ProviderSafeguards> safeguards);
    // The caller's rules for what it reads: every SELECT an open or a blob read runs goes through it
    // first, and the text it answers runs instead (a table narrowed to the rows the caller may see);
    // it throws AppError to refuse the read. Empty: the statements run as they are.
    using ReadGuard = std::function<QString(const QString &sql, DatabaseKind kind)>;
    void setReadGuard(ReadGuard guard) { m_readGuard = std::move(guard); }
    // What a field of a masked row travels as: nullopt for the value read, else the value given.
    using MaskedCell = std::function<std::optional<QVariant>(const QString &field)>;
    // The rows of the next open that `masked` picks travel with their fields as `cell` says (what
    // the caller may not see of them); the open clears it.
    void setRowMask(std::function<bool(const Reader &)> masked, MaskedCell cell)
    {
        m_rowMask = std::move(masked);
        m_rowMaskCell = std::move(cell);
    }
    // The same with every field but `kept` null.
    void setRowMask(std::function<bool(const Reader &)> masked, QStringList kept)
    {
        setRowMask(std::move(masked), [kept = std::move(kept)](const QString &field) -> std::optional<QVariant> {
            if (kept.contains(field, Qt::CaseInsensitive))
                return std::nullopt;
            return QVariant();
        });
    }

    // Serves one request of the wire (op "open", "apply", "blobs", "execute"): the answer as its
    // encoded bytes (an open's rows go straight from the reader into them), or decoded.
    QByteArray handleEncoded(const QString &operation, const QCborMap &request);
    QCborValue handle(const QString &operation, const QCborMap &request);

    OpenAnswer open(const OpenRequest &request);
    // Writes the changes resolved (resolvedChanges) and guarded by the safeguards.
    ApplyAnswer apply(const ApplyRequest &request);
    BlobsAnswer blobs(const BlobsRequest &request);
    ExecuteAnswer execute(const ExecuteRequest &request);
    // Lets the rows of an open go (a cursor this provider no longer has is no error).
    void close(const CloseRequest &request);
    // Whether an open's rows wait for their next packet (in the database or in memory).
    bool holdsRows() const;

    // How long kept rows wait for their next packet before they are let go (every provider).
    static void setIdleLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds idleLimit();

    // The persistent fields as this connection's database reports them (see Definition::fields).
    const QList<ProviderField> &persistentFields();

    // The changes with every field named as the provider names it, matched once without regard to
    // case, so that whoever reads them (the server's rules, the writing) reads the same cells.
    // AppError, before anything is written, when a field is named twice (in any case) or is neither
    // a field of the provider nor a column of its table.
    Delta resolvedChanges(const Delta &delta);

    // The provider's own SELECT on its connection's database, with its order.
    QString ownSelectText() const;
    // Replaces the own SELECT of this instance (both dialects, no order of its own) with a client's
    // text, checked as a command text is; the fields are learned anew from it.
    void replaceOwnSelect(const QString &sql);

protected:
    // Writes one record of the delta; throws DatabaseError or AppError when it cannot.
    virtual void applyRecord(const Delta &delta, const DeltaRecord &record);
    // The platform's own writing of a record: a statement generated from the fields.
    void applyGenerated(const Delta &delta, const DeltaRecord &record);
    // Refuses the delete of a record that a declared reference still points to.
    void checkReferences(const Delta &delta, const DeltaRecord &record);
    // The key (old value) of a record being deleted; invalid when the delta lacks it.
    QVariant deletedKey(const Delta &delta, const DeltaRecord &record);
    // Deletes the rows the record owns (Definition::ownedRows).
    void deleteOwnedRows(const Delta &delta, const DeltaRecord &record);
    // Runs the work so that a failure leaves nothing of it written. Statements are atomic each:
    // only a record written by several needs this.
    void undoableOnFailure(const std::function<void()> &work);
    // The value of a column of the table now, for the row the record's old key names.
    QVariant currentColumnValue(const Delta &delta, const DeltaRecord &record, const QString &column);
    // The record's key as the delta read it.
    QVariantMap recordKey(const Delta &delta, const DeltaRecord &record);
    // The stored values of the record's columns, as they are (protected ones too): for the server's own use.
    QVariantList storedValues(const QVariantMap &key, const QStringList &columns);

    // True when the field is a column of the provider's table that it writes.
    bool writesColumn(const QString &fieldName);
    // True when a client never writes the column as sent (see ProviderSafeguards).
    bool isProtectedColumn(const QString &fieldName);
    // The session's name for the session parameter, when a session is bound.
    void bindSessionParameter(QVariantMap &parameters) const;
    Connection &db() const;

private:
    struct Pending;
    using ProtectedFields = QList<std::pair<int, Protection>>;

    QString ownSelect() const;
    QString selectText(const QString &commandText) const;
    QString guarded(const QString &sql) const;
    void checkWritable() const;
    const ProviderField *field(const QString &name);
    OpenAnswer nextPacket(int packetRows);
    OpenAnswer nextKeptPacket(int packetRows);
    [[noreturn]] void notOpen();

    // ProviderFields.cpp: what the provider delivers.
    void learnPersistentFields();
    QSet<QString> tableColumns();
    // The fields of a result: the persistent ones when declared, else the result's own less the
    // protected columns it may not deliver; the protected ones delivered go to `protectedFields`.
    QList<FieldDef> deliveredFields(const QSqlRecord &result, bool declared, const SqlWords &statement,
                                    ProtectedFields &protectedFields);

    // ProviderGuards.cpp: what the safeguards and the session binding ask of each operation.
    // A client's text (`fromClient`) is also kept off the per-session tables when a remote session sends it.
    void checkCommandText(const QString &commandText, bool fromClient = false) const;
    bool maySeeRestricted(const SqlWords &statement) const;
    Delta guardedChanges(const Delta &delta);
    bool sessionBoundColumn() const;
    bool isSessionColumn(const QString &fieldName) const;

    Definition m_def;
    Connection *m_connection = nullptr;
    std::optional<QString> m_session;
    std::shared_ptr<const ProviderSafeguards> m_safeguards;
    std::unique_ptr<Pending> m_pending;
    ReadGuard m_readGuard;
    std::function<bool(const Reader &)> m_rowMask;
    MaskedCell m_rowMaskCell;
    // Learned once per database kind from the database (declarations that are not complete).
    std::optional<QList<ProviderField>> m_persistent;
    NamePositions m_fieldPositions; // of m_persistent, learned again with it
    std::optional<QSet<QString>> m_tableColumns; // lower case
    QHash<QString, Protection> m_protectedColumns; // lower case: fields a client never writes as sent
    int m_persistentKind = -1;
    // What the opens of each statement deliver (see Provider.cpp), forgotten with the fields.
    struct Layout;
    std::shared_ptr<const Layout> learnLayout(const QString &sql, const QSqlRecord &record, bool declared, const SqlWords &words,
                                              bool ownStatement);
    QHash<QString, std::shared_ptr<const Layout>> m_layouts;
};

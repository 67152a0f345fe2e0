#pragma once

#include "platform/core/NamePositions.h"
#include "platform/dataset/ClientField.h"
#include "platform/dataset/CommandTextTarget.h"
#include "platform/dataset/DataSetIndex.h"
#include "platform/dataset/PackedRow.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/packet/Delta.h"
#include "platform/packet/ProviderMessages.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClientDataSet;
class DataSetAggregates;

struct DataSetLocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // texts match when they begin with the value sought
};

// The stored cells of one record: a packed record, or a list of values (the edit buffer).
class RecordCells {
public:
    RecordCells(const QVariantList &values) : m_values(&values) {}
    RecordCells(const PackedRow &row, const RowLayout &layout) : m_row(&row), m_layout(&layout) {}
    QVariant at(int field) const { return m_values ? m_values->value(field) : m_row->value(*m_layout, field); }

private:
    const QVariantList *m_values = nullptr;
    const PackedRow *m_row = nullptr;
    const RowLayout *m_layout = nullptr;
};

// The values of one record as handlers see them (filter, calculation): every field by name,
// calculated and lookup fields included. In the calculation handler setValue writes calculated fields.
class RecordValues {
public:
    QVariant value(const QString &fieldName) const;
    void setValue(const QString &fieldName, const QVariant &value);
    const ClientDataSet &dataSet() const { return m_dataSet; }

private:
    friend class ClientDataSet;
    RecordValues(const ClientDataSet &dataSet, QVariantList &values) // calculating
        : m_dataSet(dataSet), m_cells(values), m_writable(&values) {}
    RecordValues(const ClientDataSet &dataSet, RecordCells cells) : m_dataSet(dataSet), m_cells(cells) {}
    const ClientDataSet &m_dataSet;
    RecordCells m_cells;
    QVariantList *m_writable = nullptr;
};

// A table of records held in memory: fields, a cursor, the states browse, edit and insert, and a
// change log of posted changes (old and new values) kept until they are applied or merged. Used on
// the client over a server provider and, with fields defined in code, as an in-memory table on both
// sides. Used from one thread.
//
//   ClientDataSet cds;
//   cds.addField(ClientField::data("ID", FieldType::Integer));
//   cds.addField(ClientField::data("NOME", FieldType::String, 60));
//   cds.createDataSet();
//   cds.append(); cds.setValue("ID", 1); cds.setValue("NOME", "Ana"); cds.post();
//   if (cds.locate("NOME", {"ana"}, {.caseInsensitive = true})) cds.edit();
//
// Moving the cursor while editing posts the record first (cancels it when nothing was changed).
// Errors are AppError with a Portuguese message; a refused operation changes nothing.
class ClientDataSet : public QObject, public CommandTextTarget {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateKind { Modify, Insert, Delete };
    using LocateOptions = DataSetLocateOptions;
    // A posted change not yet applied: data fields only, in field order. Modify carries the values as
    // fetched and the current ones; Insert only new values; Delete only the old ones. unchanged marks
    // the new cells left alone: on a modify those equal to the fetched value, on an insert those
    // never assigned (so the database's default applies).
    struct Change {
        int record = -1; // identifies the change for acceptChanges()
        UpdateKind kind = UpdateKind::Modify;
        QVariantList oldValues;
        QVariantList newValues;
        QList<bool> unchanged;
    };

    explicit ClientDataSet(QObject *parent = nullptr);
    ~ClientDataSet() override;

    // Fields. Defined while the data set is closed; a data set opened without data fields takes the
    // fields of what it is opened with, in front of the calculated and lookup fields it defines.
    void addField(const ClientField &field);
    void clearFields();
    // Puts the field in place of the one of that name, at the same position (data set closed).
    void replaceField(const QString &name, const ClientField &field);
    int fieldCount() const { return int(m_fields.size()); }
    const ClientField &field(int index) const { return m_fields[index]; }
    ClientField &field(int index) { return m_fields[index]; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when missing
    const ClientField &fieldByName(const QString &name) const;
    ClientField &fieldByName(const QString &name);
    QList<FieldDef> dataFieldDefs() const;
    // The position of a data field among the data fields, the order of a Change's values
    // (case-insensitive); -1 when missing.
    int dataFieldIndex(const QString &name) const;

    // Opening and closing. createDataSet opens an empty table with the defined fields; loadPacket
    // opens with the rows of a packet (its fields, or the defined ones matched by name).
    void createDataSet();
    void loadPacket(const DataPacket &packet);
    // Closes, and lets the provider know when it still waits with rows not read (packets): it lets
    // them go. A data set destroyed while open does not tell it (its provider connection may be
    // gone by then): the rows wait for the next open of that provider, the session's end or the
    // server's idle limit.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Cursor over the visible records (filter and index applied).
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return int(m_view.size()); }
    int recNo() const; // 1-based; 0 when empty
    void setRecNo(int recNo);

    // Values of the current record (the edit buffer while editing).
    QVariant value(const QString &fieldName) const;
    QVariant value(int fieldIndex) const;
    // The value as fetched (before posted changes); for an inserted record null.
    QVariant oldValue(const QString &fieldName) const;
    void setValue(const QString &fieldName, const QVariant &value);
    bool isNull(const QString &fieldName) const { return !value(fieldName).isValid(); }
    // Values of a visible row, for views; not moving the cursor.
    QVariant valueAt(int row, int fieldIndex) const;

    // Editing.
    void edit();
    void insert(); // a new record before the current one
    void append(); // a new record at the end
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts an edit with changes, cancels one without
    bool modified() const { return m_bufferModified; }

    // Change log.
    int changeCount() const;
    QList<Change> changes() const;
    // The changes become the fetched state (after they were applied).
    void mergeChangeLog();
    // Merges the given changes only (those the server wrote).
    void acceptChanges(const QList<int> &records);
    void cancelUpdates();

    // The whole data set as it is now: rows with their change log, cursor, editing state, open
    // parameters and command text. A save made of several applies goes back to it when a later step
    // fails and the server rolls everything back, so that the screen keeps what was typed and a new
    // record stays new (an apply that succeeded had merged its changes). A data set closed then is
    // closed again.
    class Snapshot;
    std::shared_ptr<const Snapshot> snapshot() const;
    void restore(const Snapshot &snapshot);

    // Search. Field names as "A;B" with one value per field.
    bool locate(const QString &fieldNames, const QVariantList &values, LocateOptions options = {});
    // resultField of the first visible record whose key fields hold the values; null when none.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;

    // Filter: the records for which the predicate is true stay visible while filtered is on.
    void setFilter(std::function<bool(const RecordValues &)> predicate);
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }

    // Indexes.
    void addIndex(const IndexDef &index);
    bool hasIndex(const QString &name) const;
    // "" returns to the order of arrival; a name that is not defined is an error.
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }
    // An ascending order on the fields without a named index ("A;B"); "" clears it.
    void setIndexFieldNames(const QString &fieldNames);

    // Aggregates kept over the visible records: "SUM(campo)", "COUNT(*)", "COUNT(campo)",
    // "MIN(campo)", "MAX(campo)", "AVG(campo)".
    void addAggregate(const QString &name, const QString &expression);
    QVariant aggregateValue(const QString &name) const;

    // The change log as the provider takes it, with the record of each delta entry.
    Delta delta(QList<int> *records = nullptr) const;

    // Provider. The data set reads and writes through the named provider of the module the
    // connection reaches (a remote server module, or a local one in the same process).
    void setProvider(ProviderConnection *connection, const QString &providerName);
    const QString &providerName() const { return m_providerName; }
    void setParam(const QString &name, const QVariant &value) { m_params.insert(name, value); }
    QVariant param(const QString &name) const { return m_params.value(name); }
    QVariantMap &params() { return m_params; }
    // Command text for the provider instead of its own SELECT; also what the SQL builder writes.
    void setCommandText(const QString &text) override { m_commandText = text; }
    const QString &commandText() const { return m_commandText; }
    // Rows per packet; -1 reads every row at once. Further packets come as the cursor needs them.
    void setPacketRecords(int rows) { m_packetRecords = rows; }
    int packetRecords() const { return m_packetRecords; }

    void open();
    // Opens the closed ones of these data sets, those on one provider connection in one request (a
    // record's detail lists shown with it); each as open() would.
    static void openTogether(const QList<ClientDataSet *> &dataSets);
    // The same for data sets that may be open: each closed and opened anew, its views told once
    // (a form walking records would otherwise lay its grids out twice per record).
    static void reopenTogether(const QList<ClientDataSet *> &dataSets);
    // reopenTogether in two steps, for a caller with work of its own to do while the server reads:
    // the request leaves now and the data sets show what they showed until finish() reads the
    // answers into them, as reopenTogether would. Dropped unfinished, its answers are thrown away.
    // Null when the data sets are not all on one provider connection (reopenTogether then).
    class ReopenAhead {
    public:
        ~ReopenAhead();
        void finish();

    private:
        friend class ClientDataSet;
        QList<QPointer<ClientDataSet>> m_dataSets;
        std::unique_ptr<ProviderConnection::OpensAhead> m_answers;
    };
    static std::unique_ptr<ReopenAhead> reopenAhead(const QList<ClientDataSet *> &dataSets);
    // Whether the provider holds rows not read yet (packets of packetRecords).
    bool hasMorePackets() const { return isActive() && m_cursor.has_value(); }
    // Reads the next packet, or the next `packets` packets in one request; false when there was
    // none. The rows come at the end of the visible records (rowsAppended), or the rows are reset
    // when an index orders them.
    bool fetchPacket(int packets = 1) { return fetchMore(packets); }
    // Closes and opens again, back on the record that had the same key.
    void refresh();
    // Sends the change log; the records written leave the log, the others stay with their errors
    // reported to onReconcileError. maxErrors 0: any error and nothing is written; -1: every
    // record is tried. Returns the number of errors.
    int applyUpdates(int maxErrors);
    // Sends the change log as applyUpdates does but keeps every change in it, for changes written
    // inside a server transaction that may still be cancelled: once the transaction commits the
    // caller merges the log (mergeChangeLog); after a cancel the same changes can be sent again.
    int applyUpdatesKeepingLog(int maxErrors);
    // Reads the current record's fields the provider sends only on demand (photos).
    void fetchBlobs();
    // Runs the command text (or the provider's statement) with the parameters; rows affected.
    qint64 execute();

    // Handlers (one each, as data modules set them). A handler that throws stops the operation.
    std::function<void(ClientDataSet &)> beforeOpen;
    std::function<void(ClientDataSet &)> beforeScroll;
    std::function<void(ClientDataSet &)> afterScroll;
    std::function<void(ClientDataSet &)> onNewRecord;
    std::function<void(RecordValues &)> onCalcFields;
    std::function<void(ClientDataSet &, const ReconcileError &)> onReconcileError;

signals:
    // For views: the visible rows changed as a whole (opened: an open brought them, maybe with the
    // fields the views already show); one row's values changed; the cursor moved.
    void rowsReset(bool opened = false);
    // Rows first..last came with a packet at the end of the visible rows (none before them moved).
    void rowsAppended(int first, int last);
    void rowValuesChanged(int row);
    void currentRowChanged(int row);
    // For record forms: an insert began, one of its values changed, or it was cancelled (a posted
    // insert arrives as a row).
    void insertBufferChanged();

private:
    enum class Status : quint8 { Unmodified, Modified, Inserted, Deleted, Discarded };
    // Kept only while a record has changes to send, so unchanged rows cost no more than their values.
    struct Pending {
        QVariantList original; // the values as fetched
        QList<bool> assigned;  // inserted records: the cells given a value
    };
    // A record's cells live packed in one allocation (see PackedRow).
    struct Record {
        explicit Record(PackedRow r = {}) : row(std::move(r)) {}
        PackedRow row;
        std::unique_ptr<Pending> pending;
        Status status = Status::Unmodified;
        int changeOrder = 0;

        Pending &changes()
        {
            if (!pending)
                pending = std::make_unique<Pending>();
            return *pending;
        }
        QVariantList fetched(const RowLayout &layout) const
        {
            return pending && !pending->original.isEmpty() ? pending->original : row.values(layout);
        }
        QList<bool> assigned() const { return pending ? pending->assigned : QList<bool>(); }
    };

    friend class RecordValues;
    friend class DataSetAggregates;

    class PacketRows;
    friend class PacketRows;

    void requireActive() const;
    // Rows come in as a packet is read: its fields (matched to the data set's by name; a data set
    // opened without fields takes them), then its rows one by one, then the end of the packet.
    void beginPacket(const QList<FieldDef> &packetFields, bool opening);
    void addRecord(QVariantList values);
    void addRecord(PackedRow row);
    bool calculates() const;
    void recalculate(Record &record) const;
    RecordCells cellsOf(int record) const { return {m_records[size_t(record)].row, m_layout}; }
    RecordCells fetchedCells(const Record &record) const;
    void endPacket(bool opening, int keepRecord);
    void openPacket(const DataPacket &packet);
    // Reads a provider's open answer into the records: a new result, or the next packet of one.
    OpenAnswer readAnswer(const QByteArray &answer, bool opening);
    // An open's request (after beforeOpen), and the data set opened with its answer.
    QCborMap openRequest();
    static QList<ClientDataSet *> closeQuietly(const QList<ClientDataSet *> &dataSets);
    static void tellClosed(const QList<ClientDataSet *> &quiet);
    void openWith(const QByteArray &answer);
    bool fetchMore(int packets = 1);
    int sendChanges(int maxErrors, bool accept);
    void fetchAll();
    // What close() does to the data set itself; the views hear of it unless a reopen tells them
    // once with the new rows.
    void closeHere(bool tellViews = true);
    void releaseCursor();
    ProviderConnection &connection() const;
    QVariantMap currentKey() const;
    void calculate(QVariantList &values) const;
    QVariant lookupValue(const ClientField &field, RecordCells cells) const;
    QVariant fieldValue(int fieldIndex, RecordCells cells) const;
    std::optional<RecordCells> currentCells() const;
    bool passesFilter(int record) const;
    // Filter and order over the records, keeping the cursor on keepRecord; rowsReset unless the
    // caller announces the change itself.
    void rebuildView(int keepRecord, bool announce = true);
    void moveTo(int row);
    void noteChange(Record &record);
    bool rowMatches(int record, const QList<int> &fields, const QVariantList &values, LocateOptions options) const;
    QList<int> fieldIndexes(const QString &fieldNames) const;
    void validateRequired() const;

    std::vector<ClientField> m_fields;
    mutable NamePositions m_fieldPositions; // of m_fields, for fieldIndex
    RowLayout m_layout; // of m_fields, set when the data set opens
    std::vector<Record> m_records;
    std::vector<int> m_order; // records in arrival order (inserts where they were made)
    std::vector<int> m_view;  // visible records in cursor order
    int m_row = -1;           // cursor position in m_view
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    QVariantList m_buffer;
    bool m_bufferModified = false;
    QList<bool> m_bufferAssigned;
    int m_insertRow = -1; // where an insert will appear
    int m_nextChangeOrder = 1;
    std::function<bool(const RecordValues &)> m_filter;
    bool m_filtered = false;
    std::vector<IndexDef> m_indexes;
    QString m_indexName;
    IndexDef m_fieldNamesIndex;
    std::unique_ptr<DataSetAggregates> m_aggregates;
    QList<int> m_sourceColumns; // packet column of each field; -1 for calculated and lookup fields
    // The last match of packet columns to fields: the next packet of the same statement (the same
    // shared field list) over the same fields takes its columns as they are.
    struct ColumnMatch {
        QList<FieldDef> packetFields;
        QList<std::pair<QString, FieldKind>> fields;
        QList<int> columns;
    };
    ColumnMatch m_columnMatch;
    ProviderConnection *m_connection = nullptr;
    QString m_providerName;
    QVariantMap m_params;
    QString m_commandText;
    int m_packetRecords = -1;
    std::optional<qint64> m_cursor;
    QStringList m_deferredBlobs;
};

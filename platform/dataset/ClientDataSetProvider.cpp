// ClientDataSet over a provider: open in packets, apply the change log, refresh, blobs, execute.
#include "platform/dataset/ClientDataSet.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/packet/ProviderMessages.h"

#include <QSet>
#include <utility>

// Fills a data set from a provider in packets and sends its changes back. Opening and fetchMore
// both pass through readAnswer, where PacketRows writes each cell into the packed records while
// the answer is decoded. m_cursor is set while the provider still has rows to send, and fetchMore
// works only then. Data sets on one connection can open with a single openMany, or be requested
// ahead and taken in later by ReopenAhead::finish. Applying changes, reading blobs and executing
// are one request each over the same connection.
void ClientDataSet::setProvider(ProviderConnection *connection, const QString &providerName)
{
    m_connection = connection;
    m_providerName = providerName;
}

ProviderConnection &ClientDataSet::connection() const
{
    // Requests made through this function need no null check of their own; code that must not
    // throw, such as releaseCursor, tests the two members itself.
    if (!m_connection || m_providerName.isEmpty())
        throw AppError(QStringLiteral("%1 não está ligado a um provedor de dados.").arg(objectName()));
    return *m_connection;
}

// Reads a packet's cells straight into the data set's packed records as they come off the wire. A
// cell whose field has the packet's type goes in as it is; another type goes through its value.
class ClientDataSet::PacketRows : public PacketRowSink {
public:
    PacketRows(ClientDataSet &dataSet, bool opening) : m_dataSet(dataSet), m_opening(opening) {}

    // Must come before any cell or row: it creates the builder and the column targets that cell
    // and endRow use.
    void fields(const QList<FieldDef> &fields) override
    {
        // Goes first, because the layout, the fields and m_sourceColumns are read from the data
        // set right after it.
        m_dataSet.beginPacket(fields, m_opening);
        m_builder.emplace(m_dataSet.m_layout);
        m_packetFields = fields;
        m_targets = QList<Target>(fields.size());
        // m_sourceColumns leads from field to packet column; this turns it round so that cell can
        // go from column to field. If field 2 reads column 0, m_targets[0].field becomes 2.
        // Columns no field reads keep -1, and their cells are skipped.
        for (int i = 0; i < m_dataSet.fieldCount(); ++i)
            if (const int column = m_dataSet.m_sourceColumns[i]; column >= 0) {
                const FieldType type = m_dataSet.m_fields[size_t(i)].def.type;
                // Bcd goes through its value even when both types agree.
                m_targets[column] = {i, type == fields[column].type && type != FieldType::Bcd};
            }
    }
    void expectRows(qint64 count) override
    {
        m_dataSet.m_records.reserve(m_dataSet.m_records.size() + size_t(count));
        m_dataSet.m_order.reserve(m_dataSet.m_order.size() + size_t(count));
    }
    void cell(int column, const PacketCell &cell) override
    {
        const Target target = m_targets[column];
        if (target.field < 0)
            return;
        if (!target.direct) {
            m_builder->setValue(target.field, cellAsFieldType(cell.toVariant(m_packetFields[column]),
                                                              m_dataSet.m_fields[size_t(target.field)].def));
            return;
        }
        switch (cell.kind) {
        case PacketCell::Kind::Null:
            m_builder->setNull(target.field);
            return;
        case PacketCell::Kind::Integer:
            // A direct integer skips the conversion to a value, and with it the conversion's range
            // check, so the check is made here.
            checkRange(column, cell.integer);
            m_builder->setInteger(target.field, cell.integer);
            return;
        case PacketCell::Kind::Real:
            m_builder->setReal(target.field, cell.real);
            return;
        case PacketCell::Kind::Boolean:
            m_builder->setBoolean(target.field, cell.boolean);
            return;
        case PacketCell::Kind::Text:
        case PacketCell::Kind::Bytes:
            m_builder->setBytes(target.field, cell.bytes);
            return;
        }
    }
    // The one builder serves all rows of the packet: finish hands over the packed row before the
    // next row's cells arrive.
    void endRow() override { m_dataSet.addRecord(m_builder->finish()); }

private:
    struct Target {
        int field = -1;      // the field the packet column fills; -1: none
        bool direct = false; // same type: the wire form is the packed form
    };

    // What the value would refuse (see PacketCell::toVariant) is refused here too.
    void checkRange(int column, qint64 value) const
    {
        const FieldDef &field = m_packetFields[column];
        switch (field.type) {
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Date:
        case FieldType::Time:
            // The value is thrown away; the call is made for the exception it raises on a number
            // the field type can't hold.
            PacketCell{PacketCell::Kind::Integer, value}.toVariant(field);
            return;
        default:
            return;
        }
    }

    ClientDataSet &m_dataSet;
    const bool m_opening;
    // Empty until fields runs, since the layout isn't known before that.
    std::optional<PackedRowBuilder> m_builder;
    QList<FieldDef> m_packetFields;
    QList<Target> m_targets;
};

OpenAnswer ClientDataSet::readAnswer(const QByteArray &answer, bool opening)
{
    // The sizes before the packet let a failed one be undone: with 100 records held and 20 more
    // read when decoding fails, the resize goes back to 100.
    const size_t records = m_records.size();
    const size_t order = m_order.size();
    // Kept as a record number, since positions in m_view may shift once the packet's rows are in.
    // An opening has no row to keep.
    const int current = m_row >= 0 && !opening ? m_view[m_row] : -1;
    PacketRows rows(*this, opening);
    try {
        const OpenAnswer read = OpenAnswer::decode(answer, rows);
        endPacket(opening, current);
        return read;
    } catch (...) {
        // A failed opening closes the data set; a failed later packet leaves it open with the rows
        // it had. The exception goes on to the caller in both cases.
        if (opening) {
            closeHere();
        } else { // what came of a broken packet goes
            m_records.resize(records);
            m_order.resize(order);
        }
        throw;
    }
}

void ClientDataSet::open()
{
    if (isActive())
        return;
    // Without a connection the data set is created locally. A connection without a provider name
    // isn't such a case: connection() throws for it.
    if (!m_connection) {
        createDataSet();
        return;
    }
    const QCborMap request = openRequest();
    openWith(connection().request(m_providerName, ProviderOp::Open, request));
}

QCborMap ClientDataSet::openRequest()
{
    // Runs before params and command text are copied, so the handler can still set them for this
    // opening.
    if (beforeOpen)
        beforeOpen(*this);
    OpenRequest request;
    request.params = m_params;
    request.commandText = m_commandText;
    // Zero or less is sent as -1 rather than as a packet size.
    request.packetRows = m_packetRecords > 0 ? m_packetRecords : -1;
    return request.toCbor();
}

void ClientDataSet::openWith(const QByteArray &answer)
{
    const OpenAnswer read = readAnswer(answer, true);
    // Set only after the whole answer has been read, since readAnswer throws on a broken one.
    m_cursor = read.cursor;
    m_deferredBlobs = read.deferredBlobs;
}

void ClientDataSet::openTogether(const QList<ClientDataSet *> &dataSets)
{
    QList<ClientDataSet *> together;
    for (ClientDataSet *ds : dataSets) {
        if (ds->isActive())
            continue;
        // A data set without a provider, or on another connection than the first one gathered,
        // opens at once by itself. With A and B on one connection and C on another, C opens within
        // this loop, while A and B share one request after it.
        if (!ds->m_connection || ds->m_providerName.isEmpty() || (!together.isEmpty() && ds->m_connection != together.first()->m_connection))
            ds->open();
        else
            together.append(ds);
    }
    if (together.size() == 1)
        together.first()->open();
    if (together.size() < 2)
        return;
    QList<std::pair<QString, QCborMap>> opens;
    // Every beforeOpen runs before the shared request is sent, so a handler can't count on rows of
    // another data set in the group.
    for (ClientDataSet *ds : together)
        opens.append({ds->m_providerName, ds->openRequest()});
    const QList<QByteArray> answers = together.first()->m_connection->openMany(opens);
    // Answers pair with data sets by position, in the order the requests were appended.
    for (qsizetype i = 0; i < together.size(); ++i)
        together[i]->openWith(answers[i]);
}

// Closed without telling the views, which hear of the rows once, when the data sets open again.
QList<ClientDataSet *> ClientDataSet::closeQuietly(const QList<ClientDataSet *> &dataSets)
{
    QList<ClientDataSet *> quiet;
    for (ClientDataSet *ds : dataSets) {
        if (!ds->isActive())
            continue;
        // The provider is told while the cursor is still known, before the local rows go.
        ds->releaseCursor();
        ds->closeHere(false);
        // Only data sets that were open are returned: the others had no rows for views to lose.
        quiet.append(ds);
    }
    return quiet;
}

// Views still showing rows that went.
void ClientDataSet::tellClosed(const QList<ClientDataSet *> &quiet)
{
    for (ClientDataSet *ds : quiet)
        if (!ds->isActive())
            emit ds->rowsReset();
}

void ClientDataSet::reopenTogether(const QList<ClientDataSet *> &dataSets)
{
    const QList<ClientDataSet *> quiet = closeQuietly(dataSets);
    try {
        // Gets the whole list, not just the ones closed here, so data sets that were closed before
        // the call are opened too.
        openTogether(dataSets);
    } catch (...) {
        tellClosed(quiet);
        throw;
    }
}

// Sends the open requests now and leaves the answers for finish; until then the data sets keep
// their rows. Returns null for fewer than two data sets, or unless all share one connection and
// have a provider name, and the caller must then reopen them in another way.
std::unique_ptr<ClientDataSet::ReopenAhead> ClientDataSet::reopenAhead(const QList<ClientDataSet *> &dataSets)
{
    if (dataSets.size() < 2)
        return nullptr;
    for (ClientDataSet *ds : dataSets)
        if (!ds->m_connection || ds->m_providerName.isEmpty() || ds->m_connection != dataSets.first()->m_connection)
            return nullptr;
    QList<std::pair<QString, QCborMap>> opens;
    // beforeOpen and the params are taken at this point; changes made to them before finish don't
    // reach the request.
    for (ClientDataSet *ds : dataSets)
        opens.append({ds->m_providerName, ds->openRequest()});
    auto ahead = std::make_unique<ReopenAhead>();
    ahead->m_answers = dataSets.first()->m_connection->openManyAhead(opens);
    for (ClientDataSet *ds : dataSets)
        ahead->m_dataSets.append(ds);
    return ahead;
}

ClientDataSet::ReopenAhead::~ReopenAhead() = default;

void ClientDataSet::ReopenAhead::finish()
{
    QList<ClientDataSet *> dataSets;
    for (const QPointer<ClientDataSet> &ds : std::as_const(m_dataSets))
        if (ds)
            dataSets.append(ds);
    // Checked before anything is closed. Answers pair by position, so going on without a deleted
    // data set would give the ones after it the wrong rows.
    if (dataSets.size() != m_dataSets.size())
        throw AppError(QStringLiteral("Um conjunto de dados da leitura pedida deixou de existir."));
    const QList<ClientDataSet *> quiet = closeQuietly(dataSets);
    try {
        // Inside the try because a failed read also comes out here, when the data sets are already
        // closed and their views must be told.
        const QList<QByteArray> answers = m_answers->answers();
        for (qsizetype i = 0; i < dataSets.size(); ++i)
            dataSets[i]->openWith(answers[i]);
    } catch (...) {
        tellClosed(quiet);
        throw;
    }
}

bool ClientDataSet::fetchMore(int packets)
{
    if (!m_cursor || !isActive())
        return false;
    OpenRequest request;
    // The count is at least one packet: with 50 records a packet, packets 3 asks for 150 rows and
    // packets 0 for 50.
    request.packetRows = m_packetRecords * std::max(packets, 1);
    // A packet that fails (the provider let its rows go) is not asked for again: the data set keeps
    // what it has until it opens anew.
    request.cursor = std::exchange(m_cursor, std::nullopt);
    const qsizetype before = qsizetype(m_records.size());
    const OpenAnswer answer = readAnswer(connection().request(m_providerName, ProviderOp::Open, request.toCbor()), false);
    m_cursor = answer.cursor;
    // A packet without rows still gives true while a cursor remains, so loops such as the one in
    // setRecNo go on to the next. Records are counted, not visible rows.
    return qsizetype(m_records.size()) > before || m_cursor.has_value();
}

void ClientDataSet::releaseCursor()
{
    // The cursor is forgotten before the request, so it isn't used again even if the provider
    // can't be reached.
    const std::optional<qint64> cursor = std::exchange(m_cursor, std::nullopt);
    if (!cursor || !m_connection || m_providerName.isEmpty())
        return;
    try {
        m_connection->request(m_providerName, ProviderOp::Close, CloseRequest{*cursor}.toCbor());
    } catch (const std::exception &) {
        // A provider out of reach has let its rows go with its session, or will at its idle limit.
    }
}

// Values of the current row's key fields, or an empty map if no data field is in the key.
// QVariantMap sorts by name, so keys() and values() agree in order, which refresh relies on.
QVariantMap ClientDataSet::currentKey() const
{
    QVariantMap key;
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].kind == FieldKind::Data && m_fields[i].def.inKey)
            key.insert(m_fields[i].name(), value(i));
    return key;
}

void ClientDataSet::refresh()
{
    requireActive();
    checkBrowseMode();
    // Reading again replaces all records, and changes not yet applied would go with them.
    if (changeCount() > 0)
        throw AppError(QStringLiteral("Grave ou cancele as alterações de %1 antes de atualizar os dados.")
                           .arg(objectName()));
    // Key and row number are taken while the old rows still exist.
    const QVariantMap key = currentKey();
    const int row = recNo();
    m_cursor.reset(); // the open lets the provider's previous rows go
    closeHere();
    open();
    // The search by key loads all packets, through locate. Without a key, or if the record is
    // gone, the row number is used, cut to the rows there are: row 12 with a recordCount() of 9
    // becomes 9.
    if (!key.isEmpty() && locate(key.keys().join(QLatin1Char(';')), key.values()))
        return;
    if (row > 1)
        setRecNo(std::min(row, recordCount()));
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    return sendChanges(maxErrors, true);
}

int ClientDataSet::applyUpdatesKeepingLog(int maxErrors)
{
    return sendChanges(maxErrors, false);
}

// Returns the number of errors, 0 also when there was nothing to send. With accept false the log
// stays as it is even for changes the provider wrote.
int ClientDataSet::sendChanges(int maxErrors, bool accept)
{
    requireActive();
    checkBrowseMode();
    if (changeCount() == 0)
        return 0;
    QList<int> records;
    ApplyRequest request;
    // delta also fills records with the record number behind each change, in the order sent.
    // Errors name a change by its place in that order, so the list is needed to get back to the
    // record.
    request.delta = delta(&records);
    request.maxErrors = maxErrors;
    const ApplyAnswer answer =
        ApplyAnswer::fromCbor(QCborValue::fromCbor(connection().request(m_providerName, ProviderOp::Apply, request.toCbor())));

    // Past the allowed errors the provider writes nothing: every change stays in the log.
    const bool nothingWritten = !answer.errors.isEmpty()
                                && (answer.applied == 0 || (maxErrors >= 0 && answer.errors.size() > maxErrors));
    if (accept && !nothingWritten) {
        QSet<int> failed;
        for (const ReconcileError &error : answer.errors)
            failed.insert(error.record);
        QList<int> written;
        // With records 4, 9 and 11 sent and an error for change 1, records 4 and 11 are accepted
        // and 9 stays in the log.
        for (qsizetype i = 0; i < records.size(); ++i)
            if (!failed.contains(int(i)))
                written.append(records[i]);
        acceptChanges(written);
    }
    // Handlers run after the written changes have left the log, once for each error.
    for (const ReconcileError &error : answer.errors)
        if (onReconcileError)
            onReconcileError(*this, error);
    return int(answer.errors.size());
}

void ClientDataSet::fetchBlobs()
{
    requireActive();
    if (m_deferredBlobs.isEmpty() || m_row < 0)
        return;
    const QVariantMap key = currentKey();
    // The provider finds the record by its key, so without one the blobs can't be asked for.
    if (key.isEmpty())
        throw AppError(QStringLiteral("%1 não tem campo chave para ler imagens e textos longos.").arg(objectName()));
    BlobsRequest request;
    request.key = key;
    request.fields = m_deferredBlobs;
    const BlobsAnswer answer =
        BlobsAnswer::fromCbor(QCborValue::fromCbor(connection().request(m_providerName, ProviderOp::Blobs, request.toCbor())));
    Record &record = m_records[m_view[m_row]];
    // A packed row isn't changed in place: its values are unpacked, the blobs put in, and the
    // whole row packed again below.
    QVariantList values = record.row.values(m_layout);
    for (auto it = answer.values.begin(); it != answer.values.end(); ++it) {
        const int index = fieldIndex(it.key());
        if (index < 0)
            continue;
        const QVariant cell = cellAsFieldType(it.value(), m_fields[index].def);
        values[index] = cell;
        // The original gets the blob too; otherwise the value just read would stand as a
        // difference between the original and the current row.
        if (record.pending && !record.pending->original.isEmpty())
            record.pending->original[index] = cell;
        // During an edit m_buffer holds its own values, so the blob has to go there as well as
        // into the record.
        if (m_state == State::Edit)
            m_buffer[index] = cell;
    }
    record.row = PackedRow::pack(m_layout, values);
    emit rowValuesChanged(m_row);
}

// Needs a provider but not an open data set; rows, cursor and change log are left alone.
qint64 ClientDataSet::execute()
{
    ExecuteRequest request;
    request.params = m_params;
    request.commandText = m_commandText;
    return ExecuteAnswer::fromCbor(
               QCborValue::fromCbor(connection().request(m_providerName, ProviderOp::Execute, request.toCbor())))
        .rowsAffected;
}

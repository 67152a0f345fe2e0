// Editing states and the change log of ClientDataSet.
#include "platform/dataset/ClientDataSet.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"

#include <algorithm>

// Copies the stored row into m_buffer and leaves the record untouched until post(). A call while
// already editing or inserting returns early, so values typed so far are not overwritten. With no
// visible record there is nothing to copy, and the call becomes an insert().
void ClientDataSet::edit()
{
    requireActive();
    if (m_state != State::Browse)
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    const Record &record = m_records[m_view[m_row]];
    m_buffer = record.row.values(m_layout);
    // For a record that was not inserted this list is empty, which is how setValue() knows there
    // are no marks to keep.
    m_bufferAssigned = record.assigned(); // an insert not yet applied keeps tracking what was given
    m_bufferModified = false;
    m_state = State::Edit;
}

// Prepares an empty buffer only; no record exists until post() creates one, so cancel() has
// nothing to remove from m_records.
void ClientDataSet::insert()
{
    requireActive();
    checkBrowseMode();
    // Read after checkBrowseMode(), because posting a pending edit rebuilds the view and can move
    // the cursor row. An empty view has row -1, which becomes 0.
    m_insertRow = std::max(m_row, 0);
    m_buffer = QVariantList(fieldCount());
    m_bufferModified = false;
    m_bufferAssigned = QList<bool>(fieldCount(), false);
    // The state changes before onNewRecord runs, since setValue() throws in Browse and the handler
    // could not fill in defaults. Values it sets that way mark the buffer as modified, so leaving
    // the record then posts it instead of cancelling.
    m_state = State::Insert;
    calculate(m_buffer);
    if (onNewRecord)
        onNewRecord(*this);
    emit insertBufferChanged();
}

void ClientDataSet::append()
{
    requireActive();
    checkBrowseMode();
    // Remaining packets are read first, so that the end of the view is the end of the whole result
    // and not of the rows read so far.
    fetchAll();
    insert();
    // Set after insert(), which writes the cursor row here. With 5 visible rows this is 5, past
    // the last one, and post() then puts the record at the end of m_order.
    m_insertRow = int(m_view.size());
}

// Both refusals throw before the buffer is touched. Only data fields are accepted; calculated ones
// are refreshed from the new value by calculate() below.
void ClientDataSet::setValue(const QString &fieldName, const QVariant &value)
{
    requireActive();
    const ClientField &field = fieldByName(fieldName);
    if (m_state == State::Browse)
        throw AppError(QStringLiteral("%1 não está em edição: não é possível alterar o campo \"%2\".")
                           .arg(objectName(), field.name()));
    if (field.kind != FieldKind::Data)
        throw AppError(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(field.name()));
    const int index = fieldIndex(fieldName);
    m_buffer[index] = cellAsFieldType(value, field.def);
    m_bufferModified = true;
    // The mark is set even when the value given is null, so an explicit null on an insert differs
    // from a field never assigned.
    if (!m_bufferAssigned.isEmpty())
        m_bufferAssigned[index] = true;
    calculate(m_buffer);
    if (m_state == State::Edit)
        emit rowValuesChanged(m_row);
    else
        emit insertBufferChanged();
}

// Checks the edit buffer, not the stored row, so it must run before post() clears the buffer. When
// it throws, the state and the typed values stay as they were.
void ClientDataSet::validateRequired() const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const ClientField &field = m_fields[i];
        if (field.kind == FieldKind::Data && field.def.required && isNullCell(m_buffer[i]))
            throw AppError(QStringLiteral("O campo \"%1\" precisa ser preenchido.").arg(field.label()));
    }
}

// A record keeps the number of its first change. If A is posted, then B, then A again, A stays 1
// and B stays 2, so changes() lists A before B. Zero means no number given yet.
void ClientDataSet::noteChange(Record &record)
{
    if (record.changeOrder == 0)
        record.changeOrder = m_nextChangeOrder++;
}

void ClientDataSet::post()
{
    requireActive();
    if (m_state == State::Browse)
        throw AppError(QStringLiteral("%1 não está em edição.").arg(objectName()));
    validateRequired();
    if (m_state == State::Edit) {
        const int recordIndex = m_view[m_row];
        Record &record = m_records[recordIndex];
        bool changed = false;
        // Stops at the first data field that differs. Calculated and lookup fields don't count, so
        // an edit that alters no data leaves no log entry and skips the view rebuild.
        for (int i = 0; i < fieldCount() && !changed; ++i)
            changed = m_fields[i].kind == FieldKind::Data
                      && !cellsEqual(record.row.value(m_layout, i), m_buffer[i], m_fields[i].def.type);
        if (changed) {
            // The fetched values are saved on the first change only; a second edit must not
            // replace them with values already changed here. An inserted record stays Inserted, so
            // it is still sent as one insert with its latest values.
            if (record.status == Status::Unmodified) {
                record.changes().original = record.row.values(m_layout);
                record.status = Status::Modified;
            }
            noteChange(record);
            record.row = PackedRow::pack(m_layout, m_buffer);
            if (record.status == Status::Inserted)
                record.changes().assigned = m_bufferAssigned;
        }
        m_state = State::Browse;
        m_buffer.clear();
        m_bufferModified = false;
        m_bufferAssigned.clear();
        if (changed)
            rebuildView(recordIndex);
        return;
    }
    Record record(PackedRow::pack(m_layout, m_buffer));
    record.changes().assigned = m_bufferAssigned;
    record.status = Status::Inserted;
    noteChange(record);
    const int recordIndex = int(m_records.size());
    m_records.push_back(std::move(record));
    // Turns a view row into a place in arrival order, since the view may be filtered or sorted.
    // With m_order {0,1,2}, view {0,2} and insert row 1, the record there is 2, so new record 3
    // gives {0,1,3,2}.
    const auto before = m_insertRow < int(m_view.size())
                            ? std::find(m_order.begin(), m_order.end(), m_view[m_insertRow])
                            : m_order.end();
    m_order.insert(before, recordIndex);
    m_state = State::Browse;
    m_buffer.clear();
    m_bufferModified = false;
    m_bufferAssigned.clear();
    rebuildView(recordIndex);
    m_bof = m_eof = false;
}

void ClientDataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const bool wasEdit = m_state == State::Edit;
    // The state and buffer are reset before the signal, so a view that reads the row in response
    // gets the stored values.
    m_state = State::Browse;
    m_buffer.clear();
    m_bufferModified = false;
    m_bufferAssigned.clear();
    if (wasEdit)
        emit rowValuesChanged(m_row);
    else
        emit insertBufferChanged();
}

// post() can throw on a required field; the exception then also stops the caller's operation, with
// the record still being edited.
void ClientDataSet::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_bufferModified)
        post();
    else
        cancel();
}

// During an insert this only drops the buffer. During an edit the typed values are dropped and the
// stored record is deleted. The record stays in m_records with a new status, so the indices held
// elsewhere remain valid until acceptChanges() compacts the list.
void ClientDataSet::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_view.empty())
        throw AppError(QStringLiteral("%1 não tem registro para excluir.").arg(objectName()));
    const int recordIndex = m_view[m_row];
    Record &record = m_records[recordIndex];
    // A record not yet applied is unknown to the provider, so it leaves the log altogether instead
    // of becoming a delete.
    if (record.status == Status::Inserted) {
        record.status = Status::Discarded;
    } else {
        // A modified record already holds its fetched values; saving the current row over them
        // would send the wrong old values with the delete.
        if (record.status == Status::Unmodified)
            record.changes().original = record.row.values(m_layout);
        record.status = Status::Deleted;
        noteChange(record);
    }
    rebuildView(-1);
    m_eof = m_view.empty();
    if (!m_view.empty() && afterScroll)
        afterScroll(*this);
}

int ClientDataSet::changeCount() const
{
    return int(std::count_if(m_records.begin(), m_records.end(), [](const Record &r) {
        return r.status == Status::Modified || r.status == Status::Inserted || r.status == Status::Deleted;
    }));
}

QList<ClientDataSet::Change> ClientDataSet::changes() const
{
    std::vector<int> changed;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const Status s = m_records[i].status;
        if (s == Status::Modified || s == Status::Inserted || s == Status::Deleted)
            changed.push_back(int(i));
    }
    std::sort(changed.begin(), changed.end(),
              [&](int a, int b) { return m_records[a].changeOrder < m_records[b].changeOrder; });
    // Drops calculated and lookup cells. With fields ID, a calculated TOTAL and NOME, the values
    // {1, 10, "Ana"} become {1, "Ana"}. marks() skips the same fields, so both lists line up by
    // position.
    auto dataOnly = [&](const QVariantList &values) {
        QVariantList out;
        for (int i = 0; i < fieldCount(); ++i)
            if (m_fields[i].kind == FieldKind::Data)
                out.append(values[i]);
        return out;
    };
    auto marks = [&](auto leftAlone) {
        QList<bool> out;
        for (int i = 0; i < fieldCount(); ++i)
            if (m_fields[i].kind == FieldKind::Data)
                out.append(leftAlone(i));
        return out;
    };
    QList<Change> list;
    for (const int i : changed) {
        const Record &r = m_records[i];
        const QVariantList fetched = r.fetched(m_layout);
        const QVariantList current = r.row.values(m_layout);
        Change change;
        change.record = i;
        switch (r.status) {
        case Status::Modified:
            change.kind = UpdateKind::Modify;
            change.oldValues = dataOnly(fetched);
            change.newValues = dataOnly(current);
            change.unchanged = marks([&](int f) { return cellsEqual(fetched[f], current[f], m_fields[f].def.type); });
            break;
        case Status::Inserted:
            change.kind = UpdateKind::Insert;
            change.newValues = dataOnly(current);
            // value() gives false for a position outside the list, so a cell without a mark counts
            // as never assigned.
            change.unchanged = marks([&](int f) { return !r.assigned().value(f); });
            break;
        default:
            change.kind = UpdateKind::Delete;
            change.oldValues = dataOnly(fetched);
            change.unchanged = marks([](int) { return true; });
            break;
        }
        list.append(change);
    }
    return list;
}

// Records are renumbered here, so the record numbers from an earlier changes() or delta() must not
// be used after this call.
void ClientDataSet::acceptChanges(const QList<int> &records)
{
    checkBrowseMode();
    // Kept as a record index, because view rows change in the rebuild; it is translated through
    // newIndex at the end.
    const int current = m_row >= 0 ? m_view[m_row] : -1;
    for (const int i : records) {
        if (i < 0 || i >= int(m_records.size()))
            continue;
        Record &r = m_records[i];
        if (r.status == Status::Deleted)
            r.status = Status::Discarded;
        else if (r.status == Status::Modified || r.status == Status::Inserted)
            r.status = Status::Unmodified;
        // Without the saved originals, fetched() falls back on the row itself, which makes the
        // current values the fetched ones.
        r.pending.reset();
        r.changeOrder = 0;
    }
    // Drop records that are gone for good, keeping the others' order.
    std::vector<int> newIndex(m_records.size(), -1);
    std::vector<Record> kept;
    kept.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].status != Status::Discarded) {
            // With record 1 of four discarded, newIndex is {0,-1,1,2}, and an m_order of {0,1,3,2}
            // becomes {0,2,1}.
            newIndex[i] = int(kept.size());
            kept.push_back(std::move(m_records[i]));
        }
    m_records = std::move(kept);
    std::vector<int> order;
    for (const int i : m_order)
        if (newIndex[i] >= 0)
            order.push_back(newIndex[i]);
    m_order = std::move(order);
    rebuildView(current >= 0 ? newIndex[current] : -1);
}

// Indices of unmodified records can go in as well, since acceptChanges() leaves their rows and
// status alone.
void ClientDataSet::mergeChangeLog()
{
    std::vector<int> all(m_records.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    acceptChanges(QList<int>(all.begin(), all.end()));
}

void ClientDataSet::cancelUpdates()
{
    // Must come first: acceptChanges() below calls checkBrowseMode(), which would otherwise post
    // the edit being abandoned.
    cancel();
    for (Record &r : m_records) {
        if (r.status == Status::Inserted)
            r.status = Status::Discarded;
        else if (r.status == Status::Modified || r.status == Status::Deleted) {
            // Read before pending is reset, as the fetched values live there.
            QVariantList values = r.fetched(m_layout);
            calculate(values);
            r.row = PackedRow::pack(m_layout, values);
            r.status = Status::Unmodified;
        }
        r.pending.reset();
        r.changeOrder = 0;
    }
    // The empty list accepts nothing; the call is made to drop the discarded records and rebuild
    // the view.
    acceptChanges({});
}

// Entry n of the delta belongs to the n-th number appended to records, which is how a result is
// traced back to its record. The list is appended to, not cleared.
Delta ClientDataSet::delta(QList<int> *records) const
{
    Delta delta;
    delta.fields = dataFieldDefs();
    for (const Change &change : changes()) {
        switch (change.kind) {
        case UpdateKind::Modify:
            delta.addModify(change.oldValues, change.newValues, change.unchanged);
            break;
        case UpdateKind::Insert:
            delta.addInsert(change.newValues, change.unchanged);
            break;
        case UpdateKind::Delete:
            delta.addDelete(change.oldValues);
            break;
        }
        if (records)
            records->append(change.record);
    }
    return delta;
}

// Filter, indexes, aggregates and provider connection are not held, so restore() leaves the
// current ones in place.
class ClientDataSet::Snapshot {
public:
    std::vector<ClientField> fields;
    RowLayout layout;
    std::vector<Record> records;
    std::vector<int> order;
    std::vector<int> view;
    int row = -1;
    bool bof = true;
    bool eof = true;
    State state = State::Inactive;
    QVariantList buffer;
    bool bufferModified = false;
    QList<bool> bufferAssigned;
    int insertRow = -1;
    int nextChangeOrder = 1;
    QList<int> sourceColumns;
    QVariantMap params;
    QString commandText;
    std::optional<qint64> cursor;
    QStringList deferredBlobs;
};

namespace {

// Packed rows are moved, never copied: a copy is packed again from its cells.
template <class Record>
std::vector<Record> recordsCopy(const std::vector<Record> &records, const RowLayout &layout)
{
    std::vector<Record> copy;
    copy.reserve(records.size());
    for (const Record &r : records) {
        Record &c = copy.emplace_back(r.row.isEmpty() ? PackedRow() : PackedRow::pack(layout, r.row.values(layout)));
        c.status = r.status;
        c.changeOrder = r.changeOrder;
        // The type is deduced from the pointer because Pending is private to ClientDataSet and
        // this free function cannot name it.
        if (r.pending)
            c.pending = std::make_unique<std::remove_reference_t<decltype(*r.pending)>>(*r.pending);
    }
    return copy;
}

} // namespace

std::shared_ptr<const ClientDataSet::Snapshot> ClientDataSet::snapshot() const
{
    auto s = std::make_shared<Snapshot>();
    s->fields = m_fields;
    s->layout = m_layout;
    s->records = recordsCopy(m_records, m_layout);
    s->order = m_order;
    s->view = m_view;
    s->row = m_row;
    s->bof = m_bof;
    s->eof = m_eof;
    s->state = m_state;
    s->buffer = m_buffer;
    s->bufferModified = m_bufferModified;
    s->bufferAssigned = m_bufferAssigned;
    s->insertRow = m_insertRow;
    s->nextChangeOrder = m_nextChangeOrder;
    s->sourceColumns = m_sourceColumns;
    s->params = m_params;
    s->commandText = m_commandText;
    s->cursor = m_cursor;
    s->deferredBlobs = m_deferredBlobs;
    return s;
}

void ClientDataSet::restore(const Snapshot &s)
{
    m_fields = s.fields;
    m_layout = s.layout;
    // Copied again instead of moved, so the const snapshot stays whole and can be restored more
    // than once.
    m_records = recordsCopy(s.records, s.layout);
    m_order = s.order;
    // The saved view is taken as it was, not rebuilt, so the saved row, bof and eof still fit it.
    m_view = s.view;
    m_row = s.row;
    m_bof = s.bof;
    m_eof = s.eof;
    m_state = s.state;
    m_buffer = s.buffer;
    m_bufferModified = s.bufferModified;
    m_bufferAssigned = s.bufferAssigned;
    m_insertRow = s.insertRow;
    m_nextChangeOrder = s.nextChangeOrder;
    m_sourceColumns = s.sourceColumns;
    m_params = s.params;
    m_commandText = s.commandText;
    m_cursor = s.cursor;
    m_deferredBlobs = s.deferredBlobs;
    // Sent once, after the last member is back, so views never read a mix of old and restored
    // state.
    emit rowsReset();
}

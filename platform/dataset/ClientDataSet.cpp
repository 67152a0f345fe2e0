/*
 * Holds a table in memory: field definitions, packed records, and a view that lists record
 * positions, with a current row in it. Rows come in by beginPacket, which matches packet columns
 * to fields, then addRecord for each row, then endPacket, which rebuilds the view and signals the
 * change. Reads end in fieldValue, which resolves lookup fields on the spot, while calculated
 * fields are worked out by onCalcFields and stored with the record. The caller's field changes are
 * refused while the data set is open.
 */
#include "platform/dataset/ClientDataSet.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"
#include "platform/dataset/DataSetAggregates.h"

#include <QHash>
#include <algorithm>

// Reads the cells this object was given, not the current record, so a calculation sees the record
// being calculated wherever the cursor stands.
QVariant RecordValues::value(const QString &fieldName) const
{
    const int index = m_dataSet.fieldIndex(fieldName);
    if (index < 0)
        m_dataSet.fieldByName(fieldName); // raises the missing-field error
    return m_dataSet.fieldValue(index, m_cells);
}

// Lets a handler write calculated fields only, and only when it was given cells to write to. The
// value is converted like one from a packet, so it has to fit the field's type.
void RecordValues::setValue(const QString &fieldName, const QVariant &value)
{
    const ClientField &field = m_dataSet.fieldByName(fieldName);
    if (!m_writable || field.kind != FieldKind::Calculated)
        throw AppError(QStringLiteral("O campo \"%1\" só pode ser calculado.").arg(field.name()));
    (*m_writable)[m_dataSet.fieldIndex(fieldName)] = cellAsFieldType(value, field.def);
}

ClientDataSet::ClientDataSet(QObject *parent)
    : QObject(parent), m_aggregates(std::make_unique<DataSetAggregates>())
{
}

ClientDataSet::~ClientDataSet() = default;

// Refused while open, because the records are packed by m_layout, which was built from the field
// types at opening.
void ClientDataSet::addField(const ClientField &field)
{
    if (isActive())
        throw AppError(QStringLiteral("Feche o conjunto de dados antes de alterar seus campos."));
    if (fieldIndex(field.name()) >= 0)
        throw AppError(QStringLiteral("O campo \"%1\" já existe.").arg(field.name()));
    m_fields.push_back(field);
}

void ClientDataSet::clearFields()
{
    if (isActive())
        throw AppError(QStringLiteral("Feche o conjunto de dados antes de alterar seus campos."));
    m_fields.clear();
}

void ClientDataSet::replaceField(const QString &name, const ClientField &field)
{
    if (isActive())
        throw AppError(QStringLiteral("Feche o conjunto de dados antes de alterar seus campos."));
    ClientField &old = fieldByName(name);
    const int other = fieldIndex(field.name());
    // A field found at the same address is the one being replaced, so it may keep its own name.
    if (other >= 0 && &m_fields[other] != &old)
        throw AppError(QStringLiteral("O campo \"%1\" já existe.").arg(field.name()));
    old = field;
}

int ClientDataSet::fieldIndex(const QString &name) const
{
    return m_fieldPositions.find(name, int(m_fields.size()), [this](int i) -> const QString & { return m_fields[size_t(i)].name(); });
}

const ClientField &ClientDataSet::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(QStringLiteral("Campo \"%1\" não encontrado em %2.").arg(name, objectName()));
    return m_fields[index];
}

ClientField &ClientDataSet::fieldByName(const QString &name)
{
    // std::as_const picks the const overload. Casting the const away again is sound because this
    // object is not const here.
    return const_cast<ClientField &>(std::as_const(*this).fieldByName(name));
}

QList<FieldDef> ClientDataSet::dataFieldDefs() const
{
    QList<FieldDef> defs;
    for (const ClientField &f : m_fields)
        if (f.kind == FieldKind::Data)
            defs.append(f.def);
    return defs;
}

// Counts data fields only, so the result is a position in dataFieldDefs and not in the field list.
// With a calculated field in front, the first data field has index 1 there and position 0 here.
int ClientDataSet::dataFieldIndex(const QString &name) const
{
    int posicao = 0;
    for (const ClientField &f : m_fields) {
        if (f.kind != FieldKind::Data)
            continue;
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return posicao;
        ++posicao;
    }
    return -1;
}

void ClientDataSet::createDataSet()
{
    // Runs before the check for fields, so the handler of a closed data set may still define them.
    if (beforeOpen)
        beforeOpen(*this);
    if (m_fields.empty())
        throw AppError(QStringLiteral("O conjunto de dados %1 não tem campos definidos.").arg(objectName()));
    close();
    m_deferredBlobs.clear();
    m_sourceColumns.clear();
    // Data fields are numbered as if a packet had brought just them, and the others get -1: Data,
    // Calculated, Data gives 0, -1, 1.
    for (int i = 0, column = 0; i < fieldCount(); ++i)
        m_sourceColumns.append(m_fields[i].kind == FieldKind::Data ? column++ : -1);
    QList<FieldType> types;
    for (const ClientField &field : m_fields)
        types.append(field.def.type);
    m_layout = RowLayout(types);
    endPacket(true, -1);
}

void ClientDataSet::loadPacket(const DataPacket &packet)
{
    if (beforeOpen)
        beforeOpen(*this);
    // openPacket closes by way of closeHere, which touches neither the cursor nor the deferred
    // blobs, so those of the former rows are dropped here.
    releaseCursor();
    m_deferredBlobs.clear();
    openPacket(packet);
}

void ClientDataSet::openPacket(const DataPacket &packet)
{
    beginPacket(packet.fields, true);
    try {
        m_records.reserve(size_t(packet.rows.size()));
        for (const QVariantList &packetRow : packet.rows) {
            QVariantList values;
            values.reserve(fieldCount());
            for (int i = 0; i < fieldCount(); ++i) {
                const int column = m_sourceColumns[i];
                // value(column) gives an invalid variant when the row is shorter than the field
                // list, which ends as a null cell. Calculated and lookup fields start as null.
                values.append(column < 0 ? QVariant() : cellAsFieldType(packetRow.value(column), m_fields[i].def));
            }
            addRecord(std::move(values));
        }
    } catch (...) {
        // A value that does not fit throws in the middle of the rows; closing again leaves no
        // half-loaded packet behind.
        closeHere();
        throw;
    }
    endPacket(true, -1);
}

// Fills m_sourceColumns with the packet column each field reads, or -1 for a field that is not
// data. When opening, it first closes the data set, takes over the packet's fields if needed and
// settles the layout; otherwise rows and layout stay, ready for more rows. A data field missing
// from the packet throws before m_sourceColumns changes.
void ClientDataSet::beginPacket(const QList<FieldDef> &packetFields, bool opening)
{
    if (opening) {
        closeHere();
        // Without data fields of its own the data set takes the packet's, in front of the calculated
        // and lookup fields it defines.
        if (std::none_of(m_fields.begin(), m_fields.end(), [](const ClientField &f) { return f.kind == FieldKind::Data; })) {
            const auto defined = m_fields;
            m_fields.clear();
            for (const FieldDef &def : packetFields) {
                ClientField field;
                field.def = def;
                m_fields.push_back(field);
            }
            m_fields.insert(m_fields.end(), defined.begin(), defined.end());
        }
        // A record walk reopens with the same fields at every record: the layout is kept.
        bool sameTypes = m_layout.fieldCount() == fieldCount();
        for (int i = 0; sameTypes && i < fieldCount(); ++i)
            sameTypes = m_layout.type(i) == m_fields[size_t(i)].def.type;
        if (!sameTypes) {
            QList<FieldType> types;
            for (const ClientField &field : m_fields)
                types.append(field.def.type);
            m_layout = RowLayout(types);
        }
    }
    const auto sameFields = [this] {
        const auto &known = m_columnMatch.fields;
        if (known.size() != qsizetype(m_fields.size()))
            return false;
        for (qsizetype i = 0; i < known.size(); ++i)
            if (known[i].second != m_fields[size_t(i)].kind || known[i].first != m_fields[size_t(i)].name())
                return false;
        return true;
    };
    // The last match serves again when both sides are unchanged: the packet's definitions and the
    // name and kind of each field. Either side can change without the other.
    if (packetFields == m_columnMatch.packetFields && sameFields()) {
        m_sourceColumns = m_columnMatch.columns;
        return;
    }
    QList<std::pair<QString, FieldKind>> fields;
    fields.reserve(qsizetype(m_fields.size()));
    for (const ClientField &field : m_fields)
        fields.append({field.name(), field.kind});
    // Each packet of a screen walking records names the same dozens of fields: matched through one
    // look-up table, not each field against the list.
    QHash<QString, int> packetColumns; // case folded: the first column of the name
    packetColumns.reserve(packetFields.size());
    // Goes from the last column to the first because insert replaces an entry already there, so of
    // two columns with one name the first remains.
    for (qsizetype i = packetFields.size() - 1; i >= 0; --i)
        packetColumns.insert(packetFields[i].name.toCaseFolded(), int(i));
    QList<int> columns;
    for (const ClientField &field : m_fields) {
        int column = -1;
        if (field.kind == FieldKind::Data) {
            column = packetColumns.value(field.name().toCaseFolded(), -1);
            if (column < 0)
                throw AppError(QStringLiteral("O campo \"%1\" de %2 não veio nos dados recebidos.")
                                   .arg(field.name(), objectName()));
        }
        columns.append(column);
    }
    m_sourceColumns = columns;
    // Remembered only once each data field has its column, so a match that failed is not used
    // again.
    m_columnMatch = {packetFields, fields, columns};
}

void ClientDataSet::addRecord(QVariantList values)
{
    // Must come before the packing, since the packed row carries the calculated values. The size
    // read on the next line is the position the new record is about to get.
    calculate(values);
    m_order.push_back(int(m_records.size()));
    m_records.emplace_back(PackedRow::pack(m_layout, values));
}

// The row must be packed by m_layout already. It is unpacked and packed again only when there are
// both a handler and a calculated field, which spares other data sets that work.
void ClientDataSet::addRecord(PackedRow row)
{
    m_order.push_back(int(m_records.size()));
    m_records.emplace_back(std::move(row));
    if (calculates())
        recalculate(m_records.back());
}

bool ClientDataSet::calculates() const
{
    return onCalcFields && std::any_of(m_fields.begin(), m_fields.end(),
                                       [](const ClientField &f) { return f.kind == FieldKind::Calculated; });
}

// A packed row is not changed in place: its cells are unpacked, calculated and packed into a new
// row that replaces it.
void ClientDataSet::recalculate(Record &record) const
{
    QVariantList values = record.row.values(m_layout);
    calculate(values);
    record.row = PackedRow::pack(m_layout, values);
}

// Gives the record as it was before its pending change: the original kept with the change if there
// is one, otherwise the row itself.
RecordCells ClientDataSet::fetchedCells(const Record &record) const
{
    if (record.pending && !record.pending->original.isEmpty())
        return RecordCells(record.pending->original);
    return {record.row, m_layout};
}

void ClientDataSet::endPacket(bool opening, int keepRecord)
{
    // Rows of a packet of open length come without their count: give back what the growth left over.
    m_records.shrink_to_fit();
    m_order.shrink_to_fit();
    if (!opening) {
        const int before = int(m_view.size());
        rebuildView(keepRecord, false);
        // Under an index the new rows may land anywhere in the view, so the views have to read it
        // all again. Without one they stand at the end and are announced as a range: growing from
        // 100 rows to 150 announces 100 to 149.
        const bool ordered = !m_indexName.isEmpty() || !m_fieldNamesIndex.fields.isEmpty();
        if (ordered)
            emit rowsReset();
        else if (int(m_view.size()) > before)
            emit rowsAppended(before, int(m_view.size()) - 1);
        return;
    }
    // Set before any signal goes out, so that whoever reacts to it finds the data set open.
    m_state = State::Browse;
    rebuildView(-1, false); // the views hear of the new rows once, below
    m_row = m_view.empty() ? -1 : 0;
    // A fresh data set stands at its beginning, and an empty one at its beginning and end at once.
    m_bof = true;
    m_eof = m_view.empty();
    emit rowsReset(true);
    // Comes last, when the row is set and the views know of the new rows, so the handler can read
    // the current record.
    if (afterScroll)
        afterScroll(*this);
}

void ClientDataSet::fetchAll()
{
    // The condition does the work: fetchMore is called until it returns false.
    while (fetchMore()) {
    }
}

void ClientDataSet::close()
{
    releaseCursor();
    closeHere();
}

// Drops the rows, the view and the edit buffer but keeps the fields, the layout and the column
// match, which a reopening can use again. The signal goes out last, when the data set is already
// closed and empty.
void ClientDataSet::closeHere(bool tellViews)
{
    // A closed data set has nothing to take from its views.
    tellViews = tellViews && m_state != State::Inactive;
    m_state = State::Inactive;
    m_records.clear();
    m_order.clear();
    m_view.clear();
    m_buffer.clear();
    m_bufferModified = false;
    m_bufferAssigned.clear();
    m_row = -1;
    m_bof = m_eof = true;
    if (tellViews)
        emit rowsReset();
}

void ClientDataSet::requireActive() const
{
    if (!isActive())
        throw AppError(QStringLiteral("O conjunto de dados %1 está fechado.").arg(objectName()));
}

void ClientDataSet::calculate(QVariantList &values) const
{
    if (!onCalcFields)
        return;
    bool any = false;
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].kind == FieldKind::Calculated) {
            // Cleared before the handler runs, so a field it does not set ends as null and does
            // not keep an earlier result.
            values[i] = QVariant();
            any = true;
        }
    if (!any)
        return;
    RecordValues record(*this, values);
    onCalcFields(record);
}

// Looked up at each read and not stored, so a change in the other data set shows at the next read.
// The result is null when that data set is missing or closed or when a key is null. Keys are
// passed in the order of keyFields, which has to agree with that of lookupKeyFields.
QVariant ClientDataSet::lookupValue(const ClientField &field, RecordCells cells) const
{
    const LookupSpec &definition = field.lookup;
    if (!definition.dataSet || !definition.dataSet->isActive())
        return {};
    QVariantList keys;
    for (const QString &name : fieldNameList(definition.keyFields)) {
        fieldByName(name); // a key field that does not exist is an error, not a null
        // Read through fieldValue, so a key may itself be a lookup field.
        const QVariant key = fieldValue(fieldIndex(name), cells);
        if (isNullCell(key))
            return {};
        keys.append(key);
    }
    return definition.dataSet->lookup(definition.lookupKeyFields, keys, definition.resultField);
}

// An index outside the field list gives null and not an error; the methods that take a name raise
// the error for an unknown field themselves.
QVariant ClientDataSet::fieldValue(int index, RecordCells cells) const
{
    if (index < 0 || index >= fieldCount())
        return {};
    const ClientField &field = m_fields[index];
    if (field.kind == FieldKind::Lookup)
        return lookupValue(field, cells);
    return cells.at(index);
}

// While a record is edited or inserted its buffer is the current record, even when the view has no
// rows. Otherwise it is the view's current row, and with none the empty result becomes a null in
// value.
std::optional<RecordCells> ClientDataSet::currentCells() const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return RecordCells(m_buffer);
    if (m_row < 0 || m_row >= int(m_view.size()))
        return std::nullopt;
    return cellsOf(m_view[m_row]);
}

QVariant ClientDataSet::value(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0)
        fieldByName(fieldName);
    return value(index);
}

QVariant ClientDataSet::value(int index) const
{
    const std::optional<RecordCells> cells = currentCells();
    return cells ? fieldValue(index, *cells) : QVariant();
}

// Leaves the edit buffer aside and reads the fetched cells. An inserted record has no earlier
// value, whether it is still in the buffer or already among the records, so it gives null.
QVariant ClientDataSet::oldValue(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0)
        fieldByName(fieldName);
    if (m_state == State::Insert || m_row < 0)
        return {};
    const Record &record = m_records[m_view[m_row]];
    if (record.status == Status::Inserted)
        return {};
    return fieldValue(index, fetchedCells(record));
}

// The row under edit reads from the buffer, so a view shows changes not yet stored. In Insert
// state each row reads its own record, as the buffer then belongs to the new one.
QVariant ClientDataSet::valueAt(int row, int index) const
{
    if (row < 0 || row >= int(m_view.size()))
        return {};
    if (row == m_row && m_state == State::Edit)
        return fieldValue(index, m_buffer);
    return fieldValue(index, cellsOf(m_view[row]));
}

void ClientDataSet::addAggregate(const QString &name, const QString &expression)
{
    m_aggregates->add(*this, name, expression);
}

// The data set is passed along at each call because the aggregates object is created without a
// link to it.
QVariant ClientDataSet::aggregateValue(const QString &name) const
{
    return m_aggregates->value(*this, name);
}

// Cursor, visible records (filter and index), locate and lookup of ClientDataSet.
#include "platform/dataset/ClientDataSet.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"

#include <algorithm>

// Keeps the cursor, the list of visible rows and the searches over it. m_view holds record numbers
// in display order and m_row is a position in it, -1 when there is no current row. rebuildView
// derives m_view from m_order by record status, filter and index. Navigation goes through moveTo,
// which puts the change between beforeScroll and afterScroll and clears both end flags, so callers
// set m_bof or m_eof after it. locate and lookup scan m_view in order, so they don't find hidden
// records.
void ClientDataSet::moveTo(int row)
{
    if (beforeScroll)
        beforeScroll(*this);
    m_row = row;
    m_bof = m_eof = false;
    emit currentRowChanged(m_row);
    if (afterScroll)
        afterScroll(*this);
}

void ClientDataSet::first()
{
    requireActive();
    checkBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    moveTo(0);
    m_bof = true;
}

void ClientDataSet::last()
{
    requireActive();
    checkBrowseMode();
    // The last row is known only once every packet is in, so the size of m_view is read after
    // this.
    fetchAll();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
}

void ClientDataSet::next()
{
    requireActive();
    checkBrowseMode();
    // On the last loaded row another packet is asked for first: with 50 rows and m_row 49, 50 >=
    // 50 fetches. The size is then read again, since the packet may have added rows; if it added
    // none, the cursor stays and m_eof is set.
    if (m_row + 1 >= int(m_view.size()))
        fetchMore();
    if (m_row + 1 < int(m_view.size()))
        moveTo(m_row + 1);
    else
        m_eof = true;
}

void ClientDataSet::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_row > 0)
        moveTo(m_row - 1);
    else
        m_bof = true;
}

int ClientDataSet::recNo() const
{
    // Record numbers count from 1; 0 means no current row.
    return m_row < 0 ? 0 : m_row + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    // Loads packets until the row exists or fetchMore has nothing more to give. The range check
    // comes after, so a number beyond the loaded rows is refused only when no packet can supply
    // it.
    while (recNo > int(m_view.size()) && fetchMore()) {
    }
    if (recNo < 1 || recNo > int(m_view.size()))
        throw AppError(QStringLiteral("Registro %1 não existe em %2.").arg(recNo).arg(objectName()));
    moveTo(recNo - 1);
}

QList<int> ClientDataSet::fieldIndexes(const QString &fieldNames) const
{
    // Most searches name one field: found straight away, without taking the names apart.
    if (!fieldNames.contains(QLatin1Char(';')))
        if (const int index = fieldIndex(fieldNames); index >= 0)
            return {index};
    QList<int> indexes;
    for (const QString &name : fieldNameList(fieldNames)) {
        // The result is dropped: the call stands as the check of the name before its index is
        // taken. A single unknown name also ends up here, because the shortcut above returns only
        // for an index of 0 or more.
        fieldByName(name);
        indexes.append(fieldIndex(name));
    }
    if (indexes.isEmpty())
        throw AppError(QStringLiteral("Nenhum campo informado para a busca em %1.").arg(objectName()));
    return indexes;
}

// True when every field matches. The values pair with the fields by position, so they must come
// through soughtValues, which checks the counts and converts the types.
bool ClientDataSet::rowMatches(int record, const QList<int> &fields, const QVariantList &values,
                               LocateOptions options) const
{
    const RecordCells row = cellsOf(record);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const ClientField &field = m_fields[fields[i]];
        const QVariant cell = fieldValue(fields[i], row);
        const QVariant &sought = values[i];
        // Null matches only null: one null side fails the row, two go on to the next field.
        if (isNullCell(sought) || isNullCell(cell)) {
            if (isNullCell(sought) != isNullCell(cell))
                return false;
            continue;
        }
        // The locate options count for text alone; other types are compared for equality even with
        // partialKey set.
        const bool text = field.def.type == FieldType::String || field.def.type == FieldType::FixedString
                          || field.def.type == FieldType::Memo;
        if (!text) {
            if (!cellsEqual(cell, sought, field.def.type))
                return false;
            continue;
        }
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString have = cell.toString(), want = sought.toString();
        // With partialKey, "Sil" finds "Silva"; without it the whole text must be equal. Both
        // follow the chosen case sensitivity.
        if (options.partialKey ? !have.startsWith(want, cs) : have.compare(want, cs) != 0)
            return false;
    }
    return true;
}

// Converts the sought values to the field types once, before the scan, rather than at each row.
// The count check keeps rowMatches from reading past the end of the values.
static QVariantList soughtValues(const ClientDataSet &dataSet, const QList<int> &fields, const QVariantList &values)
{
    if (values.size() != fields.size())
        throw AppError(QStringLiteral("A busca em %1 tem %2 campos e %3 valores.")
                           .arg(dataSet.objectName()).arg(fields.size()).arg(values.size()));
    QVariantList converted;
    for (qsizetype i = 0; i < fields.size(); ++i)
        converted.append(cellAsFieldType(values[i], dataSet.field(fields[i]).def));
    return converted;
}

bool ClientDataSet::locate(const QString &fieldNames, const QVariantList &values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    const QList<int> fields = fieldIndexes(fieldNames);
    const QVariantList sought = soughtValues(*this, fields, values);
    // Names and values are checked before this, so a bad search fails without loading the
    // remaining rows. When no row matches, moveTo isn't called and the scroll handlers don't run.
    fetchAll();
    for (size_t row = 0; row < m_view.size(); ++row)
        if (rowMatches(m_view[row], fields, sought, options)) {
            moveTo(int(row));
            return true;
        }
    return false;
}

// Searches without moving the cursor or calling fetchAll, so only the visible rows already loaded
// count. A closed data set or a search without a match gives an invalid QVariant.
QVariant ClientDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    if (!isActive())
        return {};
    const QList<int> fields = fieldIndexes(keyFields);
    const QVariantList sought = soughtValues(*this, fields, values);
    const int result = fieldIndex(resultField);
    if (result < 0)
        fieldByName(resultField);
    for (const int record : m_view)
        if (rowMatches(record, fields, sought, {}))
            return fieldValue(result, cellsOf(record));
    return {};
}

void ClientDataSet::setFilter(std::function<bool(const RecordValues &)> predicate)
{
    m_filter = std::move(predicate);
    if (m_filtered && isActive()) {
        checkBrowseMode();
        // No record has the number -1, so no row is kept and the cursor goes to the first visible
        // row, or to -1 when nothing passes.
        rebuildView(-1);
        m_row = m_view.empty() ? -1 : 0;
        emit rowsReset();
    }
}

void ClientDataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // Done before the flag changes, while m_view still agrees with the old setting.
    if (isActive())
        checkBrowseMode();
    m_filtered = filtered;
    if (!isActive())
        return;
    rebuildView(-1);
    m_row = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit rowsReset();
}

bool ClientDataSet::passesFilter(int record) const
{
    if (!m_filtered || !m_filter)
        return true;
    const RecordValues view(*this, cellsOf(record));
    return m_filter(view);
}

void ClientDataSet::addIndex(const IndexDef &index)
{
    if (index.name.isEmpty() || hasIndex(index.name))
        throw AppError(QStringLiteral("Índice \"%1\" inválido ou já existente em %2.").arg(index.name, objectName()));
    // Called only for its checks: the names must be known fields, and at least one must be given.
    fieldIndexes(index.fields);
    m_indexes.push_back(index);
}

bool ClientDataSet::hasIndex(const QString &name) const
{
    // Index names ignore case, here and in rebuildView, so "ByName" and "BYNAME" are one index.
    return std::any_of(m_indexes.begin(), m_indexes.end(),
                       [&](const IndexDef &i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void ClientDataSet::setIndexName(const QString &name)
{
    if (!name.isEmpty() && !hasIndex(name))
        throw AppError(QStringLiteral("Índice \"%1\" não existe em %2.").arg(name, objectName()));
    if (isActive()) {
        checkBrowseMode();
        // An order needs all the rows: a later packet could hold one that belongs before those
        // already shown.
        fetchAll();
    }
    m_indexName = name;
    // A named index and an index by field names exclude each other; setting one clears the other.
    // An empty name leaves neither, and the rows go back to the sequence of m_order.
    m_fieldNamesIndex = {};
    // Passes the record number, not the position, so the cursor follows its record to wherever the
    // new order puts it.
    if (isActive())
        rebuildView(m_row >= 0 ? m_view[m_row] : -1);
}

void ClientDataSet::setIndexFieldNames(const QString &fieldNames)
{
    // Without fields yet (they come with the provider's rows) the names are checked as the rows are
    // ordered.
    if (!fieldNames.isEmpty() && fieldCount() > 0)
        fieldIndexes(fieldNames);
    if (isActive()) {
        checkBrowseMode();
        fetchAll();
    }
    m_indexName.clear();
    m_fieldNamesIndex = IndexDef{QString(), fieldNames};
    if (isActive())
        rebuildView(m_row >= 0 ? m_view[m_row] : -1);
}

// Rebuilds m_view and places the cursor directly, without moveTo, so the scroll handlers don't
// run. With announce false, rowsReset is left to the caller.
void ClientDataSet::rebuildView(int keepRecord, bool announce)
{
    m_view.clear();
    m_view.reserve(m_order.size());
    for (const int record : m_order) {
        const Status status = m_records[record].status;
        if (status != Status::Deleted && status != Status::Discarded && passesFilter(record))
            m_view.push_back(record);
    }
    // The index by field names is the default and a named one replaces it. If the chosen index has
    // no fields, the sort is skipped.
    const IndexDef *index = &m_fieldNamesIndex;
    for (const IndexDef &def : m_indexes)
        if (!m_indexName.isEmpty() && def.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            index = &def;
    if (!index->fields.isEmpty()) {
        const QList<int> fields = fieldIndexes(index->fields);
        // The keys are read once, not at every comparison: a packed cell is made into a value.
        std::vector<QVariantList> keys(m_records.size());
        // Keys are stored by record number, not by position in m_view, because the sort moves
        // positions while record numbers stay fixed.
        for (const int record : m_view) {
            const RecordCells cells = cellsOf(record);
            for (const int f : fields)
                keys[size_t(record)].append(fieldValue(f, cells));
        }
        // The sort is stable, so records with equal keys keep their sequence from m_order.
        // Descending turns round the comparison, not the list, so ties keep that sequence there
        // too.
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (qsizetype k = 0; k < fields.size(); ++k) {
                const int f = fields[k];
                int c = compareCells(keys[size_t(a)][k], keys[size_t(b)][k], m_fields[f].def.type, index->caseInsensitive);
                if (index->descending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    // If the kept record is no longer visible, the cursor holds its position, cut to the last row:
    // m_row 7 with 5 rows left becomes 4, and an empty view gives -1. A cursor at -1 goes to row 0
    // once there are rows.
    const auto kept = std::find(m_view.begin(), m_view.end(), keepRecord);
    if (kept != m_view.end())
        m_row = int(kept - m_view.begin());
    else
        m_row = std::min(m_row, int(m_view.size()) - 1);
    if (m_row < 0 && !m_view.empty())
        m_row = 0;
    if (announce)
        emit rowsReset();
}

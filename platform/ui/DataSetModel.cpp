/*
 * Presents the records of a ClientDataSet as a Qt table. The data set changes first and its
 * signals then bring the model up to date: m_rows holds the row count the views were last told,
 * and the begin/end calls move it to recordCount(). m_columns maps view columns to field indexes,
 * while m_shown remembers how those fields looked, so that a reopen with the same layout can be
 * recognised. Reading goes from column to field to valueAt(); writing goes through setData(),
 * which moves the data set's cursor first.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/core/BrFormat.h"

#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldDisplay.h"

#include <algorithm>

// Rows already loaded are counted without an announcement, since no view can be attached yet.
// Giving this as the context of each connection ends the lambdas together with the model.
DataSetModel::DataSetModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    resetColumns();
    m_rows = dataSet ? dataSet->recordCount() : 0;
    connect(dataSet, &ClientDataSet::rowsReset, this, [this](bool opened) {
        m_lastFetch.invalidate(); // a new open starts again with one packet
        // When replaceRows() returns true it has already announced everything. Otherwise the
        // columns and the row count must both change between beginResetModel() and
        // endResetModel(), so that the views never see one without the other.
        if (opened && replaceRows())
            return;
        beginResetModel();
        resetColumns();
        m_rows = m_dataSet ? m_dataSet->recordCount() : 0;
        endResetModel();
    });
    connect(dataSet, &ClientDataSet::rowsAppended, this, [this](int first, int) {
        if (m_fetching) // the batch tells them at its end
            return;
        // With m_rows at 50, first = 50 is a plain append; first = 80 would leave rows 50 to 79
        // unannounced, and an insertion cannot express that gap.
        if (first != m_rows) { // rows this model was not told of: start over
            beginResetModel();
            m_rows = m_dataSet->recordCount();
            endResetModel();
            return;
        }
        announceAppended();
    });
    connect(dataSet, &ClientDataSet::rowValuesChanged, this, [this](int row) {
        // dataChanged needs two valid corners: a row not yet announced has none, and without
        // visible columns the last column would be -1.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataSet, &ClientDataSet::currentRowChanged, this, &DataSetModel::currentRowChanged);
}

// The position in the result is the view column and the entry is the field index: with fields 0, 1
// and 2 and field 1 hidden the list is 0, 2, so column 1 shows field 2.
QList<int> DataSetModel::visibleFields() const
{
    QList<int> fields;
    if (m_dataSet)
        for (int i = 0; i < m_dataSet->fieldCount(); ++i)
            if (m_dataSet->field(i).visible)
                fields.append(i);
    return fields;
}

// Needs a live data set and a valid field index; the callers take the index from visibleFields(),
// which is empty when there is no data set.
DataSetModel::Shown DataSetModel::shown(int field) const
{
    const ClientField &f = m_dataSet->field(field);
    return {f.name(), f.label(), f.kind, f.def.type};
}

void DataSetModel::resetColumns()
{
    m_columns = visibleFields();
    m_shown.clear();
    for (int field : std::as_const(m_columns))
        m_shown.append(shown(field));
}

// A reopen that shows the same columns keeps the views as they are (layout, delegates, current cell,
// scroll) and gives them the new rows: resetting them cost more than reading a record's lists.
bool DataSetModel::replaceRows()
{
    const QList<int> columns = visibleFields();
    if (columns.isEmpty() || columns.size() != m_shown.size())
        return false;
    for (qsizetype c = 0; c < columns.size(); ++c)
        if (!(shown(columns[c]) == m_shown[c]))
            return false;
    // This must come before the row signals below, because views may call data() while handling
    // them and would read through the old field indexes.
    m_columns = columns; // hidden fields may have moved
    const int count = m_dataSet->recordCount();
    // Only the difference in length is removed or inserted, at the end. Going from 10 rows to 7
    // removes rows 7 to 9; going from 7 to 10 inserts rows 7 to 9.
    if (count < m_rows) {
        beginRemoveRows(QModelIndex(), count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
    // Taken after the removal and before the insertion, so it is the smaller of the old and new
    // counts: the rows that keep their place but may hold other records.
    const int kept = m_rows;
    if (count > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    }
    if (kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
    // recNo() counts from 1 and view rows from 0. The views kept their current cell through the
    // reopen, so they are told where the cursor stands now.
    emit currentRowChanged(m_dataSet->recNo() - 1);
    return true;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // The minimum keeps views away from records that are already gone but not yet announced as
    // removed: with m_rows 10 and 7 records left the answer is 7. Gained records stay hidden until
    // m_rows catches up.
    return parent.isValid() || !m_dataSet ? 0 : std::min(m_rows, m_dataSet->recordCount());
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataSet && m_dataSet->hasMorePackets();
}

// Covers everything from m_rows to recordCount() with one insertion, and does nothing when the
// count has not grown, as after a fetch that failed before its first row.
void DataSetModel::announceAppended()
{
    const int count = m_dataSet ? m_dataSet->recordCount() : 0;
    if (count <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, count - 1);
    m_rows = count;
    endInsertRows();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    constexpr qint64 AgainWithinMs = 250;
    constexpr int MostPackets = 64;
    // The timer starts when a batch ends, so it measures the pause before the next request, not
    // the fetch itself. Requests less than 250 ms apart ask for 1, 2, 4 and so on up to 64
    // packets; a longer pause or a reset goes back to 1.
    m_packets = m_lastFetch.isValid() && m_lastFetch.elapsed() < AgainWithinMs ? std::min(m_packets * 2, MostPackets) : 1;
    // While this is set the rowsAppended handler stays silent. Both ways out must clear it, or
    // later appends would never reach the views.
    m_fetching = true;
    try {
        m_dataSet->fetchPacket(m_packets);
    } catch (const std::exception &e) {
        // Rows that arrived before the failure are announced before the message goes out. The
        // exception ends here because views call fetchMore() from Qt's event handling, which does
        // not support exceptions passing through it.
        m_fetching = false;
        announceAppended();
        const auto *erro = dynamic_cast<const AppError *>(&e);
        emit fetchFailed(erro ? erro->message() : QString::fromUtf8(e.what()));
        return;
    }
    m_fetching = false;
    announceAppended();
    m_lastFetch.start();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DataSetModel::fieldOfColumn(int column) const
{
    // The default of -1 also covers an invalid index, whose column is -1, so callers need only
    // test for a negative field.
    return m_columns.value(column, -1);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldOfColumn(index.column());
    if (!m_dataSet || field < 0)
        return {};
    const QVariant value = m_dataSet->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return fieldDisplayText(m_dataSet->field(field), value);
    // The editor receives the stored value, not the display text; what is typed comes back through
    // setData().
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole: {
        const FieldType type = m_dataSet->field(field).def.type;
        const bool number = type == FieldType::Currency || type == FieldType::Bcd || type == FieldType::Float
                            || type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::LargeInt;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_dataSet)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int field = fieldOfColumn(section);
    return field < 0 ? QVariant() : QVariant(m_dataSet->field(field).label());
}

// A lookup field can be edited only when it has a data set to search and a single key field, since
// setData() finds one key value from the shown text and could not fill a list such as "A;B". Kinds
// other than these two stay read-only.
Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    const int field = fieldOfColumn(index.column());
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_dataSet && field >= 0
        && (m_dataSet->field(field).kind == FieldKind::Data
            || (m_dataSet->field(field).kind == FieldKind::Lookup && m_dataSet->field(field).lookup.dataSet
                && !m_dataSet->field(field).lookup.keyFields.contains(QLatin1Char(';')))))
        f |= Qt::ItemIsEditable;
    return f;
}

namespace {

// A value typed into a cell is read as it is written here: a date "12/03/2026", an amount or rate
// "1.234,56" / "0,38" (the data set itself reads only the invariant "0.38"); an emptied cell is null.
QVariant typedAsField(FieldType type, const QVariant &value)
{
    const bool numero = type == FieldType::Currency || type == FieldType::Bcd || type == FieldType::Float;
    // Values that are not strings, and text for the remaining field types, integers included, pass
    // through untouched.
    if (value.metaType().id() != QMetaType::QString || !(numero || type == FieldType::Date || type == FieldType::DateTime))
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (type == FieldType::Date)
        if (const std::optional<QDate> date = BrFormat::parseDate(text))
            return *date;
    if (type == FieldType::DateTime)
        if (const std::optional<QDateTime> moment = BrFormat::parseDateTime(text))
            return *moment;
    // The digits are put together as text and not as a double, so no decimal is lost to binary
    // rounding: "-1.234,56" becomes "-1234.56". An empty whole part is written as 0.
    if (numero)
        if (const std::optional<BrFormat::NumberDigits> d = BrFormat::splitNumber(text))
            return QString(d->negative ? QStringLiteral("-") : QString()) + (d->whole.isEmpty() ? QStringLiteral("0") : d->whole)
                   + (d->fraction.isEmpty() ? QString() : QLatin1Char('.') + d->fraction);
    // Text that could not be read goes on unchanged, which leaves it to the data set to take or
    // refuse it.
    return value;
}

} // namespace

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldOfColumn(index.column());
    if (role != Qt::EditRole || !m_dataSet || field < 0)
        return false;
    try {
        // The move must precede edit(), which works on the current record. Rows count from 0 and
        // records from 1, so row 4 is record 5.
        if (m_dataSet->recNo() != index.row() + 1)
            m_dataSet->setRecNo(index.row() + 1);
        m_dataSet->edit();
        const ClientField &campo = m_dataSet->field(field);
        if (campo.kind == FieldKind::Lookup) {
            // A lookup is chosen by its shown text: the key of the row that shows it goes into the
            // record's key field; an empty choice clears it.
            const LookupSpec &busca = campo.lookup;
            // The lookup runs backwards here: it searches resultField for the chosen text and
            // returns the value of lookupKeyFields.
            const QVariant chave = value.toString().isEmpty() || !busca.dataSet
                                       ? QVariant()
                                       : busca.dataSet->lookup(busca.resultField, {value}, busca.lookupKeyFields);
            m_dataSet->setValue(busca.keyFields, chave);
            return true;
        }
        m_dataSet->setValue(campo.name(), typedAsField(campo.def.type, value));
        return true;
    } catch (const AppError &e) {
        emit editRefused(e.message());
        return false;
    }
}

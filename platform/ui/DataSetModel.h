#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QPointer>

#include "platform/dataset/ClientField.h"

class ClientDataSet;

// A client data set in Qt's views: one row per visible record, one column per visible field, the
// field labels as headers and the texts of fieldDisplayText. Editing a cell moves the data set to
// that record and puts it in edit (posting happens as the data set posts: on moving away or by
// the form's save). The view's current row follows the data set's cursor through currentRowChanged.
// A reopen that keeps the visible fields replaces the rows in place (rows removed or inserted, the
// rest changed) instead of resetting the views.
// Over a data set read in packets the view holds the rows read so far and asks for the next packet
// as it scrolls past them. A view that asks again at once (scrolling on to the end) gets twice the
// packets of the last time (up to 64), in one request: one round trip and one layout and drawing per
// batch, not per packet.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // A data set read in packets gives its further rows as the view scrolls to them.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The data set's field shown in a column; -1 outside.
    int fieldOfColumn(int column) const;

signals:
    // An edit the data set refused (a value that does not fit the field), with its message.
    void editRefused(const QString &message);
    void currentRowChanged(int row);
    // A packet the server did not deliver, with its message.
    void fetchFailed(const QString &message);

private:
    void resetColumns();
    QList<int> visibleFields() const;
    bool replaceRows();
    // The rows the data set gained since the views were last told.
    void announceAppended();

    QPointer<ClientDataSet> m_dataSet;
    QList<int> m_columns; // field index of each column
    // What a column shows of its field: a reopen keeps the views when every column shows the same.
    struct Shown {
        QString name;
        QString label;
        FieldKind kind;
        FieldType type;
        bool operator==(const Shown &) const = default;
    };
    Shown shown(int field) const;
    QList<Shown> m_shown; // of each column
    int m_rows = 0;       // the rows announced to the views
    bool m_fetching = false;
    int m_packets = 1; // packets of the last batch
    QElapsedTimer m_lastFetch;
};

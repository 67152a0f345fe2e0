#pragma once

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <memory>

// A SELECT on a MySQL connection read through a read-only cursor of the server: the server keeps
// the rows (a copy made when the statement runs, so later writes do not reach them) and hands them
// over `rowsAhead` at a time, so that this process never holds more than that, while the connection
// goes on running other statements, commits and rollbacks between two fetches. Qt's own MySQL
// result stores every row in this process before the first is read.
//
// Built on the connection of a QMYSQL driver (its handle). Columns are described and values read
// as that driver reads them in its prepared statements (decimals as text under high precision,
// dates as QDate and QDateTime, tiny integers as int, binary texts as bytes), so that whoever reads
// a Reader cannot tell the two apart. Parameters are positional ("?"), bound as that driver binds
// them.
class MySqlCursorResult : public QSqlResult {
public:
    MySqlCursorResult(const QSqlDriver *driver, int rowsAhead);
    ~MySqlCursorResult() override;

protected:
    bool prepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    QVariant data(int index) override;
    bool isNull(int index) override;
    bool fetch(int index) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    struct Statement;

    bool fail(const QString &driverText, QSqlError::ErrorType type = QSqlError::StatementError);
    bool describeColumns();
    bool readTruncated();
    void release();

    int m_rowsAhead;
    std::unique_ptr<Statement> m_statement;
    QSqlRecord m_record;
};

#pragma once

#include "platform/data/FirebirdValues.h"
#include "platform/data/InOrderResult.h"

#include <QSqlError>
#include <QSqlRecord>
#include <vector>

#include <ibase.h>

class FirebirdDriver;

// One statement of a FirebirdDriver: prepared once, executed any number of times, each time in the
// transaction open on the driver then (or in one of its own), read forward only.
class FirebirdResult : public InOrderResult {
public:
    explicit FirebirdResult(FirebirdDriver *driver);
    ~FirebirdResult() override;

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
    QVariant handle() const override;
    void detachFromResultSet() override;

private:
    bool fail(const ISC_STATUS *status, const QString &driverText, QSqlError::ErrorType type = QSqlError::StatementError);
    bool failWith(const QString &text);
    // The transaction to run in: the driver's, or one of this statement's own.
    isc_tr_handle *transaction();
    // Ends a transaction of this statement's own (commit or rollback); the cursor is closed first.
    void endOwnTransaction(bool commit);
    void closeCursor();
    void release();
    bool bindParameters();
    void describeColumns();
    qint64 rowsTouched();
    QByteArray readBlob(const ISC_QUAD &id);
    ISC_QUAD writeBlob(const QByteArray &bytes);
    bool stillAttached() const;
    FirebirdDriver *firebird() const;

    quint64 m_generation = 0;
    isc_stmt_handle m_statement = 0;
    isc_tr_handle m_ownTransaction = 0;
    isc_tr_handle m_runTransaction = 0; // the one the open cursor reads in (blobs are read in it)
    int m_type = 0;
    bool m_cursorOpen = false;
    bool m_procedureRow = false; // EXECUTE PROCEDURE returned its one row with the execution
    qint64 m_rowsTouched = -1;
    XSQLDA *m_columns = nullptr;
    XSQLDA *m_parameters = nullptr;
    std::vector<FirebirdValues::Parameter> m_parameterTypes;
    std::vector<QByteArray> m_parameterStorage;
    QByteArray m_rowBuffer;
    std::vector<short> m_indicators;
    QSqlRecord m_record;
};

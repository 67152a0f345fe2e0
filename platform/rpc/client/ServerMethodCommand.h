#pragma once

#include "platform/packet/ValueCodec.h"

#include <QCborValue>
#include <QList>
#include <QString>

class RemoteConnection;

// A server method called by its name ("TServidorUtils.ObterId"), for code without a typed proxy:
// the inputs are set by position from 0, and after execute() the outputs follow them by position
// (ObterId: parameter 0 in, parameter 1 out).
class ServerMethodCommand {
public:
    ServerMethodCommand(RemoteConnection &connection, const QString &text);

    const QString &text() const { return m_text; }

    template <class T>
    void setParam(int index, const T &value) { setRaw(index, ValueCodec<T>::toCbor(value)); }
    void setRaw(int index, const QCborValue &value);

    // Sends the inputs set so far; throws RemoteError, SilentAbort or ConnectionError.
    void execute();

    int paramCount() const { return int(m_params.size()); }
    template <class T>
    T param(int index) const { return ValueCodec<T>::fromCbor(raw(index)); }
    QCborValue raw(int index) const; // throws AppError for a position without a value

private:
    RemoteConnection &m_connection;
    QString m_text;
    QList<QCborValue> m_params;
    int m_inputCount = 0;
};

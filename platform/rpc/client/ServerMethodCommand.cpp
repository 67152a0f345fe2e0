/*
 * One list holds both directions: the inputs up to m_inputCount, then the outputs of the last
 * execute(). The command can be executed again, and inputs that are not set anew keep their
 * values.
 */
#include "platform/rpc/client/ServerMethodCommand.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QCborArray>

ServerMethodCommand::ServerMethodCommand(RemoteConnection &connection, const QString &text)
    : m_connection(connection), m_text(text)
{
}

void ServerMethodCommand::setRaw(int index, const QCborValue &value)
{
    if (index < 0)
        throw AppError(QStringLiteral("Posição de parâmetro inválida: %1").arg(index));
    if (m_params.size() > m_inputCount) // a new round of inputs after a previous execute()
        m_params.resize(m_inputCount);
    // Setting position 2 first leaves 0 and 1 undefined, and execute() refuses to send until both
    // are set.
    if (index >= m_params.size())
        m_params.resize(index + 1, QCborValue(QCborSimpleType::Undefined));
    m_params[index] = value;
    m_inputCount = int(m_params.size());
}

void ServerMethodCommand::execute()
{
    // Drops the outputs of an earlier execute(), so the new ones again start right after the
    // inputs.
    m_params.resize(m_inputCount);
    QCborArray inputs;
    for (int i = 0; i < m_inputCount; ++i) {
        if (m_params[i].isUndefined())
            throw AppError(QStringLiteral("Parâmetro %1 de %2 não foi informado.").arg(i).arg(m_text));
        inputs.append(m_params[i]);
    }
    const QCborArray outputs = m_connection.call(m_text, inputs);
    for (const QCborValue &output : outputs)
        m_params.append(output);
}

QCborValue ServerMethodCommand::raw(int index) const
{
    if (index < 0 || index >= m_params.size() || m_params[index].isUndefined())
        throw AppError(QStringLiteral("Parâmetro %1 de %2 não tem valor.").arg(index).arg(m_text));
    return m_params[index];
}

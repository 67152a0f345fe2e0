/*
 * Carries the calls of the typed proxies: it builds the "Class.Method" name, sends the inputs and
 * checks the number of values answered before anything is decoded.
 */
#include "client/shell/ProxyBase.h"

#include "platform/rpc/client/RemoteConnection.h"

ProxyBase::ProxyBase(RemoteConnection &conexao, QString servidor) : m_conexao(conexao), m_servidor(std::move(servidor)) {}

QCborArray ProxyBase::executar(const QString &metodo, const QCborArray &entradas, qsizetype esperados)
{
    // A method with two outputs and a result expects 3 values; an answer of 2 stops here, before
    // decoding could read past the end.
    QCborArray valores = m_conexao.call(m_servidor + QLatin1Char('.') + metodo, entradas);
    if (valores.size() != esperados)
        throw AppError(QStringLiteral("%1.%2 respondeu %3 valores; a tabela de proxies declara %4.")
                           .arg(m_servidor, metodo)
                           .arg(valores.size())
                           .arg(esperados));
    return valores;
}

void ProxyBase::postar(const QString &metodo, const QCborArray &entradas)
{
    if (m_conexao.batching())
        m_conexao.post(m_servidor + QLatin1Char('.') + metodo, entradas);
    else
        executar(metodo, entradas, 0);
}

// The position counts from 0, outputs first and the result last.
void ProxyBase::valorInvalido(const QString &metodo, qsizetype posicao, const QString &mensagem) const
{
    throw AppError(QStringLiteral("%1.%2, valor %3 da resposta: %4").arg(m_servidor, metodo).arg(posicao).arg(mensagem));
}

#include "client/shell/ProxyBase.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteConnection.h"

ProxyBase::ProxyBase(RemoteConnection &conexao, const QString &servidor)
    : m_conexao(conexao), m_classe(ProxyClasseObter(servidor))
{
}

const ProxyMetodo &ProxyBase::preparar(const QString &metodo, const QList<ValueKind> &entradas)
{
    const ProxyMetodo *preparado = m_preparados.value(metodo);
    if (!preparado) {
        preparado = m_classe.metodo(metodo);
        if (!preparado)
            throw AppError(QStringLiteral("Método fora da tabela de proxies: %1.%2").arg(m_classe.servidor, metodo));
    }
    if (preparado->assinatura.inputs != entradas)
        throw AppError(QStringLiteral("%1.%2 chamado com %3; a tabela declara %4.")
                           .arg(m_classe.servidor, metodo, MethodSignature{entradas, {}, {}}.toString(),
                                MethodSignature{preparado->assinatura.inputs, {}, {}}.toString()));
    m_preparados.insert(metodo, preparado);
    return *preparado;
}

ProxyBase::Resposta ProxyBase::executar(const ProxyMetodo &metodo, const QCborArray &entradas)
{
    QCborArray valores = m_conexao.call(m_classe.servidor + QLatin1Char('.') + metodo.nome, entradas);
    const qsizetype esperados = metodo.assinatura.outputs.size() + (metodo.assinatura.result ? 1 : 0);
    if (valores.size() != esperados)
        throw AppError(QStringLiteral("%1.%2 respondeu %3 valores; a tabela declara %4.")
                           .arg(m_classe.servidor, metodo.nome)
                           .arg(valores.size())
                           .arg(esperados));
    return Resposta(metodo, std::move(valores));
}

void ProxyBase::Resposta::conferir(int posicao, ValueKind tipo) const
{
    const MethodSignature &assinatura = m_metodo.assinatura;
    const std::optional<ValueKind> declarado =
        posicao < 0 ? assinatura.result
                    : (posicao < assinatura.outputs.size() ? std::optional<ValueKind>(assinatura.outputs.at(posicao)) : std::nullopt);
    if (declarado != tipo)
        throw AppError(QStringLiteral("%1: valor %2 lido como %3, fora do que a tabela declara.")
                           .arg(m_metodo.nome, posicao < 0 ? QStringLiteral("de resultado") : QString::number(posicao),
                                valueKindName(tipo)));
}

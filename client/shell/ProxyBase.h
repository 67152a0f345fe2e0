#pragma once

#include "client/shell/ProxyTabela.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QHash>
#include <QString>

class RemoteConnection;

// What every typed proxy does (ServidorProxy.h): "Class.Method" with the inputs in order over the
// client's connection, the method's entry of the proxy table prepared once on its first call and
// kept, inputs and outputs checked against that entry. A server error arrives as RemoteError
// ("Remote error: ..."), a lost connection as ConnectionError. Used on one thread.
class ProxyBase {
public:
    ProxyBase(RemoteConnection &conexao, const QString &servidor);
    virtual ~ProxyBase() = default;
    ProxyBase(const ProxyBase &) = delete;
    ProxyBase &operator=(const ProxyBase &) = delete;

    const ProxyClasse &classe() const { return m_classe; }
    // Methods prepared so far (each once, on its first call).
    int preparados() const { return int(m_preparados.size()); }

    // The outputs of one call, then its result, as the table declares them.
    class Resposta {
    public:
        Resposta(const ProxyMetodo &metodo, QCborArray valores) : m_metodo(metodo), m_valores(std::move(valores)) {}
        template <class T>
        T saida(int posicao) const
        {
            conferir(posicao, valueKindOf<T>);
            return ValueCodec<T>::fromCbor(m_valores.at(posicao));
        }
        template <class T>
        T resultado() const
        {
            conferir(-1, valueKindOf<T>);
            return ValueCodec<T>::fromCbor(m_valores.at(m_metodo.assinatura.outputs.size()));
        }

    private:
        void conferir(int posicao, ValueKind tipo) const; // -1: the result
        const ProxyMetodo &m_metodo;
        QCborArray m_valores;
    };

protected:
    template <class... In>
    Resposta chamar(const QString &metodo, const In &...entradas)
    {
        const ProxyMetodo &preparado = preparar(metodo, QList<ValueKind>{valueKindOf<In>...});
        return executar(preparado, QCborArray{ValueCodec<In>::toCbor(entradas)...});
    }

private:
    // The method's entry with the inputs checked; kept only when it is right, so a wrong call never
    // leaves a bad slot behind.
    const ProxyMetodo &preparar(const QString &metodo, const QList<ValueKind> &entradas);
    Resposta executar(const ProxyMetodo &metodo, const QCborArray &entradas);

    RemoteConnection &m_conexao;
    const ProxyClasse &m_classe;
    QHash<QString, const ProxyMetodo *> m_preparados;
};

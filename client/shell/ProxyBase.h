#pragma once

#include "platform/core/Errors.h"
#include "platform/packet/MethodSignature.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QString>
#include <type_traits>

class RemoteConnection;

// What every typed proxy (ServidorProxy.h) shares: the server class it calls and the connection it
// calls over. A server error arrives as RemoteError ("Remote error: ..."), a lost connection as
// ConnectionError. Nothing of a call stays with the proxy: results belong to the caller, so a second
// call cannot invalidate what a first one answered. Used on one thread.
class ProxyBase {
public:
    ProxyBase(RemoteConnection &conexao, QString servidor);
    virtual ~ProxyBase() = default;
    ProxyBase(const ProxyBase &) = delete;
    ProxyBase &operator=(const ProxyBase &) = delete;

    const QString &servidor() const { return m_servidor; }

private:
    template <class Assinatura>
    friend class MetodoRemoto;

    // "Class.Method" with the inputs; AppError when the answer does not hold the values expected.
    QCborArray executar(const QString &metodo, const QCborArray &entradas, qsizetype esperados);
    // A method that answers nothing: inside a RemoteConnection::Batch it waits to travel with the
    // next request (its error then surfaces there), otherwise it is sent at once.
    void postar(const QString &metodo, const QCborArray &entradas);
    // AppError naming the method and the value that did not decode.
    [[noreturn]] void valorInvalido(const QString &metodo, qsizetype posicao, const QString &mensagem) const;

    RemoteConnection &m_conexao;
    QString m_servidor;
};

// One method of a proxy, declared by its C++ signature as the proxy table gives it, with the names
// of the server's parameters: `qint32(QString Login, QString &Token)`. Called like the server's
// method: inputs by value, outputs (non-const references) filled from the answer, the result
// returned. The table's signature of the method comes from the same declaration (signatureOf).
template <class Assinatura>
class MetodoRemoto;

template <class R, class... Args>
class MetodoRemoto<R(Args...)> {
    template <class P>
    using Parametro = std::conditional_t<isOutputParameter<P>, P, const std::decay_t<P> &>;

public:
    MetodoRemoto(ProxyBase &proxy, const char *nome) : m_proxy(proxy), m_nome(QString::fromLatin1(nome)) {}

    static MethodSignature assinatura() { return signatureOf<R, Args...>(); }

    R operator()(Parametro<Args>... argumentos) const
    {
        QCborArray entradas;
        [[maybe_unused]] auto enviar = [&]<class P>(const auto &valor) {
            if constexpr (!isOutputParameter<P>)
                entradas.append(ValueCodec<std::decay_t<P>>::toCbor(valor));
        };
        (enviar.template operator()<Args>(argumentos), ...);

        constexpr qsizetype saidas = (qsizetype(0) + ... + qsizetype(isOutputParameter<Args>));
        if constexpr (saidas == 0 && std::is_void_v<R>) {
            m_proxy.postar(m_nome, entradas);
            return;
        }
        const QCborArray valores = m_proxy.executar(m_nome, entradas, saidas + (std::is_void_v<R> ? 0 : 1));
        qsizetype posicao = 0;
        [[maybe_unused]] auto ler = [&]<class P>(auto &destino) {
            if constexpr (isOutputParameter<P>) {
                destino = decodificar<std::decay_t<P>>(valores, posicao);
                ++posicao;
            }
        };
        (ler.template operator()<Args>(argumentos), ...);
        if constexpr (!std::is_void_v<R>)
            return decodificar<R>(valores, posicao);
    }

private:
    template <class T>
    T decodificar(const QCborArray &valores, qsizetype posicao) const
    {
        try {
            return ValueCodec<T>::fromCbor(valores.at(posicao));
        } catch (const AppError &e) {
            m_proxy.valorInvalido(m_nome, posicao, e.message());
        }
    }

    ProxyBase &m_proxy;
    QString m_nome;
};

#pragma once

#include "platform/core/Errors.h"
#include "platform/packet/MethodSignature.h"
#include "platform/packet/ValueCodec.h"
#include "platform/rpc/server/CallRequirement.h"

#include <QCborArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

class ProviderHost;

// The call names a class or method the server does not have.
class MethodNotFound : public AppError {
public:
    using AppError::AppError;
};

// Values of one call in either of the two transports' forms.
struct CborValues {
    using Array = QCborArray;
    template <class T> static T decode(const Array &a, qsizetype i) { return ValueCodec<T>::fromCbor(a.at(i)); }
    template <class T> static void append(Array &a, const T &v) { a.append(ValueCodec<T>::toCbor(v)); }
    static qsizetype size(const Array &a) { return a.size(); }
};

struct JsonValues {
    using Array = nlohmann::ordered_json; // a JSON array
    template <class T> static T decode(const Array &a, qsizetype i) { return ValueCodec<T>::fromJson(a.at(std::size_t(i))); }
    template <class T> static void append(Array &a, const T &v) { a.push_back(ValueCodec<T>::toJson(v)); }
    static qsizetype size(const Array &a) { return qsizetype(a.size()); }
};

namespace RpcBinding {

template <class P>
constexpr bool isOutput = isOutputParameter<P>;

QString positionError(qsizetype position, const QString &message);
[[noreturn]] void wrongInputCount(qsizetype given, qsizetype required, qsizetype maximum);

// Binds positional values to the parameters of a member function:
//  - the values fill the input parameters in declaration order;
//  - further values give the output parameters their starting values (var parameters), in order;
//    output parameters without one start default-constructed;
//  - the answer holds the output parameters in declaration order, then the result.
template <class Values, class R, class... Args, class T, class MemberFunction, std::size_t... Is>
typename Values::Array invoke(T &object, MemberFunction method, const typename Values::Array &in,
                              std::index_sequence<Is...>)
{
    using Params = std::tuple<Args...>;
    constexpr qsizetype inputCount = (qsizetype(0) + ... + qsizetype(!isOutput<std::tuple_element_t<Is, Params>>));
    const qsizetype given = Values::size(in);
    if (given < inputCount || given > qsizetype(sizeof...(Args)))
        wrongInputCount(given, inputCount, qsizetype(sizeof...(Args)));

    std::tuple<std::decay_t<Args>...> values;
    qsizetype next = 0;
    [[maybe_unused]] auto decodeAt = [&]<std::size_t I>() {
        try {
            std::get<I>(values) = Values::template decode<std::decay_t<std::tuple_element_t<I, Params>>>(in, next);
        } catch (const AppError &e) {
            throw AppError(positionError(next, e.message()));
        }
        ++next;
    };
    [[maybe_unused]] auto takeInput = [&]<std::size_t I>() {
        if constexpr (!isOutput<std::tuple_element_t<I, Params>>)
            decodeAt.template operator()<I>();
    };
    [[maybe_unused]] auto takeStartingValue = [&]<std::size_t I>() {
        if constexpr (isOutput<std::tuple_element_t<I, Params>>)
            if (next < given)
                decodeAt.template operator()<I>();
    };
    (takeInput.template operator()<Is>(), ...);
    (takeStartingValue.template operator()<Is>(), ...);

    typename Values::Array out = typename Values::Array();
    if constexpr (std::is_same_v<typename Values::Array, nlohmann::ordered_json>)
        out = nlohmann::ordered_json::array();
    [[maybe_unused]] auto giveOutput = [&]<std::size_t I>() {
        if constexpr (isOutput<std::tuple_element_t<I, Params>>)
            Values::append(out, std::get<I>(values));
    };
    if constexpr (std::is_void_v<R>) {
        (object.*method)(std::get<Is>(values)...);
        (giveOutput.template operator()<Is>(), ...);
    } else {
        const std::decay_t<R> result = (object.*method)(std::get<Is>(values)...);
        (giveOutput.template operator()<Is>(), ...);
        Values::append(out, result);
    }
    return out;
}

} // namespace RpcBinding

// Server classes by name: how to create one and its methods with their typed signatures.
// Filled at start-up, read-only while serving (so it needs no lock).
class ServerClassRegistry {
public:
    using Instance = std::shared_ptr<void>;

    struct Method {
        std::function<QCborArray(void *, const QCborArray &)> callCbor;
        std::function<nlohmann::ordered_json(void *, const nlohmann::ordered_json &)> callJson;
        MethodSignature signature; // what a client's proxy of the method must declare
        std::shared_ptr<const CallRequirement> requirement; // never null
    };

    struct ClassEntry {
        QString name;
        std::function<Instance()> create;
        std::function<ProviderHost *(void *)> providerHost; // empty unless the class serves providers
        QHash<QString, Method> methods;
    };

    // A method with its class, found by its qualified name ("Class.Method") in one look-up.
    struct Target {
        const ClassEntry *entry;
        Method method;
    };

    template <class T>
    class Registration {
    public:
        Registration(ClassEntry &entry, ServerClassRegistry &registry) : m_entry(entry), m_registry(registry) {}

        // Every method says what it needs (CallRequirement): there is no registration without it.
        template <class R, class... Args, class Requirement>
        Registration &method(const QString &name, R (T::*m)(Args...), Requirement requirement)
        {
            return bind<R, Args...>(name, m, std::move(requirement));
        }
        template <class R, class... Args, class Requirement>
        Registration &method(const QString &name, R (T::*m)(Args...) const, Requirement requirement)
        {
            return bind<R, Args...>(name, m, std::move(requirement));
        }

    private:
        template <class R, class... Args, class MemberFunction, class Requirement>
        Registration &bind(const QString &name, MemberFunction m, Requirement requirement)
        {
            static_assert(std::is_base_of_v<CallRequirement, Requirement>, "a method's requirement is a CallRequirement");
            const auto method = m_entry.methods.insert(name, Method{
                [m](void *o, const QCborArray &in) {
                    return RpcBinding::invoke<CborValues, R, Args...>(*static_cast<T *>(o), m, in,
                                                                      std::index_sequence_for<Args...>{});
                },
                [m](void *o, const nlohmann::ordered_json &in) {
                    return RpcBinding::invoke<JsonValues, R, Args...>(*static_cast<T *>(o), m, in,
                                                                      std::index_sequence_for<Args...>{});
                },
                signatureOf<R, Args...>(), std::make_shared<const Requirement>(std::move(requirement))});
            m_registry.m_byQualifiedName.insert(m_entry.name + QLatin1Char('.') + name, Target{&m_entry, *method});
            return *this;
        }

        ClassEntry &m_entry;
        ServerClassRegistry &m_registry;
    };

    // T is created with its default constructor on a session's first call to it, on the session's
    // thread, and destroyed there when the session ends.
    template <class T>
    Registration<T> registerClass(const QString &name)
    {
        ClassEntry &entry = add(name, [] { return Instance(std::make_shared<T>()); });
        if constexpr (std::is_base_of_v<ProviderHost, T>)
            entry.providerHost = [](void *o) -> ProviderHost * { return static_cast<T *>(o); };
        return Registration<T>(entry, *this);
    }

    const ClassEntry *findClass(const QString &name) const;
    const ClassEntry &requireClass(const QString &name) const; // throws MethodNotFound
    const Method &requireMethod(const QString &className, const QString &methodName) const;
    // "Class.Method" without splitting the name; throws MethodNotFound as the two above do.
    const Target &requireQualified(const QString &qualifiedName) const;
    QStringList classNames() const; // in registration order

private:
    ClassEntry &add(const QString &name, std::function<Instance()> create);

    std::vector<std::unique_ptr<ClassEntry>> m_classes;
    QHash<QString, ClassEntry *> m_byName;
    QHash<QString, Target> m_byQualifiedName; // every method of every class, by "Class.Method"
};

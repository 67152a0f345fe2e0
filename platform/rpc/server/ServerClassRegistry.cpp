/*
 * Keeps the server classes by name, finds the class and method a call names, and words the errors
 * for a wrong number of values. The list owns the entries in registration order, and the name
 * index points into it. Look-ups by qualified name use a separate index and fall back on the class
 * and method look-ups only to find the reason for a miss. References handed out point into these
 * containers, so registration must be finished before calls are served.
 */
#include "platform/rpc/server/ServerClassRegistry.h"

namespace RpcBinding {

QString positionError(qsizetype position, const QString &message)
{
    return QStringLiteral("Parâmetro %1: %2").arg(position).arg(message);
}

void wrongInputCount(qsizetype given, qsizetype required, qsizetype maximum)
{
    // The caller has already found the count out of range, so one that is not too small is too
    // large: with two inputs and one output, 1 value is too few and 4 are too many.
    if (given < required)
        throw AppError(QStringLiteral("Parâmetros insuficientes: recebidos %1, esperados %2.").arg(given).arg(required));
    throw AppError(QStringLiteral("Parâmetros demais: recebidos %1, no máximo %2.").arg(given).arg(maximum));
}

} // namespace RpcBinding

ServerClassRegistry::ClassEntry &ServerClassRegistry::add(const QString &name, std::function<Instance()> create)
{
    Q_ASSERT_X(!m_byName.contains(name), "ServerClassRegistry", "class registered twice");
    auto entry = std::make_unique<ClassEntry>();
    entry->name = name;
    entry->create = std::move(create);
    // The entry lives on the heap, so this reference and the indexed pointer stay valid when the
    // list grows.
    ClassEntry &ref = *entry;
    m_byName.insert(name, entry.get());
    m_classes.push_back(std::move(entry));
    return ref;
}

const ServerClassRegistry::ClassEntry *ServerClassRegistry::findClass(const QString &name) const
{
    return m_byName.value(name, nullptr);
}

const ServerClassRegistry::ClassEntry &ServerClassRegistry::requireClass(const QString &name) const
{
    if (const ClassEntry *entry = findClass(name))
        return *entry;
    throw MethodNotFound(QStringLiteral("Classe remota não encontrada: %1").arg(name));
}

const ServerClassRegistry::Method &ServerClassRegistry::requireMethod(const QString &className,
                                                                      const QString &methodName) const
{
    const ClassEntry &entry = requireClass(className);
    const auto it = entry.methods.constFind(methodName);
    if (it == entry.methods.cend())
        throw MethodNotFound(QStringLiteral("Método remoto não encontrado: %1.%2").arg(className, methodName));
    return *it;
}

const ServerClassRegistry::Target &ServerClassRegistry::requireQualified(const QString &qualifiedName) const
{
    const auto it = m_byQualifiedName.constFind(qualifiedName);
    if (it != m_byQualifiedName.cend())
        return *it;
    // Not there: the precise reason (an unknown class or method of a known class).
    const qsizetype dot = qualifiedName.indexOf(QLatin1Char('.'));
    // Without a dot the whole text is taken as the class name, so the error reports an unknown
    // class.
    requireMethod(qualifiedName.left(dot), qualifiedName.mid(dot + 1));
    // Reached only if the split name does resolve; there is still no Target to return.
    throw MethodNotFound(QStringLiteral("Método remoto não encontrado: %1").arg(qualifiedName));
}

QStringList ServerClassRegistry::classNames() const
{
    QStringList names;
    for (const auto &entry : m_classes)
        names.append(entry->name);
    return names;
}

/*
 * Keeps one table from operation name to a callable and the form that offers it, so callers can
 * reach an open form without holding a pointer to it. Registrar fills the table; both Executar
 * overloads and Existe look up the name and also check that the form still lives, since entries
 * are not removed.
 */
#include "client/shell/FormulariosAbertos.h"

#include <QHash>
#include <QPointer>

namespace {

struct Entrada {
    // Turns null when the form is destroyed, which is how a stale entry is told from a usable one.
    QPointer<QObject> formulario;
    FormulariosAbertos::Operacao executar;
};

QHash<QString, Entrada> &entradas()
{
    static QHash<QString, Entrada> e;
    return e;
}

} // namespace

namespace FormulariosAbertos {

void Registrar(QObject *formulario, const QString &operacao, std::function<void()> executar)
{
    // The empty QVariant still counts as an answer, so Executar reports true for operations that
    // return nothing.
    Registrar(formulario, operacao, Operacao([executar = std::move(executar)](const QVariantList &) {
                  executar();
                  return QVariant();
              }));
}

void Registrar(QObject *formulario, const QString &operacao, Operacao executar)
{
    // insert replaces an entry of the same name, so the form registered last answers.
    entradas().insert(operacao, {formulario, std::move(executar)});
}

bool Executar(const QString &operacao)
{
    return Executar(operacao, {}).has_value();
}

std::optional<QVariant> Executar(const QString &operacao, const QVariantList &argumentos)
{
    const auto it = entradas().constFind(operacao);
    if (it == entradas().cend() || !it->formulario)
        return std::nullopt;
    // A copy: the operation may close its form, which removes nothing here but may re-register.
    const Operacao executar = it->executar;
    return executar(argumentos);
}

bool Existe(const QString &operacao)
{
    const auto it = entradas().constFind(operacao);
    return it != entradas().cend() && it->formulario;
}

} // namespace FormulariosAbertos

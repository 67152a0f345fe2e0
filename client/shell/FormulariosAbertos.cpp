#include "client/shell/FormulariosAbertos.h"

#include <QHash>
#include <QPointer>

namespace {

struct Entrada {
    QPointer<QObject> formulario;
    std::function<void()> executar;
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
    entradas().insert(operacao, {formulario, std::move(executar)});
}

bool Executar(const QString &operacao)
{
    const auto it = entradas().constFind(operacao);
    if (it == entradas().cend() || !it->formulario)
        return false;
    it->executar();
    return true;
}

} // namespace FormulariosAbertos

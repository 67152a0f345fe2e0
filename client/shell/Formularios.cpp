#include "client/shell/Formularios.h"

#include "client/shell/AcoesPrincipal.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Errors.h"

#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>

namespace {

QHash<QString, Formularios::Fabrica> &registro()
{
    static QHash<QString, Formularios::Fabrica> fabricas;
    return fabricas;
}

Formularios::Abridor &abridor()
{
    static Formularios::Abridor a;
    return a;
}

} // namespace

namespace Formularios {

void Registrar(const QString &classe, Fabrica fabrica)
{
    registro().insert(classe, std::move(fabrica));
}

void Remover(const QString &classe)
{
    registro().remove(classe);
}

Fabrica Obter(const QString &classe)
{
    return registro().value(classe);
}

bool Disponivel(const QString &classe)
{
    return registro().contains(classe);
}

void AbridorDefinir(Abridor a)
{
    abridor() = std::move(a);
}

QWidget *Abrir(const QString &classe)
{
    if (!Disponivel(classe) || !abridor())
        throw AppError(DisponivelEmBreve);
    return abridor()(classe);
}

QVariant AbrirExecutar(const QString &classe, const QString &operacao, const QVariantList &argumentos)
{
    Abrir(classe);
    const std::optional<QVariant> resposta = FormulariosAbertos::Executar(operacao, argumentos);
    if (!resposta)
        throw AppError(DisponivelEmBreve);
    return *resposta;
}

void Exibir(const QString &classe)
{
    const Fabrica fabrica = Obter(classe);
    if (!fabrica)
        throw AppError(DisponivelEmBreve);
    QWidget *formulario = fabrica();
    std::unique_ptr<QWidget> dono(formulario->property(InstanciaUnica).toBool() ? nullptr : formulario);
    if (auto *dialogo = qobject_cast<QDialog *>(formulario))
        dialogo->exec();
}

void DisponibilidadeAplicar(QWidget *controle, const QString &classe)
{
    if (Disponivel(classe))
        return;
    controle->setEnabled(false);
    controle->setToolTip(DisponivelEmBreve);
}

} // namespace Formularios

#include "client/shell/Formularios.h"

#include "client/shell/AcoesPrincipal.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Errors.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>

namespace {

QHash<QString, Formularios::Fabrica> &registro()
{
    static QHash<QString, Formularios::Fabrica> fabricas;
    return fabricas;
}

// The classes whose dialog their area keeps.
QSet<QString> &mantidos()
{
    static QSet<QString> classes;
    return classes;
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

void RegistrarDialogo(const QString &classe, Fabrica fabrica)
{
    Registrar(classe, std::move(fabrica));
    mantidos().insert(classe);
}

void Remover(const QString &classe)
{
    registro().remove(classe);
    mantidos().remove(classe);
}

Fabrica Obter(const QString &classe)
{
    return registro().value(classe);
}

bool Disponivel(const QString &classe)
{
    return registro().contains(classe);
}

QStringList Classes()
{
    QStringList classes = registro().keys();
    classes.sort();
    return classes;
}

void AbridorDefinir(Abridor a)
{
    abridor() = std::move(a);
}

QWidget *Abrir(const QString &classe)
{
    if (mantidos().contains(classe))
        return Obter(classe)();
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

void Exibir(const QString &classe, const QString &operacao)
{
    const Fabrica fabrica = Obter(classe);
    if (!fabrica)
        throw AppError(DisponivelEmBreve);
    QWidget *formulario = fabrica();
    std::unique_ptr<QWidget> dono(mantidos().contains(classe) ? nullptr : formulario);
    if (!operacao.isEmpty() && !FormulariosAbertos::Executar(operacao))
        throw AppError(DisponivelEmBreve);
    if (auto *dialogo = qobject_cast<QDialog *>(formulario))
        dialogo->exec();
}

void ExibirCom(const QString &classe, const QVariantMap &propriedades)
{
    const Fabrica fabrica = Obter(classe);
    if (!fabrica)
        throw AppError(DisponivelEmBreve);
    std::unique_ptr<QWidget> dono(mantidos().contains(classe) ? nullptr : fabrica());
    QWidget *dialogo = dono ? dono.get() : fabrica();
    for (auto it = propriedades.cbegin(); it != propriedades.cend(); ++it)
        dialogo->setProperty(it.key().toUtf8().constData(), it.value());
    if (auto *modal = qobject_cast<QDialog *>(dialogo))
        modal->exec();
}

void DisponibilidadeAplicar(QWidget *controle, const QString &classe)
{
    if (Disponivel(classe))
        return;
    controle->setEnabled(false);
    controle->setToolTip(DisponivelEmBreve);
}

} // namespace Formularios

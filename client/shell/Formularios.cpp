/*
 * Keeps a table from class name to form factory and opens or shows forms through it. Registration
 * fills the table and the set of kept dialogs; Abrir then goes through the main window's opener,
 * while Exibir and ExibirCom call the factory themselves and run the dialog modally. A missing
 * class, opener or operation ends in ausente, which throws.
 */
#include "client/shell/Formularios.h"

#include "client/shell/FormulariosAbertos.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>

namespace {

// A static inside a function is built on first use, so registering works even while other files'
// globals are still being initialised.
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

[[noreturn]] void ausente(const QString &oque)
{
    throw Formularios::FormularioAusente(
        QStringLiteral("Falha interna do Tavrel: %1 não faz parte deste programa. Informe o suporte.").arg(oque).toStdString());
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

// An unknown class gives an empty function from value(), which is what the test detects.
Fabrica Obter(const QString &classe)
{
    const Fabrica fabrica = registro().value(classe);
    if (!fabrica)
        ausente(QStringLiteral("o formulário \"%1\"").arg(classe));
    return fabrica;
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

// Obter comes first so that an unregistered class is reported as such, even when no opener is
// installed. A kept dialog needs no opener.
QWidget *Abrir(const QString &classe)
{
    const Fabrica fabrica = Obter(classe);
    if (mantidos().contains(classe))
        return fabrica();
    if (!abridor())
        ausente(QStringLiteral("a janela principal que abre \"%1\"").arg(classe));
    return abridor()(classe);
}

// The form is opened first because its operations are registered only while it is open. An empty
// optional means that nothing answered to the name, which differs from an operation that answers
// with an invalid QVariant.
QVariant AbrirExecutar(const QString &classe, const QString &operacao, const QVariantList &argumentos)
{
    Abrir(classe);
    const std::optional<QVariant> resposta = FormulariosAbertos::Executar(operacao, argumentos);
    if (!resposta)
        ausente(QStringLiteral("a operação \"%1\"").arg(operacao));
    return *resposta;
}

void Exibir(const QString &classe, const QString &operacao)
{
    QWidget *formulario = Obter(classe)();
    // The pointer owns the form only when it is not a kept dialog, so it is freed on return and
    // also when the operation is missing and ausente throws.
    std::unique_ptr<QWidget> dono(mantidos().contains(classe) ? nullptr : formulario);
    if (!operacao.isEmpty() && !FormulariosAbertos::Executar(operacao))
        ausente(QStringLiteral("a operação \"%1\"").arg(operacao));
    if (auto *dialogo = qobject_cast<QDialog *>(formulario))
        dialogo->exec();
}

void ExibirCom(const QString &classe, const QVariantMap &propriedades)
{
    const Fabrica fabrica = Obter(classe);
    std::unique_ptr<QWidget> dono(mantidos().contains(classe) ? nullptr : fabrica());
    // The factory runs exactly once on either path: dono is null only for a kept dialog, which is
    // fetched here.
    QWidget *dialogo = dono ? dono.get() : fabrica();
    // The properties are set before exec(), which blocks until the dialog closes. A name the class
    // does not declare becomes a dynamic property and raises no error.
    for (auto it = propriedades.cbegin(); it != propriedades.cend(); ++it)
        dialogo->setProperty(it.key().toUtf8().constData(), it.value());
    if (auto *modal = qobject_cast<QDialog *>(dialogo))
        modal->exec();
}

} // namespace Formularios

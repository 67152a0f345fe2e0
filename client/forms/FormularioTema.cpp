/*
 * Builds the content of a form from a Designer description stored in the program's resources.
 * FormularioTemaCarregar opens the description, has a QUiLoader subclass create the widgets, the
 * program's own data widgets included, and adds the result to the form's layout. Last, it renames
 * repeated objects, so that a search by name in the form finds a single one.
 */
#include "client/forms/FormularioTema.h"

#include "platform/core/Errors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QUiLoader>
#include <QVBoxLayout>
#include <functional>

namespace {

// Qt's loader knows its own widgets; ours it makes by class name, as Designer promotes them.
class CarregadorTema : public QUiLoader {
public:
    QWidget *createWidget(const QString &classe, QWidget *pai, const QString &nome) override
    {
        using Fabrica = std::function<QWidget *(QWidget *)>;
        // A class missing from this table goes to Qt's loader, so a new widget of the program used
        // in a theme needs an entry here.
        static const QHash<QString, Fabrica> proprios = {
            {QStringLiteral("DbEdit"), [](QWidget *p) { return new DbEdit(p); }},
            {QStringLiteral("DbMemo"), [](QWidget *p) { return new DbMemo(p); }},
            {QStringLiteral("DbNumberEdit"), [](QWidget *p) { return new DbNumberEdit(p); }},
            {QStringLiteral("DbCurrencyEdit"), [](QWidget *p) { return new DbCurrencyEdit(p); }},
            {QStringLiteral("DbDateEdit"), [](QWidget *p) { return new DbDateEdit(p); }},
            {QStringLiteral("DbCheckBox"), [](QWidget *p) { return new DbCheckBox(p); }},
            {QStringLiteral("DbLookupCombo"), [](QWidget *p) { return new DbLookupCombo(p); }},
            {QStringLiteral("DbImage"), [](QWidget *p) { return new DbImage(p); }},
            {QStringLiteral("DataGrid"), [](QWidget *p) { return new DataGrid(p); }},
        };
        const auto fabrica = proprios.constFind(classe);
        if (fabrica == proprios.constEnd())
            return QUiLoader::createWidget(classe, pai, nome);
        QWidget *widget = (*fabrica)(pai);
        // These constructors take only the parent, so the name from the description is set by
        // hand.
        widget->setObjectName(nome);
        return widget;
    }
};

// Objects of the form in the order they were made: the first holder of a name keeps it.
void nomesRepetidosRenomear(QObject &raiz, QSet<QString> &tomados)
{
    for (QObject *filho : raiz.children()) {
        QString nome = filho->objectName();
        if (!nome.isEmpty() && tomados.contains(nome)) {
            const QString classe = QString::fromLatin1(filho->metaObject()->className());
            int n = 1;
            // A second object named Titulo of class QLabel becomes QLabel1, or QLabel2 if QLabel1
            // is already taken.
            while (tomados.contains(classe + QString::number(n)))
                ++n;
            nome = classe + QString::number(n);
            filho->setObjectName(nome);
        }
        if (!nome.isEmpty())
            tomados.insert(nome);
        // The set is shared by the whole walk, which makes names unique across levels and not just
        // among siblings.
        nomesRepetidosRenomear(*filho, tomados);
    }
}

} // namespace

void FormularioTemaCarregar(QWidget *formulario, const QString &tema)
{
    if (!formulario)
        return;
    QFile arquivo(QStringLiteral(":/temas/%1.ui").arg(tema));
    // An empty name or one with a slash is refused before open is tried.
    if (tema.trimmed().isEmpty() || tema.contains(QLatin1Char('/')) || !arquivo.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("O tema \"%1\" não foi encontrado entre os temas do programa.").arg(tema));
    CarregadorTema carregador;
    QWidget *raiz = carregador.load(&arquivo, formulario);
    if (!raiz)
        return; // a description the loader cannot read changes nothing
    // A layout the form already has is reused; a new one gets no margins, so the theme fills the
    // form.
    if (!formulario->layout()) {
        auto *layout = new QVBoxLayout(formulario);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    formulario->layout()->addWidget(raiz);
    // The form's own name counts as taken from the start, so a child bearing it is renamed.
    QSet<QString> tomados{formulario->objectName()};
    nomesRepetidosRenomear(*formulario, tomados);
}

#include "platform/ui/DataBinder.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QMetaProperty>
#include <QWidget>

namespace {

// The property a widget of this class shows its value in; looked up once per class (a record shown
// reads and writes dozens of widgets).
QMetaProperty propriedadeDe(const QWidget *controle)
{
    thread_local QHash<const QMetaObject *, QMetaProperty> propriedades;
    const QMetaObject *classe = controle->metaObject();
    auto it = propriedades.constFind(classe);
    if (it == propriedades.cend())
        it = propriedades.insert(classe, classe->userProperty());
    return *it;
}

QVariant valorDo(const QWidget *controle)
{
    return propriedadeDe(controle).read(controle);
}

// Empty texts count as null, amounts by their value: what the widget shows is what is stored.
bool iguais(const QVariant &a, const QVariant &b)
{
    const bool nuloA = !a.isValid() || a.isNull() || (a.metaType().id() == QMetaType::QString && a.toString().isEmpty());
    const bool nuloB = !b.isValid() || b.isNull() || (b.metaType().id() == QMetaType::QString && b.toString().isEmpty());
    if (nuloA || nuloB)
        return nuloA == nuloB;
    const auto moeda = QMetaType::fromType<Currency>();
    if (a.metaType() == moeda || b.metaType() == moeda) {
        const auto c = [&](const QVariant &v) {
            return v.metaType() == moeda ? v.value<Currency>() : Currency::fromDouble(v.toDouble()).value_or(Currency());
        };
        return c(a) == c(b);
    }
    if (a.metaType().id() == QMetaType::QDate || b.metaType().id() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a == b || a.toString() == b.toString();
}

// Writes a value into a widget only when the widget shows another: showing the next record touches
// only the widgets whose values differ (each write reformats, relays out and signals). What the
// widget shows afterwards.
QVariant mostrar(QWidget *controle, const QMetaProperty &propriedade, const QVariant &valor)
{
    const QVariant mostrado = propriedade.read(controle);
    if (iguais(mostrado, valor))
        return mostrado;
    propriedade.write(controle, valor);
    return propriedade.read(controle);
}

QVariant mostrar(QWidget *controle, const QVariant &valor)
{
    return mostrar(controle, propriedadeDe(controle), valor);
}

} // namespace

DataBinder::DataBinder(QWidget *raiz, ClientDataSet &principal, const QHash<QString, ClientDataSet *> &outros)
    : QObject(raiz)
{
    ligacao(principal);
    const QList<QWidget *> controles = raiz->findChildren<QWidget *>();
    for (QWidget *controle : controles) {
        const QString nome = controle->property("dataset").toString();
        ClientDataSet *dataSet = &principal;
        if (!nome.isEmpty()) {
            dataSet = outros.value(nome);
            if (!dataSet)
                throw AppError(QStringLiteral("O controle %1 indica o conjunto de dados %2, que o formulário não tem.")
                                   .arg(controle->objectName(), nome));
        }
        if (auto *grade = qobject_cast<DataGrid *>(controle)) {
            grade->setDataSet(dataSet);
            continue;
        }
        const QString campo = controle->property("campo").toString();
        if (!campo.isEmpty())
            ligar(ligacao(*dataSet), controle, campo);
    }
    for (Ligacao *l : std::as_const(m_ligacoes))
        seguir(*l);
}

DataBinder::~DataBinder()
{
    qDeleteAll(m_ligacoes);
}

DataBinder::Ligacao &DataBinder::ligacao(ClientDataSet &dataSet)
{
    for (Ligacao *l : std::as_const(m_ligacoes))
        if (l->dataSet == &dataSet)
            return *l;
    auto *l = new Ligacao;
    l->dataSet = &dataSet;
    connect(&dataSet, &ClientDataSet::currentRowChanged, this, [this, l] { seguir(*l); });
    connect(&dataSet, &ClientDataSet::rowsReset, this, [this, l] { seguir(*l); });
    connect(&dataSet, &ClientDataSet::insertBufferChanged, this, [this, l] { seguir(*l); });
    connect(&dataSet, &ClientDataSet::rowValuesChanged, this, [this, l](int linha) {
        if (l->dataSet && l->dataSet->state() != ClientDataSet::State::Insert && linha == l->dataSet->recNo() - 1)
            registroMostrar(*l);
        mostradosGuardar(*l);
    });
    m_ligacoes.append(l);
    return *l;
}

void DataBinder::ligar(Ligacao &l, QWidget *controle, const QString &campo)
{
    l.controles.insert(campo.toUpper(), controle);
    m_campos.insert(controle, {&l, campo});
    controle->installEventFilter(this);
    if (auto *botao = qobject_cast<QAbstractButton *>(controle))
        connect(botao, &QAbstractButton::clicked, this, [this, controle] { enviarControle(controle); });
    if (auto *combo = qobject_cast<QComboBox *>(controle))
        connect(combo, &QComboBox::activated, this, [this, controle] { enviarControle(controle); });
}

// The fields come with the data set's first opening: the widgets are mapped then (a closed data
// set may show only the lookup fields it defines ahead of its data).
void DataBinder::mapear(Ligacao &l)
{
    if (l.mapeado || !l.dataSet || !l.dataSet->isActive())
        return;
    QHash<QString, int> visiveis; // the last visible field of each name
    for (int i = 0; i < l.dataSet->fieldCount(); ++i)
        if (const ClientField &f = l.dataSet->field(i); f.visible)
            visiveis.insert(f.name().toUpper(), i);
    if (visiveis.isEmpty())
        return;
    for (auto it = l.controles.cbegin(); it != l.controles.cend(); ++it) {
        const int campo = visiveis.value(it.key(), -1);
        if (campo < 0)
            throw AppError(QStringLiteral("O campo %1 do controle %2 não existe no conjunto de dados.")
                               .arg(it.key(), it.value()->objectName()));
        l.mapeados.append({it.value(), campo, propriedadeDe(it.value())});
    }
    l.mapeado = true;
}

void DataBinder::seguir(Ligacao &l)
{
    mapear(l);
    // A record being inserted is not a row of the data set yet: its values are the insert's.
    if (l.dataSet && l.dataSet->state() == ClientDataSet::State::Insert) {
        for (auto it = l.controles.cbegin(); it != l.controles.cend(); ++it)
            mostrar(it.value(), l.dataSet->value(it.key()));
        mostradosGuardar(l);
        return;
    }
    if (!l.dataSet || !l.dataSet->isActive() || l.dataSet->isEmpty()) {
        for (QWidget *controle : std::as_const(l.controles)) {
            mostrar(controle, QVariant());
            // No record shows no amount, not even the 0,00 of a record without one.
            if (auto *valor = qobject_cast<DbCurrencyEdit *>(controle))
                valor->clear();
        }
        mostradosGuardar(l);
        return;
    }
    registroMostrar(l);
}

// The current record in every widget, each written only where it shows another value; what each
// shows then is kept (see mostradosGuardar), read once with the value it compares.
void DataBinder::registroMostrar(Ligacao &l)
{
    for (const Mapeado &m : std::as_const(l.mapeados))
        m_mostrados.insert(m.controle, mostrar(m.controle, m.propriedade, l.dataSet->value(m.campo)));
}

// What each widget shows once the record is shown: a widget still showing it was not changed by
// the user (an unticked box over a null field shows "Não" and must not write it).
void DataBinder::mostradosGuardar(Ligacao &l)
{
    for (QWidget *controle : std::as_const(l.controles))
        m_mostrados.insert(controle, valorDo(controle));
}

void DataBinder::enviarControle(QWidget *controle)
{
    enviarValor(controle, valorDo(controle));
}

void DataBinder::enviarValor(QWidget *controle, const QVariant &valor)
{
    const auto achado = m_campos.constFind(controle);
    if (achado == m_campos.cend())
        return;
    ClientDataSet *dataSet = achado->first->dataSet;
    if (!dataSet || !dataSet->isActive() || iguais(valor, dataSet->value(achado->second)))
        return;
    if (const auto mostrado = m_mostrados.constFind(controle); mostrado != m_mostrados.cend() && iguais(valor, *mostrado))
        return;
    if (dataSet->isEmpty() && dataSet->state() == ClientDataSet::State::Browse)
        dataSet->append();
    else if (dataSet->state() == ClientDataSet::State::Browse)
        dataSet->edit();
    dataSet->setValue(achado->second, valor);
    m_mostrados.insert(controle, valor);
}

void DataBinder::enviar()
{
    // Every value is read before any is written: writing one shows the record again in all of them.
    QList<QPair<QWidget *, QVariant>> valores;
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        valores.append({it.key(), valorDo(it.key())});
    for (const auto &[controle, valor] : valores)
        enviarValor(controle, valor);
}

void DataBinder::enviarDentro(QWidget *area)
{
    QList<QPair<QWidget *, QVariant>> valores;
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        if (area->isAncestorOf(it.key()))
            valores.append({it.key(), valorDo(it.key())});
    for (const auto &[controle, valor] : valores)
        enviarValor(controle, valor);
}

void DataBinder::recarregar()
{
    for (Ligacao *l : std::as_const(m_ligacoes))
        seguir(*l);
}

QWidget *DataBinder::controle(const QString &campo, const ClientDataSet *dataSet) const
{
    for (const Ligacao *l : m_ligacoes)
        if (!dataSet || l->dataSet == dataSet)
            if (QWidget *w = l->controles.value(campo.toUpper()))
                return w;
    return nullptr;
}

bool DataBinder::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut)
        if (auto *controle = qobject_cast<QWidget *>(objeto))
            enviarControle(controle);
    return QObject::eventFilter(objeto, evento);
}

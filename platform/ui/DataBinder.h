#pragma once

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/dataset/ClientDataSet.h"
class QWidget;

// Binds a form laid out in Designer to its data sets: every widget under the root that carries the
// dynamic property "campo" shows that field of the current record of its data set (the one named
// by its property "dataset", else the form's main data set), and every DataGrid lists its data set.
// The widgets follow the cursor and the record's values, a record being inserted included; what the
// user changes goes into the record when the widget is left (it posts as the data set posts). A widget whose value did not
// change leaves the record alone, so tabbing through a form does not put it in edit.
//
//   DataBinder binder(this, dmc.dataSet("cdsOutros"), {{"emails", &emails}});
class DataBinder : public QObject {
    Q_OBJECT
public:
    DataBinder(QWidget *raiz, ClientDataSet &principal, const QHash<QString, ClientDataSet *> &outros = {});
    ~DataBinder() override;

    // The widget of a field (of the main data set when none is given); nullptr when unbound.
    QWidget *controle(const QString &campo, const ClientDataSet *dataSet = nullptr) const;
    // Writes every changed widget into its record, as leaving the widgets would.
    void enviar();
    // Writes that widget's value into its record when it changed (the one being left).
    void enviar(QWidget *controle) { enviarControle(controle); }
    // Writes the changed widgets inside that area (a panel's OK), the others left alone.
    void enviarDentro(QWidget *area);
    // Shows the records' values again (after the data sets changed behind the widgets' back).
    void recarregar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Mapeado {
        QWidget *controle;
        int campo; // the field's index
        QMetaProperty propriedade; // the widget's value
    };
    struct Ligacao {
        QPointer<ClientDataSet> dataSet;
        QHash<QString, QWidget *> controles; // field (upper case) -> widget
        QList<Mapeado> mapeados;
        bool mapeado = false;
    };
    Ligacao &ligacao(ClientDataSet &dataSet);
    void ligar(Ligacao &l, QWidget *controle, const QString &campo);
    void mapear(Ligacao &l);
    void seguir(Ligacao &l);
    void registroMostrar(Ligacao &l);
    void mostradosGuardar(Ligacao &l);
    void enviarControle(QWidget *controle);
    void enviarValor(QWidget *controle, const QVariant &valor);

    QList<Ligacao *> m_ligacoes;
    QHash<QWidget *, QPair<Ligacao *, QString>> m_campos;
    QHash<QWidget *, QVariant> m_mostrados; // what each widget showed of its record
};

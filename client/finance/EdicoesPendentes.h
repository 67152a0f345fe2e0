#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class ClientDataSet;

// What the user typed into a grid's rows and has not saved yet (ticks, receipt dates, accounts,
// charges), kept when a run starts so that it can be typed again over the rows as the server holds
// them after the run was undone. Only rows still open take it back: a row that another station
// settled meanwhile (it carries a bank entry now) stays as the server has it.
class EdicoesPendentes {
public:
    // The pending changes of the data set's modified rows, by the key field.
    EdicoesPendentes(ClientDataSet &dataSet, QString chave);

    bool vazio() const { return m_linhas.isEmpty(); }
    // Reopens the data set, types the kept values again and goes back to the row that was current.
    // The data set's scroll handlers do not run meanwhile.
    void reaplicar();

private:
    ClientDataSet &m_dataSet;
    QString m_chave;
    QVariant m_atual;
    QList<QPair<QVariant, QHash<QString, QVariant>>> m_linhas; // key -> field -> value typed
};

#pragma once

#include <QWidget>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class QCalendarWidget;
class TfrmImovel;
class TSM;

namespace Ui {
class TfrmImovelHistorico;
}

// "Histórico": the property's rentals, sales and reservations, the visits leads made, or for a
// holiday let six months coloured by its rentals, reservations and unavailability.
class ImovelPaginaHistorico : public QWidget {
    Q_OBJECT
public:
    ImovelPaginaHistorico(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~ImovelPaginaHistorico() override;

    Ui::TfrmImovelHistorico &ui() const { return *m_ui; }
    QList<QCalendarWidget *> Calendarios() const { return m_calendarios; }
    ClientDataSet &DataSetCalendario() { return *m_calendario; }

    // The page shown: "Temporada" for a holiday let, else the contracts.
    void Mostrar();
    // The combo's choice applied.
    void Exibir();
    // Every calendar six months back or forward.
    void MesesMover(const QString &sentido);
    void HistoricoDuploClick();
    // The same for another form's history (the tenant/buyer's, the guarantor's): the data set's
    // name says whose permission component gates the contract.
    void HistoricoDuploClick(ClientDataSet &historico);
    void VisitaDuploClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ClientDataSet &historico();
    ClientDataSet &visitas();
    void reabrir(ClientDataSet &ds);
    void calendariosColorir();

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovelHistorico> m_ui;
    std::unique_ptr<ClientDataSet> m_calendario;
    QList<QCalendarWidget *> m_calendarios;
};

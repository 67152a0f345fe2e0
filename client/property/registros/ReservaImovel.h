#pragma once

#include "client/property/registros/RegistroCatalogo.h"

#include <QDate>
#include <functional>
#include <memory>

namespace Ui {
class TfrmReservaImovel;
}

// "Reserva de Imóvel": a property held for a proponent (a tenant or buyer, or a lead) until a
// validity date. Saving a reservation makes the property "Reservado" (a holiday let keeps its
// status) in the same server transaction; deleting the last one makes it "Disponível" again.
// "Concretizar negócio" hands the reservation to the rental or sale wizard and deletes it.
class TfrmReservaImovel : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmReservaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmReservaImovel() override;

    // Today as the client sees it (a test sets the clock).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    Ui::TfrmReservaImovel &ui() const { return *m_ui; }
    // The status label, the counter and the season button for the current reservation.
    void StatusReserva();
    // A reservation chosen in the list (a click or a key): its status, the property kept; an
    // empty list starts a new reservation.
    void ListaEscolhida();
    // The list under the filter's item ("(Todas Reservas)", "Ativas", "Expiradas").
    void Filtrar();
    void Novo() override;
    void Gravar() override;
    void Excluir() override;
    // The report dialog with the tenant's e-mail addresses at hand.
    void Imprimir() override;
    void Selecionar() override {}
    void Concretizar();
    // The season panel ("Temporada") or the reservation's dates.
    void TemporadaExibir(bool exibir);
    void InteresseAlterado();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ClientDataSet &statusImovel(const QVariant &imovelId);
    // The property's status row written (inside the caller's transaction).
    void statusGravar(const QVariant &imovelId, const QString &status);
    int reservasDoImovel(const QVariant &imovelId, const QVariant &excetoId);
    void pessoaAbrir(const QString &papel);
    void pesquisar(const QString &modo);
    void imprimirContratos();
    // The e-mail list on the tenant of the reservation shown, for the print dialogs.
    void emailsBuscar();
    void concluir(int negocio);
    void ativar();

    std::unique_ptr<Ui::TfrmReservaImovel> m_ui;
};

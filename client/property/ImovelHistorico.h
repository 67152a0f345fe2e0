#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class ClientDataSet;

// The double-click of a history row ("Locação, Venda e Reserva"): the rental or sale administration
// on the contract, or the reservations register on the reservation. The property form's history and
// the tenant/buyer and guarantor forms' histories share it; the data set's name says whose permission
// component gates the screen.
namespace ImovelHistorico {

struct Destino {
    QString classe;          // the form opened by name
    QString operacao;        // its operation that selects the record
    QVariantList argumentos; // (status filter item, id) or (id)
    QString tela;            // the screen whose "Consulta" right is needed
    QString portao;          // the form whose permission component checks it
};

// Where a row leads: TABELA "LOCACAO", "VENDA" or "RESERVA", the row's STATUS and CHAVE, the
// history data set's name ("cdsImovelHistorico", "cdsInquilinoCompradorHistorico",
// "cdsFiadorAvalistaHistorico"). Nothing for another table.
std::optional<Destino> Destinar(const QString &dataSet, const QString &tabela, const QString &status, const QVariant &chave);

// The gate: checks the right of that screen with that form's component, throwing when refused, and
// logs the consultation after the form opened.
struct Portao {
    std::function<void(const QString &portao, const QString &tela)> verificar;
    std::function<void(const QString &portao, const QString &tela)> registrar;
};

// The double-click on the current row; nothing for an empty data set.
void HistoricoDuploClick(ClientDataSet &historico, const QString &dataSet, const Portao &portao);

// The visits grid: the lead of the row in its form.
void VisitaDuploClick(ClientDataSet &visitas, const Portao &portao);

} // namespace ImovelHistorico

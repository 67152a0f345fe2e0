#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TMelroSqlConstrutor;

// The statement of the contract list of the rental administration (DMA.cdsAdmLocacao) in both
// dialects: every contract column, the property's code and address, the first tenant and broker, the
// development; then the status filter chosen in the list box and the development chosen. Every value
// is a bound parameter (dates relative to today, the development's id).
namespace ContratosLista {

// The status box's items, separators included.
const QStringList &StatusItens();
// Separators (5, 11, 17, 20) choose nothing: the list keeps the statement last assigned.
bool Separador(int indice);

constexpr int Ativos = 1;

struct Filtro {
    QStringList condicoes; // joined by AND
    QVariantMap parametros;
};
// The status filter's conditions and parameters; nullopt for a separator.
std::optional<Filtro> StatusFiltro(int indice, const QDate &hoje);

// Rebuilds the builder's single query: the list's select and from lines, the status filter's and,
// with a development, "empreendimentos.id = :EMPREENDIMENTO_ID". Answers the parameters to bind;
// nullopt for a separator (the builder is left as it was).
std::optional<QVariantMap> Montar(TMelroSqlConstrutor &construtor, int status, std::optional<qint32> empreendimento,
                                  const QDate &hoje);

} // namespace ContratosLista

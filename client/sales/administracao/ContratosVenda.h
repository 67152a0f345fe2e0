#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TMelroSqlConstrutor;

// The sale administration's contract list (DMA.cdsAdmVenda over the builder mscAdmVenda): the
// status box's entries and the conditions each adds, the same text in both dialects, with its dates
// as bound parameters; a development narrows any entry by its id, bound too.
namespace ContratosVenda {

const QStringList &StatusItens();

constexpr int Todos = 0;
constexpr int Ativos = 1;
constexpr int Liquidados = 13;
constexpr int Rescindidos = 15;

// A separator runs the entry below it (2 → 3, 8 → 9, 14 → 15); any other index is itself.
int StatusEfetivo(int indice);

struct Filtro {
    QStringList condicoes; // joined by AND
    QVariantMap parametros;
};
// The conditions and parameters of an entry (a separator's are those of the entry below it).
Filtro StatusFiltro(int indice, const QDate &hoje);

// Clears the builder's conditions in both dialects, adds the entry's and, with a development,
// "empreendimentos.id = :EMPREENDIMENTO_ID"; answers the parameters to bind after the text is
// assigned.
QVariantMap Montar(TMelroSqlConstrutor &construtor, int status, std::optional<qint32> empreendimento, const QDate &hoje);

// The status entry that lists a contract of this status ("Ativo", "Liquidado", "Rescindido").
int StatusDoContrato(const QString &status);

} // namespace ContratosVenda

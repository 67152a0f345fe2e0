#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TMelroSqlConstrutor;

// The filters of the contract searches ("Super Pesquisa" of sold and rented properties).
struct PesquisaContratoFiltro {
    enum class Modo { Exato, ComecadoPor, QualquerParte };
    QString Busca;    // as typed
    QString Numero;   // the address number, when searching by address
    Modo Pesquisar = Modo::Exato;
    int Procurar = 0;     // the "Procurar por" item
    int Preferencia = 0;  // 0 "Todos", 1 "Contrato Ativo", 2 "Contrato Rescindido", 3 "Contrato Liquidado"
    qint64 ValorMin = 0, ValorMax = 0; // sale price or rent, whole amounts
    qint64 Dormitorios = 0, Suites = 0, Vagas = 0, Banheiros = 0;
    qint64 ConstruidaMin = 0, ConstruidaMax = 0, TotalMin = 0, TotalMax = 0;
    QStringList Tipos;   // the property types ticked, in list order
    QDate PeriodoDe, PeriodoAte; // rentals: contracts whose term meets the period
};

// The three queries of each search (owners, buyers or tenants, plain) in both dialects, and the
// conditions of one search. What the user types goes in as bound values (the parameters the
// conditions name), never into the statement's text; the columns compare without regard to case
// and accents in both databases.
namespace PesquisaContratoSql {

enum class Tipo { Venda, Locacao };

// The "Procurar por" items of each search.
QStringList Itens(Tipo tipo);
// The item whose tabs of advanced filters are enabled, and the one of the address (number box).
int ItemAvancado(Tipo tipo);
int ItemEndereco(Tipo tipo);

void ConsultasDefinir(TMelroSqlConstrutor &construtor, Tipo tipo);
// Refuses a range whose minimum passes its maximum (the message, then a silent abort); else
// clears and adds the conditions to the three queries in both dialects, fills the parameters and
// answers the query the item reads from.
int Montar(TMelroSqlConstrutor &construtor, Tipo tipo, const PesquisaContratoFiltro &filtro, QVariantMap &parametros);

} // namespace PesquisaContratoSql

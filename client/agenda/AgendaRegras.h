#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ClientDataSet;

// The agenda's rules apart from its screen: which pages the user sees, the page and the start-up
// choice kept in the user's settings, the period of the contract lists and what its lists hand the
// report runner.
namespace AgendaRegras {

enum class Pagina { ContaReceber, ContaPagar, ReajusteLocacao, ReajusteVenda, ContratoLiquidar };

// The pages in order, less those whose screens the user may not consult: consulta gives the
// CONSULTA right of a screen ("Sim", "Não", or empty when the user has no row for it).
QList<Pagina> PaginasVisiveis(const std::function<QString(const QString &tela)> &consulta);

// The settings' path of the agenda's values.
const QStringList &Caminho();
// "Posicao" as a page index: missing, not a whole number or beyond the last page gives the first.
int PosicaoLer(const QString &configuracoes, int paginas);
// "Exibir" is "Sim".
bool ExibirLer(const QString &configuracoes);
// The settings with the agenda's key set (unchanged when they have no agenda object).
QString ValorGravar(const QString &configuracoes, const QString &chave, const QString &valor);

// The contract lists' period: today to today + 15 days, both included.
struct Periodo {
    QDate inicial;
    QDate final;
};
Periodo PeriodoContratos(const QDate &hoje);

// The person key field of a row of the list ("INQUILINOCOMPRADOR_ID"): of the first person table
// whose key the row holds.
QString PessoaCampo(const ClientDataSet &lista, int linha);
// "NomeCadastroId" of the payable and receivable reports while the agenda is open: the person key
// field of every row of the list, one a line.
QString NomeCadastroId(const ClientDataSet &lista);

} // namespace AgendaRegras

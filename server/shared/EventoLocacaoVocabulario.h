#pragma once

#include <QString>
#include <optional>

// The words of rental events that both programs share: how an event applies to each side, the
// screen it is posted from, the kind of document written and the kind of person it names, and the
// events every database holds under a fixed id.

// How an event applies to one side; locacao_eventos keeps the tenant's mode in modoeventoinquilino
// and the owners' in modoeventoproprietario, as the texts of ModoEventoTexto.
enum class TModoEvento {
    meNenhum,                // "(Nenhum)": the side is not posted
    meCobrarInquilino,       // tenant charged: positive lines
    meCreditarInquilino,     // tenant credited: negative lines
    meDescontarProprietario, // taken from the payout: negative lines
    meRepassarProprietario,  // added to the payout: positive lines
};

enum class LadoEvento { Inquilino, Proprietario };

QString ModoEventoTexto(TModoEvento modo);
// The mode a side's column holds; none for a text that is not one of that side's modes.
std::optional<TModoEvento> ModoEventoDeTexto(LadoEvento lado, const QString &texto);
// True for the modes whose lines are negative.
bool ModoEventoNegativo(TModoEvento modo);

// The screen an event is posted from. The posting compares by position: keep this order.
enum class TTelaOrigem {
    toDeposito,
    toContaPagar,
    toContaReceber,
    toLocacaoImovelBeneficial,
    toLocacaoImovelTarifaBancaria,
    toLocacaoImovelSeguro,
    toLocacaoImovelCobrarUnico,
    toLocacaoImovelTaxaAdministracao,
    toLocacaoImovel,
    toLocacaoImovelTaxa1Aluguel,
    toLocacaoImovelImpostoRenda,
};

constexpr bool operator<(TTelaOrigem a, TTelaOrigem b)
{
    return static_cast<int>(a) < static_cast<int>(b);
}

// The kind of document written and the table, instalment table, person key and kind column it uses.
enum class TFinanceiroTipo { ftContaReceber, ftContaPagar };

struct FinanceiroTipoTabelas {
    QString tabela;
    QString tabelaDetalhe;
    QString chaveDocumento; // the instalment table's key to its document
    QString tabelaCadastro; // the people the person key names
    QString chaveCadastro;
    QString colunaTipo;
};

const FinanceiroTipoTabelas &FinanceiroTipoTabelasDe(TFinanceiroTipo tipo);

// The kind of person an event's CadastroId names.
enum class TCadastroTipo { ctProprietario, ctInquilino };

// Rental events every database holds under these ids.
namespace EventoLocacaoFixo {
constexpr int BaseTaxaAdministracao = 1; // owner lines that enter the fee base with the bonus
constexpr int Bonificacao = 2;
constexpr int Comissao = 11;
constexpr int TaxaAdministracao = 12;
constexpr int TarifaBancaria = 13;
constexpr int ImpostoRenda = 18;
constexpr int Beneficiario = 19;
constexpr int SeguroIncendio = 20;
constexpr int PagamentoOnline = 22;
} // namespace EventoLocacaoFixo

#pragma once

#include "client/sales/financiamento/VendaTransferencia.h"
#include "platform/core/Currency.h"
#include "server/shared/ModuloFinanceiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

class TSM;

// What posting a sale reads: the sale as stored, its first buyer, the property's owners, its custom
// tables and collaborator commissions, the settings' chart of accounts and department, and the
// numbering a transfer continues. VendaLancamentosLer fills it from the wizard's data sets.
struct VendaLancamentoDados {
    qint32 VendaId = 0;
    QString ContratoNumero; // N, the text every document starts with
    QDate DataContrato;
    int ModoRepasse = 0;
    int ModoFinanciamento = 0;
    std::optional<double> TaxaVenda; // the agency's fee, percent; none when empty
    Currency ValorComissaoVenda;
    Currency EntradaValor;
    int EntradaParcelado = 0;
    QDate EntradaVencto1Parcela;
    Currency SaldoPagar;
    int FinanciamentoParcelado = 0;
    QDate FinanciamentoVencto1Parcela;
    double FinanciamentoTaxaJuros = 0;
    Currency FinanciamentoValor;
    Currency FinanciamentoValorTotal;
    double FinanciamentoTaxaVenda = 0; // the agency's fee on financing payouts, percent
    Currency TarifaBancaria;
    qint32 CompradorId = 0;

    struct Proprietario {
        qint32 Id = 0;
        double Porcentagem = 0;
    };
    QList<Proprietario> Proprietarios;

    struct Tabela {
        QString Nome;
        QString Base;
        Currency ValorFinanciado;
        Currency ValorTotalFinanciado;
        Currency ValorParcela;
        int Quantidade = 0;
        int Intervalo = 0;
        QDate Vencto1Parcela;
        double TaxaJuros = 0;
    };
    QList<Tabela> Tabelas;

    struct Comissao {
        qint32 CorretorId = 0;
        QString Tipo;
        Currency Valor;
        Currency ParcelaValor;
        int Quantidade = 0;
        QDate Vencto1Parcela;
    };
    QList<Comissao> Comissoes;

    qint32 PlanoContaId = 0;         // VENDA_PLANOCONTA_ID
    qint32 DepartamentoId = 0;       // VENDA_DEPARTAMENTO_ID
    qint32 ComissaoPlanoContaId = 0; // VENDA_COMISSAO_PLANOCONTA_ID
    std::optional<VendaTransferencia> Transferencia;
};

// One document to post with its instalments; the header's id is drawn as it is posted.
struct DocumentoReceber {
    TContaReceber conta;
    QList<TContaReceberParcela> parcelas;
};
struct DocumentoPagar {
    TContaPagar conta;
    QList<TContaPagarParcela> parcelas;
};
using VendaDocumento = std::variant<DocumentoReceber, DocumentoPagar>;

namespace VendaLancamentos {

// A commission-only or administered sale needs an agency fee other than 0, 100 or empty: refused
// with the 'Taxa Administração de Venda' message (the action ends). Nothing for other payout modes.
void TaxaVerificar(const VendaLancamentoDados &dados);

// The documents of the sale's money terms, in the order they are posted: the agency's commission
// billed to each owner (commission only); the buyer's down payment and financing, or one receivable
// per custom table in the tables' name order (own property and administered); then, administered,
// each owner's down-payment and financing payouts net of the agency's fee. The fee check runs first.
// Amounts are exact to the cent: a down payment's last instalment takes the remainder, an owner's
// payout instalment is his share of the buyer's instalment (the last owner's the rest when the
// shares add up to 100 %), and every header is the sum of its instalments.
QList<VendaDocumento> FinanceiroGerar(const VendaLancamentoDados &dados);

// One payable of kind "CORRETAGEM" per collaborator commission, for every payout mode.
QList<VendaDocumento> CorretagemGerar(const VendaLancamentoDados &dados);

// Posts the documents one record at a time through the server's sale methods, each header with the
// next id of its table (the instalments take theirs in the database), inside the caller's
// transaction. Answers the ids given, in order.
QList<qint32> Lancar(TSM &sm, QList<VendaDocumento> &documentos);

} // namespace VendaLancamentos

struct VendaContexto;
// The posting's view of the wizard's data sets: the sale's current record, the first buyer, every
// owner, the tables and the collaborator commissions as they are, the settings row and the transfer.
VendaLancamentoDados VendaLancamentosLer(const VendaContexto &contexto);

#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// The finance records the desktop client hands to the server as JSON text (ModuloFinanceiroJson.h):
// a receivable or payable document, one of its instalments, a generic document or instalment to
// insert, a bank-account entry. Plain fields named as the JSON names them; defaults 0, "" and no
// date. Amounts are exact money, dates whole days.
//
// campos(objeto, visitante) walks a class's fields in the JSON's order: its own in declaration
// order, then its parent's. The visitor is called as visitante("FId", objeto.FId).

// Base of a receivable or payable document (contarecebers / contapagars).
struct TFinanceiroTabela {
    static constexpr const char *Classe = "TFinanceiroTabela";

    qint32 FId = 0;
    QString FCadastroIdNome; // the person key column FCadastroId fills, e.g. "PROPRIETARIO_ID"
    qint32 FCadastroId = 0;
    qint32 FLocacaoId = 0;
    qint32 FLocacaoEventoId = 0;
    qint32 FParcelamentoId = 0;
    qint32 FPlanoContaId = 0;
    qint32 FDepartamentoId = 0;
    qint32 FVendaId = 0;
    qint32 FCompra_Pedido_Id = 0;
    qint32 FMovimentacao_Id = 0;
    QString FFluxoCaixa;
    QString FCartorio;
    QString FCobranca;
    QString FDocumento;
    QDate FDataEmissao;
    QDate FDataCompetencia;
    Currency FValor;
    Currency FFinanciamentoSaldoDevedor;
    QString FStatus;
    QString FMovimentacaoNome;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FId", s.FId);
        v("FCadastroIdNome", s.FCadastroIdNome);
        v("FCadastroId", s.FCadastroId);
        v("FLocacaoId", s.FLocacaoId);
        v("FLocacaoEventoId", s.FLocacaoEventoId);
        v("FParcelamentoId", s.FParcelamentoId);
        v("FPlanoContaId", s.FPlanoContaId);
        v("FDepartamentoId", s.FDepartamentoId);
        v("FVendaId", s.FVendaId);
        v("FCompra_Pedido_Id", s.FCompra_Pedido_Id);
        v("FMovimentacao_Id", s.FMovimentacao_Id);
        v("FFluxoCaixa", s.FFluxoCaixa);
        v("FCartorio", s.FCartorio);
        v("FCobranca", s.FCobranca);
        v("FDocumento", s.FDocumento);
        v("FDataEmissao", s.FDataEmissao);
        v("FDataCompetencia", s.FDataCompetencia);
        v("FValor", s.FValor);
        v("FFinanciamentoSaldoDevedor", s.FFinanciamentoSaldoDevedor);
        v("FStatus", s.FStatus);
        v("FMovimentacaoNome", s.FMovimentacaoNome);
    }
};

struct TContaReceber : TFinanceiroTabela {
    static constexpr const char *Classe = "TContaReceber";

    QString FTipoReceita; // "LOCACAO", "EVENTO", "LOCACAOEVENTO", "DEPOSITO", "COMISSAO", "FINANCIAMENTO", "ENTRADA"

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FTipoReceita", s.FTipoReceita);
        TFinanceiroTabela::campos(s, v);
    }
};

struct TContaPagar : TFinanceiroTabela {
    static constexpr const char *Classe = "TContaPagar";

    QString FTipoDespesa; // "REPASSE", "BENEFICIARIO", "COMISSAO", "CORRETAGEM", "INDICACAO", ...

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FTipoDespesa", s.FTipoDespesa);
        TFinanceiroTabela::campos(s, v);
    }
};

// Base of one instalment (contareceber_parcelas / contapagar_parcelas).
struct TFinanceiroTabelaParcela {
    static constexpr const char *Classe = "TFinanceiroTabelaParcela";

    qint32 FId = 0;
    qint32 FContaCorrenteId = 0;
    qint32 FContaCorrenteLancamentoId = 0;
    QDate FVencimento;
    Currency FValorParcela;
    QString FDocumentoParcela;
    QString FOperacao; // "Dinheiro", "Cheque"
    QString FOk;       // "Sim" settled, "Não" open
    qint32 FParcela = 0;
    QString FTabela;
    Currency FDiferenca;
    QString FDiferencaDescricao;
    Currency FMulta;
    Currency FJuros;
    Currency FFinanciamentoJuros;
    Currency FFinanciamentoAmortizacao;
    Currency FAtualizacaoMonetaria;
    QString FEventoDescricao;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FId", s.FId);
        v("FContaCorrenteId", s.FContaCorrenteId);
        v("FContaCorrenteLancamentoId", s.FContaCorrenteLancamentoId);
        v("FVencimento", s.FVencimento);
        v("FValorParcela", s.FValorParcela);
        v("FDocumentoParcela", s.FDocumentoParcela);
        v("FOperacao", s.FOperacao);
        v("FOk", s.FOk);
        v("FParcela", s.FParcela);
        v("FTabela", s.FTabela);
        v("FDiferenca", s.FDiferenca);
        v("FDiferencaDescricao", s.FDiferencaDescricao);
        v("FMulta", s.FMulta);
        v("FJuros", s.FJuros);
        v("FFinanciamentoJuros", s.FFinanciamentoJuros);
        v("FFinanciamentoAmortizacao", s.FFinanciamentoAmortizacao);
        v("FAtualizacaoMonetaria", s.FAtualizacaoMonetaria);
        v("FEventoDescricao", s.FEventoDescricao);
    }
};

struct TContaReceberParcela : TFinanceiroTabelaParcela {
    static constexpr const char *Classe = "TContaReceberParcela";

    qint32 FContaReceberId = 0;
    qint32 FParcelamento_Id = 0;
    QDate FDataRecto;
    QDate FPeriodoInicio;
    QDate FPeriodoFim;
    Currency FTarifaBancaria;
    QDate FVenctoDespesaOutra;
    QString FDespesaOutraDescricao;
    QDate FDataRectoEfetivo;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FContaReceberId", s.FContaReceberId);
        v("FParcelamento_Id", s.FParcelamento_Id);
        v("FDataRecto", s.FDataRecto);
        v("FPeriodoInicio", s.FPeriodoInicio);
        v("FPeriodoFim", s.FPeriodoFim);
        v("FTarifaBancaria", s.FTarifaBancaria);
        v("FVenctoDespesaOutra", s.FVenctoDespesaOutra);
        v("FDespesaOutraDescricao", s.FDespesaOutraDescricao);
        v("FDataRectoEfetivo", s.FDataRectoEfetivo);
        TFinanceiroTabelaParcela::campos(s, v);
    }
};

struct TContaPagarParcela : TFinanceiroTabelaParcela {
    static constexpr const char *Classe = "TContaPagarParcela";

    qint32 FContaPagarId = 0;
    QDate FDataPagto;
    QString FRepasseLiberado; // "Sim": an owner payout may be paid
    Currency FCpmf;
    Currency FRetencaoHonorario;
    Currency FDespesaOutra;
    QString FDespesaOutraDescricao;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FContaPagarId", s.FContaPagarId);
        v("FDataPagto", s.FDataPagto);
        v("FRepasseLiberado", s.FRepasseLiberado);
        v("FCpmf", s.FCpmf);
        v("FRetencaoHonorario", s.FRetencaoHonorario);
        v("FDespesaOutra", s.FDespesaOutra);
        v("FDespesaOutraDescricao", s.FDespesaOutraDescricao);
        TFinanceiroTabelaParcela::campos(s, v);
    }
};

// One document row to insert into the table it names. Its properties CadastroId_Valor and
// CadastroIdDescricao are the fields FCadastroIdValor and FCadastroId.
struct TContaReceberPagarInsert {
    static constexpr const char *Classe = "TContaReceberPagarInsert";

    qint32 FId = 0;
    qint32 FParcelamentoId = 0;
    qint32 FPlanoContaId = 0;   // 0: none
    qint32 FLocacaoId = 0;
    qint32 FLocacaoEventoId = 0;
    qint32 FCadastroIdValor = 0;
    qint32 FDepartamentoId = 0; // 0: none
    QString FTabela;            // "contarecebers" | "contapagars"
    QString FCadastroId;        // the person key column, e.g. "inquilinocomprador_id"
    QString FDocumento;
    QString FTipoFinanceiro;    // the kind column: "tiporeceita" | "tipodespesa"
    QDate FDataEmissao;
    QDate FDataCompetencia;
    QString FTipoFinanceiroValor; // e.g. "EVENTO"
    Currency FValor;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FId", s.FId);
        v("FParcelamentoId", s.FParcelamentoId);
        v("FPlanoContaId", s.FPlanoContaId);
        v("FLocacaoId", s.FLocacaoId);
        v("FLocacaoEventoId", s.FLocacaoEventoId);
        v("FCadastroIdValor", s.FCadastroIdValor);
        v("FDepartamentoId", s.FDepartamentoId);
        v("FTabela", s.FTabela);
        v("FCadastroId", s.FCadastroId);
        v("FDocumento", s.FDocumento);
        v("FTipoFinanceiro", s.FTipoFinanceiro);
        v("FDataEmissao", s.FDataEmissao);
        v("FDataCompetencia", s.FDataCompetencia);
        v("FTipoFinanceiroValor", s.FTipoFinanceiroValor);
        v("FValor", s.FValor);
    }
};

// One instalment row to insert: FTabelaId goes into the document table's foreign key
// (ChaveEstrangeiraNome(FTabela)) of FTabelaDetalhe.
struct TContaReceberPagarParcela {
    static constexpr const char *Classe = "TContaReceberPagarParcela";

    QString FTabela;        // "contarecebers" | "contapagars"
    QString FTabelaDetalhe; // "contareceber_parcelas" | "contapagar_parcelas"
    QDate FVencimento;
    Currency FValorParcela;
    qint32 FParcela = 0;
    qint32 FTabelaId = 0;
    QString FEventoDescricao;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FTabela", s.FTabela);
        v("FTabelaDetalhe", s.FTabelaDetalhe);
        v("FVencimento", s.FVencimento);
        v("FValorParcela", s.FValorParcela);
        v("FParcela", s.FParcela);
        v("FTabelaId", s.FTabelaId);
        v("FEventoDescricao", s.FEventoDescricao);
    }
};

// One bank-account entry (the counter-entry of a transfer); FValor is signed: credits positive.
struct TContaCorrenteLancamento {
    static constexpr const char *Classe = "TContaCorrenteLancamento";

    QString FOperacao;
    QString FDocumento;
    QDate FData;
    Currency FValor;
    qint32 FContaCorrenteId = 0;
    QString FHistorico;

    template <class Self, class Visitante>
    static void campos(Self &s, Visitante &&v)
    {
        v("FOperacao", s.FOperacao);
        v("FDocumento", s.FDocumento);
        v("FData", s.FData);
        v("FValor", s.FValor);
        v("FContaCorrenteId", s.FContaCorrenteId);
        v("FHistorico", s.FHistorico);
    }
};

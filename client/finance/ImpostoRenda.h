#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The income tax a company tenant withholds from the rent it pays an individual owner, posted as
// rental event 18: a receivable line crediting the tenant and a payable line deducted from the owner,
// both negative, on the rent's instalment number. TImpostoRenda holds the facts and the yearly
// tables; how a line is posted is its subclass's (TIR, over the event adder's posting).
//
// The tax of a base is that of the bracket BASEVALORDE < base <= BASEVALORATE of the table valid on
// the date: base × ALIQUOTA % − DEDUZIR, one exact formula rounded once to the cent; 0 without a
// table or a bracket. An owner's base is his share of the rent with its difference, plus, when the
// rental's IRRFCALCULARADM is not "Não", his own administration-fee lines of the instalment as stored
// (negative): the fee is his already, so the share is not applied to it again.
//
//   TIR ir(sm, modulos);
//   ir.Atualizar(ir, QDate::currentDate(), modulos.DMF().dataSet("cdsImpostoRendaAtualizar"));
class TImpostoRenda {
public:
    TImpostoRenda(TSM &sm, ModulosCliente &modulos);
    virtual ~TImpostoRenda();
    TImpostoRenda(const TImpostoRenda &) = delete;
    TImpostoRenda &operator=(const TImpostoRenda &) = delete;

    TSM &ConexaoDataSnap() const { return m_sm; }
    ModulosCliente &Modulos() const { return m_modulos; }

    qint32 LocacaoId = 0;
    qint32 ParcelaAtual = 0;
    qint32 Quantidade = 1;
    qint32 Incremento = 0;
    QString Documento; // the rental's id as text
    QString BreveDescricaoComplemento;
    QDate Vencimento;
    double Participacao = 0; // the owner's share, percent

    // Messages and progress of the yearly posting.
    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int linha)> ProgressoPosicao;

    // The table valid on the date; 0 when none.
    qint32 IRTabelaId(const QDate &Data);
    // The tax of a base on the date, read from the table's brackets as stored (not from an editor's
    // rows not yet saved).
    Currency Calcular(Currency ValorParcela, const QDate &Data);
    // The owner's share (Participacao) of the instalment's receivable events that count in the yearly
    // declaration, the tax itself left out.
    Currency ParcelaTotalEventos(qint32 ChvLocacao, qint32 Parcela);
    bool ExisteIR(qint32 ChvLocacao, qint32 Parcela);
    // The event-18 lines of that rental instalment, both sides.
    void EventoExcluir(qint32 LocacaoId, qint32 Parcela);

    // An owner's base: the share (PORCENTAGEM) of the rent value, plus his fee lines of the instalment
    // unless the owner row's IRRFCALCULARADM is "Não".
    Currency BaseCalcular(const ClientDataSet &proprietario, Currency ValorParcela, qint32 Parcela);
    // " " + CPF/CNPJ + " - " + name, cut to 40: the complement of the lines' description.
    static QString Complemento(const QString &cpfCnpj, const QString &nome);

    // Posts the owner's tax of the document's current instalment: DataSet the receivable (LOCACAO_ID),
    // DataSetDet on the instalment (PARCELA, VENCIMENTO, VALORPARCELA, DIFERENCA when it has one),
    // DataSetTemp on the owner's share of the rental (TServidorContaPagar.LocacaoProprietariosDados).
    void Incluir(const ClientDataSet &DataSet, const ClientDataSet &DataSetDet, const ClientDataSet &DataSetTemp);
    // The same from the rental's instalment and its rent (what the owner's share is taken of).
    void IncluirAluguel(qint32 Locacao, qint32 Parcela, const QDate &ParcelaVencimento, Currency Aluguel, const ClientDataSet &DataSetTemp);
    // The tax of every open rent instalment of the year of ParcelaVencimento not posted yet
    // (IRRFDataSet: DMF.cdsImpostoRendaAtualizar), through IRRFComponente, in one server transaction
    // (joining the caller's): all or nothing. Nothing without rows or without a table valid on the
    // date. The window's events are processed between rows.
    void Atualizar(TImpostoRenda &IRRFComponente, const QDate &ParcelaVencimento, ClientDataSet &IRRFDataSet);

    // Posts event 18 of the current instalment for the tenant and the owner.
    virtual void LancarEventoImpostoRenda(qint32 ChvProprietario, Currency ValorParcela) = 0;

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<ClientDataSet> m_aliquotas; // the brackets Calcular reads
    qint32 m_aliquotasTabela = -1;
};

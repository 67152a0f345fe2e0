#pragma once

#include "platform/core/Currency.h"
#include "server/shared/EventoLocacaoVocabulario.h"

#include <QDate>
#include <QString>
#include <memory>

class Connection;

// Posts one rental event to a rental, or removes an event line again: for the tenant a receivable
// with one line a month, for each owner of the property a payable with one line a month (with the
// owner's administration fee recalculated after each line).
//
//   TEventoLocacao evento;
//   evento.setConexao(&conexao);          // or setConta("conta"): a connection of its own
//   evento.LocacaoId = 15;
//   evento.Valor = Currency::fromUnits(30);
//   evento.ParcelaQuantidade = 3; evento.ParcelaAtual = 7; evento.ParcelaInicial = 1;
//   evento.Vencimento = QDate(2016, 1, 31);
//   evento.TelaOrigem = TTelaOrigem::toContaReceber;
//   evento.FinanceiroTipoReceitaDespesa = "EVENTO";
//   evento.setEventoId(22);               // reads the event's row: the connection comes first
//   evento.Incluir();
//
// Incluir and Remover run all or nothing in one transaction of the component's connection, joining
// one already open there; the fee is recalculated on that connection, so it sees the lines just
// posted. The component does not free a connection given to it; the one made for Conta goes with it.
class TEventoLocacao {
public:
    TEventoLocacao();
    ~TEventoLocacao();
    TEventoLocacao(const TEventoLocacao &) = delete;
    TEventoLocacao &operator=(const TEventoLocacao &) = delete;

    qint32 CadastroId = 0; // the tenant; each owner in the owner pass
    TCadastroTipo CadastroTipo = TCadastroTipo::ctInquilino;
    QString BreveDescricaoComplemento;
    qint32 ParcelaAtual = 0; // the rental's instalment number of the first line
    QString FinanceiroTipoReceitaDespesa;
    QString IrrfCalcularManual;
    qint32 LocacaoId = 0;
    QString ParcelaDocumento;
    qint32 ParcelaInicial = 1;
    qint32 ParcelaPeriodo = 1; // months between lines
    qint32 ParcelaQuantidade = 0;
    double TaxaAdministracao = 0;
    TTelaOrigem TelaOrigem = TTelaOrigem::toContaReceber;
    Currency Valor; // a month's amount for the whole property
    QDate Vencimento;

    Connection *Conexao() const { return m_conexao; }
    void setConexao(Connection *conexao);
    const QString &Conta() const { return m_conta; }
    // Opens a connection of the component's own to the account's database.
    void setConta(const QString &conta);
    qint32 EventoId() const { return m_eventoId; }
    // Loads the event's row: modes, administered payment, plan, department and short description.
    void setEventoId(qint32 eventoId);

    // The document last written by Incluir (0 before any) and its kind.
    qint32 FinanceiroId() const { return m_financeiroId; }
    TFinanceiroTipo FinanceiroTipo() const { return m_financeiroTipo; }

    void Incluir();
    // The event's tenant lines numbered ParcelaAtual, settled or not; then the receivable Incluir
    // wrote last, when it belongs to this rental and event and has no line left.
    void Remover();

private:
    struct Pessoa;
    struct Configuracao;
    Connection &conexao() const;
    void passar(TFinanceiroTipo tipo, TModoEvento modo, const Pessoa &pessoa, const Configuracao &configuracao);
    void linhaEscrever(const QString &tabelaDetalhe, const QString &chave, const QDate &vencimento, Currency valor, qint32 parcela,
                       const QString &descricao);

    Connection *m_conexao = nullptr;
    std::unique_ptr<Connection> m_propria;
    QString m_conta;
    qint32 m_eventoId = 0;
    qint32 m_departamentoId = 0;
    qint32 m_planoContaId = 0;
    QString m_eventoBreveDescricao;
    TModoEvento m_modoInquilino = TModoEvento::meNenhum;
    TModoEvento m_modoProprietario = TModoEvento::meNenhum;
    bool m_pagamentoAdministrado = false;
    qint32 m_financeiroId = 0;
    TFinanceiroTipo m_financeiroTipo = TFinanceiroTipo::ftContaReceber;
};

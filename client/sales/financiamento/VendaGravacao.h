#pragma once

#include <QList>
#include <QString>
#include <functional>

class CalculoPagamento;
class ClientDataSet;
class ComissoesVenda;
class ModulosCliente;
class TException;
class TSM;
struct VendaContexto;

// Saving a sale ("Concluir"): the question, then everything that may ask the user (the checks, the
// commission computed again, the guard over documents already posted), then in one server
// transaction the old contract of a transfer closed, the sale with its id and dates, its children,
// its receivables and payouts posted afresh, the commissions with their payables and the property
// "Vendido". Any failure cancels the transaction: nothing is stored and the data sets keep their
// changes, so "Concluir" can simply be clicked again. A sale with settled instalments is stored
// without touching its documents.
class VendaGravacao {
public:
    VendaGravacao(VendaContexto &contexto, CalculoPagamento &pagamento, ComissoesVenda &comissoes, TSM &sm, ModulosCliente &modulos,
                  TException &excecao);

    enum class Resultado {
        Gravada,    // stored: the wizard hands it to the administration and closes
        Descartada, // "Não": the edits discarded, the wizard stays
        Fechar,     // "Não" while serving a transfer: the wizard closes
    };
    // The permission gate of "Administração de Venda" for an occurrence; true when allowed.
    std::function<bool(const QString &Ocorrencia)> VerificaPermissao;
    // The sale administration's unsaved changes, discarded when a transfer is given up.
    std::function<void()> AdministracaoDescartar;

    // btnConcluirClick after the gate: the save question and what the answer asks for.
    Resultado Concluir();
    // VendaGravar: the checks, then the transaction.
    void VendaGravar();
    // A sale with settled instalments: the sale, its guarantors and accounts only.
    void GravarQuitadas();
    // The message of a stored sale.
    QString Mensagem() const;

private:
    void emTransacao(const std::function<void()> &trabalho);
    void aplicar(ClientDataSet &dataSet);
    void chaveVendaDefinir(ClientDataSet *dataSet);
    void contratoNumeroLer();
    void gravarTransacao();

    VendaContexto &m_c;
    CalculoPagamento &m_pagamento;
    ComissoesVenda &m_comissoes;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    TException &m_excecao;
    QList<ClientDataSet *> m_aplicados; // applied in the transaction: their logs merge once it commits
    bool m_transferida = false;
};

#pragma once

#include <QString>
#include <QVariant>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The rules of the chart of accounts over cdsPlanoConta, free of the tree: a child under an
// account with the parent's code followed by "."; a new root found again by its id; saving checks
// code and description; an account with sub-accounts is not deleted (they would be lost with it);
// a pick writes the account into the record the calling screen edits.
class PlanoContaCadastro {
public:
    PlanoContaCadastro(TSM &sm, ClientDataSet &planoContas);

    // A new child of the current account, posted, not saved; its id.
    qint64 InserirFilho();
    // A new root "0" / "Novo item", saved at once and current; its id.
    qint64 InserirRaiz();
    // Checks and saves the pending changes (the messages of an empty code or description).
    void Gravar();
    void Cancelar();
    // Deletes the current account, refusing one with sub-accounts.
    void Excluir();
    // The screen a pick writes into ("ContasReceber", "ContasPagar", "EventoLocacao"): whether the
    // account was written (false with no origin, no current account or the target not open).
    static bool Selecionar(ModulosCliente &modulos, const QString &origem, const ClientDataSet &planoContas);

private:
    TSM &m_sm;
    ClientDataSet &m_planoContas;
};

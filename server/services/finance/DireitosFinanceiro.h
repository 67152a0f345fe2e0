#pragma once

#include "common/TelasSistema.h"
#include "server/core/Direito.h"

// What the finance methods ask, by the screens whose forms call them. A receivable or a payable is
// worked on by its editor and its open list and, through the same finance forms, by the accounts'
// entries, the rental events and the rental and sale administrations: a method they share takes the
// right on any of those screens.
namespace DireitosFinanceiro {

using Acao = Direito::Acao;

inline Direito Receber(Acao acao)
{
    return Direito({TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto}, acao);
}

inline Direito Pagar(Acao acao)
{
    return Direito({TelasSistema::ContasPagar, TelasSistema::ContasPagarAberto}, acao);
}

// The documents of the shared finance forms (settlement, events, payouts).
inline Direito Documentos(Acao acao)
{
    using namespace TelasSistema;
    return Direito({ContasReceber, ContasReceberAberto, ContasPagar, ContasPagarAberto, Contas, AdministracaoLocacao,
                    AdministracaoVenda, EventosLocacao},
                   acao);
}

// What the shared finance forms write on the contracts' documents as the user includes or changes
// them (an event added, a schedule generated).
inline Direito DocumentosGravar()
{
    return Documentos(Acao::Inclusao).Ou(Documentos(Acao::Alteracao));
}

// The contracts' own screens, which delete documents they generated as they change a contract.
inline Direito Contratos(Acao acao)
{
    return Direito({TelasSistema::AdministracaoLocacao, TelasSistema::AdministracaoVenda, TelasSistema::EventosLocacao}, acao);
}

// A receivable's settlement or its consequences (the owners' payouts, the contract's state), from
// the receivables' screens, the return file (of the open list) and the administrations' settlement.
inline Direito Recebimento(Acao acao)
{
    return Receber(acao).Ou({TelasSistema::AdministracaoLocacao, TelasSistema::AdministracaoVenda}, acao);
}

} // namespace DireitosFinanceiro

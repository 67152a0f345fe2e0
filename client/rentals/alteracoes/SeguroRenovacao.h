#pragma once

#include "client/rentals/CronogramaLocacao.h"

#include <QDate>
#include <QString>
#include <functional>

class ModulosCliente;
class TSM;

// A new fire-insurance policy for a running contract, booked: the tenant is charged the premium in
// equal parts on consecutive rents from rent k (event 20), and the insurer is owed it in as many
// monthly instalments, each due a month after the rent its part rides on. All in one server
// transaction with the policy row itself.
namespace SeguroRenovacao {

struct Apolice {
    qint32 OutroId = 0; // the insurer
    QString Tipo;
    QString NumeroApolice;
    QDate VigenciaDe;
    Currency ValorSeguro;
    int Parcela = 0;           // k: the rent that carries the first part
    int ParcelaQuantidade = 0; // the number of parts
};

struct Contrato {
    qint32 LocacaoId = 0;
    QString ContratoNumero;
    QDate Vencto1Aluguel;
    qint32 InquilinoId = 0;
    qint32 PlanoContaId = 0;   // the rental settings' account and department
    qint32 DepartamentoId = 0;
};

// The administration's current contract (DMA.cdsAdmLocacao), its current tenant and the rental
// settings' account and department.
Contrato ContratoDe(ModulosCliente &modulos);

// A part of the premium, to the cent (100,00 in 3: 33,33).
Currency Parte(const Apolice &apolice);
// The insurer's payable: the whole premium, its parts due VENCTO1ALUGUEL + (k + i) months.
ContaPagarGerada Seguradora(const Apolice &apolice, const Contrato &contrato);
// Why the policy cannot be booked as it is; empty when it can.
QString Recusa(const Apolice &apolice);

extern const QString ParcelaIndisponivel;

// Refuses a rent k that is settled or absent (a message, SilentAbort); then, in one transaction,
// apoliceAplicar (the policy row), the tenant's event and the insurer's payable.
void Renovar(TSM &sm, ModulosCliente &modulos, const Apolice &apolice, const Contrato &contrato, const std::function<void()> &apoliceAplicar);

} // namespace SeguroRenovacao

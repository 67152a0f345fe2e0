#pragma once

#include "client/rentals/alteracoes/RescisaoProporcional.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ClientDataSet;
class ModulosCliente;
class TSM;

// Ending a running rental before its term ("Rescindir Contrato"): the contract row of the
// administration (DMA.cdsAdmLocacao, current row, with the rescission's kind, date, penalty, reason
// and instalment mode) turns "Rescindido" and frees its property; its instalments are charged pro
// rata up to the date with a penalty (event 21) for tenant and owners, deleted with the payables
// closed at what was paid, or kept. Preparar asks and checks everything first; Executar then writes
// in the caller's server transaction, the contract and its instalments together.
namespace Rescisao {

extern const QString Proporcional; // "Calcular dias proporcionais"
extern const QString Apagar;       // "Apagar parcelas em aberto"
extern const QString Manter;       // "Manter todas as parcelas"
extern const QStringList Tipos;    // the kinds of rescission, in list order
extern const QStringList Modos;

struct Plano {
    qint32 LocacaoId = 0;
    qint32 AluguelId = 0; // the rent receivable
    QString Modo;
    bool ImovelLiberar = false;
    QString SiteDivulgar; // "Sim"/"Não" when the question was asked; empty otherwise
    std::optional<RescisaoProporcional::Aluguel> AluguelProporcional;
};

// The confirmation, the checks and the publication question, in that order; a refusal says why
// and ends the action (SilentAbort) with nothing written.
Plano Preparar(TSM &sm, ModulosCliente &modulos, ClientDataSet &contrato);
// Inside the caller's transaction: the contract row applied, then the instalment work of the mode.
void Executar(TSM &sm, ModulosCliente &modulos, ClientDataSet &contrato, const Plano &plano);

} // namespace Rescisao

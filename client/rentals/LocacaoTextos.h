/*
 * Keeps in one place the exact texts that serve both as stored values and as comparison keys. The
 * match is on the whole string, so changing an accent, a space or a bracket here makes contracts
 * already saved stop matching their rules.
 */
#pragma once

#include <QString>

// The texts the rental contract stores in its choice columns, compared by the schedule and the rules.
namespace LocacaoTextos {
inline const QString Sim = QStringLiteral("Sim");
inline const QString Nao = QStringLiteral("Não");

inline const QString TipoNormalMes = QStringLiteral("Normal (cobrar por mês)");
inline const QString TipoNormalAntecipado = QStringLiteral("Normal (aluguel antecipado)");
inline const QString TipoTemporadaMes = QStringLiteral("Temporada (cobrar por mês)");
// Selects the daily base of the owners' fees and exempts the contract from the limit on
// ReajusteApos.
inline const QString TipoTemporadaDia = QStringLiteral("Temporada (cobrar por dia)");

inline const QString ModoAdministrada = QStringLiteral("Locação administrada pela imobiliária");
inline const QString ModoNaoAdministrada = QStringLiteral("Locação não administrada (será retido 1º aluguel)");
inline const QString ModoImovelProprio = QStringLiteral("Imóvel próprio (administradora)");

inline const QString GarantiaDeposito = QStringLiteral("Depósito");
inline const QString DepositoReterHonorarios = QStringLiteral("Repassar e reter honorários de administração");
inline const QString DepositoNaoReterHonorarios = QStringLiteral("Repassar e não reter honorários de administração");
inline const QString DescontoDeposito = QStringLiteral("Desconto ref. Depósito");
} // namespace LocacaoTextos

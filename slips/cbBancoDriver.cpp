/*
 * Gives every bank operation a default body that throws OperacaoAusente, so a driver overrides
 * only what its bank has and a call to anything else ends in an exception, not in an empty result.
 */
#include "slips/cbBancoDriver.h"

QString TcbBancoDriver::GetNomeBanco() const
{
    throw OperacaoAusente{};
}

QString TcbBancoDriver::CalcularDigitoNossoNumero(const TcbTitulo &) const
{
    throw OperacaoAusente{};
}

QString TcbBancoDriver::GetCampoLivreCodigoBarra(const TcbTitulo &) const
{
    throw OperacaoAusente{};
}

void TcbBancoDriver::FormatarBoleto(TcbTitulo &, QString &, QString &, QString &, QString &) const
{
    throw OperacaoAusente{};
}

bool TcbBancoDriver::GerarRemessa(TcbCobranca &, QStringList &) const
{
    throw OperacaoAusente{};
}

bool TcbBancoDriver::LerRetorno(TcbCobranca &, const QStringList &) const
{
    throw OperacaoAusente{};
}

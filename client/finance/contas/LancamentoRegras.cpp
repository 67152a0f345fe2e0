/*
 * Pure functions over amounts, dates and account names, keeping no state between calls. Refusals
 * return the whole message for the user, or an empty string when the value may be used, so a
 * caller tests for emptiness. Amounts signed here can be summed as they are by the running
 * balance, money out lowering it.
 */
#include "client/finance/contas/LancamentoRegras.h"

#include "platform/core/BrFormat.h"

namespace LancamentoRegras {

namespace {
const QString Verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");
}

Currency ValorAssinado(Currency valor, Tipo tipo)
{
    // The typed sign goes first: -50 entered as Saida stays -50 and as Entrada becomes 50.
    const Currency absoluto = valor.isNegative() ? -valor : valor;
    switch (tipo) {
    case Tipo::Entrada:
        return absoluto;
    case Tipo::Saida:
        return -absoluto;
    case Tipo::Nenhum:
        break;
    }
    // With no type chosen the amount keeps the sign it came with.
    return valor;
}

Tipo TipoDoValor(Currency valor)
{
    // Zero counts as Entrada, as only amounts below zero are Saida.
    return valor.isNegative() ? Tipo::Saida : Tipo::Entrada;
}

QString DataRecusa(const QString &digitada, const QDate &data, const QDate &abertura, const QDate &hoje)
{
    const QString inicio = QStringLiteral("O valor '%1' inserido no campo 'Data' não é válido!").arg(digitada);
    if (!data.isValid())
        return inicio + QStringLiteral("\r\nValor nulo, em branco ou inválido.") + Verifique;
    // An account without a valid opening date skips this check, and the opening day itself is
    // accepted.
    if (abertura.isValid() && data < abertura)
        return inicio + QStringLiteral("\r\nA data é anterior a data de abertura da conta corrente.") + Verifique;
    if (data > hoje)
        return inicio + QStringLiteral("\r\nA data é superior a data de hoje '%1'.").arg(BrFormat::date(hoje)) + Verifique;
    return {};
}

QString TransferenciaRecusa(const QString &destino, const QString &origem)
{
    if (destino.isEmpty())
        return QStringLiteral("Nenhuma conta de destino para a transferência, foi escolhida.") + Verifique;
    if (destino == origem)
        return QStringLiteral("A conta de destino é a mesma de origem.") + Verifique;
    return {};
}

QString HistoricoSaida(const QString &destino)
{
    return QStringLiteral("Transf. p/a conta ") + destino;
}

QString HistoricoEntrada(const QString &origem)
{
    return QStringLiteral("Transf. da conta ") + origem.left(12);
}

QList<Currency> SaldosAnteriores(Currency inicial, const QList<Currency> &valores)
{
    QList<Currency> saldos;
    saldos.reserve(valores.size());
    Currency s = inicial;
    for (const Currency &v : valores) {
        // Stored before v is added: from 100, entries 50 and -30 give 100 and 150, and the closing
        // 120 is not returned.
        saldos.append(s);
        s += v;
    }
    return saldos;
}

} // namespace LancamentoRegras

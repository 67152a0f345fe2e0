/*
 * Turns a bank title's number into the form instalments carry, finds and confirms the instalment,
 * and judges whether the money allows booking. NumeroBusca's result goes to ChaveBusca, whose key
 * meets those Chaves made, and Corresponde confirms the candidates. Conferir's verdict then tells
 * EncargosRecebidos which charges to book. No state is kept between calls.
 */
#include "client/finance/retorno/ArquivoRetornoRegras.h"

namespace ArquivoRetornoRegras {

namespace {

// A text of zeros alone comes back empty, which Corresponde refuses.
QString semZerosEsquerda(const QString &texto)
{
    QString t = texto.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char('0'))
        ++i;
    return t.mid(i).trimmed();
}

} // namespace

QString NumeroBusca(const QString &banco, const QString &carteira, const QString &nossoNumero)
{
    QString nn = semZerosEsquerda(nossoNumero);
    if (banco == QLatin1String("399") && carteira.trimmed().compare(QLatin1String("CNR"), Qt::CaseInsensitive) == 0)
        nn.chop(3);
    // Bank 070's long numbers are cut to the agency's part; the bank's CNAB 400 return carries the
    // agency's six digits alone, which the cut would leave with one character at most.
    if (banco == QLatin1String("070") && nn.size() > 6) {
        // inicio counts from 1, hence the minus one. Twelve digits "123456789012" give inicio 2
        // and length 7, so "2345678"; ten digits give the first five.
        const qsizetype l = nn.size();
        const qsizetype inicio = std::max<qsizetype>(l - 10, 1);
        nn = nn.mid(inicio - 1, std::max<qsizetype>(l - 5, 0));
    }
    return nn;
}

bool Corresponde(const QString &banco, const QString &numero, const QString &documentoParcela)
{
    if (numero.isEmpty())
        return false;
    const QString doc = documentoParcela.trimmed();
    // The dash is compared too, so that 123 does not answer for "1234-5".
    if (doc.startsWith(numero + QLatin1Char('-'), Qt::CaseInsensitive))
        return true;
    if (banco == QLatin1String("399") && doc.compare(numero, Qt::CaseInsensitive) == 0)
        return true;
    if (banco == QLatin1String("748") && numero.size() <= 5 && doc.size() > 7 && doc.at(7) == QLatin1Char('-'))
        return doc.mid(2, 5) == numero.rightJustified(5, QLatin1Char('0'));
    return false;
}

QStringList Chaves(const QString &documentoParcela)
{
    const QString doc = documentoParcela.trimmed().toUpper();
    QStringList chaves{doc};
    const qsizetype traco = doc.indexOf(QLatin1Char('-'));
    // "2600123-4" gives the keys "2600123-4", "2600123" and "748:00123"; a leading dash adds no
    // empty key.
    if (traco > 0)
        chaves << doc.left(traco);
    if (doc.size() > 7 && doc.at(7) == QLatin1Char('-'))
        chaves << QStringLiteral("748:") + doc.mid(2, 5);
    return chaves;
}

QString ChaveBusca(const QString &banco, const QString &numero)
{
    // The condition must stay equal to bank 748's in Corresponde. Upper case is needed because a
    // hash lookup is exact while Corresponde ignores case.
    if (banco == QLatin1String("748") && numero.size() <= 5)
        return QStringLiteral("748:") + numero.rightJustified(5, QLatin1Char('0'));
    return numero.toUpper();
}

bool BonificacaoPerdida(const QDate &vencimento, const QDate &pagamento)
{
    if (!vencimento.isValid() || !pagamento.isValid() || pagamento <= vencimento)
        return false;
    const bool fimDeSemana = pagamento.dayOfWeek() == Qt::Monday
                             && (vencimento.dayOfWeek() == Qt::Saturday || vencimento.dayOfWeek() == Qt::Sunday);
    // Due Saturday and paid Monday is 2 days, so the bonus stays; the Monday after that is 9 days
    // and loses it.
    return vencimento.daysTo(pagamento) >= 3 || !fimDeSemana;
}

Conferencia Conferir(const Valores &v, Currency semEncargos, Currency comEncargos, Currency encargosLinha, bool tolerancia)
{
    // A payer who paid something else than what was received is never booked on a guess.
    if (!v.pago.isZero() && v.pago.roundedToCents() != v.recebido().roundedToCents())
        return Conferencia::Recusada;
    const Currency liquido = v.liquido().roundedToCents();
    if (liquido == semEncargos.roundedToCents()) {
        if (v.encargos.roundedToCents() == encargosLinha.roundedToCents())
            return Conferencia::Exata;
        if (tolerancia)
            return Conferencia::Tolerada;
    }
    // Also reached when charges differ without tolerance: a row of 950 without charges, paid 950
    // plus 20, has equal totals and passes here.
    if (liquido == comEncargos.roundedToCents())
        return Conferencia::PeloTotal;
    return Conferencia::Recusada;
}

Currency EncargosRecebidos(Conferencia conferencia, const Valores &v, Currency encargosLinha)
{
    // A row of 1000 with charges of 30, reported as 1030 plus 5, books 35.
    return conferencia == Conferencia::PeloTotal ? encargosLinha + v.encargos : v.encargos;
}

} // namespace ArquivoRetornoRegras

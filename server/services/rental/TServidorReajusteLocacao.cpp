/*
 * Re-prices the open instalments of one rental by an exact decimal factor, or divides them back on
 * a cancel. LinhasReajustar parses the factor, then writes inside one TransacaoLocacao call:
 * receivable documents first, then payable ones, then the owners' fee lines, which depend on the
 * new payable values. linhasLer loads a document's lines, novoValor prices each changed one, and
 * the sum of all its lines, changed or not, becomes the document's total. The passes share
 * impostoRemovido, so that withholding lines are deleted once per number, and taxas, which carries
 * the changed payable numbers to the fee step.
 */
#include "server/services/rental/TServidorReajusteLocacao.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/Reader.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/TaxaAdministracao.h"
#include "server/services/rental/ComandosLocacao.h"

#include <QSet>
#include <algorithm>

namespace {

// An exact decimal factor: digits and how many of them are decimals.
struct Fator {
    // "1,005" is held as 1005 with casas 3, so no binary fraction ever enters the arithmetic.
    __int128 digitos = 0;
    int casas = 0;
};

// Comma and dot both mark the decimals, so thousands separators do not work: "1.000,5" fails at
// its second mark. A sign, an inner space or a 19th decimal is refused too.
Fator fatorLer(const QString &texto)
{
    Fator f;
    bool decimais = false;
    for (const QChar ch : texto.trimmed()) {
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
            if (decimais)
                throw AppError(QStringLiteral("\"%1\" não é um fator de reajuste válido.").arg(texto));
            decimais = true;
        } else if (ch.isDigit() && f.casas < 18) {
            f.digitos = f.digitos * 10 + ch.digitValue();
            if (decimais)
                ++f.casas;
        } else {
            throw AppError(QStringLiteral("\"%1\" não é um fator de reajuste válido.").arg(texto));
        }
    }
    // An empty text ends here as well as a written zero. A zero factor would wipe out the rents on
    // an adjustment and be the divisor on a cancel.
    if (f.digitos == 0)
        throw AppError(QStringLiteral("\"%1\" não é um fator de reajuste válido.").arg(texto));
    return f;
}

// Gives 1 for n = 0, the case of a factor without decimals. fatorLer stops at 18 decimals, so the
// power itself fits easily in 128 bits.
__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero (b > 0).
qint64 dividirArredondando(__int128 a, __int128 b)
{
    // Integer division truncates toward zero and the remainder takes the sign of a, so the
    // correction steps away from zero: for -25 / 10, q is -2 and r is -5, 5 * 2 reaches 10, and
    // the result is -3.
    __int128 q = a / b;
    const __int128 r = a % b;
    if ((r < 0 ? -r : r) * 2 >= b)
        q += a < 0 ? -1 : 1;
    return qint64(q);
}

// The amount multiplied by the factor (divided by it on a cancel), to the cent.
Currency novoValor(Currency valor, const Fator &f, bool cancelar)
{
    // raw is in ten-thousandths: cents = raw / 100.
    const qint64 centavos = cancelar ? dividirArredondando(__int128(valor.raw()) * potencia10(f.casas), f.digitos * 100)
                                     : dividirArredondando(__int128(valor.raw()) * f.digitos, potencia10(f.casas) * 100);
    // With factor "1,005", 1000.00 has raw 10,000,000; times 1005 and divided by 1000 * 100 that
    // is 100,500 cents, or 1005.00. The cancel takes raw 10,050,000 times 1000, divided by 1005 *
    // 100, back to 100,000 cents.
    return Currency::fromCents(centavos);
}

// One instalment as read before any change. Only an ok of "Não" makes it aberta; any other text
// keeps it out of the adjustment.
struct Linha {
    qint32 id = 0;
    int parcela = 0;
    Currency valor;
    QDate vencimento;
    bool aberta = false;
    bool liberada = false;
};

// tabela is the singular name, from which both the instalment table and its document column are
// built. It goes into the SQL as text, not as a parameter, so pass only fixed names from the code.
QList<Linha> linhasLer(Connection &c, const QString &tabela, qint32 documento)
{
    // Receivables select ok a second time in place of repasseliberado. That keeps the column
    // positions equal for both tables, and liberada stays false for receivables.
    const bool pagar = tabela == QLatin1String("contapagar");
    Reader r = c.query(QStringLiteral("SELECT id, parcela, valorparcela, vencimento, ok, %1 FROM %2_parcelas WHERE %2_id = :d ORDER BY parcela")
                           .arg(pagar ? QStringLiteral("repasseliberado") : QStringLiteral("ok"), tabela),
                       {{QStringLiteral("d"), documento}});
    QList<Linha> linhas;
    while (r.next())
        linhas.append({r.value(0).toInt(), r.value(1).toInt(), r.currency(QStringLiteral("valorparcela")), r.value(3).toDate(),
                       r.value(4).toString() == QStringLiteral("Não"), pagar && r.value(5).toString() == QStringLiteral("Sim")});
    return linhas;
}

FieldDef campo(const char *nome, FieldType tipo, int tamanho = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(nome);
    f.type = tipo;
    f.size = tamanho;
    return f;
}

} // namespace

DataPacket TServidorReajusteLocacao::LinhasReajustar(qint32 LocacaoId, QString Fator, qint32 Primeira, bool Cancelar, bool Bonificacao,
                                                     bool ImpostoCalcular, qint32 RepasseDias)
{
    // Parsed before the transaction starts, so a bad factor is refused with nothing written. The
    // parameter Fator hides the type of that name, hence the leading "::".
    const ::Fator fator = fatorLer(Fator);
    Connection &c = ConexaoLocacao();
    const QVariantMap locacao{{QStringLiteral("l"), LocacaoId}};
    DataPacket impostos;
    // The rows appended in the payable pass are positional, so their values must keep this order.
    impostos.fields = {campo("PROPRIETARIO_ID", FieldType::Integer), campo("PARCELA", FieldType::Integer), campo("VENCIMENTO", FieldType::Date),
                       campo("VALORPARCELA", FieldType::Currency),     campo("PORCENTAGEM", FieldType::Float),  campo("TAXAADMINISTRACAO", FieldType::Float),
                       campo("CPFCNPJ", FieldType::String, 50),        campo("NOMERAZAO", FieldType::String, 50)};
    // Taken once, so that every line is compared with the same year.
    const int anoAtual = Clock::today().year();
    TransacaoLocacao([&] {
        // The withholding documents of the rental, both sides, read once: their lines go by document
        // and number (a sub-select in the DELETE makes Firebird visit every instalment of the agency).
        QList<std::pair<QString, qint32>> impostoDocumentos;
        for (const QString &t : {QStringLiteral("contareceber"), QStringLiteral("contapagar")})
            for (Reader r = c.query(QStringLiteral("SELECT id FROM %1s WHERE locacao_id = :l AND locacao_evento_id = 18").arg(t), locacao);
                 r.next();)
                impostoDocumentos.append({t, r.value(0).toInt()});
        // Both passes ask for the same numbers, and several documents can share one; the set makes
        // every request after the first do nothing.
        QSet<int> impostoRemovido;
        const auto impostoExcluir = [&](int numero) {
            if (impostoRemovido.contains(numero))
                return;
            impostoRemovido.insert(numero);
            for (const auto &[t, documento] : std::as_const(impostoDocumentos))
                c.execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id = :d AND parcela = :parcela").arg(t),
                          {{QStringLiteral("d"), documento}, {QStringLiteral("parcela"), numero}});
        };
        const auto linhaGravar = [&](const QString &tabela, const Linha &l, Currency valor) {
            c.execute(QStringLiteral("UPDATE %1_parcelas SET valorparcela = :v WHERE id = :id").arg(tabela),
                      {{QStringLiteral("v"), Dinheiro(valor)}, {QStringLiteral("id"), l.id}});
        };
        const auto totalGravar = [&](const QString &tabela, qint32 documento, Currency total) {
            c.execute(QStringLiteral("UPDATE %1s SET valor = :v WHERE id = :id").arg(tabela),
                      {{QStringLiteral("v"), Dinheiro(total)}, {QStringLiteral("id"), documento}});
        };

        // The rents and, with the bonus, the bonus lines.
        QList<std::pair<qint32, bool>> receber; // document, of an event
        for (Reader r = c.query(QStringLiteral("SELECT id, locacao_evento_id FROM contarecebers WHERE locacao_id = :l "
                                               "AND ((tiporeceita = 'LOCACAO') OR (locacao_evento_id = 2)) ORDER BY id"),
                                locacao);
             r.next();)
            receber.append({r.value(0).toInt(), !r.value(1).isNull()});
        for (const auto &[documento, deEvento] : std::as_const(receber)) {
            // Without Bonificacao a document tied to an event is skipped whole: neither its lines
            // nor its total are written.
            if (deEvento && !Bonificacao)
                continue;
            Currency total;
            // Settled lines and those below Primeira keep their value but still enter the total:
            // with Primeira 13, instalments 1 to 12 are added as they stand.
            for (const Linha &l : linhasLer(c, QStringLiteral("contareceber"), documento)) {
                Currency v = l.valor;
                if (l.aberta && l.parcela >= Primeira) {
                    // Happens for each changed receivable line whatever ImpostoCalcular says,
                    // unlike the call in the payable pass.
                    impostoExcluir(l.parcela);
                    v = novoValor(v, fator, Cancelar);
                    linhaGravar(QStringLiteral("contareceber"), l, v);
                }
                total += v;
            }
            totalGravar(QStringLiteral("contareceber"), documento, total);
        }

        // The owners' payouts, the beneficiaries' shares and, with the bonus, the owners' bonus lines.
        struct Pagar {
            qint32 id = 0;
            // Kept apart from evento because a null locacao_evento_id reads there as 0.
            bool deEvento = false;
            int evento = 0;
            bool repasse = false;
            QVariantList dono; // PROPRIETARIO_ID, PORCENTAGEM, TAXAADMINISTRACAO, CPFCNPJ, NOMERAZAO
        };
        QList<Pagar> pagar;
        // The left joins keep documents that have no owner or no share in the property; their
        // percentage and fee then read as 0.
        for (Reader r = c.query(
                 QStringLiteral("SELECT contapagars.id, tipodespesa, locacao_evento_id, contapagars.proprietario_id, "
                                "imovel_partilhas.porcentagem, imovel_partilhas.taxaadministracao, COALESCE(proprietarios.cpfcnpj, '') AS cpfcnpj, "
                                "proprietarios.nomerazao FROM contapagars INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id "
                                "LEFT JOIN proprietarios ON proprietarios.id = contapagars.proprietario_id "
                                "LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = locacaos.imovel_id "
                                "AND imovel_partilhas.proprietario_id = contapagars.proprietario_id "
                                "WHERE contapagars.locacao_id = :l AND ((tipodespesa = 'REPASSE') OR (locacao_evento_id = 2) "
                                "OR (locacao_evento_id = 19) OR (tipodespesa = 'BENEFICIARIO')) ORDER BY contapagars.id"),
                 locacao);
             r.next();)
            pagar.append({r.value(0).toInt(), !r.value(2).isNull(), r.value(2).toInt(), r.value(1).toString() == QLatin1String("REPASSE"),
                          {r.value(3), r.value(4).toDouble(), r.value(5).toDouble(), r.value(6).toString(), r.value(7).toString()}});
        QSet<int> taxas; // instalment numbers whose fee lines follow the new values
        for (const Pagar &p : std::as_const(pagar)) {
            // Event 19 is adjusted with or without Bonificacao; documents of other events need it.
            if (p.deEvento && p.evento != 19 && !Bonificacao)
                continue;
            Currency total;
            // Pairs the line as it was read with its new amount, since l.valor still holds the old
            // one.
            QList<std::pair<Linha, Currency>> alteradas;
            for (const Linha &l : linhasLer(c, QStringLiteral("contapagar"), p.id)) {
                Currency v = l.valor;
                // A payout already released for payment keeps the value it was released with.
                if (l.aberta && l.parcela >= Primeira && !(Cancelar && !p.deEvento && l.liberada)) {
                    v = novoValor(v, fator, Cancelar);
                    linhaGravar(QStringLiteral("contapagar"), l, v);
                    alteradas.append({l, v});
                    // Any changed payable line counts here, a beneficiary's too. Numbers where no
                    // payable line changed never reach the fee step.
                    taxas.insert(l.parcela);
                }
                total += v;
            }
            // A payout document without instalments also totals zero and stops here. Lines have
            // already been updated by now, so the refusal relies on the exception leaving the
            // transaction block.
            if (!p.deEvento && p.repasse && total.isZero())
                throw AppError(QStringLiteral("Não foi possível fazer o reajuste, pois foi\r\nadicionado manualmente parcelas neste contrato."));
            totalGravar(QStringLiteral("contapagar"), p.id, total);
            // Only REPASSE documents can add rows to the result; other payable documents are
            // finished once their total is stored.
            if (!p.repasse || !ImpostoCalcular)
                continue;
            // An adjustment looks at the due date less RepasseDias: with 5 days, a line due on 3
            // January falls on 29 December and counts for the year before. A cancel takes every
            // changed line, whatever its year.
            for (const auto &[l, novo] : std::as_const(alteradas))
                if (Cancelar || l.vencimento.addDays(-RepasseDias).year() == anoAtual) {
                    // Usually done already by the receivable pass, but still needed where the
                    // payout changed and the rent line of that number did not, for instance
                    // because it was settled.
                    impostoExcluir(l.parcela);
                    // A missing owner stays null instead of turning into id 0. The amount is the
                    // new one, as the withholding is worked out on it.
                    impostos.rows.append({p.dono[0].isNull() ? QVariant() : QVariant(p.dono[0].toInt()), l.parcela, l.vencimento,
                                          QVariant::fromValue(novo), p.dono[1], p.dono[2], p.dono[3], p.dono[4]});
                }
        }

        // Each owner's fee line of an instalment once, after every payout of that number has its value,
        // at the fee the contract set for the owner's share (the register's default only for a share
        // without one): the default is often empty, and the adjusted year would go without its fee.
        QList<std::pair<qint32, double>> donos;
        // An owner with neither fee set reads as 0 and is still passed on to the recalculation.
        for (Reader r = c.query(QStringLiteral("SELECT imovel_partilhas.proprietario_id, "
                                               "COALESCE(imovel_partilhas.taxaadministracao, proprietarios.taxalocacao) FROM proprietarios "
                                               "INNER JOIN imovel_partilhas ON imovel_partilhas.proprietario_id = proprietarios.id "
                                               "INNER JOIN locacaos ON locacaos.imovel_id = imovel_partilhas.imovel_id WHERE locacaos.id = :l"),
                                locacao);
             r.next();)
            donos.append({r.value(0).toInt(), r.value(1).toDouble()});
        // QSet has no defined order; sorting makes the fee step run through the instalments in
        // ascending number.
        QList<int> numeros(taxas.cbegin(), taxas.cend());
        std::sort(numeros.begin(), numeros.end());
        for (const int numero : std::as_const(numeros))
            for (const auto &[dono, taxa] : std::as_const(donos))
                TaxaAdministracaoRecalcular(c, ValorReal(taxa), LocacaoId, dono, numero);
    });
    // Without ImpostoCalcular the packet still carries its field list, but no rows.
    return impostos;
}

void TServidorReajusteLocacao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorReajusteLocacao;
    // Callers need the right to change data on the AdministracaoLocacao screen, for a cancel as
    // much as for an adjustment.
    registro.registerClass<T>(nome).method(QStringLiteral("LinhasReajustar"), &T::LinhasReajustar,
                                           Direito(TelasSistema::AdministracaoLocacao, Direito::Acao::Alteracao));
}

/*
 * Builds the cheque query in a Firebird and a MySQL form, and merges its rows into cheques.
 * ConsultaDefinir sets the fixed columns, joins and order once; CondicoesDefinir then rewrites the
 * conditions for each run and needs the query the former created. Agrupar works on plain values
 * only: the extra amount comes through a callback and today's date as an argument, so it touches
 * neither data set nor clock.
 */
#include "client/documents/ChequeLista.h"

#include "common/MelroSqlConstrutor.h"

#include <QHash>
#include <algorithm>

namespace ChequeLista {

namespace {

// The payee's name, by whichever person key the payable has.
const QStringList SelectPessoa{
    QStringLiteral("SELECT "),
    QStringLiteral("  CASE "),
    QStringLiteral("    WHEN corretor_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM corretors WHERE id = cp.corretor_id)"),
    QStringLiteral("    WHEN inquilinocomprador_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM inquilinocompradors WHERE id = cp.inquilinocomprador_id)"),
    QStringLiteral("    WHEN proprietario_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM proprietarios WHERE id = cp.proprietario_id)"),
    QStringLiteral("    WHEN precadastro_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM precadastros WHERE id = cp.precadastro_id)"),
    QStringLiteral("    WHEN outro_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM outros WHERE id = cp.outro_id)"),
    QStringLiteral("  WHEN fiadoravalista_id IS NOT NULL THEN"),
    QStringLiteral("    (SELECT nomerazao FROM fiadoravalistas WHERE id = cp.fiadoravalista_id)"),
    QStringLiteral("END AS nomerazao"),
    QStringLiteral(", corretor_id, fiadoravalista_id, inquilinocomprador_id"),
    QStringLiteral(", outro_id, precadastro_id, proprietario_id, (valorparcela + "),
    QStringLiteral("COALESCE(diferenca, 0) + COALESCE(multa, 0) + COALESCE(juros, 0) + "),
    QStringLiteral("COALESCE(atualizacaomonetaria, 0) + COALESCE(cpmf, 0) + "),
    QStringLiteral("COALESCE(retencaohonorario, 0) + COALESCE(despesaoutra, 0)) AS valorparcela"),
    QStringLiteral(", cp.locacao_id, cpdet.parcela , documentoparcela, vencimento, documento"),
};

// The owner's first and second bank account: Firebird skips with FIRST/SKIP, MySQL with LIMIT.
QStringList contas(bool firebird)
{
    // Builds one column as a subquery on the owner's accounts. For "agencia" of the second account
    // Firebird gets "SELECT FIRST 1 SKIP 1 agencia ..." and MySQL "... LIMIT 1, 1", where the
    // first number is the offset. ORDER BY id keeps the columns of one account on the same row; an
    // owner without that account gives NULL.
    const auto conta = [firebird](const QString &coluna, bool segunda, const QString &nome) {
        const QString de = QStringLiteral(" FROM proprietario_contabancarias WHERE proprietario_id = proprietarios.id ORDER BY id");
        if (firebird)
            return QStringLiteral(", (SELECT %1 %2%3) AS %4")
                .arg(segunda ? QStringLiteral("FIRST 1 SKIP 1") : QStringLiteral("FIRST 1"), coluna, de, nome);
        return QStringLiteral(", (SELECT %1%2 LIMIT %3, 1) AS %4").arg(coluna, de, segunda ? QStringLiteral("1") : QStringLiteral("0"), nome);
    };
    const QString banco = firebird ? QStringLiteral("(select nome from bancos where id = banco_id)")
                                   : QStringLiteral("(SELECT nome FROM bancos WHERE id = banco_id)");
    // The "corrente" and "poupanca" aliases mean first and second account by id; no account type
    // is tested. The last entry reads the bank account linked to the instalment itself, and its
    // bancos.nome is the name Agrupar may use as payee.
    return {conta(QStringLiteral("favorecidonome"), false, QStringLiteral("favorecidocorrente")),
            conta(banco, false, QStringLiteral("bancocorrente")),
            conta(QStringLiteral("agencia"), false, QStringLiteral("agenciacorrente")),
            conta(QStringLiteral("conta"), false, QStringLiteral("contacorrente")),
            conta(QStringLiteral("favorecidonome"), true, QStringLiteral("favorecidopoupanca")),
            conta(banco, true, QStringLiteral("bancopoupanca")),
            conta(QStringLiteral("agencia"), true, QStringLiteral("agenciapoupanca")),
            conta(QStringLiteral("conta"), true, QStringLiteral("contapoupanca")),
            QStringLiteral(", bancos.nome, contacorrentes.conta, contacorrentes.agencia ")};
}

// Adds the same text to both dialects, so a condition passed here must be valid in Firebird and
// MySQL alike.
void condicao(TQuery &consulta, const QString &texto)
{
    consulta.Where_Firebird().Add(texto, QStringLiteral("AND"));
    consulta.Where_MySQL().Add(texto, QStringLiteral("AND"));
}

} // namespace

void ConsultaDefinir(TMelroSqlConstrutor &construtor)
{
    // Reuses the first query if there is one, so calling this again overwrites the definition
    // instead of adding a second query.
    TQuery &consulta = construtor.Querys().Count() > 0 ? construtor.Querys().Items(0) : construtor.Querys().Add();
    consulta.Select_Firebird() = SelectPessoa + contas(true);
    consulta.Select_MySQL() = SelectPessoa + contas(false);
    // The joins are nested, so the ON clauses close them from the inside out: the first belongs to
    // proprietarios, the last to bancos. Their order can't be changed freely. The result matches
    // the MySQL chain below: an instalment with its payable is kept even when it has no bank
    // account or owner.
    consulta.From_Firebird() = {QStringLiteral("FROM bancos RIGHT JOIN contacorrentes RIGHT JOIN contapagar_parcelas cpdet "),
                                QStringLiteral("INNER JOIN contapagars cp LEFT JOIN proprietarios "),
                                QStringLiteral("ON proprietarios.id = cp.proprietario_id "),
                                QStringLiteral("ON cpdet.contapagar_id = cp.id "),
                                QStringLiteral("ON contacorrentes.id = cpdet.contacorrente_id "),
                                QStringLiteral("ON bancos.id = contacorrentes.banco_id ")};
    consulta.From_MySQL() = {QStringLiteral("FROM bancos RIGHT JOIN contacorrentes "),
                             QStringLiteral("ON bancos.id = contacorrentes.banco_id "),
                             QStringLiteral("RIGHT JOIN contapagar_parcelas cpdet "),
                             QStringLiteral("ON contacorrentes.id = cpdet.contacorrente_id "),
                             QStringLiteral("INNER JOIN contapagars cp "),
                             QStringLiteral("ON cpdet.contapagar_id = cp.id "),
                             QStringLiteral("LEFT JOIN proprietarios "),
                             QStringLiteral("ON proprietarios.id = cp.proprietario_id ")};
    construtor.OrderBy_Firebird() = {QStringLiteral("ORDER BY documentoparcela DESC")};
    construtor.OrderBy_MySQL() = {QStringLiteral("ORDER BY documentoparcela DESC")};
}

void CondicoesDefinir(TMelroSqlConstrutor &construtor, const QString &numero, bool comPeriodo, bool porPagamento)
{
    TQuery &consulta = construtor.Querys().Items(0);
    // Cleared first, otherwise the conditions of successive runs would pile up.
    consulta.Where_Firebird().Clear();
    consulta.Where_MySQL().Clear();
    condicao(consulta, QStringLiteral("ok = 'Não'"));
    condicao(consulta, QStringLiteral("(tipodespesa = 'REPASSE' OR tipodespesa = 'CORRETAGEM' OR tipodespesa = 'INDICACAO'"
                                      " OR tipodespesa = 'CAPTACAO' OR (tipodespesa IS NULL)) "));
    condicao(consulta, QStringLiteral("operacao = 'Cheque'"));
    // Only the presence of a number matters here; the caller must bind :DOCUMENTOPARCELA when it
    // is given. Otherwise instalments without a cheque number, null or empty, are left out.
    condicao(consulta, numero.isEmpty() ? QStringLiteral("documentoparcela IS NOT NULL AND documentoparcela <> ''")
                                        : QStringLiteral("documentoparcela = :DOCUMENTOPARCELA"));
    // The flag chooses payment date or due date; BETWEEN includes both end dates.
    if (comPeriodo)
        condicao(consulta, porPagamento ? QStringLiteral("datapagto BETWEEN :DATAINICIAL AND :DATAFINAL")
                                        : QStringLiteral("vencimento BETWEEN :DATAINICIAL AND :DATAFINAL"));
}

QList<Cheque> Agrupar(const QList<ChequeParcela> &parcelas, const std::function<Currency(const ChequeParcela &)> &eventoValor,
                      const QDate &hoje)
{
    QList<Cheque> cheques;
    // Maps a number to its index in the list, not to a reference, because growing the list can
    // move its elements.
    QHash<QString, qsizetype> porNumero;
    for (const ChequeParcela &r : parcelas) {
        const auto achado = porNumero.constFind(r.DocumentoParcela);
        const bool novo = achado == porNumero.cend();
        // The index is stored before the cheque is appended, so size() is already right: with two
        // cheques listed, the new one gets index 2. The insert can invalidate achado, which is
        // therefore read only when the number was found.
        if (novo)
            porNumero.insert(r.DocumentoParcela, cheques.size());
        Cheque &c = novo ? cheques.emplaceBack() : cheques[*achado];
        c.Ok = QStringLiteral("Não");
        c.Valor += r.ValorParcela;
        if (!r.LocacaoId.isNull() && r.LocacaoId.isValid())
            c.Valor += eventoValor(r);
        // Each row overwrites the bank data, so the last one decides. The first account is used if
        // it has an account number, otherwise the second, even if that is empty.
        if (!r.ContaCorrente.isEmpty()) {
            c.Banco = r.BancoCorrente;
            c.Agencia = r.AgenciaCorrente;
            c.Conta = r.ContaCorrente;
        } else {
            c.Banco = r.BancoPoupanca;
            c.Agencia = r.AgenciaPoupanca;
            c.Conta = r.ContaPoupanca;
        }
        // The first row with a name sets the payee: holder of the first account, then of the
        // second, then the person's name. A later row agrees if any of its three names matches, so
        // "Ana" stays when the row has "Ana" only as second holder.
        if (c.Nominal.isEmpty()) {
            c.Nominal = !r.FavorecidoCorrente.isEmpty()   ? r.FavorecidoCorrente
                        : !r.FavorecidoPoupanca.isEmpty() ? r.FavorecidoPoupanca
                                                          : r.NomeRazao;
        } else if (c.Nominal != r.FavorecidoCorrente && c.Nominal != r.FavorecidoPoupanca && c.Nominal != r.NomeRazao) {
            // One number for different payees: made out to the bank that pays it.
            if (!r.Nome.isEmpty())
                c.Nominal = r.Nome;
            c.Banco.clear();
            c.Agencia.clear();
            c.Conta.clear();
        }
        // Equal due dates are kept, while differing ones give today: 10 and 15 March yield hoje,
        // and a third row can't change that back. A missing date is filled by the next row that
        // has one.
        if (!c.Data.isValid())
            c.Data = r.Vencimento;
        else if (c.Data != r.Vencimento)
            c.Data = hoje;
        // A document can be named only while the cheque covers a single instalment; the second row
        // blanks it.
        c.Documento = novo ? r.Documento : QString();
        c.Numero = r.DocumentoParcela;
    }
    // Numbers are compared as text, so "10" comes before "9".
    std::stable_sort(cheques.begin(), cheques.end(), [](const Cheque &a, const Cheque &b) { return a.Numero < b.Numero; });
    return cheques;
}

} // namespace ChequeLista

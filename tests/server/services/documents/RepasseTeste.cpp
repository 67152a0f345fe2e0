/*
 * Creates payables and receivables of owners, runs the payout job on them and reads its choices
 * and columns from the repasses table. The job is started under sessaoNome(), and selecionados()
 * filters by that same name, so it sees the rows of this session's run.
 */
#include "tests/server/services/documents/RepasseTeste.h"

#include <QElapsedTimer>

namespace {

const QString Classe = QStringLiteral("TServidorRelatorioRepasse.");

} // namespace

void RepasseTeste::pagavelCriar(qint32 id, const QDate &vencimento, const QString &valor, const QVariantMap &documento,
                                const QVariantMap &parcela)
{
    // `documento` adds to the payable and `parcela` to its instalment, while `valor` goes into
    // both rows. A test that passes another amount in just one of the maps makes the two differ.
    inserir("contapagars", com({{"id", id},
                                {"documento", QStringLiteral("REP-%1").arg(id)},
                                {"dataemissao", QDate(2026, 1, 5)},
                                {"datacompetencia", QDate(2026, 1, 5)},
                                {"parcelamento_id", 1},
                                {"valor", valor},
                                {"status", "Pendente"},
                                {"proprietario_id", 1},
                                {"tipodespesa", "REPASSE"}},
                               documento));
    inserir("contapagar_parcelas", com({{"id", id},
                                        {"contapagar_id", id},
                                        {"parcela", 1},
                                        {"valorparcela", valor},
                                        {"vencimento", vencimento},
                                        {"ok", "Não"},
                                        {"repasseliberado", "Sim"}},
                                       parcela));
}

void RepasseTeste::recebivelProprietarioCriar(qint32 id, qint32 proprietario, const QDate &vencimento, const QString &valor,
                                              const QString &repasseOpcao, const QVariantMap &parcela)
{
    // The debtor here is an owner: proprietario_id is set and no tenant, rental or sale is linked.
    // `repasseOpcao` belongs to the receivable, whereas `parcela` touches the instalment only.
    inserir("contarecebers", {{"id", id},
                              {"documento", QStringLiteral("PROP-%1").arg(id)},
                              {"dataemissao", QDate(2026, 1, 5)},
                              {"datacompetencia", QDate(2026, 1, 5)},
                              {"parcelamento_id", 1},
                              {"valor", valor},
                              {"status", "Pendente"},
                              {"proprietario_id", proprietario},
                              {"repasseopcao", repasseOpcao}});
    inserir("contareceber_parcelas",
            com({{"id", id}, {"contareceber_id", id}, {"parcela", 1}, {"valorparcela", valor}, {"vencimento", vencimento}, {"ok", "Não"}}, parcela));
}

qint32 RepasseTeste::repassePreparar(const QVariantMap &parametros)
{
    return trabalhoPreparar(Classe, parametros);
}

QString RepasseTeste::repasseExecutar(const QVariantMap &parametros)
{
    // Preparation is part of this call, so a test needs no repassePreparar before it.
    return trabalhoExecutar(Classe, parametros, sessaoNome());
}

QSet<qint32> RepasseTeste::selecionados()
{
    // A set drops order and repeats: an instalment with two rows counts once, and comparisons need
    // no sorting.
    QSet<qint32> ids;
    Reader r = banco().query(QStringLiteral("SELECT contareceberpagar_parcela_id FROM repasses WHERE sessao = :s"), {{"s", sessaoNome()}});
    while (r.next())
        ids.insert(r.value(0).toInt());
    return ids;
}

QVariant RepasseTeste::repasse(const QString &nome, qint32 parcela)
{
    // A column name cannot be bound as a parameter, so `nome` is written into the statement and
    // must be a column of repasses. The row is found by instalment id alone, so payables and
    // receivables in one test need distinct ids.
    return valor(QStringLiteral("SELECT %1 FROM repasses WHERE contareceberpagar_parcela_id = :p").arg(nome), {{"p", parcela}});
}

QString RepasseTeste::texto(const QString &nome, qint32 parcela)
{
    const QVariant v = repasse(nome, parcela);
    // Text columns may arrive as bytes; these are decoded as UTF-8 so accented letters compare
    // correctly. Other types use their usual conversion, and a null gives an empty text.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

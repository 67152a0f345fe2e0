/*
 * Seeds rentals, shares, owner payouts and sales, runs the declaration job over them and turns the
 * rows it leaves in dimobs into short texts a test can compare. The session name ties the steps
 * together: it is given to Processar when the job starts and then selects the rows to read back.
 */
#include "tests/server/services/documents/DimobTeste.h"

#include "tests/support/LinhasFinanceiras.h"

#include <QElapsedTimer>

namespace {

const QString Classe = QStringLiteral("TServidorRelatorioDimob.");

} // namespace

void DimobTeste::locacaoSemPartilhas(qint32 id, qint32 imovel, const QVariantMap &campos)
{
    // The closing 0 asks for no shares, where the default is one, so a test can set its own
    // percentages through partilhaCriar.
    locacaoCriar(id, imovel, com({{"garantiameses", 0}, {"modorepasselocacao", "Depósito"}, {"repassarbonificacao", "Sim"}}, campos), 0);
}

void DimobTeste::partilhaCriar(qint32 imovel, qint32 proprietario, double porcentagem)
{
    // The id is built from both keys: property 12 and owner 2 give 122. It stays unique while
    // owner ids are below 10; property 1 with owner 12 would give 22, the same as property 2 with
    // owner 2.
    inserir("imovel_partilhas", {{"id", imovel * 10 + proprietario}, {"imovel_id", imovel}, {"proprietario_id", proprietario}, {"porcentagem", porcentagem}});
}

// The due date follows from the instalment number: 1 falls on 10 February 2026 and 12 on 10
// January 2027. A valid `evento` alone decides between the two expense types.
void DimobTeste::repasseCriar(qint32 id, qint32 locacao, qint32 proprietario, qint32 parcela, const QString &valor,
                              const QVariantMap &campos, const QVariant &evento)
{
    ::documentoCriar(banco(), "contapagars", id,
                     {{"documento", QStringLiteral("REP-%1").arg(id)},
                      {"valor", valor},
                      {"locacao_id", locacao},
                      {"proprietario_id", proprietario},
                      {"tipodespesa", evento.isValid() ? QStringLiteral("EVENTO") : QStringLiteral("REPASSE")},
                      {"locacao_evento_id", evento}});
    ::parcelaCriar(banco(), "contapagar_parcelas", id, id,
                   com({{"parcela", parcela}, {"valorparcela", valor}, {"vencimento", QDate(2026, 1, 10).addMonths(parcela)}}, campos));
}

void DimobTeste::vendaCriar(qint32 id, qint32 imovel, const QVariantMap &campos, const QList<std::pair<qint32, double>> &porcentagens)
{
    imovelCriar(imovel, {{"cep", "80020-000"}, {"complemento", "Casa 2"}});
    inserir("vendas", com({{"id", id}, {"imovel_id", imovel}, {"contratonumero", 9000 + id}}, campos));
    inserir("venda_compradors", {{"id", id}, {"venda_id", id}, {"inquilinocomprador_id", 1}});
    // An empty list leaves the property without shares.
    for (const auto &[proprietario, porcentagem] : porcentagens)
        partilhaCriar(imovel, proprietario, porcentagem);
}

qint32 DimobTeste::declaracaoPreparar(const QVariantMap &parametros)
{
    return trabalhoPreparar(Classe, parametros);
}

QString DimobTeste::declaracaoExecutar(const QVariantMap &parametros)
{
    return trabalhoExecutar(Classe, parametros, sessaoNome());
}

QStringList DimobTeste::declaracoes()
{
    QStringList linhas;
    Reader r = banco().query(QStringLiteral("SELECT * FROM dimobs WHERE sessao = :sessao"), {{"sessao", sessaoNome()}});
    while (r.next()) {
        // A null owner adds no text but keeps both separators, so two spaces then stand between
        // kind and name.
        QString linha = r.value(QStringLiteral("numerocontrato")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("tiponegocio")).toString().trimmed()
                        + QLatin1Char(' ')
                        + (r.value(QStringLiteral("proprietario_id")).isNull() ? QString() : r.value(QStringLiteral("proprietario_id")).toString())
                        + QLatin1Char(' ')
                        + r.value(QStringLiteral("nomeproprietario")).toString();
        for (const auto &[prefixo, coluna] : {std::pair{"v", "valormes"}, std::pair{"c", "valorcomissaomes"}, std::pair{"i", "valorimposto"}})
            for (int m = 1; m <= 12; ++m) {
                // The column name is the base plus the month without padding, as in valormes3.
                const Currency v = r.currency(QLatin1String(coluna) + QString::number(m));
                if (!v.isZero())
                    linha += QStringLiteral(" %1%2=%3").arg(QLatin1String(prefixo)).arg(m).arg(v.toInvariantText());
            }
        linhas << linha;
    }
    // The query sets no order, so sorting makes the result comparable. The order is that of text:
    // contract 10 comes before contract 9.
    linhas.sort();
    return linhas;
}

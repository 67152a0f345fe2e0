#include "server/services/finance/TServidorFluxoCaixa.h"

#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"
#include "server/services/finance/ConsultasFinanceiro.h"

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// What marks the calling session's rows of fluxocaixas.
QString sessao()
{
    return TscServerContainer::SessaoNome();
}

// Everything from the first day the system knows up to the day before DataInicial.
QVariantMap antesDe(const QString &DataInicial)
{
    return {{QStringLiteral("datainicial"), QDate(1900, 1, 1)},
            {QStringLiteral("datafinal"), DataTextoLer(DataInicial).addDays(-1)}};
}

QString vencidos(const QString &tabela, const QString &DataInicial)
{
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM %1 "
                                                   "WHERE ok = 'Não' AND vencimento BETWEEN :datainicial AND :datafinal")
                                        .arg(tabela),
                                    antesDe(DataInicial)));
}

QString somaDaSessao(const QString &coluna)
{
    return ValorTexto(SomaConsultar(conexao(), QStringLiteral("SELECT SUM(%1) AS %1 FROM fluxocaixas WHERE sessao = :sessao").arg(coluna),
                                    {{QStringLiteral("sessao"), sessao()}}));
}

qint32 parcelaDoLancamento(const QString &tabela, qint32 lancamento)
{
    const QString t = tabela.chopped(1);
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT %1_parcelas.id AS id FROM %1_parcelas INNER JOIN %1s ON %1_parcelas.%1_id = %1s.id "
                                         "WHERE contacorrente_lancamento_id = :contacorrente_lancamento_id "
                                         "AND locacao_evento_id IS NULL")
                              .arg(t),
                          {{QStringLiteral("contacorrente_lancamento_id"), lancamento}})
        .toInt();
}

} // namespace

QString TServidorFluxoCaixa::RecebimentosVencidoServidor(QString DataInicial)
{
    return vencidos(QStringLiteral("contareceber_parcelas"), DataInicial);
}

QString TServidorFluxoCaixa::PagamentosVencidoServidor(QString DataInicial)
{
    return vencidos(QStringLiteral("contapagar_parcelas"), DataInicial);
}

QString TServidorFluxoCaixa::AcumuladoContaCorrenteServidor(QString DataInicial)
{
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valor) AS valor FROM contacorrente_lancamentos INNER JOIN contacorrentes "
                                                   "ON contacorrente_lancamentos.contacorrente_id = contacorrentes.id "
                                                   "WHERE data BETWEEN :datainicial AND :datafinal AND fluxocaixa = 'Sim'"),
                                    antesDe(DataInicial)));
}

QString TServidorFluxoCaixa::EntradasTotal()
{
    return somaDaSessao(QStringLiteral("entrada"));
}

QString TServidorFluxoCaixa::SaidasTotal()
{
    return somaDaSessao(QStringLiteral("saida"));
}

void TServidorFluxoCaixa::Excluir()
{
    conexao().execute(QStringLiteral("DELETE FROM fluxocaixas WHERE sessao = :sessao"), {{QStringLiteral("sessao"), sessao()}});
}

qint32 TServidorFluxoCaixa::VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId)
{
    return parcelaDoLancamento(QStringLiteral("contarecebers"), ContaCorrenteLancamentoId);
}

qint32 TServidorFluxoCaixa::VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId)
{
    return parcelaDoLancamento(QStringLiteral("contapagars"), ContaCorrenteLancamentoId);
}

void TServidorFluxoCaixa::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorFluxoCaixa;
    registro.registerClass<T>(nome)
        .method(QStringLiteral("RecebimentosVencidoServidor"), &T::RecebimentosVencidoServidor)
        .method(QStringLiteral("PagamentosVencidoServidor"), &T::PagamentosVencidoServidor)
        .method(QStringLiteral("AcumuladoContaCorrenteServidor"), &T::AcumuladoContaCorrenteServidor)
        .method(QStringLiteral("EntradasTotal"), &T::EntradasTotal)
        .method(QStringLiteral("SaidasTotal"), &T::SaidasTotal)
        .method(QStringLiteral("Excluir"), &T::Excluir)
        .method(QStringLiteral("VerificarLancamentoContaReceber"), &T::VerificarLancamentoContaReceber)
        .method(QStringLiteral("VerificarLancamentoContaPagar"), &T::VerificarLancamentoContaPagar);
}

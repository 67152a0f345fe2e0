/*
 * Holds the small steps the rental statements share. TransacaoLocacao works on the session's main
 * connection, which ConexaoLocacao looks up on each call. The query helpers take their caller's
 * connection instead, so they see lines it has written but not yet committed.
 */
#include "server/services/rental/ComandosLocacao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/shared/FinanceiroIdentificadores.h"

Connection &ConexaoLocacao()
{
    return SessaoServidor::ConexaoPrincipal();
}

void TransacaoLocacao(const std::function<void()> &trabalho)
{
    TransacaoExecutarPropagar(ConexaoLocacao(), trabalho);
}

QVariant Dinheiro(Currency valor)
{
    return QVariant::fromValue(valor);
}

QVariant IdOuNulo(qint32 id)
{
    return id == 0 ? QVariant(QMetaType::fromType<qint32>()) : QVariant(id);
}

QVariant DataOuNula(const QDate &data)
{
    return data.isValid() && data > QDate(1899, 12, 30) ? QVariant(data) : QVariant(QMetaType::fromType<QDate>());
}

qint32 InteiroTextoLer(const QString &texto, const QString &oQue)
{
    bool numero = false;
    // Spaces around the number are dropped, but empty text, "3a" or a value beyond 32 bits leaves
    // numero false and throws.
    const qint32 valor = texto.trimmed().toInt(&numero);
    if (!numero)
        throw AppError(QStringLiteral("\"%1\" não é um número válido de %2.").arg(texto, oQue));
    return valor;
}

QString ValorConsultarTexto(Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    return ValorTexto(SomaConsultar(conexao, sql, parametros));
}

TFinanceiroTipo FinanceiroTipoDeTabela(const QString &tabela)
{
    // The name is verified first, so falling through to ftContaPagar below is not a default for
    // unknown names.
    const QString nome = *IdentificadoresFinanceirosVerificar({.tabela = tabela}).tabela;
    return nome == FinanceiroTipoTabelasDe(TFinanceiroTipo::ftContaReceber).tabela ? TFinanceiroTipo::ftContaReceber
                                                                                  : TFinanceiroTipo::ftContaPagar;
}

void EventoDocumentoTotalizar(Connection &conexao, TFinanceiroTipo tipo, qint32 documento)
{
    const FinanceiroTipoTabelas &t = FinanceiroTipoTabelasDe(tipo);
    // COALESCE gives a document without lines the amount 0 instead of NULL.
    conexao.execute(QStringLiteral("UPDATE %1 SET valor = (SELECT COALESCE(SUM(valorparcela), 0) FROM %2 WHERE %3 = :id) WHERE id = :id")
                        .arg(t.tabela, t.tabelaDetalhe, t.chaveDocumento),
                    {{QStringLiteral("id"), documento}});
}

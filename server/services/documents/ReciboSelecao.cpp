/*
 * Turns a receipt filter into two statements that share one set of named parameters. The texts
 * that end up as column names are validated first, then the selection is laid out in both the
 * Firebird and the MySQL dialect. Each condition goes to the selection and to the month's lines
 * alike, so both cover the same instalments. The database kind matters only at the end, when the
 * text of one dialect is generated.
 */
#include "server/services/documents/ReciboSelecao.h"

#include "common/MelroSqlConstrutor.h"
#include "platform/core/Errors.h"
#include "server/services/documents/EventosReceber.h"

namespace {

// The instalment's newest note for receipts and slips, joined by the id one sub-select finds: three
// sub-selects, one per column, cost a month's selection on Firebird a third of its time (few
// instalments have notes).
QStringList NotaFirebird()
{
    // The left join keeps instalments without a note, their NOTA columns null, and the sub-select
    // yields at most one id, so a note never doubles an instalment. The highest ID counts as the
    // newest.
    return {QStringLiteral("left join ANOTACAOS NOTA on NOTA.ID = (select first 1 ID from ANOTACAOS"),
            QStringLiteral("   where CONTARECEBER_ID = CONTARECEBERS.ID"),
            QStringLiteral("   and PARCELA = cast(CONTARECEBER_PARCELAS.PARCELA as varchar(10))"),
            QStringLiteral("   and OCORRENCIA = 'Exibir no Recibo/Boleto' order by ID desc)")};
}

// One of the three sub-selects of the newest note on MySQL.
QStringList NotaMySql(const QString &coluna, const QString &alias)
{
    // The three calls differ only in column and alias, so id, description and subject come from
    // the same note. With "descricao" and "anotacao_descricao" the text runs from ", (SELECT
    // descricao FROM anotacaos" to ") AS anotacao_descricao"; the leading comma lets it follow
    // other columns.
    return {QStringLiteral(", (SELECT %1 FROM anotacaos").arg(coluna), QStringLiteral("   WHERE contareceber_id = contarecebers.id"),
            QStringLiteral("   AND parcela = contareceber_parcelas.parcela"),
            QStringLiteral("   AND ocorrencia = 'Exibir no Recibo/Boleto' ORDER BY id DESC LIMIT 1"), QStringLiteral("  ) AS %1").arg(alias)};
}

// One text serves both dialects, so a condition must be written in SQL that both accept.
void Condicao(TQuery &consulta, const QString &texto)
{
    consulta.Where_Firebird().Add(texto, QStringLiteral("AND"));
    consulta.Where_MySQL().Add(texto, QStringLiteral("AND"));
}

} // namespace

void ReciboFiltroValidar(const ReciboFiltro &f)
{
    const auto recusar = [](const QString &parametro, const QString &valor) {
        // Both places are filled by one call, so a "%2" inside the refused value is shown as it is
        // and not replaced in turn.
        throw AppError(QStringLiteral("Parâmetro %1 inválido: \"%2\".").arg(parametro, valor));
    };
    // Without one instalment the period needs its column.
    const bool tipoDataNecessario = f.ContaReceberParcelaId == 0 || !f.TipoData.isEmpty();
    // With instalment id 0 an empty TipoData is refused; with id 15 it passes, but a text other
    // than the two names is still refused. The comparison is case-sensitive, so "Vencimento"
    // fails.
    if (tipoDataNecessario && f.TipoData != QLatin1String("vencimento") && f.TipoData != QLatin1String("datarecto"))
        recusar(QStringLiteral("TipoData"), f.TipoData);
    if (!f.TipoAdministracaoNomeId.isEmpty() && f.TipoAdministracaoNomeId != QLatin1String("locacao_id")
        && f.TipoAdministracaoNomeId != QLatin1String("venda_id"))
        recusar(QStringLiteral("TipoAdministracaoNomeId"), f.TipoAdministracaoNomeId);
}

ReciboSelecao ReciboSelecaoMontar(DatabaseKind tipo, const ReciboFiltro &f)
{
    // Checked here as well as by the caller, because TipoData and TipoAdministracaoNomeId are
    // joined into the SQL below and cannot be bound as values.
    ReciboFiltroValidar(f);
    TMelroSqlConstrutor msc;
    TQuery &q = msc.Querys().Add();
    // Both dialects must offer the same result names, since the rows are read by name whichever
    // database is used; a column added here belongs in the MySQL list too. Every piece after the
    // first column brings its own leading comma.
    q.Select_Firebird() = QStringList{QStringLiteral("select "),
                                      QStringLiteral("CONTARECEBERS.ID as CONTARECEBER_ID"),
                                      QStringLiteral(", CONTARECEBER_PARCELAS.ID as CONTARECEBER_PARCELA_ID"),
                                      QStringLiteral(", CONTARECEBERS.LOCACAO_ID, CONTARECEBERS.VENDA_ID, VENCIMENTO, VALORPARCELA"),
                                      QStringLiteral(", DIFERENCA, DIFERENCADESCRICAO, DOCUMENTOPARCELA"),
                                      QStringLiteral(", CONTARECEBER_PARCELAS.PARCELA, PERIODOINICIO, PERIODOFIM, DESPESAOUTRA"),
                                      QStringLiteral(", DESPESAOUTRADESCRICAO, TARIFABANCARIA, TIPORECEITA, MULTA, JUROS"),
                                      QStringLiteral(", ATUALIZACAOMONETARIA, DATARECTO"),
                                      QStringLiteral(", NOTA.ID as ANOTACAO_ID, NOTA.DESCRICAO as ANOTACAO_DESCRICAO, NOTA.ASSUNTO as ANOTACAO_ASSUNTO")}
                          // The number of the receivable's instalment due last, read here rather than per receipt.
                          + QStringList{QStringLiteral(", (select first 1 P2.PARCELA from CONTARECEBER_PARCELAS P2"),
                                        QStringLiteral("   where P2.CONTARECEBER_ID = CONTARECEBERS.ID order by P2.VENCIMENTO desc"),
                                        QStringLiteral("  ) as ULTIMAPARCELA")};
    q.Select_MySQL() = QStringList{QStringLiteral("SELECT "),
                                   QStringLiteral("contarecebers.id AS contareceber_id"),
                                   QStringLiteral(", contareceber_parcelas.id AS contareceber_parcela_id"),
                                   QStringLiteral(", contarecebers.locacao_id, contarecebers.venda_id, vencimento, valorparcela"),
                                   QStringLiteral(", diferenca, diferencadescricao, documentoparcela"),
                                   QStringLiteral(", contareceber_parcelas.parcela, periodoinicio, periodofim, despesaoutra"),
                                   QStringLiteral(", despesaoutradescricao, tarifabancaria, tiporeceita, multa, juros"),
                                   QStringLiteral(", atualizacaomonetaria, datarecto")}
                       + NotaMySql(QStringLiteral("id"), QStringLiteral("anotacao_id"))
                       + NotaMySql(QStringLiteral("descricao"), QStringLiteral("anotacao_descricao"))
                       + NotaMySql(QStringLiteral("assunto"), QStringLiteral("anotacao_assunto"))
                       + QStringList{QStringLiteral(", (SELECT p2.parcela FROM contareceber_parcelas p2"),
                                     QStringLiteral("   WHERE p2.contareceber_id = contarecebers.id ORDER BY p2.vencimento DESC LIMIT 1"),
                                     QStringLiteral("  ) AS ultimaparcela")};
    // The select list above reads from the alias NOTA, so the note's join has to be part of this
    // clause; MySQL fetches the note in its select list and needs no such join.
    q.From_Firebird() = QStringList{QStringLiteral("from CONTARECEBER_PARCELAS inner join CONTARECEBERS"),
                                    QStringLiteral("on CONTARECEBER_PARCELAS.CONTARECEBER_ID = CONTARECEBERS.ID")}
                        + NotaFirebird();
    q.From_MySQL() = QStringList{QStringLiteral("FROM contareceber_parcelas INNER JOIN contarecebers"),
                                 QStringLiteral("ON contareceber_parcelas.contareceber_id = contarecebers.id")};
    // This order is also the one in which the finished receipts are handed on for writing.
    msc.OrderBy_Firebird() = QStringList{QStringLiteral("order by VENCIMENTO asc")};
    msc.OrderBy_MySQL() = QStringList{QStringLiteral("ORDER BY vencimento ASC")};

    // The month's receivable lines of every selected rental instalment, under the same conditions.
    TMelroSqlConstrutor linhas;
    // The conditions below name contarecebers and contareceber_parcelas, so this query must know
    // both tables by those names.
    TQuery &l = EventosReceberMontar(linhas);

    // Adding a condition to only one of the two queries would let the lines drift from the
    // instalments they belong to.
    const auto condicao = [&](const QString &texto) {
        Condicao(q, texto);
        Condicao(l, texto);
    };
    ReciboSelecao s;
    // A given instalment replaces the period, whose dates are then neither used nor bound. The
    // narrowing below still applies: instalment 15 with another tenant's id selects nothing.
    if (f.ContaReceberParcelaId != 0) {
        condicao(QStringLiteral("contareceber_parcelas.id = :contareceber_parcela_id"));
        s.Parametros.insert(QStringLiteral("contareceber_parcela_id"), f.ContaReceberParcelaId);
    } else {
        // The column comes from the two validated names only.
        condicao(QStringLiteral("(contareceber_parcelas.") + f.TipoData + QStringLiteral(" BETWEEN :datainicial AND :datafinal)"));
        // BETWEEN includes both end dates. On datarecto a null date never matches, so instalments
        // without a date received drop out.
        s.Parametros.insert(QStringLiteral("datainicial"), f.DataInicial);
        s.Parametros.insert(QStringLiteral("datafinal"), f.DataFinal);
    }
    // Zero or a negative id means every tenant and buyer, whereas for the instalment id only zero
    // means none.
    if (f.InquilinoCompradorId > 0) {
        condicao(QStringLiteral("(contarecebers.inquilinocomprador_id = :inquilinocomprador_id )"));
        s.Parametros.insert(QStringLiteral("inquilinocomprador_id"), f.InquilinoCompradorId);
    }
    // With "venda_id" this keeps only receivables tied to a sale, and with "locacao_id" those tied
    // to a rental.
    if (!f.TipoAdministracaoNomeId.isEmpty())
        condicao(QStringLiteral("NOT (contarecebers.") + f.TipoAdministracaoNomeId + QStringLiteral(" IS NULL)"));
    condicao(QStringLiteral("(contarecebers.locacao_evento_id IS NULL)"));
    // Both texts are generated after the last condition has been added, as one added later would
    // not be in them. Any kind other than MySQL gets the Firebird text.
    s.LinhasSql = linhas.GerarSQL(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    s.Sql = msc.GerarSQL(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    return s;
}

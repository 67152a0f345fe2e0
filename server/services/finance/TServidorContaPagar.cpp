/*
 * Reads and updates the payables that rentals and sales give rise to: owners' payouts,
 * commissions, deposits, event lines and the administration fee. Most work goes through
 * contapagars, the document, and contapagar_parcelas, its instalments, which are reached by
 * contract, owner and instalment number rather than by their own key. The expense kind in
 * tipodespesa decides which documents a method may touch. Amounts come in and go out as text and
 * are turned into money before they are bound or summed. Updates that match no row pass silently,
 * and all statements run on the session's main connection.
 */
#include "server/services/finance/TServidorContaPagar.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/TaxaAdministracao.h"
#include "server/shared/FinanceiroIdentificadores.h"

namespace {

// Asked for at each use and not kept, so every statement goes to the connection of the session
// being served.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// For statements whose contract or row is bound as :id. The map is returned by value, so a caller
// can add further parameters to it, as AtualizarCpmf does.
QVariantMap id(qint32 valor)
{
    return {{QStringLiteral("id"), valor}};
}

// Binds an amount as the number read from its text, so the database never has to interpret the
// text's decimal separator.
QVariant dinheiro(const QString &texto)
{
    return QVariant::fromValue(ValorTextoLer(texto));
}

// contrato is the placeholder's name, "locacao_id" or "venda_id", and must be the one written in
// the caller's SQL. The other two names are fixed, so those statements must use :proprietario_id
// and :parcela.
QVariantMap parcelaDoProprietario(const QString &contrato, qint32 contratoId, qint32 ProprietarioId, qint32 Parcela)
{
    return {{contrato, contratoId}, {QStringLiteral("proprietario_id"), ProprietarioId}, {QStringLiteral("parcela"), Parcela}};
}

} // namespace

DataPacket TServidorContaPagar::VerificarDocumentoDuplicado(QString ChaveEstrangeiraNome, QString Documento, qint32 ChaveEstrangeiraValor,
                                                            qint32 ContaPagarID)
{
    // A column name cannot be a bound parameter and has to be put into the SQL text, so the name
    // sent by the client goes through the identifier check first.
    const QString chave = *IdentificadoresFinanceirosVerificar({.chaveCadastro = ChaveEstrangeiraNome}).chaveCadastro;
    // The document's own id is excluded so that a saved payable does not find itself: document
    // "123" stored under id 7 and checked with id 7 returns a row only if another payable of the
    // same person carries "123". Payables born of rental events are left out, so they may share a
    // number with the document they belong to.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, %1, documento FROM contapagars WHERE documento = :documento "
                                                   "AND %1 = :pessoa AND id <> :id AND locacao_evento_id IS NULL")
                                        .arg(chave),
                                    {{QStringLiteral("documento"), Documento},
                                     {QStringLiteral("pessoa"), ChaveEstrangeiraValor},
                                     {QStringLiteral("id"), ContaPagarID}});
}

void TServidorContaPagar::AtualizarValorParcelaLocacao(QString ValorParcela, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // The owner is part of the key because a rental can have a payout document for each owner of
    // the property.
    QVariantMap p = parcelaDoProprietario(QStringLiteral("locacao_id"), LocacaoId, ProprietarioId, Parcela);
    p.insert(QStringLiteral("valorparcela"), dinheiro(ValorParcela));
    // The subquery is compared with "=", so it relies on there being at most one payout document
    // for this rental and owner; a second one would make the statement fail instead of changing
    // both. Event documents are kept out by the null locacao_evento_id.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valorparcela WHERE contapagar_id = "
                                     "(SELECT id FROM contapagars WHERE locacao_id = :locacao_id AND proprietario_id = :proprietario_id "
                                     "AND locacao_evento_id IS NULL AND contapagars.tipodespesa = 'REPASSE') AND parcela = :parcela"),
                      p);
}

void TServidorContaPagar::AtualizarCpmf(QString Valor, qint32 ContaPagarParcelaId)
{
    // The instalment is addressed by its own key here, so neither the contract nor the expense
    // kind plays a part.
    QVariantMap p = id(ContaPagarParcelaId);
    p.insert(QStringLiteral("cpmf"), dinheiro(Valor));
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET cpmf = :cpmf WHERE id = :id"), p);
}

void TServidorContaPagar::AtualizarValorParcelaVenda(QString ValorParcela, qint32 VendaId, qint32 ProprietarioId, qint32 Parcela)
{
    QVariantMap p = parcelaDoProprietario(QStringLiteral("venda_id"), VendaId, ProprietarioId, Parcela);
    p.insert(QStringLiteral("valorparcela"), dinheiro(ValorParcela));
    // Unlike the rental's version, this takes every document of the sale and owner, whatever its
    // expense kind: if two documents have an instalment 3, both receive the value.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valorparcela WHERE contapagar_id IN "
                                     "(SELECT id FROM contapagars WHERE venda_id = :venda_id AND proprietario_id = :proprietario_id) "
                                     "AND parcela = :parcela"),
                      p);
}

void TServidorContaPagar::AtualizarDescricaoEvento(QString EventoDescricao, qint32 LocacaoId, qint32 Parcela)
{
    // No owner in the filter: the text goes to instalment Parcela of the payout documents of all
    // the rental's owners. Event documents and other expense kinds keep their descriptions.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET eventodescricao = :eventodescricao WHERE contapagar_id IN "
                                     "(SELECT id FROM contapagars WHERE locacao_id = :locacao_id AND locacao_evento_id IS NULL "
                                     "AND contapagars.tipodespesa = 'REPASSE') AND parcela =:parcela"),
                      {{QStringLiteral("eventodescricao"), EventoDescricao},
                       {QStringLiteral("locacao_id"), LocacaoId},
                       {QStringLiteral("parcela"), Parcela}});
}

void TServidorContaPagar::AtualizarRetencaoHorario(QString RetencaoHorario, qint32 VendaId, qint32 ProprietarioId, qint32 Parcela)
{
    QVariantMap p = parcelaDoProprietario(QStringLiteral("venda_id"), VendaId, ProprietarioId, Parcela);
    // RetencaoHorario carries an amount of money, not a time; it is stored in retencaohonorario.
    p.insert(QStringLiteral("retencaohonorario"), dinheiro(RetencaoHorario));
    // Reaches the same rows as AtualizarValorParcelaVenda, so the value and the retention of an
    // instalment stay on the same documents.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET retencaohonorario = :retencaohonorario WHERE contapagar_id IN "
                                     "(SELECT id FROM contapagars WHERE venda_id = :venda_id AND proprietario_id = :proprietario_id) "
                                     "AND parcela = :parcela"),
                      p);
}

DataPacket TServidorContaPagar::VendaProprietariosDados(qint32 VendaId)
{
    // One row for each share of the property, with the sale's taxavenda repeated on each. The
    // shares are found through the property, so they are the ones it has at the time of the call,
    // and a property without shares gives no row.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT proprietario_id, porcentagem, taxavenda FROM vendas INNER JOIN imovel_partilhas "
                                                   "ON vendas.imovel_id = imovel_partilhas.imovel_id WHERE vendas.id = :id"),
                                    id(VendaId));
}

void TServidorContaPagar::VendaLiquidar(qint32 VendaId)
{
    // A rescinded sale keeps its status, so a late payment cannot turn it into a settled one. A
    // null status is not changed either, because the comparison is then not true.
    conexao().execute(QStringLiteral("UPDATE vendas SET status = 'Liquidado'  WHERE id = :id AND status <> 'Rescindido'"), id(VendaId));
}

DataPacket TServidorContaPagar::InformacaoChaveEstrangeira(qint32 ContaPagarId)
{
    // Returns the six person keys side by side, as stored; choosing among them is left to the
    // caller.
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT corretor_id, precadastro_id, outro_id , inquilinocomprador_id, "
                                                   "fiadoravalista_id, proprietario_id FROM contapagars WHERE id = :id"),
                                    id(ContaPagarId));
}

qint32 TServidorContaPagar::LocacaoProprietariosQuantidade(qint32 LocacaoId)
{
    // Counts share rows, not distinct people: an owner with two shares of the property counts
    // twice. LocacaoProprietariosDados also joins the owners' records, so a share whose owner has
    // no record would be counted here but not listed there.
    return qint32(ConsultaServidor::Inteiro(conexao(),
                                            QStringLiteral("SELECT COUNT(proprietario_id) AS TOTAL FROM locacaos INNER JOIN imovel_partilhas "
                                                           "ON locacaos.imovel_id = imovel_partilhas.imovel_id WHERE locacaos.id = :LOCACAO_ID"),
                                            {{QStringLiteral("LOCACAO_ID"), LocacaoId}}));
}

DataPacket TServidorContaPagar::LocacaoProprietariosDados(qint32 LocacaoId)
{
    // One row for each share, joining the owner's own data to the rates of the share and the
    // rental. A missing cpfcnpj comes back as empty text, so the caller has no null to handle in
    // that column.
    return ConsultaServidor::Leitor(
        conexao(),
        QStringLiteral("SELECT proprietario_id,COALESCE(proprietarios.cpfcnpj, '') as cpfcnpj, proprietarios.nomerazao AS LookupNomeRazao, "
                       "porcentagem, taxalocacaopersonalizada, taxalocacaomulta, taxaadministracao, irrfcalcularmanual, irrfcalcularadm, "
                       "repassarbonificacao "
                       "FROM locacaos INNER JOIN imovel_partilhas ON locacaos.imovel_id = imovel_partilhas.imovel_id "
                       "INNER JOIN proprietarios ON imovel_partilhas.proprietario_id = proprietarios.id WHERE locacaos.id = :id"),
        id(LocacaoId));
}

QString TServidorContaPagar::LocacaoListarTipo(qint32 LocacaoId)
{
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT modorepasselocacao FROM locacaos WHERE id = :id"), id(LocacaoId));
}

void TServidorContaPagar::LocacaoLiquidar(qint32 LocacaoId)
{
    // Only these three kinds of rental can become settled here; a rental of another kind, or a
    // rescinded one, is left as it is. The kinds are compared as full text, so they must match the
    // stored wording exactly.
    conexao().execute(QStringLiteral("UPDATE locacaos SET status = 'Liquidado' WHERE id = :id AND status <> 'Rescindido' AND "
                                     "((tipolocacao = 'Normal (cobrar por mês)') OR (tipolocacao = 'Normal (aluguel antecipado)') "
                                     "OR (tipolocacao = 'Temporada (cobrar por dia)'))"),
                      id(LocacaoId));
}

qint32 TServidorContaPagar::LocacaoImovelId(qint32 LocacaoId)
{
    return qint32(ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT imovel_id FROM locacaos WHERE id = :id"), id(LocacaoId)));
}

QString TServidorContaPagar::LocacaoImovelStatus(qint32 LocacaoId, qint32 ImovelId)
{
    // Both keys must agree: a rental that exists but belongs to another property yields no status.
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT status FROM locacaos WHERE imovel_id = :imovel_id AND id = :id"),
                                   {{QStringLiteral("imovel_id"), ImovelId}, {QStringLiteral("id"), LocacaoId}});
}

bool TServidorContaPagar::LocacaoVerificarContratoValido(qint32 LocacaoId, qint32 ImovelId)
{
    // Only the first row is read, so the descending order is what makes it the property's newest
    // rental.
    Reader recente = conexao().query(QStringLiteral("SELECT id, tipolocacao FROM locacaos WHERE imovel_id = :imovel_id ORDER BY id DESC"),
                                     {{QStringLiteral("imovel_id"), ImovelId}});
    // A property that was never rented has no valid contract.
    if (!recente.next())
        return false;
    const QString tipo = recente.value(QStringLiteral("tipolocacao")).toString();
    // A monthly rental is valid only if no newer one exists for the property. With 12 as the
    // newest and monthly, 12 answers true and 10 answers false.
    if (LocacaoId >= recente.value(QStringLiteral("id")).toInt() && tipo == QStringLiteral("Normal (cobrar por mês)"))
        return true;
    // When the newest rental is paid in advance the answer is true whatever LocacaoId was asked
    // about; a seasonal one always gives false.
    return tipo == QLatin1String("Normal (aluguel antecipado)");
}

qint32 TServidorContaPagar::ParcelaId(qint32 Parcela, qint32 ContaPagarId)
{
    // Restricted to payout documents: the id of a payable of another kind finds nothing, even if
    // it has an instalment with that number.
    return qint32(ConsultaServidor::Inteiro(conexao(),
                                            QStringLiteral("SELECT contapagar_parcelas.id AS contapagar_parcela_id FROM contapagar_parcelas "
                                                           "INNER JOIN contapagars ON contapagars.id = contapagar_parcelas.contapagar_id "
                                                           "WHERE parcela = :parcela AND contapagars.id = :contapagar_id AND tipodespesa = 'REPASSE'"),
                                            {{QStringLiteral("parcela"), Parcela}, {QStringLiteral("contapagar_id"), ContaPagarId}}));
}

void TServidorContaPagar::RecalcularTaxaAdm(double TaxaLocacao, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // The rate arrives as a floating-point number and becomes money before the calculation.
    // AtualizarValorParcelaTaxaLocacao is the counterpart that stores a fee already worked out
    // instead of deriving it from a rate.
    TaxaAdministracaoRecalcular(conexao(), ValorReal(TaxaLocacao), LocacaoId, ProprietarioId, Parcela);
}

void TServidorContaPagar::SeguroRepasseLiberar(qint32 Parcela, qint32 LocacaoId, bool Liberar)
{
    // The instalments first, then each by its key: an IN over a derived table has Firebird read every
    // payable instalment of the agency on each receipt.
    QList<qint64> ids;
    // Limited to event documents of this one event kind and to instalments whose ok is still
    // 'Não', so the flag of the others is not altered in either direction.
    Reader linhas = conexao().query(QStringLiteral("SELECT contapagar_parcelas.id FROM contapagars INNER JOIN contapagar_parcelas "
                                                   "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE contapagars.locacao_id = :locacao_id "
                                                   "AND contapagars.locacao_evento_id = 20 AND contapagars.tipodespesa = 'EVENTO' AND parcela = :parcela "
                                                   "AND ok = 'Não'"),
                                    {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}});
    // The ids are collected in full before the first update, so no row is changed while the query
    // is still being read.
    while (linhas.next())
        ids << linhas.value(0).toLongLong();
    // The loop variable hides the helper id() within the loop, which is why the parameters are
    // written out here.
    for (const qint64 id : ids)
        conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = :repasseliberado WHERE id = :id"),
                          {{QStringLiteral("repasseliberado"), SimNao(Liberar)}, {QStringLiteral("id"), id}});
}

QString TServidorContaPagar::TotalDespesasLocacao(qint32 LocacaoId, qint32 Parcela, qint32 ContaPagarId)
{
    // ContaPagarId narrows the sum to a single document; the rental is checked as well, so a
    // document of another rental adds nothing.
    const Currency soma = SomaConsultar(conexao(),
                                        QStringLiteral("SELECT sum(valorparcela) AS valordespesas FROM contapagar_parcelas INNER JOIN contapagars "
                                                       "ON contapagars.id = contapagar_parcelas.contapagar_id where locacao_id = :locacao_id "
                                                       "AND parcela =:parcela AND contapagars.id = :contapagar_id "
                                                       "AND (contapagars.tipodespesa = 'DESPESAOUTRA')"),
                                        {{QStringLiteral("locacao_id"), LocacaoId},
                                         {QStringLiteral("parcela"), Parcela},
                                         {QStringLiteral("contapagar_id"), ContaPagarId}});
    // Expenses are always answered as a deduction, whatever sign they were stored with: a sum of
    // 150 becomes -150, a sum of -150 stays, and 0 stays 0. A caller adds the result to the payout
    // and must not subtract it.
    return ValorTexto(soma.isNegative() ? soma : -soma);
}

QString TServidorContaPagar::TaxaLocacaoValor(qint32 LocacaoId, qint32 ProprietarioId)
{
    // The rate belongs to the owner's share of the property, so two owners of the same rental can
    // have different ones.
    const QVariant taxa = ValorConsultar(conexao(),
                                         QStringLiteral("SELECT taxaadministracao FROM imovel_partilhas INNER JOIN locacaos "
                                                        "ON imovel_partilhas.imovel_id = locacaos.imovel_id "
                                                        "WHERE locacaos.id = :locacao_id AND proprietario_id = :proprietario_id"),
                                         {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("proprietario_id"), ProprietarioId}});
    // An owner without a share, or a share without a rate, answers zero rather than an error.
    return ValorTexto(taxa.isNull() ? Currency() : ValorReal(taxa.toDouble()));
}

void TServidorContaPagar::BeneficiarioRepasseLiberar(qint32 Parcela, qint32 LocacaoId, QString Liberar)
{
    // The text is written to the column as it comes, so anything but the two exact marks is
    // refused; "sim" in lower case fails too.
    if (Liberar != QLatin1String("Sim") && Liberar != QStringLiteral("Não"))
        throw AppError(QStringLiteral("Marca de repasse liberado inválida: \"%1\".").arg(Liberar));
    // With several beneficiary documents for the instalment, only the one with the lowest id is
    // released. MIN gives a row even when nothing matches, and its null is read as the 0 tested
    // below.
    const qint64 beneficiario = ConsultaServidor::Inteiro(
        conexao(),
        QStringLiteral("SELECT MIN(contapagars.id) FROM contapagars INNER JOIN contapagar_parcelas "
                       "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE tipodespesa = 'BENEFICIARIO' "
                       "AND locacao_id = :locacao_id AND parcela = :parcela"),
        {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}});
    // Many rentals may simply have no beneficiary, so this is a normal end and not an error.
    if (beneficiario == 0)
        return;
    // The instalment number is needed again because the id found is the document's, which can hold
    // other instalments. One whose ok is no longer 'Não' keeps its mark.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = :liberar WHERE contapagar_id = :id "
                                     "AND parcela = :parcela AND ok = 'Não'"),
                      {{QStringLiteral("liberar"), Liberar}, {QStringLiteral("id"), beneficiario}, {QStringLiteral("parcela"), Parcela}});
}

void TServidorContaPagar::LiberarComissoesDeposito(qint32 LocacaoId)
{
    // No instalment number: every instalment of these five kinds that is still open for the rental
    // is released at once. It only ever sets 'Sim', so a second call changes nothing more.
    conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE ok = 'Não' AND contapagar_id IN "
                                     "(SELECT id FROM contapagars WHERE locacao_id = :id AND ((tipodespesa = 'COMISSAO') "
                                     "OR (tipodespesa = 'CORRETAGEM') OR (tipodespesa = 'INDICACAO') OR (tipodespesa = 'CAPTACAO') "
                                     "OR (tipodespesa = 'DEPOSITO')))"),
                      id(LocacaoId));
}

void TServidorContaPagar::AtualizarValorParcelaTaxaLocacao(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela, QString TaxaLocacaoValor)
{
    // The fee is stored as given, with no calculation from the rent or the rate.
    TaxaAdministracaoGravar(conexao(), ValorTextoLer(TaxaLocacaoValor), LocacaoId, ProprietarioId, Parcela);
}

DataPacket TServidorContaPagar::InformacaoTaxaAdm(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // The parameter names belong to the shared SQL, which writes them without an underscore
    // (locacaoid, proprietarioid); they must follow it if it changes.
    return ConsultaServidor::Leitor(conexao(), TaxaAdministracaoLinhasSql(),
                                    {{QStringLiteral("locacaoid"), LocacaoId},
                                     {QStringLiteral("parcela"), Parcela},
                                     {QStringLiteral("proprietarioid"), ProprietarioId}});
}

QString TServidorContaPagar::EventoValorTotal(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela, QString IdEstrangeiroDescricao,
                                              QString TipoDespesa)
{
    // The checked name is used twice: as the column compared in the main query and inside the
    // condition that leaves out lines already paid separately. Both take the same :pessoa, so they
    // always speak of the same person.
    const QString pessoa = *IdentificadoresFinanceirosVerificar({.chaveCadastro = IdEstrangeiroDescricao}).chaveCadastro;
    // Sums the event lines of one person's instalment, leaving out the kind given in TipoDespesa.
    // A positive 'EVENTO' line is also left out when its event has tenant mode '(Nenhum)' and
    // administered payment: 80 is skipped, -80 is counted. Rounding comes once, after the sum:
    // 10.004 twice gives 20.008 and so 20.01, where rounding each line would give 20.00.
    return ValorTexto(SomaConsultar(conexao(),
                                    // The payables first, the event kinds joined to them, and "+ 0" keeping the planner
                                    // off the instalment-number index: it starts from the rental's documents. A line
                                    // already paid on an entry of its own is not the payout's to pay again.
                                    QStringLiteral("SELECT SUM(p.valorparcela) AS valortotal FROM contapagars d INNER JOIN contapagar_parcelas p "
                                                   "ON d.id = p.contapagar_id LEFT JOIN locacao_eventos e "
                                                   "ON e.id = d.locacao_evento_id WHERE d.locacao_id = :locacao_id "
                                                   "AND p.parcela + 0 = :parcela AND d.%1 = :pessoa AND (d.locacao_evento_id IS NOT NULL "
                                                   "AND d.tipodespesa <> :tipodespesa) AND NOT (e.modoeventoinquilino = '(Nenhum)' "
                                                   "AND e.pagamentoadministrado = 'Sim' AND p.valorparcela > 0 AND d.tipodespesa = 'EVENTO') AND %2")
                                        .arg(pessoa, EventoNaoPagoAParteSql(QStringLiteral("contapagar"), QStringLiteral("AND c.%1 = :pessoa").arg(pessoa))),
                                    {{QStringLiteral("locacao_id"), LocacaoId},
                                     {QStringLiteral("parcela"), Parcela},
                                     {QStringLiteral("pessoa"), IdEstrangeiroValor},
                                     {QStringLiteral("tipodespesa"), TipoDespesa}})
                          .roundedToCents());
}

DataPacket TServidorContaPagar::InformacaoProprietario(QString BancoDadosServidor, qint32 LocacaoId)
{
    // The parameter has no effect on the result; it stays in the signature that clients call.
    Q_UNUSED(BancoDadosServidor)
    // MIN(id) serves both databases, so the first tenant is the same on both.
    return ConsultaServidor::Leitor(
        conexao(),
        QStringLiteral("SELECT proprietario_id , (SELECT COALESCE(cpfcnpj, '') FROM proprietarios WHERE id = imovel_partilhas.proprietario_id) "
                       "AS cpfcnpj , (SELECT nomerazao FROM proprietarios WHERE id = imovel_partilhas.proprietario_id) AS LookupNomeRazao , "
                       "(SELECT inquilinocomprador_id FROM locacao_inquilinos WHERE id = (SELECT MIN(id) FROM locacao_inquilinos "
                       "WHERE locacao_id = :id)) AS inquilinocomprador_id, porcentagem, irrfcalcularmanual, taxaadministracao , "
                       "taxalocacaopersonalizada, taxalocacaomulta, repassarbonificacao FROM imovel_partilhas INNER JOIN locacaos "
                       "ON imovel_partilhas.imovel_id = locacaos.imovel_id WHERE locacaos.id = :id"),
        id(LocacaoId));
}

void TServidorContaPagar::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorContaPagar;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // The quoted names are what clients call and do not follow a renamed C++ method by themselves.
    // Methods that change data ask for the alteration right and those that only read ask for
    // consultation; ParcelaId and InformacaoChaveEstrangeira can also be reached from other
    // screens, so narrowing their rights would affect those too.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("VerificarDocumentoDuplicado"), &T::VerificarDocumentoDuplicado, Pagar(A::Consulta))
        .method(QStringLiteral("AtualizarValorParcelaLocacao"), &T::AtualizarValorParcelaLocacao, Documentos(A::Alteracao))
        .method(QStringLiteral("AtualizarCpmf"), &T::AtualizarCpmf, Documentos(A::Alteracao))
        .method(QStringLiteral("AtualizarValorParcelaVenda"), &T::AtualizarValorParcelaVenda, Documentos(A::Alteracao))
        .method(QStringLiteral("AtualizarDescricaoEvento"), &T::AtualizarDescricaoEvento, Documentos(A::Alteracao))
        .method(QStringLiteral("AtualizarRetencaoHorario"), &T::AtualizarRetencaoHorario, Documentos(A::Alteracao))
        .method(QStringLiteral("VendaProprietariosDados"), &T::VendaProprietariosDados, Documentos(A::Consulta))
        .method(QStringLiteral("VendaLiquidar"), &T::VendaLiquidar, Documentos(A::Alteracao))
        .method(QStringLiteral("InformacaoChaveEstrangeira"), &T::InformacaoChaveEstrangeira, Pagar(A::Consulta).Ou(TelasSistema::CentralRelacionamento, A::Consulta))
        .method(QStringLiteral("LocacaoProprietariosQuantidade"), &T::LocacaoProprietariosQuantidade, Documentos(A::Consulta))
        .method(QStringLiteral("LocacaoProprietariosDados"), &T::LocacaoProprietariosDados, Documentos(A::Consulta))
        .method(QStringLiteral("LocacaoListarTipo"), &T::LocacaoListarTipo, Documentos(A::Consulta))
        .method(QStringLiteral("LocacaoLiquidar"), &T::LocacaoLiquidar, Documentos(A::Alteracao))
        .method(QStringLiteral("LocacaoImovelId"), &T::LocacaoImovelId, Documentos(A::Consulta))
        .method(QStringLiteral("LocacaoImovelStatus"), &T::LocacaoImovelStatus, Documentos(A::Consulta))
        .method(QStringLiteral("LocacaoVerificarContratoValido"), &T::LocacaoVerificarContratoValido, Documentos(A::Consulta))
        .method(QStringLiteral("ParcelaId"), &T::ParcelaId, Documentos(A::Consulta).Ou({TelasSistema::BoletosBancarios, TelasSistema::Recibos, TelasSistema::DemonstrativoRepasse, TelasSistema::Dimob}, A::Consulta))
        .method(QStringLiteral("RecalcularTaxaAdm"), &T::RecalcularTaxaAdm, Documentos(A::Alteracao))
        .method(QStringLiteral("SeguroRepasseLiberar"), &T::SeguroRepasseLiberar, Documentos(A::Alteracao))
        .method(QStringLiteral("TotalDespesasLocacao"), &T::TotalDespesasLocacao, Documentos(A::Consulta))
        .method(QStringLiteral("TaxaLocacaoValor"), &T::TaxaLocacaoValor, Documentos(A::Consulta))
        .method(QStringLiteral("BeneficiarioRepasseLiberar"), &T::BeneficiarioRepasseLiberar, Documentos(A::Alteracao))
        .method(QStringLiteral("LiberarComissoesDeposito"), &T::LiberarComissoesDeposito, Documentos(A::Alteracao))
        .method(QStringLiteral("AtualizarValorParcelaTaxaLocacao"), &T::AtualizarValorParcelaTaxaLocacao, Documentos(A::Alteracao))
        .method(QStringLiteral("InformacaoTaxaAdm"), &T::InformacaoTaxaAdm, Documentos(A::Consulta))
        .method(QStringLiteral("EventoValorTotal"), &T::EventoValorTotal, Documentos(A::Consulta))
        .method(QStringLiteral("InformacaoProprietario"), &T::InformacaoProprietario, Documentos(A::Consulta));
}

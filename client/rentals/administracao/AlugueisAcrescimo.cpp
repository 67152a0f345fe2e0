/*
 * Adds a number of monthly rents to a rental contract and, when the agency administers it, the
 * owners' payouts and the events that go with them. Executar clears a partial last rent, finds the
 * number and period to continue from, writes the new months and passes the same starting number to
 * eventosLancar, so rents, payouts and events line up. Rents are edited in the module's shared
 * cdsAdmLocacaoReceber and sent together, while payouts go to the server call by call. No
 * transaction is opened here, so undoing a half-done run rests with the caller.
 */
#include "client/rentals/administracao/AlugueisAcrescimo.h"

#include "client/finance/IR.h"
#include "client/rentals/LocacaoEventos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace {

// Compared whole with MODOREPASSELOCACAO, so it must match the stored text exactly; with any other
// wording the contract counts as not administered and gets no payouts.
const QString Administrada = QStringLiteral("Locação administrada pela imobiliária");

// The owners' payout documents of the rental with their share and fee of the property; with
// ultimaParcela each one's last instalment too (what a partial last payout is told by).
const char *const RepassesSql = "SELECT cp.id AS contapagar_id, cp.proprietario_id, repasse, locacao_id, proprietarios.cpfcnpj, "
                                "proprietarios.nomerazao, "
                                "(SELECT porcentagem FROM imovel_partilhas WHERE imovel_id = (SELECT imovel_id FROM locacaos WHERE id = "
                                "cp.locacao_id) AND proprietario_id = cp.proprietario_id) AS porcentagem, "
                                "(SELECT taxaadministracao FROM imovel_partilhas WHERE imovel_id = (SELECT imovel_id FROM locacaos WHERE id = "
                                "cp.locacao_id) AND proprietario_id = cp.proprietario_id) AS taxaadministracao%1 "
                                "FROM contapagars cp %2 JOIN proprietarios ON cp.proprietario_id = proprietarios.id%3 "
                                "WHERE locacao_id = :LOCACAO_ID AND tipodespesa = 'REPASSE'%4 ORDER BY cp.id";

// Fills the four gaps of RepassesSql. Without the last instalment, every payout document of the
// rental comes back, even one whose owner row is missing. With it, the inner joins drop documents
// that have no instalment yet, and "last" means the highest instalment id, not the highest number.
QString repassesSql(bool ultimaParcela)
{
    const QString sql = QString::fromLatin1(RepassesSql);
    if (!ultimaParcela)
        return sql.arg(QString(), QStringLiteral("LEFT"), QString(), QString());
    return sql.arg(QStringLiteral(", valorparcela, ok, contapagar_parcelas.id AS contapagar_parcela_id"), QStringLiteral("INNER"),
                   QStringLiteral(" INNER JOIN contapagar_parcelas ON cp.id = contapagar_parcelas.contapagar_id"),
                   QStringLiteral(" AND contapagar_parcelas.id = (SELECT MAX(id) FROM contapagar_parcelas WHERE contapagar_id = cp.id)"));
}

// Money and percentages are read as exact decimals, so equality tests such as VALORPARCELA against
// the contract's rent do not suffer from binary rounding.
DecimalExato valor(const ClientDataSet &ds, const char *campo)
{
    return DecimalExato::deVariant(ds.value(QString::fromLatin1(campo)));
}

// Zero errors are tolerated: one refused row ends the whole operation by exception, so later steps
// never build on rows that were not saved.
void aplicar(ClientDataSet &ds)
{
    if (ds.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why
}

DecimalExato abs(const DecimalExato &v)
{
    return v.negativo() ? -v : v;
}

} // namespace

// Gives the number and period of the instalment just before the reference month, as if it existed,
// because Executar adds 1 to n months to them. With a first due date of 10 April and a reference
// in June, Parcela is 2 and the first new rent becomes number 3.
AlugueisAcrescimo::Base AlugueisAcrescimo::BaseSemParcelas(const QDate &referencia, const QDate &vencto1Aluguel, const QDate &dataVigorar,
                                                          int diasConcedido)
{
    Base b;
    b.Parcela = (referencia.year() * 12 + referencia.month()) - (vencto1Aluguel.year() * 12 + vencto1Aluguel.month());
    // Tells whether the first rent closes a whole month counted from DATAVIGORAR. In force from 1
    // March, first due 5 April and 5 days conceded: 5 April less 4 days is 1 April, 31 days on,
    // which is March's length, so periods start on the day of DATAVIGORAR. Otherwise they start
    // the day after a due date: first due 10 April and Parcela 2 give 11 April to 10 May.
    const qint64 dias = dataVigorar.daysTo(vencto1Aluguel.addDays(-(diasConcedido - 1)));
    if (dataVigorar.daysInMonth() == dias)
        b.PeriodoInicio = Dates::addMonths(dataVigorar, b.Parcela - 1);
    else
        b.PeriodoInicio = Dates::addMonths(vencto1Aluguel, b.Parcela - 2).addDays(1);
    b.PeriodoFim = Dates::addMonths(b.PeriodoInicio, 1).addDays(-1);
    return b;
}

// Opens the shared settings dataset on first use and returns it by reference. One that is already
// open is used as it stands, without rereading.
ClientDataSet &AlugueisAcrescimo::Configuracoes(ModulosCliente &modulos)
{
    ClientDataSet &c = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!c.isActive())
        c.open();
    return c;
}

// Splits an amount by percentages, the result in the same order and of the same length as the
// input; an empty list gives an empty result.
QList<DecimalExato> AlugueisAcrescimo::Partes(const DecimalExato &valor, const QList<DecimalExato> &porcentagens)
{
    DecimalExato soma;
    for (const DecimalExato &p : porcentagens)
        soma = soma + p;
    const bool inteiro = soma == DecimalExato::deInteiro(100);
    QList<DecimalExato> partes;
    DecimalExato resto = valor;
    for (qsizetype i = 0; i < porcentagens.size(); ++i) {
        // When the shares add up to exactly 100, the last one takes what is left, so the parts
        // always total the amount. For 1000.01 at 33.33, 33.33 and 33.34 the parts are 333.30,
        // 333.30 and 333.41; rounding the last alone would give 333.40 and lose a centavo. With
        // any other sum each part is just rounded.
        const DecimalExato parte = inteiro && i == porcentagens.size() - 1 ? resto : (valor * porcentagens[i].porcento()).arredondado(2);
        resto = resto - parte;
        partes.append(parte);
    }
    return partes;
}

// Runs one statement for a rental and leaves the dataset open on its result. The statement must
// have a LOCACAO_ID parameter; whatever the dataset held before is gone.
void AlugueisAcrescimo::ler(ClientDataSet &ds, const QString &sql, qint32 locacao)
{
    // The rental module's command-text provider: each statement its own columns.
    ds.close();
    ds.setProvider(&m_sm.dpcDMA(), QStringLiteral("MdspAdmLocacaoPagar"));
    ds.setCommandText(sql);
    ds.setParam(QStringLiteral("LOCACAO_ID"), locacao);
    ds.open();
}

QList<AlugueisAcrescimo::Repasse> AlugueisAcrescimo::repassesLer(qint32 locacao, bool ultimaParcela)
{
    // Two datasets, so that reading the plain list does not disturb the last instalments. After a
    // call with ultimaParcela, m_ultimos stays open and Executar takes from it the value, state
    // and id that Repasse does not carry.
    ClientDataSet &ds = ultimaParcela ? m_ultimos : m_leitura;
    ler(ds, repassesSql(ultimaParcela), locacao);
    QList<Repasse> r;
    for (ds.first(); !ds.eof(); ds.next())
        r.append({ds.value(QStringLiteral("CONTAPAGAR_ID")).toInt(), ds.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), valor(ds, "PORCENTAGEM"),
                  valor(ds, "TAXAADMINISTRACAO"), ds.value(QStringLiteral("CPFCNPJ")).toString(), ds.value(QStringLiteral("NOMERAZAO")).toString()});
    return r;
}

QList<AlugueisAcrescimo::Beneficiario> AlugueisAcrescimo::beneficiariosLer(qint32 locacao)
{
    ClientDataSet ds;
    ler(ds,
        QStringLiteral("SELECT b.proprietario_id, b.porcentagem, proprietarios.nomerazao FROM locacao_beneficiarios b "
                       "LEFT JOIN proprietarios ON proprietarios.id = b.proprietario_id WHERE b.locacao_id = :LOCACAO_ID ORDER BY b.id"),
        locacao);
    QList<Beneficiario> r;
    for (ds.first(); !ds.eof(); ds.next())
        r.append({ds.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), valor(ds, "PORCENTAGEM"), ds.value(QStringLiteral("NOMERAZAO")).toString()});
    return r;
}

// The contract dataset must stand on the row to extend; it is edited and saved at the end. A
// request without a valid due date, a positive value and at least one instalment is refused before
// anything is read or written.
void AlugueisAcrescimo::Executar(ClientDataSet &contrato, const Pedido &pedido)
{
    if (pedido.Parcelas < 1 || !pedido.Vencimento.isValid() || !(DecimalExato() < pedido.Valor))
        throw AppError(QStringLiteral("Informe o vencimento, o valor e a quantidade de parcelas a acrescentar."));
    const qint32 locacao = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    const QString documento = contrato.value(QStringLiteral("CONTRATONUMERO")).toString();
    const DecimalExato aluguel = valor(contrato, "VALORLOCACAOREAJUSTADO");
    const bool administrada = contrato.value(QStringLiteral("MODOREPASSELOCACAO")).toString() == Administrada;
    const int n = pedido.Parcelas;
    const DecimalExato &V = pedido.Valor;

    // 1. A partial open last rent gives way to full months, unless it is kept as a separate one.
    ClientDataSet &alugueis = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoReceber"));
    // Reopened for this rental, since the shared dataset may still hold another contract's rents.
    alugueis.close();
    alugueis.setParam(QStringLiteral("LOCACAO_ID"), locacao);
    alugueis.open();
    bool substituir = false;
    if (!alugueis.isEmpty()) {
        alugueis.last();
        if (!(valor(alugueis, "VALORPARCELA") == aluguel) && alugueis.value(QStringLiteral("OK")).toString() == Nao && !pedido.ParcelaAvulsa) {
            // With an earlier rent to continue from, the partial one goes at once: of rents 1 to
            // 12 with 12 partial, 11 becomes the base and 12 is written anew. A sole rent is only
            // marked here, because step 2 still needs its document, number and period.
            if (alugueis.recordCount() >= 2) {
                alugueis.deleteRecord();
                aplicar(alugueis);
                alugueis.last();
            } else {
                substituir = true;
            }
        }
    }

    // 2. Where the new rows continue from.
    Base base;
    qint32 receber = 0;
    if (!alugueis.isEmpty()) {
        // Read before the row may be deleted below: the new rents join the receivable document of
        // the last one.
        receber = alugueis.isNull(QStringLiteral("CONTARECEBER_ID")) ? qint32(m_sm.Utils().ObterId(QStringLiteral("contarecebers")))
                                                                      : alugueis.value(QStringLiteral("CONTARECEBER_ID")).toInt();
        base.PeriodoInicio = alugueis.value(QStringLiteral("PERIODOINICIO")).toDate();
        if (substituir) {
            // One step back, so the first new rent takes the number of the deleted one: a sole
            // rent 1 gives base 0 and the new rows start at 1.
            base.Parcela = alugueis.value(QStringLiteral("PARCELA")).toInt() - 1;
            base.PeriodoFim = Dates::addMonths(base.PeriodoInicio, 1).addDays(-1);
            alugueis.deleteRecord();
            aplicar(alugueis);
        } else {
            base.Parcela = alugueis.value(QStringLiteral("PARCELA")).toInt();
            base.PeriodoFim = alugueis.value(QStringLiteral("PERIODOFIM")).toDate();
        }
    } else {
        const ClientDataSet &configuracoes = Configuracoes(m_modulos);
        // The date serves only as a switch: when it is filled in, months are counted up to the
        // requested due date, otherwise up to today.
        const QDate apartir = configuracoes.value(QStringLiteral("LOCACAOGERARALUGUEISAPARTIR")).toDate();
        base = BaseSemParcelas(apartir.isValid() ? pedido.Vencimento : Clock::today(), contrato.value(QStringLiteral("VENCTO1ALUGUEL")).toDate(),
                               contrato.value(QStringLiteral("DATAVIGORAR")).toDate(), contrato.value(QStringLiteral("DIASCONCEDIDO")).toInt());
        // The fields shared by the tenant's receivable and each owner's payable; only the person's
        // column and id differ.
        const auto preencher = [&](TFinanceiroTabela &c, const QString &pessoa, qint32 id) {
            c.FCadastroIdNome = pessoa;
            c.FCadastroId = id;
            c.FLocacaoId = locacao;
            c.FParcelamentoId = 1;
            c.FPlanoContaId = configuracoes.value(QStringLiteral("LOCACAO_PLANOCONTA_ID")).toInt();
            c.FDepartamentoId = configuracoes.value(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();
            c.FDocumento = documento;
            c.FDataEmissao = contrato.value(QStringLiteral("DATACONTRATO")).toDate();
            c.FDataCompetencia = c.FDataEmissao;
        };
        TContaReceber cabecalho;
        preencher(cabecalho, QStringLiteral("INQUILINOCOMPRADOR_ID"), m_sm.IR().InquilinoId(locacao));
        // The id is drawn beforehand and kept in receber, because the rent rows of step 4 must
        // point to this document.
        cabecalho.FId = receber = qint32(m_sm.Utils().ObterId(QStringLiteral("contarecebers")));
        cabecalho.FTipoReceita = QStringLiteral("LOCACAO");
        cabecalho.FValor = (V * n).paraCurrency();
        m_sm.Locacao().GerarContaReceber(FinanceiroParaJson(cabecalho));
        if (administrada) {
            ClientDataSet &donos = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoProprietario"));
            donos.close();
            donos.setParam(QStringLiteral("IMOVEL_ID"), contrato.value(QStringLiteral("IMOVEL_ID")));
            donos.open();
            for (donos.first(); !donos.eof(); donos.next()) {
                TContaPagar pagar;
                preencher(pagar, QStringLiteral("PROPRIETARIO_ID"), donos.value(QStringLiteral("ID")).toInt());
                pagar.FId = qint32(m_sm.Utils().ObterId(QStringLiteral("contapagars")));
                pagar.FTipoDespesa = QStringLiteral("REPASSE");
                // The owner's share over the whole run, not per month: 1500.00 at 50 percent for
                // 12 months gives 9000.00.
                pagar.FValor = (V * valor(donos, "PORCENTAGEM").porcento() * n).centavos();
                m_sm.Locacao().GerarContaPagar(FinanceiroParaJson(pagar));
            }
        }
    }
    // The last number already taken; the new months are r + 1 to r + n in rents, payouts and
    // events alike.
    const int r = base.Parcela;

    // 3. The payout documents; a partial open last payout goes as the rent did.
    QList<Repasse> repasses;
    qint32 repasseGuardado = 0;
    if (administrada) {
        ClientDataSet &ultimos = m_ultimos;
        repassesLer(locacao, true);
        ultimos.first();
        if (!ultimos.isEmpty()) {
            repasseGuardado = ultimos.value(QStringLiteral("CONTAPAGAR_PARCELA_ID")).toInt();
            const DecimalExato porcentagem = valor(ultimos, "PORCENTAGEM");
            // The first owner's payout is scaled back to a full rent before comparing: 600.00 at
            // 50 percent stands for 1200.00, partial against a rent of 1500.00. This one result
            // decides for the last payouts of all owners. A zero percentage is tested first
            // because it would be the divisor.
            const bool parcial = !porcentagem.zero() && (valor(ultimos, "VALORPARCELA") * DecimalExato::deInteiro(100)).divididoPor(porcentagem, 4) < aluguel;
            if (parcial && ultimos.value(QStringLiteral("OK")).toString() == Nao && !pedido.ParcelaAvulsa)
                for (ultimos.first(); !ultimos.eof(); ultimos.next())
                    m_sm.Locacao().ContaPagarParcelaDeletar(ultimos.value(QStringLiteral("CONTAPAGAR_PARCELA_ID")).toInt());
        }
        // Read after step 2, so that payable documents created there are in the list and receive
        // their instalments.
        repasses = repassesLer(locacao, false);
    }

    // 4. Per new month the owners' payouts and the rent.
    const int atraso = contrato.value(QStringLiteral("REPASSE")).toInt();
    const bool repassarBonificacao = contrato.value(QStringLiteral("REPASSARBONIFICACAO")).toString() == Sim;
    QList<DecimalExato> porcentagens;
    for (const Repasse &p : std::as_const(repasses))
        porcentagens.append(p.Porcentagem);
    // When the bonus is passed on, the full value is split here because eventosLancar posts the
    // owner's discount as a separate event. The parts keep the order of repasses and are matched
    // to it by index below.
    const QList<DecimalExato> partes = Partes(repassarBonificacao ? V : V - pedido.Bonificacao, porcentagens);
    for (int s = 1; s <= n; ++s) {
        // Counted from the requested date each time rather than from the month before, so a short
        // month cannot shift the ones after it. A request for 10 May with 3 instalments gives 10
        // May, 10 June and 10 July; with REPASSE 5 the owners' payouts fall due 5 days after each.
        const QDate vencimento = Dates::addMonths(pedido.Vencimento, s - 1);
        for (qsizetype i = 0; i < repasses.size(); ++i) {
            TContaPagarParcela parcela;
            parcela.FContaPagarId = repasses[i].ContaPagarId;
            parcela.FVencimento = vencimento.addDays(atraso);
            parcela.FValorParcela = partes[i].centavos();
            parcela.FParcela = r + s;
            parcela.FEventoDescricao = QStringLiteral("Aluguel");
            m_sm.Locacao().GerarContaPagarParcela(FinanceiroParaJson(parcela));
        }
        alugueis.append();
        alugueis.setValue(QStringLiteral("CONTARECEBER_ID"), receber);
        alugueis.setValue(QStringLiteral("PARCELA"), r + s);
        alugueis.setValue(QStringLiteral("VENCIMENTO"), vencimento);
        alugueis.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(V.centavos()));
        // The base period is the last one already covered, so month s lies s months after it,
        // whereas the due date above moves by s - 1.
        alugueis.setValue(QStringLiteral("PERIODOINICIO"), Dates::addMonths(base.PeriodoInicio, s));
        alugueis.setValue(QStringLiteral("PERIODOFIM"), Dates::addMonths(base.PeriodoFim, s));
        alugueis.setValue(QStringLiteral("EVENTODESCRICAO"), QStringLiteral("Aluguel"));
        alugueis.setValue(QStringLiteral("OK"), Nao);
        alugueis.post();
    }
    // 5.
    aplicar(alugueis);
    if (substituir && repasseGuardado > 0)
        m_sm.Locacao().ContaPagarParcelaDeletar(repasseGuardado);

    // 6. The events of the new months and the withholding.
    eventosLancar(contrato, pedido, repasses, r);

    // 7. A contract of indefinite term from now on.
    contrato.edit();
    contrato.setValue(QStringLiteral("CONTRATOINDETERMINADO"), Sim);
    // The end date moves by as many months as were added, and only on request; the indefinite term
    // is set either way.
    if (pedido.AlterarDataFinal)
        contrato.setValue(QStringLiteral("DATACONTRATOFINAL"), Dates::addMonths(contrato.value(QStringLiteral("DATACONTRATOFINAL")).toDate(), n));
    contrato.post();
    aplicar(contrato);
    alugueis.refresh();
}

// Posts what accompanies the new months. The parameter r must be the base number the rents were
// written with, and an empty repasses leaves just the tenant's events.
void AlugueisAcrescimo::eventosLancar(const ClientDataSet &contrato, const Pedido &pedido, const QList<Repasse> &repasses, int r)
{
    const qint32 locacao = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    const QString documento = contrato.value(QStringLiteral("CONTRATONUMERO")).toString();
    const int n = pedido.Parcelas;
    const DecimalExato &V = pedido.Valor;
    const DecimalExato &B = pedido.Bonificacao;
    const auto lancar = LocacaoEventos::Evento(m_sm, m_modulos);
    // Builds one request that covers all n months through Quantidade, starting at r + 1, so each
    // event is launched once and not per month. The proprietario flag switches mode, table and
    // type fields together; mixing them would aim an owner's event at the tenant's receivable. The
    // amount is rounded to centavos only here.
    const auto evento = [&](qint32 id, qint32 pessoa, const DecimalExato &valor, const QString &origem, bool proprietario) {
        EventoPedido e;
        e.EventoId = id;
        e.ChvLocacao = locacao;
        e.ChvPrincipal = pessoa;
        e.Documento = documento;
        e.Parcela = r + 1;
        e.Vencimento = pedido.Vencimento;
        e.Quantidade = n;
        e.Valor = valor.centavos();
        e.OrigemEvento = origem;
        e.FieldModoEvento = proprietario ? QStringLiteral("MODOEVENTOPROPRIETARIO") : QStringLiteral("MODOEVENTOINQUILINO");
        e.ValorModoEvento = proprietario ? QStringLiteral("Repassar para o proprietário") : QStringLiteral("Cobrar do inquilino");
        e.Tabela = proprietario ? QStringLiteral("contapagars") : QStringLiteral("contarecebers");
        e.TipoFinanceiro = proprietario ? QStringLiteral("TIPODESPESA") : QStringLiteral("TIPORECEITA");
        return e;
    };
    const QString tarifaOrigem = QStringLiteral("LocacaoImovelTarifaBancaria");
    const qint32 inquilino = m_sm.IR().InquilinoId(locacao);
    if (DecimalExato() < pedido.TarifaBancaria)
        lancar(evento(13, inquilino, pedido.TarifaBancaria, tarifaOrigem, false));
    if (DecimalExato() < B)
        lancar(evento(2, inquilino, -abs(B), tarifaOrigem, false));

    const bool repassarBonificacao = contrato.value(QStringLiteral("REPASSARBONIFICACAO")).toString() == Sim;
    // Tax is left out when the contract has it calculated by hand, or when the first new due date
    // is not in the current year.
    const bool impostoCalcular = contrato.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == Nao && pedido.Vencimento.year() == Clock::today().year();
    const QList<Beneficiario> beneficiarios = repasses.isEmpty() ? QList<Beneficiario>() : beneficiariosLer(locacao);
    for (const Repasse &p : repasses) {
        // Kept unrounded, since fee and beneficiary amounts derive from it. A rent of 1500.00 at
        // 50 percent gives 750.00; a 10 percent fee on that is 75.00, and a 20 percent beneficiary
        // gets 150.00.
        const DecimalExato parte = V * p.Porcentagem.porcento();
        // The owner bears the bonus in the share the owner has of the rent.
        if (DecimalExato() < B && repassarBonificacao)
            lancar(evento(2, p.ProprietarioId, -abs(B * p.Porcentagem.porcento()), tarifaOrigem, true));
        EventoPedido taxa = evento(12, p.ProprietarioId, parte * p.TaxaAdministracao.porcento(), tarifaOrigem, true);
        taxa.ParcelaInicial = r + 1;
        lancar(taxa);
        for (const Beneficiario &b : beneficiarios) {
            // Negative, as it comes out of this owner's payout; the same amount is credited to the
            // beneficiary in the instalments further down. The mode text set by the lambda is
            // replaced, and the name is cut to 15 characters.
            EventoPedido e = evento(19, p.ProprietarioId, -(parte * b.Porcentagem.porcento()), QStringLiteral("LocacaoImovelBeneficiarios"), true);
            e.ValorModoEvento = QStringLiteral("(Nenhum)");
            e.ParcelaInicial = r + 1;
            e.BreveDescricaoComplemento = QStringLiteral(" - ") + b.NomeRazao.left(15);
            lancar(e);
        }
        if (impostoCalcular) {
            TIR ir(m_sm, m_modulos);
            ir.LocacaoId = locacao;
            ir.ParcelaAtual = r + 1;
            ir.Documento = documento;
            ir.Vencimento = pedido.Vencimento;
            ir.Quantidade = n;
            ir.Participacao = p.Porcentagem.paraDouble();
            ir.BreveDescricaoComplemento = TImpostoRenda::Complemento(p.CpfCnpj, p.NomeRazao);
            ir.LancarEventoImpostoRenda(p.ProprietarioId, parte.paraCurrency());
        }
        // Runs once per owner, so each owner's contribution is its own instalment: two owners at
        // 50 percent of 1500.00 and a beneficiary at 20 percent make two instalments of 150.00 per
        // month.
        for (const Beneficiario &b : beneficiarios) {
            const qint32 pagar = m_sm.Locacao().BeneficiarioContaPagarId(b.Id, locacao);
            for (int t = 1; t <= n; ++t) {
                TContaPagarParcela parcela;
                parcela.FContaPagarId = pagar;
                parcela.FVencimento = Dates::addMonths(pedido.Vencimento, t - 1);
                parcela.FValorParcela = (parte * b.Porcentagem.porcento()).centavos();
                parcela.FParcela = r + t;
                m_sm.Locacao().BeneficiarioGerarParcela(FinanceiroParaJson(parcela));
            }
        }
    }
}

/*
 * Saves a rental contract edited in client data sets, together with the financial schedule derived
 * from it. Gravar checks the rows, posts pending edits, takes snapshots and runs GravarEmTransacao
 * inside a server transaction; a failure puts the snapshots back. The contract row is written
 * first because the related rows and the schedule carry its id. When ExisteParcelasQuitadas is set
 * the schedule stays as it is and only payables for new beneficiaries are added. The methods share
 * the data sets in ds and move their cursors, so the order of calls matters.
 */
#include "client/rentals/LocacaoGravacao.h"

#include "client/finance/Financeiro.h"
#include "client/finance/IdsReservados.h"
#include "client/rentals/CronogramaLocacao.h"
#include "client/rentals/LocacaoComissao.h"
#include "client/rentals/LocacaoCronogramaEnvio.h"
#include "client/rentals/LocacaoEventos.h"
#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QHash>
#include <memory>

namespace {

// ValidacaoDados treats this text in TIPOGARANTIA the same as an empty field: no guarantee chosen.
const QString GarantiaPlaceholder = QStringLiteral("(Escolha um Tipo de Garantia)");

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

int inteiro(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toInt();
}

QDate data(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toDate();
}

Currency dinheiro(const ClientDataSet &ds, const char *campo)
{
    return CampoValor(ds, QString::fromLatin1(campo));
}

double numero(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toDouble();
}

// Keeps an unfilled field apart from a zero. An invalid or null value, or a string of blanks,
// gives nullopt without calling ler; a deposit typed as 0 gives a zero amount, which the checks
// can tell from one left blank.
template <class T>
std::optional<T> opcional(const ClientDataSet &ds, const char *campo, const std::function<T()> &ler)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    return ler();
}

// A row already being edited or inserted is left in that state, so callers can use this without
// knowing what the screen has started.
void editar(ClientDataSet &ds)
{
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}

void postar(ClientDataSet &ds)
{
    if (ds.isActive() && ds.state() != ClientDataSet::State::Browse)
        ds.post();
}

// Every row of an open data set gets the contract's id.
void contratoDefinir(ClientDataSet &ds, const char *campo, qint32 id)
{
    if (!ds.isActive())
        return;
    // The pending edit is posted before the cursor moves. The loop then edits only rows whose id
    // differs, and leaves the cursor past the last row, so callers that need a given row must find
    // it again.
    postar(ds);
    for (ds.first(); !ds.eof(); ds.next())
        if (ds.value(QString::fromLatin1(campo)).toInt() != id) {
            ds.edit();
            ds.setValue(QString::fromLatin1(campo), id);
            ds.post();
        }
}

} // namespace

LocacaoGravacao::LocacaoGravacao(TSM &sm, ModulosCliente &modulos) : ds(modulos), m_sm(sm), m_modulos(modulos)
{
}

// Gives 0 when there is no current contract row. Within GravarEmTransacao it is usable for the
// related tables only after the contract has received its id.
qint32 LocacaoGravacao::id() const
{
    return LocacaoConjuntos::linhaAtual(ds.locacao) ? ds.locacao.value(QStringLiteral("ID")).toInt() : 0;
}

void LocacaoGravacao::passo(const QString &ponto) const
{
    if (Passo)
        Passo(ponto);
}

// Reads the current row of the settings, opening the data set on first use.
QVariant LocacaoGravacao::configuracao(const QString &campo) const
{
    ClientDataSet &c = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!c.isActive())
        c.open();
    return c.value(campo);
}

// Posts the row being edited, sends the pending changes of one data set and turns any failure into
// an exception, so that the surrounding transaction does not go on with a partial save. A closed
// data set has nothing to send and is passed over without a step report.
void LocacaoGravacao::aplicar(ClientDataSet &dataSet, const QString &ponto)
{
    if (!dataSet.isActive())
        return;
    passo(ponto);
    postar(dataSet);
    QString erro;
    auto anterior = dataSet.onReconcileError;
    dataSet.onReconcileError = [&erro](ClientDataSet &, const ReconcileError &e) {
        // Only the first message is kept, since later failures may merely follow from it; the
        // generic text below serves when no message came.
        if (erro.isEmpty())
            erro = e.message;
    };
    const int falhas = dataSet.applyUpdates(0);
    dataSet.onReconcileError = std::move(anterior);
    if (falhas > 0)
        throw AppError(erro.isEmpty() ? QStringLiteral("O servidor recusou a gravação da locação.") : erro);
}

// Collects what the validation rules need into a plain structure, without changing a row. Fields
// that may be left blank go through opcional, so the rules can tell a missing value from zero.
LocacaoValidacaoDados LocacaoGravacao::ValidacaoDados() const
{
    LocacaoValidacaoDados d;
    const ClientDataSet &l = ds.locacao;
    d.TemImovel = LocacaoConjuntos::linhaAtual(l);
    d.TemInquilino = ds.inquilinos.isActive() && !ds.inquilinos.isEmpty();
    d.PlanoContaId = configuracao(QStringLiteral("LOCACAO_PLANOCONTA_ID")).toInt();
    d.DepartamentoId = configuracao(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();
    // With no contract row the remaining members keep their defaults, and TemImovel, being false,
    // tells the rules why.
    if (!d.TemImovel)
        return d;
    d.TipoGarantia = texto(l, "TIPOGARANTIA");
    d.GarantiaEscolhida = !d.TipoGarantia.isEmpty() && d.TipoGarantia != GarantiaPlaceholder;
    d.ModoRepasseLocacao = texto(l, "MODOREPASSELOCACAO");
    d.DestinoDeposito = texto(l, "DESTINODEPOSITO");
    d.ValorDeposito = opcional<Currency>(l, "VALORDEPOSITO", [&] { return dinheiro(l, "VALORDEPOSITO"); });
    d.ValorLocacao = dinheiro(l, "VALORLOCACAO");
    d.ParcelamentoDeposito = opcional<int>(l, "PARCELAMENTODEPOSITO", [&] { return inteiro(l, "PARCELAMENTODEPOSITO"); });
    d.IndiceReajusteId = opcional<qint32>(l, "INDICEREAJUSTE_ID", [&] { return inteiro(l, "INDICEREAJUSTE_ID"); });
    d.ReajusteApos = inteiro(l, "REAJUSTEAPOS");
    d.Vigencia = inteiro(l, "VIGENCIA");
    d.DescontoValidade = inteiro(l, "DESCONTOVALIDADE");
    d.TipoLocacao = texto(l, "TIPOLOCACAO");
    d.DataVigorar = data(l, "DATAVIGORAR");
    d.Vencto1Aluguel = data(l, "VENCTO1ALUGUEL");
    d.DiasConcedido = inteiro(l, "DIASCONCEDIDO");
    d.Desconto = opcional<Currency>(l, "DESCONTO", [&] { return dinheiro(l, "DESCONTO"); });
    if (ds.taxas.isActive())
        for (int n = 1; n <= ds.taxas.recordCount(); ++n)
            d.TaxasAdministracao.append(ds.taxas.valueAt(n - 1, ds.taxas.fieldIndex(QStringLiteral("TAXAADMINISTRACAO"))).toDouble());
    d.RepasseDataFixa = texto(l, "REPASSEDATAFIXA");
    d.RepasseDia = opcional<int>(l, "REPASSEDIA", [&] { return inteiro(l, "REPASSEDIA"); });
    if (ds.seguros.isActive())
        for (int n = 0; n < ds.seguros.recordCount(); ++n)
            d.SeguroParcelas.append(ds.seguros.valueAt(n, ds.seguros.fieldIndex(QStringLiteral("PARCELAQUANTIDADE"))).toInt());
    return d;
}

// Runs the rules and stops the save by exception at the first refusal. It is called before
// anything is posted or sent, so an abort here leaves the rows as the user had them.
void LocacaoGravacao::Validar()
{
    const auto perguntar = [](const QString &pergunta) {
        // Only an explicit Yes lets the rule pass; No is the preselected button.
        return MensagemSimNao(pergunta, PromptIcon::Information, PromptButton::No) == PromptButton::Yes;
    };
    if (const std::optional<LocacaoRecusa> recusa = LocacaoValidacao::Validar(ValidacaoDados(), perguntar)) {
        // A refusal can come without a message, in which case nothing more is shown, but the save
        // is aborted all the same.
        if (!recusa->Mensagem.isEmpty())
            MensagemInformacao(recusa->Mensagem);
        throw SilentAbort();
    }
    beneficiariosSomar();
}

// Hands the percentages of all beneficiary rows to the rule that judges them together. It runs in
// Validar and again just before the beneficiaries are written; a closed data set is not checked.
void LocacaoGravacao::beneficiariosSomar()
{
    if (!ds.beneficiarios.isActive())
        return;
    QList<double> porcentagens;
    const int campo = ds.beneficiarios.fieldIndex(QStringLiteral("PORCENTAGEM"));
    for (int n = 0; n < ds.beneficiarios.recordCount(); ++n)
        porcentagens.append(ds.beneficiarios.valueAt(n, campo).toDouble());
    if (const std::optional<QString> recusa = LocacaoValidacao::BeneficiariosVerificar(porcentagens)) {
        MensagemInformacao(*recusa);
        throw SilentAbort();
    }
}

// Fills the fields that follow from others. It also sets the adjustment data back to its starting
// point, so GravarEmTransacao skips it when ExisteParcelasQuitadas is set.
void LocacaoGravacao::DefinirPadroes()
{
    ClientDataSet &l = ds.locacao;
    editar(l);
    // Anything other than Sim, an empty field included, is stored as Nao.
    if (texto(l, "REPASSARMULTAJUROS") != LocacaoTextos::Sim)
        l.setValue(QStringLiteral("REPASSARMULTAJUROS"), LocacaoTextos::Nao);
    const Currency valor = dinheiro(l, "VALORLOCACAO");
    // DESCONTO is taken as a percentage of the rent: 10 on a rent of 1,500.00 stores 150.00.
    l.setValue(QStringLiteral("DESCONTOVALOR"), QVariant::fromValue(Fracao::Porcentagem(numero(l, "DESCONTO")).Aplicar(valor)));
    const int reajusteApos = inteiro(l, "REAJUSTEAPOS");
    // Counted from the contract date, not from the start of the term: a contract dated 10 March
    // 2024 with 12 months gives 10 March 2025.
    l.setValue(QStringLiteral("REAJUSTEPROXIMO"), Dates::addMonths(data(l, "DATACONTRATO"), reajusteApos));
    l.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"), QVariant::fromValue(valor));
    l.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), reajusteApos);
    l.setValue(QStringLiteral("REAJUSTECANCELAR"), LocacaoTextos::Nao);
    l.setValue(QStringLiteral("INDICEAPLICADO"), 0.0);
    const QDate inicio = data(l, "DATAVIGORAR");
    const int vigencia = inteiro(l, "VIGENCIA");
    // The final date is the last day of the term, inclusive. A daily season rental of 5 days from
    // 1 March ends on 5 March, as 4 days are added; 12 months from 1 March 2024 reach 1 March
    // 2025, less one day, 28 February 2025. Without a valid start the field is left as it was.
    if (inicio.isValid())
        l.setValue(QStringLiteral("DATACONTRATOFINAL"), texto(l, "TIPOLOCACAO") == LocacaoTextos::TipoTemporadaDia
                                                            ? inicio.addDays(vigencia - 1)
                                                            : Dates::addMonths(inicio, vigencia).addDays(-1));
    // A payout day has a meaning only with a fixed date, so a leftover one is cleared before the
    // schedule reads it.
    if (texto(l, "REPASSEDATAFIXA") != LocacaoTextos::Sim)
        l.setValue(QStringLiteral("REPASSEDIA"), QVariant());
}

// Returns the id of the saved contract. Every way of not saving leaves by exception: a failed
// check, a declined question or an error in the transaction.
qint32 LocacaoGravacao::Gravar()
{
    // The checks read the rows being edited; the data sets' own required columns come after them.
    Validar();
    for (ClientDataSet *d : ds.todos())
        postar(*d);
    // No transaction waits on a person: the slip numbers of a schedule about to be replaced are
    // asked about first.
    const qint32 anterior = id();
    // The conditions go from cheap to costly: a new contract has id 0 and no earlier slips, and
    // one with paid instalments keeps its schedule, so neither asks the server or the user.
    if (anterior > 0 && !ExisteParcelasQuitadas
        && m_sm.ContaReceberPagar().VerificarDocumentoParcela(QStringLiteral("contarecebers"), QStringLiteral("locacao_id"), anterior)
        && MensagemSimNao(QStringLiteral("Existem dados no campo documento das parcelas, que podem ser números de boletos. "
                                         "Caso as alterações sejam concluídas, estes números serão perdidos.\r\n"
                                         "Tem certeza que deseja continuar? "),
                          PromptIcon::Information)
               != PromptButton::Yes)
        throw SilentAbort();

    // Rolling back on the server does not undo what the save does to the client's rows, such as a
    // new ID, the STATUS or the contract id in related rows. The snapshots are taken after the
    // posts, so they hold the user's edits, and a failed save can be tried again from them.
    QList<std::pair<ClientDataSet *, std::shared_ptr<const ClientDataSet::Snapshot>>> antes;
    for (ClientDataSet *d : ds.todos())
        antes.append({d, d->snapshot()});
    try {
        ExecutarEmTransacao(m_sm, [this] {
            try {
                // The few hundred records of a schedule travel in a few requests, not one each.
                RemoteConnection::Batch lote(m_sm.Conexao());
                GravarEmTransacao();
                // Sent within the inner try and before the transaction function returns, so that a
                // call refused in the batch is reported and fails the transaction like a direct
                // one.
                lote.send();
            } catch (const RemoteError &e) {
                MensagemInformacao(e.serverMessage());
                // Rethrown after the message so that the transaction fails and the outer handler
                // restores the rows.
                throw;
            } catch (const AppError &e) {
                MensagemInformacao(e.message());
                throw;
            }
        });
    } catch (...) {
        // Every kind of exception comes through here, including those for which no message was
        // shown above, and all data sets go back together.
        for (const auto &[d, foto] : antes)
            d->restore(*foto);
        throw;
    }

    // A change of owner shows no success message here.
    if (!TrocaProprietarioApartir)
        MensagemInformacao(LocacaoRenovacao ? QStringLiteral("A locação foi renovada com sucesso.") : QStringLiteral("Locação gravada com sucesso."));
    // The guaranteed rent of the contract just saved; its failure does not undo the save.
    const qint32 salvo = id();
    if (inteiro(ds.locacao, "GARANTIAMESES") > 0) {
        try {
            m_sm.Locacao().AluguelGarantidoLiberarParcelas(salvo);
        } catch (const RemoteError &e) {
            MensagemInformacao(e.serverMessage());
        }
    }
    return salvo;
}

// Writes everything in the order its dependencies ask for: contract, owners, related rows, old
// schedule out, new schedule in, property status. It must run inside the transaction opened by
// Gravar, as an exception half way leaves earlier steps already sent.
void LocacaoGravacao::GravarEmTransacao()
{
    ClientDataSet &l = ds.locacao;
    editar(l);
    // Settled before the ID is assigned. After that every contract has a positive id, and the test
    // further down could not tell a new one, which has no earlier schedule to delete.
    const bool novo = l.value(QStringLiteral("ID")).toInt() <= 0;
    if (novo) {
        l.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacaos"))));
        l.setValue(QStringLiteral("STATUS"), QStringLiteral("Ativo"));
    }
    if (!ExisteParcelasQuitadas)
        DefinirPadroes();
    l.post();
    aplicar(l, QStringLiteral("locacao"));
    const qint32 contrato = id();
    if (l.value(QStringLiteral("CONTRATONUMERO")).toString().isEmpty()) {
        // The number the database gave on insert.
        l.close();
        l.setParam(QStringLiteral("ID"), contrato);
        l.open();
    }
    aplicar(ds.proprietarios, QStringLiteral("proprietarios"));
    FiadorGravar();
    TaxaAdmGravar();
    ContaBancariaGravar();
    // Paid instalments must not be deleted and made anew, so the tenants, the insurance, the
    // schedule, the commissions and the property status are left alone. Guarantors, fees and bank
    // accounts have been saved by now in both cases.
    if (ExisteParcelasQuitadas) {
        BeneficiarioAlteracaoGravar();
        return;
    }
    if (!novo) {
        // The earlier schedule goes before the new one is written.
        passo(QStringLiteral("cronograma anterior"));
        // Both sides of the schedule are removed by contract id, receivables and payables; leaving
        // either would double it once ParcelasGerar has run.
        m_sm.ContaReceberPagar().ExcluirContaReceber(QStringLiteral("locacao_id"), contrato);
        m_sm.ContaReceberPagar().ExcluirContaPagar(QStringLiteral("locacao_id"), contrato);
    }
    InquilinoGravar();
    BeneficiarioGravar();
    SeguroIncendioGravar();
    // The date given for a change of owner wins over the one in the settings.
    ParcelasGerar(TrocaProprietarioApartir.value_or(configuracao(QStringLiteral("LOCACAOGERARALUGUEISAPARTIR")).toDate()));
    ImovelStatusAlterar();
}

// The contract id is stamped on the rows first, since rows entered for a new contract were made
// before it had one. FiadorGravar, ContaBancariaGravar and SeguroIncendioGravar work the same way.
void LocacaoGravacao::InquilinoGravar()
{
    contratoDefinir(ds.inquilinos, "LOCACAO_ID", id());
    aplicar(ds.inquilinos, QStringLiteral("inquilinos"));
}

void LocacaoGravacao::FiadorGravar()
{
    contratoDefinir(ds.fiadores, "LOCACAO_ID", id());
    aplicar(ds.fiadores, QStringLiteral("fiadores"));
}

// The owner rows carry the fee percentages and amounts that Cronograma reads, so they are loaded
// again for the property once the fees are saved. Their own changes were applied just before;
// reopening would otherwise lose them.
void LocacaoGravacao::TaxaAdmGravar()
{
    aplicar(ds.taxas, QStringLiteral("taxas"));
    if (ds.proprietarios.isActive()) {
        ds.proprietarios.close();
        ds.proprietarios.setParam(QStringLiteral("IMOVEL_ID"), ds.locacao.value(QStringLiteral("IMOVEL_ID")));
        ds.proprietarios.open();
    }
}

void LocacaoGravacao::ContaBancariaGravar()
{
    contratoDefinir(ds.contas, "LOCACAO_ID", id());
    aplicar(ds.contas, QStringLiteral("contas"));
}

// Checks the percentages again, then completes the rows before sending them. A positive LOCACAO_ID
// also marks a beneficiary as one whose payables exist, which BeneficiarioAlteracaoGravar relies
// on in later saves.
void LocacaoGravacao::BeneficiarioGravar()
{
    ClientDataSet &b = ds.beneficiarios;
    if (!b.isActive())
        return;
    beneficiariosSomar();
    contratoDefinir(b, "LOCACAO_ID", id());
    vinculosNumerar();
    aplicar(b, QStringLiteral("beneficiarios"));
}

void LocacaoGravacao::vinculosNumerar()
{
    // The provider writes each new beneficiary's account link row, with or without an account yet:
    // every new row needs the link's id.
    ClientDataSet &b = ds.beneficiarios;
    // Rows that already have a link id keep it, so calling this again draws no further ids for
    // them.
    for (b.first(); !b.eof(); b.next())
        if (inteiro(b, "locacao_contabancarias_id") <= 0) {
            b.edit();
            b.setValue(QStringLiteral("locacao_contabancarias_id"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_contabancarias"))));
            b.post();
        }
}

void LocacaoGravacao::SeguroIncendioGravar()
{
    contratoDefinir(ds.seguros, "LOCACAO_ID", id());
    aplicar(ds.seguros, QStringLiteral("seguros"));
}

// Computes the schedule, reserves its ids and sends it, then the commissions. The computation has
// to come first because the number of ids depends on its result.
void LocacaoGravacao::ParcelasGerar(const QDate &dataGerarAluguel)
{
    const CronogramaGerado cronograma = Cronograma(dataGerarAluguel);
    LocacaoCronogramaEnvio envio(m_sm, LocacaoEventos::Evento(m_sm, m_modulos), LocacaoEventos::Imposto(m_sm, m_modulos));
    envio.Passo = Passo;
    // The ids of every document of the schedule and the commissions in one request.
    QHash<QString, int> ids = LocacaoCronogramaEnvio::IdsNecessarios(cronograma);
    // Each commission row makes one payable: a schedule needing 12 payables with 2 commissions
    // reserves 14.
    if (ds.comissoes.isActive())
        ids[QStringLiteral("contapagars")] += ds.comissoes.recordCount();
    // Kept as a named object to the end of the method, so that the reservation covers both Enviar
    // and ComissaoGravar.
    const IdsReservados reserva(m_sm, ids);
    envio.Enviar(cronograma);
    ComissaoGravar();
}

// Turns the current rows into plain structures and lets CronogramaLocacao do the calculation, so
// nothing is sent from here. It expects the contract to have its id, number and derived fields
// already, and it leaves the owner, beneficiary and insurance cursors past their last row.
CronogramaGerado LocacaoGravacao::Cronograma(const QDate &dataGerarAluguel)
{
    const ClientDataSet &l = ds.locacao;
    LocacaoDados c;
    c.Id = id();
    c.ContratoNumero = texto(l, "CONTRATONUMERO");
    c.DataVigorar = data(l, "DATAVIGORAR");
    c.Vencto1Aluguel = data(l, "VENCTO1ALUGUEL");
    c.DataContratoFinal = data(l, "DATACONTRATOFINAL");
    c.DiasConcedido = inteiro(l, "DIASCONCEDIDO");
    c.ValorLocacao = dinheiro(l, "VALORLOCACAO");
    c.Vigencia = inteiro(l, "VIGENCIA");
    c.TipoLocacao = texto(l, "TIPOLOCACAO");
    c.AluguelUltimoDia = texto(l, "ALUGUELULTIMODIA");
    c.ModoRepasseLocacao = texto(l, "MODOREPASSELOCACAO");
    c.TipoGarantia = texto(l, "TIPOGARANTIA");
    c.DestinoDeposito = texto(l, "DESTINODEPOSITO");
    c.ValorDeposito = dinheiro(l, "VALORDEPOSITO");
    c.ParcelamentoDeposito = inteiro(l, "PARCELAMENTODEPOSITO");
    c.TarifaBancaria = dinheiro(l, "TARIFABANCARIA");
    c.Desconto = dinheiro(l, "DESCONTO");
    c.DescontoValidade = inteiro(l, "DESCONTOVALIDADE");
    c.DescontoValor = dinheiro(l, "DESCONTOVALOR");
    c.Repasse = inteiro(l, "REPASSE");
    c.RepasseDataFixa = texto(l, "REPASSEDATAFIXA");
    c.RepasseDia = inteiro(l, "REPASSEDIA");
    c.RepassarBonificacao = texto(l, "REPASSARBONIFICACAO");
    c.Taxa1Aluguel = dinheiro(l, "TAXA1ALUGUEL");
    c.Taxa1AluguelPersonalizada = texto(l, "TAXA1ALUGUELPERSONALIZADA");
    // An empty or zero field counts as one instalment, so the count handed over is at least 1.
    c.Taxa1AluguelParcelada = qMax(1, inteiro(l, "TAXA1ALUGUELPARCELADA"));
    c.IrrfCalcularManual = texto(l, "IRRFCALCULARMANUAL");
    c.IrrfCalcularAdm = texto(l, "IRRFCALCULARADM");
    // The schedule bills a single tenant, the first row; others do not enter it.
    if (ds.inquilinos.isActive() && !ds.inquilinos.isEmpty())
        c.InquilinoId = ds.inquilinos.valueAt(0, ds.inquilinos.fieldIndex(QStringLiteral("INQUILINOCOMPRADOR_ID"))).toInt();
    c.PlanoContaId = configuracao(QStringLiteral("LOCACAO_PLANOCONTA_ID")).toInt();
    c.DepartamentoId = configuracao(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();

    QList<LocacaoProprietarioDados> donos;
    ClientDataSet &p = ds.proprietarios;
    if (p.isActive())
        for (p.first(); !p.eof(); p.next()) {
            LocacaoProprietarioDados d;
            d.ProprietarioId = inteiro(p, "PROPRIETARIO_ID");
            d.Porcentagem = numero(p, "PORCENTAGEM");
            d.TaxaAdministracao = numero(p, "TAXAADMINISTRACAO");
            d.TaxaAdministracaoValor = dinheiro(p, "TAXAADMINISTRACAOVALOR");
            d.Taxa1Aluguel = numero(p, "TAXA1ALUGUEL");
            d.CpfCnpj = texto(p, "CPFCNPJ");
            if (ds.taxas.isActive())
                d.NomeRazao = ds.taxas.lookup(QStringLiteral("ID"), {p.value(QStringLiteral("ID"))}, QStringLiteral("NOMERAZAO")).toString();
            donos.append(d);
        }

    QList<LocacaoBeneficiarioDados> beneficiarios;
    ClientDataSet &b = ds.beneficiarios;
    // The names of beneficiaries come from the general owner list, opened only if there is a
    // beneficiary to look up.
    if (b.isActive() && !b.isEmpty()) {
        ClientDataSet &pessoas = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario"));
        if (!pessoas.isActive())
            pessoas.open();
        for (b.first(); !b.eof(); b.next())
            beneficiarios.append({inteiro(b, "PROPRIETARIO_ID"), numero(b, "PORCENTAGEM"),
                                  pessoas.lookup(QStringLiteral("ID"), {b.value(QStringLiteral("PROPRIETARIO_ID"))}, QStringLiteral("NOMERAZAO")).toString()});
    }

    QList<LocacaoSeguroDados> seguros;
    ClientDataSet &s = ds.seguros;
    if (s.isActive())
        for (s.first(); !s.eof(); s.next())
            seguros.append({inteiro(s, "OUTRO_ID"), texto(s, "TIPO"), texto(s, "NUMEROAPOLICE"), data(s, "VIGENCIADE"), dinheiro(s, "VALORSEGURO"),
                            inteiro(s, "PARCELA"), inteiro(s, "PARCELAQUANTIDADE")});

    return CronogramaLocacao(c, donos, beneficiarios, seguros).Gerar(dataGerarAluguel, Clock::today());
}

// Makes one payable with its instalments for each commission row, then saves the rows themselves.
// It draws its ids from contapagars, so the count added in ParcelasGerar has to match the rows
// walked here.
void LocacaoGravacao::ComissaoGravar()
{
    ClientDataSet &c = ds.comissoes;
    if (!c.isActive())
        return;
    contratoDefinir(c, "LOCACAO_ID", id());
    LocacaoComissao::Contrato contrato;
    contrato.LocacaoId = id();
    contrato.ContratoNumero = texto(ds.locacao, "CONTRATONUMERO");
    contrato.DataContrato = data(ds.locacao, "DATACONTRATO");
    contrato.PlanoContaId = configuracao(QStringLiteral("LOCACAO_COMISSAO_PLANOCONTA_ID")).toInt();
    contrato.DepartamentoId = configuracao(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();
    for (c.first(); !c.eof(); c.next()) {
        passo(QStringLiteral("comissao"));
        const LocacaoComissao::Linha linha{inteiro(c, "CORRETOR_ID"), texto(c, "COLABORADORTIPO"), dinheiro(c, "VALOR"),
                                           inteiro(c, "PARCELAQUANTIDADE"), data(c, "PARCELA1VENCIMENTO")};
        LocacaoComissao::Pagavel pagavel = LocacaoComissao::ContaPagar(contrato, linha);
        // The id must be in the header before it is sent, and each instalment below then points to
        // it.
        pagavel.Cabecalho.FId = IdsReservados::Obter(m_sm, QStringLiteral("contapagars"));
        m_sm.Locacao().ComissaoGerarContaPagar(FinanceiroParaJson(pagavel.Cabecalho));
        for (TContaPagarParcela &parcela : pagavel.Parcelas) {
            parcela.FContaPagarId = pagavel.Cabecalho.FId;
            m_sm.Locacao().ComissaoGerarContaPagarParcelas(FinanceiroParaJson(parcela));
        }
    }
    aplicar(c, QStringLiteral("comissoes"));
}

// A season rental, by day or by month, leaves the property available; any other type marks it as
// rented. Nothing is sent if the property is not loaded or already has that status.
void LocacaoGravacao::ImovelStatusAlterar()
{
    ClientDataSet &i = ds.imovel;
    if (!i.isActive() || i.isEmpty())
        return;
    const QString tipo = texto(ds.locacao, "TIPOLOCACAO");
    const bool temporada = tipo == LocacaoTextos::TipoTemporadaDia || tipo == LocacaoTextos::TipoTemporadaMes;
    const QString status = temporada ? QStringLiteral("Disponível") : QStringLiteral("Alugado");
    if (texto(i, "STATUS") == status)
        return;
    i.edit();
    i.setValue(QStringLiteral("STATUS"), status);
    i.post();
    aplicar(i, QStringLiteral("imovel"));
}

// Adds beneficiaries to a contract whose schedule must stay. For each new beneficiary and each
// existing payout it sends two payables: one paying the beneficiary a share of the open
// instalments, and one with the same amounts negative that takes the share from the owner. The two
// cancel out, so the total paid for the contract does not change.
void LocacaoGravacao::BeneficiarioAlteracaoGravar()
{
    ClientDataSet &b = ds.beneficiarios;
    if (!b.isActive())
        return;
    beneficiariosSomar();
    const qint32 contrato = id();
    const QString numeroContrato = texto(ds.locacao, "CONTRATONUMERO");
    ClientDataSet &pessoas = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario"));
    if (!pessoas.isActive())
        pessoas.open();
    // Builds the header shared by both payables, without id or total, which enviar fills in. The
    // text is appended to the contract number: "123" gives "123 - Repasse de beneficiário".
    const auto cabecalho = [&](qint32 cadastro, const QString &documento, const QString &tipo, qint32 evento) {
        TContaPagar c;
        c.FCadastroIdNome = QStringLiteral("PROPRIETARIO_ID");
        c.FCadastroId = cadastro;
        c.FLocacaoId = contrato;
        c.FLocacaoEventoId = evento;
        c.FParcelamentoId = 1;
        c.FPlanoContaId = configuracao(QStringLiteral("LOCACAO_PLANOCONTA_ID")).toInt();
        c.FDepartamentoId = configuracao(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();
        c.FDocumento = numeroContrato + documento;
        c.FDataEmissao = Clock::today();
        c.FDataCompetencia = Clock::today();
        c.FTipoDespesa = tipo;
        return c;
    };
    // Takes the header by value, as it adds the id and sums the lines into FValor. The sum must be
    // complete before the header is sent, since the instalments follow in calls of their own.
    const auto enviar = [&](TContaPagar c, const QList<TContaPagarParcela> &linhas) {
        c.FId = IdsReservados::Obter(m_sm, QStringLiteral("contapagars"));
        for (const TContaPagarParcela &p : linhas)
            c.FValor += p.FValorParcela;
        m_sm.Locacao().GerarContaPagar(FinanceiroParaJson(c));
        for (TContaPagarParcela p : linhas) {
            p.FContaPagarId = c.FId;
            m_sm.Locacao().GerarContaPagarParcela(FinanceiroParaJson(p));
        }
    };

    ClientDataSet repasses;
    // Loaded once for all beneficiaries, before any payable is sent, so those made in the loop do
    // not join the list being walked.
    repasses.loadPacket(m_sm.Locacao().Repasse(contrato));
    for (b.first(); !b.eof(); b.next()) {
        if (inteiro(b, "LOCACAO_ID") > 0)
            continue; // saved before: its payables exist
        const qint32 beneficiario = inteiro(b, "PROPRIETARIO_ID");
        const double porcentagem = numero(b, "PORCENTAGEM");
        const QString nome = pessoas.lookup(QStringLiteral("ID"), {beneficiario}, QStringLiteral("NOMERAZAO")).toString();
        for (repasses.first(); !repasses.eof(); repasses.next()) {
            passo(QStringLiteral("beneficiario"));
            const qint32 dono = inteiro(repasses, "proprietario_id");
            ClientDataSet parcelas;
            parcelas.loadPacket(m_sm.Locacao().RepasseParcelas(inteiro(repasses, "id")));
            // This owner's own fee per instalment (negative lines), not the first owner's.
            QHash<int, Currency> taxas;
            ClientDataSet linhasTaxa;
            linhasTaxa.loadPacket(m_sm.Locacao().TaxaAdmParcelasProprietario(contrato, dono));
            for (linhasTaxa.first(); !linhasTaxa.eof(); linhasTaxa.next())
                taxas.insert(inteiro(linhasTaxa, "parcela"), dinheiro(linhasTaxa, "valor"));
            // Counts skipped instalments too, so the description keeps the place in the full
            // series, such as (5/12), even when only the last ones are still open.
            const int total = parcelas.recordCount();
            QList<TContaPagarParcela> paraBeneficiario, doDono;
            for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
                // Instalments marked ok are left out, so the new beneficiary shares only in the
                // others.
                if (texto(parcelas, "ok") == LocacaoTextos::Sim)
                    continue;
                const int numero = inteiro(parcelas, "parcela");
                // The payout of the instalment net of its owner's administration fee.
                const Currency taxa = taxas.value(numero);
                TContaPagarParcela linha;
                linha.FParcela = numero;
                linha.FVencimento = data(parcelas, "vencimento");
                // The fee is negative, so adding it takes it off: an instalment of 1,000.00 with a
                // fee of -100.00 leaves 900.00, and a beneficiary with 30 percent gets 270.00. The
                // owner's line is then -270.00.
                linha.FValorParcela = Fracao::Porcentagem(porcentagem).Aplicar(dinheiro(parcelas, "valorparcela") + taxa);
                paraBeneficiario.append(linha);
                // The list already holds its own copy, so the same variable can be turned into the
                // owner's line with equal number and due date.
                linha.FValorParcela = -linha.FValorParcela;
                linha.FEventoDescricao = QStringLiteral("Desconto de beneficiário - ") + nome.left(15)
                                         + QStringLiteral(" (%1/%2)").arg(numero).arg(total);
                doDono.append(linha);
            }
            // With no open instalment there is nothing to share, and no header is sent without
            // lines.
            if (paraBeneficiario.isEmpty())
                continue;
            enviar(cabecalho(beneficiario, QStringLiteral(" - Repasse de beneficiário"), QStringLiteral("BENEFICIARIO"), 0), paraBeneficiario);
            enviar(cabecalho(dono, QStringLiteral(" - Desconto de beneficiário"), QStringLiteral("EVENTO"), 19), doDono);
        }
        b.edit();
        // Set only after the payables are sent, because the test at the top of the loop takes a
        // positive id to mean that they exist. The next save then passes over this beneficiary.
        b.setValue(QStringLiteral("LOCACAO_ID"), contrato);
        b.post();
    }
    // New rows need their link id before they are applied, as in BeneficiarioGravar.
    vinculosNumerar();
    aplicar(b, QStringLiteral("beneficiarios"));
}

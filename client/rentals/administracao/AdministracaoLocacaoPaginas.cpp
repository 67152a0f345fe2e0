// The contract commands, the adjustment page, the instalments page and the renewal panel of the
// rental administration.
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/IndicesReajuste.h"
#include "client/contracts/ReajustePerguntas.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/administracao/Reajuste.h"
#include "client/rentals/administracao/ReajusteContrato.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QDialog>
#include <QScopeGuard>

namespace {

// Amounts typed in the page's edits ("1.539,43"); nullopt when not a number.
std::optional<DecimalExato> numero(const QLineEdit &edit)
{
    return DecimalExato::deTexto(edit.text());
}

// The display counterpart of numero: an exact value is brought to centavos and shown with two
// decimals, so what the page writes into an edit can be read back by the exit handlers.
QString dinheiro(const DecimalExato &valor)
{
    return valor.centavos().toBrText(2);
}

// Sub-rows of a contract, deleted with it: provider and its parameter.
const std::pair<const char *, const char *> SubLinhas[] = {
    {"dspLocacaoInquilino", "LOCACAO_ID"}, {"dspLocacaoFiador", "LOCACAO_ID"}, {"dspLocacaoBeneficiario", "locacao_id"},
    {"dspLocacaoComissao", "locacao_id"},  {"dspLocacaoSeguro", "LOCACAO_ID"}, {"dspLocacaoAnexo", "LOCACAO_ID"},
};

} // namespace

// ---- contract commands ----

void TfrmAdministracaoLocacao::btnNovoClick()
{
    // No result is tested here or at the other permission checks, so a refusal has to leave the
    // handler by throwing.
    UtilsLocacao.VerificaPermissao(QStringLiteral("Inclusão"));
    Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.ContratoNovo"));
}

void TfrmAdministracaoLocacao::lblContratoClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    // Hidden before the row test, so the renewal panel closes even when the list has no current
    // contract.
    m_ui->pnRenovarLocacao->hide();
    if (!linhaAtual())
        return;
    // Kept so that coming back from the wizard selects the contract again.
    LocacaoIdEditada = contratos().value(QStringLiteral("LOCACAO_ID")).toInt();
    Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.ContratoAbrir"), {LocacaoIdEditada});
}

// Deletes the current contract together with its open finance documents and sub-rows, then frees
// the property. The database work runs in one emTransacao call, and the finance guard comes first,
// so a settled instalment stops the command before any sub-row is touched.
void TfrmAdministracaoLocacao::btnExcluirClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Exclusão"));
    if (!linhaAtual())
        return;
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    // Both ids are read now because deleteRecord below takes this row out of the list, while the
    // sub-row queries and the property status still need them.
    const qint32 locacao = contratos().value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 imovel = contratos().value(QStringLiteral("IMOVEL_ID")).toInt();
    // Keeps the panel flag off while rows disappear from the list. The destructor of the local
    // struct turns it on again on each way out, including an exception from the transaction.
    AdmLocacaoPainelAtivo = false;
    struct Restaurar {
        ~Restaurar() { AdmLocacaoPainelAtivo = true; }
    } restaurar;
    // The contract as the finance guard reads it: refused with a settled instalment, its open
    // documents removed.
    ClientDataSet contrato;
    contrato.setProvider(&m_sm.dpcDMA(), QStringLiteral("dspLocacao"));
    contrato.setParam(QStringLiteral("ID"), locacao);
    contrato.open();
    // The guard finds the documents through the LOCACAO_ID key of the separately opened contract
    // row, not through the list, whose current row is about to be deleted.
    TContaReceberPagar financeiro(m_sm.Conexao());
    financeiro.Chave = QStringLiteral("LOCACAO_ID");
    financeiro.DataSetTrataErro = &contrato;
    // A refused delete leaves the row in the list.
    const auto desfazer = qScopeGuard([this] {
        // After a successful applyUpdates nothing is pending and this does nothing. After a throw
        // the pending delete is dropped and the contract is visible again.
        if (contratos().changeCount() > 0)
            contratos().cancelUpdates();
    });
    emTransacao([&] {
        // Must stay ahead of the deletes: its refusal is what protects a contract with settled
        // instalments.
        financeiro.PermitirAlteracao(TPermitirAlteracao::taContaPagarReceber);
        for (const auto &[provedor, parametro] : SubLinhas) {
            ClientDataSet linhas;
            linhas.setProvider(&m_sm.dpcDMA(), QString::fromLatin1(provedor));
            linhas.setParam(QString::fromLatin1(parametro), locacao);
            // The count returned by applyUpdates is not looked at in this loop, so the throw is
            // what makes a rejected sub-row delete abort the whole transaction.
            linhas.onReconcileError = [](ClientDataSet &, const ReconcileError &erro) { throw AppError(erro.message); };
            linhas.open();
            // Deleting takes the row out of the set, so the loop ends when the provider's rows for
            // this contract are used up. A contract with no rows of a kind passes straight
            // through.
            while (!linhas.isEmpty())
                linhas.deleteRecord();
            linhas.applyUpdates(0);
        }
        // The contract goes after its sub-rows, which refer to it by id. Here a non-zero error
        // count ends the transaction with SilentAbort instead of a second message.
        contratos().deleteRecord();
        if (contratos().applyUpdates(0) > 0)
            throw SilentAbort(); // the reconcile handler has told why
        m_sm.Locacao().AlterarStatusImovel(QStringLiteral("Disponível"), imovel);
    });
    m_ui->PageControl->setCurrentIndex(PaginaContrato);
    m_ui->lblContador->setText(QStringLiteral("%1 Contratos").arg(contratos().recordCount()));
    ExibirDadosPainel();
}

void TfrmAdministracaoLocacao::ContratoRetornarParaAtivo()
{
    if (!linhaAtual())
        return;
    const ClientDataSet &c = contratos();
    // The closure is built while the row is still current. The filter below reloads the list, so
    // the id is also copied first and used to find the contract again.
    const std::function<void()> ativar = statusAtivo();
    emTransacao(ativar);
    const QVariant locacao = c.value(QStringLiteral("LOCACAO_ID"));
    ContratosFiltrar();
    contratos().locate(QStringLiteral("LOCACAO_ID"), {locacao});
}

// Returns the status change as a closure instead of running it, so a caller can place it inside
// its own transaction. AlugueisAcrescentar runs it after adding rents, ContratoRetornarParaAtivo
// on its own. Needs a current contract row when called.
std::function<void()> TfrmAdministracaoLocacao::statusAtivo() const
{
    const ClientDataSet &c = contratos();
    const qint32 locacao = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 imovel = c.value(QStringLiteral("IMOVEL_ID")).toInt();
    const bool diaria = c.value(QStringLiteral("TIPOLOCACAO")).toString() == QLatin1String("Temporada (cobrar por dia)");
    // Ids and rental type are captured by value, so a later move of the list's current row cannot
    // redirect the change. A contract charged by the day first sets its property to "Alugado" and
    // then becomes "Ativo"; for other types just the contract status changes.
    return [this, locacao, imovel, diaria] {
        if (diaria)
            m_sm.Locacao().AlterarStatusImovel(QStringLiteral("Alugado"), imovel);
        m_sm.Locacao().AlterarStatus(QStringLiteral("Ativo"), locacao);
    };
}

bool TfrmAdministracaoLocacao::RetornarStatusVisivel() const
{
    // Any status other than "Liquidado" qualifies, "Ativo" included. Without a current row the
    // answer is false and the status is not read.
    return linhaAtual() && contratos().value(QStringLiteral("STATUS")).toString() != QLatin1String("Liquidado");
}

void TfrmAdministracaoLocacao::btnProcurarClick()
{
    FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaImovelLocacao"), "PesquisaImovelLocacaoModo", QStringLiteral("AdminContratos"));
}

void TfrmAdministracaoLocacao::ProprietarioCadastroAbrir(qint32 ProprietarioId)
{
    UtilsProprietario.VerificaPermissao(QStringLiteral("Consulta"));
    // Zero stands for no owner. The permission is checked first, so a user without it is stopped
    // in both cases.
    if (ProprietarioId == 0)
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"), {ProprietarioId});
}

void TfrmAdministracaoLocacao::pessoaAbrir(Pessoa pessoa)
{
    ModuloDados &dma = m_modulos.DMA();
    // Shared steps for the three kinds of people: check the permission, find an id, open the
    // registration form on it. A closed or empty dataset, or a null id, ends quietly without
    // opening a form.
    const auto abrir = [](TUtils &utils, ClientDataSet &ds, const char *campo, const char *classe) {
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (!ds.isActive() || ds.isEmpty() || ds.isNull(QString::fromLatin1(campo)))
            return;
        // The form opens on the first person of the contract, wherever the dataset stood. This
        // moves the dataset's current row.
        ds.first();
        const QString c = QString::fromLatin1(classe);
        Formularios::AbrirExecutar(c, c + QStringLiteral(".CadastroExibir"), {ds.value(QString::fromLatin1(campo))});
    };
    switch (pessoa) {
    case Pessoa::Inquilino:
        abrir(UtilsInquilino, dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), "INQUILINOCOMPRADOR_ID", "TfrmInquilinoComprador");
        break;
    case Pessoa::Fiador:
        abrir(UtilsFiador, dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador")), "FIADORAVALISTA_ID", "TfrmFiador");
        break;
    case Pessoa::Corretor:
        abrir(UtilsCorretor, dma.dataSet(QStringLiteral("cdsAdmLocacaoCorretor")), "ID", "TfrmCorretor");
        break;
    }
}

// ---- page 1: the adjustment ----

void TfrmAdministracaoLocacao::ReajusteFigurasExibir()
{
    // Fills the adjustment page from the current contract row. It does not test for a row itself,
    // so the caller must have one selected.
    ClientDataSet &c = contratos();
    const DecimalExato aluguel = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    double p = 0;
    // A contract without an index keeps p at 0, so the proposed rent equals the current one.
    if (c.value(QStringLiteral("INDICEREAJUSTE_ID")).toInt() > 0) {
        TIndiceReajuste indice(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupIndiceReajusteDet")));
        p = indice.IndiceReajusteAcumuladoCalcular(c, false, c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate());
    }
    m_ui->edtAluguelAtual->setText(dinheiro(aluguel));
    m_ui->edtIndiceAplicadoUltimo->setText(BrFormat::number(c.value(QStringLiteral("INDICEAPLICADO")).toDouble(), 4, false));
    m_ui->lblIndicePeriodo->setText(BrFormat::number(p, 4, false) + QStringLiteral("%"));
    // Starts equal to the period's index shown above, but this edit is what btnReajustarClick
    // reads, so the user may change it.
    m_ui->txtIndiceAplicado->setText(BrFormat::number(p, 4, false));
    // With p = 5, a rent of 1.000,00 is proposed as 1.050,00. The factor is applied to the exact
    // decimal and the result is brought to centavos for display.
    m_ui->txtNovoAluguel->setText(dinheiro(Reajuste::Reajustar(aluguel, Reajuste::FatorDoPercentual(p))));
    m_ui->btnReajustar->setEnabled(Reajuste::Disponivel(ReajusteContrato::ContratoDe(c), Clock::today()));
    m_ui->btnCancelarReajuste->setEnabled(c.value(QStringLiteral("REAJUSTECANCELAR")).toString() == Sim);
}

// Derives the percentage from a typed rent; txtIndiceAplicadoExit does the reverse. Together they
// keep the two edits in step, each starting from the contract's current rent and not from the
// previous proposal.
void TfrmAdministracaoLocacao::txtNovoAluguelExit()
{
    if (!linhaAtual())
        return;
    const DecimalExato aluguel = DecimalExato::deVariant(contratos().value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const std::optional<DecimalExato> novo = numero(*m_ui->txtNovoAluguel);
    // The percentage is a ratio to the current rent, so a zero rent has none. In that case, or
    // when the text is not a number, the percentage edit keeps its value.
    if (!novo || aluguel.zero())
        return;
    // Written with texto() and not cut to four decimals like the initial figure, so the percentage
    // can carry the digits that the typed rent needs.
    m_ui->txtIndiceAplicado->setText(Reajuste::PercentualDoAluguel(aluguel, *novo).texto());
}

void TfrmAdministracaoLocacao::txtIndiceAplicadoExit()
{
    if (!linhaAtual())
        return;
    const DecimalExato aluguel = DecimalExato::deVariant(contratos().value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const std::optional<DecimalExato> percentual = numero(*m_ui->txtIndiceAplicado);
    if (!percentual)
        return;
    // No test for a zero rent is needed in this direction: nothing is divided by it.
    m_ui->txtNovoAluguel->setText(dinheiro(Reajuste::Reajustar(aluguel, Reajuste::Fator(*percentual))));
}

// Asks all questions and makes all checks before contratoOperar starts, so no transaction is open
// while a dialog waits. Both edits are passed on as typed; neither is recomputed from the other
// here.
void TfrmAdministracaoLocacao::btnReajustarClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (!ReajustePerguntas::Confirmar())
        return;
    ClientDataSet &c = contratos();
    const std::optional<DecimalExato> percentual = numero(*m_ui->txtIndiceAplicado);
    const std::optional<DecimalExato> novo = numero(*m_ui->txtNovoAluguel);
    if (!percentual || !novo)
        throw AppError(QStringLiteral("Informe o índice aplicado e o novo aluguel."));
    const DecimalExato atual = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    const DecimalExato bonificacao = DecimalExato::deVariant(c.value(QStringLiteral("DESCONTOVALOR")));
    // The new rent is compared with the current one less its bonus. With a rent of 1.000,00 and a
    // bonus of 100,00 the limit is 900,00: a new rent of 950,00 passes without a question, while
    // 900,00 or less asks for confirmation.
    if (!((atual - bonificacao) < *novo)
        && !ReajustePerguntas::ValorMenorConfirmar(m_ui->txtNovoAluguel->text(), QStringLiteral("Novo Aluguel"), QStringLiteral("do aluguel")))
        return;
    // Opens the instalments of this contract, since the status check below takes the receivable's
    // id from them. A contract without instalments skips that check.
    parcelasAbrir();
    if (!parcelas().isEmpty()
        && m_sm.Locacao().ContaReceberStatus(parcelas().value(QStringLiteral("CONTARECEBER_ID")).toInt()) == QLatin1String("Quitado")) {
        ReajustePerguntas::QuitadoInformar();
        return;
    }
    bool pular = false;
    if (Reajuste::ReajustesAtrasados(ReajusteContrato::ContratoDe(c), Clock::today())) {
        const PromptButton resposta = ReajustePerguntas::AtrasadosPerguntar();
        if (resposta == PromptButton::Cancel)
            throw SilentAbort();
        // "Yes" leaves pular false, "No" sets it, and "Cancel" has already aborted. With no
        // overdue adjustments the question is not asked and pular stays false.
        pular = resposta == PromptButton::No;
    }
    const qint32 locacao = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    const bool imovel = c.value(QStringLiteral("REAJUSTEIMOVEL")).toString() == Sim;
    ReajusteContrato reajuste(m_sm, m_modulos);
    contratoOperar([&] { reajuste.ContratoReajustar(c, *percentual, *novo, pular, imovel); }, locacao);
}

void TfrmAdministracaoLocacao::btnCancelarReajusteClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    if (!ReajustePerguntas::CancelamentoConfirmar())
        return;
    ReajusteContrato reajuste(m_sm, m_modulos);
    ClientDataSet &c = contratos();
    contratoOperar([&] { reajuste.ReajusteCancelar(c); }, c.value(QStringLiteral("LOCACAO_ID")).toInt());
}

// Common frame for changes to a contract: runs the operation in a transaction, then reloads the
// list and returns to the same contract. The operation must apply its own changes, because
// anything still pending in the list afterwards is discarded.
void TfrmAdministracaoLocacao::contratoOperar(const std::function<void()> &operacao, qint32 locacao)
{
    AdmLocacaoPainelAtivo = false;
    // Runs on success and on an exception alike. The order matters: pending changes are dropped
    // before the reload, the contract is located in the reloaded list, and the flag is back on
    // before the panel is drawn for that row.
    const auto fim = qScopeGuard([this, locacao] {
        // Whatever happened, the list shows what the database holds.
        contratos().cancelUpdates();
        ContratosFiltrar();
        contratos().locate(QStringLiteral("LOCACAO_ID"), {locacao});
        AdmLocacaoPainelAtivo = true;
        ExibirDadosPainel();
    });
    emTransacao(operacao);
}

void TfrmAdministracaoLocacao::btnAlterarReajusteClick()
{
    if (MensagemSimNao(QStringLiteral("Deseja alterar a data de reajuste do contrato?")) != PromptButton::Yes)
        return;
    m_ui->DateTimeReajuste->setDate(Clock::today());
    // Shows the editor only; nothing is written until ReajusteDataAlterar.
    ReajusteEditorMostrar(true);
}

void TfrmAdministracaoLocacao::ReajusteEditorMostrar(bool mostrar)
{
    // The casts give the date edit and the two images one element type, which the braced list
    // needs.
    for (QWidget *w : {static_cast<QWidget *>(m_ui->DateTimeReajuste), static_cast<QWidget *>(m_ui->ImgReajusteAlterarOk),
                       static_cast<QWidget *>(m_ui->ImgReajusteAlterarCancelar)})
        w->setVisible(mostrar);
}

void TfrmAdministracaoLocacao::ReajusteDataAlterar()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    // isHidden asks whether the editor itself was hidden by ReajusteEditorMostrar, which isVisible
    // would mix with the state of its parents. The page is therefore tested separately.
    if (!linhaAtual() || m_ui->DateTimeReajuste->isHidden() || m_ui->PageControl->currentIndex() != PaginaReajuste)
        throw SilentAbort();
    ReajusteContrato reajuste(m_sm, m_modulos);
    ClientDataSet &c = contratos();
    if (m_ui->DateTimeReajuste->date() < c.value(QStringLiteral("REAJUSTEPROXIMO")).toDate()) {
        MensagemInformacao(QStringLiteral("Esta data não é válida. Escolha uma data maior do que a data do próximo reajuste."));
        throw SilentAbort();
    }
    const QDate data = m_ui->DateTimeReajuste->date();
    contratoOperar([&] { reajuste.ReajusteDataAlterar(c, data); }, c.value(QStringLiteral("LOCACAO_ID")).toInt());
}

// ---- page 2: the rent instalments ----

void TfrmAdministracaoLocacao::CalculaConta()
{
    const ClientDataSet &p = parcelas();
    // A closed or empty list shows zero, so the total of a previously selected contract does not
    // remain.
    if (!p.isActive() || p.isEmpty()) {
        m_ui->lblTotalConta->setText(QStringLiteral("0,00"));
        return;
    }
    // The instalment's own amounts and its event lines (bank fee, charges, deductions) of the server.
    DecimalExato total;
    // Adds the columns of the current instalment without rounding between steps. For example,
    // 1.000,00 of rent with 20,00 of MULTA and 5,00 of JUROS gives 1.025,00 before the event
    // lines.
    for (const char *campo : {"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA", "TARIFABANCARIA"})
        total = total + DecimalExato::deVariant(p.value(QString::fromLatin1(campo)));
    const QString eventos = m_sm.Locacao().TotalParcela(p.value(QStringLiteral("LOCACAO_ID")).toInt(), p.value(QStringLiteral("PARCELA")).toInt());
    // The server answers with text. Text that is not a number counts as zero, and the total then
    // shows the instalment's own columns alone.
    total = total + DecimalExato::deTexto(eventos).value_or(DecimalExato());
    m_ui->lblTotalConta->setText(dinheiro(total));
}

void TfrmAdministracaoLocacao::parcelasGravar()
{
    ClientDataSet &p = parcelas();
    if (!p.isActive())
        return;
    // Finishes an edit still open in the current row first, so that changeCount takes it into
    // account. Testing the count before this could miss the last typed value.
    p.checkBrowseMode();
    if (p.changeCount() == 0)
        return;
    parcelasAplicar();
}

// The captions double as commands: PopupMenuParcelasExecutar decides by these texts, so a changed
// caption must be changed there too.
QStringList TfrmAdministracaoLocacao::PopupMenuParcelasItens() const
{
    QStringList itens{QStringLiteral("Visualizar Boleto"), QStringLiteral("Visualizar Recibo")};
    const ClientDataSet &p = parcelas();
    // An instalment due today is not overdue yet; the new-date item appears from the following
    // day.
    if (p.isActive() && !p.isEmpty() && p.value(QStringLiteral("VENCIMENTO")).toDate() < Clock::today())
        itens << QStringLiteral("Imprimir Boleto com Nova Data (Vencido)");
    itens << QStringLiteral("Imprimir Boleto") << QStringLiteral("Imprimir Recibo") << QStringLiteral("Imprimir Repasse")
          << QStringLiteral("Imprimir Carnê de Boletos") << QStringLiteral("Abrir / Editar Repasse");
    return itens;
}

void TfrmAdministracaoLocacao::PopupMenuParcelasExecutar(const QString &item)
{
    ClientDataSet &p = parcelas();
    if (!p.isActive() || p.isEmpty())
        throw SilentAbort();
    // Looks up the tenants' e-mail for the current instalment. The receipt branch runs it at once,
    // the boleto branch hands it to boletoImprimir.
    const auto emailInquilinos = [this, &p] { CadastroInquilino.BuscarEmailDe(p, QStringLiteral("INQUILINOCOMPRADOR_ID")); };
    // Matches both receipt items; the "Visualizar" prefix then tells showing from printing. This
    // works because no other caption contains "Recibo".
    if (item.contains(QStringLiteral("Recibo"))) {
        UtilsRecibo.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("LOCACAO_ID")))
            return;
        emailInquilinos();
        reciboImprimir(item.startsWith(QStringLiteral("Visualizar")));
    } else if (item == QStringLiteral("Imprimir Repasse")) {
        UtilsRepasse.VerificaPermissao(QStringLiteral("Consulta"));
        if (p.isNull(QStringLiteral("LOCACAO_ID")))
            return;
        // The statement of the rent's payouts or, where printing it pays the payout, the payout's own.
        ContaReceberServicos::RepasseImprimir(m_sm, m_modulos, p, p,
                                              [this, &p] { CadastroProprietario.BuscarEmailDe(p, QStringLiteral("PROPRIETARIO_ID")); });
    } else if (item == QStringLiteral("Abrir / Editar Repasse")) {
        UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
        if (!repasseAbrir())
            return;
        // Reached only after the payout was opened, so an attempt that opened nothing leaves no
        // entry here.
        UtilsContaPagar.LogUsuario(QStringLiteral("Consulta"));
    } else {
        // Takes every caption not matched above: showing and printing a boleto, the reissue with a
        // new date and the booklet.
        boletoImprimir(item, emailInquilinos);
    }
}

// The renewal panel of the rental administration: a new contract through the wizard, rents added
// to the running contract.
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/ContaReceberServicos.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/FormularioDialogo.h"
#include "client/finance/IndicesReajuste.h"
#include "client/rentals/administracao/AlugueisAcrescimo.h"
#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/administracao/LocacaoRenovacao.h"
#include "client/rentals/administracao/Reajuste.h"
#include "client/rentals/administracao/ReajusteContrato.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/users/Anotacao.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QDialog>
#include <QScopeGuard>

namespace {

// Formats for the panel's edits, from which valorDigitado later reads the amounts back.
QString dinheiro(const DecimalExato &valor)
{
    return valor.centavos().toBrText(2);
}

// Empty or unreadable text counts as zero, so an amount left blank in the panel is not an error.
DecimalExato valorDigitado(const QLineEdit &edit)
{
    return DecimalExato::deTexto(edit.text()).value_or(DecimalExato());
}

// These texts must equal the entries of the combo box, because the choice is recognised by its
// current text and not by its position.
const QString RenovarLocacao = QStringLiteral("Renovar a locação");
const QString AcrescentarAlugueis = QStringLiteral("Acrescentar aluguéis na locação");
const QString RenovarSeguro = QStringLiteral("Renovar Seguro");

} // namespace


// Works as a toggle: a second click closes the panel without saving its fields.
void TfrmAdministracaoLocacao::btnRenovarContratoClick()
{
    if (!linhaAtual())
        return;
    if (m_ui->pnRenovarLocacao->isVisible()) {
        m_ui->pnRenovarLocacao->hide();
        return;
    }
    // The prefill reads the rents of this contract (the list may still hold another's).
    parcelasAbrir();
    // No option is preselected, so btnRenovacao_OkClick refuses until the user has chosen one.
    m_ui->cbRenovacaoOpcao->setCurrentIndex(-1);
    m_ui->cbParcelaAvulsa->show();
    m_ui->pnRenovarLocacao->show();
}

void TfrmAdministracaoLocacao::cbRenovacaoOpcaoClick()
{
    const QString opcao = m_ui->cbRenovacaoOpcao->currentText();
    // Adding rents is the one option that uses the panel's fields. For the others they are
    // disabled, and the single-instalment box is hidden as well for the insurance.
    const bool acrescentar = opcao == AcrescentarAlugueis;
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->DERenovacaoVencimento, m_ui->CERenovacaoValor, m_ui->SERenovacaoParcelas,
                                                       m_ui->CERenovacaoBonificacao, m_ui->CERenovacaoTarifaBancaria,
                                                       m_ui->ckbAlterarDataFinal, m_ui->cbParcelaAvulsa})
        w->setEnabled(acrescentar);
    m_ui->cbParcelaAvulsa->setVisible(opcao != RenovarSeguro);
    if (acrescentar)
        AlugueisAcrescentarPreencher();
}

// Proposes date, amount, bonus and bank fee for the rents to add, continuing from the existing
// instalments or, without any, from the configured start. The user may overwrite all of them
// before confirming.
void TfrmAdministracaoLocacao::AlugueisAcrescentarPreencher()
{
    ClientDataSet &c = contratos();
    ClientDataSet &p = parcelas();
    const DecimalExato aluguel = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO")));
    QDate vencimento;
    // Starting amount for a contract without rents; with rents, the chosen instalment replaces it
    // below.
    DecimalExato valor = DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAO")));
    if (p.isActive() && !p.isEmpty()) {
        // The last full-value rent: a partial last month does not set the next ones.
        p.last();
        // With rents of 1.000,00, 1.000,00 and 400,00 and a current rent of 1.000,00, the last one
        // differs, so the one before it supplies the amount. It goes back one row at most, and a
        // single rent is used as it is.
        if (!(DecimalExato::deVariant(p.value(QStringLiteral("VALORPARCELA"))) == aluguel) && p.recNo() > 1)
            p.prior();
        vencimento = Dates::addMonths(p.value(QStringLiteral("VENCIMENTO")).toDate(), 1);
        valor = DecimalExato::deVariant(p.value(QStringLiteral("VALORPARCELA")));
    } else {
        // Without rents the month comes from the configured start date or, if that is not valid,
        // from today.
        const QDate apartir = AlugueisAcrescimo::Configuracoes(m_modulos).value(QStringLiteral("LOCACAOGERARALUGUEISAPARTIR")).toDate();
        const QDate base = apartir.isValid() ? apartir : Clock::today();
        // The first of the month is the base for the due day. For day 31 and a base in April, the
        // smaller of 31 and 30 is 30, and 29 days after the first gives 30 April.
        const QDate primeiro(base.year(), base.month(), 1);
        // A day the month lacks (31 in a 30-day month) is its last day.
        vencimento = primeiro.addDays(qMin(c.value(QStringLiteral("VENCTO1ALUGUEL")).toDate().day(), primeiro.daysInMonth()) - 1);
    }
    m_ui->DERenovacaoVencimento->setDate(vencimento);
    m_ui->CERenovacaoValor->setText(dinheiro(valor));
    m_ui->CERenovacaoBonificacao->setText(dinheiro(DecimalExato::deVariant(c.value(QStringLiteral("DESCONTOVALOR")))));
    const ClientDataSet &configuracoes = AlugueisAcrescimo::Configuracoes(m_modulos);
    // The contract's own fee only decides whether one is charged. If it is not zero, the proposal
    // takes the amount from the configuration, so added rents carry the configured fee.
    m_ui->CERenovacaoTarifaBancaria->setText(
        DecimalExato::deVariant(c.value(QStringLiteral("TARIFABANCARIA"))).zero()
            ? dinheiro(DecimalExato())
            : dinheiro(DecimalExato::deVariant(configuracoes.value(QStringLiteral("TARIFABANCARIA")))));
}

// Carries out the chosen option. The panel is hidden at the end, so an abort in a check leaves it
// open with its fields for another try.
void TfrmAdministracaoLocacao::btnRenovacao_OkClick()
{
    const QString opcao = m_ui->cbRenovacaoOpcao->currentText();
    if (m_ui->cbRenovacaoOpcao->currentIndex() < 0) {
        MensagemInformacao(QStringLiteral("Por favor, selecione uma opção de renovação para continuar..."));
        throw SilentAbort();
    }
    if (opcao == RenovarLocacao) {
        UtilsLocacao.VerificaPermissao(QStringLiteral("Inclusão"));
        const QString status = contratos().value(QStringLiteral("STATUS")).toString();
        // A contract in any other status, such as "Rescindido", is refused before the confirmation
        // is asked.
        if (status != QLatin1String("Ativo") && status != QLatin1String("Liquidado")) {
            MensagemInformacao(QStringLiteral("Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser renovados."));
            throw SilentAbort();
        }
        if (MensagemSimNaoCancelar(QStringLiteral("Foi solicitado a renovação para este contrato.\rConfirma renovação?")) != PromptButton::Yes)
            return;
        LocacaoRenovar();
    } else if (opcao == AcrescentarAlugueis) {
        AlugueisAcrescentar();
    } else {
        // Any choice that is neither of the two above is handled as the insurance.
        SeguroRenovar();
    }
    m_ui->pnRenovarLocacao->hide();
}

void TfrmAdministracaoLocacao::SeguroRenovar()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    FormularioDialogo::Abrir(QStringLiteral("TfrmSeguroRenovacao"));
}

// Copies the current contract row into a map of column name to value. Names are put in upper case,
// so lookups in the copy do not depend on how the provider spells them.
QVariantMap TfrmAdministracaoLocacao::administrado() const
{
    const ClientDataSet &c = contratos();
    QVariantMap colunas;
    for (int campo = 0; campo < c.fieldCount(); ++campo)
        colunas.insert(c.field(campo).name().toUpper(), c.value(campo));
    return colunas;
}

QVariantList TfrmAdministracaoLocacao::pessoasDoContrato() const
{
    // The people go with the new contract: tenants, guarantors and beneficiaries (with their shares).
    ModuloDados &dma = m_modulos.DMA();
    // Collects one column from all lines without moving the current row. Without tipo the result
    // is a plain list of ids, such as 12 and 15. With tipo it keeps the matching lines and returns
    // pairs of id and share, such as 3 with 50.
    const auto ids = [](ClientDataSet &ds, const char *campo, const char *tipo = nullptr) {
        QVariantList lista;
        // A dataset that is not open gives an empty list, not an error.
        if (!ds.isActive())
            return lista;
        for (int linha = 0; linha < ds.recordCount(); ++linha)
            if (!tipo || ds.valueAt(linha, ds.fieldIndex(QStringLiteral("TIPO"))).toString() == QLatin1String(tipo))
                lista << (tipo ? QVariant(QVariantList{ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))),
                                                       ds.valueAt(linha, ds.fieldIndex(QStringLiteral("PORCENTAGEM")))})
                               : ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))));
        return lista;
    };
    // The position gives each list its meaning: tenants, then guarantors, then beneficiaries. The
    // wizard receives them in this order, so empty lists keep their place.
    return {ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoInquilino")), "INQUILINOCOMPRADOR_ID"),
            ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoFiador")), "FIADORAVALISTA_ID"),
            ids(dma.dataSet(QStringLiteral("cdsAdmLocacaoProprietarioBeneficiario")), "PROPRIETARIO_ID", "B")};
}

// Prepares a new contract from the current one, shows it in the wizard and saves it if the user
// agrees. The old contract is not changed before the save question is answered.
void TfrmAdministracaoLocacao::LocacaoRenovar()
{
    m_ui->pnRenovarLocacao->hide();
    ClientDataSet &c = contratos();
    // The rents are needed to find where the new contract starts, so they are opened if nothing
    // has opened them yet.
    if (!parcelas().isActive())
        parcelasAbrir();
    QList<LocacaoRenovacao::Aluguel> alugueis;
    // Dates and amounts are read by line number into a plain list, so the calculation does not
    // move the grid's current row.
    for (int linha = 0; linha < parcelas().recordCount(); ++linha)
        alugueis.append({parcelas().valueAt(linha, parcelas().fieldIndex(QStringLiteral("VENCIMENTO"))).toDate(),
                         DecimalExato::deVariant(parcelas().valueAt(linha, parcelas().fieldIndex(QStringLiteral("VALORPARCELA"))))});
    // The start is derived from the rents, the current rent and the final date of the old
    // contract. It supplies the first due date and the contract date of the copy.
    const LocacaoRenovacao::Inicio inicio =
        LocacaoRenovacao::RenovacaoInicio(alugueis, DecimalExato::deVariant(c.value(QStringLiteral("VALORLOCACAOREAJUSTADO"))),
                                          c.value(QStringLiteral("DATACONTRATOFINAL")).toDate());
    const QVariantMap novo = LocacaoRenovacao::LocacaoDadosCopiar(administrado(), inicio.Vencto1Aluguel, inicio.DataContrato, true);
    const QVariantList pessoas = pessoasDoContrato();
    // The wizard shows the copy as a new contract of the property; the save question comes before
    // anything is written.
    // false when the wizard refused the property (it said why).
    if (!Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoCarregar"),
                                    {c.value(QStringLiteral("IMOVEL_ID")), novo, pessoas})
             .toBool())
        throw SilentAbort();
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    // "Cancel" aborts without telling the wizard to discard the copy, "No" discards it and ends
    // normally, and "Yes" goes on to the save.
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoDescartar"));
        return;
    }
    // The old contract's property turns available for the new contract, saved by the wizard in the same
    // transaction: both or neither.
    contratoOperar(
        [&] {
            c.edit();
            c.setValue(QStringLiteral("STATUSIMOVEL"), QStringLiteral("Disponível"));
            c.post();
            // A rejected update throws before the wizard is asked to save, so the new contract is
            // not written on top of a failed change.
            if (c.applyUpdates(0) > 0)
                throw SilentAbort();
            // A missing answer is treated like false. Either one throws, which takes back the
            // property change made just above in the same transaction.
            if (!FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.Gravar"), {}).value_or(false).toBool())
                throw SilentAbort();
        },
        c.value(QStringLiteral("LOCACAO_ID")).toInt());
}

// Adds rents to the running contract from the panel's fields, with the guaranteed payouts and the
// status change where they apply.
void TfrmAdministracaoLocacao::AlugueisAcrescentar()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    ClientDataSet &c = contratos();
    // The panel is read into one request before the work starts, so the operation does not depend
    // on the widgets afterwards.
    AlugueisAcrescimo::Pedido pedido;
    pedido.Vencimento = m_ui->DERenovacaoVencimento->date();
    pedido.Valor = valorDigitado(*m_ui->CERenovacaoValor);
    pedido.Parcelas = m_ui->SERenovacaoParcelas->value();
    pedido.Bonificacao = valorDigitado(*m_ui->CERenovacaoBonificacao);
    pedido.TarifaBancaria = valorDigitado(*m_ui->CERenovacaoTarifaBancaria);
    pedido.AlterarDataFinal = m_ui->ckbAlterarDataFinal->isChecked();
    pedido.ParcelaAvulsa = m_ui->cbParcelaAvulsa->isChecked();
    // The question comes first: no lock waits on the user. The rents, the guaranteed payouts
    // released and the status back to "Ativo" are written together.
    const bool reativar = c.value(QStringLiteral("STATUS")).toString() == QLatin1String("Liquidado")
                          && MensagemSimNao(QStringLiteral("Deseja retornar o status do contrato para ativo?")) == PromptButton::Yes;
    // A guarantee of zero months, which is also what a null column reads as, skips the release of
    // payouts.
    const bool garantido = c.value(QStringLiteral("GARANTIAMESES")).toInt() > 0;
    const qint32 locacao = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    // Built while the contract row is current, because statusAtivo reads its ids from there.
    // Building it changes nothing; it runs below only if the user agreed to reactivate.
    const std::function<void()> ativar = statusAtivo();
    AlugueisAcrescimo acrescimo(m_sm, m_modulos);
    contratoOperar(
        [&] {
            // The rents are written first, so the release of guaranteed payouts and the new status
            // follow only when adding them succeeded.
            acrescimo.Executar(c, pedido);
            if (garantido)
                m_sm.Locacao().AluguelGarantidoLiberarParcelas(locacao);
            if (reativar)
                ativar();
        },
        locacao);
    // Opened again after the transaction so that the instalments page includes the added rents.
    parcelasAbrir();
}

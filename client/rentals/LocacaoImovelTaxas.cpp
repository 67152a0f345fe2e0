// The wizard's money rules: rent, bonus and first-rent fee kept in step, the owners' fee rows and
// the commissions' panel with its administrator authorisation.
#include "client/finance/Financeiro.h"
#include "client/rentals/LocacaoComissao.h"
#include "client/rentals/LocacaoImovel.h"
#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "client/rentals/TaxaAdmCalculo.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "ui_LocacaoImovel.h"

#include <QAbstractItemView>

namespace {

// Tests isActive() first, so a set that was never opened counts as having no row and isEmpty() is
// not reached for it.
bool temLinha(const ClientDataSet &ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// Calls edit() from Browse alone: a row just appended, or one already being edited, keeps its
// state and its pending values. Methods can therefore call this before each write without checking
// what ran earlier.
void editar(ClientDataSet &ds)
{
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}

double numero(const ClientDataSet &ds, const char *campo)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    if (v.metaType() == QMetaType::fromType<Currency>())
        return double(v.value<Currency>().raw()) / 10000.0;
    return v.toDouble();
}

} // namespace

// Wires the fee and commission controls once. Button work runs inside acao; the rules of the money
// edits are registered through aoSair, which runs them after the binder has written the edit to
// its data set, so the rules can read the fields instead of the widgets.
void TfrmLocacaoImovel::conectarTaxas()
{
    const auto botao = [this](QAbstractButton *b, std::function<void()> f) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao(f); });
    };
    const auto saida = [this](QWidget *e, std::function<void()> f) { aoSair(e, std::move(f)); };
    saida(m_ui->edtTaxaAdm, [this] { TaxaAdmRecalcular(TaxaModo::Porcentagem); });
    saida(m_ui->edtTaxaAdmValor, [this] { TaxaAdmRecalcular(TaxaModo::Valor); });
    saida(m_ui->edtTaxa1Aluguel, [this] { Taxa1AluguelExit(); });
    saida(m_ui->edtValor1Aluguel, [this] { Valor1AluguelExit(); });
    saida(m_ui->edtComissaoPorcentagem, [this] { ComissaoPorcentagemExit(); });
    saida(m_ui->edtComissaoValor, [this] { ComissaoValorExit(); });
    saida(m_ui->edtComissaoParcelas, [this] { ComissaoParcelasExit(); });
    // Ties controls to a check box. The inner lambda captures by value because it outlives this
    // call, and it runs once at the end so that the controls match the box before the first
    // toggle.
    const auto habilitar = [](QCheckBox *caixa, QList<QWidget *> controles) {
        const auto aplicar = [caixa, controles] {
            for (QWidget *c : controles)
                c->setEnabled(caixa->isChecked());
        };
        QObject::connect(caixa, &QCheckBox::toggled, caixa, aplicar);
        aplicar();
    };
    habilitar(m_ui->ckbTaxaAdmAlterar, {m_ui->edtTaxaAdm, m_ui->edtTaxaAdmValor});
    habilitar(m_ui->ckbTaxa1AluguelAlterar, {m_ui->edtTaxa1Aluguel, m_ui->edtValor1Aluguel});
    habilitar(m_ui->ckbRepasseAlterar, {m_ui->edtRepasse});
    connect(m_ui->ckbRepasseDataFixa, &QCheckBox::toggled, this, [this](bool marcado) {
        m_ui->lblRepasseDia->setVisible(marcado);
        m_ui->cbxRepasseDia->setVisible(marcado);
    });
    m_ui->lblRepasseDia->hide();
    m_ui->cbxRepasseDia->hide();
    botao(m_ui->btnTaxaAdmOk, [this] { TaxaAdmPainelAlternar(); });
    botao(m_ui->btnTaxaAdmCancelar, [this] {
        // Each recalculation posts its fee row, so cancelling the row in hand would not bring the
        // old figures back; cancelUpdates drops the posted changes of the whole set. The
        // visibility test below makes Cancel collapse the panel and never open it.
        m_gravacao.ds.taxas.cancelUpdates();
        if (m_ui->gridLocacaoTaxaAdm->isVisible())
            TaxaAdmPainelAlternar();
    });
    botao(m_ui->btnComissaoIncluir, [this] {
        ClientDataSet &c = m_gravacao.ds.comissoes;
        // A contract whose commissions were never loaded has a closed set, which cannot take an
        // append, so it is opened first with locacao_id 0.
        if (!c.isActive()) {
            c.setParam(QStringLiteral("locacao_id"), 0);
            c.open();
        }
        c.append();
        comissaoPainel(true);
    });
    botao(m_ui->btnComissaoAlterar, [this] {
        if (!temLinha(m_gravacao.ds.comissoes))
            return;
        m_gravacao.ds.comissoes.edit();
        comissaoPainel(true);
    });
    botao(m_ui->btnComissaoRemover, [this] {
        if (temLinha(m_gravacao.ds.comissoes))
            m_gravacao.ds.comissoes.deleteRecord();
    });
    botao(m_ui->btnComissaoOk, [this] { btnComissaoOkClick(); });
    botao(m_ui->btnComissaoCancelar, [this] {
        // Drops the pending append or edit before the panel closes; a new row that was not
        // confirmed disappears.
        m_gravacao.ds.comissoes.cancel();
        comissaoPainel(false);
    });
    botao(m_ui->btnAlterar, [this] { btnAlterarClick(); });
}

// Shows or hides the commission editor and reloads the bound controls, so that they show the row
// just appended, edited or cancelled. The three row buttons stay disabled while it is visible,
// since another append, edit or removal would disturb the row being edited.
void TfrmLocacaoImovel::comissaoPainel(bool visivel)
{
    m_ui->pnlComissao->setVisible(visivel);
    m_binder->recarregar();
    for (QWidget *w : {m_ui->btnComissaoIncluir, m_ui->btnComissaoAlterar, m_ui->btnComissaoRemover})
        w->setEnabled(!visivel);
}

// Spreads a new rent to the fields derived from it: the adjusted rent, the bonus value, the
// owners' fees and the first-rent fee. Without a current contract row it does nothing.
void TfrmLocacaoImovel::ValorLocacaoExit()
{
    ClientDataSet &l = locacao();
    if (!LocacaoConjuntos::linhaAtual(l))
        return;
    editar(l);
    l.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"), l.value(QStringLiteral("VALORLOCACAO")));
    // DescontoExit also writes VALOR1ALUGUEL, so it must run before the assignment below, which
    // has the last word. With a rent of 1000, a bonus of 10% and TAXA1ALUGUEL at 50, the field
    // becomes 900 here and ends at 500.
    DescontoExit();
    editar(l);
    l.setValue(QStringLiteral("VALOR1ALUGUEL"),
               QVariant::fromValue(Fracao::Porcentagem(numero(l, "TAXA1ALUGUEL")).Aplicar(CampoValor(l, QStringLiteral("VALORLOCACAO")))));
    m_binder->recarregar();
}

// Takes the bonus percentage as given and derives its value: a rent of 1000 with DESCONTO 10 gives
// DESCONTOVALOR 100 and VALOR1ALUGUEL 900. The contract fields are written before the fee loop
// because TaxaAdmRecalcular reads DESCONTOVALOR back from the row.
void TfrmLocacaoImovel::DescontoExit()
{
    ClientDataSet &l = locacao();
    if (!LocacaoConjuntos::linhaAtual(l))
        return;
    editar(l);
    const Currency aluguel = CampoValor(l, QStringLiteral("VALORLOCACAO"));
    const Currency desconto = Fracao::Porcentagem(numero(l, "DESCONTO")).Aplicar(aluguel);
    l.setValue(QStringLiteral("DESCONTOVALOR"), QVariant::fromValue(desconto));
    l.setValue(QStringLiteral("VALOR1ALUGUEL"), QVariant::fromValue(aluguel - desconto));
    // Every owner's fee follows the rent less the bonus passed on.
    ClientDataSet &taxas = m_gravacao.ds.taxas;
    if (taxas.isActive()) {
        // TaxaAdmRecalcular works on the current fee row, so the loop moves the cursor through the
        // set and then puts it back where the user left it. An empty set has no position to
        // restore, hence the test for a positive number.
        const int atual = taxas.recNo();
        for (taxas.first(); !taxas.eof(); taxas.next())
            TaxaAdmRecalcular(TaxaModo::Porcentagem);
        if (atual > 0)
            taxas.setRecNo(atual);
    }
    m_binder->recarregar();
}

// The reverse of DescontoExit: the value is given and the percentage follows. With a rent of 1200,
// a bonus of 150 gives DESCONTO 12.5 and VALOR1ALUGUEL 1050.
void TfrmLocacaoImovel::DescontoValorExit()
{
    ClientDataSet &l = locacao();
    const Currency aluguel = LocacaoConjuntos::linhaAtual(l) ? CampoValor(l, QStringLiteral("VALORLOCACAO")) : Currency();
    // The rent is the divisor below. A missing contract row is turned into a zero rent above, so
    // this one test covers both cases and leaves the fields as they were.
    if (aluguel.isZero())
        return;
    editar(l);
    const Currency desconto = CampoValor(l, QStringLiteral("DESCONTOVALOR"));
    l.setValue(QStringLiteral("DESCONTO"), desconto.ratio(aluguel) * 100.0);
    l.setValue(QStringLiteral("VALOR1ALUGUEL"), QVariant::fromValue(aluguel - desconto));
    m_binder->recarregar();
}

// Derives the first-rent fee from its percentage of the full rent, without taking off the bonus:
// 50 on a rent of 1000 gives 500.
void TfrmLocacaoImovel::Taxa1AluguelExit()
{
    ClientDataSet &l = locacao();
    if (!LocacaoConjuntos::linhaAtual(l))
        return;
    editar(l);
    l.setValue(QStringLiteral("VALOR1ALUGUEL"),
               QVariant::fromValue(Fracao::Porcentagem(numero(l, "TAXA1ALUGUEL")).Aplicar(CampoValor(l, QStringLiteral("VALORLOCACAO")))));
    m_binder->recarregar();
}

// The reverse of Taxa1AluguelExit: a fee of 300 on a rent of 1200 gives TAXA1ALUGUEL 25. A zero or
// missing rent leaves the percentage untouched, as there is nothing to divide by.
void TfrmLocacaoImovel::Valor1AluguelExit()
{
    ClientDataSet &l = locacao();
    const Currency aluguel = LocacaoConjuntos::linhaAtual(l) ? CampoValor(l, QStringLiteral("VALORLOCACAO")) : Currency();
    if (aluguel.isZero())
        return;
    editar(l);
    l.setValue(QStringLiteral("TAXA1ALUGUEL"), CampoValor(l, QStringLiteral("VALOR1ALUGUEL")).ratio(aluguel) * 100.0);
    m_binder->recarregar();
}

// Recalculates the current fee row, and that row alone, from the owner's share and the contract's
// terms. The mode names the side the user typed: Porcentagem keeps the percentage and writes the
// value, Valor does the opposite. The base is read afresh from both data sets on each call, so the
// contract row must already hold the new figures.
void TfrmLocacaoImovel::TaxaAdmRecalcular(TaxaModo modo)
{
    ClientDataSet &taxas = m_gravacao.ds.taxas;
    ClientDataSet &l = locacao();
    if (!temLinha(taxas) || !LocacaoConjuntos::linhaAtual(l))
        return;
    editar(taxas);
    TaxaAdmCalculo::Base base;
    base.Participacao = numero(taxas, "participacao");
    base.Aluguel = CampoValor(l, QStringLiteral("VALORLOCACAO"));
    base.Diaria = l.value(QStringLiteral("TIPOLOCACAO")).toString() == LocacaoTextos::TipoTemporadaDia;
    base.Vigencia = l.value(QStringLiteral("VIGENCIA")).toInt();
    base.BonificacaoRepassada = l.value(QStringLiteral("REPASSARBONIFICACAO")).toString() == LocacaoTextos::Sim;
    base.DescontoValor = CampoValor(l, QStringLiteral("DESCONTOVALOR"));
    // TaxaAdmCalculo::Porcentagem may return no result; the percentage on the row then stays as it
    // is.
    if (modo == TaxaModo::Porcentagem)
        taxas.setValue(QStringLiteral("TAXAADMINISTRACAOVALOR"), QVariant::fromValue(TaxaAdmCalculo::Valor(base, numero(taxas, "TAXAADMINISTRACAO"))));
    else if (const std::optional<double> p = TaxaAdmCalculo::Porcentagem(base, CampoValor(taxas, QStringLiteral("TAXAADMINISTRACAOVALOR"))))
        taxas.setValue(QStringLiteral("TAXAADMINISTRACAO"), *p);
    taxas.post();
    m_binder->recarregar();
}

// Lets the grid's current column decide which side was typed, so that the other side is the one
// recalculated. Column entries may carry further text after an equals sign, so the field name is
// the part before it, compared in upper case. Other columns change nothing.
void TfrmLocacaoImovel::GridTaxaAdmLocacaoAtualizar()
{
    const QModelIndex atual = m_ui->gridLocacaoTaxaAdm->currentIndex();
    if (!atual.isValid())
        return;
    const QString coluna = m_ui->gridLocacaoTaxaAdm->colunas().value(atual.column()).section(QLatin1Char('='), 0, 0).toUpper();
    if (coluna == QLatin1String("TAXAADMINISTRACAO"))
        TaxaAdmRecalcular(TaxaModo::Porcentagem);
    else if (coluna == QLatin1String("TAXAADMINISTRACAOVALOR"))
        TaxaAdmRecalcular(TaxaModo::Valor);
}

void TfrmLocacaoImovel::TaxaAdmPainelAlternar()
{
    // isVisible() is also false while a parent is hidden, so a call made when the grid's page is
    // not on screen expands the panel whatever its last state was.
    const bool expandir = !m_ui->gridLocacaoTaxaAdm->isVisible();
    for (QWidget *w : {static_cast<QWidget *>(m_ui->gridLocacaoTaxaAdm), static_cast<QWidget *>(m_ui->lblTaxaAdmMedia),
                       static_cast<QWidget *>(m_ui->btnTaxaAdmOk), static_cast<QWidget *>(m_ui->btnTaxaAdmCancelar)})
        w->setVisible(expandir);
    m_ui->lblTaxaAdmPainel->setText(expandir ? QStringLiteral("Recolher")
                                             : QStringLiteral("Clique para visualizar a taxa de administração de todos os proprietários."));
}

// Gives the amount a commission percentage applies to. It does not check for a current contract
// row; both callers do that first.
Currency TfrmLocacaoImovel::comissaoBase() const
{
    const ClientDataSet &l = locacao();
    return LocacaoComissao::Base(l.value(QStringLiteral("TIPOLOCACAO")).toString(), CampoValor(l, QStringLiteral("VALORLOCACAO")),
                                 l.value(QStringLiteral("VIGENCIA")).toInt());
}

// Writes the commission value from its percentage, with the contract's DESPESAS as a further
// input. It needs a current row in both sets, since the commission's base comes from the contract.
void TfrmLocacaoImovel::ComissaoPorcentagemExit()
{
    ClientDataSet &c = m_gravacao.ds.comissoes;
    if (!LocacaoConjuntos::linhaAtual(c) || !LocacaoConjuntos::linhaAtual(locacao()))
        return;
    editar(c);
    c.setValue(QStringLiteral("VALOR"), QVariant::fromValue(LocacaoComissao::ValorDePorcentagem(
                                            comissaoBase(), CampoValor(locacao(), QStringLiteral("DESPESAS")), numero(c, "PORCENTAGEM"))));
    m_binder->recarregar();
}

// Opposite direction of ComissaoPorcentagemExit; when no percentage can be derived from the value,
// the old one is kept.
void TfrmLocacaoImovel::ComissaoValorExit()
{
    ClientDataSet &c = m_gravacao.ds.comissoes;
    if (!LocacaoConjuntos::linhaAtual(c) || !LocacaoConjuntos::linhaAtual(locacao()))
        return;
    editar(c);
    if (const std::optional<double> p = LocacaoComissao::PorcentagemDeValor(comissaoBase(), CampoValor(locacao(), QStringLiteral("DESPESAS")),
                                                                            CampoValor(c, QStringLiteral("VALOR"))))
        c.setValue(QStringLiteral("PORCENTAGEM"), *p);
    m_binder->recarregar();
}

// PARCELAVALOR holds the first of the equal parts of the commission, whose value is rounded to
// cents before it is split. A missing row counts as zero instalments, and zero or fewer leaves the
// field alone, so the split never gets a divisor below one.
void TfrmLocacaoImovel::ComissaoParcelasExit()
{
    ClientDataSet &c = m_gravacao.ds.comissoes;
    const int parcelas = LocacaoConjuntos::linhaAtual(c) ? c.value(QStringLiteral("PARCELAQUANTIDADE")).toInt() : 0;
    if (parcelas <= 0)
        return;
    editar(c);
    c.setValue(QStringLiteral("PARCELAVALOR"), QVariant::fromValue(ParteIgual(CampoValor(c, QStringLiteral("VALOR")).roundedToCents(), parcelas, 1)));
    m_binder->recarregar();
}

void TfrmLocacaoImovel::btnComissaoOkClick()
{
    // Text still in a focused edit reaches the row here; the checks below read the fields and
    // would otherwise miss it.
    m_binder->enviar();
    ClientDataSet &c = m_gravacao.ds.comissoes;
    // Shows the message, moves the focus to the control to correct and throws, which leaves the
    // method before the post: the panel stays open with the row still being edited.
    const auto recusar = [](QWidget *foco, const QString &mensagem) {
        MensagemInformacao(mensagem);
        foco->setFocus();
        throw SilentAbort();
    };
    if (c.value(QStringLiteral("COLABORADORTIPO")).toString().isEmpty())
        recusar(m_ui->btnAlterar, QStringLiteral("Não foi escolhido um tipo para o Colaborador.\rVerifique para continuar..."));
    if (c.isNull(QStringLiteral("PARCELAQUANTIDADE")))
        recusar(m_ui->edtComissaoParcelas, QStringLiteral("Não foi inserida a quantidade de parcelas.\rVerifique para continuar..."));
    if (c.isNull(QStringLiteral("PARCELA1VENCIMENTO")))
        recusar(m_ui->edtComissaoVencimento, QStringLiteral("Não foi inserido o vencimento para as parcelas.\rVerifique para continuar..."));
    // The id is requested after the checks, so a refused commission does not take one from the
    // server.
    c.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_comissaos"))));
    c.post();
    comissaoPainel(false);
}

// The collaborator boxes follow the latest answer: a refused authorisation disables them again
// even if an earlier one had enabled them. An unset Autorizar counts as a refusal.
void TfrmLocacaoImovel::btnAlterarClick()
{
    if (!LocacaoConjuntos::linhaAtual(locacao()))
        return;
    // The authorisation checks another user's password on the server; the session's user and rights
    // stay the logged user's.
    const bool autorizado = Autorizar && Autorizar();
    m_ui->cbxColaborador->setEnabled(autorizado);
    m_ui->cbxColaboradorTipo->setEnabled(autorizado);
}

// Returns true for Insert alone. The triggers set here stay in force until the next key, so after
// Down the grid opens no editor until some other key restores them.
bool TfrmLocacaoImovel::taxasTecla(int tecla)
{
    // Moving down, tabbing or Insert never opens an editor nor adds a row: the fee rows are the
    // property's owner shares, no more. Insert itself does nothing.
    const bool mover = tecla == Qt::Key_Down || tecla == Qt::Key_Tab || tecla == Qt::Key_Insert;
    m_ui->gridLocacaoTaxaAdm->setEditTriggers(mover ? QAbstractItemView::NoEditTriggers
                                                    : QAbstractItemView::EditTriggers(m_taxasEdicao));
    return tecla == Qt::Key_Insert;
}

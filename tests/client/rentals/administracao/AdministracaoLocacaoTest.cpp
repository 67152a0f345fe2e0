// The rental administration on a real server on both databases: the contract list and its filters,
// the panel, the adjustment and its cancel against hand values, the date moved by hand, the delete.
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/rentals/administracao/ContratosLista.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "tests/client/shell/DocumentosTeste.h"
#include "platform/ui/ActionGuard.h"
#include "ui_IndiceReajuste.h"

#include <QAction>
#include <QMenu>

namespace {

// Adds nothing to the base fixture. It gives this suite a name of its own, which the tests below
// and the instantiation at the end of the file share.
class AdministracaoLocacaoTest : public AdministracaoLocacaoTeste {};

TEST_P(AdministracaoLocacaoTest, StatusFiltersListTheirContracts)
{
    // The arguments are the contract's id, its property, its number and its status; the list after
    // them overrides single columns. Dates relative to Hoje keep the cases inside or outside the
    // filters' 30 days.
    locacao(1, 1, 501, QStringLiteral("Ativo"));
    locacao(2, 2, 502, QStringLiteral("Ativo"), {{"tipolocacao", "Temporada (cobrar por mês)"}, {"reajusteproximo", Hoje.addDays(20)}});
    locacao(3, 3, 503, QStringLiteral("Liquidado"), {{"datacontratofinal", Hoje.addDays(-10)}});
    locacao(4, 4, 504, QStringLiteral("Rescindido"));
    // This contract shares property 4 with the rescinded 504, so a list that mixed up contracts of
    // one property would show here.
    locacao(5, 4, 505, QStringLiteral("Ativo"), {{"datacontratofinal", Hoje.addDays(10)}});
    // 501 has an open rent due within 30 days; 505 one due in 40 days; 502 none.
    documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"locacao_id", 1}, {"tiporeceita", "LOCACAO"}, {"cobranca", "Sim"}});
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100, 10, {{"vencimento", Hoje.addDays(5)}, {"ok", "Não"}});
    documentoCriar(banco(), QStringLiteral("contarecebers"), 11, {{"locacao_id", 5}, {"tiporeceita", "LOCACAO"}});
    // Due in 40 days, beyond the 30-day range, so this open rent must not bring 505 into the list
    // next to 501.
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 101, 11, {{"vencimento", Hoje.addDays(40)}, {"ok", "Não"}});
    // Two expired policies of 501 list it once; 505's policy ends within 30 days.
    for (const auto &[id, locacaoId, ate] : {std::tuple{1, 1, Hoje.addDays(-40)}, {2, 1, Hoje.addDays(-5)}, {3, 5, Hoje.addDays(12)}})
        inserir(QStringLiteral("locacao_seguros"), {{"id", id}, {"locacao_id", locacaoId}, {"vigenciaate", ate}});

    // The panel is created after the rows are in place, because it loads its list when it opens.
    auto p = painel();
    EXPECT_EQ(contratosListados(*p), (QStringList{"501", "505"})) << "the panel opens on the active ones";
    EXPECT_EQ(p->ui().lblContador->text(), QStringLiteral("2 Contratos"));
    // Each case gives the position of an entry in the status box, so inserting an entry there
    // moves every number after it. On a mismatch the entry's text is printed to tell which filter
    // is meant.
    const struct {
        int item;
        QStringList contratos;
    } filtros[] = {
        {0, {"501", "502", "503", "504", "505"}},
        {2, {"502"}},
        {3, {"502"}},
        {4, {"501"}},
        {7, {"505"}},
        {9, {"503"}},
        {10, {"503"}},
        {13, {"502"}},
        {15, {"501", "505"}},
        {18, {"501"}},
        {19, {"505"}},
        {21, {"504"}},
        {22, {"501", "502"}},
        {23, {"501"}},
    };
    for (const auto &f : filtros) {
        filtrar(*p, f.item);
        EXPECT_EQ(contratosListados(*p), f.contratos) << ContratosLista::StatusItens().at(f.item).toStdString();
        EXPECT_EQ(p->ui().lblContador->text(), QStringLiteral("%1 Contratos").arg(f.contratos.size()));
    }
    // A separator stays chosen and keeps the last list.
    filtrar(*p, 11);
    // The table above ends with item 23, which lists only 501. The expectation on the next line
    // depends on that case staying last.
    EXPECT_EQ(p->ui().cbxStatusContrato->currentIndex(), 11);
    EXPECT_EQ(contratosListados(*p), QStringList{"501"});
}

// The development box starts with "(Todos)" whether or not a development is registered; a
// development narrows the list under any status entry, "(Todos)" lifts it again.
TEST_P(AdministracaoLocacaoTest, TheDevelopmentBoxStartsWithTodosAndNarrowsTheList)
{
    locacao(1, 1, 501, QStringLiteral("Ativo"));
    locacao(2, 2, 502, QStringLiteral("Ativo"));
    locacao(3, 3, 503, QStringLiteral("Liquidado"), {{"datacontratofinal", Hoje.addDays(-10)}});
    // Reads the entries as the user sees them, in the order of the box.
    const auto itens = [](const QComboBox &caixa) {
        QStringList textos;
        for (int i = 0; i < caixa.count(); ++i)
            textos << caixa.itemText(i);
        return textos;
    };
    {
        // The inner block destroys this panel before the developments are registered. The second
        // panel is a new one and so fills its box from the new rows.
        auto p = painel();
        EXPECT_EQ(itens(*p->ui().cboContratoEmpreendimento), QStringList{"(Todos)"}) << "no development registered";
        EXPECT_EQ(p->ui().cboContratoEmpreendimento->currentIndex(), 0);
        EXPECT_EQ(contratosListados(*p), (QStringList{"501", "502"}));
    }
    inserir(QStringLiteral("empreendimentos"), {{"id", 7}, {"nome", "Residencial Araucária"}});
    inserir(QStringLiteral("empreendimentos"), {{"id", 8}, {"nome", "Jardim das Palmeiras"}});
    // Properties 1 and 3 belong to contracts 501 and 503, property 2 to 502. One development thus
    // holds an active and a liquidated contract, which lets the status and the development be
    // tested together.
    banco().execute("UPDATE imovels SET empreendimento_id = 7 WHERE id IN (1, 3)");
    banco().execute("UPDATE imovels SET empreendimento_id = 8 WHERE id = 2");
    auto p = painel();
    QStringList esperados = itens(*p->ui().cboContratoEmpreendimento);
    // The size is asserted first because takeFirst needs an entry to take.
    ASSERT_EQ(esperados.size(), 3);
    EXPECT_EQ(esperados.takeFirst(), QStringLiteral("(Todos)"));
    esperados.sort();
    EXPECT_EQ(esperados, (QStringList{"Jardim das Palmeiras", "Residencial Araucária"}));
    const struct {
        QString empreendimento;
        int status;
        QStringList contratos;
    } casos[] = {
        {QStringLiteral("Residencial Araucária"), 1, {"501"}},
        {QStringLiteral("Residencial Araucária"), 0, {"501", "503"}},
        {QStringLiteral("Jardim das Palmeiras"), 0, {"502"}},
        {QStringLiteral("(Todos)"), 0, {"501", "502", "503"}},
    };
    // The development is chosen before the status filter runs, so the list checked is the one with
    // both conditions: 501 alone under the active entry, 501 and 503 under entry 0.
    for (const auto &c : casos) {
        p->ui().cboContratoEmpreendimento->setCurrentText(c.empreendimento);
        filtrar(*p, c.status);
        EXPECT_EQ(contratosListados(*p), c.contratos) << c.empreendimento.toStdString() << " " << c.status;
    }
}

TEST_P(AdministracaoLocacaoTest, PanelShowsOwnerOrTheLinkToAll)
{
    locacao(1, 1, 501, QStringLiteral("Ativo"));
    locacao(2, 2, 502, QStringLiteral("Ativo"));
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {2}));
    // Moving the dataset is followed by an explicit redraw, so the labels checked belong to the
    // located contract.
    p->ExibirDadosPainel();
    // isHidden looks at the label's own state. isVisible would also be false whenever a parent is
    // not shown and could not tell the two labels apart.
    EXPECT_FALSE(p->ui().lblProprietario->isHidden());
    EXPECT_TRUE(p->ui().lblProprietarioExibirTodos->isHidden());
    EXPECT_EQ(p->ui().lblProprietario->text(), QStringLiteral("Helena Proprietária"));
    EXPECT_EQ(p->ui().lblInquilino->text(), QStringLiteral("Beatriz Inquilina"));
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ExibirDadosPainel();
    EXPECT_TRUE(p->ui().lblProprietario->isHidden()) << "two owners";
    EXPECT_FALSE(p->ui().lblProprietarioExibirTodos->isHidden());
    EXPECT_EQ(p->ui().lblContrato->text(), QStringLiteral("501"));

    // The contract search's pick: the status item chosen and the contract shown.
    EXPECT_TRUE(FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.ContratoLocalizar"), {0, 2}).has_value());
    // The pick passed the status item 0 and the contract id 2, and both must have taken effect.
    EXPECT_EQ(p->ui().cbxStatusContrato->currentIndex(), 0);
    EXPECT_EQ(p->contratos().value(QStringLiteral("LOCACAO_ID")).toInt(), 2);
    const std::optional<QVariant> destino = FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.PesquisaPadraoDestino"), {});
    // An empty result means that nobody answered under that name; the value may be read only after
    // this assertion.
    ASSERT_TRUE(destino.has_value());
    // Compared by address: the search must be handed this very query of the open panel, not a
    // copy.
    EXPECT_EQ(destino->value<QObject *>(), &p->qryProprietarioAlterar);
}

TEST_P(AdministracaoLocacaoTest, WizardSaveSelectsTheContractAgain)
{
    locacao(1, 1, 501, QStringLiteral("Ativo"));
    locacao(2, 2, 502, QStringLiteral("Ativo"));
    auto p = painel();
    // Stands on contract 2 before the change, as the user would when opening the wizard from the
    // panel.
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {2}));
    // The wizard (another area) saved contract 2 under a new number and a third contract appeared.
    TfrmAdministracaoLocacao::LocacaoIdEditada = 2;
    banco().execute(QStringLiteral("UPDATE locacaos SET contratonumero = 499 WHERE id = 2"));
    locacao(3, 3, 503, QStringLiteral("Ativo"));
    // Both marks are static members, the way another window tells the panel what to do at its next
    // activation: reload the list and return to the edited contract.
    TfrmAdministracaoLocacao::AdmLocacaoAtivada = true;
    p->FormActivate();
    EXPECT_EQ(contratosListados(*p), (QStringList{"499", "501", "503"}));
    // The contract is found again by its id. Its number has changed from 502 to 499 and its place
    // from second to first, so neither of those would lead back to it.
    EXPECT_EQ(p->contratos().value(QStringLiteral("LOCACAO_ID")).toInt(), 2);
    // The mark is used up. Being static, it would otherwise pull a later activation back to this
    // contract.
    EXPECT_EQ(TfrmAdministracaoLocacao::LocacaoIdEditada, 0);
}

TEST_P(AdministracaoLocacaoTest, AdjustmentChangesOpenLinesFromItsFirstNumberAndTheCancelRestoresThem)
{
    // Sets up contract 1 with 14 instalments of each document: 10 is the rent of 1.450,00, 11 its
    // bonus of -72,50, and 20 and 21 are the payouts of 870,00 and 580,00 to two owners, 60 % and
    // 40 % of the rent.
    agendaCriar();
    // The contract's 10 % fee on each owner's share rides on the payouts, not the 5 % the owners'
    // register offers new contracts.
    banco().execute(QStringLiteral("UPDATE proprietarios SET taxalocacao = 5"));
    documentoCriar(banco(), QStringLiteral("contapagars"), 30, {{"locacao_id", 1}, {"tipodespesa", "EVENTO"}, {"locacao_evento_id", 12}, {"proprietario_id", 1}});
    // The fee line of the first owner is 10 % of the payout of 870,00; the second owner's below is
    // 10 % of 580,00.
    parcelas(QStringLiteral("contapagar_parcelas"), 30, 14, 11, -87, 500);
    documentoCriar(banco(), QStringLiteral("contapagars"), 31, {{"locacao_id", 1}, {"tipodespesa", "EVENTO"}, {"locacao_evento_id", 12}, {"proprietario_id", 2}});
    parcelas(QStringLiteral("contapagar_parcelas"), 31, 14, 11, -58, 600);
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
    EXPECT_EQ(p->ui().lblIndicePeriodo->text(), QStringLiteral("6,1678%"));
    // 1.450,00 x 1,061678 = 1.539,433, shown in cents.
    EXPECT_EQ(p->ui().txtNovoAluguel->text(), QStringLiteral("1.539,43"));
    EXPECT_TRUE(p->ui().btnReajustar->isEnabled());
    // There is nothing to cancel until an adjustment has been made; the button is enabled after
    // it, further down.
    EXPECT_FALSE(p->ui().btnCancelarReajuste->isEnabled());

    // Answers are queued before the click, because the question is asked and answered while the
    // click is still running.
    prompts->enqueue(PromptButton::Yes); // "Confirma Reajuste?"
    p->btnReajustarClick();
    // Number 12 is still open but keeps its old amount: the adjustment starts at a number, not at
    // the first unpaid line.
    const QStringList pagos = repetir(QStringLiteral("1450.00"), 12); // paid, and 12 before the first number (13)
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 10)), (pagos + QStringList{"1539.43", "1539.43"}));
    // The bonus follows the same index: 72,50 x 1,061678 = 76,97. Left as it was, it would no
    // longer be the same part of the rent.
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 11)),
              (repetir(QStringLiteral("-72.50"), 12) + QStringList{"-76.97", "-76.97"}));
    // 870,00 becomes 923,66 and 580,00 becomes 615,77. Together they are again the new rent of
    // 1.539,43, so no cent is lost between the owners.
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 20)), (repetir(QStringLiteral("870.00"), 12) + QStringList{"923.66", "923.66"}));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 21)), (repetir(QStringLiteral("580.00"), 12) + QStringList{"615.77", "615.77"}));
    // 10 % of 923,66 and of 615,77, on the changed numbers only.
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 30)), (repetir(QStringLiteral("-87.00"), 12) + QStringList{"-92.37", "-92.37"}));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 31)), (repetir(QStringLiteral("-58.00"), 12) + QStringList{"-61.58", "-61.58"}));
    // 12 x 1.450,00 + 2 x 1.539,43 = 20.478,86. The payout total below works the same way: 12 x
    // 580,00 + 2 x 615,77 = 8.191,54.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), Currency::fromBrText(u"20478,86").value())
        << "the document's total is the sum of its instalments";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contapagars WHERE id = 21")), Currency::fromBrText(u"8191,54").value());
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valorlocacaoreajustado FROM locacaos WHERE id = 1")), Currency::fromBrText(u"1539,43").value());
    // The next adjustment moves on by twelve months, in the count of instalments as well as in the
    // date on the next line.
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteaposproximo FROM locacaos WHERE id = 1")).toInt(), 24);
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteproximo FROM locacaos WHERE id = 1")).toDate(), QDate(2027, 3, 10));
    // This column records that the last adjustment may be cancelled; the cancel sets it back to
    // "Não".
    EXPECT_EQ(valor(QStringLiteral("SELECT reajustecancelar FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Sim"));
    EXPECT_TRUE(p->ui().btnCancelarReajuste->isEnabled());

    prompts->enqueue(PromptButton::Yes); // "Deseja cancelar o último reajuste?"
    p->btnCancelarReajusteClick();
    // The old amounts must return to the cent in all six documents, without a trace of the
    // rounding done on the way up.
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 10)), repetir(QStringLiteral("1450.00"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 11)), repetir(QStringLiteral("-72.50"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 20)), repetir(QStringLiteral("870.00"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 21)), repetir(QStringLiteral("580.00"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 30)), repetir(QStringLiteral("-87.00"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 31)), repetir(QStringLiteral("-58.00"), 14));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valorlocacaoreajustado FROM locacaos WHERE id = 1")), Currency::fromBrText(u"1450,00").value());
    // The contract's own fields go back together with the lines. Otherwise the next adjustment
    // would start at number 25 instead of 13.
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteaposproximo FROM locacaos WHERE id = 1")).toInt(), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteproximo FROM locacaos WHERE id = 1")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(valor(QStringLiteral("SELECT reajustecancelar FROM locacaos WHERE id = 1")).toString(), QStringLiteral("Não"));
}

// A company tenant withholds the owners' income tax: the adjustment posts it again on the new
// payouts and the cancel on the old ones. Brackets: up to 500,00 nothing; to 800,00 7,5 % less
// 37,50; above 15 % less 97,50. An owner's base is the payout plus, when the bonus is passed on to
// the owners (REPASSARBONIFICACAO "Sim"), the owner's share of the rent's bonus line.
TEST_P(AdministracaoLocacaoTest, CompanyTenantWithholdingFollowsTheAdjustmentAndItsCancel)
{
    // Ids 1 000 apart from the low ids the postings take.
    agendaCriar(2, {{"repassarbonificacao", "Sim"}});
    // The same contract without the bonus passed on, so the two differ only in the base on which
    // the tax is calculated.
    agendaCriar(3, {{"repassarbonificacao", "Não"}});
    // Withholding depends on the tenant being a company, so every tenant of this test is made one.
    banco().execute(QStringLiteral("UPDATE inquilinocompradors SET tfj = 'J'"));
    inserir(QStringLiteral("impostorendatabelas"),
            {{"id", 1}, {"anocalendario", 2026}, {"anoexercicio", 2027}, {"validode", QDate(2026, 1, 1)}, {"validoate", QDate(2026, 12, 31)}});
    // The deductions make the steps join: at 500,00 the second bracket gives 37,50 - 37,50 = 0,
    // and at 800,00 both the second and the third give 22,50. A jump in a result is therefore not
    // caused by the table.
    const struct {
        double de, ate, aliquota, deduzir;
    } faixas[] = {{0, 500, 0, 0}, {500, 800, 7.5, 37.5}, {800, 999999999, 15, 97.5}};
    for (int i = 0; i < 3; ++i)
        inserir(QStringLiteral("impostorendatabela_aliquotas"), {{"id", i + 1}, {"impostorendatabela_id", 1}, {"basevalorde", faixas[i].de},
                                                                 {"basevalorate", faixas[i].ate}, {"aliquota", faixas[i].aliquota},
                                                                 {"deduzir", faixas[i].deduzir}});
    // The event-18 lines of the contract on one side (and of one owner), by instalment.
    const auto retido = [&](qint32 locacao, const QString &tabela, const QString &pessoa) {
        // The table name serves for the document, its instalments and the key between them. There
        // is no limit on the instalment, so a line left over from an earlier step would appear as
        // an extra entry. Ordering by amount within an instalment puts the larger withholding
        // first, because the amounts are negative.
        return centavos(valores(QStringLiteral("SELECT p.valorparcela FROM %1_parcelas p JOIN %1s c ON c.id = p.%1_id WHERE c.locacao_id = :l "
                                               "AND c.locacao_evento_id = 18 AND %2 ORDER BY p.parcela, p.valorparcela")
                                    .arg(tabela, pessoa),
                                {{QStringLiteral("l"), locacao}}));
    };
    auto p = painel();
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
    const struct {
        qint32 locacao;
        bool cancelar;
        const char *dono1, *dono2; // on instalments 13 and 14
    } casos[] = {
        // 923,66 - 60 % of 76,97 = 877,478: 15 % less 97,50 = 34,1217. 615,77 - 30,788 = 584,982: 6,37365.
        {2, false, "-34.12", "-6.37"},
        // 870,00 - 43,50 = 826,50: 26,475 rounds up to 26,48. 580,00 - 29,00 = 551,00: 3,825 up to 3,83.
        {2, true, "-26.48", "-3.83"},
        // The bonus not passed on: 923,66 gives 41,049; 615,77 gives 8,68275.
        {3, false, "-41.05", "-8.68"},
        // 870,00 gives 33,00; 580,00 gives 6,00.
        {3, true, "-33.00", "-6.00"},
    };
    // The order matters: each cancel undoes the adjustment of the case before it on the same
    // contract.
    for (const auto &c : casos) {
        ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {c.locacao}));
        p->ExibirDadosPainel();
        prompts->enqueue(PromptButton::Yes);
        const qsizetype antes = prompts->texts().size();
        // The guard returns false when the action was stopped; the prompts shown since the mark
        // are then printed as the reason.
        EXPECT_TRUE(ActionGuard::run([&] { c.cancelar ? p->btnCancelarReajusteClick() : p->btnReajustarClick(); }))
            << textosDesde(antes).join(QLatin1Char('|')).toStdString();
        const QString d1 = QString::fromLatin1(c.dono1), d2 = QString::fromLatin1(c.dono2);
        const QString passo = QStringLiteral("%1 %2").arg(c.locacao).arg(c.cancelar ? "cancelled" : "adjusted");
        // Exactly two lines, for numbers 13 and 14. The lines of the previous step must have been
        // replaced, not added to.
        EXPECT_EQ(retido(c.locacao, QStringLiteral("contapagar"), QStringLiteral("c.proprietario_id = 1")), (QStringList{d1, d1})) << passo.toStdString();
        EXPECT_EQ(retido(c.locacao, QStringLiteral("contapagar"), QStringLiteral("c.proprietario_id = 2")), (QStringList{d2, d2})) << passo.toStdString();
        EXPECT_EQ(retido(c.locacao, QStringLiteral("contareceber"), QStringLiteral("1 = 1")), (QStringList{d1, d2, d1, d2}))
            << "the tenant credited both " << passo.toStdString();
    }
}

TEST_P(AdministracaoLocacaoTest, AZeroPayoutStopsTheAdjustmentWithNothingChanged)
{
    agendaCriar();
    // A payout of the second owner added by hand, worth nothing.
    documentoCriar(banco(), QStringLiteral("contapagars"), 22, {{"locacao_id", 1}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 2}});
    // Number 13 is the first one the adjustment would change, so the line of zero lies within its
    // reach.
    parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 600, 22, {{"parcela", 13}, {"valorparcela", 0}, {"ok", "Não"}});
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
    prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { p->btnReajustarClick(); }));
    // The message must point to the likely cause, instalments added by hand, as the user cannot
    // see from the rent why the adjustment stops.
    EXPECT_TRUE(textosDesde(antes).join(QLatin1Char('\n')).contains(QStringLiteral("adicionado manualmente parcelas neste contrato")));
    // The rent and the first owner's payout are correct in themselves and could have been
    // adjusted. That they are unchanged shows the adjustment takes effect as a whole or not at
    // all.
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 10)), repetir(QStringLiteral("1450.00"), 14));
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 20)), repetir(QStringLiteral("870.00"), 14));
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteaposproximo FROM locacaos WHERE id = 1")).toInt(), 12);
}

TEST_P(AdministracaoLocacaoTest, NextAdjustmentDateMovedByHand)
{
    locacao(1, 1, 501, QStringLiteral("Ativo"));
    auto p = painel();
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
    prompts->enqueue(PromptButton::Yes);
    // Asks for confirmation before the date can be changed, hence the answer queued above.
    p->btnAlterarReajusteClick();
    p->ui().DateTimeReajuste->setDate(QDate(2026, 3, 9));
    // Marked after the confirmation, so only the refusal of the date is compared below.
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { p->ReajusteDataAlterar(); }));
    EXPECT_EQ(textosDesde(antes), QStringList{"Esta data não é válida. Escolha uma data maior do que a data do próximo reajuste."});
    p->ui().DateTimeReajuste->setDate(QDate(2026, 6, 9));
    p->ReajusteDataAlterar();
    // The count is kept in step with the new date: moving from March to June adds three to the
    // twelve. The date itself is stored to the day.
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteaposproximo FROM locacaos WHERE id = 1")).toInt(), 15);
    EXPECT_EQ(valor(QStringLiteral("SELECT reajusteproximo FROM locacaos WHERE id = 1")).toDate(), QDate(2026, 6, 9));
}

TEST_P(AdministracaoLocacaoTest, DeleteRefusedWithASettledInstalmentElseGoesWithItsRows)
{
    agendaCriar();
    // The counterpart of contract 1: its only rent is still open, so nothing stands in the way of
    // the delete.
    locacao(2, 2, 502, QStringLiteral("Ativo"));
    documentoCriar(banco(), QStringLiteral("contarecebers"), 30, {{"locacao_id", 2}, {"tiporeceita", "LOCACAO"}});
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 500, 30, {{"ok", "Não"}});
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    // The outcome of the guard is not tested here; what counts is that the rows below are still
    // there.
    ActionGuard::run([&] { p->btnExcluirClick(); });
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos WHERE id = 1")), 1) << "instalments paid";
    // All 14 lines remain, so the refusal came before any of the contract's rows was removed.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10")), 14);
    EXPECT_EQ(contratosListados(*p), (QStringList{"501", "502"}));

    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {2}));
    prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    ActionGuard::run([&] { p->btnExcluirClick(); });
    // The confirmation is the only text: had the delete been refused, a second one would follow
    // it.
    EXPECT_EQ(textosDesde(antes), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos WHERE id = 2")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_inquilinos WHERE locacao_id = 2")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = 2")), 0) << "its open schedule went too";
    // With the contract gone its property is free for a new rental again.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 2")).toString(), QStringLiteral("Disponível"));
    EXPECT_EQ(contratosListados(*p), QStringList{"501"});
}

TEST_P(AdministracaoLocacaoTest, InstalmentsPageLocksPaidRowsAndOffersNewDateOnlyWhenOverdue)
{
    agendaCriar();
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAlugueis);
    // A reference to the panel's own dataset: moving it here also moves the row the menu and the
    // key handling work on.
    ClientDataSet &parcelas = p->parcelas();
    EXPECT_EQ(parcelas.recordCount(), 14);
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 12) << "on the first open instalment";
    // 1.450,00 - 72,50 = 1.377,50.
    EXPECT_EQ(p->ui().lblTotalConta->text(), QStringLiteral("1.377,50")) << "the rent less its bonus line";
    EXPECT_TRUE(p->PopupMenuParcelasItens().contains(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"))) << "due 10/03/2026";
    parcelas.locate(QStringLiteral("PARCELA"), {14});
    EXPECT_FALSE(p->PopupMenuParcelasItens().contains(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"))) << "due 10/05/2026";

    parcelas.locate(QStringLiteral("PARCELA"), {3});
    const qsizetype antes = prompts->texts().size();
    // True means that the key goes on to the grid. A paid row must still allow moving about, so
    // arrow and tab pass without a message.
    EXPECT_TRUE(p->gridDespesasTecla(Qt::Key_Down, QString()));
    EXPECT_TRUE(p->gridDespesasTecla(Qt::Key_Tab, QStringLiteral("\t")));
    EXPECT_EQ(prompts->texts().size(), antes) << "navigation keys pass";
    // A digit would begin an entry, which a paid row refuses before anything is typed.
    EXPECT_FALSE(p->gridDespesasTecla(Qt::Key_5, QStringLiteral("5")));
    EXPECT_EQ(textosDesde(antes), QStringList{"Não é possível inserir uma despesa nesta parcela, porque ela já foi paga!"});
    parcelas.locate(QStringLiteral("PARCELA"), {13});
    EXPECT_TRUE(p->gridDespesasTecla(Qt::Key_5, QStringLiteral("5"))) << "an open row takes it";

    // An open row's due date changed in the grid is in the database.
    parcelas.edit();
    // The date is posted to the dataset first and then written by parcelasGravar, which is why the
    // next check reads the server and not the grid.
    parcelas.setValue(QStringLiteral("VENCIMENTO"), QDate(2026, 4, 15));
    parcelas.post();
    p->parcelasGravar();
    EXPECT_EQ(valor(QStringLiteral("SELECT vencimento FROM contareceber_parcelas WHERE contareceber_id = 10 AND parcela = 13")).toDate(),
              QDate(2026, 4, 15));
    // Writing must leave the user on the row just edited.
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 13);
}

TEST_P(AdministracaoLocacaoTest, IndexRegisterKeepsStandardAndUsedIndices)
{
    inserir(QStringLiteral("indicereajustes"), {{"id", 2}, {"nome", "Índice de Preços ao Consumidor Amplo"}, {"nomeabreviado", "IPCA"}, {"institutopublicador", "IBGE"}});
    inserir(QStringLiteral("indicereajustes"), {{"id", 7}, {"nome", "Índice Nacional de Custo da Construção"}, {"nomeabreviado", "INCC"}, {"institutopublicador", "FGV"}});
    inserir(QStringLiteral("indicereajustes"), {{"id", 8}, {"nome", "Índice de Preços ao Produtor Amplo"}, {"nomeabreviado", "IPA"}, {"institutopublicador", "FGV"}});
    // Ties index 7 to a rental so that its delete is refused for use; 8 is neither standard nor in
    // use and is the one that can go.
    locacao(1, 1, 501, QStringLiteral("Ativo"), {{"indicereajuste_id", 7}});
    TfrmIndiceReajuste registro(*sm, *modulos);
    // The window lives on the stack. If Qt deleted it on close, the same object would be destroyed
    // twice.
    registro.setAttribute(Qt::WA_DeleteOnClose, false);
    registro.show();
    ClientDataSet &indices = registro.indices();
    // Returns the texts of one attempt: the first is the confirmation and a second, if present,
    // the refusal.
    const auto excluir = [&](qint32 id) {
        EXPECT_TRUE(indices.locate(QStringLiteral("ID"), {id}));
        prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { registro.Excluir(); });
        return textosDesde(antes);
    };
    for (const qint32 padrao : {1, 2}) {
        // value(1) gives an empty text when there is no second prompt, so a missing refusal fails
        // the comparison instead of reading past the list.
        EXPECT_EQ(excluir(padrao).value(1), QStringLiteral("Não é possível excluir o Índice de Reajuste.\r\nEsse Índice é padrão do sistema."));
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM indicereajustes WHERE id = :i"), {{QStringLiteral("i"), padrao}}), 1);
    }
    EXPECT_TRUE(excluir(7).join(QLatin1Char(' ')).contains(QStringLiteral("Locação de Imóvel"))) << "in use by a rental";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM indicereajustes WHERE id = 7")), 1);
    // Shows that the refusals above come from the indices themselves and not from the delete
    // failing in general.
    excluir(8);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM indicereajustes WHERE id = 8")), 0);

    // Years: before the oldest, after the newest, written at once.
    ASSERT_TRUE(indices.locate(QStringLiteral("ID"), {1}));
    registro.Navegar(true);
    registro.Navegar(false);
    // The years are added to the current index, so the test goes on only if moving there and back
    // has returned to index 1.
    ASSERT_EQ(indices.value(QStringLiteral("ID")).toInt(), 1);
    registro.AnoIncluir(true);
    registro.AnoIncluir(false);
    // The index starts with 2025 and 2026; one year is added at each end.
    EXPECT_EQ(valores(QStringLiteral("SELECT ano FROM indicereajuste_taxas WHERE indicereajuste_id = 1 ORDER BY ano")),
              (QStringList{"2024", "2025", "2026", "2027"}));
    EXPECT_EQ(registro.anos().value(QStringLiteral("ANO")).toInt(), 2027) << "the newest first";
}

// The rental wizard as the renewal reaches it by name: what it was handed, and a save that says so.
struct AssistenteTeste {
    // The arguments of the last copy handed over; still empty as long as the renewal has not
    // reached the wizard.
    QVariantList copia;
    int gravacoes = 0;
    int descartes = 0;
    // Made at the first opening and kept for the later ones, so the actions are registered only
    // once.
    std::unique_ptr<QWidget> janela;
    void registrar()
    {
        // Only the name has to be known. The factory is not meant to build a window, as the opener
        // set next supplies it.
        Formularios::Registrar(QStringLiteral("TfrmLocacaoImovel"), [] { return nullptr; });
        // The opener keeps a pointer to this object, so the object must not be moved or go away
        // while the opener is set; the destructor takes it back.
        Formularios::AbridorDefinir([this](const QString &) {
            if (!janela) {
                janela = std::make_unique<QWidget>();
                // Stores the arguments and reports success in one expression; the value after the
                // comma is what the caller receives.
                FormulariosAbertos::Registrar(janela.get(), QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoCarregar"),
                                              [this](const QVariantList &a) { return copia = a, QVariant(true); });
                FormulariosAbertos::Registrar(janela.get(), QStringLiteral("TfrmLocacaoImovel.Gravar"),
                                              [this](const QVariantList &) { return ++gravacoes, QVariant(true); });
                FormulariosAbertos::Registrar(janela.get(), QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoDescartar"),
                                              [this] { ++descartes; });
            }
            // The caller gets a plain pointer, while this object remains the owner of the window.
            return janela.get();
        });
    }
    // Runs before the members are destroyed, so the opener and the name are withdrawn while the
    // window still exists and cannot reach later tests.
    ~AssistenteTeste()
    {
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmLocacaoImovel"));
    }
};

TEST_P(AdministracaoLocacaoTest, RenewalHandsTheWizardTheCopyAndSavesWithThePropertyFreed)
{
    agendaCriar();
    locacao(4, 4, 504, QStringLiteral("Rescindido"));
    // Gives the property a status of its own, so that both leaving it alone and freeing it can be
    // seen below.
    banco().execute(QStringLiteral("UPDATE imovels SET status = 'Locado' WHERE id = 1"));
    auto p = painel();
    const auto renovar = [&](qint32 locacaoId, std::initializer_list<PromptButton> respostas) {
        // Status item 0 lists the contracts of every status; under the active entry the rescinded
        // one could not be found.
        p->ContratoLocalizar(0, locacaoId);
        p->btnRenovarContratoClick();
        p->ui().cbRenovacaoOpcao->setCurrentIndex(0);
        // Setting the index in code is not the user's click, so its handler is called by hand.
        p->cbRenovacaoOpcaoClick();
        for (const PromptButton r : respostas)
            prompts->enqueue(r);
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { p->btnRenovacao_OkClick(); });
        return textosDesde(antes);
    };
    // Without the wizard the program is faulty: it says so, before anything is written.
    EXPECT_EQ(renovar(1, {PromptButton::Yes}).value(1),
              QStringLiteral("Falha interna do Tavrel: o formulário \"TfrmLocacaoImovel\" não faz parte deste programa. Informe o suporte."));
    // Created only now, because the attempt above needs a program without the wizard. Being
    // declared after the panel, it is also destroyed before it.
    AssistenteTeste assistente;
    assistente.registrar();
    // No answer is queued: the status is refused before the first question.
    EXPECT_EQ(renovar(4, {}), QStringList{"Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser renovados."});
    EXPECT_TRUE(assistente.copia.isEmpty());

    // "Não" at the save question: the copy dropped, the property as it was.
    renovar(1, {PromptButton::Yes, PromptButton::No});
    // The three parts are the property, the fields of the new contract and the tenants; the later
    // lines read them by position.
    ASSERT_EQ(assistente.copia.size(), 3);
    EXPECT_EQ(assistente.descartes, 1);
    EXPECT_EQ(assistente.gravacoes, 0);
    // The declined save must leave the status exactly as it was, or the property would look free
    // while its contract still runs.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 1")).toString(), QStringLiteral("Locado"));
    const QVariantMap novo = assistente.copia.value(1).toMap();
    EXPECT_EQ(assistente.copia.value(0).toInt(), 1) << "the property";
    EXPECT_EQ(novo.value("DATACONTRATO").toDate(), QDate(2026, 3, 10)) << "the day after 09/03/2026";
    EXPECT_EQ(novo.value("DATAVIGORAR").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(novo.value("VENCTO1ALUGUEL").toDate(), QDate(2026, 6, 10)) << "a month after the last rent (10/05/2026)";
    EXPECT_EQ(assistente.copia.value(2).toList().value(0).toList(), QVariantList{1}) << "the tenant";

    renovar(1, {PromptButton::Yes, PromptButton::Yes});
    EXPECT_EQ(assistente.gravacoes, 1);
    // This wizard only counts the save and writes nothing, so the status left by the renewal
    // itself can be seen: the property is free when the new contract is saved.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 1")).toString(), QStringLiteral("Disponível"));
}

TEST_P(AdministracaoLocacaoTest, InstalmentMenuPrintsTheChosenRentsDocumentsAndAPrintedReceiptSettles)
{
    agendaCriar();
    // Names the owner on the rent's document, so the payout statement further down has someone
    // whose addresses it can look up.
    banco().execute(QStringLiteral("UPDATE contarecebers SET proprietario_id = 2 WHERE id = 10"));
    inserir(QStringLiteral("contacorrentes"), {{"id", 1}, {"agencia", "0001"}, {"conta", "Caixa"}, {"inativo", "Não"}, {"saldo", 0}});
    // The receipt and the payout settings are set to opposite values, so one being read in place
    // of the other would show in the results.
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET reciboimprimirquitar = 'Sim', recibo_contacorrente_id = 1, "
                                   "repasseimprimirquitar = 'Não'"));
    ClientDataSet &configuracoes = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // The settings are held in a dataset that may already be loaded. It has to be read again, or
    // the values written directly to the server would not be seen.
    configuracoes.isActive() ? configuracoes.refresh() : configuracoes.open();
    // Collects the requests for documents as texts, which the cases below compare instead of
    // printed pages.
    DocumentosTeste documentos;
    auto p = painel();
    ASSERT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {1}));
    p->ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAlugueis);
    ClientDataSet &parcelas = p->parcelas();
    ClientDataSet &email = modulos->DMO().dataSet(QStringLiteral("cdsEmail"));
    // Runs one menu entry on one instalment and returns the documents it asked for. The address
    // dataset is closed first, so finding it open afterwards proves that this entry looked the
    // addresses up.
    const auto item = [&](int parcela, const QString &texto) {
        EXPECT_TRUE(parcelas.locate(QStringLiteral("PARCELA"), {parcela}));
        email.close();
        documentos.pedidos.clear();
        ActionGuard::run([&] { p->PopupMenuParcelasExecutar(texto); });
        return documentos.pedidos;
    };
    const auto ok = [&](int parcela) {
        // The rents' ids are 100 plus their number, as in 112 for the twelfth.
        return valor(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(100 + parcela)).toString();
    };

    // Slips: the chosen rent by its instalment id, preview or print, booklet or not; the tenant's
    // addresses looked up first.
    const struct {
        int parcela;
        // The double space after "vencimento" is an empty date: the slip keeps its own due date.
        const char *item, *pedido;
    } boletos[] = {
        {13, "Visualizar Boleto", "boleto CONTARECEBER_PARCELA_ID=113 vencimento  carnê não prévia sim"},
        {14, "Imprimir Boleto", "boleto CONTARECEBER_PARCELA_ID=114 vencimento  carnê não prévia não"},
        {13, "Imprimir Carnê de Boletos", "boleto CONTARECEBER_PARCELA_ID=113 vencimento  carnê sim prévia não"},
    };
    for (const auto &b : boletos) {
        EXPECT_EQ(item(b.parcela, QString::fromUtf8(b.item)), QStringList{QString::fromUtf8(b.pedido)}) << b.item;
        EXPECT_TRUE(email.isActive()) << b.item;
        // The look-up is by the tenant here; the payout statement below uses the owner in the same
        // dataset.
        EXPECT_EQ(email.param(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt(), 1) << b.item;
    }
    // An overdue rent's slip with the date typed in; a date that is none changes nothing.
    prompts->enqueueText(QStringLiteral("25/03/2026"));
    const qsizetype antes = prompts->texts().size();
    EXPECT_EQ(item(12, QStringLiteral("Imprimir Boleto com Nova Data (Vencido)")),
              QStringList{"boleto CONTARECEBER_PARCELA_ID=112 vencimento 25/03/2026 carnê não prévia não"});
    // Only the date is asked for. The answer was queued as text because this prompt takes typing
    // instead of a button.
    EXPECT_EQ(textosDesde(antes), QStringList{"Insira a data de vencimento:"});
    prompts->enqueueText(QStringLiteral("31/02/2026"));
    // The date does not exist, so no slip may be requested at all, not even one with the old date.
    EXPECT_TRUE(item(12, QStringLiteral("Imprimir Boleto com Nova Data (Vencido)")).isEmpty());

    // The payout statement of the rent (the setting does not pay it), with the owner's addresses.
    EXPECT_EQ(item(13, QStringLiteral("Imprimir Repasse")),
              (QStringList{"repasse Locacao LOCACAO parcela 13 contrato 1 vencimento 10/04/2026", "repasse impresso"}));
    EXPECT_EQ(email.param(QStringLiteral("PROPRIETARIO_ID")).toInt(), 2);

    // A receipt preview asks before it settles; "Não" leaves the rent open.
    prompts->enqueue(PromptButton::No);
    EXPECT_EQ(item(12, QStringLiteral("Visualizar Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=112 prévia sim"});
    EXPECT_EQ(prompts->texts().last(), QStringLiteral("Deseja quitar esta parcela automaticamente ?"));
    // The preview was shown, but declining the question leaves the instalment unpaid for the
    // printed receipt that follows.
    EXPECT_EQ(ok(12), QStringLiteral("Não"));
    // A printed receipt is the payment: settled without a question, in cash into the receipts' account.
    const qsizetype semPergunta = prompts->texts().size();
    EXPECT_EQ(item(12, QStringLiteral("Imprimir Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=112 prévia não"});
    EXPECT_EQ(prompts->texts().size(), semPergunta);
    EXPECT_EQ(ok(12), QStringLiteral("Sim"));
    // The account began at zero, so its balance is exactly the payment: 1.450,00 less the bonus of
    // 72,50.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT saldo FROM contacorrentes WHERE id = 1")), Currency::fromBrText(u"1377,50").value());
    // Printed again, a settled rent is not settled twice.
    EXPECT_EQ(item(12, QStringLiteral("Imprimir Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=112 prévia não"});
    // The receipt comes out again, but the account still has a single entry; a second one would
    // count the rent twice.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos")), 1);
    // With the setting off, printing leaves the rent open.
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET reciboimprimirquitar = 'Não'"));
    // Read again after the direct update, otherwise the old "Sim" would still apply and the rent
    // be settled.
    configuracoes.refresh();
    item(13, QStringLiteral("Imprimir Recibo"));
    EXPECT_EQ(ok(13), QStringLiteral("Não"));
}

TEST_P(AdministracaoLocacaoTest, ARescindedContractReturnsToActiveAndADailyOnesPropertyIsLetAgain)
{
    agendaCriar();
    locacao(2, 2, 502, QStringLiteral("Rescindido"), {{"tipolocacao", "Temporada (cobrar por dia)"}});
    locacao(3, 3, 503, QStringLiteral("Rescindido"));
    locacao(4, 4, 504, QStringLiteral("Liquidado"));
    // The properties start out available, so a change to "Alugado" can come only from the menu
    // entry.
    for (int imovel = 2; imovel <= 4; ++imovel)
        banco().execute(QStringLiteral("UPDATE imovels SET status = 'Disponível' WHERE id = %1").arg(imovel));
    auto p = painel();
    // The panel opens on active contracts, where the rescinded and liquidated ones cannot be
    // located.
    filtrar(*p, 0);
    // The contracts list's own menu: its one item, shown unless the contract is liquidated.
    const auto retornar = [&](qint32 locacaoId) -> QAction * {
        EXPECT_TRUE(p->contratos().locate(QStringLiteral("LOCACAO_ID"), {locacaoId}));
        // Sending the signal stands in for the right click and makes the panel prepare its menu
        // for the current contract.
        emit p->ui().gridContratos->customContextMenuRequested(QPoint(4, 4));
        QAction *acao = nullptr;
        // The menu has no name to look for, so the entry is found by its text, including the &
        // that marks its shortcut key.
        for (QMenu *menu : p->findChildren<QMenu *>())
            for (QAction *a : menu->actions())
                if (a->text() == QStringLiteral("&Retornar status do contrato para Ativo"))
                    acao = a;
        // The menu is still open after the signal; it is closed so that it does not stay over the
        // panel for the next call.
        for (QMenu *menu : p->findChildren<QMenu *>())
            menu->hide();
        // An entry that exists but is hidden counts as not offered, the same as one that was not
        // found.
        return acao && acao->isVisible() ? acao : nullptr;
    };
    EXPECT_EQ(retornar(4), nullptr) << "a liquidated contract stays as it is";
    // Contract 2 is charged by the day and its property becomes let again; contract 3 keeps the
    // default type and its property stays as it was.
    const struct {
        qint32 locacao, imovel;
        const char *imovelStatus;
    } casos[] = {{2, 2, "Alugado"}, {3, 3, "Disponível"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.locacao);
        // Loads the list again, as the previous case changed a contract.
        filtrar(*p, 0);
        QAction *acao = retornar(c.locacao);
        ASSERT_NE(acao, nullptr);
        acao->trigger();
        EXPECT_EQ(valor(QStringLiteral("SELECT status FROM locacaos WHERE id = %1").arg(c.locacao)).toString(), QStringLiteral("Ativo"));
        // The expected text contains an accented letter, so it is read as UTF-8; reading it as
        // Latin-1 would break the comparison.
        EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = %1").arg(c.imovel)).toString(), QString::fromUtf8(c.imovelStatus));
    }
    // The liquidated contract was selected at the start but must have come through both actions
    // unchanged.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM locacaos WHERE id = 4")).toString(), QStringLiteral("Liquidado"));
}

// Tests written with TEST_P run only through an instantiation; this one supplies the databases as
// their parameter.
TAVREL_SERVICO_NOS_DOIS_BANCOS(AdministracaoLocacaoTest);

} // namespace

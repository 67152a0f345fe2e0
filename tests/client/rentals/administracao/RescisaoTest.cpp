// The "Rescisão" page on a real server on both databases: contract 501 (rents 1 to 11 of 14 paid,
// 1.450,00 a month, periods from the 10th, owners 60/40) rescinded in each mode, the refusals that
// change nothing, and a failure that leaves the contract "Ativo".
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/rentals/alteracoes/Rescisao.h"
#include "client/rentals/alteracoes/RescisaoProporcional.h"

#include <QPlainTextEdit>

namespace {

// One helper fills the page and presses the button for every mode, and the others read the outcome
// from the tables. Tests therefore differ only in the contract, the choices and the answers they
// pass.
class RescisaoTest : public AdministracaoLocacaoTeste {
protected:
    // The page filled as a user fills it, then "Rescindir Contrato" with the answers given.
    void rescindir(TfrmAdministracaoLocacao &p, qint32 locacaoId, const QString &tipo, const QString &modo, const QDate &data, const QString &multa,
                   const QList<PromptButton> &respostas)
    {
        // The located row is the contract that will be rescinded, so this must come before the
        // page is entered. A failed ASSERT ends the helper only, and the calling test goes on to
        // its own checks.
        ASSERT_TRUE(p.contratos().locate(QStringLiteral("LOCACAO_ID"), {locacaoId}));
        p.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRescisao);
        Ui::TfrmAdministracaoLocacao &u = p.ui();
        // Each pick goes into the row as the user makes it.
        for (auto [lista, texto] : {std::pair{u.cboTipoRescisao, tipo}, std::pair{u.cboRescisaoParcelasModo, modo}}) {
            lista->setCurrentIndex(lista->findText(texto));
            // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice made
            // by the user. Without emitting it here, handlers tied to that signal would not run
            // and the choice would not reach the row.
            emit lista->activated(lista->currentIndex());
        }
        u.edtDataRescisao->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(u.edtRescisaoMultaValor->isEnabled(), modo == Rescisao::Proporcional) << "the penalty only for the pro-rata mode";
        u.edtRescisaoMultaValor->setText(multa);
        u.memoMotivoRescisao->setPlainText(QStringLiteral("Mudança de cidade"));
        // The answers must follow the order of the questions: the confirmation first, then the
        // publication question when there is one. They are queued before the click because the
        // questions open during it.
        for (PromptButton r : respostas)
            prompts->enqueue(r);
        u.btnRescindir->click();
    }
    QString status(qint32 locacaoId)
    {
        return valor(QStringLiteral("SELECT status FROM locacaos WHERE id = :id"), {{"id", locacaoId}}).toString();
    }
    // The property's status, occupation and publication.
    QStringList imovel()
    {
        return {valor(QStringLiteral("SELECT status FROM imovels WHERE id = 1")).toString(), valor(QStringLiteral("SELECT ocupado FROM imovels WHERE id = 1")).toString(),
                valor(QStringLiteral("SELECT sitedivulgar FROM imovels WHERE id = 1")).toString()};
    }
    QStringList linhasEvento21(const QString &lado)
    {
        // lado is "contareceber" or "contapagar", and the one placeholder forms the instalment
        // table, the document table and the key that joins them. Ordering by document puts the
        // owners' shares in a fixed order.
        return centavos(valores(QStringLiteral("SELECT p.valorparcela FROM %1_parcelas p JOIN %1s d ON d.id = p.%1_id WHERE d.locacao_evento_id = 21"
                                               " AND p.parcela = 13 ORDER BY d.id")
                                    .arg(lado)));
    }
};

TEST_P(RescisaoTest, ProRataChargesTheLastRentUpToTheDateWithThePenaltyAndDropsTheRest)
{
    agendaCriar();
    auto p = painel();
    const qsizetype antes = prompts->texts().size();
    // 19/03/2026 lies in rent 13's period (10/03 to 09/04): 10 days of 1.450,00.
    rescindir(*p, 1, Rescisao::Tipos[0], Rescisao::Proporcional, QDate(2026, 3, 19), QStringLiteral("1000,00"),
              {PromptButton::Yes, PromptButton::Yes});
    // This type of rescission asks a second question, about publication, and the "Sim" given to it
    // is what the property's last value below reflects.
    EXPECT_EQ(textosDesde(antes), (QStringList{"Confirma Rescisão de Contrato?\r\nATENÇÃO: Não será possível desfazer essa operação!",
                                               "Este imóvel não será divulgado no site. Deseja divulga-lo?"}));
    EXPECT_EQ(status(1), QStringLiteral("Rescindido"));
    EXPECT_EQ(valor(QStringLiteral("SELECT tiporescisao FROM locacaos WHERE id = 1")).toString(), Rescisao::Tipos[0]);
    EXPECT_EQ(valor(QStringLiteral("SELECT datarescisao FROM locacaos WHERE id = 1")).toDate(), QDate(2026, 3, 19));
    EXPECT_EQ(imovel(), (QStringList{"Disponível", "Sim", "Sim"}));

    // From 10/03 to 19/03, both days included, there are 10 days: 1.450,00 × 10 / 30 = 483,33.
    // Rent 12 stays whole although it is still unpaid, because its period ended before the date.
    QStringList alugueis = repetir(QStringLiteral("1450.00"), 12);
    alugueis << QStringLiteral("483.33");
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contareceber_parcelas"), 10)), alugueis) << "rent 14 deleted";
    // The shares of the reduced rent are 60 % = 290,00 and 40 % = 193,33.
    QStringList donoA = repetir(QStringLiteral("870.00"), 12), donoB = repetir(QStringLiteral("580.00"), 12);
    donoA << QStringLiteral("290.00");
    donoB << QStringLiteral("193.33");
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 20)), donoA);
    EXPECT_EQ(centavos(valoresParcelas(QStringLiteral("contapagar_parcelas"), 21)), donoB) << "the owners' parts add up to 483,33";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 11 AND parcela = 14")), 0)
        << "the bonus line after the date went too";
    // The penalty gets its own document on each side: the tenant is charged 1.000,00 and the
    // owners receive 600,00 and 400,00 of it. It is not reduced by the days as the rent is.
    EXPECT_EQ(linhasEvento21(QStringLiteral("contareceber")), QStringList{"1000.00"});
    EXPECT_EQ(linhasEvento21(QStringLiteral("contapagar")), (QStringList{"600.00", "400.00"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT vencimento FROM contareceber_parcelas p JOIN contarecebers d ON d.id = p.contareceber_id"
                                   " WHERE d.locacao_evento_id = 21")).toDate(),
              QDate(2026, 4, 10))
        << "due with rent 13";
}

TEST_P(RescisaoTest, DeletingOpenInstalmentsClosesEveryDocumentAtWhatWasPaid)
{
    agendaCriar();
    // A payout released to its owner but never paid goes with the deletion: it no longer keeps the
    // payable open.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 312");
    auto p = painel();
    // A single answer is enough here, because this type of rescission asks nothing about
    // publication.
    rescindir(*p, 1, Rescisao::Tipos[6], Rescisao::Apagar, QDate(2026, 3, 19), {}, {PromptButton::Yes});
    EXPECT_EQ(status(1), QStringLiteral("Rescindido"));
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 1")).toString(), QStringLiteral("Disponível")) << "no question for an agreement";
    // These counts are not limited to one document, so an open line left in the bonus or in either
    // owner's payable would be found too.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Não'")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE ok = 'Não'")), 0);
    EXPECT_EQ(valores(QStringLiteral("SELECT status FROM contarecebers WHERE id = 10")), QStringList{"Quitado"});
    // Eleven paid rents of 1.450,00 make 15.950,00, and the payables close at 60 % and 40 % of
    // that: 9.570,00 and 6.380,00.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), Currency::fromUnits(15950)) << "rents 1 to 11";
    EXPECT_EQ(valores(QStringLiteral("SELECT status FROM contapagars WHERE id IN (20, 21) ORDER BY id")), (QStringList{"Quitado", "Quitado"}));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contapagars WHERE id = 20")), Currency::fromUnits(9570));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contapagars WHERE id = 21")), Currency::fromUnits(6380));
}

TEST_P(RescisaoTest, RefusalsAndAFailureChangeNothing)
{
    agendaCriar();
    locacao(2, 2, 502, QStringLiteral("Ativo")); // no rent paid
    locacao(3, 3, 503, QStringLiteral("Ativo"), {{"modorepasselocacao", "Locação não administrada (será retido 1º aluguel)"}});
    auto p = painel();
    // The last two dates miss the open periods on opposite sides: 01/06/2026 is after rent 14's
    // period, which ends on 09/05, and 20/01/2026 is in rent 11's, already paid.
    const struct {
        qint32 locacao;
        QString tipo, modo;
        QDate data;
        QString mensagem;
    } casos[] = {
        {2, Rescisao::Tipos[6], Rescisao::Manter, QDate(2026, 3, 19),
         QStringLiteral("Não há aluguel(is) quitados para este contrato!\r\nFavor excluir/alterar este contrato na tela de 'Locação de Imóvel'.")},
        {1, QString(), Rescisao::Manter, QDate(2026, 3, 19), QStringLiteral("Escolha um 'Tipo de Rescisão' para continuar...")},
        {1, Rescisao::Tipos[6], QString(), QDate(2026, 3, 19),
         QStringLiteral("Não foi possível fazer a rescisão deste contrato,\r\npois não foi escolhido o modo de rescisão para as parcelas.")},
        {1, Rescisao::Tipos[6], Rescisao::Proporcional, QDate(2026, 6, 1), RescisaoProporcional::DataForaDosPeriodos},
        {1, Rescisao::Tipos[6], Rescisao::Proporcional, QDate(2026, 1, 20), RescisaoProporcional::DataForaDosPeriodos}, // a paid rent's period
    };
    for (const auto &c : casos) {
        const qsizetype antes = prompts->texts().size();
        rescindir(*p, c.locacao, c.tipo, c.modo, c.data, QStringLiteral("100,00"), {PromptButton::Yes});
        // Position 0 holds the confirmation, so the refusal is the second text. value() gives an
        // empty string when there is none, and the comparison then fails without an invalid
        // access.
        EXPECT_EQ(textosDesde(antes).value(1), c.mensagem) << c.mensagem.toStdString();
        EXPECT_EQ(status(c.locacao), QStringLiteral("Ativo")) << c.mensagem.toStdString();
        // The picks were written into the row, so they are dropped here; otherwise a later case
        // could inherit a type or mode that it is meant to lack.
        p->contratos().cancelUpdates();
    }
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10")), 14);

    // Without any rent paid, a rental the agency does not administer still ends.
    rescindir(*p, 3, Rescisao::Tipos[1], Rescisao::Manter, QDate(2026, 3, 19), {}, {PromptButton::Yes});
    // Contract 3 has no paid rent, just like contract 2, which was refused. The difference is its
    // payout mode, which lifts that requirement.
    EXPECT_EQ(status(3), QStringLiteral("Rescindido"));

    // The property starts as "Locado" so that a release surviving the failed operation would be
    // visible as a changed status.
    banco().execute("UPDATE imovels SET status = 'Locado' WHERE id = 1");
    falhaProvocar(QStringLiteral("contapagar_parcelas"), QStringLiteral("DELETE"));
    conectar();
    auto q = painel();
    rescindir(*q, 1, Rescisao::Tipos[1], Rescisao::Apagar, QDate(2026, 3, 19), {}, {PromptButton::Yes});
    EXPECT_EQ(status(1), QStringLiteral("Ativo")) << "the status goes with its instalment work";
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 1")).toString(), QStringLiteral("Locado"));
    // Rents 12 to 14 are still open, so deletions on the tenant's side do not outlive a failure on
    // the owners' side.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Não' AND contareceber_id = 10")), 3);
}

TEST_P(RescisaoTest, ARescindedContractFreesThePropertyOnlyWhileItIsTheLatest)
{
    agendaCriar(1, {{"status", "Rescindido"}});
    locacao(5, 1, 505, QStringLiteral("Ativo"));
    // The property is set as occupied by the newer contract and not published. With this same type
    // of rescission, the pro-rata test above was asked about publication, so the silence here
    // comes from the newer contract.
    banco().execute("UPDATE imovels SET status = 'Locado', ocupado = 'Não', sitedivulgar = 'Não' WHERE id = 1");
    auto p = painel();
    filtrar(*p, 0);
    const qsizetype antes = prompts->texts().size();
    rescindir(*p, 1, Rescisao::Tipos[0], Rescisao::Manter, QDate(2026, 3, 19), {}, {PromptButton::Yes});
    EXPECT_EQ(textosDesde(antes).size(), 1) << "no publication question";
    EXPECT_EQ(imovel(), (QStringList{"Locado", "Não", "Não"}));
    // The rescission itself is still recorded on the older contract; only its effect on the
    // property is held back.
    EXPECT_EQ(valor(QStringLiteral("SELECT tiporescisao FROM locacaos WHERE id = 1")).toString(), Rescisao::Tipos[0]);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10")), 14) << "instalments kept";
}

// This supplies the databases as parameters, so each test above runs once on each of them.
TAVREL_SERVICO_NOS_DOIS_BANCOS(RescisaoTest);

} // namespace

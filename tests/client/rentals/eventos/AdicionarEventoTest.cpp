// The event adder as the receivable screen opens it, on rental 15 (tenant 3, owners 5 at 60 % and 6
// at 40 %, twelve rents of 1.000,00 due on the 10th from January 2016), on a real server over TCP
// on both databases: what it posts on each side, the lines a period and a start give, and the
// refusals that post nothing.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/rentals/eventos/AdicionarEventoDialogo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/support/JanelasTeste.h"
#include "ui_AdicionarEventoDialogo.h"
#include "ui_ContaReceber.h"

#include <QApplication>
#include <optional>

namespace {

class AdicionarEventoTest : public ReceberTeste {
protected:
    // The same ids appear as literals in the SQL of the tests below, so they have to change
    // together.
    static constexpr qint32 Condominio = 30, Reparo = 31;

    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        // The flag tells whether the agency administers the event, followed by the mode on the
        // tenant's side and the mode on the owner's.
        eventoTipoCriar(Condominio, "COND", "Condomínio", false, "Cobrar do inquilino", "Descontar do proprietário");
        // Paid by the agency for the owners: nothing on the tenant.
        eventoTipoCriar(Reparo, "REP", "Reparo", true, "(Nenhum)", "(Nenhum)");
        banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Sim'");
    }
    std::unique_ptr<TfrmAdicionarEvento> dialogo(const char *codigo)
    {
        // OrigemEvento is static and outlives the dialog, so it is set before each one is built; a
        // value left by another test would otherwise decide how the event is posted.
        AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
        auto d = std::make_unique<TfrmAdicionarEvento>(*sm, *modulos);
        d->ui().txtCodigoEvento->setText(QString::fromLatin1(codigo));
        // The lookup is called directly after the text is set, so the event type is already chosen
        // when the dialog is returned.
        d->CodigoLocalizar(QString::fromLatin1(codigo));
        return d;
    }
    // The lines of the event's documents of that side: "parcela vencimento valor descrição".
    QStringList linhas(qint32 evento, const QString &lado, qint32 pessoa)
    {
        // Any side other than "receber" is read as payable, where pessoa is an owner instead of
        // the tenant.
        const bool receber = lado == QLatin1String("receber");
        const QString sql = receber ? QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela, p.eventodescricao FROM contareceber_parcelas p "
                                                     "JOIN contarecebers d ON d.id = p.contareceber_id WHERE d.locacao_evento_id = %1 "
                                                     "AND d.inquilinocomprador_id = %2 ORDER BY d.id, p.parcela")
                                    : QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela, p.eventodescricao FROM contapagar_parcelas p "
                                                     "JOIN contapagars d ON d.id = p.contapagar_id WHERE d.locacao_evento_id = %1 "
                                                     "AND d.proprietario_id = %2 ORDER BY d.id, p.parcela");
        // Ordering by document and then by instalment keeps the lines of several documents apart:
        // an owner's debit comes before the repayment that was posted after it.
        QStringList r;
        Reader leitor = banco().query(sql.arg(evento).arg(pessoa));
        while (leitor.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(leitor.value(0).toInt())
                     .arg(leitor.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(leitor.currency(QStringLiteral("valorparcela")).toBrText())
                     .arg(leitor.value(3).toString());
        return r;
    }
};

TEST_P(AdicionarEventoTest, ThePostingReachesTheTenantAndEachOwnersShare)
{
    // The receivable screen is put on rent 3 first; the dialog takes its starting instalment and
    // due date from there.
    editar(3);
    auto d = dialogo("cond");
    ASSERT_EQ(d->eventos().value("ID").toInt(), Condominio) << "the code, whatever its case";
    EXPECT_EQ(d->ui().txtVencimento->date(), vencimento(3)) << "the instalment's due date";
    d->ui().txtValorDoc->setText("150,00");
    d->ui().JvSpinEditTotalParcela->setValue(3);
    d->ui().edtDescricao->setText("Bloco A");
    // The answer is queued before Inserir, because the confirmation is asked and answered inside
    // that call.
    prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    d->Inserir();
    // The confirmation quotes the rent of 1.000,00 and not the 150,00 typed for the event.
    EXPECT_EQ(textosDesde(antes).value(0), QStringLiteral("Confirma o lançamento do evento 'Condomínio', \ra partir do aluguel '3' com "
                                                          "Vencimento em '10/03/2016' no valor de '1.000,00'."));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceberDet").value("PARCELA").toInt(), 3) << "the screen's choice stays";
    EXPECT_EQ(linhas(Condominio, "receber", 3),
              (QStringList{"3 10/03/2016 150,00 Condomínio Bloco A (1/3)", "4 10/04/2016 150,00 Condomínio Bloco A (2/3)",
                           "5 10/05/2016 150,00 Condomínio Bloco A (3/3)"}));
    // The owners carry the event with the sign turned, by share: 150,00 × 60% = 90,00 for owner 5
    // and 150,00 × 40% = 60,00 for owner 6.
    EXPECT_EQ(linhas(Condominio, "pagar", 5),
              (QStringList{"3 10/03/2016 -90,00 Condomínio Bloco A (1/3)", "4 10/04/2016 -90,00 Condomínio Bloco A (2/3)",
                           "5 10/05/2016 -90,00 Condomínio Bloco A (3/3)"}));
    EXPECT_EQ(linhas(Condominio, "pagar", 6).value(0), QStringLiteral("3 10/03/2016 -60,00 Condomínio Bloco A (1/3)"));
    // The document holds the sum of its three lines, 3 × 150,00.
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE locacao_evento_id = 30"), reais(450));

    // Administered: nothing on the tenant; each owner a debit and the agency's payment back.
    auto r = dialogo("REP");
    r->ui().txtValorDoc->setText("100,00");
    prompts->enqueue(PromptButton::Yes);
    r->Inserir();
    EXPECT_TRUE(linhas(Reparo, "receber", 3).isEmpty());
    // 100,00 splits into 60,00 and 40,00. The debit and the repayment carry the same instalment
    // and date, so each owner's lines cancel out.
    EXPECT_EQ(linhas(Reparo, "pagar", 5), (QStringList{"3 10/03/2016 -60,00 Reparo (1/1)", "3 10/03/2016 60,00 Reparo (1/1)"}));
    EXPECT_EQ(linhas(Reparo, "pagar", 6), (QStringList{"3 10/03/2016 -40,00 Reparo (1/1)", "3 10/03/2016 40,00 Reparo (1/1)"}));
}

TEST_P(AdicionarEventoTest, PeriodStartAndTheScreensLastInstalmentDecideTheLines)
{
    struct Caso {
        int parcela, pedidas, inicio;
        const char *periodo;
        QDate vencimento;
        QStringList esperadas; // "parcela vencimento (n/total)"
    };
    // A quarterly period advances the instalment as well as the date by three: 4, 7, 10, with
    // 31/01 giving 30/04 and then 31/07 again. Starting at 3 with 2 asked, the total reads 3 + 2 -
    // 1 = 4. Twenty asked from rent 5 stop at rent 12, the last on the screen, and the total
    // shrinks to the 8 lines posted.
    const Caso casos[] = {
        {4, 3, 1, "rbTrimestral", QDate(2016, 1, 31), {"4 31/01/2016 (1/3)", "7 30/04/2016 (2/3)", "10 31/07/2016 (3/3)"}},
        {6, 2, 3, "rbMensal", QDate(2016, 6, 10), {"6 10/06/2016 (3/4)", "7 10/07/2016 (4/4)"}},
        {5, 20, 1, "rbMensal", QDate(2016, 5, 10), {"5 10/05/2016 (1/8)", "6 10/06/2016 (2/8)", "7 10/07/2016 (3/8)", "8 10/08/2016 (4/8)",
                                                   "9 10/09/2016 (5/8)", "10 10/10/2016 (6/8)", "11 10/11/2016 (7/8)", "12 10/12/2016 (8/8)"}},
    };
    for (const Caso &c : casos) {
        // Each case starts from the rental as prepared. Document 40 holds the twelve rents and
        // must survive, as must 50 and 51 on the payable side; lines are deleted before their
        // documents.
        banco().execute("DELETE FROM contareceber_parcelas WHERE contareceber_id <> 40");
        banco().execute("DELETE FROM contarecebers WHERE id <> 40");
        banco().execute("DELETE FROM contapagar_parcelas WHERE contapagar_id NOT IN (50, 51)");
        editar(c.parcela);
        auto d = dialogo("COND");
        d->ui().txtValorDoc->setText("10,00");
        // The typed date replaces the instalment's own due date, which is how the first case gets
        // a 31st on a rental due on the 10th.
        d->ui().txtVencimento->setDate(c.vencimento);
        d->ui().JvSpinEditTotalParcela->setValue(c.pedidas);
        d->ui().JvSpinEditParcelaInicial->setValue(c.inicio);
        // periodo must be the radio button's object name in the form, as the result of findChild
        // is used unchecked.
        d->findChild<QRadioButton *>(QString::fromLatin1(c.periodo))->setChecked(true);
        prompts->enqueue(PromptButton::Yes);
        d->Inserir();
        QStringList obtidas;
        for (const QString &l : linhas(Condominio, "receber", 3)) {
            // The event's name and description may contain spaces, so the "(n/total)" mark is
            // taken as the last word and not by position.
            const QStringList partes = l.split(' ');
            obtidas << partes.value(0) + ' ' + partes.value(1) + ' ' + partes.last();
        }
        EXPECT_EQ(obtidas, c.esperadas) << c.parcela << " " << c.periodo;
    }
}

TEST_P(AdicionarEventoTest, RefusalsAndAnswersThatPostNothing)
{
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 102");
    // Runs one attempt on a fresh dialog and returns the messages it raised with the dialog's
    // result. resposta stays empty where no question is expected. The guard keeps a refusal inside
    // the lambda, so the result can still be read.
    const auto inserir = [&](int parcela, const char *codigo, std::optional<PromptButton> resposta) {
        editar(parcela);
        auto d = dialogo(codigo);
        d->ui().txtValorDoc->setText("50,00");
        if (resposta)
            prompts->enqueue(*resposta);
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { d->Inserir(); });
        return std::pair{textosDesde(antes), d->result()};
    };
    const auto [quitada, r1] = inserir(2, "COND", PromptButton::Yes);
    // The settled rent is refused only after the confirmation was answered, hence the second
    // message.
    EXPECT_EQ(quitada.value(1), QStringLiteral("Não é possível inserir um evento, em um aluguel quitado!\rCaso deseje inserir um evento para "
                                               "este aluguel, estorne primeiro o aluguel e logo após, insira o evento."));
    const auto [imposto, r2] = inserir(3, "18", std::nullopt);
    // The whole list is compared: the income tax code is turned away before any confirmation is
    // asked.
    EXPECT_EQ(imposto, QStringList{"Atenção! O imposto de renda é calculado e inserido automaticamente."});
    const auto [cancelado, r3] = inserir(3, "COND", PromptButton::Cancel);
    EXPECT_NE(r3, QDialog::Accepted) << "Cancelar keeps the dialog open";
    const auto [nao, r4] = inserir(3, "COND", PromptButton::No);
    EXPECT_EQ(r4, QDialog::Accepted) << "Não closes it";
    // These counts cover the four attempts above, on the tenant's side and on the owners'.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE locacao_evento_id = 30").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 30").toInt(), 0);

    // A failure on the second owner undoes the tenant's and the first owner's lines.
    falhaProvocar("contapagar_parcelas", "INSERT", "NEW.valorparcela = -20");
    const auto [falha, r5] = inserir(3, "COND", PromptButton::Yes);
    EXPECT_NE(r5, QDialog::Accepted) << "the dialog stays for another try";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas p JOIN contarecebers d ON d.id = p.contareceber_id WHERE d.locacao_evento_id = 30")
                  .toInt(),
              0)
        << falha.join(' ').toStdString();
    // Checked apart from the lines, since a document left without lines would not show in the join
    // above.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE locacao_evento_id = 30").toInt(), 0);
}

// Removal from the receivable screen's events page, as its menu runs it.
TEST_P(AdicionarEventoTest, RemovalKeepsSettledLinesAndDropsEmptyDocuments)
{
    // A second event type, so that removing one event can be seen to leave the other alone.
    eventoTipoCriar(32, "EXTRA", "Taxa extra", false, "Cobrar do inquilino", "Descontar do proprietário");
    const auto postar = [&](int parcela, const char *codigo, int quantidade) {
        editar(parcela);
        auto d = dialogo(codigo);
        d->ui().txtValorDoc->setText("150,00");
        d->ui().JvSpinEditTotalParcela->setValue(quantidade);
        prompts->enqueue(PromptButton::Yes);
        ActionGuard::run([&] { d->Inserir(); });
    };
    postar(3, "COND", 3);
    // A single line on rent 6: removing it has to empty its documents.
    postar(6, "EXTRA", 1);
    // Settles only the tenant's line on rent 3; the owners' lines for that rent stay open.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 3 AND contareceber_id IN "
                    "(SELECT id FROM contarecebers WHERE locacao_evento_id = 30)");
    ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaReceberEventoLocacao");
    const auto excluir = [&](int parcela, QVariant evento, bool todos) {
        editar(parcela);
        // The row is located in the dataset behind the events page, so the page is shown and given
        // time before the search.
        editor->ui().pcGrade->setCurrentWidget(editor->ui().tabLancamentos);
        esperar();
        EXPECT_TRUE(eventos.locate("LOCACAO_EVENTO_ID", {evento})) << parcela;
        AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] {
            AdicionarEvento(*sm, *modulos).ExcluirEvento(modulos->DMF().dataSet("cdsCtaReceber"), eventos, QStringLiteral("Aluguel"), todos);
        });
        return textosDesde(antes);
    };

    // The rent's own line is refused by name, and the message is the only one raised.
    EXPECT_EQ(excluir(4, QVariant(), false), QStringList{"Não é permitido a exclusão do Aluguel.\r\nPor favor, verifique para continuar..."})
        << "the rent's own line";

    // All of the condominium's lines but the settled third.
    excluir(4, Condominio, true);
    QStringList tenant;
    for (const QString &l : linhas(Condominio, "receber", 3))
        tenant << l.section(' ', 0, 0);
    EXPECT_EQ(tenant, QStringList{"3"});
    EXPECT_TRUE(linhas(Condominio, "pagar", 5).isEmpty());
    EXPECT_TRUE(linhas(Condominio, "pagar", 6).isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 30").toInt(), 0) << "documents left empty go";

    // The only line of an event: its documents go with it, on both sides.
    excluir(6, 32, false);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE locacao_evento_id = 32").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 32").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 40").toInt(), 12) << "the rents stay";
}

// The wizard's origins through the posting class: each line priced by its origin's rule, lines
// before the rent-generation start left out, and the document's amount the sum of what was written.
TEST_P(AdicionarEventoTest, TheDocumentsAmountIsTheSumOfItsLines)
{
    // The start of 01/02/2016 falls after the January rent, so the origins that respect it lose
    // their first line.
    configurar({{"locacaogeraralugueisapartir", QDate(2016, 2, 1)}});
    struct Caso {
        const char *origem;
        qint32 evento;
        int incremento;
        QStringList valores;
        double total;
    };
    // For "LocacaoImovel" the first of three lines is 900,00 × 10/30 = 300,00, the second a full
    // 900,00 and the third the remaining 20/30, 600,00. Without January the document is 1.500,00.
    // The insurance keeps two lines, 66,66, and the receivable screen all three, 99,99 and not
    // 100,00.
    const Caso casos[] = {
        {"LocacaoImovelSeguro", 20, 30, {"33,33", "33,33"}, 66.66},         // January's line is before the start
        {"LocacaoImovel", Condominio, 10, {"900,00", "600,00"}, 1500},      // 300,00 pro rata in January, left out
        {"Contas a Receber", Condominio, 30, {"33,33", "33,33", "33,33"}, 99.99}, // no start filter
    };
    for (const Caso &c : casos) {
        banco().execute("DELETE FROM contareceber_parcelas WHERE contareceber_id <> 40");
        banco().execute("DELETE FROM contarecebers WHERE id <> 40");
        ClientDataSet &tipos = modulos->DMF().dataSet("cdsAdicionarEvento");
        // Reopened so that the lookup works on rows read again for this case.
        tipos.close();
        tipos.open();
        // The event type has to be the current row when the posting runs, so the test stops here
        // if it is not found.
        ASSERT_TRUE(tipos.locate("ID", {c.evento}));
        AdicionarEvento::OrigemEvento = QString::fromLatin1(c.origem);
        // The posting class is used without its dialog, so the test supplies the transaction
        // around it.
        ExecutarEmTransacao(*sm, [&] {
            AdicionarEvento a(*sm, *modulos);
            a.ChvLocacao = Locacao;
            a.ChvPrincipal = 3;
            a.ChvEvento = c.evento;
            a.Parcela = 1;
            a.Quantidade = 3;
            a.Incremento = c.incremento;
            // Only the middle case, with an increment of 10, takes 900,00; the other two use 33,33
            // per line.
            a.Valor = c.evento == 20 || c.incremento == 30 ? *Currency::fromBrText(u"33,33") : reais(900);
            a.Vencimento = vencimento(1);
            // The next four fields pick the tenant's side: the column that holds the mode, the
            // value it must have, the table written and the financial type.
            a.FieldModoEvento = QStringLiteral("MODOEVENTOINQUILINO");
            a.ValorModoEvento = QStringLiteral("Cobrar do inquilino");
            a.Tabela = QStringLiteral("contarecebers");
            a.TipoFinanceiro = QStringLiteral("TIPORECEITA");
            a.Documento = QStringLiteral("15");
            a.IncluirEvento(0, QString());
        });
        QStringList valores;
        // The amount is the third word of each line, after the instalment and the date.
        for (const QString &l : linhas(c.evento, "receber", 3))
            valores << l.section(' ', 2, 2);
        EXPECT_EQ(valores, c.valores) << c.origem;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contarecebers WHERE locacao_evento_id = %1").arg(c.evento)), reais(c.total)) << c.origem;
    }
    // Cleared because the origin is static and would carry over into whatever runs next in this
    // process.
    AdicionarEvento::OrigemEvento.clear();
}

} // namespace

// Needed for the TEST_P bodies to run at all; the macro stands outside the unnamed namespace,
// after the fixture is complete.
TAVREL_SERVICO_NOS_DOIS_BANCOS(AdicionarEventoTest);

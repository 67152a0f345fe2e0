// "Renovar Seguro Incêndio" over the rental administration's contract 1 (rents of 1.450,00 due on
// the 10th from April 2025, 1 to 11 paid; tenant 1) on a real server over TCP, on both databases:
// the insurer picked as the person search picks, the policy typed and booked, or refused whole.
#include "tests/client/rentals/administracao/AdministracaoLocacaoTeste.h"

#include "client/search/PesquisaPadraoEscolha.h"
#include "client/rentals/alteracoes/SeguroRenovacaoDialogo.h"
#include "ui_SeguroRenovacao.h"

namespace {

class SeguroRenovacaoDialogoTest : public AdministracaoLocacaoTeste {
protected:
    void SetUp() override
    {
        AdministracaoLocacaoTeste::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would run with nothing prepared.
        if (IsSkipped())
            return;
        agendaCriar();
        // Id 70 is the insurer that preenchido picks and that the payable queries filter on.
        inserir(QStringLiteral("outros"), {{"id", 70}, {"nomerazao", "Seguradora Paraná"}, {"codigo", 70}, {"inativo", "Não"}, {"tfj", "J"}});
        p = painel();
        // preenchido hands the dialog no contract, only the session and the modules, so contract 1
        // has to be located in the panel first.
        p->ContratoLocalizar(0, 1);
    }
    void TearDown() override
    {
        // The panel goes before the base tears down what it was built on. After a skipped SetUp p
        // is null and the reset does nothing.
        p.reset();
        AdministracaoLocacaoTeste::TearDown();
    }
    // The dialog after the search's pick of the insurer, the policy typed.
    std::unique_ptr<TfrmSeguroRenovacao> preenchido(const char *parcela, const char *partes)
    {
        auto d = std::make_unique<TfrmSeguroRenovacao>(*sm, *modulos);
        d->show();
        PesquisaPadraoPessoa seguradora{70, QStringLiteral("outros"), QStringLiteral("Seguradora Paraná"), QStringLiteral("70"), false};
        // The pick passes through the search's own choice step under the renewal's key, and the
        // dialog receives that step's result instead of a hand-made one.
        d->SeguradoraEscolhida(PesquisaPadraoEscolha(*sm, *modulos).Executar(QStringLiteral("RenovarSeguroIncendio"), seguradora));
        d->ui().edtNumeroApolice->setText(QStringLiteral("AP-88"));
        // setEditText only has an effect on an editable combo box.
        d->ui().cboSeguroTipo->setEditText(QStringLiteral("Incêndio"));
        d->ui().edtVigenciaDe->setText(QStringLiteral("01/03/2026"));
        d->ui().edtValorSeguro->setText(QStringLiteral("100,00"));
        d->ui().edtParcela->setText(QString::fromLatin1(parcela));
        d->ui().edtParcelaQuantidade->setText(QString::fromLatin1(partes));
        // Called by hand once all the fields are filled, so the summary label reflects the final
        // values.
        d->ResumoAtualizar();
        return d;
    }
    std::unique_ptr<TfrmAdministracaoLocacao> p;
};

TEST_P(SeguroRenovacaoDialogoTest, ThePolicyIsBookedOnTheOpenRents)
{
    // Rent 12 is the first unpaid one. 100,00 in 3 shows as 33,33 in the summary, and the tenant
    // is charged that same amount three times.
    auto d = preenchido("12", "3");
    EXPECT_EQ(d->ui().edtSeguradora->text(), QStringLiteral("Seguradora Paraná"));
    EXPECT_TRUE(d->ui().lblResumo->text().contains(QStringLiteral("3 x 33,33 a partir do aluguel 12")));
    capturaSalvar(*d, QStringLiteral("seguro-renovacao"));
    // The prompts are printed on failure, since a refusal reaches the test as a message and a
    // false return.
    ASSERT_TRUE(ActionGuard::run([&] { d->Confirmar(); })) << prompts->texts().join(' ').toStdString();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(valores(QStringLiteral("SELECT numeroapolice FROM locacao_seguros WHERE locacao_id = 1")), QStringList{"AP-88"});
    EXPECT_EQ(centavos(valores(QStringLiteral("SELECT p.valorparcela FROM contareceber_parcelas p JOIN contarecebers d ON d.id = p.contareceber_id"
                                              " WHERE d.locacao_evento_id = 20 AND d.inquilinocomprador_id = 1 ORDER BY p.parcela"))),
              repetir(QStringLiteral("33.33"), 3));
    // The insurer's payable is checked by the number of its instalments only.
    EXPECT_EQ(valores(QStringLiteral("SELECT p.vencimento FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id"
                                     " WHERE d.outro_id = 70 ORDER BY p.parcela"))
                  .size(),
              3);
}

TEST_P(SeguroRenovacaoDialogoTest, APaidRentIsRefusedAndNothingIsRecorded)
{
    // Rent 5 is among the paid ones, so the refusal must come before anything is written.
    auto d = preenchido("5", "3");
    // Remembered so that only the messages raised by this confirmation are compared.
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { d->Confirmar(); }));
    EXPECT_EQ(textosDesde(antes), QStringList{SeguroRenovacao::ParcelaIndisponivel});
    EXPECT_NE(d->result(), QDialog::Accepted) << "open for another rent";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_seguros")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagars WHERE outro_id = 70")), 0);

    // Corrected, the same row goes.
    d->ui().edtParcela->setText(QStringLiteral("13"));
    // The dialog stayed open with its other fields intact, so changing the rent is enough. The
    // single policy row afterwards also shows that the refused attempt left none behind.
    ASSERT_TRUE(ActionGuard::run([&] { d->Confirmar(); }));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacao_seguros")), 1);
}

} // namespace

// googletest runs TEST_P bodies only for an instantiated suite, so a fixture without this line
// would never be exercised.
TAVREL_SERVICO_NOS_DOIS_BANCOS(SeguroRenovacaoDialogoTest);

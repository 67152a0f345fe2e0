#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/ConsultasTexto.h"
#include "tests/support/JanelasTeste.h"

#include "client/rentals/LocacaoImovel.h"
#include "client/shell/Login.h"
#include "ui_LocacaoImovel.h"

#include <QTest>

void AnoAgencia::locacao()
{
    calendario.irPara(QDateTime(QDate(2026, 2, 11), QTime(10, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    const QString codigo = texto(inst.banco(), QStringLiteral("SELECT codigo FROM imovels"));
    sessao([&](TfrmPrincipal &principal) {
        auto *assistente = janelaAbrir<TfrmLocacaoImovel>(principal, "alLocarImovel", "TfrmLocacaoImovel");
        if (!assistente)
            return;
        Ui::TfrmLocacaoImovel &w = assistente->ui();
        const auto passo = [&](const QString &nome) {
            capturaSalvar(*assistente, QStringLiteral("ano-locacao-") + nome);
            QTest::mouseClick(w.btnAvancar, Qt::LeftButton);
        };
        // Step 1: the property by its code, the tenant from the person search.
        digitar(w.edtCodigo, codigo);
        EXPECT_EQ(w.edtEndereco->text(), QStringLiteral("Rua Comendador Araújo")) << prompts.texts().join(u'|').toStdString();
        pesquisaEscolher(QStringLiteral("Bruno"));
        QTest::mouseClick(w.btnInquilino, Qt::LeftButton);
        passo(QStringLiteral("1-cadastro"));
        // Step 2: 12 months from 11/02/2026, the first rent due on 10/03 (within the first month).
        digitar(w.edtDataContrato, QStringLiteral("11/02/2026"));
        digitar(w.edtDataVigorar, QStringLiteral("11/02/2026"));
        digitar(w.edtVencto1Aluguel, QStringLiteral("10/03/2026"));
        digitar(w.edtVigencia, QStringLiteral("12"));
        EXPECT_EQ(w.edtValorLocacao->text(), QStringLiteral("2.500,00"));
        passo(QStringLiteral("2-condicoes"));
        passo(QStringLiteral("3-encargos"));
        // Step 4: a deposit of one rent, passed on to the owners less the fee.
        escolher(w.cbxTipoGarantia, QStringLiteral("Depósito"));
        digitar(w.edtValorDeposito, QStringLiteral("2.500,00"));
        // The rents collected by slips of the account at bank 237.
        escolher(w.cbxCarteira, QStringLiteral("Bradesco"));
        escolher(w.cbxParcelamentoDeposito, QStringLiteral("1"));
        escolher(w.cbxDestinoDeposito, QStringLiteral("Repassar e reter honorários de administração"));
        passo(QStringLiteral("4-garantia"));
        // Step 5: the fire insurance, 480,00 in 4.
        pesquisaEscolher(QStringLiteral("Seguradora"));
        QTest::mouseClick(w.btnSeguroAdicionar, Qt::LeftButton);
        digitar(w.edtSeguroApolice, QStringLiteral("INC-2026-0042"));
        digitar(w.edtSeguroTipo, QStringLiteral("Incêndio"));
        digitar(w.edtSeguroDe, QStringLiteral("11/02/2026"));
        digitar(w.edtSeguroAte, QStringLiteral("10/02/2027"));
        digitar(w.edtSeguroSegurado, QStringLiteral("300.000,00"));
        digitar(w.edtSeguroValor, QStringLiteral("480,00"));
        digitar(w.edtSeguroParcelas, QStringLiteral("4"));
        QTest::mouseClick(w.btnSeguroOk, Qt::LeftButton);
        passo(QStringLiteral("5-beneficiarios"));
        // Step 6: administered by the agency at a 10 % fee; Elisa's commission of 1.250,00, paid on 15/03.
        escolher(w.cbxModoRepasse, QStringLiteral("Locação administrada pela imobiliária"));
        // With two owners each one's fee is typed in the panel the label opens.
        QTest::mouseClick(w.lblTaxaAdmPainel, Qt::LeftButton);
        DataGrid &taxas = *w.gridLocacaoTaxaAdm;
        for (int linha = 0; linha < taxas.model()->rowCount(); ++linha)
            celulaDigitar(taxas, QStringLiteral("TAXAADMINISTRACAO"), QStringLiteral("10"), linha);
        QTest::mouseClick(w.btnTaxaAdmOk, Qt::LeftButton);
        QTest::mouseClick(w.btnComissaoIncluir, Qt::LeftButton);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &prompt) { entrar(prompt, QStringLiteral("TORVANELL"), SenhaAgencia); });
        QTest::mouseClick(w.btnAlterar, Qt::LeftButton);
        escolher(w.cbxColaborador, QStringLiteral("Elisa Prado"));
        escolher(w.cbxColaboradorTipo, QStringLiteral("Corretor"));
        digitar(w.edtComissaoValor, QStringLiteral("1.250,00"));
        digitar(w.edtComissaoParcelas, QStringLiteral("1"));
        digitar(w.edtComissaoVencimento, QStringLiteral("15/03/2026"));
        QTest::mouseClick(w.btnComissaoOk, Qt::LeftButton);
        capturaSalvar(*assistente, QStringLiteral("ano-locacao-6-taxas"));
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(w.btnConcluir, Qt::LeftButton);
        if (QMdiSubWindow *adm = MdiWindows::find(principal.area(), QStringLiteral("TfrmAdministracaoLocacao")))
            fechar(adm->widget(), QStringLiteral("administracao-locacao"));
    });
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Locação gravada com sucesso."))) << prompts.texts().join(u'|').toStdString();
    // The tenant's schedule, computed by hand: the deposit on the start date, 12 rents of 2.500,00 on
    // the 10th from March, the insurance's 480,00 in 4 with rents 2 to 5.
    QStringList receber{QStringLiteral("2026-02-11 2500.00")};
    for (int mes = 0; mes < 12; ++mes) {
        const QDate vencimento = QDate(2026, 3, 10).addMonths(mes);
        receber << vencimento.toString(Qt::ISODate) + QStringLiteral(" 2500.00");
        if (mes >= 1 && mes <= 4)
            receber << vencimento.toString(Qt::ISODate) + QStringLiteral(" 120.00");
    }
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT cp.vencimento, cp.valorparcela FROM contareceber_parcelas cp "
                                                  "JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                  "WHERE c.locacao_id IS NOT NULL ORDER BY cp.vencimento, cp.id")),
              receber.join(u';'))
        << prompts.texts().join(u'|').toStdString();
    // What the agency owes, person by person: each owner's deposit share and its 10 % fee, 12 rent
    // shares and 12 fees of 10 % (and the first rent's fee line, 0,00); Elisa's commission; the
    // insurer's 4 instalments.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT COALESCE(pr.nomerazao, o.nomerazao, co.nomerazao) AS nome, COUNT(*), SUM(p.valorparcela) "
                                                  "FROM contapagar_parcelas p JOIN contapagars c ON c.id = p.contapagar_id "
                                                  "LEFT JOIN proprietarios pr ON pr.id = c.proprietario_id LEFT JOIN outros o ON o.id = c.outro_id "
                                                  "LEFT JOIN corretors co ON co.id = c.corretor_id GROUP BY 1 ORDER BY 1")),
              QStringLiteral("Carla Mendes 27 17550.00;Elisa Prado 1 1250.00;Rui Prado 27 11700.00;Seguradora Araucária S.A. 4 480.00"));
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT p.valorparcela FROM contapagar_parcelas p "
                                                  "JOIN contapagars c ON c.id = p.contapagar_id WHERE c.locacao_evento_id = 12 AND p.vencimento = '2026-03-10' "
                                                  "AND c.tipodespesa = 'EVENTO' ORDER BY p.valorparcela")),
              QStringLiteral("-150.00;-100.00"))
        << "the first rent's fee is 10 % of each owner's share, whatever the deposit retained";
}

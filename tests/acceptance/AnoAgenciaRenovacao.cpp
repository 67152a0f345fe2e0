#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/JanelasTeste.h"

#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "ui_AdministracaoLocacao.h"
#include "ui_IndiceReajuste.h"

#include <QTest>

namespace {

// The index's monthly rates as the institute published them, from the contract's second month to
// the month before its anniversary.
const QList<std::pair<QDate, QString>> TaxasIgpm{
    {QDate(2026, 2, 1), QStringLiteral("0,38")}, {QDate(2026, 3, 1), QStringLiteral("0,52")},  {QDate(2026, 4, 1), QStringLiteral("0,61")},
    {QDate(2026, 5, 1), QStringLiteral("0,45")}, {QDate(2026, 6, 1), QStringLiteral("0,30")},  {QDate(2026, 7, 1), QStringLiteral("0,22")},
    {QDate(2026, 8, 1), QStringLiteral("0,41")}, {QDate(2026, 9, 1), QStringLiteral("0,55")},  {QDate(2026, 10, 1), QStringLiteral("0,48")},
    {QDate(2026, 11, 1), QStringLiteral("0,36")}, {QDate(2026, 12, 1), QStringLiteral("0,60")}, {QDate(2027, 1, 1), QStringLiteral("0,44")}};

const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// The year's row in the register's grid (the newest year first).
int anoLinha(DataGrid &grade, int ano)
{
    for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
        if (grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("ANO"))).data().toInt() == ano)
            return linha;
    ADD_FAILURE() << "o ano " << ano << " não está na grade";
    return 0;
}

} // namespace

void AnoAgencia::renovacao()
{
    calendario.irPara(QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        // The year's rates typed into the index the contract follows.
        if (auto *indices = janelaAbrir<TfrmIndiceReajuste>(principal, "alIndicesReajustes", "TfrmIndiceReajuste")) {
            Ui::TfrmIndiceReajuste &i = indices->ui();
            for (int n = 0; n < 10 && i.edtNomeAbreviado->text() != QStringLiteral("IGP-M"); ++n)
                QTest::mouseClick(i.btnProximo, Qt::LeftButton);
            EXPECT_EQ(i.edtNomeAbreviado->text(), QStringLiteral("IGP-M"));
            QTest::mouseClick(i.btnAnoAnterior, Qt::LeftButton);
            QTest::mouseClick(i.btnAnoPosterior, Qt::LeftButton);
            for (const auto &[mes, taxa] : TaxasIgpm)
                celulaDigitar(*i.gridAnos, QString::fromLatin1(Meses[mes.month() - 1]), taxa, anoLinha(*i.gridAnos, mes.year()));
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(i.btnGravar, Qt::LeftButton);
            fechar(indices, QStringLiteral("indices-taxas"));
        }
        auto *administracao = janelaAbrir<TfrmAdministracaoLocacao>(principal, "alLocacao", "TfrmAdministracaoLocacao");
        if (!administracao)
            return;
        Ui::TfrmAdministracaoLocacao &a = administracao->ui();
        QTest::qWait(700); // the contract's panel shows once the cursor rests
        // Renewed for a year: twelve more rents from the month after the last, the contract's end moved.
        QTest::mouseClick(a.btnRenovarContrato, Qt::LeftButton);
        escolher(a.cbRenovacaoOpcao, QStringLiteral("Acrescentar aluguéis na locação"));
        EXPECT_EQ(a.DERenovacaoVencimento->date(), QDate(2027, 3, 10));
        EXPECT_EQ(a.CERenovacaoValor->text(), QStringLiteral("2.500,00"));
        a.SERenovacaoParcelas->setValue(12);
        a.ckbAlterarDataFinal->setChecked(true);
        capturaSalvar(*administracao, QStringLiteral("ano-renovacao"));
        QTest::mouseClick(a.btnRenovacao_Ok, Qt::LeftButton);
        // Then the rents of the new year adjusted by the index's twelve months.
        a.PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
        EXPECT_EQ(a.lblIndicePeriodo->text(), QStringLiteral("5,4509%")) << prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(a.txtNovoAluguel->text(), QStringLiteral("2.636,27"));
        EXPECT_TRUE(a.btnReajustar->isEnabled());
        capturaSalvar(*administracao, QStringLiteral("ano-reajuste"));
        prompts.enqueue(PromptButton::Yes); // "Confirma Reajuste?"
        QTest::mouseClick(a.btnReajustar, Qt::LeftButton);
        fechar(administracao, QStringLiteral("administracao-locacao-reajustada"));
    });
}

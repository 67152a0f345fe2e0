#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/ConsultasTexto.h"
#include "tests/support/JanelasTeste.h"

#include "client/finance/receber/RecebimentoAberto.h"
#include "client/sales/VendaImovel.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_RecebimentoAberto.h"
#include "ui_VendaImovel.h"

#include <QTest>

void AnoAgencia::venda()
{
    calendario.irPara(QDateTime(QDate(2027, 2, 2), QTime(10, 0)));
    imovelAVenda();
    const QString codigo = texto(inst.banco(), QStringLiteral("SELECT codigo FROM imovels WHERE numero = '630'"));
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        auto *assistente = janelaAbrir<TfrmVendaImovel>(principal, "alVenderImovel", "TfrmVendaImovel");
        if (!assistente)
            return;
        Ui::TfrmVendaImovel &w = assistente->ui();
        const auto passo = [&](const QString &nome) {
            capturaSalvar(*assistente, QStringLiteral("ano-venda-") + nome);
            QTest::mouseClick(w.btnAvancar, Qt::LeftButton);
        };
        // Step 1: the flat by its code, the buyer from the person search.
        digitar(w.txtCodigoImovel, codigo);
        pesquisaEscolher(QStringLiteral("Bruno"));
        QTest::mouseClick(w.btnComprador, Qt::LeftButton);
        passo(QStringLiteral("1-imovel"));
        // Step 2: signed today for the asking price.
        digitar(w.txtDataContrato, QStringLiteral("02/02/2027"));
        digitar(w.txtValorVendaEfetivada, QStringLiteral("240.000,00"));
        passo(QStringLiteral("2-valores"));
        // Step 3: the agency receives the buyer's instalments and pays the owner; the sale's fee is 6 %.
        escolher(w.cbModoRepasseVenda, QStringLiteral("Venda administrada pela imobiliária"));
        digitar(w.txtTaxaVenda, QStringLiteral("6"));
        passo(QStringLiteral("3-taxas"));
        // Step 4: the whole price financed by the agency in 24 constant monthly instalments (the Price
        // table's series) at 1 % a month, the first on 10/03/2027; the agency withholds 6 % of each
        // instalment it pays the owner ("Adm. do Parcelamento", where the wizard reads that fee).
        escolher(w.ckbModoFinanciamento, QStringLiteral("Série postecipada"));
        digitar(w.txtFinanciado, QStringLiteral("24"));
        digitar(w.txtTaxaJuros, QStringLiteral("1"));
        digitar(w.txtFinanciamentoVencimento, QStringLiteral("10/03/2027"));
        EXPECT_TRUE(w.txtTaxaAdministracao->isVisible());
        digitar(w.txtTaxaAdministracao, QStringLiteral("6"));
        EXPECT_EQ(w.txtFinanciamentoValor->text(), QStringLiteral("11.297,63")) << prompts.texts().join(u'|').toStdString();
        capturaSalvar(*assistente, QStringLiteral("ano-venda-4-financiamento"));
        prompts.enqueue(PromptButton::Yes); // "Confirma a venda?"
        QTest::mouseClick(w.btnConcluir, Qt::LeftButton);
    });
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("A venda foi feita com sucesso."))) << prompts.texts().join(u'|').toStdString();
    const QString plano = QStringLiteral("SELECT COUNT(*), MIN(cp.vencimento), MAX(cp.vencimento), MIN(cp.valorparcela), MAX(cp.valorparcela), "
                                         "COUNT(CASE WHEN cp.ok = 'Sim' THEN 1 END) "
                                         "FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id WHERE c.venda_id IS NOT NULL");
    EXPECT_EQ(linhas(inst.banco(), plano), QStringLiteral("24 2027-03-10 2029-02-10 11297.63 11297.63 0"));
    // Rui Prado, the only owner, is paid each instalment less the agency's 6 %: 677,86 of 11.297,63.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT pr.nomerazao, COUNT(*), SUM(p.valorparcela), MIN(p.retencaohonorario), "
                                                  "MAX(p.retencaohonorario), SUM(p.retencaohonorario) FROM contapagar_parcelas p "
                                                  "JOIN contapagars d ON d.id = p.contapagar_id JOIN proprietarios pr ON pr.id = d.proprietario_id "
                                                  "WHERE d.venda_id IS NOT NULL AND d.tipodespesa = 'REPASSE' GROUP BY pr.nomerazao")),
              QStringLiteral("Rui Prado 24 271143.12 -677.86 -677.86 -16268.64"));

    // March's and April's instalments, paid by the buyer's transfers on their due dates, received in
    // the open receivables into the account at bank 237.
    calendario.irPara(QDateTime(QDate(2027, 4, 12), QTime(9, 0)));
    sessao([&](TfrmPrincipal &principal) {
        auto *abertos = janelaAbrir<TfrmRecebimentoAberto>(principal, "alContasReceberLancamentosAberto", "TfrmRecebimentoAberto");
        if (!abertos)
            return;
        Ui::TfrmRecebimentoAberto &a = abertos->ui();
        digitar(a.txtDataInicial, QStringLiteral("01/03/2027"));
        digitar(a.txtDataFinal, QStringLiteral("30/04/2027"));
        QTest::mouseClick(a.btnFiltrar, Qt::LeftButton);
        DataGrid &grade = *a.DBgridRecebimentos;
        ClientDataSet &lista = *grade.dataSet();
        int recebidas = 0;
        for (int linha = 0; linha < lista.recordCount(); ++linha) {
            if (lista.valueAt(linha, lista.fieldIndex(QStringLiteral("TIPORECEITA"))).toString() != QLatin1String("FINANCIAMENTO"))
                continue;
            const QDate vencimento = lista.valueAt(linha, lista.fieldIndex(QStringLiteral("VENCIMENTO"))).toDate();
            celulaClicar(grade, QStringLiteral("OK"), linha);
            celulaDigitar(grade, QStringLiteral("DATARECTO"), vencimento.toString(QStringLiteral("dd/MM/yyyy")), linha);
            celulaDigitar(grade, QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("TED"), linha);
            celulaEscolher(grade, QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"), linha);
            celulaEscolher(grade, QStringLiteral("LookupContaCorrente"), QStringLiteral("12345-6"), linha);
            ++recebidas;
        }
        EXPECT_EQ(recebidas, 2) << "the sale's instalments of March and April among the open receivables";
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(a.btnGravar, Qt::LeftButton);
        fechar(abertos, QStringLiteral("receber-venda"));
    });
}

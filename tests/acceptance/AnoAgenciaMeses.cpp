/*
 * Plays the agency's monthly routine through the client's windows: slips and remittance, the
 * bank's return, the owners' payouts and the month's documents. In mesPago the remittance written
 * by the client is parsed, turned into a bank return and fed back to the client, so each step
 * works on the output of the one before. Prompt answers, file choices and preview handlers are set
 * up before the click that needs them. The overloads that take the main window join a session
 * already open; the others open their own.
 */
#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/acceptance/Banco237.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/ConsultasTexto.h"

#include "client/documents/Recibo.h"
#include "client/documents/Repasse.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/finance/slips/Boleto.h"
#include "client/finance/slips/ContaBoleto.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_ArquivoRetorno.h"
#include "ui_Boleto.h"
#include "ui_PagamentoAberto.h"
#include "ui_RecebimentoAberto.h"
#include "ui_Recibo.h"
#include "ui_Repasse.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// Returns the remittance's path even when a check fails, because the checks here are non-fatal. If
// the window does not open, the session ends early with impresso still empty, and the text check
// below fails as well.
QString AnoAgencia::boletosDoMes(const QDate &mes, QString *texto)
{
    ScriptedPrompts &prompts = inst.prompts();
    // The month in the name keeps one month's file from replacing another's: March 2026 gives
    // remessa-2026-03.rem.
    const QString remessa = QDir(inst.pasta()).filePath(QStringLiteral("remessa-%1.rem").arg(mes.toString(QStringLiteral("yyyy-MM"))));
    QString impresso;
    sessao([&](TfrmPrincipal &principal) {
        auto *boletos = janelaAbrir<TfrmBoleto>(principal, "alRelBoletoBancario", "TfrmBoleto");
        if (!boletos)
            return;
        Ui::TfrmBoleto &b = boletos->ui();
        digitar(b.txtDataInicial, mes.toString(QStringLiteral("dd/MM/yyyy")));
        // The range ends on the month's real last day, 28/02/2026 for February 2026. It starts at
        // mes itself, so the caller has to pass the first of the month.
        digitar(b.txtDataFinal, QDate(mes.year(), mes.month(), mes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
        // Two slip accounts: the job asks which one.
        QuandoAparecer<TfrmContaBoleto>([](TfrmContaBoleto &conta) {
            escolher(conta.cbConta, QStringLiteral("Bradesco"));
            conta.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QTest::mouseClick(b.btnProcessar, Qt::LeftButton);
        // impresso is handed over by reference and read only after the session, so the preview
        // must be awaited before btnImprimir is clicked.
        relatorioVisualizar(QStringLiteral("Boleto"), impresso);
        QTest::mouseClick(b.btnImprimir, Qt::LeftButton);
        arquivoEscolher(remessa);
        QTest::mouseClick(b.btnRemessa, Qt::LeftButton);
        fechar(boletos, QStringLiteral("boletos-") + mes.toString(QStringLiteral("MM")));
    });
    const QString vencimento = QDate(mes.year(), mes.month(), 10).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Bruno Lima")) && impresso.contains(vencimento) && contemQuantia(impresso, QStringLiteral("2.500,00")))
        << impresso.toStdString() << prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(remessa)) << prompts.texts().join(u'|').toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so a caller can look
    // for a phrase whatever the page's layout.
    if (texto)
        *texto = impresso.simplified();
    return remessa;
}

QString AnoAgencia::retornoImportar(const QString &arquivo, bool tolerancia)
{
    QString baixados;
    sessao([&](TfrmPrincipal &principal) { baixados = retornoImportar(principal, arquivo, tolerancia); });
    return baixados;
}

// The result is the label's text followed by every cell of the refused titles' grid, each after a
// '|'. With nothing refused it is the bare label, such as "Títulos baixados: 1", so a caller
// comparing for equality also proves that no title was refused. It is empty when the window or its
// panel did not open.
QString AnoAgencia::retornoImportar(TfrmPrincipal &principal, const QString &arquivo, bool tolerancia)
{
    ScriptedPrompts &prompts = inst.prompts();
    QString baixados;
    {
        auto *abertos = janelaAbrir<TfrmRecebimentoAberto>(principal, "alContasReceberLancamentosAberto", "TfrmRecebimentoAberto");
        if (!abertos)
            return baixados;
        QTest::mouseClick(abertos->ui().btnArquivoRetorno, Qt::LeftButton);
        auto *retorno = abertos->findChild<TfrmArquivoRetorno *>();
        if (!retorno) {
            ADD_FAILURE() << "o painel do arquivo de retorno não abriu";
            return baixados;
        }
        arquivoEscolher(arquivo);
        QTest::mouseClick(retorno->ui().btnLocalizar, Qt::LeftButton);
        // The account is never picked here: the window has to show it by itself once the file has
        // been chosen.
        EXPECT_TRUE(retorno->ui().cbConta->currentText().contains(QStringLiteral("12345-6"))) << retorno->ui().cbConta->currentText().toStdString();
        // False leaves the box as the window set it; it does not clear it.
        if (tolerancia)
            retorno->ui().chkTolerancia->setChecked(true);
        prompts.enqueue(PromptButton::Yes);
        QTest::mouseClick(retorno->ui().btnProcessar, Qt::LeftButton);
        baixados = retorno->ui().lblBaixados->text();
        // The refused titles' reasons, as the second tab lists them.
        const QAbstractItemModel &recusados = *retorno->ui().gradeRecusados->model();
        for (int linha = 0; linha < recusados.rowCount(); ++linha)
            for (int coluna = 0; coluna < recusados.columnCount(); ++coluna)
                baixados += u'|' + recusados.index(linha, coluna).data().toString();
        fechar(abertos, QStringLiteral("retorno-") + QFileInfo(arquivo).baseName());
    }
    return baixados;
}

void AnoAgencia::repassesPagar(const QDate &pagamento)
{
    sessao([&](TfrmPrincipal &principal) { repassesPagar(principal, pagamento); });
}

// Pays the owners' rows due in the same month as the payment date, one row at a time in the grid,
// then saves them together with a single confirmation.
void AnoAgencia::repassesPagar(TfrmPrincipal &principal, const QDate &pagamento)
{
    ScriptedPrompts &prompts = inst.prompts();
    {
        auto *abertos = janelaAbrir<TfrmPagamentoAberto>(principal, "alContasPagarLancamentosAberto", "TfrmPagamentoAberto");
        if (!abertos)
            return;
        QTest::mouseClick(abertos->ui().btnFiltrar, Qt::LeftButton);
        DataGrid &grade = *abertos->ui().DBgridPagamentos;
        // The same row number addresses both this dataset and the grid, so the rows must keep
        // their places while the loop edits them.
        ClientDataSet &lista = *grade.dataSet();
        // The owners' rows of the month: ticked, the date, "TED", cash, the account; then "Gravar".
        const QString dia = pagamento.toString(QStringLiteral("dd/MM/yyyy"));
        for (int linha = 0; linha < lista.recordCount(); ++linha) {
            const QDate vencimento = lista.valueAt(linha, lista.fieldIndex(QStringLiteral("VENCIMENTO"))).toDate();
            const QString nome = lista.valueAt(linha, lista.fieldIndex(QStringLiteral("NOMERAZAO"))).toString();
            const bool dono = nome == QStringLiteral("Carla Mendes") || nome == QStringLiteral("Rui Prado");
            // Month and year are both compared, so a payment on 12/03/2026 takes the row due
            // 10/03/2026 and leaves one due in March 2027. Rows whose document mentions "Depósito"
            // are left unpaid even when they belong to an owner.
            if (!dono || vencimento.month() != pagamento.month() || vencimento.year() != pagamento.year()
                || lista.valueAt(linha, lista.fieldIndex(QStringLiteral("DOCUMENTO"))).toString().contains(QStringLiteral("Depósito")))
                continue;
            celulaClicar(grade, QStringLiteral("OK"), linha);
            celulaDigitar(grade, QStringLiteral("DATAPAGTO"), dia, linha);
            celulaDigitar(grade, QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("TED"), linha);
            celulaEscolher(grade, QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"), linha);
            celulaEscolher(grade, QStringLiteral("LookupContaCorrente"), QStringLiteral("12345-6"), linha);
        }
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(abertos->ui().btnGravar, Qt::LeftButton);
        fechar(abertos, QStringLiteral("pagar-") + pagamento.toString(QStringLiteral("MM")));
    }
}

// Runs one ordinary month from the slips to the payouts. mes must be the first day, since it is
// both the clock's date and the start of the slips' range.
void AnoAgencia::mesPago(const QDate &mes)
{
    calendario.irPara(QDateTime(mes, QTime(9, 0)));
    const QList<TituloRemessa> titulos = remessaLer(boletosDoMes(mes));
    // Fatal on purpose: titulos[0] is read below, and an empty list would be indexed out of range.
    ASSERT_EQ(titulos.size(), 1) << mes.toString(Qt::ISODate).toStdString();
    // Cents, so 250000 is the 2.500,00 that the printed slip shows.
    EXPECT_EQ(titulos[0].valor, 250000) << "the rent alone once the insurance is paid off";
    const QDate vencimento(mes.year(), mes.month(), 10);
    // For March the title is due and paid on the 10th, the return is dated the 11th, and the clock
    // stands on the 12th when the file is imported and the owners are paid.
    const QDate pagamento = vencimento.addDays(2);
    calendario.irPara(QDateTime(pagamento, QTime(9, 0)));
    // March's file is called CB110301.RET. The title is paid on its due date with zero charges, so
    // the amount received equals the face value.
    const QString retorno = retornoDoBanco(inst.pasta(), QStringLiteral("CB11") + mes.toString(QStringLiteral("MM")) + QStringLiteral("01.RET"),
                                           vencimento.addDays(1), {{titulos[0], vencimento, 0}});
    QString baixados;
    // One session serves both steps, with the rent written off before the owners are paid.
    sessao([&](TfrmPrincipal &principal) {
        baixados = retornoImportar(principal, retorno, false);
        repassesPagar(principal, pagamento);
    });
    EXPECT_EQ(baixados, QStringLiteral("Títulos baixados: 1")) << mes.toString(Qt::ISODate).toStdString();
}

// Returns the receipts' text first and the payout statements' second. Each window is handled on
// its own, so if one does not open its text stays empty and the other is still printed.
std::pair<QString, QString> AnoAgencia::documentosDoMes(const QDate &mes)
{
    const QString inicio = mes.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = QDate(mes.year(), mes.month(), mes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    QString recibos, demonstrativos;
    sessao([&](TfrmPrincipal &principal) {
        if (auto *recibo = janelaAbrir<TfrmRecibo>(principal, "alRelRecibo", "TfrmRecibo")) {
            Ui::TfrmRecibo &r = recibo->ui();
            // The receipts are selected by the day the money came in, not by the due date, so the
            // range below is one of receipt dates.
            QTest::mouseClick(r.rbDataRecebimento, Qt::LeftButton);
            digitar(r.edtDataInicial, inicio);
            digitar(r.edtDataFinal, fim);
            QTest::mouseClick(r.btnProcessar, Qt::LeftButton);
            relatorioVisualizar(QStringLiteral("Recibo"), recibos);
            QTest::mouseClick(r.btnImprimir, Qt::LeftButton);
            fechar(recibo, QStringLiteral("recibos-") + mes.toString(QStringLiteral("MM")));
        }
        if (auto *repasse = janelaAbrir<TfrmRepasse>(principal, "alRelRepasse", "TfrmRepasse")) {
            Ui::TfrmRepasse &r = repasse->ui();
            digitar(r.txtDataInicial, inicio);
            digitar(r.txtDataFinal, fim);
            escolher(r.ckbProcessarRepasse, QStringLiteral("Liberados (quitado)")); // the month's payouts, paid
            QTest::mouseClick(r.btnProcessar, Qt::LeftButton);
            relatorioVisualizar(QStringLiteral("Demonstrativo de Repasse"), demonstrativos);
            QTest::mouseClick(r.btnImprimir, Qt::LeftButton);
            fechar(repasse, QStringLiteral("repasses-") + mes.toString(QStringLiteral("MM")));
        }
    });
    return {recibos.simplified(), demonstrativos.simplified()};
}

/*
 * Runs the year-end screens and brings back what they produce for the caller to check. One method
 * writes the yearly declaration and a month's contributions file from the same window, returning
 * the totals shown and the lines of both files. The other puts a bank account into the cash flow,
 * processes 2026 and returns the chart's day count with the printed text. Each opens its own
 * session, which fills local variables by reference, and returns them once it has ended.
 */
#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/support/ConsultasTexto.h"

#include "client/finance/fluxo/FluxoCaixaGrafico.h"
#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "client/finance/taxfiles/Dimob.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Dimob.h"
#include "ui_FluxoCaixa.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The date given is typed as it stands for the start of the contributions period, while the end is
// the last day of its month; pass the 1st to cover the month in full.
AnoAgencia::Declaracoes AnoAgencia::declaracaoAnual(const QDate &mesContribuicoes)
{
    const QString caminho = QDir(inst.pasta()).filePath(QStringLiteral("Dimob.txt"));
    const QString contribuicoes = QDir(inst.pasta()).filePath(QStringLiteral("EfdContribuicao.txt"));
    Declaracoes r;
    // A return inside the lambda leaves only the session; the files are still looked for
    // afterwards.
    sessao([&](TfrmPrincipal &principal) {
        auto *dimob = janelaAbrir<TfrmDimob>(principal, "alDimob", "TfrmDimob");
        if (!dimob)
            return;
        Ui::TfrmDimob &d = dimob->ui();
        digitar(d.txtDataInicial, QStringLiteral("01/01/2026"));
        digitar(d.txtDataFinal, QStringLiteral("31/12/2026"));
        QTest::mouseClick(d.btnProcessar, Qt::LeftButton);
        // Read before the window is processed again for a single month, so these are the totals of
        // the whole year, in the order count, value, commission.
        r.totais << d.lblTotalRegistros->text() << d.lblValorTotal->text() << d.lblValorTotalComissao->text();
        arquivoEscolher(caminho);
        // What the registers lack is listed first; the file is written all the same.
        inst.prompts().enqueue(PromptButton::Yes);
        QTest::mouseClick(d.btnDimobGerar, Qt::LeftButton);
        // The month's contributions: its dates processed (the file is written from what was
        // processed), "Exportar arquivo Efd", the accountant found in the register of others, the
        // accountant's registration number, "OK", the file's place.
        digitar(d.txtDataInicial, mesContribuicoes.toString(QStringLiteral("dd/MM/yyyy")));
        digitar(d.txtDataFinal, QDate(mesContribuicoes.year(), mesContribuicoes.month(), mesContribuicoes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
        QTest::mouseClick(d.btnProcessar, Qt::LeftButton);
        QTest::mouseClick(d.btnEfdGerar, Qt::LeftButton);
        EXPECT_TRUE(d.pnContadorDados->isVisible());
        // The search gets only part of the name; the check after the click confirms that the right
        // person was taken.
        pesquisaEscolher(QStringLiteral("Marta"));
        QTest::mouseClick(d.btnContadorPesquisar, Qt::LeftButton);
        EXPECT_EQ(d.edtContadorNome->text(), QStringLiteral("Marta Contábil"));
        digitar(d.edtContadorCrc, QStringLiteral("PR045678O2"));
        arquivoEscolher(contribuicoes);
        QTest::mouseClick(d.btnGerarContribuicaoConfirmar, Qt::LeftButton);
        fechar(dimob, QStringLiteral("dimob"));
    });
    // A file that can't be opened gives an empty list. Skipping empty parts drops the piece after
    // the final line break, so "A\r\nB\r\n" counts as 2 lines, not 3.
    const auto linhasDe = [](const QString &nome) {
        QFile arquivo(nome);
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                                 : QStringList();
    };
    r.dimob = linhasDe(caminho);
    r.contribuicoes = linhasDe(contribuicoes);
    return r;
}

// Returns the chart's number of days and the report's text, or 0 and an empty text if the window
// doesn't open.
std::pair<qsizetype, QString> AnoAgencia::fluxoCaixa()
{
    QString fluxoImpresso;
    qsizetype diasNoGrafico = 0;
    sessao([&](TfrmPrincipal &principal) {
        auto *fluxo = janelaAbrir<TfrmFluxoCaixa>(principal, "alFluxoCaixa", "TfrmFluxoCaixa");
        if (!fluxo)
            return;
        Ui::TfrmFluxoCaixa &f = fluxo->ui();
        // The account at bank 237 ticked into the flow in the accounts' panel, "Voltar".
        QTest::mouseClick(f.btnContas, Qt::LeftButton);
        DataGrid &contas = *f.DbGridContas;
        ClientDataSet &lista = *contas.dataSet();
        // A row already marked "Sim" is left alone, and if no row has this account nothing is
        // clicked.
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            if (lista.valueAt(linha, lista.fieldIndex(QStringLiteral("CONTA"))).toString() == QStringLiteral("12345-6")
                && lista.valueAt(linha, lista.fieldIndex(contas.marcacao())).toString() != QStringLiteral("Sim"))
                celulaClicar(contas, contas.marcacao(), linha);
        QTest::mouseClick(f.btnVoltar, Qt::LeftButton);
        QTest::mouseClick(f.rbRealizado, Qt::LeftButton);
        f.txtDataInicial->setDate(QDate(2026, 1, 1));
        f.txtDataFinal->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(f.btnProcessar, Qt::LeftButton);
        diasNoGrafico = f.grafico->Dias().size();
        // Arranged before the print click, with the text variable handed over to receive the
        // report.
        relatorioVisualizar(QStringLiteral("Fluxo de Caixa"), fluxoImpresso);
        QTest::mouseClick(f.btnImprimir, Qt::LeftButton);
        fechar(fluxo, QStringLiteral("fluxo-caixa"));
    });
    // simplified() turns each run of spaces and line breaks into one space, so "Saldo \n 10,00"
    // becomes "Saldo 10,00" and the layout doesn't affect comparisons.
    return {diasNoGrafico, fluxoImpresso.simplified()};
}

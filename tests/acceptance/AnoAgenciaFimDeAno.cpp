#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/acceptance/Consultas.h"

#include "client/finance/fluxo/FluxoCaixaGrafico.h"
#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "client/finance/taxfiles/Dimob.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Dimob.h"
#include "ui_FluxoCaixa.h"

#include <QDir>
#include <QFile>
#include <QTest>

std::pair<QStringList, QStringList> AnoAgencia::declaracaoAnual()
{
    const QString caminho = QDir(inst.pasta()).filePath(QStringLiteral("Dimob.txt"));
    QStringList totais;
    sessao([&](TfrmPrincipal &principal) {
        auto *dimob = janelaAbrir<TfrmDimob>(principal, "alDimob", "TfrmDimob");
        if (!dimob)
            return;
        Ui::TfrmDimob &d = dimob->ui();
        digitar(d.txtDataInicial, QStringLiteral("01/01/2026"));
        digitar(d.txtDataFinal, QStringLiteral("31/12/2026"));
        QTest::mouseClick(d.btnProcessar, Qt::LeftButton);
        totais << d.lblTotalRegistros->text() << d.lblValorTotal->text() << d.lblValorTotalComissao->text();
        arquivoEscolher(caminho);
        QTest::mouseClick(d.btnDimobGerar, Qt::LeftButton);
        fechar(dimob, QStringLiteral("dimob"));
    });
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {totais, {}};
    return {totais, QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)};
}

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
        relatorioVisualizar(QStringLiteral("Fluxo de Caixa"), fluxoImpresso);
        QTest::mouseClick(f.btnImprimir, Qt::LeftButton);
        fechar(fluxo, QStringLiteral("fluxo-caixa"));
    });
    return {diasNoGrafico, fluxoImpresso.simplified()};
}

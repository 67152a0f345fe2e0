/*
 * Drives the person search dialog against a real server, from seeding rows to reading back what
 * was found. A test inserts people, logs in with entrar, opens the dialog in a mode with dialogo
 * and then searches; each step relies on the one before, since the dialog is built from the
 * session and the search works on the open dialog. Results are read from the modules' data set,
 * not from the grid, as "table:id" strings. Choosing a person turns such a string back into a grid
 * row.
 */
#include "tests/client/search/PesquisaTeste.h"

#include "client/search/PesquisaPadrao.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_PesquisaPadrao.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>

void PesquisaTeste::SetUp()
{
    aplicacaoJanelas();
    DireitosTeste::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself.
    if (IsSkipped())
        return;
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    telasCompletar();
}

void PesquisaTeste::TearDown()
{
    // The dialog was built from *sm and *modulos, so it goes first, before the objects it was
    // given.
    janela.reset();
    modulos.reset();
    sm.reset();
    // The mode is static and would otherwise carry over into the next test.
    TfrmPesquisaPadrao::PesquisaPadraoTela.clear();
    DireitosTeste::TearDown();
}

void PesquisaTeste::entrar(const QString &login, const QString &senha)
{
    janela.reset();
    SessaoClienteEntrar(sm, modulos, porta(), QStringLiteral("acme"), login, senha);
}

void PesquisaTeste::pessoa(const QString &tabela, qint32 id, const QString &nome, const QVariantMap &outros)
{
    QVariantMap linha{{QStringLiteral("id"), id}, {QStringLiteral("nomerazao"), nome}, {QStringLiteral("inativo"), QStringLiteral("Não")},
                      {QStringLiteral("codigo"), id}};
    if (tabela == QLatin1String("precadastros"))
        for (const char *zero : {"valorinicial", "valorfinal", "areainicial", "areafinal", "areaterinicial", "areaterfinal", "dormitorio"})
            linha.insert(QLatin1String(zero), 0);
    if (tabela == QLatin1String("precadastros")) {
        linha.insert(QStringLiteral("telefone1"), QStringLiteral("41999990000"));
        linha.insert(QStringLiteral("interessado"), QStringLiteral("Locação"));
        linha.insert(QStringLiteral("tipoimovel"), QStringLiteral("Casa"));
    }
    // Applied last, so a caller's value replaces a default under the same key: passing "codigo"
    // overrides the id put there above.
    for (auto it = outros.cbegin(); it != outros.cend(); ++it)
        linha.insert(it.key(), it.value());
    inserir(tabela, linha);
}

TfrmPesquisaPadrao &PesquisaTeste::dialogo(const QString &tela)
{
    janela.reset();
    TfrmPesquisaPadrao::PesquisaPadraoTela = tela;
    janela = std::make_unique<TfrmPesquisaPadrao>(*sm, *modulos);
    janela->show();
    return *janela;
}

QStringList PesquisaTeste::pesquisar(const Busca &busca)
{
    Ui::TfrmPesquisaPadrao &ui = janela->ui();
    ui.txtBusca->setText(busca.texto);
    // The number is part of the widget's name: procurar 0 clicks rbProcurar0. A number with no
    // such button gives a null pointer here.
    janela->findChild<QRadioButton *>(QStringLiteral("rbProcurar") + QString::number(busca.procurar))->click();
    janela->findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(busca.pesquisar))->click();
    if (busca.cadastro >= 0)
        janela->findChild<QRadioButton *>(QStringLiteral("rbCadastro") + QString::number(busca.cadastro))->click();
    ui.ckbMostrarInativo->setChecked(busca.inativos);
    if (busca.inicio.isValid())
        ui.txtDataInicial->setDate(busca.inicio);
    if (busca.termino.isValid())
        ui.txtDataFinal->setDate(busca.termino);
    QTest::mouseClick(ui.btnPesquisar, Qt::LeftButton);
    return resultado();
}

QStringList PesquisaTeste::resultado()
{
    ClientDataSet &r = modulos->DMO().dataSet(QStringLiteral("cdsPesquisaPadrao"));
    QStringList ids;
    // A data set that is not open gives the same empty list as a search without matches.
    if (!r.isActive())
        return ids;
    for (int i = 0; i < r.recordCount(); ++i)
        ids << r.valueAt(i, r.fieldIndex(QStringLiteral("TIPOCADASTRO"))).toString().trimmed() + QLatin1Char(':')
                   + r.valueAt(i, r.fieldIndex(QStringLiteral("ID"))).toString();
    return ids;
}

void PesquisaTeste::escolher(const QString &tabela, qint32 id, TfrmPesquisaPadrao *pesquisa)
{
    DataGrid &grade = *(pesquisa ? pesquisa : janela.get())->ui().DbGridResultado;
    const QStringList linhas = resultado();
    // The position in the data set is used as the grid's row, so both must be in the same order.
    const int linha = int(linhas.indexOf(tabela + QLatin1Char(':') + QString::number(id)));
    // A person not found gives -1. The assertion leaves only this helper; the calling test goes
    // on.
    ASSERT_GE(linha, 0) << (tabela + QString::number(id)).toStdString();
    const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("NOMERAZAO")));
    grade.setCurrentIndex(celula);
    // The signal is emitted directly, which does not move the selection, hence setCurrentIndex
    // first.
    emit grade.doubleClicked(celula);
}

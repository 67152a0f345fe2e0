// The finance notes of a payable document on a real server, and the attachment viewer.
#include "tests/client/finance/receber/ReceberTeste.h"
#include "tests/support/JanelasTeste.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/pesquisa/AnexoVisualizar.h"
#include "client/finance/pesquisa/AnotacaoFinanceiro.h"
#include "ui_AnexoVisualizar.h"
#include "ui_AnotacaoFinanceiro.h"

#include <QApplication>
#include <QTest>

namespace {

// Every test here starts with the payable editor already on one instalment, because a new note
// copies its number from the editor's data and not from the properties handed to the notes window.
class AnotacaoFinanceiroTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        ReceberTeste::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this part has to
        // stop on its own before it touches a server that is not there.
        if (IsSkipped())
            return;
        documentoCriar("contapagars", 301, {{"documento", "45-P"}, {"proprietario_id", 5}});
        // Gives ids 601, 602 and 603 to instalments 1, 2 and 3 of document 301.
        for (int parcela = 1; parcela <= 3; ++parcela)
            parcelaCriar("contapagar_parcelas", 600 + parcela, 301, {{"parcela", parcela}, {"valorparcela", 80}});
        pagar = std::make_unique<TfrmContaPagar>(*sm, *modulos);
        // The unique_ptr owns the window, so closing it must not delete it as well.
        pagar->setAttribute(Qt::WA_DeleteOnClose, false);
        pagar->show();
        QApplication::processEvents();
        // Puts the editor on id 603, which is instalment 3. That is the number the new note is
        // expected to take.
        pagar->ContaPagarLocalizar("PROPRIETARIO_ID", 5, 301, 603);
    }
    void TearDown() override
    {
        // Both windows were built on the session and the modules, so they go before the base class
        // tears those down.
        notas.reset();
        pagar.reset();
        ReceberTeste::TearDown();
    }
    // The notes as the payable editor opens them.
    TfrmAnotacaoFinanceiro &abrir()
    {
        // On a second call the earlier window is destroyed only after the new one has been
        // constructed, since the assignment happens last.
        notas = std::make_unique<TfrmAnotacaoFinanceiro>(*sm, *modulos);
        // The properties are the window's input: the key column, its value, and the choices for
        // the two lists. They are set before show() so that they are in place when it first
        // appears.
        notas->setProperty("Chave", QStringLiteral("contapagar_id"));
        notas->setProperty("ChaveValor", 301);
        notas->setProperty("Parcelas", QStringList{"(Nenhuma)", "1", "2", "3"});
        notas->setProperty("Ocorrencias", QStringList{"Exibir no Recibo/Boleto"});
        notas->show();
        QApplication::processEvents();
        return *notas;
    }
    ClientDataSet &anotacoes() { return modulos->DMC().dataSet("cdsAnotacao"); }
    QString mensagens() const { return prompts->texts().join(" | "); }

    std::unique_ptr<TfrmContaPagar> pagar;
    std::unique_ptr<TfrmAnotacaoFinanceiro> notas;
};

TEST_P(AnotacaoFinanceiroTest, ANewNoteTakesTheEditorsInstalmentAndBelongsToItsDocument)
{
    ASSERT_EQ(modulos->DMF().dataSet("cdsCtaPagarDet").value("PARCELA").toInt(), 3);
    abrir();
    ASSERT_EQ(anotacoes().recordCount(), 1) << "a document without notes starts a new one " << mensagens().toStdString();
    EXPECT_EQ(anotacoes().value("PARCELA").toString(), u"3");
    EXPECT_EQ(notas->ui().cbxParcela->currentText(), u"3");
    EXPECT_GE(notas->ui().cbxOcorrencia->findText("Exibir no Recibo/Boleto"), 0);
    EXPECT_FALSE(notas->ui().cbxDe->isEnabled());

    anotacoes().edit();
    anotacoes().setValue("ASSUNTO", "Cobrança do repasse");
    anotacoes().post();
    prompts->enqueue(PromptButton::Yes);
    notas->ui().btnGravar->click();
    // Counted on the server, not in the dataset, to prove that the save got there and that the
    // note carries both its document and its instalment.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM anotacaos WHERE contapagar_id = 301 AND parcela = '3'"), 1) << mensagens().toStdString();

    // Opened again on the same document: the note is there, and is deleted.
    notas->close();
    abrir();
    ASSERT_EQ(anotacoes().recordCount(), 1);
    EXPECT_EQ(anotacoes().value("ASSUNTO").toString(), u"Cobrança do repasse");
    prompts->enqueue(PromptButton::Yes);
    notas->ui().btnExcluir->click();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM anotacaos WHERE contapagar_id = 301"), 0) << mensagens().toStdString();
}

TEST(AnexoVisualizarTest, AClickAnywhereOnThePictureClosesIt)
{
    // This test has no fixture, and Qt needs an application object before the first widget is
    // built.
    aplicacaoJanelas();
    QImage foto(400, 200, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    TfrmAnexoVisualizar anexo;
    anexo.setProperty("Foto", foto);
    anexo.show();
    QApplication::processEvents();
    EXPECT_EQ(anexo.windowTitle(), u"Anexo");
    const QPixmap mostrada = anexo.ui().imgFoto->pixmap();
    ASSERT_FALSE(mostrada.isNull());
    // The source is 400 by 200, so any even scaling keeps the width at twice the height.
    EXPECT_EQ(mostrada.width(), 2 * mostrada.height()) << "scaled without distortion";
    // The point lies near the corner of the label, not in its middle, to show that the whole area
    // takes the click.
    QTest::mouseClick(anexo.ui().imgFoto, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(anexo.isVisible());
    EXPECT_EQ(anexo.result(), QDialog::Accepted);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(AnotacaoFinanceiroTest);

} // namespace

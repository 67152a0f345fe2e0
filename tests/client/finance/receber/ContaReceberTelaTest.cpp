// The receivable editor's own window on a rent of the 12-month rental: its two widths with every
// caption whole, the question before a contract's document changes its instalment plan, and the
// instalment numbers the notes dialog offers.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/ContaReceber.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"
#include "tests/support/JanelasTeste.h"
#include "ui_ContaReceber.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <map>

namespace {

const QString AvisoPlano = QStringLiteral("Não é recomendável mudar o sistema de parcelas para esta locação/venda!\r\nDeseja continuar?");

// The width a caption's text takes, its widest line.
int textoLargura(const QWidget &w, const QString &texto)
{
    int largura = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        largura = qMax(largura, w.fontMetrics().horizontalAdvance(QString(linha).remove(QLatin1Char('&'))));
    return largura;
}

// The captions a window's width cuts: each visible label, button and check box given less room
// than its text takes (for a button or check box, the part of it the style keeps for the text), or
// reaching past the window's right edge. The grids' own cells are left out.
QStringList cortados(QWidget &janela)
{
    janela.layout()->activate();
    QApplication::processEvents();
    QStringList nomes;
    for (QWidget *w : janela.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&janela) || (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w)))
            continue;
        bool emGrade = false;
        for (QWidget *acima = w->parentWidget(); acima && acima != &janela; acima = acima->parentWidget())
            emGrade = emGrade || qobject_cast<QAbstractScrollArea *>(acima);
        if (emGrade)
            continue;
        int tem = w->width(), precisa = 0;
        if (auto *botao = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton opcao;
            opcao.initFrom(botao);
            opcao.text = botao->text();
            opcao.features = botao->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
            tem = botao->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao).width();
            precisa = textoLargura(*botao, botao->text());
        } else if (auto *marca = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton opcao;
            opcao.initFrom(marca);
            opcao.text = marca->text();
            tem = marca->style()->subElementRect(QStyle::SE_CheckBoxContents, &opcao, marca).width();
            precisa = textoLargura(*marca, marca->text());
        } else if (auto *rotulo = qobject_cast<QLabel *>(w)) {
            if (rotulo->text().isEmpty())
                continue;
            precisa = rotulo->wordWrap() ? rotulo->minimumSizeHint().width() : rotulo->sizeHint().width();
        } else {
            precisa = w->sizeHint().width();
        }
        const int direita = w->mapTo(&janela, QPoint(w->width(), 0)).x();
        if (tem < precisa || direita > janela.width())
            nomes << QStringLiteral("%1 (%2 of %3 px, right edge %4)").arg(w->objectName()).arg(tem).arg(precisa).arg(direita);
    }
    return nomes;
}

// The notes dialog as the editor opens it: it keeps the instalment numbers it was given.
class NotasSubstituto : public QWidget {
public:
    explicit NotasSubstituto(QStringList &parcelas) : m_parcelas(parcelas) {}
    ~NotasSubstituto() override { m_parcelas = property("Parcelas").toStringList(); }

private:
    QStringList &m_parcelas;
};

class ContaReceberTelaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        inserir("parcelamentos", {{"id", 50}, {"descricao", "Mensal"}, {"numeroparcela", 12}, {"intervalo", 30}, {"carencia", 30}, {"fixarvencto", "Não"}});
        inserir("parcelamentos", {{"id", 51}, {"descricao", "Trimestral"}, {"numeroparcela", 4}, {"intervalo", 90}, {"carencia", 30}, {"fixarvencto", "Não"}});
        banco().execute("UPDATE contarecebers SET parcelamento_id = 50");
        // As an agency's rent shows: the contract's terms and the instalments' periods.
        banco().execute("UPDATE locacaos SET multa = 10, juros = 0.033, desconto = 5, descontovalor = 50, descontovalidade = 3, "
                        "valorlocacaoreajustado = 1000, datacontratofinal = :fim",
                        {{"fim", QDate(2016, 12, 31)}});
        banco().execute("UPDATE contarecebers SET valor = 12000 WHERE id = :id", {{"id", Aluguel}});
        for (int i = 1; i <= 12; ++i)
            banco().execute("UPDATE contareceber_parcelas SET periodoinicio = :de, periodofim = :ate WHERE id = :id",
                            {{"de", vencimento(i)}, {"ate", vencimento(i + 1).addDays(-1)}, {"id", 100 + i}});
        // The plan service: the documents it was asked to make instalments for.
        Formularios::Registrar(QStringLiteral("TfrmParcelamento"), [this] {
            auto *tela = new QWidget;
            FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmParcelamento.Parcelamento"), [this](const QVariantList &a) {
                auto *documento = qobject_cast<ClientDataSet *>(a.value(1).value<QObject *>());
                geracoes << QStringLiteral("%1 plano %2").arg(documento->value("ID").toInt()).arg(documento->value("PARCELAMENTO_ID").toInt());
                return QVariant();
            });
            return tela;
        });
        Formularios::Registrar(QStringLiteral("TfrmAnotacaoFinanceiro"), [this] { return new NotasSubstituto(notas); });
        Formularios::AbridorDefinir([this](const QString &classe) {
            std::unique_ptr<QWidget> &janela = abertas[classe];
            if (!janela)
                janela.reset(Formularios::Obter(classe)());
            return janela.get();
        });
    }
    void TearDown() override
    {
        editor.reset();
        abertas.clear();
        Formularios::AbridorDefinir({});
        for (const char *classe : {"TfrmParcelamento", "TfrmAnotacaoFinanceiro"})
            Formularios::Remover(QString::fromLatin1(classe));
        ReceberTeste::TearDown();
    }

    // The plan chosen in the combo as the user picks it.
    void planoEscolher(qint32 plano)
    {
        DbLookupCombo &combo = *editor->ui().ckbParcelamento;
        combo.setValor(plano);
        emit combo.activated(combo.currentIndex());
    }

    std::map<QString, std::unique_ptr<QWidget>> abertas;
    QStringList geracoes, notas;
};

// Collapsed at 605 and expanded at 800 pixels, each caption of the editor shows whole; the toggle
// goes back to the collapsed layout.
TEST_P(ContaReceberTelaTest, BothWidthsShowEveryCaptionWhole)
{
    editar(3);
    editor->resize(700, 600);
    editor->PainelDetalhesRecolher();
    esperar();
    EXPECT_EQ(editor->width(), 605);
    EXPECT_FALSE(editor->ui().pnlDetalhes->isVisible());
    EXPECT_EQ(editor->ui().btnExpandir->text(), u"Expandir  >>>");
    EXPECT_EQ(cortados(*editor), QStringList());
    capturaSalvar(*editor, "conta-receber-605");

    editor->btnExpandirClick();
    esperar();
    EXPECT_EQ(editor->width(), 800);
    EXPECT_TRUE(editor->ui().pnlDetalhes->isVisible());
    EXPECT_EQ(editor->ui().btnExpandir->text(), u"<<<  Suprimir");
    EXPECT_EQ(editor->ui().lblTipoContrato->text(), u"Aluguel");
    EXPECT_EQ(editor->ui().lblValorDespesas->text(), u"1.000,00");
    EXPECT_EQ(cortados(*editor), QStringList());
    capturaSalvar(*editor, "conta-receber-800");

    editor->btnExpandirClick();
    esperar();
    EXPECT_EQ(editor->width(), 605);
    EXPECT_FALSE(editor->ui().pnlDetalhes->isVisible());
    EXPECT_EQ(cortados(*editor), QStringList());
}

// A contract's document asks before its plan changes (No leaves the document and the combo as they
// were); a document typed by hand goes straight to the plan service.
TEST_P(ContaReceberTelaTest, AContractsDocumentAsksBeforeItsPlanChanges)
{
    inserir("vendas", {{"id", 4}, {"contratonumero", 7}, {"imovel_id", 7}, {"status", "Ativo"}});
    documentoCriar("contarecebers", 45, {{"venda_id", 4}, {"inquilinocomprador_id", 3}, {"tiporeceita", "FINANCIAMENTO"}, {"parcelamento_id", 50}});
    parcelaCriar("contareceber_parcelas", 4501, 45, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});
    documentoCriar("contarecebers", 46, {{"inquilinocomprador_id", 3}, {"documento", "Reforma"}, {"parcelamento_id", 50}});
    parcelaCriar("contareceber_parcelas", 4601, 46, {{"parcela", 1}, {"valorparcela", 300}, {"vencimento", vencimento(1)}});
    const struct {
        const char *caso;
        qint32 documento, instalmento;
        std::optional<PromptButton> resposta; // nothing: no question
        bool gerado;
    } casos[] = {
        {"rent, No", Aluguel, 103, PromptButton::No, false},
        {"sale financing, No", 45, 4501, PromptButton::No, false},
        {"rent, Yes", Aluguel, 103, PromptButton::Yes, true},
        {"typed by hand", 46, 4601, std::nullopt, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        geracoes.clear();
        editar(1, c.documento, c.instalmento);
        const qsizetype antes = prompts->texts().size();
        if (c.resposta)
            prompts->enqueue(*c.resposta);
        planoEscolher(51);
        EXPECT_EQ(textosDesde(antes), c.resposta ? QStringList{AvisoPlano} : QStringList());
        EXPECT_EQ(prompts->answersLeft(), 0);
        ClientDataSet &documento = modulos->DMF().dataSet("cdsCtaReceber");
        if (c.gerado) {
            EXPECT_EQ(geracoes, QStringList{QStringLiteral("%1 plano 51").arg(c.documento)});
        } else {
            EXPECT_EQ(geracoes, QStringList());
            EXPECT_EQ(documento.state(), ClientDataSet::State::Browse) << "the document's edit is cancelled";
            EXPECT_EQ(documento.value("PARCELAMENTO_ID").toInt(), 50);
            EXPECT_EQ(editor->ui().ckbParcelamento->valor().toInt(), 50) << "the combo shows the plan kept";
        }
        documento.cancel();
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contarecebers WHERE parcelamento_id <> 50"), 0) << "the service writes, not the question";
}

// The notes dialog offers "(Nenhuma)" and each instalment's number counted up from the first,
// whichever instalment is current and however the grid is sorted.
TEST_P(ContaReceberTelaTest, TheNotesDialogOffersEveryInstalmentFromTheFirst)
{
    QStringList esperadas{QStringLiteral("(Nenhuma)")};
    for (int i = 1; i <= 12; ++i)
        esperadas << QString::number(i);
    editar(7);
    ClientDataSet &parcelas = modulos->DMF().dataSet("cdsCtaReceberDet");
    DataGrid &grade = *editor->ui().DbGridCtaReceber;
    // As loaded, then sorted by number, then by number descending: a click on the title each.
    for (const char *caso : {"as loaded", "sorted by number", "sorted by number, descending"}) {
        SCOPED_TRACE(caso);
        if (caso != std::string("as loaded"))
            emit grade.tituloClicado(QStringLiteral("PARCELA"));
        notas.clear();
        editor->ui().btnAnotacao->click();
        EXPECT_EQ(notas, esperadas);
        EXPECT_EQ(parcelas.value("PARCELA").toInt(), 7) << "the current instalment stays";
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ContaReceberTelaTest);

} // namespace

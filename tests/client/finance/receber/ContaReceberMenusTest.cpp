// The receivable editor around its instalment grid: the columns each kind of document shows, the keys
// a settled row ignores, the owners' payouts opened from a rent, the receipt printed with its
// automatic settlement, the document's own late charges with the bonus question, and the exemption.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/Financeiro.h"
#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataGrid.h"
#include "ui_ContaReceber.h"

#include <QApplication>
#include <QKeyEvent>
#include <map>

namespace {

// Stands in for the main window around the editor: form factories, an opener that keeps the
// windows, and a receipt form that only writes down what it was asked to print. The tests then
// read those records, the shared datasets and the server.
class ContaReceberMenusTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        Formularios::Registrar(QStringLiteral("TfrmContaPagar"), [this] { return new TfrmContaPagar(*sm, *modulos); });
        // The receipt form: the rows it was asked to print and whether as a preview.
        Formularios::Registrar(QStringLiteral("TfrmRecibo"), [this] {
            auto *tela = new QWidget;
            FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmRecibo.ReciboImprimir"), [this](const QVariantList &a) {
                // The receipt call passes its dataset as a QObject in the first argument and the
                // preview flag in the third. The id is taken from the current row at the moment of
                // the call, giving for example "103 prévia".
                auto *parcelas = qobject_cast<ClientDataSet *>(a.value(0).value<QObject *>());
                recibos << QStringLiteral("%1 %2").arg(parcelas ? parcelas->value("ID").toInt() : 0).arg(a.value(2).toBool() ? "prévia" : "impresso");
                return QVariant();
            });
            return tela;
        });
        // The main window's opener: one window per class, shown.
        Formularios::AbridorDefinir([this](const QString &classe) {
            // The reference creates an empty entry on the first request and finds the same window
            // on later ones, so asking twice never builds a second window.
            std::unique_ptr<QWidget> &janela = abertas[classe];
            if (!janela) {
                janela.reset(Formularios::Obter(classe)());
                // The map owns the window, so closing it must not delete it.
                janela->setAttribute(Qt::WA_DeleteOnClose, false);
                janela->show();
            }
            return janela.get();
        });
    }
    void TearDown() override
    {
        // The editor and the opened windows go while the session still exists. The opener and the
        // factories capture this fixture and are withdrawn before the base class finishes.
        editor.reset();
        abertas.clear();
        Formularios::AbridorDefinir({});
        for (const char *classe : {"TfrmContaPagar", "TfrmRecibo"})
            Formularios::Remover(QString::fromLatin1(classe));
        ReceberTeste::TearDown();
    }

    ClientDataSet &parcelas() { return modulos->DMF().dataSet("cdsCtaReceberDet"); }
    DataGrid &grade() { return *editor->ui().DbGridCtaReceber; }
    // A key pressed on the instalment grid, on the given field of the current row.
    void tecla(const QString &campo, int codigo, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        const int coluna = grade().colunaDoCampo(campo);
        ASSERT_GE(coluna, 0) << campo.toStdString();
        // recNo() counts from 1 and model rows from 0, hence the subtraction. The grid has to
        // stand on the dataset's current row, since the key acts on the current cell.
        grade().setCurrentIndex(grade().model()->index(parcelas().recNo() - 1, coluna));
        QKeyEvent pressao(QEvent::KeyPress, codigo, modificadores);
        // Sent straight to the grid, so the key arrives whether or not the window has the focus.
        QApplication::sendEvent(&grade(), &pressao);
    }
    // Settles an instalment the way a user would, by filling in the row and saving. An ASSERT that
    // fails in here only leaves this helper, and the calling test goes on.
    void receber(qint32 instalmento)
    {
        ClientDataSet &det = parcelas();
        ASSERT_TRUE(det.locate("ID", {instalmento}));
        det.edit();
        det.setValue("OK", "Sim");
        det.setValue("DATARECTO", Hoje);
        det.setValue("CONTACORRENTE_ID", 1);
        det.setValue("OPERACAO", "Dinheiro");
        det.setValue("DOCUMENTOPARCELA", "Recibo");
        det.post();
        prompts->enqueue(PromptButton::Yes); // "Deseja Gravar?"
        editor->btnGravarClick();
        // Located again because the save may leave the cursor elsewhere. The entry id that must
        // now be filled in shows that the receipt was booked in the account, not just ticked.
        ASSERT_TRUE(parcelas().locate("ID", {instalmento}));
        ASSERT_FALSE(parcelas().isNull("CONTACORRENTE_LANCAMENTO_ID")) << textosDesde(0).join(" | ").toStdString();
    }
    // Null as long as the payables window has not been opened, which lets a test prove that
    // nothing was opened yet.
    TfrmContaPagar *contaPagar() const
    {
        const auto aberta = abertas.find(QStringLiteral("TfrmContaPagar"));
        return aberta == abertas.end() ? nullptr : qobject_cast<TfrmContaPagar *>(aberta->second.get());
    }

    std::map<QString, std::unique_ptr<QWidget>> abertas;
    QStringList recibos;
};

TEST_P(ContaReceberMenusTest, TheColumnsEachKindOfDocumentShows)
{
    inserir("vendas", {{"id", 3}, {"contratonumero", 7}});
    const struct {
        qint32 id;
        QVariantMap campos;
    } documentos[] = {{41, {{"venda_id", 3}, {"tiporeceita", "FINANCIAMENTO"}}}, {42, {{"venda_id", 3}, {"tiporeceita", "ENTRADA"}}}, {43, {}}};
    for (const auto &d : documentos) {
        QVariantMap campos = d.campos;
        campos.insert("inquilinocomprador_id", 3);
        documentoCriar("contarecebers", d.id, campos);
        // Instalment ids follow from the document, 41 giving 4101, and the same formula is used
        // below to open the editor on them.
        parcelaCriar("contareceber_parcelas", d.id * 100 + 1, d.id, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", QDate(2016, 4, 10)}});
    }
    const QStringList encargos{"MULTA", "JUROS", "ATUALIZACAOMONETARIA"}, despesas{"TARIFABANCARIA", "DESPESAOUTRA"},
        periodo{"PERIODOINICIO", "PERIODOFIM"}, financiamento{"FINANCIAMENTOAMORTIZACAO", "FINANCIAMENTOJUROS"};
    // Each case gives the document, the two settings and what the grid must then show. The rents'
    // setting must not unlock a financing, and a document entered by hand stays editable although
    // both settings say no.
    struct Caso {
        const char *nome;
        qint32 documento;
        const char *permitirLocacao, *permitirVenda;
        bool valorSomenteLeitura;
        QStringList visiveis, ocultas;
    };
    // In an order where each kind follows one that shows what it hides.
    const Caso casos[] = {
        {"rent", Aluguel, "Não", "Não", true, encargos + periodo, despesas + financiamento},
        {"financing", 41, "Não", "Não", true, encargos + despesas + financiamento, periodo},
        {"rent, values allowed", Aluguel, "Sim", "Não", false, encargos + periodo, despesas + financiamento},
        {"down payment, values allowed", 42, "Não", "Sim", false, encargos + despesas, periodo + financiamento},
        {"financing, rents' values allowed", 41, "Sim", "Não", true, financiamento, periodo},
        {"by hand", 43, "Não", "Não", false, encargos, despesas + periodo + financiamento},
    };
    for (const Caso &c : casos) {
        // The settings are changed before the editor is opened, so that it opens under them.
        configurar({{"permitiralterarvalorlocacao", c.permitirLocacao}, {"permitiralterarvalorvenda", c.permitirVenda}});
        editar(1, c.documento, c.documento == Aluguel ? 101 : c.documento * 100 + 1);
        EXPECT_EQ(grade().somenteLeitura("VALORPARCELA"), c.valorSomenteLeitura) << c.nome;
        // The instalment number stays locked in every case, even where the value may be changed.
        EXPECT_TRUE(grade().somenteLeitura("PARCELA")) << c.nome;
        for (const QString &campo : c.visiveis)
            EXPECT_FALSE(grade().isColumnHidden(grade().colunaDoCampo(campo))) << c.nome << ": " << campo.toStdString();
        for (const QString &campo : c.ocultas)
            EXPECT_TRUE(grade().isColumnHidden(grade().colunaDoCampo(campo))) << c.nome << ": " << campo.toStdString();
    }
}

TEST_P(ContaReceberMenusTest, ASettledRowIgnoresTheKeysAndNoRowIsEverDeleted)
{
    editar(1);
    receber(101);
    ASSERT_TRUE(parcelas().locate("ID", {101}));
    grade().setFocus();
    struct Caso {
        const char *campo;
        int tecla;
        Qt::KeyboardModifiers modificadores;
    };
    // Each key would change something on an open row: the tick, the receipt date, the value or the
    // row itself. On settled instalment 101 none of them may.
    for (const Caso &c : {Caso{"OK", Qt::Key_Space, {}}, Caso{"DATARECTO", Qt::Key_Backspace, {}}, Caso{"VALORPARCELA", Qt::Key_5, {}},
                          Caso{"OK", Qt::Key_Delete, Qt::ControlModifier}}) {
        tecla(QString::fromLatin1(c.campo), c.tecla, c.modificadores);
        EXPECT_EQ(parcelas().value("ID").toInt(), 101) << c.campo;
        EXPECT_EQ(parcelas().value("OK").toString(), u"Sim") << c.campo;
        EXPECT_EQ(parcelas().value("DATARECTO").toDate(), Hoje) << c.campo;
        // With no edit triggers, typing the 5 cannot open a cell editor on the value.
        EXPECT_EQ(grade().editTriggers(), QAbstractItemView::NoEditTriggers) << c.campo;
    }
    EXPECT_EQ(parcelas().recordCount(), 12);

    // An open row: Space turns its tick, Backspace clears the receipt date, and still no row goes.
    ASSERT_TRUE(parcelas().locate("ID", {102}));
    tecla("OK", Qt::Key_Space);
    EXPECT_EQ(parcelas().value("OK").toString(), u"Sim");
    // The date is set by hand so that the Backspace that follows has something to clear, whatever
    // the tick did to it.
    parcelas().edit();
    parcelas().setValue("DATARECTO", Hoje);
    parcelas().post();
    tecla("DATARECTO", Qt::Key_Backspace);
    EXPECT_TRUE(parcelas().isNull("DATARECTO"));
    tecla("DATARECTO", Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(parcelas().recordCount(), 12);
    // Counted on the server too, since a deletion could have gone there without showing in the
    // grid.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 40"), 12);
}

TEST_P(ContaReceberMenusTest, ARentsPayoutOpensThroughTheChooserForTwoOwnersAndDirectlyForOne)
{
    ClientDataSet &pagar = modulos->DMF().dataSet("cdsCtaPagar");
    ClientDataSet &pagarParcelas = modulos->DMF().dataSet("cdsCtaPagarDet");
    editar(3);
    editor->menuAbrirEditarRepasseClick();
    EXPECT_EQ(contaPagar(), nullptr) << "two owners: one is chosen first";
    ASSERT_TRUE(editor->ui().pnRepasseProprietario->isVisible());
    ClientDataSet &repasses = modulos->DMF().dataSet("cdsCtaReceberAbrirEditarRepasse");
    ASSERT_EQ(repasses.recordCount(), 2);
    // Owner 6 is picked to show that the choice counts. The rent is on instalment 3, so the payout
    // to open is 303.
    ASSERT_TRUE(repasses.locate("PROPRIETARIO_ID", {6}));
    // The wording of the kind of expense depends on the database, so the expected text does too.
    EXPECT_EQ(repasses.value("TIPODESPESA").toString().trimmed(), tipo() == DatabaseKind::MySQL ? u"Proprietário" : u"REPASSE");
    // The signal is emitted directly and stands for a double click on the row just located.
    emit editor->ui().DbGridProprietario->doubleClicked(editor->ui().DbGridProprietario->currentIndex());
    ASSERT_NE(contaPagar(), nullptr) << textosDesde(0).join(" | ").toStdString();
    EXPECT_FALSE(editor->ui().pnRepasseProprietario->isVisible());
    EXPECT_EQ(pagar.value("ID").toInt(), RepasseB);
    EXPECT_EQ(pagarParcelas.value("ID").toInt(), 303) << "the payout of the same instalment";

    // Owner 6 gone: owner 5's payout opens straight away.
    banco().execute("DELETE FROM contapagar_parcelas WHERE contapagar_id = 51");
    banco().execute("DELETE FROM contapagars WHERE id = 51");
    // The editor is opened again after the deletion so that it sees a single payout. The payables
    // window from the first half is still open, so the datasets must move from owner 6's payout to
    // instalment 205 of owner 5's.
    editar(5);
    editor->menuAbrirEditarRepasseClick();
    EXPECT_FALSE(editor->ui().pnRepasseProprietario->isVisible());
    EXPECT_EQ(pagar.value("ID").toInt(), RepasseA);
    EXPECT_EQ(pagarParcelas.value("ID").toInt(), 205);
}

TEST_P(ContaReceberMenusTest, PrintingAReceiptSettlesAnOpenInstalmentWhenTheAgencyAsksIt)
{
    // A separate account that starts at zero, so its final balance and its entries come from these
    // receipts alone.
    contaCorrenteCriar(2, {{"saldo", 0}});
    struct Caso {
        const char *nome;
        const char *quitar;
        int parcela;
        bool previa;
        // Empty means that the question must not appear at all, which is different from answering
        // no.
        std::optional<PromptButton> resposta; // to "Deseja quitar esta parcela automaticamente ?"
        bool quitada;
    };
    // The order matters, because the cases build on each other. Instalment 103 stays open through
    // the first two and is settled by the third; 104 is settled by the fourth and only printed
    // again by the fifth.
    const Caso casos[] = {
        {"the agency does not ask it", "Não", 3, false, {}, false},
        {"preview, the user says no", "Sim", 3, true, PromptButton::No, false},
        {"preview, the user says yes", "Sim", 3, true, PromptButton::Yes, true},
        {"printed: no question", "Sim", 4, false, {}, true},
        {"printed again: only printed", "Sim", 4, false, {}, true},
    };
    for (const Caso &c : casos) {
        configurar({{"reciboimprimirquitar", c.quitar}, {"recibo_contacorrente_id", 2}});
        editar(c.parcela);
        recibos.clear();
        const qsizetype antes = prompts->texts().size();
        if (c.resposta)
            prompts->enqueue(*c.resposta);
        EXPECT_NO_THROW(editor->menuReciboClick(c.previa)) << c.nome << ": " << textosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(textosDesde(antes).contains(u"Deseja quitar esta parcela automaticamente ?"), c.resposta.has_value()) << c.nome;
        const qint32 id = 100 + c.parcela;
        // The receipt comes out in every case, even when the user declines the settlement, and
        // exactly once.
        EXPECT_EQ(recibos, QStringList{QStringLiteral("%1 %2").arg(id).arg(c.previa ? "prévia" : "impresso")}) << c.nome;
        EXPECT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(id)), c.quitada ? u"Sim" : u"Não") << c.nome;
        // The server and the editor's dataset are compared separately, since either could be left
        // behind by the other.
        EXPECT_EQ(parcelas().value("OK").toString(), c.quitada ? u"Sim" : u"Não") << c.nome;
    }
    EXPECT_EQ(texto("SELECT operacao FROM contareceber_parcelas WHERE id = 103"), u"Dinheiro");
    EXPECT_EQ(texto("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 103"), u"Recibo");
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 104").toDate(), Hoje);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE contacorrente_id = 2"), 2) << "each instalment booked once";
    // Two rents of 1.000,00 were settled, 103 and 104. Booking the reprint as well would make it
    // 3.000,00.
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 2"), reais(2000));

    // A receipt the server refuses: nothing booked, the instalment open on both sides, nothing printed.
    // The refusal comes from a trigger made now, which only MariaDB's already open sessions see (a
    // Firebird connection learns new triggers when it reconnects, and the editor's session is open).
    if (tipo() != DatabaseKind::MySQL)
        return;
    // Makes the insertion of the account entry fail, so the settlement breaks after it has begun
    // and everything belonging to it has to be undone.
    falhaProvocar("contacorrente_lancamentos", "INSERT");
    editar(5);
    recibos.clear();
    EXPECT_ANY_THROW(editor->menuReciboClick(false));
    EXPECT_TRUE(recibos.isEmpty());
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 105"), u"Não");
    EXPECT_EQ(parcelas().value("ID").toInt(), 105);
    EXPECT_EQ(parcelas().value("OK").toString(), u"Não") << "the editor does not show a receipt that was not written";
    EXPECT_TRUE(parcelas().isNull("DATARECTO"));
    // The balance stays at the 2.000,00 of the earlier receipts, so the refused one left no trace
    // in the account.
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 2"), reais(2000));
}

TEST_P(ContaReceberMenusTest, TheDocumentsChargesAskAboutOverdueBonusesAndAnExemptionWaitsForTheSave)
{
    // A fine of 10 percent with no days of grace and no interest makes the amounts easy to
    // foresee: 100,00 on a rent of 1.000,00.
    banco().execute("UPDATE locacaos SET multa = 10, multaapos = 0, juros = 0, jurosapos = 0");
    eventoCriar(96, 2, 2, -50); // the bonus of February, overdue
    // Refusing comes first because accepting removes the bonus. The count of its instalments
    // therefore goes from 1 after the no to 0 after the yes.
    for (const auto &[resposta, bonificacoes] : {std::pair{PromptButton::No, 1}, std::pair{PromptButton::Yes, 0}}) {
        editar(3);
        const qsizetype antes = prompts->texts().size();
        prompts->enqueue(resposta);
        EXPECT_NO_THROW(editor->btnAtualizarRecebimentoClick());
        EXPECT_TRUE(textosDesde(antes).contains(u"Deseja remover as bonificações das parcelas vencidas?"))
            << textosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 96"), bonificacoes);
    }
    // The charges have run twice by now, and the fine is still 100,00 and not 200,00, so a new run
    // replaces the old amount. Instalment 104 is not overdue and gets none.
    for (const auto &[id, multa] : {std::pair{101, 100.0}, {102, 100.0}, {103, 100.0}, {104, 0.0}})
        EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT multa FROM contareceber_parcelas WHERE id = %1").arg(id)), reais(multa)) << id;

    // The exemption: the charges of the current row go to zero, stored when the user saves.
    ASSERT_TRUE(parcelas().locate("ID", {102}));
    editor->menuIsentarAtrasoClick();
    // Read from the dataset, where the zeros must show at once; the server keeps the old fine
    // until the save.
    for (const char *campo : {"MULTA", "JUROS", "ATUALIZACAOMONETARIA"})
        EXPECT_EQ(CampoValor(parcelas(), QString::fromLatin1(campo)), Currency()) << campo;
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 102"), reais(100)) << "not before the save";
    prompts->enqueue(PromptButton::Yes);
    editor->btnGravarClick();
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 102"), reais(0)) << textosDesde(0).join(" | ").toStdString();
    // The neighbouring instalment keeps its fine, so the exemption reached one row and not the
    // whole document.
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 101"), reais(100));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ContaReceberMenusTest);

} // namespace

/*
 * Registers two kinds of rental event through the screens, then posts one of each against a rent
 * still open: a repair discounted from the owners and a water bill charged to the tenant. The
 * types come first because the event adder looks them up by the code typed here. The receivable
 * editor is then reached through the list of open receivables, and both events are added in it
 * before it closes. One queue of scripted answers serves the whole session, so each answer is
 * queued before the click that asks for it.
 */
#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/client/shell/Roteiro.h"

#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/rentals/eventos/AdicionarEventoDialogo.h"
#include "client/rentals/eventos/EventoLocacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_AdicionarEventoDialogo.h"
#include "ui_ContaReceber.h"
#include "ui_EventoLocacao.h"
#include "ui_RecebimentoAberto.h"

#include <QTabBar>
#include <QTest>

namespace {

// The last two fields are the texts to pick in the mode boxes for tenant and owner, so they must
// match the items there, "(Nenhum)" included.
struct EventoTipo {
    QString nome, codigo, inquilino, proprietario;
};

// A type of the agency's own, out of the declaration and of the monthly fee's base.
void tipoCadastrar(TfrmEventoLocacao &tipos, ScriptedPrompts &prompts, const EventoTipo &tipo)
{
    Ui::TfrmEventoLocacao &t = tipos.ui();
    QTest::mouseClick(t.btnNovo, Qt::LeftButton);
    digitar(t.edtNome, tipo.nome);
    digitar(t.edtCodigo, tipo.codigo);
    digitar(t.edtBreveDescricao, tipo.nome);
    digitar(t.edtNumeroParcelas, QStringLiteral("1"));
    escolher(t.cbModoInquilino, tipo.inquilino);
    escolher(t.cbModoProprietario, tipo.proprietario);
    // A click toggles, so only a box found ticked is clicked; clicking blindly would tick one that
    // was already clear.
    for (QCheckBox *opcao : {t.chkSomarDimob, t.chkAdministracaoMensal})
        if (opcao->isChecked())
            opcao->click();
    prompts.enqueue(PromptButton::Yes); // "Deseja Gravar?"
    QTest::mouseClick(t.btnGravar, Qt::LeftButton);
}

// The receivable editor on the rent due that day, opened from the open receivables as the user
// does: the month filtered, the rent's row double clicked.
TfrmContaReceber *aluguelAbrir(TfrmPrincipal &principal, const QDate &vencimento)
{
    auto *abertos = janelaAbrir<TfrmRecebimentoAberto>(principal, "alContasReceberLancamentosAberto", "TfrmRecebimentoAberto");
    if (!abertos)
        return nullptr;
    Ui::TfrmRecebimentoAberto &a = abertos->ui();
    // The filter spans the whole month of the due date: 10/03/2026 gives 01/03/2026 to 31/03/2026,
    // and daysInMonth covers the shorter months.
    digitar(a.txtDataInicial, QDate(vencimento.year(), vencimento.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    digitar(a.txtDataFinal, QDate(vencimento.year(), vencimento.month(), vencimento.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::mouseClick(a.btnFiltrar, Qt::LeftButton);
    DataGrid &grade = *a.DBgridRecebimentos;
    ClientDataSet &lista = *grade.dataSet();
    // -1 stands for "not found" and also keeps the loop going, so the first match wins. The due
    // date alone isn't enough, as other charges can fall due on the same day as the rent.
    int aluguel = -1;
    for (int linha = 0; linha < lista.recordCount() && aluguel < 0; ++linha)
        if (lista.valueAt(linha, lista.fieldIndex(QStringLiteral("VENCIMENTO"))).toDate() == vencimento
            && lista.valueAt(linha, lista.fieldIndex(QStringLiteral("TIPORECEITA"))).toString() == QLatin1String("LOCACAO"))
            aluguel = linha;
    if (aluguel < 0) {
        ADD_FAILURE() << "o aluguel de " << vencimento.toString(Qt::ISODate).toStdString() << " não está entre os lançamentos em aberto";
        return nullptr;
    }
    // The row found in the data set is used as the grid's row too, so both must keep the same
    // order.
    celulaClicar(grade, QStringLiteral("DOCUMENTO"), aluguel);
    emit grade.doubleClicked(grade.model()->index(aluguel, grade.colunaDoCampo(QStringLiteral("DOCUMENTO"))));
    // Looked up straight after the signal, without waiting, so the editor must already be open
    // when the emit returns.
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QStringLiteral("TfrmContaReceber"));
    auto *editor = janela ? qobject_cast<TfrmContaReceber *>(janela->widget()) : nullptr;
    if (!editor)
        ADD_FAILURE() << "o lançamento do aluguel não abriu";
    return editor;
}

// The event adder the editor's "Adicionar Evento" tab opens: the type by its code, the amount, one
// instalment on the rent shown, confirmed.
void eventoAdicionar(TfrmContaReceber &editor, ScriptedPrompts &prompts, const QString &codigo, const QString &valor)
{
    // Set up before the tab is clicked, since that click brings the dialog up. The code and amount
    // are captured as copies, the prompts by reference.
    QuandoAparecer<TfrmAdicionarEvento>([&prompts, codigo, valor](TfrmAdicionarEvento &adicionar) {
        Ui::TfrmAdicionarEvento &d = adicionar.ui();
        teclar(d.txtCodigoEvento, codigo);
        digitar(d.txtValorDoc, valor);
        prompts.enqueue(PromptButton::Yes); // "Confirma o lançamento do evento ..."
        QTest::mouseClick(d.btnInserir, Qt::LeftButton);
        if (adicionar.isVisible()) { // refused: the reason is among the prompts
            ADD_FAILURE() << codigo.toStdString() << ": " << prompts.texts().join(u'|').toStdString();
            adicionar.reject();
        }
    });
    QTabWidget &paginas = *editor.ui().pcGrade;
    QTabBar &abas = *paginas.tabBar();
    // The tab is found through its page, so moving tabs around doesn't break the click.
    QTest::mouseClick(&abas, Qt::LeftButton, {}, abas.tabRect(paginas.indexOf(editor.ui().tabAdicionarEvento)).center());
}

} // namespace

void AnoAgencia::eventos(const QDate &vencimento)
{
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        if (auto *tipos = janelaAbrir<TfrmEventoLocacao>(principal, "alEventoLocacao", "TfrmEventoLocacao")) {
            tipoCadastrar(*tipos, prompts, {QStringLiteral("Reparo"), QStringLiteral("REP"), QStringLiteral("(Nenhum)"),
                                            QStringLiteral("Descontar do proprietário")});
            tipoCadastrar(*tipos, prompts, {QStringLiteral("Conta de água"), QStringLiteral("AGUA"), QStringLiteral("Cobrar do inquilino"),
                                            QStringLiteral("(Nenhum)")});
            fechar(tipos, QStringLiteral("eventos-locacao"));
        }
        // Two digits, "03" for March, so that captures from different months keep separate names.
        const QString mes = vencimento.toString(QStringLiteral("MM"));
        if (TfrmContaReceber *editor = aluguelAbrir(principal, vencimento)) {
            // The plumber's bill the agency paid for the owners, and the month's water bill it paid for the tenant.
            eventoAdicionar(*editor, prompts, QStringLiteral("REP"), QStringLiteral("300,00"));
            // Typed in lower case although the type was registered as AGUA: the lookup has to
            // accept either.
            eventoAdicionar(*editor, prompts, QStringLiteral("agua"), QStringLiteral("85,40"));
            fechar(editor, QStringLiteral("receber-eventos-") + mes);
        }
        // Looked up again because aluguelAbrir hands back only the editor. It stands outside the
        // block above so that the list is closed even when the rent wasn't found.
        if (QMdiSubWindow *abertos = MdiWindows::find(principal.area(), QStringLiteral("TfrmRecebimentoAberto")))
            fechar(abertos->widget(), QStringLiteral("receber-aberto-") + mes);
    });
}

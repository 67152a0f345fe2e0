// The queue form's roster page: the weekdays each broker is on duty and the date exceptions.
#include "client/people/GerenciamentoFilaCorretor.h"

#include "ui_GerenciamentoFilaCorretor.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"

#include <QSignalBlocker>
#include <QTimer>

// Loads, edits and saves one broker's weekly duty days and dated exceptions. RosterMostrar fills
// the broker list, then PlantaoCorretorCarregar keeps the chosen ID in m_rosterCorretorId and
// reads that broker's exceptions and weekdays. Edits stay local at first: weekday clicks set
// SemanaDiasAlterado and exceptions wait in the dataset from excecoes(). PlantaoGravarPerguntar
// then sends them to the server or cancels the exception edits, and has to run before another
// broker is loaded, because loading closes the dataset and clears the flag. The boxes are returned
// Sunday first, the order in which the arrays of seven days are indexed.
QList<QCheckBox *> TfrmGerenciamentoFilaCorretor::diasMarcar() const
{
    return {m_ui->ckbDomingo, m_ui->ckbSegunda, m_ui->ckbTerca, m_ui->ckbQuarta, m_ui->ckbQuinta, m_ui->ckbSexta, m_ui->ckbSabado};
}

// The active brokers, one item per row, so an item's index is its row.
void TfrmGerenciamentoFilaCorretor::CorretoresListar(QListWidget &lista)
{
    cdsCorretores.close();
    cdsCorretores.loadPacket(m_sm.Corretor().Corretores());
    lista.clear();
    const int nome = cdsCorretores.fieldIndex(QStringLiteral("NOMERAZAO"));
    for (int linha = 0; linha < cdsCorretores.recordCount(); ++linha) {
        auto *item = new QListWidgetItem(FilaCorretorRegras::NomeCurto(cdsCorretores.valueAt(linha, nome).toString()), &lista);
        item->setSizeHint(QSize(180, 30));
        item->setFont(QFont(QStringLiteral("Arial"), 10));
    }
}

qint32 TfrmGerenciamentoFilaCorretor::CorretorSelecionadoId(QListWidget &lista)
{
    const int linha = lista.currentRow();
    // Row -1 means nothing is selected. The 0 returned here stands for "no broker" in the methods
    // that use the ID.
    if (linha < 0 || !cdsCorretores.isActive() || linha >= cdsCorretores.recordCount())
        return 0;
    // Record numbers start at 1 and list rows at 0, so row 2 is record 3. This holds only while
    // the list still shows the rows its CorretoresListar call loaded.
    cdsCorretores.setRecNo(linha + 1);
    return cdsCorretores.value(QStringLiteral("ID")).toInt();
}

void TfrmGerenciamentoFilaCorretor::RosterMostrar()
{
    m_timer->stop();
    // Zero makes the row handler do nothing until PlantaoCorretorCarregar has stored the new
    // broker; the blocked signals below keep it from being called during the refill.
    m_rosterCorretorId = 0;
    {
        const QSignalBlocker bloqueio(m_ui->lstExcecaoCorretores);
        CorretoresListar(*m_ui->lstExcecaoCorretores);
        if (m_ui->lstExcecaoCorretores->count() > 0)
            m_ui->lstExcecaoCorretores->setCurrentRow(0);
    }
    PlantaoCorretorCarregar();
    ajudaMostrar(m_ui->imgAjudaRoster);
    m_ui->lstExcecaoCorretores->setFocus();
}

void TfrmGerenciamentoFilaCorretor::PlantaoCorretorCarregar()
{
    m_rosterCorretorId = CorretorSelecionadoId(*m_ui->lstExcecaoCorretores);
    ClientDataSet &e = excecoes();
    e.close();
    e.setParam(QStringLiteral("corretor_id"), m_rosterCorretorId);
    e.open();
    excecaoPainelMostrar(false);
    plantaoSemanaCarregar(m_rosterCorretorId);
}

void TfrmGerenciamentoFilaCorretor::plantaoSemanaCarregar(qint32 corretorId)
{
    // Without a broker the server is not asked and all seven boxes end up unticked.
    const std::array<bool, 7> plantao = corretorId > 0
                                            ? FilaCorretorRegras::SemanaLer(m_sm.Corretor().GetCorretorPlantaoDiaDaSemana(corretorId))
                                            : std::array<bool, 7>{};
    const QList<QCheckBox *> dias = diasMarcar();
    for (int i = 0; i < 7; ++i) {
        const QSignalBlocker bloqueio(dias[i]);
        dias[i]->setChecked(plantao[size_t(i)]);
    }
    SemanaDiasAlterado = false;
}

// A weekday changes only with the right to change: otherwise the box goes back.
void TfrmGerenciamentoFilaCorretor::SemanaDiaMarcar(QCheckBox *dia)
{
    if (Utils.ExistePermissao(TUtilsPermissaoTipo::uptAlteracao)) {
        SemanaDiasAlterado = true;
        return;
    }
    {
        const QSignalBlocker bloqueio(dia);
        // The clicked signal arrives after the box has toggled, so inverting it brings back the
        // state before the click.
        dia->setChecked(!dia->isChecked());
    }
    MensagemInformacao(QStringLiteral("Não há permissão para 'alteração' de registros!"));
}

void TfrmGerenciamentoFilaCorretor::plantaoSemanaGravar()
{
    std::array<bool, 7> plantao{};
    const QList<QCheckBox *> dias = diasMarcar();
    for (int i = 0; i < 7; ++i)
        plantao[size_t(i)] = dias[i]->isChecked();
    // The days go to the loaded broker, not to the list's current row: when the row handler gets
    // here, the list already points at the next broker.
    m_sm.Corretor().SetCorretorPlantaoDiaDaSemana(FilaCorretorRegras::SemanaJson(plantao), m_rosterCorretorId);
}

// "Salvar", a page tab or another broker: the loaded broker's changes are offered for saving.
void TfrmGerenciamentoFilaCorretor::PlantaoGravarPerguntar()
{
    ClientDataSet &e = excecoes();
    if ((e.isActive() && DataSetAlterado(e)) || SemanaDiasAlterado) {
        Utils.VerificaPermissao(QStringLiteral("Alteração"));
        if (MensagemSimNao(QStringLiteral("Dados incluídos ou alterados, deseja gravar?")) == PromptButton::Yes) {
            if (SemanaDiasAlterado)
                plantaoSemanaGravar();
            e.checkBrowseMode();
            Exception.DataSetTela = &e;
            Exception.Carregar();
            // A result above 0 counts as a failure. The throw skips the lines below, so
            // SemanaDiasAlterado keeps its value, and the row handler does not go on to load the
            // next broker.
            if (e.applyUpdates(0) > 0)
                throw SilentAbort();
        } else {
            e.cancel();
            e.cancelUpdates();
        }
    }
    excecaoPainelMostrar(false);
    SemanaDiasAlterado = false;
}

void TfrmGerenciamentoFilaCorretor::excecaoPainelMostrar(bool mostrar)
{
    m_ui->pnExcecao->setVisible(mostrar);
    // The grid is locked while the panel is open, so a click in it cannot move away from the
    // record being edited.
    m_ui->grdExcecoes->setEnabled(!mostrar);
}

void TfrmGerenciamentoFilaCorretor::PlantaoExcecaoNova()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    ClientDataSet &e = excecoes();
    // An exception needs an open dataset and a loaded broker, whose ID is written into the new
    // record below.
    if (!e.isActive() || m_rosterCorretorId <= 0)
        return;
    e.append();
    e.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("corretor_plantaos"))));
    e.setValue(QStringLiteral("CORRETOR_ID"), m_rosterCorretorId);
    e.setValue(QStringLiteral("EXCECAO"), QStringLiteral("Sim"));
    e.setValue(QStringLiteral("DATA"), Clock::today());
    excecaoPainelMostrar(true);
    m_ui->edtExcecaoData->setFocus();
}

void TfrmGerenciamentoFilaCorretor::ExcecaoEditar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &e = excecoes();
    if (!e.isActive() || e.isEmpty())
        return;
    excecaoPainelMostrar(true);
    e.edit();
}

void TfrmGerenciamentoFilaCorretor::ExcecaoRemover()
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    ClientDataSet &e = excecoes();
    if (e.isActive() && !e.isEmpty())
        e.deleteRecord();
}

void TfrmGerenciamentoFilaCorretor::ExcecaoInserir()
{
    m_binder->enviar();
    // Nothing is applied to the server here; the record waits for applyUpdates in
    // PlantaoGravarPerguntar.
    excecoes().checkBrowseMode();
    excecaoPainelMostrar(false);
}

void TfrmGerenciamentoFilaCorretor::ExcecaoCancelar()
{
    ClientDataSet &e = excecoes();
    e.cancel();
    e.cancelUpdates();
    excecaoPainelMostrar(false);
}

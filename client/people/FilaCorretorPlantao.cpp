// The queue form's duty board: the week's seven days with the brokers on duty, a broker dragged
// onto a day or taken off it by an exception for that date.
#include "client/people/GerenciamentoFilaCorretor.h"

#include "ui_GerenciamentoFilaCorretor.h"
#include "client/people/PlantaoDia.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <QTimer>

void TfrmGerenciamentoFilaCorretor::PlantaoMostrar()
{
    m_timer->stop();
    // Without the right to include, brokers are not dragged onto a day.
    m_ui->lstCorretores->setDragEnabled(Utils.ExistePermissao(TUtilsPermissaoTipo::uptInclusao));
    for (int dia = 0; dia < 7; ++dia)
        painelDia(dia).limpar();
    CorretoresListar(*m_ui->lstCorretores);
    SemanaPeriodoExibir();
    DiaAtualExpandir();
    ajudaMostrar(m_ui->imgAjudaPlantao);
}

void TfrmGerenciamentoFilaCorretor::SemanaDefinir(int modo)
{
    if (modo == 2)
        SemanaDias = FilaCorretorRegras::SemanaDe(Clock::today());
    else
        for (QDate &dia : SemanaDias)
            dia = dia.addDays(modo == 0 ? 7 : -7);
    for (int dia = 0; dia < 7; ++dia)
        painelDia(dia).limpar();
    SemanaPeriodoExibir();
    DiaAtualExpandir();
}

void TfrmGerenciamentoFilaCorretor::SemanaPeriodoExibir()
{
    m_ui->lblPeriodo->setText(FilaCorretorRegras::SemanaPeriodo(SemanaDias));
    for (int dia = 0; dia < 7; ++dia)
        painelDia(dia).setData(SemanaDias[size_t(dia)]);
}

// Today's weekday is the day open, whatever week the board shows.
void TfrmGerenciamentoFilaCorretor::DiaAtualExpandir()
{
    const int hoje = Clock::today().dayOfWeek() - 1;
    for (int dia = 0; dia < 7; ++dia)
        painelDia(dia).setExpandido(false);
    painelDia(hoje).setExpandido(true);
}

void TfrmGerenciamentoFilaCorretor::PlantaoDiaCarregar(int dia)
{
    PlantaoDia &painel = painelDia(dia);
    const DataPacket plantao = m_sm.Corretor().GetFilaPorDia(painel.diaSemana(), BrFormat::date(painel.data()));
    const int corretor = plantao.fieldIndex(QStringLiteral("CORRETOR_ID"));
    const int nome = plantao.fieldIndex(QStringLiteral("NOMERAZAO"));
    for (const QVariantList &linha : plantao.rows)
        painel.cartaoCriar(linha.value(corretor).toInt(), linha.value(nome).toString());
}

void TfrmGerenciamentoFilaCorretor::PlantaoDiaAtualizar(int dia)
{
    painelDia(dia).limpar();
    if (painelDia(dia).expandido())
        PlantaoDiaCarregar(dia);
}

// A broker dropped on a day: on duty that date unless he already is. An exception that took him
// off is dropped; one that puts him on is made when still needed.
void TfrmGerenciamentoFilaCorretor::PlantaoIncluir(int dia)
{
    PlantaoDia &painel = painelDia(dia);
    const qint32 corretor = CorretorSelecionadoId(*m_ui->lstCorretores);
    if (corretor <= 0)
        return;
    const QString data = BrFormat::date(painel.data());
    if (CorretorPlantaoVerificar(painel.diaSemana(), painel.data(), corretor)) {
        MensagemInformacao(QStringLiteral("Este corretor já está no plantão."));
        throw SilentAbort();
    }
    painel.limpar();
    m_sm.Corretor().PlantaoExcessaoExcluir(corretor, data);
    if (!CorretorPlantaoVerificar(painel.diaSemana(), painel.data(), corretor))
        m_sm.Corretor().PlantaoExcessaoCriar(corretor, data, QStringLiteral("Incluído no plantão."));
    if (painel.expandido())
        PlantaoDiaCarregar(dia);
}

// A broker taken off a day: an exception that put him on goes; on his roster day an exception takes
// him off.
void TfrmGerenciamentoFilaCorretor::PlantaoRetirar(int dia, qint32 corretorId)
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    PlantaoDia &painel = painelDia(dia);
    const QString data = BrFormat::date(painel.data());
    if (MensagemSimNao(QStringLiteral("Deseja remover este corretor do plantão do dia ") + data + QStringLiteral("?"), PromptIcon::Question,
                       PromptButton::No)
        != PromptButton::Yes)
        return;
    m_sm.Corretor().PlantaoExcessaoExcluir(corretorId, data);
    if (CorretorPlantaoVerificar(painel.diaSemana(), painel.data(), corretorId))
        m_sm.Corretor().PlantaoExcessaoCriar(corretorId, data, QStringLiteral("Retirado do plantão."));
    PlantaoDiaAtualizar(dia);
}

#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/people/FilaCorretorRegras.h"
#include "platform/dataset/ClientDataSet.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <memory>

class DataBinder;
class ModulosCliente;
class PlantaoDia;
class QCheckBox;
class QLabel;
class QListWidget;
class QTimer;
class TSM;

namespace Ui {
class TfrmGerenciamentoFilaCorretor;
}

// "Gerenciamento da Fila de Corretores": the walk-in queues of the brokers online and on duty today
// (refreshed every 5 s; the broker who served a customer goes to the end), the weekly duty roster
// with its date exceptions, and the week's duty board where a broker is dragged onto a day or taken
// off it. A broker is on duty on a day when exactly one of his roster's weekday and an exception on
// that date holds (the server's GetFilaPorDia).
class TfrmGerenciamentoFilaCorretor : public QWidget {
    Q_OBJECT
public:
    TfrmGerenciamentoFilaCorretor(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmGerenciamentoFilaCorretor() override;

    Ui::TfrmGerenciamentoFilaCorretor &ui() const { return *m_ui; }
    TUtils Utils;
    TException Exception;
    QTimer &timerAdministracaoCorretores() const { return *m_timer; }

    // Monday to Sunday of the week the board shows.
    FilaCorretorRegras::Semana SemanaDias;
    bool SemanaDiasAlterado = false;
    // The users of the three queue lists, in list order.
    QList<qint32> VendaLocacaoLogados, VendaLogados, LocacaoLogados;
    ClientDataSet cdsCorretores; // the active brokers of the roster and board lists
    ClientDataSet &excecoes() const;

    // Queues.
    void FilaFimEnviar(qint32 UsuarioId);
    void FilasAtualizar();
    void EnviarFinalFila(QListWidget &lista);
    void PreCadastroCriar(QListWidget &lista);
    bool CorretorPlantaoVerificar(const QString &diaSemana, const QDate &data, qint32 corretorId);

    // Roster.
    void CorretoresListar(QListWidget &lista);
    qint32 CorretorSelecionadoId(QListWidget &lista);
    void RosterMostrar();
    void PlantaoCorretorCarregar();
    void SemanaDiaMarcar(QCheckBox *dia);
    void PlantaoGravarPerguntar();
    void PlantaoExcecaoNova();
    void ExcecaoEditar();
    void ExcecaoRemover();
    void ExcecaoInserir();
    void ExcecaoCancelar();

    // Board (days 0 Monday to 6 Sunday).
    void PlantaoMostrar();
    // 0 next week, 1 previous week, 2 the current one.
    void SemanaDefinir(int modo);
    void SemanaPeriodoExibir();
    void DiaAtualExpandir();
    void PlantaoDiaCarregar(int dia);
    void PlantaoDiaAtualizar(int dia);
    void PlantaoIncluir(int dia);
    void PlantaoRetirar(int dia, qint32 corretorId);
    PlantaoDia &painelDia(int dia) const { return *m_dias[size_t(dia)]; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void paginaMostrada(int pagina);
    // The help balloon of the page of that image.
    void ajudaMostrar(QWidget *imagem);
    void plantaoSemanaCarregar(qint32 corretorId);
    void plantaoSemanaGravar();
    void excecaoPainelMostrar(bool mostrar);
    void filaMenu(QListWidget &lista, const QPoint &ponto);
    void filaPreencher(QListWidget &lista, QLabel *rodape, const DataPacket &online, const QList<const QVariantList *> &linhas,
                       QList<qint32> &logados);
    QList<QCheckBox *> diasMarcar() const; // Sunday first

    std::unique_ptr<Ui::TfrmGerenciamentoFilaCorretor> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QTimer *m_timer = nullptr;
    DataBinder *m_binder = nullptr;
    std::array<PlantaoDia *, 7> m_dias{};
    qint32 m_rosterCorretorId = 0;
    int m_paginaAnterior = 0;
    bool m_mostrado = false;
};

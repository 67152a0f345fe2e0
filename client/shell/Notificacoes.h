#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <memory>

class TSkinImage;

namespace Ui {
class TfrmNotificacoes;
}

// The pop-up of what the agency's web site received (properties and contacts waiting for review):
// one instance for the run, made with the main window, filled by the notifications poller and shown
// under the notifications button. Every way of closing it only hides it (a plain close: ignoring
// one would also refuse the application's quit). A click on a line opens the matching search on
// those arrivals.
class TfrmNotificacoes : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNotificacoes(QWidget *parent = nullptr);
    ~TfrmNotificacoes() override;

    Ui::TfrmNotificacoes &ui() const { return *m_ui; }

    // Top, then left, shown and in front.
    void NotificacaoExibir(int NotificacaoLeft, int NotificacaoTop);
    void NotificacaoImovel(bool Exibir, int Quantidade);
    void NotificacaoPreCadastro(bool Exibir, int Quantidade);
    void NenhumaExibir(bool exibir);
    void ImoveisNotificadosAbrir();
    void PreCadastrosNotificadosAbrir();

    // Where the pop-up goes: its centre under the button's (each half rounded), its top 57 px under
    // the main window's top.
    static QPoint Posicao(const QRect &botaoNaTela, int larguraPopup, int topoJanela);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmNotificacoes> m_ui;
    TSkinImage *m_fundo = nullptr;
};

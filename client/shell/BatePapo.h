#pragma once

#include "client/shell/BatePapoConversa.h"

#include <QWidget>
#include <memory>

class ModulosCliente;
class QTimer;
class TSM;

namespace Ui {
class TfrmBatePapo;
}

// "Bate-Papo": one chat room, a window of the main window's area per room. Every second it reads
// the room's new messages (the highest id read is kept, so each shows once), names the other side,
// and turns its input off once the other side left. Enter sends, Shift+Enter breaks the line; the
// message may hold 3000 characters. Closing it tells the room "<NOME> saiu da conversa." and leaves.
class TfrmBatePapo : public QWidget {
    Q_OBJECT
public:
    static constexpr int MensagemTamanhoMaximo = 3000;

    // usuarioId and usuarioNome: the user of this session (NOME of the user's row).
    TfrmBatePapo(TSM &sm, ModulosCliente &modulos, qint32 usuarioId, const QString &usuarioNome, qint32 SalaId,
                 QWidget *parent = nullptr);
    ~TfrmBatePapo() override;

    Ui::TfrmBatePapo &ui() const { return *m_ui; }
    qint32 SalaId() const { return m_salaId; }
    qint32 UltimaMensagemId() const { return m_ultimaMensagemId; }
    QTimer &TimerMensagem() const { return *m_timer; }

    // One cycle of the timer, as it runs each second.
    void TimerMensagemTimer();
    void MensagemEnviar(const QString &texto);
    void btnEnviarClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void conversaMostrar();
    void tamanhoLimitar();

    std::unique_ptr<Ui::TfrmBatePapo> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    const qint32 m_usuarioId;
    const QString m_usuarioNome;
    const qint32 m_salaId;
    qint32 m_ultimaMensagemId = 0;
    BatePapoConversa m_conversa;
    QTimer *m_timer = nullptr;
    bool m_saiu = false;
};

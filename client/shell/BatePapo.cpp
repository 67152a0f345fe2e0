/*
 * Keeps a room's window in step with the server by polling: a timer cycle fetches the rows after
 * m_ultimaMensagemId, adds them to m_conversa and renders the whole conversation again. A message
 * sent from here is not added locally; it shows when a later cycle reads it back. The timer rests
 * during each exchange with the server and starts again unless m_saiu tells that the window has
 * left the room.
 */
#include "client/shell/BatePapo.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Textos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_BatePapo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

TfrmBatePapo::TfrmBatePapo(TSM &sm, ModulosCliente &modulos, qint32 usuarioId, const QString &usuarioNome, qint32 SalaId,
                           QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmBatePapo>()), m_sm(sm), m_modulos(modulos), m_usuarioId(usuarioId),
      m_usuarioNome(usuarioNome), m_salaId(SalaId)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground); // the window's colour of its layout
    // Set before the first setHtml, since a document's default style sheet affects only HTML
    // inserted after it.
    m_ui->wbChat->document()->setDefaultStyleSheet(BatePapoConversa::estilo());
    m_ui->reMensagem->installEventFilter(this);
    connect(m_ui->reMensagem, &QPlainTextEdit::textChanged, this, [this] { tamanhoLimitar(); });
    ActionGuard::connect(m_ui->btnEnviar, [this] { btnEnviarClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QWidget::close);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { TimerMensagemTimer(); });
    m_timer->start();
    conversaMostrar();
}

TfrmBatePapo::~TfrmBatePapo() = default;

void TfrmBatePapo::TimerMensagemTimer()
{
    // The timer rests for the whole cycle, so a slow answer cannot let a second cycle read the
    // same rows and show them twice.
    m_timer->stop();
    ActionGuard::run([this] {
        // One lookup is enough: the label is never empty afterwards. If the lookup raises, it
        // stays empty and the next cycle asks again.
        if (m_ui->lblMensagemUsuario->text().isEmpty())
            m_ui->lblMensagemUsuario->setText(QStringLiteral("Conversando com ")
                                              + m_sm.Usuario().BatePapoDestinatarioNome(m_salaId, m_usuarioId));
        ClientDataSet &conversa = m_modulos.DMO().dataSet(QStringLiteral("cdsBatePapoConversa"));
        conversa.close();
        conversa.setParam(QStringLiteral("batepapo_id"), m_ultimaMensagemId);
        conversa.setParam(QStringLiteral("sala_id"), m_salaId);
        conversa.open();
        const int id = conversa.fieldIndex(QStringLiteral("id"));
        const int autor = conversa.fieldIndex(QStringLiteral("usuario_id"));
        const int mensagem = conversa.fieldIndex(QStringLiteral("mensagem"));
        const int nome = conversa.fieldIndex(QStringLiteral("nome"));
        const int quando = conversa.fieldIndex(QStringLiteral("datahora"));
        for (int linha = 0; linha < conversa.recordCount(); ++linha) {
            const QString autorNome = conversa.valueAt(linha, nome).toString();
            m_conversa.MensagemExibir(conversa.valueAt(linha, mensagem).toString(),
                                      autorNome.isEmpty() ? autorNome : NomeAbreviar(autorNome, 18));
            // Rows of this user leave the label alone; of several from the other side, the last
            // row's time stays.
            if (conversa.valueAt(linha, autor).toInt() != m_usuarioId)
                m_ui->lblMensagemStatus->setText(QStringLiteral("Última mensagem recebida à(s) ")
                                                 + conversa.valueAt(linha, quando).toDateTime().toString(QStringLiteral("hh:mm"))
                                                 + QLatin1Char('.'));
            // The maximum does not depend on the order of the rows: ids 7, 9, 8 leave 9 for the
            // next query.
            m_ultimaMensagemId = std::max(m_ultimaMensagemId, conversa.valueAt(linha, id).toInt());
        }
        // Rendering scrolls to the end, so a cycle without news skips it and leaves a user reading
        // older messages where he was.
        if (conversa.recordCount() > 0)
            conversaMostrar();
        if (m_sm.Usuario().BatePapoSalaStatus(m_usuarioId, m_salaId) == QLatin1String("Finalizada")) {
            m_ui->reMensagem->setEnabled(false);
            m_ui->btnEnviar->setEnabled(false);
        }
    });
    if (!m_saiu)
        m_timer->start();
}

void TfrmBatePapo::conversaMostrar()
{
    m_ui->wbChat->setHtml(m_conversa.html());
    QScrollBar *barra = m_ui->wbChat->verticalScrollBar();
    barra->setValue(barra->maximum());
}

void TfrmBatePapo::MensagemEnviar(const QString &texto)
{
    m_timer->stop();
    // The destructor restarts the timer even when the send raises; without it one failed message
    // would end the polling.
    struct Religar {
        TfrmBatePapo &janela;
        ~Religar()
        {
            if (!janela.m_saiu)
                janela.m_timer->start();
        }
    } religar{*this};
    m_sm.Usuario().BatePapoMensagemEnviar(texto, m_usuarioId, m_salaId);
    // Reached only after the server took the message, so a failed send keeps the typed text.
    if (m_ui->reMensagem->isEnabled()) {
        m_ui->reMensagem->clear();
        m_ui->reMensagem->setFocus();
    }
}

void TfrmBatePapo::btnEnviarClick()
{
    MensagemEnviar(m_ui->reMensagem->toPlainText());
}

void TfrmBatePapo::tamanhoLimitar()
{
    QPlainTextEdit &edicao = *m_ui->reMensagem;
    const QString texto = edicao.toPlainText();
    if (texto.size() <= MensagemTamanhoMaximo)
        return;
    // Without the blocker setPlainText would raise textChanged and enter this method again. A
    // paste that makes 3005 characters keeps the first 3000; the cursor is then moved, as
    // setPlainText puts it at the start.
    const QSignalBlocker bloqueio(&edicao);
    edicao.setPlainText(texto.left(MensagemTamanhoMaximo));
    edicao.moveCursor(QTextCursor::End);
}

bool TfrmBatePapo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->reMensagem && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (tecla->modifiers() & Qt::ShiftModifier)
                m_ui->reMensagem->insertPlainText(QStringLiteral("\n"));
            else
                ActionGuard::run([this] { btnEnviarClick(); });
            // Consumes the key, so the editor does not add a line break of its own.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmBatePapo::closeEvent(QCloseEvent *event)
{
    if (!m_saiu) {
        // The farewell goes out before the room is finished. Its send restarts the timer because
        // m_saiu is still false, hence the stop below. Leaving has a guard of its own, so a failed
        // farewell does not prevent it.
        ActionGuard::run([this] { MensagemEnviar(m_usuarioNome + QStringLiteral(" saiu da conversa.")); });
        m_saiu = true;
        m_timer->stop();
        ActionGuard::run([this] { m_sm.Usuario().BatePapoSalaFinalizar(m_salaId, m_usuarioId); });
    }
    QWidget::closeEvent(event);
}

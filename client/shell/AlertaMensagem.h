#pragma once

#include <QFrame>

class QLabel;

// A desktop alert of a scheduled message: a small window at the screen's corner with the header
// "Alerta de agendamento" and "Assunto: " + the subject over the note's text, kept until closed. A
// click on the message reports the note and closes the alert.
class AlertaMensagem : public QFrame {
    Q_OBJECT
public:
    // descricao: the note's description as stored (rich text or plain).
    AlertaMensagem(qint32 AnotacaoId, const QString &Assunto, const QString &descricao, QWidget *parent = nullptr);

    qint32 AnotacaoId() const { return m_anotacaoId; }
    QString cabecalho() const;
    QString mensagem() const;
    // The message's click.
    void mensagemClicar();

    // The plain text of a note's description.
    static QString TextoPlano(const QString &descricao);

signals:
    void mensagemClicada(qint32 AnotacaoId);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qint32 m_anotacaoId;
    QLabel *m_cabecalho = nullptr;
    QLabel *m_mensagem = nullptr;
};

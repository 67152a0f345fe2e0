#pragma once

#include <QDate>
#include <QFrame>
#include <QHash>
#include <QAbstractItemView>
#include <QPointer>

class QLabel;
class QToolButton;

// One day of the duty board: a header that expands and collapses the day, and the cards of the
// brokers on duty that day (name, and a picture that takes the broker off). A broker dragged from
// the board's broker list onto the day (or onto one of its cards) asks to be put on duty.
// Cards are kept by broker id; a rebuild frees the old ones later, never inside the event that
// asked for it.
class PlantaoDia : public QFrame {
    Q_OBJECT
public:
    // diaSemana: the roster's name of the day ("Segunda" ...); titulo: "Segunda-feira".
    PlantaoDia(const QString &diaSemana, const QString &titulo, QWidget *parent = nullptr);

    const QString &diaSemana() const { return m_diaSemana; }
    void setData(const QDate &data);
    const QDate &data() const { return m_data; }
    bool expandido() const;
    void setExpandido(bool expandido);
    // Drags are accepted from that list only.
    void setOrigem(QAbstractItemView *lista) { m_origem = lista; }

    void cartaoCriar(qint32 corretorId, const QString &nome);
    void limpar();
    // The card of a broker (nullptr when the day does not show one).
    QFrame *cartao(qint32 corretorId) const;
    QList<qint32> corretores() const { return m_cartoes.keys(); }

signals:
    void expandidoAlterado(bool expandido);
    void corretorSolto();
    void retirarPedido(qint32 corretorId);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void tituloMostrar();

    QString m_diaSemana;
    QString m_titulo;
    QDate m_data;
    QToolButton *m_cabecalho = nullptr;
    QWidget *m_conteudo = nullptr;
    QPointer<QAbstractItemView> m_origem;
    QHash<qint32, QFrame *> m_cartoes;
};

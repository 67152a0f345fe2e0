#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Enter moves to the next field of the form, as Tab does, in every control but the ones that take
// Enter themselves (memos, rich text, grids, buttons). Hooks the application's events while the
// form lives.
class EnterTabulacao : public QObject {
    Q_OBJECT
public:
    explicit EnterTabulacao(QWidget *formulario);
    ~EnterTabulacao() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> m_formulario;
};

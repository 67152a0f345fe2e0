/*
 * Filters the key presses of the whole application and, inside its form, replaces a plain Enter
 * with a Tab sent to the same control. The filter sits on qApp from construction to destruction.
 */
#include "client/forms/EnterTabulacao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

EnterTabulacao::EnterTabulacao(QWidget *formulario) : QObject(formulario), m_formulario(formulario)
{
    qApp->installEventFilter(this);
}

EnterTabulacao::~EnterTabulacao()
{
    qApp->removeEventFilter(this);
}

bool EnterTabulacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !m_formulario)
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Enter with Shift, Ctrl or
    // Alt passes through.
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *controle = qobject_cast<QWidget *>(objeto);
    if (!controle || !m_formulario->isAncestorOf(controle))
        return false;
    if (qobject_cast<QPlainTextEdit *>(controle) || qobject_cast<QTextEdit *>(controle) || qobject_cast<QAbstractItemView *>(controle)
        || qobject_cast<QAbstractButton *>(controle))
        return false;
    // An editable combo's line edit belongs to the combo: the combo moves on.
    if (auto *combo = qobject_cast<QComboBox *>(controle->parentWidget()); combo && combo->view() && combo->view()->isVisible())
        return false;
    // The Tab comes through this filter too, but fails the key test above, so there is no
    // recursion.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(controle, &tab);
    return true;
}

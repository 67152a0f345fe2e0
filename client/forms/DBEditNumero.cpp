/*
 * Switches a line edit between two forms of one number: bare digits while it has the focus,
 * punctuated text once it is left. focusInEvent strips the text and sets the length limit of the
 * kind, keyPressEvent filters what is typed, and focusOutEvent calls Sair, which lifts the limit,
 * formats, checks and may send the focus back. Both the limit and the formatting hang on EditType,
 * and for state registrations also on the state picked in SelEstado.
 */
#include "client/forms/DBEditNumero.h"

#include "common/Mensagens.h"
#include "common/NumeroDocumento.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

using namespace NumeroDocumento;

TDBEditNum::TDBEditNum(QWidget *parent) : QLineEdit(parent)
{
    // Taken from the palette once, so a later palette change does not alter the unfocused
    // background.
    ColorOnNotFocus = palette().color(QPalette::ToolTipBase);
    setFrame(true);
    cor(ColorOnNotFocus);
}

QVariant TDBEditNum::valor() const
{
    // While focused the edit shows digits only: the value is the laid-out number all the same, so a
    // visit to the field changes nothing in the record.
    const QString t = text();
    if (t.isEmpty())
        return {};
    // Only a complete number is laid out: 8 digits in a CEP edit come back punctuated, 7 come back
    // as typed.
    const qsizetype digitos = Digitos(t).size();
    switch (EditType) {
    case TEditTypes::etCGC:
        return digitos == 14 ? CNPJFormatar(t) : t;
    case TEditTypes::etCPF:
        return digitos == 11 ? CPFFormatar(t) : t;
    case TEditTypes::etCEP:
        return digitos == 8 ? CEPFormatar(t) : t;
    default:
        return t;
    }
}

void TDBEditNum::setValor(const QVariant &valor)
{
    // While focused the edit keeps showing digits only (and its length is the digits').
    // Otherwise the digits' limit is gone already: the laid-out number is longer.
    const bool digitos = hasFocus() && EditType != TEditTypes::etNormal;
    if (!digitos && EditType != TEditTypes::etNormal)
        setMaxLength(32767);
    setText(digitos ? Digitos(valor.toString()) : valor.toString());
}

QString TDBEditNum::estado() const
{
    return SelEstado ? SelEstado->currentText() : QString();
}

void TDBEditNum::cor(const QColor &cor)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, cor);
    setPalette(p);
}

void TDBEditNum::keyPressEvent(QKeyEvent *event)
{
    const int tecla = event->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter ends here without reaching QLineEdit, so returnPressed is not emitted.
        focusNextChild();
        return;
    }
    if (tecla == Qt::Key_Escape) {
        clear();
        return;
    }
    // Editing and moving keys work as usual; of the printable ones only digits reach the text.
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete || tecla == Qt::Key_Left || tecla == Qt::Key_Right
        || tecla == Qt::Key_Home || tecla == Qt::Key_End || tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab
        || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Any other key is dropped, for etNormal as well; cut and undo are not in the list above and
    // do nothing.
    const QString texto = event->text();
    if (texto.size() == 1 && texto.at(0).isDigit())
        QLineEdit::keyPressEvent(event);
}

void TDBEditNum::focusInEvent(QFocusEvent *event)
{
    cor(ColorOnFocus);
    // Read before setMaxLength, which truncates the content: a punctuated CNPJ of 18 characters
    // cut to 14 would lose its last digits.
    QString t = text();
    switch (EditType) {
    case TEditTypes::etCGC:
        setMaxLength(14);
        t = Digitos(t);
        break;
    case TEditTypes::etInsEst:
        // The limit follows the state selected when the focus arrives.
        setMaxLength(InscricaoEstadualMaximo(estado()));
        t = Digitos(t);
        break;
    case TEditTypes::etCPF:
        setMaxLength(11);
        t = Digitos(t);
        break;
    case TEditTypes::etCEP:
        setMaxLength(8);
        t = Digitos(t);
        break;
    case TEditTypes::etTel:
        setMaxLength(9);
        t = Digitos(t);
        break;
    case TEditTypes::etNormal:
        break;
    }
    // An unneeded setText would move the cursor and clear the undo history.
    if (t != text())
        setText(t);
    QLineEdit::focusInEvent(event);
}

bool TDBEditNum::Sair()
{
    cor(ColorOnNotFocus);
    // Back to QLineEdit's default limit before formatting, or the 14 of a CNPJ would cut off its
    // punctuated form.
    setMaxLength(32767);
    if (text().isEmpty())
        return true;
    // The focus change is still under way here, so the return waits for the event loop; with this
    // as context, the call is dropped if the edit is destroyed first.
    const auto voltar = [this] {
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    };
    switch (EditType) {
    case TEditTypes::etCGC:
        setText(CNPJFormatar(text()));
        if (ChecaNumero && !CNPJValido(text())) {
            MensagemInformacao(QStringLiteral("Esse não é um número válido de CNPJ.\r\nPor Favor, Verifique para continuar..."));
            m_checagem = false;
            voltar();
            return false;
        }
        m_checagem = true;
        break;
    case TEditTypes::etInsEst:
        // Only CNPJ and CPF touch m_checagem. A registration judged Invalida may be kept if the
        // user agrees, while one ForaDoFormato gets no such question.
        if (ChecaNumero) {
            const Inscricao resposta = InscricaoEstadualConsistir(text(), estado());
            if (resposta == Inscricao::Invalida) {
                if (MensagemSimNao(QStringLiteral("Essa não é uma Incrição Estadual válida para ") + estado() + QStringLiteral(".\r\nContinuar assim mesmo?"),
                                   PromptIcon::Error)
                    == PromptButton::No)
                    voltar();
            } else if (resposta == Inscricao::ForaDoFormato) {
                Prompts::error(QStringLiteral("Esse é um número inválido."));
                voltar();
            }
        }
        setText(InscricaoEstadualFormatar(text(), estado()));
        break;
    case TEditTypes::etCPF:
        setText(CPFFormatar(text()));
        if (ChecaNumero && !CPFValido(text())) {
            MensagemInformacao(QStringLiteral("Esse não é um número válido de CPF.\r\nPor Favor, Verifique para continuar..."));
            m_checagem = false;
            voltar();
            return false;
        }
        m_checagem = true;
        break;
    case TEditTypes::etCEP:
        setText(CEPFormatar(text()));
        break;
    case TEditTypes::etTel:
        setText(TelefoneFormatar(text()));
        break;
    case TEditTypes::etNormal:
        break;
    }
    return true;
}

void TDBEditNum::focusOutEvent(QFocusEvent *event)
{
    // The check's message box takes the focus too: leaving once is enough.
    if (!m_saindo) {
        m_saindo = true;
        Sair();
        m_saindo = false;
    }
    QLineEdit::focusOutEvent(event);
}

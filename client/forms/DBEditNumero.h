#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class QComboBox;

enum class TEditTypes { etCGC, etInsEst, etCPF, etCEP, etTel, etNormal };

// The document-number edit of the person and company screens: digits only while focused; on
// leaving, the number is checked (CNPJ and CPF by their check digits, the state registration by
// its state's rules) and shown with the punctuation of its kind. A failed CNPJ or CPF keeps the
// focus and clears the check flag the record controller reads before saving. Bound like the other
// data-aware widgets through "campo" (user property "valor": the CNPJ, CPF or CEP laid out, whether
// or not the edit is focused; other kinds as shown).
class TDBEditNum : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
    Q_PROPERTY(int tipo READ tipo WRITE setTipo)
    Q_PROPERTY(bool ChecaNumero MEMBER ChecaNumero)
public:
    explicit TDBEditNum(QWidget *parent = nullptr);

    QColor ColorOnFocus = Qt::white;
    QColor ColorOnNotFocus;
    QPointer<QComboBox> SelEstado;
    TEditTypes EditType = TEditTypes::etNormal;
    bool ChecaNumero = true;

    // False after a failed CNPJ or CPF check, until the next passed one.
    bool Checagem() const { return m_checagem; }

    QVariant valor() const;
    void setValor(const QVariant &valor);
    int tipo() const { return int(EditType); }
    void setTipo(int tipo) { EditType = TEditTypes(tipo); }

    // What leaving the control does (also called by focusOutEvent); false when the focus must stay.
    bool Sair();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void cor(const QColor &cor);
    QString estado() const;
    bool m_checagem = true;
    bool m_saindo = false;
};

// The postal-code edit: a document edit of kind CEP.
class TDBEditCep : public TDBEditNum {
    Q_OBJECT
public:
    explicit TDBEditCep(QWidget *parent = nullptr) : TDBEditNum(parent) { EditType = TEditTypes::etCEP; }
};

#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>

#include "platform/dataset/ClientDataSet.h"

// The data-aware widgets the forms place in Designer (promoted from the Qt widget each extends) and
// the binder maps to a field through the dynamic property "campo". Each exposes the field's value
// as its user property "valor": what the binder reads from and writes to the data set. An empty
// entry is a null value. Amounts and dates are shown and read in Brazilian Portuguese whatever the
// machine's locale.

// Plain text.
class DbEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbEdit(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
};

// Several lines of text.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbMemo(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
};

// A number with the decimals given ("casas", 0 by default): "1.234" or "1.234,5678"; without
// "agrupar" (a year, a code) no thousands dot: "2016". What is not a number reads as null.
class DbNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
    Q_PROPERTY(int casas READ casas WRITE setCasas)
    Q_PROPERTY(bool agrupar READ agrupar WRITE setAgrupar)
public:
    explicit DbNumberEdit(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
    int casas() const { return m_casas; }
    void setCasas(int casas) { m_casas = casas; }
    bool agrupar() const { return m_agrupar; }
    void setAgrupar(bool agrupar) { m_agrupar = agrupar; }

protected:
    int m_casas = 0;
    bool m_agrupar = true;
};

// An amount of money, "1.234,56"; the value is a Currency.
class DbCurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbCurrencyEdit(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
};

// A date typed as dd/mm/aaaa; an incomplete or impossible date reads as null.
class DbDateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbDateEdit(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
};

// A "Sim"/"Não" column as a check box; any other stored text shows unticked. Columns of two other
// texts ("J"/"F", "Fornecedor"/"Cliente") name them in "marcado" and "desmarcado".
class DbCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
    Q_PROPERTY(QString marcado MEMBER m_marcado)
    Q_PROPERTY(QString desmarcado MEMBER m_desmarcado)
public:
    explicit DbCheckBox(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);

private:
    QString m_marcado = QStringLiteral("Sim");
    QString m_desmarcado = QStringLiteral("Não");
};

// A text column chosen from the box's entries (or typed, when the box is editable); an empty box is
// a null value.
class DbComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbComboBox(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
};

// A key field chosen by a text of another data set (the list): the list's rows show
// "campoLista" and give "chaveLista" as the value.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
    Q_PROPERTY(QString chaveLista READ chaveLista WRITE setChaveLista)
    Q_PROPERTY(QString campoLista READ campoLista WRITE setCampoLista)
public:
    explicit DbLookupCombo(QWidget *parent = nullptr);
    QVariant valor() const;
    void setValor(const QVariant &valor);
    QString chaveLista() const { return m_chave; }
    void setChaveLista(const QString &campo) { m_chave = campo; }
    QString campoLista() const { return m_campo; }
    void setCampoLista(const QString &campo) { m_campo = campo; }
    // Fills the entries from the list's rows (again whenever the list changes as a whole).
    void setLista(ClientDataSet *lista);

private:
    void preencher();
    QVariant m_valor;
    QPointer<ClientDataSet> m_lista;
    QString m_chave = QStringLiteral("ID");
    QString m_campo;
};

// A picture kept in a blob field; an empty field shows nothing. The value is the stored bytes.
class DbImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valor WRITE setValor USER true)
public:
    explicit DbImage(QWidget *parent = nullptr);
    QVariant valor() const { return m_bytes.isEmpty() ? QVariant() : QVariant(m_bytes); }
    void setValor(const QVariant &valor);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void mostrar();
    QByteArray m_bytes;
    QPixmap m_imagem;
};

/*
 * Converts between stored field values and what the input widgets show. In each widget setValor()
 * turns a variant into text, a tick, a selection or a picture, and valor() gives the variant back;
 * in the text boxes, empty or unreadable input becomes an invalid QVariant, which stands for null.
 * DbLookupCombo and DbImage also keep the value they were given, because the screen alone cannot
 * always return it.
 */
#include "platform/ui/DataWidgets.h"

#include <algorithm>

#include "platform/core/BrFormat.h"
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>

namespace {

// An emptied box thus yields null and not an empty string, so the two do not mix in a column.
QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent) {}

QVariant DbEdit::valor() const
{
    // A masked box nothing was typed in holds only the mask's separators ("() -"): empty.
    const QString t = text();
    if (!inputMask().isEmpty() && std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return {};
    return textoOuNulo(t);
}

void DbEdit::setValor(const QVariant &valor)
{
    setText(valor.toString());
}

DbMemo::DbMemo(QWidget *parent) : QPlainTextEdit(parent) {}

QVariant DbMemo::valor() const
{
    return textoOuNulo(toPlainText());
}

void DbMemo::setValor(const QVariant &valor)
{
    setPlainText(valor.toString());
}

DbNumberEdit::DbNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QVariant DbNumberEdit::valor() const
{
    const std::optional<double> numero = BrFormat::parseNumber(text().trimmed());
    if (!numero)
        return {};
    // Without decimals the value is a whole number, rounded half away from zero: "12,6" gives 13.
    // With decimals the number is returned as typed, not cut to m_casas.
    if (m_casas == 0)
        return QVariant(qint64(std::llround(*numero)));
    return *numero;
}

void DbNumberEdit::setValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull()) {
        clear();
        return;
    }
    // Currency is a custom type inside the variant, so it is unpacked by its own type and not left
    // to the general conversion.
    const double numero = valor.metaType() == QMetaType::fromType<Currency>() ? valor.value<Currency>().toDouble()
                                                                              : valor.toDouble();
    // With two decimals 1234.5 shows as "1.234,50" when grouped and "1234,50" when not. The
    // ungrouped branch swaps the point for a comma so that valor() can read the text back.
    setText(m_agrupar ? BrFormat::number(numero, m_casas) : QString::number(numero, 'f', m_casas).replace(QLatin1Char('.'), QLatin1Char(',')));
}

DbCurrencyEdit::DbCurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QVariant DbCurrencyEdit::valor() const
{
    const std::optional<Currency> valor = Currency::fromBrText(text().trimmed());
    return valor ? QVariant::fromValue(*valor) : QVariant();
}

void DbCurrencyEdit::setValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull()) {
        // An amount only shown reads as an amount ("Tarifa bancária" 0,00); an editable one stays
        // empty, so that nothing is written back where nothing was typed.
        if (isReadOnly())
            setText(Currency().toBrText(2));
        else
            clear();
        return;
    }
    // Text is taken in invariant form, with a point for the decimals, as opposed to the Brazilian
    // form valor() reads from the box. Text that does not convert leaves the box empty.
    std::optional<Currency> c;
    if (valor.metaType() == QMetaType::fromType<Currency>())
        c = valor.value<Currency>();
    else if (valor.metaType().id() == QMetaType::QString)
        c = Currency::fromInvariantText(valor.toString());
    else
        c = Currency::fromDouble(valor.toDouble());
    setText(c ? c->toBrText(2) : QString());
}

DbDateEdit::DbDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QVariant DbDateEdit::valor() const
{
    // The underscore is the mask's blank character; it is removed so that positions not filled in
    // do not reach the parser.
    const std::optional<QDate> data = BrFormat::parseDate(text().remove(QLatin1Char('_')));
    return data && data->isValid() ? QVariant(*data) : QVariant();
}

void DbDateEdit::setValor(const QVariant &valor)
{
    // The time of a date-and-time value is dropped here, so valor() returns a plain date
    // afterwards.
    const QDate data = valor.metaType().id() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
    setText(data.isValid() ? BrFormat::date(data) : QString());
}

DbCheckBox::DbCheckBox(QWidget *parent) : QCheckBox(parent) {}

QVariant DbCheckBox::valor() const
{
    // The box has two states only, so the result is one of the two texts and never null, even
    // after a null was shown.
    return isChecked() ? m_marcado : m_desmarcado;
}

void DbCheckBox::setValor(const QVariant &valor)
{
    setChecked(valor.toString() == m_marcado);
}

DbComboBox::DbComboBox(QWidget *parent) : QComboBox(parent) {}

QVariant DbComboBox::valor() const
{
    // When m_valores has entries, the value is taken from it by position and the shown text plays
    // no part; the two must therefore be in the same order.
    if (!m_valores.isEmpty())
        return currentIndex() >= 0 && currentIndex() < m_valores.size() ? QVariant(m_valores[currentIndex()]) : QVariant();
    const QString texto = currentText();
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

void DbComboBox::setValor(const QVariant &valor)
{
    const QString texto = valor.isValid() ? valor.toString() : QString();
    if (!m_valores.isEmpty()) {
        setCurrentIndex(texto.isEmpty() ? -1 : int(m_valores.indexOf(texto)));
        return;
    }
    int indice = texto.isEmpty() ? -1 : findText(texto);
    // A stored text the entries lack is kept as an entry: leaving the box must not erase it.
    if (indice < 0 && !texto.isEmpty()) {
        addItem(texto);
        indice = count() - 1;
    }
    setCurrentIndex(indice);
    // An editable box holds its text in a line edit of its own, so the text is emptied explicitly
    // when no entry is selected.
    if (isEditable() && indice < 0)
        setEditText(QString());
}

DbLookupCombo::DbLookupCombo(QWidget *parent) : QComboBox(parent) {}

// A key the list does not hold (yet) stays the value: showing it must not change the record.
QVariant DbLookupCombo::valor() const
{
    return currentIndex() < 0 ? m_valor : currentData();
}

void DbLookupCombo::setValor(const QVariant &valor)
{
    // Kept apart from the selection: when findData() finds no such key the index is -1, and
    // valor() falls back to this.
    m_valor = valor;
    setCurrentIndex(valor.isValid() ? findData(valor) : -1);
}

// "chaveLista" and "campoLista" should be set before this call, because their setters do not fill
// the box again.
void DbLookupCombo::setLista(ClientDataSet *lista)
{
    if (m_lista)
        disconnect(m_lista, nullptr, this, nullptr);
    m_lista = lista;
    if (lista)
        connect(lista, &ClientDataSet::rowsReset, this, &DbLookupCombo::preencher);
    preencher();
}

void DbLookupCombo::preencher()
{
    // Read before clear(), which drops the entries and with them the selected key.
    const QVariant atual = valor();
    clear();
    if (!m_lista || !m_lista->isActive())
        return;
    const int chave = m_lista->fieldIndex(m_chave);
    const int campo = m_lista->fieldIndex(m_campo);
    if (chave < 0 || campo < 0)
        return;
    for (int linha = 0; linha < m_lista->recordCount(); ++linha)
        addItem(m_lista->valueAt(linha, campo).toString(), m_lista->valueAt(linha, chave));
    // Qt selects the first entry added to an empty box by itself, so the former value has to be
    // put back after filling, or the box would show a key the record does not have.
    setValor(atual);
}

DbImage::DbImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // A label with a pixmap otherwise takes the picture's size as its minimum and could not be
    // made smaller again by its layout.
    setMinimumSize(1, 1);
}

void DbImage::setValor(const QVariant &valor)
{
    // The raw bytes are kept beside the decoded picture, so valor() returns exactly what was
    // stored, even if the bytes cannot be decoded and nothing is shown.
    m_bytes = valor.toByteArray();
    m_imagem = QPixmap();
    if (!m_bytes.isEmpty())
        m_imagem.loadFromData(m_bytes);
    mostrar();
}

void DbImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    mostrar();
}

// Each scaling starts from the full picture in m_imagem, so repeated resizing does not add up
// losses. A 400 x 200 picture in a 100 x 100 label is drawn at 100 x 50.
void DbImage::mostrar()
{
    if (m_imagem.isNull())
        clear();
    else
        setPixmap(m_imagem.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

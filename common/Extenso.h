#pragma once

#include <QDate>
#include <QString>

// Amounts and dates written in Portuguese words for receipts, promissory notes and contracts
// ("oitenta e três reais e trinta e três centavos", "São Paulo, 01 de Junho de 2007"). All the work
// happens when a property is set, as the documents expect: set Numero, read ExtensoValor.
class TExtenso {
public:
    QString Moeda() const { return m_moeda; }
    QString PluralMoeda() const { return m_pluralMoeda; }
    QString Fracao() const { return m_fracao; }
    QString PluralFracao() const { return m_pluralFracao; }
    // Changing a name writes the current Numero again with it.
    void setMoeda(const QString &valor);
    void setPluralMoeda(const QString &valor);
    void setFracao(const QString &valor);
    void setPluralFracao(const QString &valor);

    // The amount as text with a decimal comma ("83,33"). A text that is not a non-negative number
    // changes nothing; zero empties ExtensoValor and keeps the previous Numero.
    QString Numero() const { return m_numero; }
    void setNumero(const QString &valor);
    QString ExtensoValor() const { return m_extensoValor; }
    void setExtensoValor(const QString &valor) { m_extensoValor = valor; }

    QString Cidade() const { return m_cidade; }
    void setCidade(const QString &valor);
    QDate Data() const { return m_data; }
    void setData(const QDate &valor);
    QString ExtensoData() const { return m_extensoData; }
    void setExtensoData(const QString &valor) { m_extensoData = valor; }

    bool ExibirMoeda() const { return m_exibirMoeda; }
    void setExibirMoeda(bool valor) { m_exibirMoeda = valor; }
    bool ExibirDiaExtensoData() const { return m_exibirDiaExtensoData; }
    void setExibirDiaExtensoData(bool valor) { m_exibirDiaExtensoData = valor; }

    // "São Paulo, 01 de Junho de 2007" with the day shown, else "Junho de 2007"; no date gives an
    // empty text.
    QString DataExtenso(const QString &pCidade, const QDate &Data) const;

private:
    QString m_moeda = QStringLiteral("real");
    QString m_pluralMoeda = QStringLiteral("reais");
    QString m_fracao = QStringLiteral("centavo");
    QString m_pluralFracao = QStringLiteral("centavos");
    QString m_numero = QStringLiteral("0,00");
    QString m_extensoValor;
    QString m_cidade;
    QDate m_data;
    QString m_extensoData;
    bool m_exibirMoeda = false;
    bool m_exibirDiaExtensoData = false;
};

/*
 * Turns an amount into Portuguese words by rounding it to whole cents, splitting it into reais and
 * cents and spelling the digits in groups of three. The helpers work on digit strings and return
 * words that end in a blank, or nothing for zeros, so the callers can simply join them. The
 * setters store their value and rebuild the finished text at once, but the two display flags
 * rebuild nothing and must be set before the number or date they affect.
 */
#include "common/Extenso.h"

#include "common/Acentos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/DecimalRounding.h"

namespace {

// Every word ends with one blank, so words join by plain concatenation.
const char *const Unidades[10] = {"", "um ", "dois ", "três ", "quatro ", "cinco ", "seis ", "sete ", "oito ", "nove "};
const char *const Dezenas[10] = {"", "dez ", "vinte ", "trinta ", "quarenta ", "cinqüenta ", "sessenta ", "setenta ",
                                 "oitenta ", "noventa "};
// "cem " serves for exactly 100; Grupo writes 101 to 199 with "cento e ".
const char *const Centenas[10] = {"", "cem ", "duzentos ", "trezentos ", "quatrocentos ", "quinhentos ", "seiscentos ",
                                  "setecentos ", "oitocentos ", "novecentos "};
// Indexed by the second digit, for 10 to 19.
const char *const DezADezenove[10] = {"dez ", "onze ", "doze ", "treze ", "quatorze ", "quinze ", "dezesseis ",
                                      "dezessete ", "dezoito ", "dezenove "};

int Digito(QStringView s, qsizetype i)
{
    return s[i].digitValue();
}

// Two digits.
QString Dezena(QStringView s)
{
    // "21" gives "vinte e um ", "05" gives "cinco " and "00" an empty text through the empty first
    // entries.
    const int t = Digito(s, 0);
    const int u = Digito(s, 1);
    if (t == 1)
        return QString::fromUtf8(DezADezenove[u]);
    if (u == 0)
        return QString::fromUtf8(Dezenas[t]);
    if (t == 0)
        return QString::fromUtf8(Unidades[u]);
    return QString::fromUtf8(Dezenas[t]) + QStringLiteral("e ") + QString::fromUtf8(Unidades[u]);
}

// One to three digits.
QString Grupo(QStringView s)
{
    if (s.size() == 1)
        return QString::fromUtf8(Unidades[Digito(s, 0)]);
    if (s.size() == 2)
        return Dezena(s);
    const int h = Digito(s, 0);
    // A zero hundreds digit still writes the "e " before the tens: "045" gives "e quarenta e cinco
    // ", so 1045 reads "um mil e quarenta e cinco ".
    const QStringView tu = s.sliced(1);
    if (tu == u"00")
        return QString::fromUtf8(Centenas[h]);
    if (h == 1)
        return QStringLiteral("cento e ") + Dezena(tu);
    return QString::fromUtf8(Centenas[h]) + QStringLiteral("e ") + Dezena(tu);
}

bool SoZeros(QStringView s)
{
    for (const QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

// Four to nine digits.
QString Milhares(QStringView s)
{
    const qsizetype n = s.size();
    // Splits off the last three digits: "12345" becomes "12" and "345". The thousands can be all
    // zeros only when called for the rest of a number in the millions, and then "mil" is left out:
    // 1000500 gives "um milhão quinhentos ".
    if (n <= 6) {
        const QStringView milhares = s.first(n - 3);
        const QString resto = Grupo(s.sliced(n - 3));
        return SoZeros(milhares) ? resto : Grupo(milhares) + QStringLiteral("mil ") + resto;
    }
    // The remaining six digits keep their leading zeros, so the recursive call ends in the branch
    // above.
    const QStringView milhoes = s.first(n - 6);
    const QString nome = milhoes == u"1" ? QStringLiteral("milhão ") : QStringLiteral("milhões ");
    return Grupo(milhoes) + nome + Milhares(s.sliced(n - 6));
}

} // namespace

void TExtenso::setMoeda(const QString &valor)
{
    m_moeda = valor;
    // Runs the amount through again, which also replaces a text placed by setExtensoValor.
    setNumero(m_numero);
}

void TExtenso::setPluralMoeda(const QString &valor)
{
    m_pluralMoeda = valor;
    setNumero(m_numero);
}

void TExtenso::setFracao(const QString &valor)
{
    m_fracao = valor;
    setNumero(m_numero);
}

void TExtenso::setPluralFracao(const QString &valor)
{
    m_pluralFracao = valor;
    setNumero(m_numero);
}

void TExtenso::setNumero(const QString &valor)
{
    // From here on the amount is a whole number of cents, so the split into reais and cents is
    // exact.
    const std::optional<double> numero = BrFormat::parseNumber(valor);
    qint64 centavos = 0;
    // A negative amount has no words here; writing its absolute value would misstate it.
    if (!numero || !roundToScaled(*numero, 2, centavos) || centavos < 0)
        return;
    if (centavos == 0) {
        m_extensoValor.clear();
        return;
    }
    // 1005 cents become "10" and "05"; the cents need their leading zero because Dezena reads two
    // digits.
    const QString inteiro = QString::number(centavos / 100);
    const QString fracao = QString::number(centavos % 100).rightJustified(2, u'0');
    const QString v = inteiro + u',' + fracao;
    // The normalized text is kept so that a later change of a currency name can write the words
    // again.
    m_numero = v;

    // Ten digits or more are beyond the words; the figures are written as they are.
    if (inteiro.size() >= 10) {
        m_extensoValor = v;
        return;
    }
    // Zero reais give an empty text, leaving the cents to start the phrase.
    QString texto = inteiro.size() <= 3 ? Grupo(inteiro) : Milhares(inteiro);
    const qint64 reais = centavos / 100;
    if (m_exibirMoeda && reais > 1)
        texto += m_pluralMoeda + u' ';
    else if (m_exibirMoeda && reais == 1)
        texto += m_moeda + u' ';

    if (fracao != u"00") {
        const bool umCentavo = fracao == u"01";
        // 2,01 ends in "e um centavo" and 2,33 in "e trinta e três centavos"; without the currency
        // shown, the fraction name is left out after reais.
        if (reais != 0) {
            texto += umCentavo ? QStringLiteral("e um ") : QStringLiteral("e ") + Dezena(fracao);
            if (m_exibirMoeda)
                texto += umCentavo ? m_fracao : m_pluralFracao;
        } else {
            // Cents alone always carry the fraction name.
            texto += umCentavo ? QStringLiteral("um ") + m_fracao : Dezena(fracao) + m_pluralFracao;
        }
    }

    // Only a final blank goes; with cents alone the text ends in the fraction name, which stays whole.
    const bool tiraBranco = m_exibirMoeda || m_fracao == u"centavo"
                            || (texto.size() >= 2 && texto.at(texto.size() - 2) == u's');
    // With the currency hidden and a fraction name other than "centavo", the blank goes only after
    // an "s": "dois " loses it, "dez " keeps it.
    if (tiraBranco && texto.endsWith(u' '))
        texto.chop(1);
    m_extensoValor = texto;
}

void TExtenso::setCidade(const QString &valor)
{
    // An unchanged city returns before the rebuild, so a text given through setExtensoData stays,
    // and so does one written under the earlier day flag.
    if (valor == m_cidade)
        return;
    m_cidade = valor;
    m_extensoData = DataExtenso(m_cidade, m_data);
}

void TExtenso::setData(const QDate &valor)
{
    if (valor == m_data)
        return;
    m_data = valor;
    m_extensoData = DataExtenso(m_cidade, m_data);
}

QString TExtenso::DataExtenso(const QString &pCidade, const QDate &Data) const
{
    if (!Data.isValid())
        return {};
    const QString mesAno = PrimeiraMaiuscula(BrFormat::monthName(Data.month())) + QStringLiteral(" de ")
                           + QString::number(Data.year());
    // Without the day the city is left out as well.
    if (!m_exibirDiaExtensoData)
        return mesAno;
    QString texto = QString::number(Data.day()).rightJustified(2, u'0') + QStringLiteral(" de ") + mesAno;
    // The trimmed city serves only for the test; the text gets it as given.
    if (!pCidade.trimmed().isEmpty())
        texto = pCidade + QStringLiteral(", ") + texto;
    return texto;
}

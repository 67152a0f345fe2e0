/*
 * Checks and lays out Brazilian document numbers. For a state registration,
 * InscricaoEstadualConsistir strips the separators, finds the state's rule in a table of functions
 * and hands it the bare digits. The rule answers ForaDoFormato for a wrong length or prefix before
 * it reads digits by position, then compares the computed check digits with the typed ones. The
 * state rules and the CPF share somaPonderada, a weighted digit sum, and differ in the weights and
 * in how the remainder becomes a digit. Formatting is separate and validates nothing: it pours
 * digits into a mask.
 */
#include "common/NumeroDocumento.h"

#include <QHash>
#include <QList>

namespace NumeroDocumento {

namespace {

// A character that is not a digit gives -1, which would quietly lower a sum, so the public checks
// filter the text before they get here.
int digito(QChar c)
{
    return c.digitValue();
}

// Sum of the digits of the text weighted by the weights, position by position.
int somaPonderada(const QString &digitos, const QList<int> &pesos)
{
    // The number of weights, not the length of the text, decides how many digits count, and this
    // is how trailing check digits stay out. The text must be at least that long. Weights 3 and 2
    // over 471 give 4*3 + 7*2 = 26 and leave the 1 out.
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += digito(digitos.at(i)) * pesos.at(i);
    return soma;
}

// Both ends are included: decrescentes(9, 2) gives eight weights, one for each digit before the
// check digit of a nine-digit number.
QList<int> decrescentes(int de, int ate)
{
    QList<int> pesos;
    for (int p = de; p >= ate; --p)
        pesos.append(p);
    return pesos;
}

// The most common rule: 11 minus the remainder, 10 and 11 giving 0.
int onzeMenosResto(int soma)
{
    // Remainders 0 to 10 give 11 down to 1, so just 11 and 10 need folding. Sum 24 leaves 2 and
    // gives 9; sum 23 leaves 1, gives 10 and so becomes 0.
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

bool confere(const QString &d, int posicao, int dv)
{
    return digito(d.at(posicao)) == dv;
}

Inscricao resultado(bool valida)
{
    return valida ? Inscricao::Valida : Inscricao::Invalida;
}

// 9 digits, weights 9..2, 11 minus the remainder.
Inscricao modulo11Simples(const QString &d, const QStringList &prefixos = {})
{
    if (d.size() != 9)
        return Inscricao::ForaDoFormato;
    for (const QString &p : prefixos)
        if (d.startsWith(p))
            return resultado(confere(d, 8, onzeMenosResto(somaPonderada(d, decrescentes(9, 2)))));
    // With prefixes given, this point is reached when none of them matched. An empty list means
    // that the rule accepts any prefix.
    if (!prefixos.isEmpty())
        return Inscricao::ForaDoFormato;
    return resultado(confere(d, 8, onzeMenosResto(somaPonderada(d, decrescentes(9, 2)))));
}

Inscricao AC(const QString &d)
{
    if (d.size() != 13 || !d.startsWith(QLatin1String("01")))
        return Inscricao::ForaDoFormato;
    const int d1 = onzeMenosResto(somaPonderada(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Twelve weights, so this sum includes the typed digit at index 11 rather than d1. The two are
    // equal whenever the result is Valida, since that digit must match as well.
    const int d2 = onzeMenosResto(somaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return resultado(confere(d, 11, d1) && confere(d, 12, d2));
}

Inscricao AL(const QString &d)
{
    if (d.size() != 9 || !d.startsWith(QLatin1String("24")))
        return Inscricao::ForaDoFormato;
    // Multiplying by 10 before taking the remainder gives the same digit as 11 minus the
    // remainder, because 10 is -1 modulo 11: sum 24 gives 240 % 11 = 9. Just the result 10 has to
    // be folded to 0.
    const int dv = somaPonderada(d, decrescentes(9, 2)) * 10 % 11;
    return resultado(confere(d, 8, dv == 10 ? 0 : dv));
}

Inscricao AP(const QString &d)
{
    if (d.size() != 9 || !d.startsWith(QLatin1String("03")))
        return Inscricao::ForaDoFormato;
    const qint64 numero = d.left(8).toLongLong();
    // The number without its check digit chooses two adjustments: p is added to the weighted sum,
    // and dd replaces a result of 11. Outside both ranges they stay 0.
    int p = 0, dd = 0;
    if (numero >= 3000001 && numero <= 3017000) {
        p = 5;
    } else if (numero >= 3017001 && numero <= 3019022) {
        p = 9;
        dd = 1;
    }
    // For 03000001, in the first range, the sum is 24 + 2 and p is 5: 31 leaves 9, so the check
    // digit is 2.
    int dv = 11 - (p + somaPonderada(d, decrescentes(9, 2))) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dd;
    return resultado(confere(d, 8, dv));
}

Inscricao AM(const QString &d)
{
    if (d.size() != 9)
        return Inscricao::ForaDoFormato;
    const int soma = somaPonderada(d, decrescentes(9, 2));
    int dv = 0;
    // A sum below 11 is subtracted directly, so nine zeros give 11, which no digit equals, and
    // come out as Invalida. From 11 up, remainders 0 and 1 leave dv at 0.
    if (soma < 11)
        dv = 11 - soma;
    else if (soma % 11 > 1)
        dv = 11 - soma % 11;
    return resultado(confere(d, 8, dv));
}

// Two check digits, the last computed first; modulo 10 or 11 chosen by the digit that follows the
// first for 9-digit numbers (the first for 8-digit ones).
Inscricao BA(const QString &d)
{
    if (d.size() != 8 && d.size() != 9)
        return Inscricao::ForaDoFormato;
    const int base = d.size() - 2;
    const int seletor = digito(d.at(d.size() == 8 ? 0 : 1));
    const bool modulo10 = seletor != 6 && seletor != 7 && seletor != 9;
    const auto dv = [modulo10](int soma) {
        if (modulo10)
            return (10 - soma % 10) % 10;
        return soma % 11 <= 1 ? 0 : 11 - soma % 11;
    };
    // The last digit covers the base alone, and the first check digit then covers the base
    // followed by that last digit. Base 100000 sums 7, so the last digit is 3; 1000003 sums 8 + 6
    // = 14, which gives 6, and the whole number is 10000063.
    const int segundo = dv(somaPonderada(d, decrescentes(base + 1, 2)));
    QString comSegundo = d.left(base) + QString::number(segundo);
    const int primeiro = dv(somaPonderada(comSegundo, decrescentes(base + 2, 2)));
    return resultado(confere(d, base, primeiro) && confere(d, base + 1, segundo));
}

Inscricao DF(const QString &d)
{
    if (d.size() != 13 || !d.startsWith(QLatin1String("07")))
        return Inscricao::ForaDoFormato;
    // The weights are those of AC, but written out again, so a change to one rule does not reach
    // the other.
    const int d1 = onzeMenosResto(somaPonderada(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = onzeMenosResto(somaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return resultado(confere(d, 11, d1) && confere(d, 12, d2));
}

Inscricao GO(const QString &d)
{
    if (d.size() != 9)
        return Inscricao::ForaDoFormato;
    const int prefixo = d.left(2).toInt();
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29))
        return Inscricao::ForaDoFormato;
    const qint64 numero = d.left(8).toLongLong();
    // This one number is accepted with either 0 or 1, so it has to be settled before the general
    // calculation, which yields a single digit.
    if (numero == 11094402)
        return resultado(d.at(8) == QLatin1Char('0') || d.at(8) == QLatin1Char('1'));
    const int resto = somaPonderada(d, decrescentes(9, 2)) % 11;
    int dv = 11 - resto;
    // Remainder 1 would give 10, which is no digit: it becomes 1 inside the range below and 0
    // outside it.
    if (resto == 0)
        dv = 0;
    else if (resto == 1)
        dv = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    return resultado(confere(d, 8, dv));
}

Inscricao MG(const QString &d)
{
    if (d.size() != 13)
        return Inscricao::ForaDoFormato;
    // First digit: a zero after the municipality code, weights 1 and 2 in turn, digits of the products summed.
    const QString comZero = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < comZero.size(); ++i) {
        const int produto = digito(comZero.at(i)) * (i % 2 == 0 ? 1 : 2);
        // A product is at most 18, so tens plus units is its digit sum: 7 * 2 = 14 adds 5.
        soma += produto / 10 + produto % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of 10.
    const int d1 = (10 - soma % 10) % 10;
    // This sum goes back to the original text without the inserted zero, and its twelfth weight
    // takes in the typed first check digit.
    const int resto = somaPonderada(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int d2 = resto <= 1 ? 0 : 11 - resto;
    return resultado(confere(d, 11, d1) && confere(d, 12, d2));
}

Inscricao MS(const QString &d)
{
    if (d.size() != 9 || !(d.startsWith(QLatin1String("28")) || d.startsWith(QLatin1String("50"))))
        return Inscricao::ForaDoFormato;
    const int resto = somaPonderada(d, decrescentes(9, 2)) % 11;
    int dv = resto == 0 ? 0 : 11 - resto;
    if (dv > 9)
        dv = 0;
    return resultado(confere(d, 8, dv));
}

Inscricao MT(const QString &d)
{
    if (d.size() != 11)
        return Inscricao::ForaDoFormato;
    const int resto = somaPonderada(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return resultado(confere(d, 10, resto <= 1 ? 0 : 11 - resto));
}

Inscricao PE(const QString &d)
{
    // The length alone selects the rule: nine digits end in two check digits, fourteen in one.
    if (d.size() == 9) {
        const auto dv = [](int soma) { return soma % 11 <= 1 ? 0 : 11 - soma % 11; };
        return resultado(confere(d, 7, dv(somaPonderada(d, decrescentes(8, 2))))
                         && confere(d, 8, dv(somaPonderada(d, decrescentes(9, 2)))));
    }
    if (d.size() == 14) {
        int dv = 11 - somaPonderada(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Results 10 and 11 become 0 and 1 here, whereas onzeMenosResto folds both to 0, so the
        // two are not interchangeable.
        if (dv > 9)
            dv -= 10;
        return resultado(confere(d, 13, dv));
    }
    return Inscricao::ForaDoFormato;
}

Inscricao PR(const QString &d)
{
    if (d.size() != 10)
        return Inscricao::ForaDoFormato;
    const auto dv = [](int soma) { return soma % 11 <= 1 ? 0 : 11 - soma % 11; };
    return resultado(confere(d, 8, dv(somaPonderada(d, {3, 2, 7, 6, 5, 4, 3, 2})))
                     && confere(d, 9, dv(somaPonderada(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}))));
}

Inscricao RJ(const QString &d)
{
    if (d.size() != 8)
        return Inscricao::ForaDoFormato;
    const int resto = somaPonderada(d, {2, 7, 6, 5, 4, 3, 2}) % 11;
    return resultado(confere(d, 7, resto <= 1 ? 0 : 11 - resto));
}

Inscricao RN(const QString &d)
{
    if ((d.size() != 9 && d.size() != 10) || !d.startsWith(QLatin1String("20")))
        return Inscricao::ForaDoFormato;
    // The weights start at the length, 9 or 10, and so cover everything but the last digit in both
    // forms.
    const int dv = somaPonderada(d, decrescentes(d.size(), 2)) * 10 % 11;
    return resultado(confere(d, d.size() - 1, dv == 10 ? 0 : dv));
}

Inscricao RO(const QString &d)
{
    if (d.size() != 14)
        return Inscricao::ForaDoFormato;
    int dv = 11 - somaPonderada(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv >= 10)
        dv -= 10;
    return resultado(confere(d, 13, dv));
}

Inscricao RR(const QString &d)
{
    if (d.size() != 9 || !d.startsWith(QLatin1String("24")))
        return Inscricao::ForaDoFormato;
    // The remainder itself is the digit and lies between 0 and 8, so a number ending in 9 is never
    // valid. For 24000000 the sum is 2*1 + 4*2 = 10 and the digit is 1.
    return resultado(confere(d, 8, somaPonderada(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9));
}

Inscricao RS(const QString &d)
{
    if (d.size() != 10)
        return Inscricao::ForaDoFormato;
    return resultado(confere(d, 9, onzeMenosResto(somaPonderada(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}))));
}

Inscricao SP(const QString &d)
{
    if (d.size() != 12)
        return Inscricao::ForaDoFormato;
    // The first check digit sits inside the number, at index 8, and covers the eight digits before
    // it; the last one covers the eleven before it, that digit included. The final % 10 turns a
    // remainder of 10 into 0.
    const int d1 = somaPonderada(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    const int d2 = somaPonderada(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return resultado(confere(d, 8, d1) && confere(d, 11, d2));
}

Inscricao TO(const QString &d)
{
    if (d.size() == 9)
        return resultado(confere(d, 8, somaPonderada(d, decrescentes(9, 2)) % 11 < 2 ? 0 : 11 - somaPonderada(d, decrescentes(9, 2)) % 11));
    if (d.size() != 11)
        return Inscricao::ForaDoFormato;
    const QString tipo = d.mid(2, 2);
    if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") && tipo != QLatin1String("99"))
        return Inscricao::ForaDoFormato;
    // The two-digit type at index 2 is checked above but takes no part in the sum. What remains is
    // nine digits, of which the eight weights leave out the check digit.
    const QString base = d.left(2) + d.mid(4);
    const int resto = somaPonderada(base, decrescentes(9, 2)) % 11;
    return resultado(confere(d, 10, resto < 2 ? 0 : 11 - resto));
}

using Regra = Inscricao (*)(const QString &);

const QHash<QString, Regra> &regras()
{
    // Keys are in upper case, as the lookup converts the state first. The states on the plain rule
    // go through lambdas because modulo11Simples takes a second argument and so does not fit
    // Regra; they must capture nothing to convert to a function pointer.
    static const QHash<QString, Regra> tabela = {
        {QStringLiteral("AC"), &AC},
        {QStringLiteral("AL"), &AL},
        {QStringLiteral("AP"), &AP},
        {QStringLiteral("AM"), &AM},
        {QStringLiteral("BA"), &BA},
        {QStringLiteral("CE"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("DF"), &DF},
        {QStringLiteral("ES"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("GO"), &GO},
        {QStringLiteral("MA"), [](const QString &d) { return modulo11Simples(d, {QStringLiteral("12")}); }},
        {QStringLiteral("MT"), &MT},
        {QStringLiteral("MS"), &MS},
        {QStringLiteral("MG"), &MG},
        {QStringLiteral("PA"), [](const QString &d) { return modulo11Simples(d, {QStringLiteral("15")}); }},
        {QStringLiteral("PB"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("PR"), &PR},
        {QStringLiteral("PE"), &PE},
        {QStringLiteral("PI"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("RJ"), &RJ},
        {QStringLiteral("RN"), &RN},
        {QStringLiteral("RS"), &RS},
        {QStringLiteral("RO"), &RO},
        {QStringLiteral("RR"), &RR},
        {QStringLiteral("SC"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("SP"), &SP},
        {QStringLiteral("SE"), [](const QString &d) { return modulo11Simples(d); }},
        {QStringLiteral("TO"), &TO},
    };
    return tabela;
}

struct Leiaute {
    int maximo;
    const char *mascara; // empty: the digits as typed
};

// Digits accepted while focused and the layout shown on leaving. Where a state's registration is
// longer than the layout, the maximum follows the registration and the longer number is shown as typed.
const QHash<QString, Leiaute> &leiautes()
{
    static const QHash<QString, Leiaute> tabela = {
        {QStringLiteral("AC"), {13, "NN.NNN.NNN/NNN-NN"}}, {QStringLiteral("AM"), {9, "NN.NNN.NNN-N"}},
        {QStringLiteral("BA"), {9, "NNNNNN-NN"}},          {QStringLiteral("CE"), {9, "NNNNNNNN-N"}},
        {QStringLiteral("DF"), {13, "NNNNNNNNNN-N"}},      {QStringLiteral("GO"), {9, "NN.NNN.NNN-N"}},
        {QStringLiteral("MG"), {13, "NNN.NNN.NNN-NNNN"}},  {QStringLiteral("MT"), {11, "NNNNNNNN-N"}},
        {QStringLiteral("PA"), {9, "NN-NNNNNN-N"}},        {QStringLiteral("PB"), {9, "NNNNNNNN-N"}},
        {QStringLiteral("PE"), {14, "NN.N.NNN.NNNNNNN-N"}}, {QStringLiteral("PR"), {10, "NNNNNNNN-NN"}},
        {QStringLiteral("RJ"), {8, "NN.NNN.NN-N"}},        {QStringLiteral("RN"), {10, "NN.NNN.NNN-N"}},
        {QStringLiteral("RO"), {14, "NNN.NNNNN-N"}},       {QStringLiteral("RR"), {9, "NNNNNNNN-N"}},
        {QStringLiteral("RS"), {10, "NNN/NNNNNNN"}},       {QStringLiteral("SC"), {9, "NNN.NNN.NNN"}},
        {QStringLiteral("SE"), {10, "NNNNNNNNN-N"}},       {QStringLiteral("SP"), {12, "NNN.NNN.NNN.NNN"}},
        {QStringLiteral("TO"), {11, ""}},
    };
    return tabela;
}

int digitosDaMascara(const QString &mascara)
{
    return int(mascara.count(QLatin1Char('N')));
}

} // namespace

QString Digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d.append(c);
    return d;
}

bool CPFValido(const QString &texto)
{
    QString t = texto;
    // The characters at indexes 3, 7 and 11 are taken as separators and skipped whatever they are:
    // 123.456.789-09 becomes 12345678909.
    if (t.size() > 11)
        t = t.mid(0, 3) + t.mid(4, 3) + t.mid(8, 3) + t.mid(12, 2);
    // A layout with nothing but blanks between its separators also ends here, so an unfilled field
    // passes like an empty one.
    if (t.trimmed().isEmpty())
        return true;
    if (t.size() != 11)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    const auto dv = [](int soma) { return soma % 11 > 1 ? 11 - soma % 11 : 0; };
    const int d1 = dv(somaPonderada(t, decrescentes(10, 2)));
    // The second digit is built on the computed d1, not on the typed one, and the comparison below
    // then covers both. For 123456789 the sums are 210 and 255, with remainders 1 and 2, giving 0
    // and 9.
    const int d2 = dv(somaPonderada(t.left(9) + QString::number(d1), decrescentes(11, 2)));
    return t == t.left(9) + QString::number(d1) + QString::number(d2);
}

bool CNPJValido(const QString &texto)
{
    if (texto.size() < 2)
        return false;
    int soma1 = 0, soma2 = 0, k = 0;
    for (QChar c : texto.left(texto.size() - 2)) {
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            continue;
        if (!c.isDigit())
            return false;
        ++k;
        // With k counting digits from 1, the first weights run 5 to 2 and then 9 to 2 over twelve
        // digits. The second run 6 to 2 and then 9 to 3, leaving weight 2 for d1, which is added
        // after the loop.
        soma1 += digito(c) * (k <= 4 ? 6 - k : 14 - k);
        soma2 += digito(c) * (k <= 5 ? 7 - k : 15 - k);
    }
    const int d1 = soma1 % 11 > 1 ? 11 - soma1 % 11 : 0;
    const int s2 = soma2 + 2 * d1;
    const int d2 = s2 % 11 > 1 ? 11 - s2 % 11 : 0;
    return QString::number(d1) + QString::number(d2) == texto.right(2);
}

bool CpfCnpjValido(const QString &digitos)
{
    // CNPJValido does not count the digits itself; the length test here is what fixes them at 14.
    return (digitos.size() == 11 && CPFValido(digitos)) || (digitos.size() == 14 && CNPJValido(digitos));
}

Inscricao InscricaoEstadualConsistir(const QString &numero, const QString &uf)
{
    const auto regra = regras().constFind(uf.trimmed().toUpper());
    if (regra == regras().cend())
        return Inscricao::ForaDoFormato;
    QString d;
    for (QChar c : numero) {
        // A letter or other foreign character ends the check, where Digitos would just drop it. An
        // empty number goes on to the rule and fails its length test.
        if (c.isDigit())
            d.append(c);
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char('_') && c != QLatin1Char(' '))
            return Inscricao::ForaDoFormato;
    }
    return (*regra)(d);
}

int InscricaoEstadualMaximo(const QString &uf)
{
    // A state without a layout gets nine digits, the same limit InscricaoEstadualFormatar cuts to.
    return leiautes().value(uf.trimmed().toUpper(), {9, ""}).maximo;
}

QString Aplicar(const QString &digitos, const QString &mascara)
{
    QString saida;
    int i = 0;
    for (QChar c : mascara) {
        // Missing digits leave their places out but keep the separators, and digits beyond the
        // mask are dropped: 1234 in NNNNN-NNN gives "1234-".
        if (c == QLatin1Char('N')) {
            if (i < digitos.size())
                saida.append(digitos.at(i));
            ++i;
        } else {
            saida.append(c);
        }
    }
    return saida;
}

QString CNPJFormatar(const QString &texto)
{
    return Aplicar(Digitos(texto), QStringLiteral("NN.NNN.NNN/NNNN-NN"));
}

QString CPFFormatar(const QString &texto)
{
    return Aplicar(Digitos(texto), QStringLiteral("NNN.NNN.NNN-NN"));
}

QString CEPFormatar(const QString &texto)
{
    return Aplicar(Digitos(texto), QStringLiteral("NNNNN-NNN"));
}

QString TelefoneFormatar(const QString &texto)
{
    const QString d = Digitos(texto);
    switch (d.size()) {
    case 8:
        return Aplicar(d, QStringLiteral("NNNN-NNNN"));
    case 7:
        return Aplicar(d, QStringLiteral("NNN-NNNN"));
    case 6:
        return Aplicar(d, QStringLiteral("NN-NNNN"));
    default:
        return texto;
    }
}

QString InscricaoEstadualFormatar(const QString &texto, const QString &uf)
{
    const QString d = Digitos(texto);
    const auto leiaute = leiautes().constFind(uf.trimmed().toUpper());
    if (leiaute == leiautes().cend())
        return d.left(9);
    const QString mascara = QString::fromLatin1(leiaute->mascara);
    if (mascara.isEmpty())
        return d.left(leiaute->maximo);
    // Aplicar would drop the surplus digits, so a longer number is returned bare. The RO mask has
    // 9 places, for example, and its 14-digit registration is shown without separators.
    if (d.size() > digitosDaMascara(mascara))
        return d;
    return Aplicar(d, mascara);
}

} // namespace NumeroDocumento

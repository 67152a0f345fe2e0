/*
 * Tests the routines that the bank layouts are built on: text fields of fixed width, check digits,
 * digit-string sums, date differences, masks, street abbreviations and CR LF text. Most tests are
 * tables of input and expected output, so a new case is usually one more row. The functions keep
 * no state between calls here, and the tests can run in any order.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbErros.h"
#include "slips/cbModelo.h"
#include "slips/cbRotinas.h"

#include <gtest/gtest.h>

namespace {

// One call of FormatarCampo with its result. The texts are UTF-8 and are converted in the loop,
// because several cases depend on accented letters.
struct CasoFormatar {
    const char *valor;
    int largura;
    Alinhamento alinhamento;
    char16_t preenchimento;
    bool maiusculasAparar;
    const char *esperado;
};

TEST(FormatarCampo, TabelaDeCasos)
{
    // Left alignment keeps the start of a long text and right alignment the end. With the last
    // flag true the text is trimmed and upper-cased before accents are folded; with false, letters
    // still come out in upper case, but an accented lower-case letter is already lost. The fill is
    // upper-cased too, so x pads as XX1, and characters with no plain equivalent, such as º,
    // become blanks.
    const CasoFormatar casos[] = {
        {"José da Conceição", 10, Alinhamento::Esquerda, u' ', true, "JOSE DA CO"},
        // Without upper-casing first, lower-case accented letters are not folded: they become blanks.
        {"José da Conceição", 20, Alinhamento::Esquerda, u' ', false, "JOS  DA CONCEI  O   "},
        {"456", 8, Alinhamento::Direita, u'0', true, "00000456"},
        // Right alignment keeps the last characters.
        {"98765", 3, Alinhamento::Direita, u'0', true, "765"},
        {"ab", 5, Alinhamento::Esquerda, u'*', false, "AB   "},
        {"1", 3, Alinhamento::Direita, u'x', true, "XX1"},
        {"", 4, Alinhamento::Direita, u'0', true, "0000"},
        {"abc", 0, Alinhamento::Esquerda, u' ', true, ""},
        {"  ação\t ", 6, Alinhamento::Esquerda, u' ', true, "ACAO  "},
        {" 12 ", 4, Alinhamento::Direita, u'0', true, "0012"},
        {"?º\tª", 4, Alinhamento::Esquerda, u' ', false, "    "},
        {"ÅÆÑÜ", 4, Alinhamento::Esquerda, u' ', false, "  NU"},
        {"a`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 33, Alinhamento::Esquerda, u' ', false,
         "A`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<> "},
    };
    for (const CasoFormatar &c : casos) {
        EXPECT_EQ(FormatarCampo(QString::fromUtf8(c.valor), c.largura, c.alinhamento, QChar(c.preenchimento),
                                c.maiusculasAparar),
                  QString::fromUtf8(c.esperado))
            << c.valor << " / " << c.largura;
    }
}

// Weights 2 and 1 alternate from the right, and the digits of each product are added. For 135:
// 5x2=10 gives 1, 3x1 gives 3, 1x2 gives 2, in total 6, and 10 - 6 = 4. A sum that is a multiple
// of ten gives 0, not 10, and so does empty text.
TEST(DigitosVerificadores, Modulo10)
{
    EXPECT_EQ(Modulo10(u"0019373700"), u"4");
    EXPECT_EQ(Modulo10(u"135"), u"4");
    EXPECT_EQ(Modulo10(u""), u"0");
    EXPECT_EQ(Modulo10(u"0000"), u"0");
}

// Weights start at 2 on the right and rise to the base, then start again. The flag chooses between
// the bare remainder, which may be the two characters 10, and 11 minus it, where 10 and 11 become
// 0.
TEST(DigitosVerificadores, Modulo11)
{
    struct Caso {
        const char16_t *digitos;
        int base;
        bool resto;
        const char16_t *esperado;
    };
    // For 135 the sum is 5x2 + 3x3 + 1x4 = 23, remainder 1. For 261533 it is 90, remainder 2,
    // hence 9.
    const Caso casos[] = {
        {u"135", 9, false, u"0"},   // remainder 1
        {u"135", 7, true, u"1"},
        {u"5", 9, true, u"10"},
        {u"0", 9, false, u"0"},     // remainder 0
        {u"261533", 9, false, u"9"},
        {u"11", 1, true, u"4"},     // a base below 2 weighs every digit 2
        {u"", 9, false, u"0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Modulo11(c.digitos, c.base, c.resto), QStringView(c.esperado)) << QString::fromUtf16(c.digitos).toStdString();
}

// A bank's digit follows the same modulo 11: for 237, 7x2 + 3x3 + 2x4 = 31, remainder 9, digit 2.
// For 104 the remainder is 1, so the result 10 is written as 0.
TEST(DigitosVerificadores, DigitoDosCodigosDeBanco)
{
    const std::pair<const char *, const char *> bancos[] = {
        {"001", "9"}, {"033", "7"}, {"104", "0"}, {"237", "2"}, {"341", "7"},
        {"347", "6"}, {"409", "0"}, {"422", "7"}, {"745", "5"},
    };
    for (const auto &[codigo, digito] : bancos) {
        TcbBanco banco;
        banco.setCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(banco.Digito(), QString::fromLatin1(digito)) << codigo;
    }
}

// Signs and blanks are refused as well as letters, so a caller must trim first. Empty text is an
// error for ConverterInteiro, although Modulo10 and Modulo11 accept it as a sum of zero.
TEST(DigitosVerificadores, CaractereQueNaoEDigitoLevantaErroDeConversao)
{
    EXPECT_THROW(Modulo10(u"12a"), SlipConversionError);
    EXPECT_THROW(Modulo11(u"1 2", 9, false), SlipConversionError);
    EXPECT_THROW(SomarDigitos(u"1a", u"1"), SlipConversionError);
    EXPECT_THROW(SomarDigitos(u"11", u"-1"), SlipConversionError);
    EXPECT_THROW(ConverterInteiro(u""), SlipConversionError);
    EXPECT_THROW(ConverterInteiro(u"+5"), SlipConversionError);
}

// The factor counts days from 7/10/1997 as plain text. It neither wraps after 9999 nor stops at
// zero, so a caller with only four places has to deal with 10000 and -1 itself.
TEST(Datas, FatorVencimentoEADiferencaEmDiasSemLimite)
{
    EXPECT_EQ(FatorVencimento(QDate(1997, 10, 7)), u"0");
    EXPECT_EQ(FatorVencimento(QDate(2000, 7, 3)), u"1000");
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 21)), u"9999");
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 22)), u"10000");
    EXPECT_EQ(FatorVencimento(QDate(1997, 10, 6)), u"-1");
    EXPECT_EQ(DiasEntreDatas(QDate(2024, 1, 31), QDate(2024, 3, 1)), 30);
    EXPECT_EQ(DiasEntreDatas(QDate(2024, 3, 1), QDate(2024, 1, 31)), -30);
    // A missing date is day 0, 30/12/1899.
    EXPECT_EQ(DiasEntreDatas(QDate(), QDate(1900, 1, 1)), 2);
}

// The result has as many digits as the first argument and a carry beyond them is dropped: 12 + 345
// = 357 gives 57, and 999 + 1 gives 000. Swapping the arguments can therefore change the result.
TEST(SomarDigitos, SomaComOTamanhoDaPrimeiraParcela)
{
    EXPECT_EQ(SomarDigitos(u"135", u"45"), u"180");
    EXPECT_EQ(SomarDigitos(u"12", u"345"), u"57");
    EXPECT_EQ(SomarDigitos(u"999", u"1"), u"000");
}

TEST(FormatarMascara, CpfECnpj)
{
    // The mask has three parts split by semicolons: the pattern, a 0 because the value comes
    // without the literals, and the character shown for missing digits. A backslash, doubled in
    // C++ source, makes the next character a literal.
    EXPECT_EQ(FormatarMascara(u"!###\\.###\\.###\\-##;0; ", u"12345678901"), u"123.456.789-01");
    EXPECT_EQ(FormatarMascara(u"!##\\.###\\.###\\/####\\-##;0; ", u"12345678000195"), u"12.345.678/0001-95");
    // "!" puts the missing characters on the left.
    EXPECT_EQ(FormatarMascara(u"!###\\.###\\.###\\-##;0; ", u"345678901"), u"  3.456.789-01");
    // Without the exclamation mark the digits fill from the left, and the places left over at the
    // end show the underscore.
    EXPECT_EQ(FormatarMascara(u"###\\-##;0;_", u"123"), u"123-__");
}

// Words match in either case and take the abbreviation's own spelling. Only the first whole-word
// match of a listed word is replaced, so the second rua stays. In "Ruação Rua" the opening letters
// are no match, because the ç continues the word, and the search goes on to the real one.
TEST(Abreviar, PalavrasInteirasNaPrimeiraOcorrencia)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Avenida Doutora Ana", "Av Dra Ana"},
        {"RUA DESEMBARGADORA X", "R Desa X"},
        {"rua a, rua b", "R a, rua b"},
        // Whole words only: names that contain a listed word stay intact.
        {"Rua Santana", "R Santana"},
        {"Travessa Viana", "Tv Viana"},
        {"Ruação Rua", "Ruação R"},
        {"Praça São João", "Praça São João"},
        {"Rua Padre Anchieta, 12", "R Pe Anchieta, 12"},
    };
    for (const auto &[endereco, esperado] : casos)
        EXPECT_EQ(TcbEndereco::Abreviar(QString::fromUtf8(endereco)), QString::fromUtf8(esperado)) << endereco;
}

} // namespace

namespace {

// Every line ends in CR LF, an empty one too; no line at all gives the null text.
TEST(LinhasCrLf, CadaLinhaTerminaEmCrLf)
{
    struct Caso {
        QStringList linhas;
        QString texto;
    };
    const Caso casos[] = {
        {{QStringLiteral("ALUGUEL RS 1.500,00")}, QStringLiteral("ALUGUEL RS 1.500,00\r\n")},
        {{QString(), QStringLiteral("Após 11/03/2026"), QString()}, QStringLiteral("\r\nApós 11/03/2026\r\n\r\n")},
        {{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\r\nb\r\n")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LinhasCrLf(c.linhas), c.texto) << c.linhas.join(u'|').toStdString();
    // Checked with isNull because a comparison with an empty string would also pass for text that
    // is empty but not null.
    EXPECT_TRUE(LinhasCrLf({}).isNull());
}

} // namespace

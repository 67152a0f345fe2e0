/*
 * Tests both directions of the fixed-width bank records. For writing, MontarRegistro joins a list
 * of fields into one line, and the tests fix how each kind is aligned, filled, shortened or
 * refused. For reading, small functions take a line and a pair of position and width, counted from
 * 1, and return text, money or a date. Errors in writing are checked by their message, which names
 * the field and the title, and errors in reading by their exception type.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"

#include <functional>
#include <gtest/gtest.h>

namespace {


// The fields cover positions 1 to 40 without a gap. Number 42 becomes 00042, and 000123 fits three
// places because its leading zeros do not count. Free text is folded and cut on the right (JOAO DA
// and a blank), while UltimosDigitos keeps the end, 7654 out of 987654. The date gives 090326.
TEST(MontarRegistro, CadaTipoDeCampo)
{
    const QString registro = MontarRegistro(40, QStringLiteral("D1"), {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Numero(2, 5, QStringLiteral("42"), QStringLiteral("agência")),
        Campo::Numero(7, 3, QStringLiteral("000123"), QStringLiteral("zeros à esquerda")),
        Campo::Texto(10, 8, QStringLiteral("João da Silva")),
        Campo::Texto(18, 6, QStringLiteral("12"), u'0'),
        Campo::UltimosDigitos(24, 4, QStringLiteral("987654")),
        Campo::Valor(28, 5, Currency::fromRaw(20050), QStringLiteral("valor")), // 2,005 -> 201 cents
        Campo::Data(33, QDate(2026, 3, 9), FormatoData::DDMMAA),
        Campo::Brancos(39, 2),
    });
    EXPECT_EQ(registro, u"100042123JOAO DA 120000765400201090326  ");
}

// An invalid date gives as many zeros as the format is wide, six or eight, so the record keeps its
// length.
TEST(MontarRegistro, DataAusenteEscreveZeros)
{
    EXPECT_EQ(FormatarData(QDate(), FormatoData::DDMMAA), u"000000");
    EXPECT_EQ(FormatarData(QDate(), FormatoData::DDMMAAAA), u"00000000");
    EXPECT_EQ(FormatarData(QDate(2026, 1, 2), FormatoData::AAAAMMDD), u"20260102");
}

// Numbers and money are never shortened to fit, as that would change the amount or the identifier.
// The second argument of MontarRegistro supplies the title named in the message.
TEST(MontarRegistro, NumeroQueNaoCabeRecusaComONomeDoCampo)
{
    EXPECT_EQ(MensagemDe([] {
                  MontarRegistro(4, QStringLiteral("DOC-7"), {
                      Campo::Numero(1, 4, QStringLiteral("12345"), QStringLiteral("nosso número")),
                  });
              }),
              u"Valor não cabe no arquivo de remessa: nosso número do título DOC-7");
    // 100 units are 10000 cents, five digits for four places.
    EXPECT_EQ(MensagemDe([] {
                  MontarRegistro(4, QStringLiteral("DOC-8"), {
                      Campo::Valor(1, 4, Currency::fromUnits(100), QStringLiteral("multa")),
                  });
              }),
              u"Valor não cabe no arquivo de remessa: multa do título DOC-8");
    // The digits 150 would fit six places, so it is the negative sign that causes the refusal.
    EXPECT_EQ(MensagemDe([] {
                  MontarRegistro(6, QStringLiteral("DOC-9"), {
                      Campo::Valor(1, 6, Currency::fromCents(-150), QStringLiteral("desconto")),
                  });
              }),
              u"Valor não cabe no arquivo de remessa: desconto do título DOC-9");
}

// A code written as text keeps its text form (left or right, with the layout's fill) but is refused,
// not cut, when it does not fit.
TEST(MontarRegistro, CodigoComoTexto)
{
    // The two adjacent literals form one string of 20: AB-12 and a blank, 0143 filled on the right
    // to 014300, then 123456 filled on the left to 99123456.
    EXPECT_EQ(MontarRegistro(20, QStringLiteral("D1"), {
                  Campo::Codigo(1, 6, QStringLiteral("ab-12"), QStringLiteral("conta")),
                  Campo::Codigo(7, 6, QStringLiteral("0143"), QStringLiteral("CEP"), u'0'),
                  Campo::CodigoADireita(13, 8, QStringLiteral("123456"), QStringLiteral("nosso número"), u'9'),
              }),
              u"AB-12 014300" "99123456");
    EXPECT_EQ(MensagemDe([] {
                  MontarRegistro(4, QStringLiteral("DOC-3"), {Campo::Codigo(1, 4, QStringLiteral("12345"), QStringLiteral("agência"))});
              }),
              u"Valor não cabe no arquivo de remessa: agência do título DOC-3");
    EXPECT_EQ(MensagemDe([] {
                  MontarRegistro(4, QStringLiteral("DOC-4"), {
                      Campo::CodigoADireita(1, 4, QStringLiteral("ABCDE"), QStringLiteral("conta"), u' '),
                  });
              }),
              u"Valor não cabe no arquivo de remessa: conta do título DOC-4");
}

// Fields must follow each other exactly and add up to the record's length. The second list is also
// one short, but the gap at position 3 is reported first.
TEST(MontarRegistro, LarguraEOrdemDosCamposConferidas)
{
    EXPECT_EQ(MensagemDe([] { MontarRegistro(5, QString(), {Campo::Brancos(1, 4)}); }),
              u"Registro de remessa com 4 posições em vez de 5.");
    EXPECT_EQ(MensagemDe([] { MontarRegistro(5, QString(), {Campo::Brancos(1, 2), Campo::Brancos(4, 2)}); }),
              u"Registro de remessa mal formado: campo na posição 4, esperada 3.");
}

// DiasProtesto builds a two-place field and names it itself. The text is read as a number, so
// blanks and leading zeros vanish: 010 fits as 10, but 100 does not. Text that is no number, or
// empty, raises a conversion error instead of writing 00.
TEST(MontarRegistro, DiasDeProtestoComDoisDigitos)
{
    const auto escrever = [](const char *dias) {
        return MontarRegistro(2, QStringLiteral("D9"), {DiasProtesto(1, QString::fromLatin1(dias))});
    };
    EXPECT_EQ(escrever("5"), u"05");
    EXPECT_EQ(escrever(" 7 "), u"07");
    EXPECT_EQ(escrever("10"), u"10");
    EXPECT_EQ(escrever("010"), u"10");
    EXPECT_EQ(MensagemDe([&] { escrever("100"); }), u"Valor não cabe no arquivo de remessa: dias de protesto do título D9");
    EXPECT_THROW(escrever("cinco"), SlipConversionError);
    EXPECT_THROW(escrever(""), SlipConversionError);
}

TEST(LeituraDeRetorno, CamposPorPosicao)
{
    // Layout by position: 1 type, 2-6 text, 7-19 value in cents, 20-25 and 26-31 two dates.
    const QString linha = QStringLiteral("1ABC  0000000012345311269010170");
    EXPECT_EQ(LerTexto(linha, {2, 3}), u"ABC");
    EXPECT_EQ(LerTextoAparado(linha, {2, 5}), u"ABC");
    // The line has 31 characters, so a field that runs past the end gives what is there, and one
    // that starts beyond it gives empty text. Neither raises.
    EXPECT_EQ(LerTexto(linha, {30, 10}), u"70");
    EXPECT_EQ(LerTexto(linha, {50, 3}), QString());
    EXPECT_EQ(LerValor(linha, {7, 13}), Currency::fromCents(12345));
    // Two-digit years: above 69 is 19yy.
    EXPECT_EQ(LerData(linha, {20, 6}, FormatoData::DDMMAA), QDate(2069, 12, 31));
    EXPECT_EQ(LerData(linha, {26, 6}, FormatoData::DDMMAA), QDate(1970, 1, 1));
    EXPECT_THROW(LerValor(linha, {1, 3}), SlipConversionError);
    // 31 February, zeros and a short text raise the date error, while a blank among the digits
    // raises the conversion error.
    EXPECT_THROW(LerData(QStringLiteral("310299"), {1, 6}, FormatoData::DDMMAA), SlipDateError);
    EXPECT_THROW(LerData(QStringLiteral("000000"), {1, 6}, FormatoData::DDMMAA), SlipDateError);
    EXPECT_THROW(LerData(QStringLiteral("3112"), {1, 6}, FormatoData::DDMMAA), SlipDateError);
    EXPECT_THROW(LerData(QStringLiteral("31 269"), {1, 6}, FormatoData::DDMMAA), SlipConversionError);
    EXPECT_TRUE(SoZeros(QStringLiteral("000000")));
    EXPECT_FALSE(SoZeros(QStringLiteral("000100")));
    // Empty text does not count as zeros. LerData refuses 000000, so SoZeros can tell an unfilled
    // date apart before reading it.
    EXPECT_FALSE(SoZeros(QString()));
}

} // namespace

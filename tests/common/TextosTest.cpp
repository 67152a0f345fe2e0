/*
 * Checks the text helpers for fixed-width fields, accents, masks, names, passwords, addresses and
 * rich-text notes. Where there are many cases, a table of inputs and expected texts runs through
 * one loop, and a failed row prints a text of its own so that it can be found. The tests share no
 * state, and only the rich-text note comes from a fixture file.
 */
#include "common/Acentos.h"
#include "common/Endereco.h"
#include "common/Rtf.h"
#include "common/Textos.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Both ends are included. ate must stay below 0xFFFF, or c wraps to 0 and the loop never ends.
QString Faixa(char16_t de, char16_t ate)
{
    QString texto;
    for (char16_t c = de; c <= ate; ++c)
        texto.append(QChar(c));
    return texto;
}

} // namespace

TEST(TextoLarguraFixa, CutsPadsCleansAndUpperCases)
{
    struct Caso {
        const char *texto;
        int tamanho;
        bool direita;
        QChar enchimento;
        bool maiusculo;
        bool removerEspecial;
        const char *esperado;
    };
    // With direita true the start is kept and padding follows it; with false the end is kept and
    // padding comes first, so "ABCDEF" at 4 gives "ABCD" or "CDEF". Outer blanks go before the
    // width is applied: "  ab  " filled with x gives "abxx". The fills '*', 'é' and the null
    // character come out as blanks. With removerEspecial a sign such as ? or º becomes one blank,
    // so "Ação? Nº 5" keeps its ten characters and gets two of padding.
    const Caso casos[] = {
        {"ABCDEF", 4, true, u' ', false, false, "ABCD"},
        {"ABCDEF", 4, false, u' ', false, false, "CDEF"},
        {"12", 5, false, u'0', false, false, "00012"},
        {"12", 5, true, u'0', false, false, "12000"},
        {"12", 5, true, u'*', false, false, "12   "},
        {"12", 5, false, u'é', false, false, "   12"},
        {"12", 5, false, QChar(), false, false, "   12"},
        {"  ab  ", 4, true, u'x', false, false, "abxx"},
        {"ab", 4, true, u'x', true, false, "ABXX"},
        {"ação", 6, true, u' ', true, false, "AÇÃO  "},
        {"Ação? Nº 5", 12, true, u' ', false, true, "Acao  N  5  "},
        {"a-b/c@d#e(f)", 12, true, u' ', false, true, "a-b/c@d#e(f)"},
        {"Åsa Peña ß", 10, true, u' ', false, true, " sa Pena  "},
        {"João Conceição", 14, true, u' ', true, true, "JOAO CONCEICAO"},
        {"qualquer", 0, true, u' ', false, false, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoLarguraFixa(QString::fromUtf8(c.texto), c.tamanho, c.direita, c.enchimento, c.maiusculo,
                                   c.removerEspecial),
                  QString::fromUtf8(c.esperado))
            << c.texto << " -> " << c.tamanho;
}

TEST(Acentos, SubstituirMapsTheAccentedRangesAndKeepsTheRest)
{
    // Å, Æ, Ð, Ø and the like have no plain letter here and stay, while Ñ becomes N.
    EXPECT_EQ(AcentosSubstituir(Faixa(192, 252)),
              QString::fromUtf8("AAAAAÅÆCEEEEIIIIÐNOOOOO×ØUUUUÝÞßaaaaaåæceeeeiiiiðnooooo÷øuuuu"));
    EXPECT_EQ(AcentosSubstituir(QString::fromUtf8("ýÿ Ação 1,5")), QString::fromUtf8("ýÿ Acao 1,5"));
}

TEST(Acentos, RemoverKeepsOnlyLettersDigitsAndBlanks)
{
    // Ù, å, Ñ and ñ are not in the replacement list, so they go like any other sign.
    EXPECT_EQ(AcentosRemover(Faixa(192, 252)), u"AAAAAACEEEEIIIIOOOOOUUUaaaaaceeeeiiiiooooouuuu");
    // The comma, slash, hyphen, backslash and underscore become blanks, so a comma and a blank
    // leave two; the apostrophe, $, parentheses and ! vanish without one. ñ vanishes too, whereas
    // AcentosSubstituir turns it into n.
    const std::pair<const char *, const char *> casos[] = {
        {"D'Ávila, Rua/Av-1\\2_3", "DAvila  Rua Av 1 2 3"},
        {"R$ 10,00 (dez)!", "R 10 00 dez"},
        {"Peña", "Pea"},
        {"", ""},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(AcentosRemover(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

TEST(Acentos, PrimeiraMaiusculaOnlyTouchesTheFirstCharacter)
{
    EXPECT_EQ(PrimeiraMaiuscula(QString::fromUtf8("ágata maria")), QString::fromUtf8("Ágata maria"));
    EXPECT_EQ(PrimeiraMaiuscula(QString::fromUtf8("çedilha")), QString::fromUtf8("Çedilha"));
    EXPECT_EQ(PrimeiraMaiuscula(QStringLiteral("1a")), u"1a");
    EXPECT_EQ(PrimeiraMaiuscula(QString()), QString());
}

TEST(Textos, MasksAreRemovedOnlyFromTextsLaidOutAsThem)
{
    // Length alone does not decide: "11144477735123" has the 14 characters of a masked CPF but no
    // separators, and "11.222.333-0001/81" has the right signs in the wrong places. Both give an
    // empty text.
    const std::pair<const char *, const char *> cpfCnpj[] = {
        {"111.444.777-35", "11144477735"}, {"11.222.333/0001-81", "11222333000181"}, {"111.444.777-3", ""},
        {"11144477735123", ""},            {"111.444.777/35", ""},                    {"11.222.333-0001/81", ""},
        {"", ""},
    };
    for (const auto &[texto, esperado] : cpfCnpj)
        EXPECT_EQ(CpfCnpjSemMascara(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
    // A CEP already without its hyphen gives an empty text, so a result cannot be passed through
    // again.
    const std::pair<const char *, const char *> ceps[] = {
        {"01310-100", "01310100"}, {"01310100", ""}, {"0131-0100", ""}, {"01310-10", ""}};
    for (const auto &[texto, esperado] : ceps)
        EXPECT_EQ(CepSemMascara(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

TEST(Textos, ZerosAndDigits)
{
    // All zeros leave an empty text, not "0".
    EXPECT_EQ(ZerosEsquerdaRemover(QStringLiteral("000")), QString());
    EXPECT_EQ(ZerosEsquerdaRemover(QStringLiteral("00120")), u"120");
    EXPECT_EQ(ZerosEsquerdaRemover(QStringLiteral("A01")), u"A01");
    EXPECT_TRUE(TextoContemNumero(QStringLiteral("apto 3")));
    EXPECT_FALSE(TextoContemNumero(QStringLiteral("apto")));
    EXPECT_FALSE(TextoContemNumero(QString()));
}

TEST(NomeAbreviar, FirstNameAndTheNextThatIsNotAParticle)
{
    struct Caso { const char *nome; int maximo; const char *esperado; };
    // A particle is skipped in upper or lower case, da or Dos, unless no name follows it: "Ana da"
    // stays whole. maximo limits the result: "Abcde Fghij" has 11 characters and fits in 11, but
    // at 8 the second name shrinks to its initial, "Abcde F.", exactly 8.
    const Caso casos[] = {
        {"Maria da Silva Santos", 30, "Maria Silva"},
        {"Ana Dos Santos", 30, "Ana Santos"},
        {"João Pedro Alves", 30, "João Pedro"},
        {"Ana da", 30, "Ana da"},
        {"Madonna", 30, "Madonna"},
        {"Abcde Fghij", 8, "Abcde F."},
        {"Abcde Fghij", 11, "Abcde Fghij"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NomeAbreviar(QString::fromUtf8(c.nome), c.maximo), QString::fromUtf8(c.esperado)) << c.nome;
    // An empty name aborts instead of giving an empty text.
    EXPECT_THROW(NomeAbreviar(QString(), 10), SilentAbort);
}

TEST(Textos, RandomPasswordFollowsItsPattern)
{
    // Three pairs of a consonant and a vowel, then two digits, make eight characters; Y counts as
    // a consonant.
    const QRegularExpression padrao(QStringLiteral("^([B-DF-HJ-NP-TV-Zb-df-hj-np-tv-z][AEIOUaeiou]){3}[0-9]{2}$"));
    QSet<QString> senhas;
    for (int i = 0; i < 50; ++i) {
        const QString senha = SenhaAleatoriaGerar();
        EXPECT_TRUE(padrao.match(senha).hasMatch()) << senha.toStdString();
        senhas.insert(senha);
    }
    // The draws are random and may repeat, so a few equal ones among the 50 are allowed.
    EXPECT_GT(senhas.size(), 45);
}

TEST(EnderecoMontar, EmptyPartsNeverGlueTheirNeighbours)
{
    const QHash<QString, QString> completo = {
        {QStringLiteral("ENDERECO"), QStringLiteral("Rua A")}, {QStringLiteral("NUMERO"), QStringLiteral("12")},
        {QStringLiteral("COMPLEMENTO"), QStringLiteral("ap 3")}, {QStringLiteral("CEP"), QStringLiteral("01310-100")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Centro")}, {QStringLiteral("CIDADE"), QStringLiteral("São Paulo")},
        {QStringLiteral("UF"), QStringLiteral("SP")},
    };
    // primeira and ultima are part numbers, from 1 for ENDERECO to 7 for UF, in the order of the
    // table above.
    struct Caso { QStringList vazios; int primeira; int ultima; const char *esperado; };
    // Each separator belongs to the part after it and is written only when some part comes before.
    // Without NUMERO its comma goes too, "Rua A - ap 3"; without ENDERECO the text opens with
    // "12". A range that starts above its end, 3 to 2, gives an empty text.
    const Caso casos[] = {
        {{}, 1, 7, "Rua A, 12 - ap 3 - 01310-100 - Centro - São Paulo - SP"},
        {{"COMPLEMENTO"}, 1, 7, "Rua A, 12 - 01310-100 - Centro - São Paulo - SP"},
        {{"NUMERO"}, 1, 7, "Rua A - ap 3 - 01310-100 - Centro - São Paulo - SP"},
        {{"NUMERO", "COMPLEMENTO"}, 1, 4, "Rua A - 01310-100"},
        {{"ENDERECO"}, 1, 3, "12 - ap 3"},
        {{"BAIRRO", "CIDADE"}, 4, 7, "01310-100 - SP"},
        {{}, 2, 3, "12 - ap 3"},
        {{}, 4, 7, "01310-100 - Centro - São Paulo - SP"},
        {{"ENDERECO", "NUMERO", "COMPLEMENTO"}, 1, 3, ""},
        {{}, 3, 2, ""},
    };
    for (const Caso &c : casos) {
        // EnderecoMontar asks for each field with the given prefix, as in COBNUMERO; the three
        // letters are cut off to look the part up.
        const auto campo = [&](const QString &nome) {
            EXPECT_TRUE(nome.startsWith(u"COB")) << nome.toStdString();
            const QString parte = nome.mid(3);
            return c.vazios.contains(parte) ? QString() : completo.value(parte);
        };
        EXPECT_EQ(EnderecoMontar(campo, QStringLiteral("COB"), c.ultima, c.primeira), QString::fromUtf8(c.esperado))
            << c.esperado;
        // The same parts read by their number, each one's name the part's own.
        const auto parte = [&](int numero) {
            const QString nome = EnderecoParte(numero);
            return c.vazios.contains(nome) ? QString() : completo.value(nome);
        };
        EXPECT_EQ(EnderecoMontar(parte, c.ultima, c.primeira), QString::fromUtf8(c.esperado)) << "by number: " << c.esperado;
    }
}

TEST(RtfLimpar, KeepsTheParagraphLinesOfANote)
{
    QFile arquivo(QStringLiteral(TAVREL_FIXTURES "/common/nota.rtf"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(arquivo.readAll());
    EXPECT_EQ(RtfLimpar(rtf), QStringLiteral("\\fs16 Cliente ligou pedindo a segunda via do boleto.\\par\r\n"
                                             "Retornar na segunda-feira \\b antes das 10h\\b0 .\\par\r\n"
                                             "\\par"));
    EXPECT_EQ(RtfLimpar(QString()), QString());
    // With no font table the text is kept from its start, and what follows the line break is still
    // dropped.
    EXPECT_EQ(RtfLimpar(QStringLiteral("\\viewkind4\\pard sem fonte\\par\nresto")), u"\\viewkind4\\pard sem fonte\\par");
}

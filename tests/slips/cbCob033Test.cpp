/*
 * Checks bank 033 in both directions. Single titles go through the check digit, free field and
 * barcode calls, while a two-title collection is written as a CNAB400 remittance and compared with
 * a golden file; return fixtures are read back into titles. The tests start from one shared
 * account and sample collection and change a field or two to reach an edge value or a refusal. A
 * fixed clock is alive wherever a remittance is built, so the output doesn't depend on the day of
 * the run.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob033_341_748_756Amostras.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/033/cbCob033.h"
#include "slips/cbErros.h"

#include <functional>
#include <gtest/gtest.h>

using namespace AmostrasCooperativasEPrivados;

namespace {

// The assignor code 7654321 and agency 1234 are what reach the printed fields and the free field;
// the account number 1300456 appears in neither, so the slip expectations below hang on the first
// two.
void PreencherConta033(TcbTitulo &titulo)
{
    PreencherCedente(titulo.Cedente, QStringLiteral("033"));
    TcbCedente &cedente = titulo.Cedente;
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("1300456");
    cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    cedente.CodigoCedente = QStringLiteral("7654321");
    cedente.DigitoCodigoCedente = QStringLiteral("8");
    cedente.RemessaBoletoEmissao = QStringLiteral("2");
    cedente.RemessaProtestar = QStringLiteral("Sim");
    cedente.RemessaProtestarDias = QStringLiteral("5");
    titulo.Carteira = QStringLiteral("101 - Cobrança simples rápida com registro - RCR");
}

} // namespace

// One title object is filled, added, refilled and added again. This relies on Add keeping its own
// copy: refusals of item 0 still name ALUG-0001 after the object has become the second title.
void AmostraCobranca033(TcbCobranca &cobranca)
{
    PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo titulo;
    PreencherConta033(titulo);
    PreencherTitulo1(titulo);
    titulo.NossoNumero = QStringLiteral("1234567");
    cobranca.Titulos.Add(titulo);
    // The second title inherits whatever is not overwritten here, such as the account, carteira
    // and assignor. The order matters: the second filler sets a discount that the first one never
    // clears, so swapping them would carry the 10,00 into the other title.
    PreencherTitulo2(titulo);
    titulo.NossoNumero = QStringLiteral("89");
    cobranca.Titulos.Add(titulo);
}

// 1 + 2 x 6 lines; the trailer carries its own sequence and the sum of the face values.
void VerificarTrailer033(const TcbCobranca &, const QStringList &linhas)
{
    EXPECT_EQ(linhas.size(), 14);
    EXPECT_EQ(linhas.last().mid(1, 6), QStringLiteral("000014"));
    // 123456 + 85000 = 208456 cents, zero-filled to 13 digits. The figure is a literal, so a
    // change to either sample amount has to be repeated here.
    EXPECT_EQ(linhas.last().mid(7, 13), QStringLiteral("0000000208456"));
}

namespace {

// A second-digit remainder of 1 would need 11 - 1 = 10, which is not one digit, so the first digit
// goes up by one and the second is worked out again. For the second key the modulo 10 sum is 52,
// giving 8; the modulo 11 sum 221 leaves 1, so 8 becomes 9; the new sum 223 leaves 3, and 11 - 3 =
// 8.
TEST(Banco033, DigitosLivrePassamPeloRestoUm)
{
    // Weights 2 and 1 from the right sum to 51, so the first digit is 9. With that 9 appended,
    // weights 2 to 7 from the right sum to 225, which leaves 5, and 11 - 5 = 6.
    EXPECT_EQ(TcbBanco033::DigitosLivre(QStringLiteral("00009876541000000700033")), QStringLiteral("96"));
    // Modulo10 gives 7, whose remainder is 1: the first digit becomes 8.
    EXPECT_EQ(TcbBanco033::DigitosLivre(QStringLiteral("00009876541000004000033")), QStringLiteral("98"));
}

// Runs each carteira text through the digit, the free field and the printed fields, since the
// prefix decides the layout of all three.
TEST(Banco033, DigitoECampoLivrePorCarteira)
{
    struct Caso {
        const char *carteira;
        const char *codigoCedente;
        const char *nossoNumero;
        const char *digito;
        const char *campoLivre;
        const char *nossoNumeroSaida;
        const char *agenciaCodigoCedente;
        const char *usoBanco;
    };
    // The first row's free field is the key 00009876541 0000007 00033 plus the digits 96 from the
    // test above. The 101 row is built differently: 9, assignor 7654321, our number with its digit
    // in 13 places (0000012345679), 0 and 101. Both come to 25 digits. The CSR rows end in 102,
    // like the carteira of that number.
    const Caso casos[] = {
        {"COB - Cobrança simples, sem registro (antiga)", "0987654", "7", "4", "0000987654100000070003396",
         "098 0000007 4", "0000987654 1", ""},
        {"101 - Cobrança simples rápida com registro - RCR", "7654321", "1234567", "9", "9765432100000123456790101",
         "000001234567-9", "1234 / 7654321", "Cobrança simples 101"},
        {"102 - Cobrança simples sem registro - CSR", "7654321", "89", "2", "9765432100000000008920102",
         "000000000089-2", "1234 / 7654321", "Cobrança simples 102"},
        {"CSR - Cobrança simples, sem registro", "7654321", "89", "2", "9765432100000000008920102",
         "000000000089-2", "1234 / 7654321", "Cobrança simples CSR"},
        // The configuration screen offers the CSR carteira with "(antiga)": the same slip.
        {"CSR - Cobrança simples, sem registro (antiga)", "7654321", "89", "2", "9765432100000000008920102",
         "000000000089-2", "1234 / 7654321", "Cobrança simples CSR"},
        {"ECR - Cobrança simples, com registro", "7654321", "89", "2", "", "000000000089-2", "1234 / 7654321",
         "Cobrança simples ECR"},
    };
    for (const Caso &c : casos) {
        TcbTitulo titulo;
        PreencherConta033(titulo);
        titulo.Carteira = QString::fromUtf8(c.carteira);
        titulo.Cedente.CodigoCedente = QString::fromLatin1(c.codigoCedente);
        // This digit shows in the printed assignor field of the COB row, "0000987654 1"; the other
        // rows print the agency and the code without it.
        titulo.Cedente.DigitoCodigoCedente = QStringLiteral("1");
        titulo.NossoNumero = QString::fromLatin1(c.nossoNumero);
        // A leftover value, so that the empty expectation of the COB row proves the field is
        // cleared and not merely untouched.
        titulo.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antigo");
        const TcbBanco033 banco;
        // For 1234567 the weights 2 to 8 from the right sum to 112, which leaves 2 modulo 11, so
        // the digit is 9. For 89 the sum is 42, which leaves 9, so the digit is 2.
        EXPECT_EQ(banco.CalcularDigitoNossoNumero(titulo), QString::fromLatin1(c.digito)) << c.carteira;
        EXPECT_EQ(banco.GetCampoLivreCodigoBarra(titulo), QString::fromLatin1(c.campoLivre)) << c.carteira;
        titulo.CapturarCodigo();
        EXPECT_EQ(titulo.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << c.carteira;
        EXPECT_EQ(titulo.Cedente.AgenciaCodigoCedente, QString::fromLatin1(c.agenciaCodigoCedente)) << c.carteira;
        EXPECT_EQ(titulo.Cedente.ContaBancaria.Banco.UsoBanco, QString::fromUtf8(c.usoBanco)) << c.carteira;
        EXPECT_EQ(titulo.CarteiraSaida, QString::fromUtf8(c.carteira).left(3));
        EXPECT_EQ(titulo.LocalPagamento, QStringLiteral("Pagável em qualquer banco até o vencimento"));
    }
}

TEST(Banco033, CodigoDeBarrasDaCarteiraRapida)
{
    TcbTitulo titulo;
    PreencherConta033(titulo);
    PreencherTitulo1(titulo);
    titulo.NossoNumero = QStringLiteral("1234567");
    // Read as 033, currency 9, check digit 1, due date factor 1412, amount 0000123456 and the
    // 25-digit free field of the 101 row. The typed line below carries the same data in another
    // order, with a modulo 10 digit closing each of its first three groups.
    EXPECT_EQ(titulo.CodigoBarra().Codigo, QStringLiteral("03391141200001234569765432100000123456790101"));
    EXPECT_EQ(titulo.CodigoBarra().LinhaDigitavel(),
              QStringLiteral("03399.76540 32100.000127 34567.901011 1 14120000123456"));
}

// The carteira the screen does not offer has no free field: its slip is refused, not printed wrong.
TEST(Banco033, CarteiraEcrNaoTemCodigoDeBarras)
{
    TcbTitulo titulo;
    PreencherConta033(titulo);
    PreencherTitulo1(titulo);
    titulo.Carteira = QStringLiteral("ECR - Cobrança simples, com registro");
    // The ECR row above returns an empty free field without complaint; the refusal comes when the
    // barcode is assembled and finds 0 digits.
    EXPECT_EQ(MensagemDe([&] { titulo.CodigoBarra(); }), QStringLiteral("Código de barras inválido: campo livre com 0 dígitos."));
}

TEST(Banco033, CarteiraDesconhecidaSoGanhaLocalECarteira)
{
    TcbTitulo titulo;
    PreencherConta033(titulo);
    titulo.Carteira = QStringLiteral("XYZ - outra");
    titulo.NossoNumero = QStringLiteral("89");
    // A marker that tells "left alone" from "cleared": an unknown prefix must not touch the
    // printed our number.
    titulo.NossoNumeroSaida = QStringLiteral("antes");
    titulo.CapturarCodigo();
    EXPECT_EQ(titulo.CarteiraSaida, QStringLiteral("XYZ"));
    EXPECT_EQ(titulo.NossoNumeroSaida, QStringLiteral("antes"));
    EXPECT_TRUE(titulo.Cedente.AgenciaCodigoCedente.isEmpty());
}

TEST(Banco033, RemessaIgualAoArquivoPadrao)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca033(cobranca);
    // The text is encoded to Windows-1252 before the comparison because the golden file is
    // compared as bytes, and an accented letter would take two bytes in UTF-8.
    const QString texto = cobranca.RemessaArquivoObter();
    CompararComArquivoPadrao(Windows1252::encode(texto), QStringLiteral("033/remessa-cnab400-dois-titulos.rem"));
    // The last CRLF is chopped before splitting. Otherwise the split would yield an empty
    // fifteenth item, and the trailer checks would look at that instead of the trailer.
    VerificarTrailer033(cobranca, texto.chopped(2).split(QStringLiteral("\r\n")));
}

TEST(Banco033, MultaNoDetalhe)
{
    // The field is a flag and four digits: 250 cents give "4" and "0250", while no fine gives five
    // zeros with no flag. 9999 is the largest amount that fits; the next cent is refused in the
    // test below.
    const std::pair<qint64, const char *> casos[] = {{250, "40250"}, {0, "00000"}, {9999, "49999"}};
    for (const auto &[centavos, campo] : casos) {
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        AmostraCobranca033(cobranca);
        cobranca.Titulos.Items(0).ValorMulta = Currency::fromCents(centavos);
        // Item 1 of the split is the first detail line, since item 0 is the header.
        EXPECT_EQ(cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"))[1].mid(77, 5), QString::fromLatin1(campo));
    }
}

TEST(Banco033, RemessasRecusadas)
{
    const FixedClock relogio(momento);
    // Each limit is crossed by a value one digit too wide: 100,00 is 10000 cents against four
    // places, 12345678 plus its check digit needs nine places against eight, and 120 days needs
    // three against two. Overflow messages name the title by its document number, occurrence
    // messages by our number and SeuNumero.
    VerificarRemessasRecusadas(AmostraCobranca033, {
        RecusaDeOutroBanco(1, "341", "Titulo não pertence ao banco 033 - SANTANDER"),
        {"ocorrência que iria como \"00\"",
         [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 89 / Seu número: 1002"},
        {"multa de 100,00", [](TcbCobranca &c) { c.Titulos.Items(0).ValorMulta = Currency::fromUnits(100); },
         "Valor não cabe no arquivo de remessa: multa do título ALUG-0001"},
        {"nosso número que não cabe com o dígito em oito posições",
         [](TcbCobranca &c) { c.Titulos.Items(0).NossoNumero = QStringLiteral("12345678"); },
         "Valor não cabe no arquivo de remessa: nosso número do título ALUG-0001"},
        {"protesto a mais de 99 dias",
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("120"); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título ALUG-0001"},
        RecusaDoLayout(TLayoutArquivo::laCNAB240, "Layout de arquivo não suportado por este banco."),
    });
}

void VerificarRetorno(const TcbCobranca &cobranca)
{
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 20));
    // Has to stop the function on a wrong count, because the lines below index both titles.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    // The bank's "06" stays in OcorrenciaOriginal and is not translated: the type still reads as a
    // registration, so callers can't tell a payment from it.
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_TRUE(pago.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("1234567"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("5"));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromCents(123456));
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 18));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 19));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    // The account and the assignor code both read 76543218, which is the sample's code 7654321
    // followed by its digit 8.
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("76543218"));
    EXPECT_EQ(pago.Cedente.CodigoCedente, QStringLiteral("76543218"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("IMOBILIARIA HORIZONTE LTDA"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("033"));
    // Zeros where the credit date goes: no credit date.
    EXPECT_FALSE(cobranca.Titulos.Items(1).DataCredito.isValid());
    EXPECT_EQ(cobranca.Titulos.Items(1).OcorrenciaOriginal, QStringLiteral("02"));
}

TEST(Banco033, RetornoEmCrLfELf)
{
    VerificarRetornoEmCrLfELf(QStringLiteral("033/retorno-cnab400-ocorrencias.ret"), VerificarRetorno);
}

TEST(Banco033, RetornosRecusados)
{
    const QByteArray crLf = LerFixture(QStringLiteral("033/retorno-cnab400-ocorrencias.ret"));
    // The literal is split after \xC7 because the following A is also a hexadecimal digit and
    // would be taken into the escape. One byte replaces one byte, so the record keeps its 400
    // bytes and the header text is what gets refused.
    const std::tuple<const char *, QByteArray, QString> casos[] = {
        {"033-cedilha.ret", QByteArray(crLf).replace("COBRANCA", "COBRAN\xC7" "A"),
         QStringLiteral(" não é um arquivo de retorno de cobrança")},
        {"033-240.ret", TextLines::joinCrLf(RetornoCnab240(QStringLiteral("033"))),
         QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes")},
    };
    for (const auto &[nome, conteudo, final] : casos) {
        TcbCobranca cobranca;
        cobranca.NomeArquivo = GravarTemporario(QString::fromLatin1(nome), conteudo);
        const QString mensagem = MensagemDe([&] { cobranca.LerRetorno(); });
        // The ending is compared because what comes before it can vary with the temporary file.
        // The count below checks that a refused file leaves no titles behind.
        EXPECT_TRUE(mensagem.endsWith(final)) << mensagem.toStdString();
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
    }
}

} // namespace

/*
 * Checks bank 356, whose remittance has two forms chosen by the carteira text: registered for
 * carteira 20 and unregistered for 57. Cedente356 and Sacado356 fill the parties, two sample
 * functions add the titles, and the golden-file, protest and refusal tests start from those
 * samples, the last two changing single fields. The samples set DataArquivo themselves, so the
 * header date does not depend on the day of the run. The return is tested apart from this, from a
 * stored file read with both line endings and from altered input.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/356/cbCob356.h"

#include <gtest/gtest.h>

namespace {

// The carteira is passed as its full text, because the bank class goes by the text and not by the
// number: "20" alone is treated as unknown.
void Cedente356(TcbTitulo &t, const QString &carteira)
{
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Vila Nova Ltda");
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("356"));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    t.Carteira = carteira;
}

void Sacado356(TcbTitulo &t, bool pessoaFisica)
{
    PreencherPessoa(t.Sacado, pessoaFisica ? TTipoInscricao::tiPessoaFisica : TTipoInscricao::tiPessoaJuridica,
                    pessoaFisica ? QStringLiteral("12345678909") : QStringLiteral("12345678000195"),
                    pessoaFisica ? QStringLiteral("José da Conceição") : QStringLiteral("Comércio de Peças Ribeirão S/A"));
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Brasil", u"1500", u"Apto 12", u"Jardim América", u"São Paulo",
                      pessoaFisica ? QStringLiteral("SP") : QStringLiteral("R"), u"01430000");
}

// Two carteira-57 titles from an individual assignor: protest 3 days after the due date ("00") and
// 10 days ("10"); the second payer a company in the state "R" (right-aligned in this form).
void AmostraCobranca356SemRegistro(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    Cedente356(t, QStringLiteral("57 - Cobrança sem registro"));
    // Must follow Cedente356, which fills the assignor as a company; this line and the next make
    // it an individual.
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("98765432100");
    t.NossoNumero = QStringLiteral("1001");
    t.SeuNumero = QStringLiteral("20260001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataProtesto = QDate(2026, 3, 13);
    t.ValorDocumento = Currency::fromUnits(1850);
    t.ValorMoraJuros = Currency::fromCents(62);
    Sacado356(t, true);
    cobranca.Titulos.Add(t);

    // The same title is changed and added again, so what is not set here, such as the document
    // date and the assignor, carries over from the first.
    t.NossoNumero = QStringLiteral("1002");
    t.SeuNumero = QStringLiteral("77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.EspecieDocumento = TEspecieDocumento::edAluguel;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.DataVencimento = QDate(2026, 3, 15);
    t.DataProtesto = QDate(2026, 3, 25);
    t.ValorDocumento = Currency::fromCents(25050);
    // Zeroed by hand, or the 0,62 of the first title would go out with this one as well.
    t.ValorMoraJuros = Currency();
    t.DataDesconto = QDate(2026, 3, 12);
    t.ValorDesconto = Currency::fromUnits(10);
    Sacado356(t, false);
    cobranca.Titulos.Add(t);
}

} // namespace

// Three carteira-20 titles of 100,00, 250,50 and 0,01: a fine of 2,00 and interest of 0,6166 (617
// thousandths) on the first, a discount date on the second.
void AmostraCobranca356(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    Cedente356(t, QStringLiteral("20 - Cobrança com registro"));
    t.NossoNumero = QStringLiteral("1001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(100);
    t.ValorMulta = Currency::fromUnits(2);
    // A raw Currency value has four decimals, so 6166 is 0,6166; in thousandths that is 616,6,
    // which rounds to 617 where cutting would give 616.
    t.ValorMoraJuros = Currency::fromRaw(6166);
    Sacado356(t, true);
    cobranca.Titulos.Add(t);

    t.NossoNumero = QStringLiteral("1002");
    t.NumeroDocumento = QStringLiteral("V77");
    t.EspecieDocumento = TEspecieDocumento::edNotaPromissoria;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.ValorDocumento = Currency::fromCents(25050);
    // The fine and the interest belong to the first title and are cleared because t is reused. The
    // acceptance set above is not cleared later and goes on into the third title.
    t.ValorMulta = Currency();
    t.ValorMoraJuros = Currency();
    t.DataDesconto = QDate(2026, 3, 5);
    t.ValorDesconto = Currency::fromUnits(10);
    t.ValorAbatimento = Currency::fromCents(5);
    Sacado356(t, false);
    cobranca.Titulos.Add(t);

    t.NossoNumero = QStringLiteral("1003");
    t.NumeroDocumento = QStringLiteral("V78");
    t.EspecieDocumento = TEspecieDocumento::edAluguel;
    t.ValorDocumento = Currency::fromCents(1);
    // The date has to be emptied along with the amount, since it is the date that decides whether
    // "888888" is written.
    t.DataDesconto = QDate();
    t.ValorDesconto = Currency();
    t.ValorAbatimento = Currency();
    Sacado356(t, true);
    cobranca.Titulos.Add(t);
}

// Checks the trailer against the titles themselves, adding whole cents so that the sum is exact.
// The last entry of linhas must be the trailer, with no empty entry after it. For the registered
// sample, columns 2 to 7 hold 3 and columns 8 to 20 hold 10000 + 25050 + 1 = 35051.
void VerificarTrailer356(const TcbCobranca &cobranca, const QStringList &linhas)
{
    qint64 soma = 0;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        soma += cobranca.Titulos.Items(i).ValorDocumento.toCents();
    EXPECT_EQ(linhas.last().mid(1, 6).toInt(), cobranca.Titulos.Count());
    EXPECT_EQ(linhas.last().mid(7, 13).toLongLong(), soma);
}

namespace {

// Agency 321, account 4567, our number 89: Modulo10 of 0000000000089 0321 0004567 (sum 40) is 0.
TEST(Banco356, DigitoCampoLivreECamposImpressos)
{
    struct Caso {
        const char *carteira;
        const char *campoLivre;
        const char *nossoNumeroSaida;
        const char *carteiraSaida;
    };
    // The free field is agency 4, account 7, digit 1 and our number 13. Printed, the our number
    // has 13 digits for carteira 57 but 7 for 20. A bare "20" matches neither: the free field is
    // empty and the two outputs keep "antes", while the digit, the assignor code and the place of
    // payment are still filled.
    const Caso casos[] = {
        {"57 - Cobrança sem registro", "0321" "0004567" "0" "0000000000089", "0000000000089", "57"},
        {"20 - Cobrança com registro", "0321" "0004567" "0" "0000000000089", "0000089", "20"},
        {"20", "", "antes", "antes"},
    };
    for (const Caso &c : casos) {
        TcbTitulo t;
        Cedente356(t, QString::fromUtf8(c.carteira));
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("321");
        t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("4567");
        // UsoBanco is filled beforehand to show that it is cleared, even for the unknown carteira;
        // "antes" in the two outputs below shows whether they were written.
        t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
        t.NossoNumero = QStringLiteral("89");
        t.NossoNumeroSaida = QStringLiteral("antes");
        t.CarteiraSaida = QStringLiteral("antes");
        EXPECT_EQ(t.DigitoNossoNumero(), u"0") << c.carteira;
        EXPECT_EQ(TcbBanco356().GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre)) << c.carteira;
        t.CapturarCodigo();
        EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"0321/0004567/0") << c.carteira;
        EXPECT_EQ(t.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << c.carteira;
        EXPECT_EQ(t.CarteiraSaida, QString::fromLatin1(c.carteiraSaida)) << c.carteira;
        EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento");
        EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    }
    TcbTitulo t;
    Cedente356(t, QStringLiteral("57 - Cobrança sem registro"));
    t.NossoNumero = QStringLiteral("1001");
    // Modulo10 sums to 46 here, so the digit is 50 - 46 = 4.
    EXPECT_EQ(t.DigitoNossoNumero(), u"4"); // 0000000001001 1234 0056789
}

// Golden files checked field by field against the position tables. Registered: header with agency 1234,
// account 0056789, "BANCO REAL", 020326; details with the our number zero-filled to 25 and 10, fine
// 0000000000200, "99" protest, interest 000000000617, "888888" only with a discount date, CPF
// 123456789 000 09, trailer 000003 and 0000000035051. Unregistered: assignor CPF 987654321 000 00, your
// number at 38-62, our number at 65-71 and as 9999991001 at 111-120, " 00" at 105-107, nine blanks at
// 96-104, protest "00" (3 days) and "10", interest in cents, state " R".
TEST(Banco356, RemessasIguaisAosArquivosPadrao)
{
    const std::pair<void (*)(TcbCobranca &), const char *> casos[] = {
        {AmostraCobranca356, "356/remessa-cnab400-registrada.rem"},
        {AmostraCobranca356SemRegistro, "356/remessa-cnab400-sem-registro.rem"},
    };
    for (const auto &[preencher, arquivo] : casos)
        CompararRemessaComArquivoPadrao(preencher, QString::fromLatin1(arquivo));
}

TEST(Banco356, DiasDeProtestoSemRegistro)
{
    // The first title falls due on 10 March. Three days are written as "00", as are a missing date
    // and a date before the due date; 4 days give "4 ", with the blank on the right, and 17 June
    // is day 99, the last that fits in two digits.
    const std::pair<QDate, const char *> casos[] = {
        {QDate(2026, 3, 13), "00"}, {QDate(2026, 3, 14), "4 "}, {QDate(2026, 3, 20), "10"},
        {QDate(2026, 6, 17), "99"}, {QDate(), "00"}, {QDate(2026, 3, 1), "00"},
    };
    for (const auto &[protesto, dias] : casos) {
        TcbCobranca cobranca;
        AmostraCobranca356SemRegistro(cobranca);
        cobranca.Titulos.Items(0).DataProtesto = protesto;
        // Skips the header of 400 characters and its CRLF, then takes columns 157 and 158 of the
        // first detail record.
        EXPECT_EQ(cobranca.RemessaArquivoObter().mid(400 + 2 + 156, 2), QString::fromLatin1(dias)) << dias;
    }
}

TEST(Banco356, RemessaRecusadaInteira)
{
    // In the two mixed files the message names the first title whose carteira differs from those
    // before it, V78 or V77. From 15 March to 23 June is 100 days, one past two digits. The fine
    // of 100 billion is 10000000000000 in cents, 14 digits for a field of 13. The message for the
    // write-off ends after "Seu número: " because the registered sample leaves SeuNumero empty.
    VerificarRemessasRecusadas({
        {"carteira 57 depois da 20", AmostraCobranca356,
         [](TcbCobranca &c) { c.Titulos.Items(2).Carteira = QStringLiteral("57 - Cobrança sem registro"); },
         "Os títulos da carteira \"20 - Cobrança com registro\" e os das demais carteiras do banco 356 não podem ir no "
         "mesmo arquivo de remessa: título V78 da carteira \"57 - Cobrança sem registro\"."},
        {"carteira 20 depois da 57", AmostraCobranca356SemRegistro,
         [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = QStringLiteral("20 - Cobrança com registro"); },
         "Os títulos da carteira \"20 - Cobrança com registro\" e os das demais carteiras do banco 356 não podem ir no "
         "mesmo arquivo de remessa: título V77 da carteira \"20 - Cobrança com registro\"."},
        {"CNAB 240", AmostraCobranca356SemRegistro, [](TcbCobranca &c) { c.LayoutArquivo = TLayoutArquivo::laCNAB240; },
         "CNAB400 é o único layout de cobrança disponível para o banco 356 - BANCO REAL"},
        {"título de outro banco", AmostraCobranca356,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("399")); },
         "Titulo não pertence ao banco 356 - BANCO REAL"},
        {"baixa", AmostraCobranca356,
         [](TcbCobranca &c) { c.Titulos.Items(0).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: "},
        {"protesto em 100 dias", AmostraCobranca356SemRegistro,
         [](TcbCobranca &c) { c.Titulos.Items(1).DataProtesto = QDate(2026, 6, 23); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título V77"},
        {"nosso número de 11 dígitos", AmostraCobranca356SemRegistro,
         [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("12345678901"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"CPF de 12 dígitos", AmostraCobranca356,
         [](TcbCobranca &c) { c.Titulos.Items(2).Sacado.NumeroCPFCGC = QStringLiteral("123456789012"); },
         "Valor não cabe no arquivo de remessa: CPF/CNPJ do sacado do título V78"},
        {"multa de 100 bilhões", AmostraCobranca356,
         [](TcbCobranca &c) { c.Titulos.Items(0).ValorMulta = Currency::fromUnits(100000000000); },
         "Valor não cabe no arquivo de remessa: multa do título 2026/0001"},
    });
}

// The parameter is the line ending: true turns the line ends of the stored file into LF, false
// leaves them as they are.
class RetornoBanco356 : public ::testing::TestWithParam<bool> {};

// The reader keeps the occurrence code of positions 109-110, so a payment ("06") can be settled.
TEST_P(RetornoBanco356, TitulosEOcorrencias)
{
    QByteArray conteudo = LerFixture(QStringLiteral("356/retorno-cnab400-ocorrencias.ret"));
    if (GetParam())
        conteudo = ComFimDeLinhaLf(conteudo);
    TcbCobranca cobranca;
    // One file name per parameter keeps the two runs from overwriting each other if they go side
    // by side.
    cobranca.NomeArquivo = GravarTemporario(GetParam() ? QStringLiteral("356-lf.ret") : QStringLiteral("356-crlf.ret"), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 412);
    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *nossoNumero;
        QDate credito;
    };
    // One title is expected per record, without joining: 0000000001001 comes twice, first
    // confirmed and then paid. {} is an empty QDate, as a credit date is expected for the payment
    // "06" alone.
    const Esperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado, "0000000001001", {}},
        {"06", TTipoOcorrencia::toRetornoLiquidado, "0000000001001", QDate(2026, 3, 11)},
        {"03", TTipoOcorrencia::toRetornoRegistroRecusado, "0000000001002", {}},
        {"09", TTipoOcorrencia::toRetornoOutrasOcorrencias, "0000000001003", {}},
    };
    // The loop takes its bound from the titles read, so a longer list would index past the end of
    // esperados; the ASSERT rules that out.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(esperados[i].ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, esperados[i].tipo) << i;
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(esperados[i].nossoNumero)) << i;
        EXPECT_EQ(t.DataCredito, esperados[i].credito) << i;
        EXPECT_TRUE(t.SeuNumero.isEmpty()) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"356") << i;
    }
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"0056789");
    // The account of the return fills both NumeroConta and CodigoCedente, with its leading zeros
    // kept.
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"0056789");
    EXPECT_EQ(pago.Carteira, u"5");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(100));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(5));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(123));
}

// Names the runs LF and CRLF instead of 0 and 1; googletest needs such names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco356, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco356, RetornoRecusado)
{
    // The stored return is the base from which two bad headers are made. Positions count from 1 in
    // these calls, so 77 is the place of the bank code that mid or replace would find at index 76.
    // The cases are an empty return, records of 240 characters, a header text with a cedilla and
    // the code of another bank.
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("356/retorno-cnab400-ocorrencias.ret")));
    VerificarRetornosRecusados(TcbBanco356(), {
        {{}, "O retorno está vazio. Não há dados paraprocessar"},
        {{QString(240, u' '), QString(240, u' '), QString(240, u' ')},
         "Tamanho de registro diferente de 400 bytes.Tamanho = 240 bytes"},
        {ComCabecalhoTrocado(retorno, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(retorno, 77, u"237"), "Este não é um retorno de cobrança do banco356 - BANCO REAL"},
    });
}

} // namespace

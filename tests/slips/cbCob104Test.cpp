/*
 * Exercises bank 104 across six carteiras and two file layouts: slip numbers and barcodes, CNAB
 * 400 and CNAB 240 remittances, and returns in both layouts. TituloBase gives the titles a common
 * assignor, and AmostraCobranca104 and CobrancaCnab240 build the two sample collections on it;
 * tests then change a field or two and read the resulting line or message. The carteira steers
 * much of the outcome: the prefix of the title's number, the free field, the header and the detail
 * positions. Accepted returns are read through a temporary file, while refused ones pass edited
 * lines straight to TcbBanco104.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob001e104TestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/104/cbCob104.h"

#include <gtest/gtest.h>

namespace {

// Has to be called before a test sets its own values, because it writes the assignor code, the
// protest settings and the issue mode again. The defaults are agreement 654321, account
// 00012345-6, protest after 10 days and issue mode "2".
void TituloBase(TcbTitulo &t, QStringView carteira)
{
    PreencherCedente(t.Cedente, "104", "654321", "00012345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Cedente.RemessaProtestar = QStringLiteral("Sim");
    t.Cedente.RemessaProtestarDias = QStringLiteral("10");
    t.Cedente.RemessaBoletoEmissao = QStringLiteral("2");
    // The view is copied into a QString, so the title does not depend on the storage behind
    // carteira.
    t.Carteira = carteira.toString();
}

} // namespace

// A SIGCB title with interest, discount and fine first (so the header is SIGCB's), then a title of the
// older "SR" product.
void AmostraCobranca104(TcbCobranca &cobranca)
{
    PreencherCabecalho(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo a;
    TituloBase(a, Carteira104::ComRegistroSigcb);
    a.NossoNumero = QStringLiteral("5");
    a.NumeroDocumento = QStringLiteral("1001 - 1");
    a.DataDocumento = QDate(2026, 12, 10);
    a.DataVencimento = QDate(2027, 1, 10);
    a.ValorDocumento = Currency::fromUnits(1500);
    a.ValorMoraJuros = Currency::fromCents(50);
    a.DataMoraJuros = QDate(2027, 1, 11);
    a.ValorDesconto = Currency::fromUnits(30);
    a.DataDesconto = QDate(2027, 1, 5);
    a.ValorMulta = Currency::fromUnits(30);
    a.DataMulta = QDate(2027, 1, 11);
    SacadoPessoaFisica(a.Sacado);
    cobranca.Titulos.Add(a);

    // This title gets neither SeuNumero nor interest, discount or fine, which is why the refusal
    // messages that name it end in "Seu número: " with nothing after it.
    TcbTitulo b;
    TituloBase(b, Carteira104::SemRegistro);
    b.NossoNumero = QStringLiteral("123");
    b.NumeroDocumento = QStringLiteral("1002");
    b.DataDocumento = QDate(2026, 12, 11);
    b.DataVencimento = QDate(2027, 2, 10);
    b.ValorDocumento = Currency::fromUnits(800);
    SacadoOutro(b.Sacado);
    cobranca.Titulos.Add(b);
}

namespace {

// Two SIGCB titles for a test CNAB 240 file: no interest and a protest date; interest, a discount
// without date, the bank issuing and write-off days.
void CobrancaCnab240(TcbCobranca &cobranca)
{
    PreencherCabecalho(cobranca, TLayoutArquivo::laCNAB240);
    // A test file carries a literal at positions 192-211 of its header;
    // RemessaCnab240SemLiteralDeTesteNaRemessaReal sets the type back to a real remittance to see
    // blanks there.
    cobranca.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    TcbTitulo a;
    TituloBase(a, Carteira104::ComRegistroSigcb);
    a.NossoNumero = QStringLiteral("5");
    a.SeuNumero = QStringLiteral("2001");
    a.NumeroDocumento = QStringLiteral("2001 - 1");
    a.DataDocumento = QDate(2026, 12, 10);
    a.DataVencimento = QDate(2027, 1, 10);
    a.ValorDocumento = Currency::fromUnits(1500);
    a.EspecieDocumento = TEspecieDocumento::edApoliceSeguro;
    // Ten days after the due date, the same count that TituloBase sets in RemessaProtestarDias.
    a.DataProtesto = QDate(2027, 1, 20);
    SacadoPessoaFisica(a.Sacado);
    cobranca.Titulos.Add(a);

    TcbTitulo b;
    TituloBase(b, Carteira104::ComRegistroSigcb);
    b.NossoNumero = QStringLiteral("6");
    b.SeuNumero = QStringLiteral("2002");
    b.NumeroDocumento = QStringLiteral("2002 - 1");
    b.DataDocumento = QDate(2026, 12, 10);
    b.DataVencimento = QDate(2027, 2, 10);
    b.ValorDocumento = Currency::fromCents(75025);
    b.ValorMoraJuros = Currency::fromCents(25);
    b.DataMoraJuros = QDate(2027, 2, 11);
    // DataDesconto is left unset on purpose of the case: the discount has an amount but no date of
    // its own.
    b.ValorDesconto = Currency::fromUnits(15);
    b.AceiteDocumento = TAceiteDocumento::adSim;
    b.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    // Counted from the due date of 10 February this is 18 + 31 + 30 + 11 = 90 days.
    b.DataBaixa = QDate(2027, 5, 11);
    SacadoPessoaJuridica(b.Sacado);
    cobranca.Titulos.Add(b);
}

// ---- slips

struct CasoBoleto {
    QStringView carteira;
    const char *nossoNumero;
    // Empty for the SR rows, whose free field and printed assignor are formed from agency and
    // account alone.
    const char *codigoCedente;
    // The last 25 of the barcode's 44 digits.
    const char *campoLivre;
    const char *linhaDigitavel;
    const char *nossoNumeroSaida;
    const char *carteiraSaida;
    const char *agenciaCodigoCedente;
};

// Each row fills one title, runs CapturarCodigo and compares barcode, typed line and printed
// fields. The last group of the typed line is the same in all rows: the factor 1687 and
// 0000150000, which is 1500.00 in cents on ten digits.
TEST(Banco104, BoletoDeCadaCarteira)
{
    // Due 10/01/2027 (factor 1687), R$ 1.500,00, agency 1234, account 00012345-6.
    const CasoBoleto casos[] = {
        {Carteira104::SemRegistro, "123", "", "8000000123123400000012345",
         "10498.00004 00123.123408 00000.123455 1 16870000150000", "8000000123-4", "SR", "1234.00000012345-6"},
        // The slip job stores the printed "8" + nine digits back as the instalment's number.
        {Carteira104::SemRegistro, "8000000123", "", "8000000123123400000012345",
         "10498.00004 00123.123408 00000.123455 1 16870000150000", "8000000123-4", "SR", "1234.00000012345-6"},
        {Carteira104::SemRegistro16, "123", "12345", "1234512348700000000000123",
         "10491.23456 12348.700001 00000.001230 5 16870000150000", "800000000000123-8", "SR", "1234.870.00012345-2"},
        {Carteira104::Simples18, "123", "654321", "1654321000000000000000123",
         "10491.65432 21000.000006 00000.001230 1 16870000150000", "000000000000000123-6", "01", "1234 / 654321-"},
        // Agreement 654321 (its digit 9), our number 5: 654321 9 000 1 000 4 000000005 and the digit 0.
        {Carteira104::ComRegistroSigcb, "5", "654321", "6543219000100040000000050",
         "10496.54328 19000.100040 00000.000505 2 16870000150000", "14/000000000000005-7", "CR", "1234/654321-9"},
        {Carteira104::SemRegistroSigcb, "5", "654321", "6543219000200040000000053",
         "10496.54328 19000.200048 00000.000539 1 16870000150000", "24/000000000000005-5", "SR", "1234/654321-9"},
    };
    // The free fields by piece: SR is 8000000123, agency 1234 and account 00000012345.
    // SemRegistro16 is assignor 12345, agency 1234, 87 and the number on fourteen digits.
    // Simples18 is 1, assignor 654321 and the number on eighteen digits. The two SIGCB carteiras
    // split their printed prefix, 14 or 24, around three zeros, so they differ in the 1 or 2 and
    // therefore in the closing check digit, 0 or 3.
    for (const CasoBoleto &c : casos) {
        TcbTitulo t;
        TituloBase(t, c.carteira);
        t.Cedente.CodigoCedente = QString::fromLatin1(c.codigoCedente);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        t.DataVencimento = QDate(2027, 1, 10);
        t.ValorDocumento = Currency::fromUnits(1500);
        // Filled beforehand so that the check at the end of the loop proves CapturarCodigo empties
        // it.
        t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
        t.CapturarCodigo();
        const std::string rotulo = c.carteira.toString().toStdString() + " " + c.nossoNumero;
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre)) << rotulo;
        EXPECT_EQ(codigo.size(), 44) << rotulo;
        EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QString::fromLatin1(c.linhaDigitavel)) << rotulo;
        EXPECT_EQ(t.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << rotulo;
        EXPECT_EQ(t.CarteiraSaida, QString::fromLatin1(c.carteiraSaida)) << rotulo;
        EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, QString::fromLatin1(c.agenciaCodigoCedente)) << rotulo;
        EXPECT_EQ(t.LocalPagamento, u"Preferencialmente nas casas lotéricas a agências da Caixa");
        EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    }
}

TEST(Banco104, DigitoDoNossoNumeroPelaBaseDaCarteira)
{
    // The digit is 11 minus the remainder by 11, with weights 2 to 9 repeating from the right,
    // taken over the number with its carteira prefix and not over the bare one. For
    // 14000000000000005 the sum is 5x2 + 4x9 + 1x2 = 48, remainder 4, digit 7. For 8000000123 it
    // is 3x2 + 2x3 + 1x4 + 8x3 = 40, remainder 7, digit 4. A carteira the bank does not know gives
    // 0 and no error.
    const std::tuple<QStringView, const char *, const char *> casos[] = {
        {Carteira104::ComRegistroSigcb, "5", "7"},   // over 14000000000000005
        {Carteira104::SemRegistroSigcb, "5", "5"},   // over 24000000000000005
        {Carteira104::SemRegistro, "123", "4"},      // over 8000000123
        {Carteira104::SemRegistro16, "123", "8"},    // over 800000000000123
        {Carteira104::Simples18, "123", "6"},        // over 000000000000000123
        {Carteira104::Rapida, "77", "6"},            // over 90000000077
        {u"SIGCB", "5", "0"},                        // no carteira of the bank
    };
    for (const auto &[carteira, nossoNumero, digito] : casos) {
        TcbTitulo t;
        TituloBase(t, carteira);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digito)) << carteira.toString().toStdString();
    }
}

// The printed number and carteira are still captured, and only CodigoBarra refuses. Its message
// names the carteira, while a carteira text the bank does not know gets the general message about
// a free field of 0 digits, so the two causes stay apart.
TEST(Banco104, CobrancaRapidaSemCodigoDeBarras)
{
    // The configuration gives this carteira 23 digits for a 25-digit field: no slip is made.
    TcbTitulo t;
    TituloBase(t, Carteira104::Rapida);
    t.Cedente.CodigoCedente = QStringLiteral("1234870000012345");
    t.NossoNumero = QStringLiteral("77");
    t.DataVencimento = QDate(2027, 1, 10);
    t.ValorDocumento = Currency::fromUnits(1500);
    t.CapturarCodigo();
    EXPECT_EQ(t.NossoNumeroSaida, u"9000000077-6");
    EXPECT_EQ(t.CarteiraSaida, u"12");
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"Boletos da carteira \"12, Cobrança Rápida\" não estão disponíveis: o código de barras dessa carteira não "
              u"pode ser formado com os dados da configuração.");

    TcbTitulo outra;
    TituloBase(outra, u"CR - Cobrança registrada");
    EXPECT_EQ(MensagemDe([&] { outra.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");
}

// ---- CNAB 400 remittance

TEST(Banco104, RemessaCnab400SigcbEAntiga)
{
    // The clock is fixed because the file takes values from the current time, and a moving clock
    // would make it differ from the stored one.
    const FixedClock relogio(MomentoDaRemessa());
    CompararRemessaComArquivoPadrao(AmostraCobranca104, QStringLiteral("104/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco104, RemessaCnab400ComCabecalhoAntigoPeloPrimeiroTitulo)
{
    const FixedClock relogio(MomentoDaRemessa());
    TcbCobranca cobranca;
    AmostraCobranca104(cobranca);
    // The first title is the only SIGCB one in the sample, so this assignment alone turns the file
    // to the older header.
    cobranca.Titulos.Items(0).Carteira = Carteira104::SemRegistro.toString();
    cobranca.DataArquivo = QDate(2026, 12, 1);
    const QStringList linhas = LinhasDaRemessa(cobranca);
    // 26 characters of fixed text and blanks come first, then the assignor code on sixteen digits,
    // so 654321 becomes 0000000000654321, then four blanks.
    EXPECT_EQ(linhas[0].left(46), u"01REMESSA01COBRANCA       0000000000654321    ");
    // mid starts from zero, so 94 is position 95 of the layout; the same shift applies to the
    // other mid calls on lines of a file. 011226 is the DataArquivo set above as day, month and
    // year.
    EXPECT_EQ(linhas[0].mid(94, 6), u"011226") << "the older header carries the file's date";
    EXPECT_EQ(linhas[1].mid(106, 2), u"14");
    EXPECT_EQ(linhas[2].mid(106, 2), u"14");
}

TEST(Banco104, RemessaCnab400SigcbPelaEmissao)
{
    // Position 28 repeats the issue mode, with 0 for an empty one. At 57-58 the first digit
    // follows the carteira, 1 for ComRegistroSigcb and 2 for SemRegistroSigcb, and the second
    // follows the mode, 1 for "1" and 4 for "2". An empty mode is therefore written as 0 at
    // position 28 but handled like "2" at 57-58.
    const std::tuple<QStringView, const char *, const char *, const char *> casos[] = {
        {Carteira104::ComRegistroSigcb, "1", "1", "11"},
        {Carteira104::ComRegistroSigcb, "2", "2", "14"},
        {Carteira104::SemRegistroSigcb, "1", "1", "21"},
        {Carteira104::SemRegistroSigcb, "2", "2", "24"},
        {Carteira104::SemRegistroSigcb, "", "0", "24"},
    };
    for (const auto &[carteira, emissao, posicao28, posicao57] : casos) {
        TcbCobranca cobranca;
        // The sample is rebuilt for each row, and no clock is fixed because the positions checked
        // do not depend on the day.
        AmostraCobranca104(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(0);
        t.Carteira = carteira.toString();
        t.Cedente.RemessaBoletoEmissao = QString::fromLatin1(emissao);
        const QString detalhe = LinhasDaRemessa(cobranca)[1];
        EXPECT_EQ(detalhe.mid(27, 1), QString::fromLatin1(posicao28)) << emissao;
        EXPECT_EQ(detalhe.mid(56, 2), QString::fromLatin1(posicao57)) << emissao;
    }
}

TEST(Banco104, RemessaCnab400ProtestoDoDetalheAntigo)
{
    struct Caso {
        QStringView carteira;
        const char *protestar;
        const char *dias;
        const char *instrucao;  // 157-158
        const char *diasArquivo; // 392-393
    };
    // The SemRegistro rows give 01 and 00 with either switch, so the protest settings have no
    // effect on them. Rapida follows the switch: "Sim" writes 01 and the configured days on two
    // digits, 5 as 05, while "Não" writes 02 and 30 and ignores the configured 5.
    const Caso casos[] = {
        {Carteira104::SemRegistro, "Sim", "5", "01", "00"},
        {Carteira104::SemRegistro, "Não", "5", "01", "00"},
        {Carteira104::Rapida, "Sim", "5", "01", "05"},
        {Carteira104::Rapida, "Não", "5", "02", "30"},
        {Carteira104::Rapida, "Sim", "15", "01", "15"},
    };
    for (const Caso &c : casos) {
        TcbCobranca cobranca;
        AmostraCobranca104(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(1);
        t.Carteira = c.carteira.toString();
        t.Cedente.RemessaProtestar = QString::fromUtf8(c.protestar);
        t.Cedente.RemessaProtestarDias = QString::fromLatin1(c.dias);
        const QString detalhe = LinhasDaRemessa(cobranca)[2];
        const std::string rotulo = c.carteira.toString().toStdString() + " " + c.protestar + " " + c.dias;
        EXPECT_EQ(detalhe.mid(156, 2), QString::fromLatin1(c.instrucao)) << rotulo;
        EXPECT_EQ(detalhe.mid(391, 2), QString::fromLatin1(c.diasArquivo)) << rotulo;
        // The same value in all rows shows that positions 161-173 depend neither on the protest
        // settings nor on which of the two carteiras is used.
        EXPECT_EQ(detalhe.mid(160, 13), u"0000000000033") << rotulo;
    }
}

TEST(Banco104, RemessasRecusadas)
{
    struct Caso {
        const char *descricao;
        TLayoutArquivo layout;
        std::function<void(TcbCobranca &)> alterar;
        QString mensagem;
    };
    // The 150 days have three digits, and the fine of 100000000.00 is 10000000000 in cents, eleven
    // digits; both are refused and not shortened. A title of another bank is refused in both
    // layouts, but the CNAB 240 message names the title's number and the CNAB 400 one does not.
    // The two occurrence rows are refused too, so such a title is not sent as a plain
    // registration.
    const Caso casos[] = {
        {"baixa enviada como registro", TLayoutArquivo::laCNAB400,
         [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123 / Seu número: ")},
        {"protesto de 150 dias", TLayoutArquivo::laCNAB400,
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("150"); },
         QStringLiteral("Valor não cabe no arquivo de remessa: dias de protesto do título 1001 - 1")},
        {"título de outro banco", TLayoutArquivo::laCNAB400,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("001")); },
         QStringLiteral("Titulo não pertence ao banco 104 - CAIXA")},
        {"multa de R$ 100 milhões", TLayoutArquivo::laCNAB400,
         [](TcbCobranca &c) { c.Titulos.Items(0).ValorMulta = Currency::fromUnits(100000000); },
         QStringLiteral("Valor não cabe no arquivo de remessa: multa do título 1001 - 1")},
        {"CNAB 240 de título de outro banco", TLayoutArquivo::laCNAB240,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("O título (Nosso Número: 123) não pertence ao banco 104 (CAIXA)")},
        {"CNAB 240 sem código de movimento", TLayoutArquivo::laCNAB240,
         [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNumeroControle; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123 / Seu número: ")},
        {"layout que o banco não escreve", TLayoutArquivo::laOutro, [](TcbCobranca &) {},
         QStringLiteral("Layout de arquivo não suportado por este banco.")},
    };
    for (const Caso &caso : casos) {
        // Built anew for each row, so one row's change does not reach the next. The layout
        // replaces the sample's CNAB 400 before alterar runs, which lets the same two titles serve
        // the CNAB 240 rows.
        TcbCobranca cobranca;
        AmostraCobranca104(cobranca);
        cobranca.LayoutArquivo = caso.layout;
        caso.alterar(cobranca);
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), caso.mensagem) << caso.descricao;
    }
}

// ---- CNAB 240 remittance

TEST(Banco104, RemessaCnab240DeTeste)
{
    const FixedClock relogio(MomentoDaRemessa());
    TcbCobranca cobranca;
    CobrancaCnab240(cobranca);
    // The text is encoded to Windows-1252 first, where an accented letter takes one byte; in UTF-8
    // it would take two and push later fields out of position.
    CompararComArquivoPadrao(Windows1252::encode(cobranca.RemessaArquivoObter()), QStringLiteral("104/remessa-cnab240-dois-titulos.rem"));
}

TEST(Banco104, RemessaCnab240SemLiteralDeTesteNaRemessaReal)
{
    TcbCobranca cobranca;
    CobrancaCnab240(cobranca);
    // Replaces the test type that CobrancaCnab240 set. The twenty positions must be blank but
    // still present, or the rest of the header would shift.
    cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
    EXPECT_EQ(LinhasDaRemessa(cobranca)[0].mid(191, 20), QString(20, u' '));
}

// ---- returns

class RetornoBanco104 : public ::testing::TestWithParam<bool> {
protected:
    // Turns the fixture's line ends into LF when the parameter is true, stores it and reads it
    // back through the collection. Only NomeArquivo is set beforehand, so bank and layout have to
    // be recognised from the content.
    void Ler(TcbCobranca &cobranca, const char *fixture)
    {
        QByteArray conteudo = LerFixture(QStringLiteral("104/") + QString::fromLatin1(fixture));
        if (GetParam())
            conteudo = ComFimDeLinhaLf(conteudo);
        // The suffix keeps the two runs of one test from writing the same temporary file.
        cobranca.NomeArquivo =
            GravarTemporario(QString::fromLatin1(fixture) + (GetParam() ? QStringLiteral(".lf") : QStringLiteral(".crlf")), conteudo);
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only Ler; the
        // calling test goes on with its own checks.
        ASSERT_TRUE(cobranca.LerRetorno());
    }
};

TEST_P(RetornoBanco104, Cnab240PorSegmentosTeU)
{
    TcbCobranca cobranca;
    Ler(cobranca, "retorno-cnab240-ocorrencias.ret");
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(cobranca.NumeroArquivo, 41);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 12, 14));
    ASSERT_EQ(cobranca.Titulos.Count(), 3) << "the segment \"Y\" is passed over";

    // A title is put together from a T segment and a U segment. The amount paid exceeds the face
    // value by the interest: 1500.00 + 4.50 = 1504.50.
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, u"0000000005");
    EXPECT_EQ(pago.SeuNumero, u"2001       ");
    EXPECT_EQ(pago.DataVencimento, QDate(2027, 1, 10));
    EXPECT_EQ(pago.Sacado.NumeroCPFCGC, u"00012345678909");
    EXPECT_EQ(pago.Sacado.Nome, u"JOAO DA SILVA");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromCents(150000)); // segment T's face value
    EXPECT_EQ(pago.ValorPago, Currency::fromCents(150450));      // segment U's amount paid
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(450));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.DataOcorrencia, QDate(2027, 1, 11));
    EXPECT_EQ(pago.DataCredito, QDate(2027, 1, 12));
    EXPECT_EQ(pago.Carteira, u"1-CNAB240");
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"000000000654321");
    EXPECT_EQ(pago.Cedente.DigitoCodigoCedente, u"7");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"104");
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando.isEmpty());

    // Due and credit dates are absent for this refused entry and must come out as invalid dates.
    // The reason field keeps its padding to ten characters, and the description is looked up from
    // the 48 inside it.
    const TcbTitulo &recusado = cobranca.Titulos.Items(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal, u"03");
    EXPECT_EQ(recusado.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_FALSE(recusado.DataVencimento.isValid());
    EXPECT_EQ(recusado.DataOcorrencia, QDate(2026, 12, 14));
    EXPECT_FALSE(recusado.DataCredito.isValid());
    EXPECT_EQ(recusado.MotivoRejeicaoComando, u"48        ");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, u"48 - CEP invalido");

    // A refused instruction has its own type, different from the refused registration of the
    // second title, although both carry a described reason.
    const TcbTitulo &instrucao = cobranca.Titulos.Items(2);
    EXPECT_EQ(instrucao.TipoOcorrencia, TTipoOcorrencia::toRetornoComandoRecusado);
    EXPECT_EQ(instrucao.DescricaoMotivoRejeicaoComando, u"99 - Outros motivos");
}

TEST_P(RetornoBanco104, Cnab400)
{
    TcbCobranca cobranca;
    Ler(cobranca, "retorno-cnab400-ocorrencias.ret");
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 41);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 12, 14));
    ASSERT_EQ(cobranca.Titulos.Count(), 4) << "the line beginning \"2\" is passed over";

    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *motivo;
        QDate ocorreu;
        QDate credito;
    };
    // The last two rows pin the reading of two-digit years: 69 is 2069 and 70 is 1970. For
    // occurrence 99 MotivoRejeicaoComando holds the code together with its text, unlike the CNAB
    // 240 return, where it holds the padded code and the text goes to
    // DescricaoMotivoRejeicaoComando. A missing credit date is expected as an invalid QDate.
    const Esperado esperados[] = {
        {"21", TTipoOcorrencia::toRetornoLiquidado, "", QDate(2027, 1, 11), QDate(2027, 1, 12)},
        {"22", TTipoOcorrencia::toRetornoLiquidadoEmCartorio, "", QDate(2026, 1, 14), QDate()},
        {"99", TTipoOcorrencia::toRetornoRegistroRecusado, "45 - Data de Vencimento com prazo mais de 1 ano",
         QDate(2069, 12, 31), QDate()},
        {"99", TTipoOcorrencia::toRetornoRegistroRecusado, "007 - Outros motivos", QDate(1970, 1, 1), QDate()},
    };
    for (int i = 0; i < 4; ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo)) << i;
        EXPECT_EQ(t.DataOcorrencia, e.ocorreu) << i;
        EXPECT_EQ(t.DataCredito, e.credito) << i;
    }
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.NossoNumero, u"0000000005");
    EXPECT_EQ(pago.NumeroDocumento.trimmed(), u"1001 - 1");
    EXPECT_EQ(pago.Carteira, u"01");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1500));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(450));
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA LAR FELIZ LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"00000012345");
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, u"6");
    // The four amounts, 0.38, 12.34, 50.00 and 1.00, all differ, so fields read from exchanged
    // positions would fail.
    const TcbTitulo &cartorio = cobranca.Titulos.Items(1);
    EXPECT_EQ(cartorio.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(cartorio.ValorAbatimento, Currency::fromCents(1234));
    EXPECT_EQ(cartorio.ValorDesconto, Currency::fromUnits(50));
    EXPECT_EQ(cartorio.ValorOutrosCreditos, Currency::fromUnits(1));
}

// The lambda names the runs LF and CRLF in the test output; GoogleTest needs these names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(FimDeLinha, RetornoBanco104, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco104, RetornoRecusado)
{
    // fromLatin1 turns each byte into one character, so string indexes match file positions.
    // SkipEmptyParts drops the empty piece after the final line end, which would otherwise count
    // as a line.
    const QStringList cnab240 = QString::fromLatin1(LerFixture(QStringLiteral("104/retorno-cnab240-ocorrencias.ret")))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList cnab400 = QString::fromLatin1(LerFixture(QStringLiteral("104/retorno-cnab400-ocorrencias.ret")))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Takes the list by value, so the good lines stay untouched for the next case, and counts
    // positions from 1 as the layout does. It removes as many characters as it inserts, which
    // keeps the line length and lets the intended check be reached.
    const auto trocar = [](QStringList linhas, int linha, int posicao, const QString &texto) {
        linhas[linha].replace(posicao - 1, texto.size(), texto);
        return linhas;
    };
    const QString vazio = QStringLiteral("O retorno está vazio. Não há dados para processar");
    struct Caso {
        const char *descricao;
        QStringList linhas;
        QString mensagem;
    };
    // Three lines are too few for CNAB 240 and two for CNAB 400, and both are reported as an empty
    // return. The row of 401 positions has three lines, gets past that check and fails on its
    // length. The remaining rows each change one field of a good file. The last shows that the
    // occurrence of a detail is converted to an integer, so 2A stops the reading with an error.
    const Caso casos[] = {
        {"CNAB 240 de três linhas", cnab240.mid(0, 3), vazio},
        {"CNAB 400 de duas linhas", cnab400.mid(0, 2), vazio},
        {"401 posições", {QString(401, u' '), QString(401, u' '), QString(401, u' ')},
         QStringLiteral("Tamanho de registro inválido: 401")},
        {"remessa CNAB 240", trocar(cnab240, 0, 143, QStringLiteral("1")),
         QStringLiteral("ret.txt não é um arquivo de retorno de cobrança com layout CNAB240")},
        {"outro banco CNAB 240", trocar(cnab240, 0, 1, QStringLiteral("001")),
         QStringLiteral("Este não é um retorno de cobrança do banco 104 - CAIXA")},
        {"lote que não é de retorno", trocar(cnab240, 1, 9, QStringLiteral("R01")),
         QStringLiteral("Este não é um lote de retorno de cobrança")},
        {"COBRANÇA com cedilha", trocar(cnab400, 0, 1, QStringLiteral("02RETORNO01COBRANÇA")),
         QStringLiteral("ret.txt não é um arquivo de retorno de cobrança com layout CNAB400")},
        {"outro banco CNAB 400", trocar(cnab400, 0, 77, QStringLiteral("237")),
         QStringLiteral("Este não é um retorno de cobrança do banco 104 - CAIXA")},
        {"ocorrência que não é número", trocar(cnab400, 1, 109, QStringLiteral("2A")),
         QStringLiteral("'2A' não é um valor inteiro válido")},
    };
    for (const Caso &caso : casos) {
        TcbCobranca cobranca;
        // The lines are handed over directly, and this name is set because the layout messages
        // begin with it.
        cobranca.NomeArquivo = QStringLiteral("ret.txt");
        EXPECT_EQ(MensagemDe([&] { TcbBanco104().LerRetorno(cobranca, caso.linhas); }), caso.mensagem)
            << caso.descricao;
    }
}

} // namespace

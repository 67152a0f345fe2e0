/*
 * Checks the bank 001 driver on slips, on CNAB 240 and CNAB 400 remittances and on the returns of
 * both layouts. Titles start from TituloBase, which gives the account and the carteira, and then
 * receive their own number, dates, amounts and payer. Whole remittances are compared with golden
 * files, while single rules are checked by position on a fresh sample with one thing changed.
 * Offsets passed to mid() count from 0, so layout position 161 is mid(160, ...).
 * AmostraCobranca001 stands outside the unnamed namespaces so that other test files can link to
 * it.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob001e104TestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/001/cbCob001.h"

#include <gtest/gtest.h>

namespace {

// Taken from the driver, because the text that selects a carteira is not the one printed on the
// slip: this one prints "17-019", and "17-019" given as Carteira is refused further down.
constexpr QStringView comRegistro = Carteira001::ConvenioComRegistro;

void TituloBase(TcbTitulo &t, QStringView carteira)
{
    // Shared by all titles here: agreement 7654321 and account 98765, whose check digits are set
    // apart below. The caller must still give the number, dates, amounts and payer.
    PreencherCedente(t.Cedente, "001", "7654321", "98765");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("4");
    // With another answer the CNAB 400 record carries zeros for the interest, as
    // RemessaCnab400SemJurosQuandoNaoExibidos checks.
    t.Cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
    t.Carteira = carteira.toString();
}

// Title A of both golden remittances.
void TituloA(TcbTitulo &t)
{
    // The slip cases use these values too, so a change here alters the expected bar codes as well
    // as both golden files.
    t.NossoNumero = QStringLiteral("89");
    t.SeuNumero = QStringLiteral("1001");
    t.NumeroDocumento = QStringLiteral("1001/1");
    t.DataDocumento = QDate(2026, 12, 10);
    t.DataVencimento = QDate(2027, 1, 10);
    t.ValorDocumento = Currency::fromUnits(1500);
    t.ValorMoraJuros = Currency::fromCents(150);
    // Interest runs from the day after the due date.
    t.DataMoraJuros = QDate(2027, 1, 11);
    SacadoPessoaFisica(t.Sacado);
}

} // namespace

// Three titles of carteira 17-019 for a CNAB 240 file: interest, discount with protest, and a
// rebate with write-off days for a payer of another kind.
void AmostraCobranca001(TcbCobranca &cobranca)
{
    // The layout set here selects the remittance writer; the refusal test replaces it with
    // laOutro.
    PreencherCabecalho(cobranca, TLayoutArquivo::laCNAB240);
    TcbTitulo a;
    TituloBase(a, comRegistro);
    TituloA(a);
    cobranca.Titulos.Add(a);

    TcbTitulo b;
    TituloBase(b, comRegistro);
    // The numbers 90 and 91 and the documents 1002/1 and 1003/1 are quoted in the refusal
    // messages, so they must stay in step with those tests.
    b.NossoNumero = QStringLiteral("90");
    b.SeuNumero = QStringLiteral("1002");
    b.NumeroDocumento = QStringLiteral("1002/1");
    b.DataDocumento = QDate(2026, 12, 10);
    b.DataVencimento = QDate(2027, 2, 10);
    b.ValorDocumento = Currency::fromCents(234567);
    b.ValorDesconto = Currency::fromUnits(50);
    // The discount ends five days before the due date of 10/02/2027, and protest follows five days
    // after it, so that the two dates cannot be taken for each other.
    b.DataDesconto = QDate(2027, 2, 5);
    b.DataProtesto = QDate(2027, 2, 15);
    b.AceiteDocumento = TAceiteDocumento::adSim;
    b.EspecieDocumento = TEspecieDocumento::edRecibo;
    SacadoPessoaJuridica(b.Sacado);
    cobranca.Titulos.Add(b);

    TcbTitulo c;
    TituloBase(c, comRegistro);
    c.NossoNumero = QStringLiteral("91");
    c.SeuNumero = QStringLiteral("1003");
    c.NumeroDocumento = QStringLiteral("1003/1");
    c.DataDocumento = QDate(2026, 12, 11);
    c.DataVencimento = QDate(2027, 3, 10);
    c.ValorDocumento = Currency::fromCents(9990);
    c.ValorAbatimento = Currency::fromUnits(10);
    // Thirty days after the due date of 10/03/2027.
    c.DataBaixa = QDate(2027, 4, 9);
    c.EmissaoBoleto = TEmissaoBoleto::ebBancoNaoReemite;
    SacadoOutro(c.Sacado);
    cobranca.Titulos.Add(c);
}

namespace {

// Two titles for a CNAB 400 file: carteira 17 (agreement and number at 64-80) and the carteira without
// agreement, with a long document number, IOF and rebate.
void CobrancaCnab400(TcbCobranca &cobranca)
{
    // The same title A as in the CNAB 240 file, here with the layout of 400 positions; the second
    // title brings in the fields that the first leaves empty.
    PreencherCabecalho(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo a;
    TituloBase(a, comRegistro);
    TituloA(a);
    cobranca.Titulos.Add(a);

    TcbTitulo b;
    // Without an agreement the title's own number identifies it, so this one has five digits and
    // no agreement in front.
    TituloBase(b, Carteira001::SemConvenio);
    b.NossoNumero = QStringLiteral("12345");
    b.SeuNumero = QStringLiteral("1002");
    // Twenty-one characters, more than the ten that the CNAB 400 return gives back for a document
    // number. The refusal messages quote it whole.
    b.NumeroDocumento = QStringLiteral("Aluguel 12/2026 longo");
    b.DataDocumento = QDate(2026, 12, 10);
    b.DataVencimento = QDate(2027, 2, 10);
    b.ValorDocumento = Currency::fromCents(234567);
    b.ValorDesconto = Currency::fromUnits(50);
    b.DataDesconto = QDate(2027, 2, 5);
    // Each amount of this title is different, so that one written in another's positions shows in
    // the golden file.
    b.ValorIOF = Currency::fromCents(38);
    b.ValorAbatimento = Currency::fromCents(1234);
    b.AceiteDocumento = TAceiteDocumento::adSim;
    SacadoPessoaJuridica(b.Sacado);
    cobranca.Titulos.Add(b);
}

// ---- slips

struct CasoBoleto {
    // The one input of a case; the other fields are the texts the driver must produce for it.
    QStringView carteira;
    const char *campoLivre;
    const char *codigoBarra;
    const char *linhaDigitavel;
    const char *nossoNumeroSaida;
    const char *carteiraSaida;
};

// Each bar code reads as bank 001, currency 9, the general digit, factor 1687, amount 0000150000
// and 25 free digits. Without an agreement those 25 are number 00000000089, agency 1234, account
// 00098765 and 18. With one they are six zeros, agreement 7654321, number 0000000089 and 18 or 17.
// The printed number follows the carteira as well: variation 051 shows 43210000089, the
// agreement's last four digits and the number in seven.
TEST(Banco001, BoletoDeCadaCarteira)
{
    // Due 10/01/2027 (factor 1687 after the restart at 1000), R$ 1.500,00, our number 89, agency
    // 1234-5, account 98765-4, agreement 7654321.
    const CasoBoleto casos[] = {
        {Carteira001::SemConvenio, "0000000008912340009876518", "00191168700001500000000000008912340009876518",
         "00190.00009 00008.912347 00098.765183 1 16870000150000", "00000000089-2", "18"},
        {Carteira001::ConvenioSemRegistro, "0000007654321000000008918", "00195168700001500000000007654321000000008918",
         "00190.00009 07654.321004 00000.089185 5 16870000150000", "76543210000000089", "18-019"},
        {Carteira001::ConvenioComRegistro, "0000007654321000000008917", "00197168700001500000000007654321000000008917",
         "00190.00009 07654.321004 00000.089177 7 16870000150000", "76543210000000089", "17-019"},
        {Carteira001::ImpressaoTerceirizada, "0000007654321000000008917", "00197168700001500000000007654321000000008917",
         "00190.00009 07654.321004 00000.089177 7 16870000150000", "76543210000000089", "17-019"},
        {Carteira001::Variacao051, "0000007654321000000008917", "00197168700001500000000007654321000000008917",
         "00190.00009 07654.321004 00000.089177 7 16870000150000", "43210000089", "17-051"},
    };
    for (const CasoBoleto &c : casos) {
        TcbTitulo t;
    TituloBase(t, c.carteira);
        TituloA(t);
        // Old text is put in first, so that the last check of the loop proves it is cleared and
        // not just left empty.
        t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
        // Comes before the printed fields are read, since they are outputs of the driver and not
        // values the test has set.
        t.CapturarCodigo();
        // The free field is asked of the driver directly, so a failure there can be told from one
        // in the assembly of the bar code.
        EXPECT_EQ(TcbBanco001().GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre)) << c.carteira.toString().toStdString();
        EXPECT_EQ(t.CodigoBarra().Codigo, QString::fromLatin1(c.codigoBarra)) << c.carteira.toString().toStdString();
        EXPECT_EQ(t.CodigoBarra().LinhaDigitavel(), QString::fromLatin1(c.linhaDigitavel)) << c.carteira.toString().toStdString();
        EXPECT_EQ(t.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << c.carteira.toString().toStdString();
        EXPECT_EQ(t.CarteiraSaida, QString::fromLatin1(c.carteiraSaida)) << c.carteira.toString().toStdString();
        // The account is padded to eight digits in the printed text, while the agency keeps its
        // four.
        EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"1234-5 / 00098765-4");
        EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento");
        EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    }
}

TEST(Banco001, DigitoDoNossoNumeroEmOnzeDigitos)
{
    // The digit is taken over eleven positions, so "89" and its padded form agree. With weights 2
    // to 9 from the right, 9 x 2 + 8 x 3 = 42 leaves remainder 9, and 11 - 9 = 2. Number 1 gives 2
    // and so digit 9. Remainders 0 and 1 would lead to 11 and 10, which do not fit one digit, and
    // both become 0.
    const std::pair<const char *, const char *> casos[] = {
        {"89", "2"}, {"00000000089", "2"}, {"1", "9"},
        {"12345678901", "0"}, // remainder 1
        {"0", "0"},           // remainder 0
    };
    for (const auto &[nossoNumero, digito] : casos) {
        TcbTitulo t;
    TituloBase(t, comRegistro);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digito)) << nossoNumero;
    }
}

TEST(Banco001, BoletoRecusadoSemCarteiraOuComNumeroGrandeDemais)
{
    TcbTitulo outra;
    // This is the printed form of a carteira and not one the driver selects by. It leaves the free
    // field empty, and the bar code is refused for having 0 digits there.
    TituloBase(outra, QStringLiteral("17-019"));
    TituloA(outra);
    EXPECT_EQ(MensagemDe([&] { outra.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");

    TcbTitulo longo;
    TituloBase(longo, comRegistro);
    TituloA(longo);
    longo.NossoNumero = QStringLiteral("12345678901"); // eleven digits where the agreement leaves ten
    // Any SlipError will do here; the wording is left open.
    EXPECT_NE(MensagemDe([&] { longo.CodigoBarra(); }), u"(nada levantado)");
}

// ---- CNAB 240 remittance

TEST(Banco001, RemessaCnab240DeTresTitulos)
{
    // Must outlive the comparison, which produces the remittance three times: a date or time taken
    // from the running clock would not match the golden file.
    const FixedClock relogio(MomentoDaRemessa());
    CompararRemessaComArquivoPadrao(AmostraCobranca001, QStringLiteral("001/remessa-cnab240-tres-titulos.rem"));
}

TEST(Banco001, RemessaCnab240DaVariacao051)
{
    const FixedClock relogio(MomentoDaRemessa());
    TcbCobranca cobranca;
    AmostraCobranca001(cobranca);
    // All three titles move together, because a file that mixes 17-051 with other carteiras is
    // refused.
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        cobranca.Titulos.Items(i).Carteira = Carteira001::Variacao051.toString();
    const QStringList linhas = LinhasDaRemessa(cobranca);
    // File header, batch header, a P and a Q segment for each of the three titles, batch trailer
    // and file trailer: 1 + 1 + 6 + 1 + 1 = 10.
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0].mid(102, 30), u"BANCO DO BRASIL S.A.          ");
    EXPECT_EQ(linhas[0].mid(163, 3), u"083");
    // Runs to the end of the record: 211 + 29 = 240.
    EXPECT_EQ(linhas[0].mid(211), QString(29, u' '));
    EXPECT_EQ(linhas[1].mid(11, 5), u"  042");
    for (int p : {2, 4, 6})
        EXPECT_EQ(linhas[p].mid(57, 1), u"4") << "segmento P da linha " << p + 1;
    // The batch counts itself from header to trailer, six segments plus two, while the file
    // trailer two lines below counts all ten.
    EXPECT_EQ(linhas[8].mid(17, 6), u"000008");
    EXPECT_EQ(linhas[8].mid(23), QString(217, u'0'));
    EXPECT_EQ(linhas[9].mid(23, 6), u"000010");
}

TEST(Banco001, CodigoDeMovimentoPelaOcorrencia)
{
    // Different requests may share a code: waiving interest and changing the payer's name or
    // address both go out as 31.
    const std::pair<TTipoOcorrencia, const char *> casos[] = {
        {TTipoOcorrencia::toRemessaRegistrar, "01"},
        {TTipoOcorrencia::toRemessaBaixar, "02"},
        {TTipoOcorrencia::toRemessaAlterarVencimento, "06"},
        {TTipoOcorrencia::toRemessaConcederDesconto, "07"},
        {TTipoOcorrencia::toRemessaDispensarJuros, "31"},
        {TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado, "31"},
    };
    for (const auto &[ocorrencia, codigo] : casos) {
        TcbCobranca cobranca;
        AmostraCobranca001(cobranca);
        cobranca.Titulos.Items(1).TipoOcorrencia = ocorrencia;
        const QStringList linhas = LinhasDaRemessa(cobranca);
        EXPECT_EQ(linhas[4].mid(15, 2), QString::fromLatin1(codigo)) << "P";
        EXPECT_EQ(linhas[5].mid(15, 2), QString::fromLatin1(codigo)) << "Q";
    }
}

TEST(Banco001, RemessasRecusadas)
{
    struct Caso {
        const char *descricao;
        std::function<void(TcbCobranca &)> alterar;
        QString mensagem;
    };
    const QString naoPertence = QStringLiteral("O título (Nosso Número: 91) não pertence ao banco 001 (B. BRASIL)");
    // Each row changes one title of the sample or the layout. Moving only the third title to
    // 17-051 is what makes the file mixed. A protest on 01/06/2027 falls 111 days after the due
    // date of 10/02/2027, beyond two digits. The agreement of 21 digits is one longer than the
    // twenty positions this layout gives it in the return.
    const Caso casos[] = {
        {"debitar em conta não tem código de movimento",
         [](TcbCobranca &c) { c.Titulos.Items(2).TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 91 / Seu número: 1003")},
        {"título de outro banco", [](TcbCobranca &c) { c.Titulos.Items(2).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("104")); },
         naoPertence},
        {"17-051 com outras carteiras", [](TcbCobranca &c) { c.Titulos.Items(2).Carteira = Carteira001::Variacao051.toString(); },
         QStringLiteral("Os títulos da carteira 17-051 não podem ir no mesmo arquivo de remessa que os de outras "
                        "carteiras: gere um arquivo para cada.")},
        {"protesto a mais de 99 dias", [](TcbCobranca &c) { c.Titulos.Items(1).DataProtesto = QDate(2027, 6, 1); },
         QStringLiteral("Valor não cabe no arquivo de remessa: dias de protesto do título 1002/1")},
        {"convênio de 21 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.CodigoCedente = QString(21, u'9'); },
         QStringLiteral("Valor não cabe no arquivo de remessa: convênio do título 1001/1")},
        {"layout que o banco não escreve", [](TcbCobranca &c) { c.LayoutArquivo = TLayoutArquivo::laOutro; },
         QStringLiteral("Layout de arquivo não suportado por este banco.")},
    };
    for (const Caso &caso : casos) {
        // A new sample for each row, so that one change cannot cause the next row's refusal.
        TcbCobranca cobranca;
        AmostraCobranca001(cobranca);
        caso.alterar(cobranca);
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), caso.mensagem) << caso.descricao;
    }
}

// ---- CNAB 400 remittance

TEST(Banco001, RemessaCnab400DeDoisTitulos)
{
    // Fixed for the same reason as in the CNAB 240 comparison; here the text is produced once and
    // goes straight to the golden file.
    const FixedClock relogio(MomentoDaRemessa());
    TcbCobranca cobranca;
    CobrancaCnab400(cobranca);
    CompararComArquivoPadrao(Windows1252::encode(cobranca.RemessaArquivoObter()), QStringLiteral("001/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco001, RemessaCnab400SemJurosQuandoNaoExibidos)
{
    TcbCobranca cobranca;
    CobrancaCnab400(cobranca);
    // The title keeps its interest of 1,50, so the zeros at positions 161-173 come from this
    // setting alone.
    cobranca.Titulos.Items(0).Cedente.RemessaExibirJurosMulta = QStringLiteral("Não");
    EXPECT_EQ(LinhasDaRemessa(cobranca)[1].mid(160, 13), QString(13, u'0'));
}

TEST(Banco001, RemessaCnab400Recusada)
{
    struct Caso {
        const char *descricao;
        std::function<void(TcbCobranca &)> alterar;
        // A QString and not a plain literal, because one message is completed with the carteira's
        // text.
        QString mensagem;
    };
    // A write-off is refused here, while the CNAB 240 file sends it as movement 02. The last row
    // raises the face value: R$ 100 billion is 10,000,000,000,000 cents, fourteen digits, one more
    // than the thirteen that amounts such as the interest at 161-173 take.
    const Caso casos[] = {
        {"baixa enviada como registro", [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345 / Seu número: 1002")},
        {"impressão terceirizada", [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = Carteira001::ImpressaoTerceirizada.toString(); },
         QStringLiteral("A remessa CNAB 400 não está disponível para a carteira \"%1\" (título Aluguel 12/2026 longo): os "
                        "registros de impressão terceirizada não cabem no arquivo de 400 posições.")
             .arg(Carteira001::ImpressaoTerceirizada)},
        {"título de outro banco", [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 001 - B. BRASIL")},
        {"agência de cinco dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345"); },
         QStringLiteral("Agência do banco 001 aceita no máximo 4 dígitos: 12345.")},
        {"multa de R$ 100 bilhões", [](TcbCobranca &c) { c.Titulos.Items(1).ValorDocumento = Currency::fromUnits(100000000000); },
         QStringLiteral("Valor não cabe no arquivo de remessa: valor do documento do título Aluguel 12/2026 longo")},
    };
    for (const Caso &caso : casos) {
        TcbCobranca cobranca;
        CobrancaCnab400(cobranca);
        caso.alterar(cobranca);
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), caso.mensagem) << caso.descricao;
    }
}

// ---- returns

class RetornoBanco001 : public ::testing::TestWithParam<bool> {
protected:
    // Reads the fixture from a real file, in CR LF or (parameter true) LF.
    void Ler(TcbCobranca &cobranca, const char *fixture)
    {
        QByteArray conteudo = LerFixture(QStringLiteral("001/") + QString::fromLatin1(fixture));
        if (GetParam())
            conteudo = ComFimDeLinhaLf(conteudo);
        // The suffix keeps the two forms of a fixture in separate files of the shared temporary
        // folder.
        cobranca.NomeArquivo = GravarTemporario(QString::fromLatin1(fixture) + (GetParam() ? QStringLiteral(".lf") : QStringLiteral(".crlf")), conteudo);
        // A failure here leaves only Ler. The ASSERT on the number of titles in each test is what
        // stops it before it indexes an empty collection.
        ASSERT_TRUE(cobranca.LerRetorno());
    }
};

TEST_P(RetornoBanco001, Cnab240PorSegmentosTeU)
{
    TcbCobranca cobranca;
    Ler(cobranca, "retorno-cnab240-ocorrencias.ret");
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(cobranca.NumeroArquivo, 41);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 12, 14));
    // Four T segments: the unknown segment "Y" and the U without its T are passed over.
    ASSERT_EQ(cobranca.Titulos.Count(), 4);

    // A T segment opens the title and the U segment after it completes it. The amounts fit
    // together: face value 1.500,00 plus interest 4,50 gives the 1.504,50 paid.
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, u"0000000089");
    // Trimmed in the check because the reader may leave the field's padding in place; the payer's
    // name is expected without it.
    EXPECT_EQ(pago.SeuNumero.trimmed(), u"1001");
    EXPECT_EQ(pago.Sacado.Nome, u"JOAO DA SILVA");
    EXPECT_EQ(pago.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    // Numbers keep the full width of their field, zeros in front: fifteen digits for this CPF,
    // twenty for the agreement and twelve for the account below.
    EXPECT_EQ(pago.Sacado.NumeroCPFCGC, u"000012345678909");
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(450));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromCents(150000)); // segment T's face value
    EXPECT_EQ(pago.ValorPago, Currency::fromCents(150450));      // segment U's amount paid
    EXPECT_EQ(pago.DataOcorrencia, QDate(2027, 1, 11));
    EXPECT_EQ(pago.DataCredito, QDate(2027, 1, 12));
    EXPECT_EQ(pago.Carteira, u"1-CNAB240");
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA LAR FELIZ LTDA");
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"00000000000007654321");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"001");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"01234");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"000000098765");

    // Confirmation of entry: nothing has been paid, so the credit date is absent and no amount of
    // interest may appear.
    const TcbTitulo &confirmado = cobranca.Titulos.Items(1);
    EXPECT_EQ(confirmado.OcorrenciaOriginal, u"02");
    EXPECT_EQ(confirmado.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(confirmado.DataOcorrencia, QDate(2026, 12, 14));
    EXPECT_FALSE(confirmado.DataCredito.isValid()) << "zeros são a falta da data";
    EXPECT_TRUE(confirmado.ValorMoraJuros.isZero()) << "o segmento U sem T não completa este título";

    // A T followed by another T: no amounts, no carteira.
    const TcbTitulo &recusado = cobranca.Titulos.Items(2);
    EXPECT_EQ(recusado.OcorrenciaOriginal, u"03");
    EXPECT_EQ(recusado.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    // The reason field keeps its ten characters, blanks included, and this layout gives no
    // description for it.
    EXPECT_EQ(recusado.MotivoRejeicaoComando, u"0809      ");
    EXPECT_EQ(recusado.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
    EXPECT_TRUE(recusado.Carteira.isEmpty());
    EXPECT_TRUE(recusado.DescricaoMotivoRejeicaoComando.isEmpty());

    // Code 17 ends in the same type as the 06 of the first title, so only OcorrenciaOriginal tells
    // the two apart. The five amounts below all differ, so that a swapped pair shows.
    const TcbTitulo &aposBaixa = cobranca.Titulos.Items(3);
    EXPECT_EQ(aposBaixa.OcorrenciaOriginal, u"17");
    EXPECT_EQ(aposBaixa.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(aposBaixa.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(aposBaixa.ValorAbatimento, Currency::fromUnits(5));
    EXPECT_EQ(aposBaixa.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(aposBaixa.ValorOutrasDespesas, Currency::fromUnits(2));
    EXPECT_EQ(aposBaixa.ValorOutrosCreditos, Currency::fromUnits(3));
}

TEST_P(RetornoBanco001, Cnab400ComOsTextosDoBanco)
{
    TcbCobranca cobranca;
    Ler(cobranca, "retorno-cnab400-ocorrencias.ret");
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 41);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 12, 14));
    // The line beginning "5" is passed over; "7" and "1" are details.
    ASSERT_EQ(cobranca.Titulos.Count(), 4);

    // One row per title, in file order; `data` stands for both the occurrence and the credit date.
    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *texto;
        const char *motivo;
        const char *textoMotivo;
        QDate data;
    };
    // Codes and reasons without a known text give an empty description and no error: occurrence 99
    // and reason 67. The last two dates mark the edge of the two-digit years, with 69 read as 2069
    // and 70 as 1970.
    const Esperado esperados[] = {
        {"06", TTipoOcorrencia::toRetornoDadosAlterados, "06-Liquidação Normal", "  ", "", QDate(2027, 1, 11)},
        {"22", TTipoOcorrencia::toRetornoLiquidado, "22-Alteração do Endereço do Sacado", "  ", "", QDate(2026, 1, 14)},
        {"99", TTipoOcorrencia::toRetornoRegistroRecusado, "", "66", "66-Título/carne rejeitado", QDate(2069, 12, 31)},
        {"02", TTipoOcorrencia::toRetornoBaixado, "02-Confirmação de Entrada de Título", "67", "", QDate(1970, 1, 1)},
    };
    for (int i = 0; i < 4; ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.texto)) << i;
        // The two positions are kept as sent, so a title without a reason has two blanks here and
        // not an empty text.
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo)) << i;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.textoMotivo)) << i;
        EXPECT_EQ(t.DataOcorrencia, e.data) << i;
        // Both dates are the same day in this fixture, so this loop cannot show them swapped;
        // SaidasDoRetornoTest gives them different days.
        EXPECT_EQ(t.DataCredito, e.data) << i;
    }
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.NossoNumero, u"0000000089");
    EXPECT_EQ(pago.Carteira, u"17");
    // Kept at the ten positions of its field, with the blanks at the end; a comparison with the
    // number sent must trim it.
    EXPECT_EQ(pago.NumeroDocumento, u"1001/1    ");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1500));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(450));
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA LAR FELIZ LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, u"5");
    // This title carries the amounts that the first one lacks, each with its own value.
    const TcbTitulo &endereco = cobranca.Titulos.Items(1);
    EXPECT_EQ(endereco.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(endereco.ValorAbatimento, Currency::fromCents(1234));
    EXPECT_EQ(endereco.ValorDesconto, Currency::fromUnits(50));
    EXPECT_EQ(endereco.ValorOutrosCreditos, Currency::fromUnits(1));
    EXPECT_EQ(cobranca.Titulos.Items(2).Cedente.TipoInscricao, TTipoInscricao::tiOutro);
}

// The parameter is comLf in effect: false leaves the fixture's CR LF as stored, true turns it into
// LF, and the test names say which one failed.
INSTANTIATE_TEST_SUITE_P(FimDeLinha, RetornoBanco001, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

// The checks of the readers, each failing in turn on lines handed straight to the driver.
TEST(Banco001, RetornoRecusado)
{
    // Latin-1 gives one character for each byte, so positions in the text match positions in the
    // record. SkipEmptyParts drops the empty piece after the last CR LF.
    const QStringList cnab240 = QString::fromLatin1(LerFixture(QStringLiteral("001/retorno-cnab240-ocorrencias.ret")))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList cnab400 = QString::fromLatin1(LerFixture(QStringLiteral("001/retorno-cnab400-ocorrencias.ret")))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // `linha` counts from 0 and `posicao` from 1. The list is taken by value, so the fixture stays
    // whole for the other rows, and replacing as many characters as are put in keeps the record
    // length.
    const auto trocar = [](QStringList linhas, int linha, int posicao, const QString &texto) {
        linhas[linha].replace(posicao - 1, texto.size(), texto);
        return linhas;
    };
    struct Caso {
        const char *descricao;
        QStringList linhas;
        QString mensagem;
        TLayoutArquivo layout;
    };
    // The last column shows that the layout is set from the record length even when the file is
    // refused: 239 positions leave laOutro, 240 leave laCNAB240. The altered rows fail one check
    // each, such as position 143 for a remittance, position 8 for the record type, or the cedilla
    // where the header text must be unaccented.
    const Caso casos[] = {
        {"vazio", {}, QStringLiteral("O retorno está vazio. Não há dados para processar"), TLayoutArquivo::laCNAB400},
        {"239 posições", {QString(239, u' '), QString(239, u' '), QString(239, u' ')},
         QStringLiteral("Tamanho de registro inválido: 239"), TLayoutArquivo::laOutro},
        {"remessa CNAB 240", trocar(cnab240, 0, 143, QStringLiteral("1")),
         QStringLiteral("ret.txt não é um arquivo de retorno de cobrança com layout CNAB240"), TLayoutArquivo::laCNAB240},
        {"outro banco CNAB 240", trocar(cnab240, 0, 1, QStringLiteral("104")),
         QStringLiteral("Este não é um retorno de cobrança do banco 001 - B. BRASIL"), TLayoutArquivo::laCNAB240},
        {"header inválido", trocar(cnab240, 0, 8, QStringLiteral("1")),
         QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"),
         TLayoutArquivo::laCNAB240},
        {"lote que não é de retorno", trocar(cnab240, 1, 9, QStringLiteral("R01")),
         QStringLiteral("Este não é um lote de retorno de cobrança"), TLayoutArquivo::laCNAB240},
        {"COBRANÇA com cedilha", trocar(cnab400, 0, 1, QStringLiteral("02RETORNO01COBRANÇA")),
         QStringLiteral("ret.txt não é um arquivo de retorno de cobrança com layout CNAB400"), TLayoutArquivo::laCNAB400},
        {"outro banco CNAB 400", trocar(cnab400, 0, 77, QStringLiteral("237")),
         QStringLiteral("Este não é um retorno de cobrança do banco 001 - B. BRASIL"), TLayoutArquivo::laCNAB400},
    };
    for (const Caso &caso : casos) {
        TcbCobranca cobranca;
        // No such file is opened, since the lines go directly to the driver; the name is needed
        // because two of the messages quote it.
        cobranca.NomeArquivo = QStringLiteral("ret.txt");
        EXPECT_EQ(MensagemDe([&] { TcbBanco001().LerRetorno(cobranca, caso.linhas); }), caso.mensagem)
            << caso.descricao;
        // Checked after the refusal, so it pins the state that a caller finds in the collection
        // once the error has been raised.
        EXPECT_EQ(cobranca.LayoutArquivo, caso.layout) << caso.descricao;
        EXPECT_EQ(cobranca.Titulos.Count(), 0) << caso.descricao;
    }
}

} // namespace

/*
 * Exercises the bank 409 driver: check digit, free field and printed fields, the remittance and
 * the return. AmostraCobranca409 is built anew for each case, so a change made for one row can't
 * reach the next. The slip tests change its first title and read the results from it, while the
 * remittance tests ask the collection for the whole file and look at fixed columns. The return
 * tests compare a fixture, read with both line endings, with a table of seven titles in file
 * order.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/409/cbCob409.h"

#include <gtest/gtest.h>

// Two titles: "Simples" with two instruction lines of 9 and 11 characters; "Especial" sent for protest
// ("09") with discount, interest, IOF and rebate. No DataProcessamento: the header takes DataArquivo.
void AmostraCobranca409(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 37;
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Vila Nova Ltda");
    cedente.CodigoCedente = QStringLiteral("123456");
    cedente.DigitoCodigoCedente = QStringLiteral("7");
    // Agency and digit make 1234 in the file, which fills all four places; the account is filled
    // to 056789.
    PreencherConta(cedente.ContaBancaria, u"409", u"123", u"4", u"56789", u"0");

    t.Carteira = QStringLiteral("Simples");
    t.NossoNumero = QStringLiteral("1001");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Brasil", u"1500", u"Apto 12", u"Jardim América", u"São Paulo", u"SP",
                      u"01430");
    // Nine and eleven characters, so with the blanks the golden comparison also fixes where each
    // line is placed within 30 columns.
    t.Instrucoes = {QStringLiteral("Cobrar 2%"), QStringLiteral("Juros 1% am")};
    cobranca.Titulos.Add(t);

    t.Carteira = QStringLiteral("Especial - Cobrança sem registro");
    // The first title leaves the occurrence at its default, which the file writes as 01.
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar;
    t.NossoNumero = QStringLiteral("2002");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataDocumento = QDate(2026, 2, 25);
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMoraJuros = Currency::fromCents(8);
    t.DataDesconto = QDate(2026, 3, 12);
    t.ValorDesconto = Currency::fromUnits(10);
    t.ValorIOF = Currency::fromCents(38);
    t.ValorAbatimento = Currency::fromCents(5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaJuridica, u"12345678000195", u"Comércio de Peças Ribeirão S/A");
    // A state of one letter shows how a short value is filled: it is written right-aligned.
    PreencherEndereco(t.Sacado.Endereco, u"Rua das Palmeiras", u"45", u"", u"Centro", u"Ribeirão Preto", u"R",
                      u"14010000");
    // The title object is reused, so without this the second detail would repeat the instructions
    // of the first.
    t.Instrucoes.clear();
    cobranca.Titulos.Add(t);
}

namespace {

TEST(Banco409, DigitoECampoLivre)
{
    struct Caso {
        const char *nossoNumero;
        const char *digito;
        const char *campoLivre; // "5", assignor and digit (7), "00", our number (14), digit
    };
    // Weights run from 2 to 9 and repeat from the right. 2002 sums to 2x2 + 2x5 = 14, remainder 3,
    // digit 8. The 14-digit number sums to 297 = 27 x 11, remainder 0, and its digit is 0. It also
    // fills the our number's place completely, the longest that is accepted.
    const Caso casos[] = {
        {"1001", "4", "5" "1234567" "00" "00000000001001" "4"}, // 1x2 + 1x5 = 7, 11 - 7
        {"2002", "8", "5" "1234567" "00" "00000000002002" "8"},
        {"1", "9", "5" "1234567" "00" "00000000000001" "9"},
        {"12345678901234", "0", "5" "1234567" "00" "12345678901234" "0"},
    };
    for (const Caso &c : casos) {
        TcbCobranca cobranca;
        AmostraCobranca409(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(0);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nossoNumero;
        // The 25 digits after the first 19 of the bar code are the free field: 1 + 7 + 2 + 14 + 1.
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), QString::fromLatin1(c.campoLivre)) << c.nossoNumero;
    }
    TcbCobranca cobranca;
    AmostraCobranca409(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // One digit more than the place holds: the number is refused, not cut.
    t.NossoNumero = QStringLiteral("123456789012345");
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Código de barras inválido: nosso número com mais de 14 dígitos.");
}

TEST(Banco409, CamposImpressos)
{
    // The carteira must match as a whole: "Especial" alone isn't recognised and leaves the marker
    // "antes" in CarteiraSaida, while the other printed fields come out the same for all three.
    const std::pair<const char *, const char *> carteiras[] = {
        {"Simples", "20"}, {"Especial - Cobrança sem registro", "ESP"}, {"Especial", "antes"},
    };
    for (const auto &[carteira, saida] : carteiras) {
        TcbCobranca cobranca;
        AmostraCobranca409(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(0);
        t.Carteira = QString::fromUtf8(carteira);
        t.CarteiraSaida = QStringLiteral("antes");
        t.CapturarCodigo();
        EXPECT_EQ(t.CarteiraSaida, QString::fromLatin1(saida)) << carteira;
        EXPECT_EQ(t.NossoNumeroSaida, u"00000000001001-4");
        // The agency is filled to four digits and the account to six; the agency's own digit 4
        // isn't printed.
        EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"0123/056789-0");
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.UsoBanco, u"CVT7744-5");
        EXPECT_EQ(t.LocalPagamento, u"Pagável preferencialmente nas agências do Unibanco");
    }
}

// The golden file was checked field by field against the position tables: header with agency and
// digit 1234, account 056789 and digit 0, date 020326 (DataArquivo: no DataProcessamento), 286 zeros;
// detail 1 with account 567890 and our number 10010000000 filled on the right as the layout says,
// instructions as 8 blanks, "COBRAR 2%", 2 blanks, "JUROS 1% AM", "S" at 108 and "01" at 109-110;
// detail 2 with "E" and "09", discount date 120326, state "R" right-aligned; trailer with 390 zeros,
// file number 037 and sequence 000004.
TEST(Banco409, RemessaIgualAoArquivoPadrao)
{
    TcbCobranca cobranca;
    AmostraCobranca409(cobranca);
    const QString texto = cobranca.RemessaArquivoObter();
    CompararComArquivoPadrao(Windows1252::encode(texto), QStringLiteral("409/remessa-cnab400-dois-titulos.rem"));
    // Asking a second time must give the same text, so making the file may not change the
    // collection, for example by advancing a number.
    EXPECT_EQ(cobranca.RemessaArquivoObter(), texto);
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // Columns 74 to 103 of the first detail: 8 blanks + 9 + 2 blanks + 11 make the 30 characters,
    // with the instructions in capitals.
    EXPECT_EQ(linhas[1].mid(73, 30), u"        COBRAR 2%  JUROS 1% AM");
}

TEST(Banco409, DataDoCabecalho)
{
    TcbCobranca cobranca;
    AmostraCobranca409(cobranca);
    // The header is the first line, so offset 94 of the whole text is its column 95.
    EXPECT_EQ(cobranca.RemessaArquivoObter().mid(94, 6), u"020326");
    // The second title is changed while the first still has no processing date; in the other order
    // this check couldn't show which title is used.
    cobranca.Titulos.Items(1).DataProcessamento = QDate(2026, 2, 27);
    EXPECT_EQ(cobranca.RemessaArquivoObter().mid(94, 6), u"020326") << "só o primeiro título conta";
    cobranca.Titulos.Items(0).DataProcessamento = QDate(2026, 2, 28);
    EXPECT_EQ(cobranca.RemessaArquivoObter().mid(94, 6), u"280226");
}

TEST(Banco409, InstrucaoDaRemessa)
{
    // The second value is either the code expected in the file or the message of the refusal.
    const std::pair<TTipoOcorrencia, const char *> casos[] = {
        {TTipoOcorrencia::toRemessaRegistrar, "01"},
        {TTipoOcorrencia::toRemessaConcederAbatimento, "04"},
        {TTipoOcorrencia::toRemessaProtestar, "09"},
        {TTipoOcorrencia::toRemessaBaixar, "Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUG-0001"},
        {TTipoOcorrencia::toRemessaAlterarVencimento,
         "Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: ALUG-0001"},
    };
    for (const auto &[tipo, esperado] : casos) {
        TcbCobranca cobranca;
        AmostraCobranca409(cobranca);
        cobranca.Titulos.Items(0).TipoOcorrencia = tipo;
        QString codigo;
        // The offset skips the header's 400 characters, its CR and LF, and 108 columns of the
        // first detail, which leads to columns 109 and 110. If the driver refuses the file, the
        // assignment never happens and codigo stays empty.
        const QString mensagem = MensagemDe([&] { codigo = cobranca.RemessaArquivoObter().mid(400 + 2 + 108, 2); });
        // An empty code therefore means a refusal, and the message is compared in its place.
        EXPECT_EQ(codigo.isEmpty() ? mensagem : codigo, QString::fromUtf8(esperado)) << esperado;
    }
}

TEST(Banco409, RemessaRecusadaInteira)
{
    // Limits as the file has them: agency and digit share four places, so 1234 with digit 4 makes
    // five; the account has 6, the our number 11 and the file number 3. The our number is thus
    // limited more tightly here than in the bar code, which takes 14 digits.
    VerificarRemessasRecusadas(AmostraCobranca409, {
        RecusaDoLayout(TLayoutArquivo::laCNAB240, "Layout de arquivo não suportado por este banco."),
        RecusaDeOutroBanco(1, "422", "Titulo não pertence ao banco 409 - UNIBANCO"),
        {"agência de 4 dígitos com dígito",
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234"); },
         "Valor não cabe no arquivo de remessa: agência do título 2026/0001"},
        {"conta de 7 dígitos",
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); },
         "Conta do banco 409 aceita no máximo 6 dígitos: 1234567."},
        {"nosso número de 12 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("123456789012"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"arquivo número 1000", [](TcbCobranca &c) { c.NumeroArquivo = 1000; },
         "Valor não cabe no arquivo de remessa: número do arquivo do título 2026/0001"},
    });
}

// What is expected of one returned title: its code, the type and text the code leads to, and the
// reason with its text. data is compared with both the occurrence and the credit date.
struct TituloEsperado {
    const char *ocorrencia;
    TTipoOcorrencia tipo;
    const char *descricao;
    const char *motivo;
    const char *descricaoMotivo;
    QDate data;
};

// Adds nothing to the base; it only gives the tests the line-ending parameter.
class RetornoBanco409 : public ::testing::TestWithParam<bool> {};

// The kinds follow the bank's table as it stands ("06" is "dados alterados", "21" "liquidado"); the
// client settles on the code kept in OcorrenciaOriginal.
TEST_P(RetornoBanco409, TitulosEOcorrencias)
{
    QByteArray conteudo = LerFixture(QStringLiteral("409/retorno-cnab400-ocorrencias.ret"));
    // Only the line endings change, so both runs must meet the same expectations.
    if (GetParam())
        conteudo = ComFimDeLinhaLf(conteudo);
    TcbCobranca cobranca;
    cobranca.NomeArquivo = GravarTemporario(GetParam() ? QStringLiteral("409-lf.ret") : QStringLiteral("409-crlf.ret"), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 37);
    // Rows stand in file order. The two "03" titles differ in the reason: 08 has a text, while 99
    // is unknown and gives an empty one without stopping the reading. A blank code is kept as two
    // blanks and counted as another occurrence. The years 2069 and 1970 lie on either side of the
    // change of century.
    const TituloEsperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoBaixado, "02-ENTRADA CONFIRMADA", "  ", "", QDate(2026, 3, 3)},
        {"06", TTipoOcorrencia::toRetornoDadosAlterados, "06-LIQUIDAÇÃO NORMAL", "  ", "", QDate(2026, 3, 10)},
        {"21", TTipoOcorrencia::toRetornoLiquidado, "21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA", "  ", "", QDate(2026, 3, 15)},
        {"03", TTipoOcorrencia::toRetornoAbatimentoConcedido, "03-ENTRADA REJEITADA", "08", "08-Nosso número inválido", QDate(2026, 3, 3)},
        {"03", TTipoOcorrencia::toRetornoAbatimentoConcedido, "03-ENTRADA REJEITADA", "99", "", QDate(2069, 12, 31)},
        {"99", TTipoOcorrencia::toRetornoRegistroRecusado, "99-PAGAMENTO EM CARTÓRIO", "18", "18-Vencimento fora do prazo de operação", QDate(1970, 1, 1)},
        {"  ", TTipoOcorrencia::toRetornoOutrasOcorrencias, "", "  ", "", QDate(2026, 3, 4)},
    };
    // Checked first, because the loop uses the same index for the titles and for the table.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const TituloEsperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao)) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo)) << i;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo)) << i;
        EXPECT_EQ(t.DataOcorrencia, e.data) << i;
        // This return gives one date for both fields, also for titles that weren't paid.
        EXPECT_EQ(t.DataCredito, e.data) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"409") << i;
    }
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    // The agency comes back with its digit, 123 and 4 joined, not as it was entered.
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"056789");
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, u"0");
    EXPECT_EQ(pago.SeuNumero.trimmed(), u"ALUG-0001");
    // Filled with zeros on the left to 14 places, unlike the remittance, which fills 1001 on the
    // right to 10010000000.
    EXPECT_EQ(pago.NossoNumero, u"00000000001001");
    EXPECT_EQ(pago.Carteira, u"S");
    // The trailing blank is kept: the field is read in its full width of ten, so code that
    // compares document numbers must trim it.
    EXPECT_EQ(pago.NumeroDocumento, u"2026/0001 ");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(5));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.Sacado.Nome.trimmed(), u"JOSE DA CONCEICAO");
    // Together with the title above, these two cover the three kinds of registration.
    EXPECT_EQ(cobranca.Titulos.Items(2).Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(cobranca.Titulos.Items(3).Cedente.TipoInscricao, TTipoInscricao::tiOutro);
}

// The names make a failing run show its line ending instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco409, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco409, RetornoRecusado)
{
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("409/retorno-cnab400-ocorrencias.ret")));
    // The row with the opening text replaced expects a message that also names the layout CNAB400.
    // Lines of 399 characters are refused by their size, whereas 240 is a known size and expects
    // "(falso)".
    VerificarRetornosRecusados(TcbBanco409(), {
        {ComCabecalhoTrocado(retorno, 1, u"02RETORNO01COBRANÇA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400"},
        {ComCabecalhoTrocado(retorno, 77, u"422"), "Este não é um retorno de cobrança do banco 409 - UNIBANCO"},
        {{}, "O retorno está vazio. Não há dados para processar"},
        // A CNAB 240 file is not read as a return without titles: the collection refuses its layout.
        {{QString(240, u' '), QString(240, u' '), QString(240, u' ')}, "(falso)"},
        {{QString(399, u' '), QString(399, u' '), QString(399, u' ')}, "Tamanho de registro inválido: 399"},
    });
    // Works on a copy so that the valid lines stay as read.
    QStringList letras = retorno;
    // Puts a letter into a numeric field of the second detail, at column 153. The header and the
    // first detail are still good, and the reading must nevertheless end in an exception instead
    // of taking the value as zero.
    letras[2].replace(152, 1, QStringLiteral("X"));
    TcbCobranca cobranca;
    EXPECT_THROW(TcbBanco409().LerRetorno(cobranca, letras), SlipConversionError);
}

} // namespace

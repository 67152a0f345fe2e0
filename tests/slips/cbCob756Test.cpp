/*
 * Checks the our number, bar code, remittances and returns of bank 756, whose rules change with
 * the carteira. PreencherConta756 fills the account, PreencherCobranca builds a batch of two
 * titles from the carteiras and numbers given, and AmostraCobranca756 is the usual batch that
 * tests then alter. Numbers of carteira 01 depend on the clock unless they already carry a year,
 * so tests that compare them across years or write files hold a FixedClock. Remittances are
 * compared as Windows-1252 bytes or by columns, and returns are read from temporary files and
 * checked title by title.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob033_341_748_756Amostras.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/756/cbCob756.h"
#include "slips/cbErros.h"

#include <functional>
#include <gtest/gtest.h>

using namespace AmostrasCooperativasEPrivados;

namespace {

// The account 654321-0 and the assignor 123456-7 differ on purpose of the checks: the free field
// takes one or the other depending on the carteira, and equal values would hide a mix-up.
void PreencherConta756(TcbTitulo &titulo)
{
    PreencherCedente(titulo.Cedente, QStringLiteral("756"));
    // A reference, so the lines below write into the title itself.
    TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    conta.CodigoAgencia = QStringLiteral("4321");
    conta.DigitoAgencia = QStringLiteral("9");
    conta.NumeroConta = QStringLiteral("654321");
    conta.DigitoConta = QStringLiteral("0");
    titulo.Cedente.CodigoCedente = QStringLiteral("123456");
    titulo.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    titulo.Cedente.RemessaBoletoEmissao = QStringLiteral("2");
    titulo.Cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
}

// Two titles of one carteira; the first with a protest date when given.
void PreencherCobranca(TcbCobranca &cobranca, TLayoutArquivo layout, const QString &carteira1,
                       const QString &nosso1, const QString &carteira2, const QString &nosso2,
                       const QDate &protesto = QDate())
{
    // The layout is set here, but tests may replace it on the finished batch before asking for the
    // file.
    PrepararCobranca(cobranca, layout);
    TcbTitulo titulo;
    PreencherConta756(titulo);
    PreencherTitulo1(titulo);
    titulo.Carteira = carteira1;
    titulo.NossoNumero = nosso1;
    titulo.DataProtesto = protesto;
    cobranca.Titulos.Add(titulo);
    PreencherTitulo2(titulo);
    titulo.Carteira = carteira2;
    titulo.NossoNumero = nosso2;
    // The title object is reused, so the protest date given for the first title is cleared before
    // the second is added.
    titulo.DataProtesto = QDate();
    cobranca.Titulos.Add(titulo);
}

// Gives the bytes that would go into the file; in Windows-1252 the "Ç" of the header is the single
// byte C7.
QByteArray Remessa(TcbCobranca &cobranca)
{
    return Windows1252::encode(cobranca.RemessaArquivoObter());
}

} // namespace

// Both titles use the same carteira because a CNAB 240 file may not mix "01 - CNAB 240" with the
// others; a test that changes the carteira must change both. The numbers are in the form yy plus
// five digits, so 2600089 is number 00089 of 2026.
void AmostraCobranca756(TcbCobranca &cobranca)
{
    PreencherCobranca(cobranca, TLayoutArquivo::laCNAB240, QStringLiteral("01 - CNAB 240"), QStringLiteral("2600089"),
                      QStringLiteral("01 - CNAB 240"), QStringLiteral("2600090"));
}

namespace {

// Agency 4321, assignor 123456-7, account 654321-0. The year 2016 case is the bank's worked example:
// check-digit string 4321 000123456 7 16 00089.
TEST(Banco756, DigitoCampoLivreENossoNumeroPorCarteira)
{
    // For carteira 01 the digit agrees with weights 3, 1, 9, 7 repeated from the left over agency,
    // assignor, year and number. In 2016 the sum is 286, a multiple of 11, which gives 0. In 2026
    // it is 295, which leaves 9, and 11 - 9 = 2.
    struct Caso {
        int ano;
        const char *carteira;
        const char *nossoNumero;
        const char *digito;
        const char *campoLivre;
        const char *nossoNumeroSaida;
    };
    // The first free field reads 1, agency 4321, 01, assignor 1234567, number 16000890 and 001.
    // "001-002" puts the account 6543210 in place of the assignor, and "Sem Registro" goes back to
    // the assignor with 02. "SI" has ten digits each for assignor and number, and its digit "P"
    // appears in neither output. The six-digit 100089 is not in the stored form: it keeps its last
    // five digits and takes the current year. Names are case-sensitive, so "01 - cnab 240" yields
    // empty texts.
    const Caso casos[] = {
        {2016, "01", "89", "0", "1432101123456716000890001", "16000890"},
        {2016, "01 - CNAB 240", "89", "0", "1432101123456716000890001", "16000890"},
        {2026, "01", "2600089", "2", "1432101123456726000892001", "26000892"},
        {2027, "01", "2600089", "2", "1432101123456726000892001", "26000892"},
        {2026, "01", "100089", "2", "1432101123456726000892001", "26000892"},
        {2026, "001-002", "89", "3", "1432101654321000000893001", "0000089-3"},
        {2026, "001-002 - Sem Registro", "90", "5", "1432102123456700000905001", "0000090-5"},
        {2026, "SI", "89", "P", "1432100001234560000000089", "0000000089"},
        {2026, "01 - cnab 240", "89", "0", "", ""},
    };
    for (const Caso &c : casos) {
        const FixedClock relogio(QDate(c.ano, 6, 1));
        TcbTitulo titulo;
        PreencherConta756(titulo);
        titulo.Carteira = QString::fromUtf8(c.carteira);
        titulo.NossoNumero = QString::fromLatin1(c.nossoNumero);
        const TcbBanco756 banco;
        EXPECT_EQ(banco.CalcularDigitoNossoNumero(titulo), QString::fromLatin1(c.digito)) << c.carteira;
        EXPECT_EQ(banco.GetCampoLivreCodigoBarra(titulo), QString::fromLatin1(c.campoLivre)) << c.carteira;
        // NossoNumeroSaida is filled by this call, so it can only be checked afterwards.
        titulo.CapturarCodigo();
        EXPECT_EQ(titulo.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << c.carteira;
    }
}

TEST(Banco756, CamposImpressosDaCarteiraDaCooperativa)
{
    // No clock is fixed, as none of the fields checked here carries a year.
    TcbTitulo titulo;
    PreencherConta756(titulo);
    titulo.Carteira = QStringLiteral("01");
    titulo.NossoNumero = QStringLiteral("2600089");
    // A leftover value is planted so that the last check proves CapturarCodigo clears it.
    titulo.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antigo");
    titulo.CapturarCodigo();
    // The agency goes without its own digit 9, while the assignor code is followed directly by its
    // digit 7.
    EXPECT_EQ(titulo.Cedente.AgenciaCodigoCedente, QStringLiteral("4321/1234567"));
    EXPECT_EQ(titulo.CarteiraSaida, QStringLiteral("01"));
    EXPECT_EQ(titulo.LocalPagamento, QStringLiteral("Pagável em qualquer agência bancária até o vencimento"));
    EXPECT_TRUE(titulo.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
}

// The slip job stores the cooperative carteiras' our number as yy and five digits: a slip printed or
// sent again in a later year keeps the number and the bar code it was issued with. A number not in
// that form still takes the current year.
TEST(Banco756, NossoNumeroGuardadoComAnoMantemOCodigoDeBarrasNoAnoSeguinte)
{
    // Returns the bar code and the printed number together, so one comparison covers both.
    // PreencherTitulo1 is needed here because the full bar code also holds the due date and the
    // value.
    const auto codigoNoAno = [](int ano, const QString &carteira, const QString &nossoNumero) {
        const FixedClock relogio(QDate(ano, 1, 2));
        TcbTitulo titulo;
        PreencherConta756(titulo);
        PreencherTitulo1(titulo);
        titulo.Carteira = carteira;
        titulo.NossoNumero = nossoNumero;
        titulo.CapturarCodigo();
        return std::pair(titulo.CodigoBarra().Codigo, titulo.NossoNumeroSaida);
    };
    for (const char *carteira : {"01", "01 - CNAB 240"}) {
        const auto emitido = codigoNoAno(2026, QString::fromLatin1(carteira), QStringLiteral("2600089"));
        // Reads as bank 756, currency 9, check digit 1, due date factor 1412, value 0000123456 for
        // 1234,56, then the 25-digit free field.
        EXPECT_EQ(emitido.first, QStringLiteral("75691141200001234561432101123456726000892001")) << carteira;
        EXPECT_EQ(codigoNoAno(2027, QString::fromLatin1(carteira), QStringLiteral("2600089")), emitido) << carteira;
    }
    // The short number 89 has no year of its own, so the two years must print different numbers.
    EXPECT_NE(codigoNoAno(2026, QStringLiteral("01"), QStringLiteral("89")).second,
              codigoNoAno(2027, QStringLiteral("01"), QStringLiteral("89")).second);
}

TEST(Banco756, RemessasIguaisAosArquivosPadrao)
{
    struct Caso {
        const char *arquivo;
        TLayoutArquivo layout;
        const char *carteira1;
        const char *nosso1;
        const char *carteira2;
        const char *nosso2;
        QDate protesto;
    };
    // The CNAB 400 file mixes two carteiras, which that layout allows; both CNAB 240 files keep to
    // one. Only the last case has a protest date, as {} makes an invalid QDate.
    const Caso casos[] = {
        {"756/remessa-cnab400-dois-titulos.rem", TLayoutArquivo::laCNAB400, "01", "2600089", "001-002 - Sem Registro", "90", {}},
        {"756/remessa-cnab240-cooperativa.rem", TLayoutArquivo::laCNAB240, "01 - CNAB 240", "2600089", "01 - CNAB 240",
         "2600090", {}},
        {"756/remessa-cnab240-correspondente.rem", TLayoutArquivo::laCNAB240, "001-002", "89", "001-002", "90",
         QDate(2026, 4, 20)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        PreencherCobranca(cobranca, c.layout, QString::fromUtf8(c.carteira1), QString::fromLatin1(c.nosso1),
                          QString::fromUtf8(c.carteira2), QString::fromLatin1(c.nosso2), c.protesto);
        CompararComArquivoPadrao(Remessa(cobranca), QString::fromLatin1(c.arquivo));
    }
}

// The sample is built for CNAB 240, so the layout is switched first. The literal is split so that
// the "A" does not become part of the hexadecimal escape.
TEST(Banco756, CabecalhoCnab400ComCedilhaEmWindows1252)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca756(cobranca);
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    EXPECT_TRUE(Remessa(cobranca).startsWith(QByteArray("01REMESSA01COBRAN\xC7" "A")));
}

TEST(Banco756, BancoEmiteOBoletoLevaZerosNoNossoNumeroCnab400)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca756(cobranca);
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    // Only the first title changes to "1"; the second keeps "2" and shows in the same file that
    // its number is still written.
    cobranca.Titulos.Items(0).Cedente.RemessaBoletoEmissao = QStringLiteral("1");
    const QStringList linhas = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas[1].mid(62, 12), QStringLiteral("000000000000"));
    // Number 2600090 with check digit 0 gives 26000900, filled with zeros to twelve characters.
    // mid counts from zero, so the field starts at column 63.
    EXPECT_EQ(linhas[2].mid(62, 12), QStringLiteral("000026000900"));
}

TEST(Banco756, RemessasRecusadas)
{
    const FixedClock relogio(momento);
    // The function that builds the sample is passed along with the cases, and each case states
    // only what it changes in that batch.
    VerificarRemessasRecusadas(AmostraCobranca756, {
        {"variantes de cabeçalho misturadas",
         [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = QStringLiteral("001-002"); },
         "Os títulos da carteira \"01 - CNAB 240\" e os das demais carteiras do banco 756 não podem ir no mesmo "
         "arquivo de remessa: título ALUG-0002 da carteira \"001-002\"."},
        {"baixa na carteira da cooperativa, cujo segmento P só registra",
         [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 2600090 / Seu número: 1002"},
        {"ocorrência sem código de movimento",
         [](TcbCobranca &c) {
             // Both titles move to "001-002": changing just one would meet the refusal of mixed
             // carteiras instead of the one for the occurrence.
             for (int i = 0; i < 2; ++i)
                 c.Titulos.Items(i).Carteira = QStringLiteral("001-002");
             c.Titulos.Items(0).TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
         },
         "Ocorrência inválida em remessa - Nosso número: 2600089 / Seu número: 1001"},
        {"título de outro banco no CNAB 240",
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("748")); },
         "O título (Nosso Número: 2600090) não pertence ao banco 756 (BANCOOB)"},
        {"título de outro banco no CNAB 400",
         [](TcbCobranca &c) {
             // The wrong-bank message has another wording in CNAB 400, so the layout is switched
             // to reach it.
             c.LayoutArquivo = TLayoutArquivo::laCNAB400;
             c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("748"));
         },
         "Titulo não pertence ao banco 756 - BANCOOB"},
        {"CNAB 400 envia só registros",
         [](TcbCobranca &c) {
             // CNAB 400 refuses this write-off whatever the carteira, whereas CNAB 240 accepts it
             // for "001-002".
             c.LayoutArquivo = TLayoutArquivo::laCNAB400;
             c.Titulos.Items(0).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
         },
         "Ocorrência inválida em remessa - Nosso número: 2600089 / Seu número: 1001"},
        {"multa mensal de sete dígitos",
         [](TcbCobranca &c) {
             c.LayoutArquivo = TLayoutArquivo::laCNAB400;
             c.Titulos.Items(0).ValorMulta = Currency::fromUnits(400);
         },
         "Valor não cabe no arquivo de remessa: multa do título ALUG-0001"},
        {"protesto a mais de 99 dias",
         [](TcbCobranca &c) { c.Titulos.Items(0).DataProtesto = QDate(2026, 7, 20); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título ALUG-0001"},
        {"layout que o banco não escreve",
         [](TcbCobranca &c) { c.LayoutArquivo = TLayoutArquivo::laOutro; },
         "Layout de arquivo não suportado por este banco."},
    });
}

TEST(Banco756, MovimentoDaCarteiraConvenioSegueAOcorrencia)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca756(cobranca);
    // Both titles change carteira because "01 - CNAB 240", the sample's own, would refuse the
    // write-off and could not be mixed with this one.
    for (int i = 0; i < 2; ++i)
        cobranca.Titulos.Items(i).Carteira = QStringLiteral("001-002");
    cobranca.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    const QStringList linhas = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas[6].mid(13, 4), QStringLiteral("P 02"));
    EXPECT_EQ(linhas[7].mid(13, 4), QStringLiteral("Q 02"));
}

void VerificarRetorno(const TcbCobranca &cobranca)
{
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 20));
    // Stops here on a wrong count, before the indexes below are used.
    ASSERT_EQ(cobranca.Titulos.Count(), 3);

    // This title and the next both have code 06, yet their descriptions differ, so the description
    // cannot be looked up from the code alone.
    const TcbTitulo &liquidadoSemRegistro = cobranca.Titulos.Items(0);
    EXPECT_EQ(liquidadoSemRegistro.TipoOcorrencia, TTipoOcorrencia::toRetornoBaixado);
    EXPECT_EQ(liquidadoSemRegistro.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(liquidadoSemRegistro.DescricaoOcorrenciaOriginal, QStringLiteral("05-Liquidado sem registro"));
    EXPECT_EQ(liquidadoSemRegistro.MotivoRejeicaoComando, QStringLiteral("06"));
    EXPECT_EQ(liquidadoSemRegistro.DescricaoMotivoRejeicaoComando, QStringLiteral("LIQUIDAÇÃO NORMAL"));
    // The number keeps year, check digit and the three blanks that pad its field; code that
    // compares it must trim it first.
    EXPECT_EQ(liquidadoSemRegistro.NossoNumero, QStringLiteral("26000892   "));
    EXPECT_EQ(liquidadoSemRegistro.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(liquidadoSemRegistro.Carteira, QStringLiteral("01"));
    EXPECT_EQ(liquidadoSemRegistro.ValorDocumento, Currency::fromCents(123456));
    EXPECT_EQ(liquidadoSemRegistro.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(liquidadoSemRegistro.DataOcorrencia, QDate(2026, 3, 18));
    EXPECT_EQ(liquidadoSemRegistro.DataCredito, QDate(2026, 3, 18));
    EXPECT_EQ(liquidadoSemRegistro.Cedente.Nome, QStringLiteral("IMOBILIARIA HORIZONTE LTDA"));
    EXPECT_EQ(liquidadoSemRegistro.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("756"));
    EXPECT_EQ(liquidadoSemRegistro.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(liquidadoSemRegistro.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));

    const TcbTitulo &liquidado = cobranca.Titulos.Items(1);
    EXPECT_EQ(liquidado.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(liquidado.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::fromUnits(850));

    // The unknown code 40 does not stop the reading: the title is kept with its raw code, a
    // general type and empty descriptions.
    const TcbTitulo &desconhecido = cobranca.Titulos.Items(2);
    EXPECT_EQ(desconhecido.TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    EXPECT_EQ(desconhecido.OcorrenciaOriginal, QStringLiteral("40"));
    EXPECT_TRUE(desconhecido.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(desconhecido.DescricaoMotivoRejeicaoComando.isEmpty());
}

// The bank writes "COBRANÇA"; the same header without the cedilla is read too.
TEST(Banco756, RetornoEmCrLfELfComESemCedilha)
{
    const QByteArray crLf = LerFixture(QStringLiteral("756/retorno-cnab400-ocorrencias.ret"));
    // Works on a copy, because the original bytes are still needed for the other two variants.
    const QByteArray semCedilha = QByteArray(crLf).replace("COBRAN\xC7" "A", "COBRANCA");
    const std::pair<const char *, QByteArray> arquivos[] = {
        {"756-crlf.ret", crLf}, {"756-lf.ret", ComFimDeLinhaLf(crLf)}, {"756-sem-cedilha.ret", semCedilha}};
    for (const auto &[nome, conteudo] : arquivos) {
        SCOPED_TRACE(nome);
        TcbCobranca cobranca;
        cobranca.NomeArquivo = GravarTemporario(QString::fromLatin1(nome), conteudo);
        // ASSERT ends the whole test here, while one inside VerificarRetorno only leaves that
        // function and the next variant still runs.
        ASSERT_TRUE(cobranca.LerRetorno());
        VerificarRetorno(cobranca);
    }
}

TEST(Banco756, RetornoCnab240ERecusadoEmVezDeVazio)
{
    // The refusal has to arrive as a message, so that an unsupported file is not mistaken for a
    // return without titles.
    EXPECT_EQ(MensagemDoRetornoCnab240(QStringLiteral("756")), u"Layout de arquivo não suportado por este banco.");
}

} // namespace

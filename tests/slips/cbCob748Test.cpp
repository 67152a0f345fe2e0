/*
 * Checks the slips, remittance files and return files of bank 748 against fixed expected texts.
 * PreencherConta748 fills the account fields, AmostraCobranca748 adds two titles to make a batch,
 * and the tests change a field or the layout before they ask for the bar code or the file. The our
 * number takes its year from the clock unless it already carries one, so tests that build numbers
 * or files hold a FixedClock while they do it. Return files go the other way: LerRetorno reads
 * them and the resulting titles are compared field by field.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob033_341_748_756Amostras.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/748/cbCob748.h"
#include "slips/cbErros.h"

#include <functional>
#include <gtest/gtest.h>

using namespace AmostrasCooperativasEPrivados;

namespace {

// PreencherCedente runs first, so the values set after it stand whatever the helper wrote. The
// agency and the assignor code reappear in the expected free fields as 0101 1234567; changing
// either one changes check digits and file comparisons too.
void PreencherConta748(TcbTitulo &titulo)
{
    PreencherCedente(titulo.Cedente, QStringLiteral("748"));
    titulo.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0101");
    titulo.Cedente.CodigoCedente = QStringLiteral("1234567");
    titulo.Cedente.RemessaNumero = QStringLiteral("7");
    titulo.Cedente.RemessaBoletoEmissao = QStringLiteral("2");
    titulo.Cedente.RemessaProtestar = QStringLiteral("Sim");
    titulo.Cedente.RemessaProtestarDias = QStringLiteral("5");
    titulo.Carteira = QStringLiteral("Simples - Cobrança com registro");
}

} // namespace

// Lies outside the unnamed namespaces so that other test files can call it. Tests count on the
// order: Items(0) is number 42 with a protest date, Items(1) is number 43 without one.
void AmostraCobranca748(TcbCobranca &cobranca)
{
    PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo titulo;
    PreencherConta748(titulo);
    PreencherTitulo1(titulo);
    titulo.NossoNumero = QStringLiteral("42");
    titulo.DataProtesto = QDate(2026, 4, 20);
    cobranca.Titulos.Add(titulo);
    PreencherTitulo2(titulo);
    titulo.NossoNumero = QStringLiteral("43");
    // The same object is filled twice, so the first title's protest date is cleared here and
    // cannot carry over.
    titulo.DataProtesto = QDate();
    cobranca.Titulos.Add(titulo);
}

namespace {

// Agency 0101, assignor 1234567, our number 42. The our number carries the year of the clock: the
// slip job stores no issue date for this bank.
TEST(Banco748, DigitoCampoLivreENossoNumero)
{
    // The expected digits agree with a modulo 11 over agency, assignor, year, 3 and 00042, with
    // weights 2 to 9 from the right. For 2016 the sum is 218, which leaves 9, and 11 - 9 = 2. For
    // 2026 it is 227, which leaves 7 and gives 4; for 2027 it is 235, which leaves 4 and gives 7.
    struct Caso {
        int ano;
        const char *carteira;
        const char *digito;
        const char *campoLivre;
        const char *nossoNumeroSaida;
    };
    // The 25 digits of the first free field read 1, 1, 16300042 with digit 2, 0101, 1234567, 1, 0
    // and a final check digit 7. The carteira decides the leading digit: 1 with registration, 3
    // without, 0 for plain "Simples". The final digit covers that one too, so it moves from 7 to 0
    // and 5.
    const Caso casos[] = {
        {2016, "Simples - Cobrança com registro", "2", "1116300042201011234567107", "16/300042-2"},
        {2016, "Simples - Cobrança sem registro", "2", "3116300042201011234567100", "16/300042-2"},
        {2016, "Simples", "2", "0116300042201011234567105", "16/300042-2"},
        {2026, "Simples - Cobrança com registro", "4", "1126300042401011234567108", "26/300042-4"},
        {2027, "Simples - Cobrança com registro", "7", nullptr, "27/300042-7"},
    };
    for (const Caso &c : casos) {
        const FixedClock relogio(QDate(c.ano, 6, 1));
        TcbTitulo titulo;
        PreencherConta748(titulo);
        // The carteira names hold a "ç" in UTF-8; read as Latin-1 it would become two characters
        // and the name would no longer match.
        titulo.Carteira = QString::fromUtf8(c.carteira);
        titulo.NossoNumero = QStringLiteral("42");
        const TcbBanco748 banco;
        EXPECT_EQ(banco.CalcularDigitoNossoNumero(titulo), QString::fromLatin1(c.digito)) << c.ano << c.carteira;
        // The 2027 case gives no free field, since it is there for the year's effect on the digit
        // and the printed number.
        if (c.campoLivre) {
            EXPECT_EQ(banco.GetCampoLivreCodigoBarra(titulo), QString::fromLatin1(c.campoLivre)) << c.carteira;
        }
        // Fills the printed fields checked below, so it has to run before them. CarteiraSaida is
        // "Simples" for all three carteira names, although their free fields differ.
        titulo.CapturarCodigo();
        EXPECT_EQ(titulo.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida)) << c.ano;
        EXPECT_EQ(titulo.CarteiraSaida, QStringLiteral("Simples"));
        EXPECT_EQ(titulo.Cedente.AgenciaCodigoCedente, QStringLiteral("01011234567"));
    }
}

// The slip job stores this bank's our number as yy and five digits: a slip printed or sent again in a
// later year keeps the number, the bar code and the remittance's our-number field it was issued with.
// A number not in that form still takes the current year.
TEST(Banco748, NossoNumeroGuardadoComAnoMantemOCodigoDeBarrasNoAnoSeguinte)
{
    struct Emitido {
        QString codigo, nossoNumeroSaida, campoRemessa;
        bool operator==(const Emitido &) const = default;
    };
    // Rebuilds the whole batch under a clock set to 2 January of the given year, so two calls
    // differ only in year and number. The clock stays in force until the remittance is written.
    const auto emitidoNoAno = [](int ano, const QString &nossoNumero) {
        const FixedClock relogio(QDate(ano, 1, 2));
        TcbCobranca cobranca;
        AmostraCobranca748(cobranca);
        // A reference into the batch, so the remittance is written from the title whose number was
        // just replaced.
        TcbTitulo &titulo = cobranca.Titulos.Items(0);
        titulo.NossoNumero = nossoNumero;
        titulo.CapturarCodigo();
        const QString detalhe = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"))[1];
        return Emitido{titulo.CodigoBarra().Codigo, titulo.NossoNumeroSaida, detalhe.mid(47, 9)};
    };
    // 2600042 splits into year 26 and number 00042. It prints as 26/300042-4, and the remittance
    // field holds the same digits without separators, 263000424.
    const Emitido emitido = emitidoNoAno(2026, QStringLiteral("2600042"));
    EXPECT_EQ(emitido.nossoNumeroSaida, QStringLiteral("26/300042-4"));
    EXPECT_EQ(emitido.campoRemessa, QStringLiteral("263000424"));
    // The first 19 digits of the bar code hold bank, currency, check digit, due date factor and
    // value; the free field is the rest.
    EXPECT_EQ(emitido.codigo.mid(19), QStringLiteral("1126300042401011234567108"));
    EXPECT_TRUE(emitidoNoAno(2027, QStringLiteral("2600042")) == emitido);
    EXPECT_EQ(emitidoNoAno(2026, QStringLiteral("42")).nossoNumeroSaida, emitido.nossoNumeroSaida);
    EXPECT_EQ(emitidoNoAno(2027, QStringLiteral("42")).nossoNumeroSaida, QStringLiteral("27/300042-7"));
}

// Compares bytes, not text, so the remittance is encoded to Windows-1252 first. The sample is
// built for CNAB 400 and the layout is replaced afterwards.
TEST(Banco748, RemessasIguaisAosArquivosPadrao)
{
    const std::pair<const char *, TLayoutArquivo> casos[] = {
        {"748/remessa-cnab240-dois-titulos.rem", TLayoutArquivo::laCNAB240},
        {"748/remessa-cnab400-dois-titulos.rem", TLayoutArquivo::laCNAB400},
    };
    for (const auto &[arquivo, layout] : casos) {
        // Without a fixed clock the year inside our numbers 42 and 43 would change and the stored
        // files would stop matching.
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        AmostraCobranca748(cobranca);
        cobranca.LayoutArquivo = layout;
        CompararComArquivoPadrao(Windows1252::encode(cobranca.RemessaArquivoObter()), QString::fromLatin1(arquivo));
    }
}

TEST(Banco748, ProtestoNoCnab400)
{
    // The field is 06 followed by the days in two digits, or 0000 when there is no protest. It
    // follows RemessaProtestarDias, since the title's protest date is the same in all four cases.
    // Only the exact text "Sim" turns it on: lower-case "sim" gives 0000.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"Sim", "5", "0605"}, {"Sim", "30", "0630"}, {"Não", "5", "0000"}, {"sim", "5", "0000"}};
    for (const auto &[protestar, dias, campo] : casos) {
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        AmostraCobranca748(cobranca);
        cobranca.Titulos.Items(0).Cedente.RemessaProtestar = QString::fromUtf8(protestar);
        cobranca.Titulos.Items(0).Cedente.RemessaProtestarDias = QString::fromLatin1(dias);
        EXPECT_EQ(cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"))[1].mid(156, 4), QString::fromLatin1(campo))
            << protestar << " " << dias;
    }
}

TEST(Banco748, RemessasRecusadas)
{
    // Each case alters the second title at most, which is why the messages name number 43, 1002 or
    // ALUG-0002 while the first title stays valid.
    struct Caso {
        const char *descricao;
        TLayoutArquivo layout;
        std::function<void(TcbTitulo &)> alterar;
        const char *mensagem;
    };
    // The size cases go past the width of a field: 100,00 needs five digits where four fit, 123456
    // has six where five fit, and 150 days has three where two fit. The wrong-bank message differs
    // between the two layouts, and the texts are compared whole.
    const Caso casos[] = {
        {"CNAB 400 envia só registros", TLayoutArquivo::laCNAB400,
         [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 43 / Seu número: 1002"},
        {"ocorrência sem movimento no CNAB 240", TLayoutArquivo::laCNAB240,
         [](TcbTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 43 / Seu número: 1002"},
        {"título de outro banco no CNAB 400", TLayoutArquivo::laCNAB400,
         [](TcbTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("756")); },
         "Titulo não pertence ao banco 748 - SICREDI"},
        {"título de outro banco no CNAB 240", TLayoutArquivo::laCNAB240,
         [](TcbTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("756")); },
         "O título (Nosso Número: 43) não pertence ao banco 748 (SICREDI)"},
        {"multa de 100,00 em quatro dígitos", TLayoutArquivo::laCNAB400,
         [](TcbTitulo &t) { t.ValorMulta = Currency::fromUnits(100); },
         "Valor não cabe no arquivo de remessa: multa do título ALUG-0002"},
        {"nosso número de seis dígitos", TLayoutArquivo::laCNAB400,
         [](TcbTitulo &t) { t.NossoNumero = QStringLiteral("123456"); },
         "Valor não cabe no arquivo de remessa: nosso número do título ALUG-0002"},
        {"protesto a mais de 99 dias", TLayoutArquivo::laCNAB400,
         [](TcbTitulo &t) { t.Cedente.RemessaProtestarDias = QStringLiteral("150"); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título ALUG-0002"},
        {"layout que o banco não escreve", TLayoutArquivo::laOutro, [](TcbTitulo &) {},
         "Layout de arquivo não suportado por este banco."},
    };
    for (const Caso &c : casos) {
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        AmostraCobranca748(cobranca);
        cobranca.LayoutArquivo = c.layout;
        c.alterar(cobranca.Titulos.Items(1));
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), QString::fromUtf8(c.mensagem)) << c.descricao;
    }
}

void VerificarRetorno(const TcbCobranca &cobranca)
{
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    // Details of kinds "A" and "C", the line marked "B3" skipped, a line of another kind with the code only.
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    const TcbTitulo &a = cobranca.Titulos.Items(0);
    // The number comes back as five digits with its zeros, without year or check digit.
    EXPECT_EQ(a.NossoNumero, QStringLiteral("00042"));
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(a.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.ValorDocumento, Currency::fromCents(123456));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromCents(41));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency());
    EXPECT_EQ(a.DataOcorrencia, QDate(2026, 3, 18));
    EXPECT_EQ(a.DataCredito, QDate(2026, 3, 18));
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0101"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("5"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("748"));
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));

    const TcbTitulo &c = cobranca.Titulos.Items(1);
    EXPECT_EQ(c.NossoNumero, QStringLiteral("00043"));
    EXPECT_EQ(c.ValorDocumento, Currency::fromUnits(850));
    EXPECT_EQ(c.ValorAbatimento, Currency());
    EXPECT_EQ(c.ValorOutrosCreditos, Currency::fromCents(150));

    // A line of another kind still gets the assignor and the bank, but number, value and date stay
    // empty.
    const TcbTitulo &outro = cobranca.Titulos.Items(2);
    EXPECT_EQ(outro.OcorrenciaOriginal, QStringLiteral("28"));
    EXPECT_EQ(outro.Cedente.NumeroCPFCGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(outro.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("748"));
    EXPECT_TRUE(outro.NossoNumero.isEmpty());
    EXPECT_EQ(outro.ValorDocumento, Currency());
    EXPECT_FALSE(outro.DataOcorrencia.isValid());
}

TEST(Banco748, RetornoEmCrLfELf)
{
    VerificarRetornoEmCrLfELf(QStringLiteral("748/retorno-cnab400-ocorrencias.ret"), VerificarRetorno);
}

TEST(Banco748, RetornosRecusados)
{
    const QByteArray crLf = LerFixture(QStringLiteral("748/retorno-cnab400-ocorrencias.ret"));
    // The good file is altered in one word: this bank's reader refuses the header with a cedilla.
    // The literal is split after \xC7 because "A" is a hexadecimal digit and would be taken into
    // the escape.
    const std::pair<const char *, QByteArray> casos[] = {
        {"748-cedilha.ret", QByteArray(crLf).replace("COBRANCA", "COBRAN\xC7" "A")},
        {"748-240.ret", TextLines::joinCrLf(RetornoCnab240(QStringLiteral("748")))},
    };
    // Matched to casos by index. The first text is only the end of its message, hence endsWith
    // below.
    const QString mensagens[] = {
        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"),
        QStringLiteral("Layout de arquivo não suportado por este banco."),
    };
    for (int i = 0; i < 2; ++i) {
        TcbCobranca cobranca;
        cobranca.NomeArquivo = GravarTemporario(QString::fromLatin1(casos[i].first), casos[i].second);
        const QString mensagem = MensagemDe([&] { cobranca.LerRetorno(); });
        EXPECT_TRUE(mensagem.endsWith(mensagens[i])) << mensagem.toStdString();
        // A refused file must leave no titles behind.
        EXPECT_EQ(cobranca.Titulos.Count(), 0);
    }
}

} // namespace

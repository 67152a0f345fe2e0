/*
 * Checks bank 745, for which titles can be formatted and return files read, while barcodes and
 * remittances are refused with a message. Titulo745 gives the tests a common title, and the
 * carteira text decides much of the outcome: with the 611 text the digit and printed fields are
 * filled, with another they stay empty. The return tests write a stored file to a temporary one,
 * read it with LerRetorno and compare the titles in file order. The sample builder at the end
 * reuses the same title for callers outside the unnamed namespace.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/745/cbCob745.h"
#include "slips/cbDespacho.h"

#include <gtest/gtest.h>

namespace {

// The whole text matters, not just its number: CodigoCarteira gives "611" for this one but "0" for
// a bare "611".
const QString carteira611 = QStringLiteral("611 - Cobrança sem registro");

void Titulo745(TcbTitulo &t, const QString &carteira)
{
    // Sets just the fields these tests need and leaves the rest as they are, so it should be given
    // a new title. The bank code is what leads calls made through the title or Despacho to bank
    // 745.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("745"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
    t.Cedente.CodigoCedente = QStringLiteral("7654321");
    t.Carteira = carteira;
    t.NossoNumero = QStringLiteral("1001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
}

TEST(Banco745, CarteiraEDigito)
{
    EXPECT_EQ(TcbBanco745::CodigoCarteira(carteira611), u"611");
    EXPECT_EQ(TcbBanco745::CodigoCarteira(QStringLiteral("611")), u"0");
    // These digits agree with modulus 11, weights rising from 2 at the right: 1001 gives 1×2 + 1×5
    // = 7 and 11 − 7 = 4; 2002 gives 14, remainder 3, and 11 − 3 = 8.
    const std::pair<const char *, const char *> casos[] = {{"1001", "4"}, {"2002", "8"}, {"1", "9"}};
    for (const auto &[nossoNumero, digito] : casos) {
        TcbTitulo t;
        Titulo745(t, carteira611);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(TcbBanco745().CalcularDigitoNossoNumero(t), QString::fromLatin1(digito)) << nossoNumero;
    }
    TcbTitulo outra;
    Titulo745(outra, QStringLiteral("Outra"));
    // Another carteira gives an empty digit, not "0" and not an error, so a caller must be ready
    // for an empty string.
    EXPECT_TRUE(TcbBanco745().CalcularDigitoNossoNumero(outra).isEmpty());
}

TEST(Banco745, CamposImpressosPreenchemASaida)
{
    TcbTitulo t;
    Titulo745(t, carteira611);
    // Starting from "antes" shows that the call really writes its output arguments, including the
    // species, which it must empty.
    QString agencia = QStringLiteral("antes"), nossoNumero = QStringLiteral("antes"), carteira = QStringLiteral("antes"),
            especie = QStringLiteral("antes");
    Despacho::FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
    EXPECT_EQ(agencia, u"0001/7654321");
    // Our number is padded to 15 digits before the dash and digit; the return file gives the same
    // number with 12.
    EXPECT_EQ(nossoNumero, u"000000000001001-4");
    EXPECT_TRUE(especie.isEmpty());
    // The result goes both to the arguments and to the title, and the two must agree.
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, agencia);
    EXPECT_EQ(t.NossoNumeroSaida, nossoNumero);
    EXPECT_EQ(t.CarteiraSaida, u"611");
    EXPECT_EQ(t.LocalPagamento, u"Pagavel na rede bancária até o vencimento.");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.UsoBanco, u"RCO");

    TcbTitulo outra;
    Titulo745(outra, QStringLiteral("Outra"));
    // Saved before the call, because for another carteira the payment place must stay as it was,
    // whatever its initial value.
    const QString local = outra.LocalPagamento;
    Despacho::FormatarBoleto(outra, agencia, nossoNumero, carteira, especie);
    // Checked on the title, since the local strings still hold values from the first call and
    // would prove less.
    EXPECT_TRUE(outra.NossoNumeroSaida.isEmpty());
    EXPECT_TRUE(outra.CarteiraSaida.isEmpty());
    EXPECT_EQ(outra.LocalPagamento, local);
    EXPECT_TRUE(outra.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
}

// No slip is made without the bank's whole free field; nor is a remittance file.
TEST(Banco745, BoletoERemessaRecusados)
{
    // Uses the 611 title that formats without trouble above, so the refusals come from the bank
    // and not from a missing field.
    TcbTitulo t;
    Titulo745(t, carteira611);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"Os boletos do banco 745 - CITIBANK não podem ser emitidos: a composição do campo livre do código de "
              "barras deste banco não está definida.");
    TcbCobranca cobranca;
    cobranca.Titulos.Add(t);
    EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }),
              u"Geração de arquivo remessa não está disponível para o banco 745 - CITIBANK");
}

// True converts the fixture to LF before reading, false keeps its own line endings; the expected
// titles are the same.
class RetornoBanco745 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco745, TitulosEOcorrencias)
{
    QByteArray conteudo = LerFixture(QStringLiteral("745/retorno-cnab400-ocorrencias.ret"));
    if (GetParam())
        conteudo = ComFimDeLinhaLf(conteudo);
    TcbCobranca cobranca;
    cobranca.NomeArquivo = GravarTemporario(GetParam() ? QStringLiteral("745-lf.ret") : QStringLiteral("745-crlf.ret"), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 12);
    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *motivo;
        QDate credito;
    };
    // Unlike bank 422, the reason holds code and text together in one field, and it is filled here
    // just for the two refusals. An empty {} is a null QDate, meaning no credit date. The 1999
    // date checks that a year before 2000 keeps its century.
    const Esperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado, "", {}},
        {"06", TTipoOcorrencia::toRetornoLiquidado, "", QDate(2026, 3, 11)}, // its reason digits are not read
        {"03", TTipoOcorrencia::toRetornoRegistroRecusado, "07 - Data do vencimento inválida.", {}},
        {"03", TTipoOcorrencia::toRetornoRegistroRecusado, "45 - Outros motivos", {}},
        {"38", TTipoOcorrencia::toRetornoLiquidadoSemRegistro, "", QDate(1999, 12, 31)},
        {"50", TTipoOcorrencia::toRetornoOutrasOcorrencias, "", {}},
    };
    // Stops the test on a wrong count, since the loop uses the same index for the titles and the
    // table.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(esperados[i].ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, esperados[i].tipo) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(esperados[i].motivo)) << i;
        EXPECT_EQ(t.DataCredito, esperados[i].credito) << i;
        // This bank fills no occurrence description, so code that shows one has to rely on the
        // type or the code.
        EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.isEmpty()) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"745") << i;
    }
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    // Values come back at the file's widths: 7654321, set as the assignor code in Titulo745,
    // appears here as a 12-digit account, agency 0001 as "00001" and carteira as "6" rather than
    // "611". Comparing them as text with a title that was issued would fail.
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"000007654321");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"00001");
    EXPECT_EQ(pago.NossoNumero, u"000000001001");
    EXPECT_EQ(pago.NumeroDocumento, u"000000001001");
    EXPECT_EQ(pago.Carteira, u"6");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco745, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco745, RetornoRecusado)
{
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("745/retorno-cnab400-ocorrencias.ret")));
    // An empty list has its own message, tested before any header can be looked at. The next two
    // cases damage one part of a good header each: the file type, then the bank code.
    VerificarRetornosRecusados(TcbBanco745(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(retorno, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(retorno, 77, u"399"), "Este não é um retorno de cobrança do banco 745 - CITIBANK"},
        // A CNAB 240 file has no CNAB 400 return header.
        {{QString(240, u'0'), QString(240, u'0'), QString(240, u'0')}, "retorno.ret não é um arquivo de retorno de cobrança"},
    });
}

} // namespace

// Two titles of carteira 611 (the bank makes neither slips nor a remittance).
void AmostraCobranca745(TcbCobranca &cobranca)
{
    // Appends to the collection without emptying it or setting file date and number, so the caller
    // supplies those if needed. A new title per turn keeps the two apart; their check digits, 4
    // and 8, are the ones tested above.
    for (const char *nossoNumero : {"1001", "2002"}) {
        TcbTitulo t;
        Titulo745(t, carteira611);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        cobranca.Titulos.Add(t);
    }
}

#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/cbCobranca.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Every return reader gives its outputs one meaning (slips/README.md): ValorDocumento the face value,
// ValorPago the amount paid, ValorMoraJuros the interest, ValorDesconto the discount, DataOcorrencia the
// day of the occurrence and DataCredito the day the money is credited. Each case writes four different
// amounts and two different dates into the first detail of a bank's return at the positions that bank
// sends them, so that a swapped, missed or double-counted amount shows.

namespace {

struct Trecho {
    int inicio;
    const char *texto;
};

struct SaidasDoBanco {
    const char *fixture;
    std::vector<Trecho> trechos;
    bool enviaValorPago;   // the layout has an amount-paid field
    bool enviaCredito;     // the layout has a credit-date field; else the occurrence date stands for it
    bool verificaCredito = true;
};

constexpr const char *face = "0000000100000";  // 1.000,00
constexpr const char *pago = "0000000101234";  // 1.012,34
constexpr const char *juros = "0000000001567"; // 15,67
constexpr const char *desconto = "0000000000333"; // 3,33
constexpr const char *ocorrencia = "100326";
constexpr const char *credito = "120326";

// The usual CNAB 400 detail: face 153, discount 241, paid 254, interest 267, occurrence 111, credit `posCredito`.
SaidasDoBanco Padrao(const char *fixture, int posCredito, bool enviaValorPago = true)
{
    std::vector<Trecho> trechos{{153, face}, {241, desconto}, {267, juros}, {111, ocorrencia}};
    if (enviaValorPago)
        trechos.push_back({254, pago});
    if (posCredito)
        trechos.push_back({posCredito, credito});
    return {fixture, trechos, enviaValorPago, posCredito != 0};
}

TEST(SaidasDoRetorno, CadaLeitorDaUmSentidoACadaSaida)
{
    SaidasDoBanco csb = Padrao("399/retorno-cnab400-csb.ret", 0);
    csb.verificaCredito = false; // the CSB credit date is the file's, from its header
    const SaidasDoBanco casos[] = {
        Padrao("001/retorno-cnab400-ocorrencias.ret", 176),
        Padrao("085/retorno-cnab400-ocorrencias.ret", 176),
        Padrao("021/retorno-cnab400-ocorrencias.ret", 0),
        Padrao("033/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("041/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("097/retorno-cnab400-ocorrencias.ret", 176),
        Padrao("104/retorno-cnab400-ocorrencias.ret", 294),
        Padrao("237/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("341/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("356/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("389/retorno-cnab400-ocorrencias.ret", 296),
        csb,
        Padrao("409/retorno-cnab400-ocorrencias.ret", 0),
        Padrao("422/retorno-cnab400-ocorrencias.ret", 0),
        Padrao("745/retorno-cnab400-ocorrencias.ret", 296),
        Padrao("748/retorno-cnab400-ocorrencias.ret", 0, false),
        Padrao("756/retorno-cnab400-ocorrencias.ret", 176),
        // The bank's own detail: dates as ddmm, century and year; no amount paid.
        {"070/retorno-cnab400-ocorrencias.ret",
         {{258, face}, {245, desconto}, {206, juros}, {111, "1003"}, {115, "20"}, {117, "26"}, {300, "1203"}, {306, "26"}},
         false, true},
    };
    for (const SaidasDoBanco &caso : casos) {
        SCOPED_TRACE(caso.fixture);
        QStringList linhas = LinhasDoRetorno(QString::fromLatin1(caso.fixture));
        for (const Trecho &t : caso.trechos)
            linhas[1].replace(t.inicio - 1, int(qstrlen(t.texto)), QString::fromLatin1(t.texto));
        TcbCobranca cobranca;
        cobranca.NomeArquivo = GravarTemporario(QString::fromLatin1(caso.fixture).replace(u'/', u'-'), TextLines::joinCrLf(linhas));
        ASSERT_TRUE(cobranca.LerRetorno());
        ASSERT_GE(cobranca.Titulos.Count(), 1);
        const TcbTitulo &titulo = cobranca.Titulos.Items(0);
        EXPECT_EQ(titulo.ValorDocumento, Currency::fromCents(100000));
        EXPECT_EQ(titulo.ValorPago, caso.enviaValorPago ? Currency::fromCents(101234) : Currency());
        EXPECT_EQ(titulo.ValorMoraJuros, Currency::fromCents(1567));
        EXPECT_EQ(titulo.ValorDesconto, Currency::fromCents(333));
        EXPECT_EQ(titulo.DataOcorrencia, QDate(2026, 3, 10));
        if (caso.verificaCredito) {
            EXPECT_EQ(titulo.DataCredito, caso.enviaCredito ? QDate(2026, 3, 12) : QDate(2026, 3, 10));
        }
    }
}

// Bank 041 leaves the header's file number blank: the return is read, with no file number.
TEST(SaidasDoRetorno, NumeroDeArquivoEmBrancoNaoRecusaORetorno)
{
    QStringList linhas = LinhasDoRetorno(QStringLiteral("041/retorno-cnab400-ocorrencias.ret"));
    linhas[0].replace(385, 9, QString(9, u' '));
    TcbCobranca cobranca;
    cobranca.NomeArquivo = GravarTemporario(QStringLiteral("041-sem-numero.ret"), TextLines::joinCrLf(linhas));
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.NumeroArquivo, 0);
    EXPECT_EQ(cobranca.Titulos.Count(), 2);
}

} // namespace

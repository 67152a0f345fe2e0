#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "slips/cbCobranca.h"
#include "slips/cbTitulo.h"

#include <gtest/gtest.h>
#include <functional>

// Fields of a written remittance whose content the bank reads as the title's own: the document
// number, the issue date and the interest a day.

namespace {

struct CampoDaRemessa {
    const char *caso;
    void (*preencher)(TcbCobranca &cobranca);
    std::function<void(TcbTitulo &primeiro)> alterar;
    int linha; // of the written file, from 1
    int inicio;
    const char *esperado;
};

QString Campo(const CampoDaRemessa &caso)
{
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    TcbCobranca cobranca;
    caso.preencher(cobranca);
    caso.alterar(cobranca.Titulos.Items(0));
    const QStringList linhas = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"));
    return linhas.value(caso.linha - 1).mid(caso.inicio - 1, int(qstrlen(caso.esperado)));
}

TEST(CamposDaRemessa, NumeroDoDocumentoEDataDeEmissao)
{
    const auto cnab240 = [](TcbTitulo &) {};
    const CampoDaRemessa casos[] = {
        // The document number is text: "1234" must not reach the bank as "1234000000".
        {"237, documento curto", AmostraCobranca237, [](TcbTitulo &t) { t.NumeroDocumento = QStringLiteral("1234"); },
         2, 111, "1234      "},
        // The CNAB 240 document number carries SeuNumero, the our number when there is none.
        {"001 CNAB 240, seu número", AmostraCobranca001, [](TcbTitulo &t) { t.SeuNumero = QStringLiteral("ALUG-7/3"); },
         3, 63, "ALUG-7/3       "},
        {"001 CNAB 240, sem seu número", AmostraCobranca001, [](TcbTitulo &t) { t.SeuNumero.clear(); }, 3, 63,
         "89             "},
        {"756 CNAB 240, seu número", AmostraCobranca756, cnab240, 3, 63, "1001           "},
        {"041 CNAB 400, sem seu número", AmostraCobranca041, [](TcbTitulo &t) { t.SeuNumero.clear(); }, 2, 111,
         "1         "},
        // The issue date is the title's, today's only when it has none.
        {"041, data do documento", AmostraCobranca041, [](TcbTitulo &t) { t.DataDocumento = QDate(2026, 1, 15); },
         2, 151, "150126"},
        {"041, sem data do documento", AmostraCobranca041, [](TcbTitulo &t) { t.DataDocumento = QDate(); }, 2, 151,
         "020326"},
        {"033, data do documento", AmostraCobranca033, [](TcbTitulo &t) { t.DataDocumento = QDate(2026, 1, 15); },
         2, 151, "150126"},
        {"104 SIGCB, data do documento", AmostraCobranca104, [](TcbTitulo &t) { t.DataDocumento = QDate(2026, 1, 15); },
         2, 151, "150126"},
        {"104 SIGCB, sem data do documento", AmostraCobranca104, [](TcbTitulo &t) { t.DataDocumento = QDate(); }, 2,
         151, "020326"},
        // Bank 237 reads who prints the slips in a numeric position: an account saved without it (or
        // of a wallet whose set-up offers none) sends "2", the agency printing them, not a blank.
        {"237, condição de emissão do banco", AmostraCobranca237, [](TcbTitulo &t) { t.Cedente.RemessaBoletoEmissao = QStringLiteral("1"); },
         2, 93, "1"},
        {"237, sem condição de emissão", AmostraCobranca237, [](TcbTitulo &t) { t.Cedente.RemessaBoletoEmissao.clear(); }, 2, 93, "2"},
    };
    for (const CampoDaRemessa &caso : casos)
        EXPECT_EQ(Campo(caso), QString::fromUtf8(caso.esperado)) << caso.caso;
}

// The account's "Exibir multa e juros em" gives the interest as a rate or as an amount a day; each
// bank receives what its field holds, whichever it was given: an amount a day (0,033 % of 2.000,00
// is 0,66; of 1.234,56 it is 0,41 to the cent), or a rate (bank 097's monthly rate with four decimals,
// 0,99 %). A rate written as money told the bank 0,03 a day.
TEST(CamposDaRemessa, JurosPorDiaComoOCampoDoBancoOsLe)
{
    const auto juros = [](const char *face, const char *valor, TTipoMoraJuros tipo) {
        return [=](TcbTitulo &t) {
            t.ValorDocumento = *Currency::fromInvariantText(QString::fromLatin1(face));
            t.ValorMoraJuros = *Currency::fromInvariantText(QString::fromLatin1(valor));
            t.TipoMoraJuros = tipo;
            t.DataMoraJuros = QDate(2026, 4, 11);
            t.Cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
        };
    };
    const TTipoMoraJuros taxa = TTipoMoraJuros::tmPorcentagem, reais = TTipoMoraJuros::tmReais;
    const CampoDaRemessa casos[] = {
        {"237 CNAB 400, porcentagem", AmostraCobranca237, juros("2000", "0.033", taxa), 2, 161, "0000000000066"},
        {"237 CNAB 400, reais", AmostraCobranca237, juros("2000", "0.66", reais), 2, 161, "0000000000066"},
        {"237 CNAB 400, porcentagem arredondada", AmostraCobranca237, juros("1234.56", "0.033", taxa), 2, 161, "0000000000041"},
        {"341 CNAB 400, porcentagem", AmostraCobranca341, juros("2000", "0.033", taxa), 2, 161, "0000000000066"},
        {"341 CNAB 400, reais", AmostraCobranca341, juros("2000", "0.66", reais), 2, 161, "0000000000066"},
        {"341 CNAB 400, porcentagem arredondada", AmostraCobranca341, juros("1234.56", "0.033", taxa), 2, 161, "0000000000041"},
        {"001 CNAB 240, porcentagem", AmostraCobranca001, juros("2000", "0.033", taxa), 3, 118, "111042026000000000000066"},
        {"001 CNAB 240, reais", AmostraCobranca001, juros("2000", "0.66", reais), 3, 118, "111042026000000000000066"},
        {"104 CNAB 400, porcentagem", AmostraCobranca104, juros("2000", "0.033", taxa), 2, 161, "0000000000066"},
        {"097 CNAB 400 (taxa), porcentagem", AmostraCobranca097, juros("2000", "0.033", taxa), 2, 161, "009900"},
        {"097 CNAB 400 (taxa), reais", AmostraCobranca097, juros("2000", "0.66", reais), 2, 161, "009900"},
    };
    for (const CampoDaRemessa &caso : casos)
        EXPECT_EQ(Campo(caso), QString::fromUtf8(caso.esperado)) << caso.caso;
}

} // namespace

#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "slips/cbCobranca.h"

#include <gtest/gtest.h>
#include <functional>

// Fields of a written remittance whose content the bank reads as the title's own: the document
// number and the issue date.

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
    };
    for (const CampoDaRemessa &caso : casos)
        EXPECT_EQ(Campo(caso), QString::fromUtf8(caso.esperado)) << caso.caso;
}

} // namespace

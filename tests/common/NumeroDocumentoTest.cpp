// Document numbers: CPF and CNPJ check digits, the state registration of every state and the layouts.
#include "common/NumeroDocumento.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

using namespace NumeroDocumento;

TEST(NumeroDocumento, CpfChecks)
{
    struct Caso {
        const char *texto;
        bool valido;
    };
    // For 111444777 the weights 10 to 2 give 162, remainder 8 by 11, so the first digit is 11 - 8
    // = 3; weights 11 to 2 over ten digits give 204, remainder 6, so the second is 5. Blank text
    // passes, so a required field needs its own check for presence.
    const Caso casos[] = {
        {"111.444.777-35", true},  {"111.444.777-36", false}, {"11144477735", true}, {"11144477705", false},
        {"", true},                {"   ", true},             {"111.111.111-11", true}, // one repeated digit passes
        {"1114447773", false},     {"11144477a35", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CPFValido(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(NumeroDocumento, CnpjChecks)
{
    struct Caso {
        const char *texto;
        bool valido;
    };
    // For 112223330001 the weighted sum is 102, remainder 3 by 11, giving 8; with that digit added
    // it is 120, remainder 10, giving 1. The branch number takes part in the sum, so 0002 cannot
    // keep the digits 81 of 0001.
    const Caso casos[] = {
        {"11.222.333/0001-81", true}, {"11.222.333/0001-82", false}, {"11222333000181", true},
        {"11.222.333/0002-81", false}, {"11.222.33a/0001-81", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CNPJValido(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

// Per state a valid registration (the samples the state offices publish with their rules; AM, ES
// and MS built by their rule) and the same number with its last digit changed.
TEST(NumeroDocumento, StateRegistrationOfEveryState)
{
    // BA, PE and RN appear twice because they accept two lengths: 8 or 9 digits, 9 or 14, and 9 or
    // 10. Samples come with and without separators, as both must be read.
    const QList<QPair<QString, QString>> validas = {
        {"AC", "01.004.823/001-12"}, {"AL", "240000048"},       {"AP", "030123459"},      {"AM", "999999990"},
        {"BA", "123456-63"},         {"BA", "100000306"},       {"CE", "06000001-5"},     {"DF", "07.300001.001-09"},
        {"ES", "999999990"},         {"GO", "10.987.654-7"},    {"MA", "12.000.038-5"},   {"MT", "0013000001-9"},
        {"MS", "280000006"},         {"MG", "062.307.904/0081"}, {"PA", "15-999999-5"},   {"PB", "06000001-5"},
        {"PR", "123.45678-50"},      {"PE", "0321418-40"},      {"PE", "18.1.001.0000004-9"}, {"PI", "19.301.656-7"},
        {"RJ", "99.999.99-3"},       {"RN", "20.040.040-1"},    {"RN", "20.0.040.040-0"}, {"RS", "224/3658792"},
        {"RO", "0000000062521-3"},   {"RR", "24006628-1"},      {"SC", "251.040.852"},    {"SP", "110.042.490.114"},
        {"SE", "27123456-3"},        {"TO", "29.01.022783-6"},
    };
    for (const auto &[uf, numero] : validas) {
        EXPECT_EQ(InscricaoEstadualConsistir(numero, uf), Inscricao::Valida) << uf.toStdString() << " " << numero.toStdString();
        QString alterada = numero;
        const QChar ultimo = alterada.back();
        // Raises the last digit by one, with 9 wrapping to 0, so 030123459 becomes 030123450.
        // Length and prefix stay the same, so the answer must be Invalida and not ForaDoFormato.
        // Each sample has to end in a digit for this to work.
        alterada.back() = QChar(u'0' + (ultimo.digitValue() + 1) % 10);
        EXPECT_EQ(InscricaoEstadualConsistir(alterada, uf), Inscricao::Invalida) << uf.toStdString() << " " << alterada.toStdString();
    }
}

TEST(NumeroDocumento, StateRegistrationOutOfShape)
{
    EXPECT_EQ(InscricaoEstadualConsistir("11004249011", "SP"), Inscricao::ForaDoFormato); // 11 digits
    EXPECT_EQ(InscricaoEstadualConsistir("250000048", "AL"), Inscricao::ForaDoFormato);   // AL starts with 24
    // An unknown state has no rule to check against, so it is reported as out of shape and not as
    // invalid.
    EXPECT_EQ(InscricaoEstadualConsistir("110042490114", "XX"), Inscricao::ForaDoFormato);
    // The ninth character is the letter O, not a zero; letters are not skipped the way separators
    // are.
    EXPECT_EQ(InscricaoEstadualConsistir("11004249O114", "SP"), Inscricao::ForaDoFormato);
}

TEST(NumeroDocumento, Layouts)
{
    EXPECT_EQ(CNPJFormatar("11222333000181"), "11.222.333/0001-81");
    // Separators already typed are dropped before the layout is applied, so a partly formatted
    // number comes out the same as a bare one.
    EXPECT_EQ(CPFFormatar("111.444.77735"), "111.444.777-35");
    EXPECT_EQ(CPFFormatar("1114"), "111.4.-"); // by position: shorter numbers keep the separators
    EXPECT_EQ(CEPFormatar("80010-000"), "80010-000");
    EXPECT_EQ(CEPFormatar("80010000"), "80010-000");
    EXPECT_EQ(TelefoneFormatar("32251234"), "3225-1234");
    // The hyphen goes before the last four digits for six to eight digits; nine digits come back
    // unchanged.
    EXPECT_EQ(TelefoneFormatar("3225123"), "322-5123");
    EXPECT_EQ(TelefoneFormatar("322512"), "32-2512");
    EXPECT_EQ(TelefoneFormatar("932251234"), "932251234");
    EXPECT_EQ(InscricaoEstadualFormatar("110042490114", "SP"), "110.042.490.114");
    // TO gets no separators, and its 11 digits are all kept.
    EXPECT_EQ(InscricaoEstadualFormatar("29010227836", "TO"), "29010227836");
    EXPECT_EQ(InscricaoEstadualFormatar("1234567850", "PR"), "12345678-50");
    // An unknown state gets no separators either, but the number is cut to nine digits, the
    // maximum reported for it below.
    EXPECT_EQ(InscricaoEstadualFormatar("12345678901", "ZZ"), "123456789");
    EXPECT_EQ(InscricaoEstadualMaximo("SP"), 12);
    EXPECT_EQ(InscricaoEstadualMaximo("ZZ"), 9);
}

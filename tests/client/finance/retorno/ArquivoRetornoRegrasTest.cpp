#include "client/finance/retorno/ArquivoRetornoRegras.h"

#include <gtest/gtest.h>

using namespace ArquivoRetornoRegras;

namespace {

Currency reais(const char *texto)
{
    return *Currency::fromInvariantText(QString::fromLatin1(texto));
}

TEST(ArquivoRetornoRegras, TheNumberSoughtDropsZerosAndEachBanksExtraDigits)
{
    struct Caso {
        const char *banco, *carteira, *nosso, *busca;
    };
    const Caso casos[] = {
        {"237", "009", "00000012345", "12345"},
        {"237", "009", "  0001234  ", "1234"},
        {"399", "CNR", "0000123456789", "123456"},  // CNR: the last three characters are the bank's
        {"399", "CSB", "0000123456789", "123456789"},
        {"070", "", "123456789012", "2345678"},     // L = 12: from position 2, at most 7 characters
        {"070", "", "1234567890123456", "67890123456"}, // L = 16: the last 11
        {"070", "", "001004", "1004"},             // the return's own six digits: whole
        {"070", "", "1234567", "12"},               // L = 7: from position 1, at most 2 characters
        {"341", "112", "00012345", "12345"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NumeroBusca(QString::fromLatin1(c.banco), QString::fromLatin1(c.carteira), QString::fromLatin1(c.nosso)),
                  QString::fromLatin1(c.busca))
            << c.banco << " " << c.nosso;
}

TEST(ArquivoRetornoRegras, AnInstalmentAnswersItsSlipNumberOnly)
{
    struct Caso {
        const char *banco, *numero, *documento;
        bool corresponde;
    };
    const Caso casos[] = {
        {"237", "1234", "1234-5", true},
        {"237", "1234", "12345-6", false}, // a longer number is another slip
        {"237", "1234", "1234", false},
        {"237", "1234", "A1234-5", false},
        {"237", "", "-5", false},
        {"399", "123456", "123456", true}, // 399 stores some slips without a digit
        {"399", "123456", "123456-7", true},
        {"748", "123", "2600123-4", true}, // the year the slip was issued in, then five digits
        {"748", "00123", "2500123-9", true},
        {"748", "123", "2601230-4", false},
        {"748", "123", "123-4", true},
    };
    for (const Caso &c : casos) {
        const QString banco = QString::fromLatin1(c.banco), numero = QString::fromLatin1(c.numero), documento = QString::fromLatin1(c.documento);
        EXPECT_EQ(Corresponde(banco, numero, documento), c.corresponde) << c.banco << " " << c.numero << " " << c.documento;
        // The run looks rows up by their keys: every row that answers is found under one of them.
        if (c.corresponde) {
            const QStringList chaves = Chaves(documento);
            EXPECT_TRUE(chaves.contains(ChaveBusca(banco, numero)) || chaves.contains(numero.toUpper())) << c.documento;
        }
    }
}

TEST(ArquivoRetornoRegras, OnlyTheMondayAfterAWeekendDueDateKeepsTheBonusOfALatePayment)
{
    struct Caso {
        QDate vencimento, pagamento;
        bool perdida;
    };
    const Caso casos[] = {
        {QDate(2016, 1, 10), QDate(2016, 1, 11), false}, // Sunday, paid Monday
        {QDate(2016, 1, 9), QDate(2016, 1, 11), false},  // Saturday, paid Monday
        {QDate(2016, 1, 8), QDate(2016, 1, 11), true},   // Friday, paid three days later
        {QDate(2016, 2, 10), QDate(2016, 2, 12), true},  // Wednesday, two days late on Friday
        {QDate(2016, 2, 10), QDate(2016, 2, 11), true},
        {QDate(2016, 1, 3), QDate(2016, 1, 11), true},   // a Sunday a week earlier
        {QDate(2016, 2, 10), QDate(2016, 2, 10), false},
        {QDate(2016, 2, 10), QDate(2016, 2, 9), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BonificacaoPerdida(c.vencimento, c.pagamento), c.perdida) << c.vencimento.toString().toStdString();
}

TEST(ArquivoRetornoRegras, TheMoneyMustBeWhatTheInstalmentIsWorth)
{
    struct Caso {
        const char *documento, *desconto, *abatimento, *encargos, *pago;
        const char *semEncargos, *comEncargos, *encargosLinha;
        bool tolerancia;
        Conferencia esperada;
        const char *encargosRecebidos; // booked on the row when it settles
    };
    const Caso casos[] = {
        {"1000", "0", "0", "0", "0", "1000", "1000", "0", false, Conferencia::Exata, "0"},
        {"1000", "50", "0", "0", "950", "950", "950", "0", false, Conferencia::Exata, "0"},     // the bonus as discount
        {"1000", "0", "0", "20", "1020", "1000", "1020", "20", false, Conferencia::Exata, "20"}, // charges as the row has them
        // A late payment whose charges the row never had (the late-charges batch had not reached
        // its day): the bank's value is the row's total, the bank's charges are booked. It was
        // refused before, which left every late tenant open.
        {"1000", "0", "0", "12.34", "1012.34", "1000", "1000", "0", false, Conferencia::PeloTotal, "12.34"},
        {"1000", "0", "0", "12.34", "0", "1000", "1000", "0", true, Conferencia::Tolerada, "12.34"},
        // Charges the batch counted to another day than the bank: only the user's choice lets them through.
        {"1000", "0", "0", "12.34", "1012.34", "1000", "1010.50", "10.50", false, Conferencia::Recusada, ""},
        {"1000", "0", "0", "12.34", "1012.34", "1000", "1010.50", "10.50", true, Conferencia::Tolerada, "12.34"},
        {"1000", "0", "0", "0", "990", "1000", "1000", "0", false, Conferencia::Recusada, ""}, // paid differs from received
        {"1000", "0", "0", "0", "990", "1000", "1000", "0", true, Conferencia::Recusada, ""},
        {"1000", "0", "0", "12.34", "1000", "1000", "1000", "0", true, Conferencia::Recusada, ""}, // the charges were not paid
        {"1000", "0", "10", "0", "0", "990", "990", "0", false, Conferencia::Exata, "0"},       // rebate
        // A slip printed with the row's charges in its face value, paid late again: both charges.
        {"1030", "0", "0", "5", "1035", "1010", "1030", "20", false, Conferencia::PeloTotal, "25"},
        {"999.99", "0", "0", "0", "0", "1000", "1000", "0", true, Conferencia::Recusada, ""},
    };
    for (const Caso &c : casos) {
        const Valores v{reais(c.documento), reais(c.desconto), reais(c.abatimento), reais(c.encargos), reais(c.pago)};
        const Conferencia conferencia = Conferir(v, reais(c.semEncargos), reais(c.comEncargos), reais(c.encargosLinha), c.tolerancia);
        EXPECT_EQ(conferencia, c.esperada) << c.documento << " " << c.encargos << " " << c.pago;
        if (conferencia != Conferencia::Recusada) {
            EXPECT_EQ(EncargosRecebidos(conferencia, v, reais(c.encargosLinha)), reais(c.encargosRecebidos)) << c.documento << " " << c.encargos;
        }
    }
}

} // namespace

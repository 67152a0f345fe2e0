// The remittance file's proposed names and its writing, without a server.
#include "client/finance/BoletoRemessa.h"
#include "platform/core/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BoletoRemessa;

TEST(BoletoRemessa, ProposedNamesByBankDayAndCounter)
{
    const struct {
        QString banco, cedente;
        QDate hoje;
        QDate ultimo; // the account's last file
        int contador;  // its day counter
        QString nome;
    } casos[] = {
        // 748: characters 3 to 7 of the code, the month code, the day; ".CRM" first, then ".RM2" ...
        {"748", "12345678", QDate(2026, 10, 14), QDate(2026, 10, 13), 4, "34567O14.CRM"},
        {"748", "12345678", QDate(2026, 10, 14), QDate(2026, 10, 14), 0, "34567O14.RM2"},
        {"748", "12345678", QDate(2026, 3, 5), QDate(2026, 3, 5), 0, "34567305.RM2"},
        {"748", "12345678", QDate(2026, 11, 30), QDate(), 0, "34567N30.CRM"},
        {"748", "12345678", QDate(2026, 12, 1), QDate(2026, 12, 1), 2, "34567D01.RM4"},
        // Other banks: day, month and counter, two digits each, the counter's last two past 99.
        {"237", "4271593", QDate(2026, 3, 5), QDate(2026, 3, 4), 7, "CB050300.REM"},
        {"237", "4271593", QDate(2026, 3, 5), QDate(2026, 3, 5), 0, "CB050301.REM"},
        {"001", "7654321", QDate(2026, 3, 5), QDate(2026, 3, 5), 99, "CB050300.REM"},
        {"001", "7654321", QDate(2026, 3, 5), QDate(2026, 3, 5), 110, "CB050311.REM"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeArquivo(c.banco, c.cedente, c.hoje, NumeroArquivoDia(c.ultimo, c.contador, c.hoje)), c.nome)
            << c.nome.toStdString();
    EXPECT_EQ(RemessaMesCodigo(0), "");
    EXPECT_EQ(RemessaMesCodigo(13), "");
}

TEST(BoletoRemessa, TheFileIsTheTextInWindows1252WithCrLfAndNoEmptyLastLine)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("CB050300.REM");
    const struct {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {QString::fromUtf8("01REMESSA São Paulo\r\n1DETALHE\r\n9\r\n"), "01REMESSA S\xe3o Paulo\r\n1DETALHE\r\n9\r\n"},
        {QString::fromUtf8("0\n1\n9"), "0\r\n1\r\n9\r\n"},
        {QString::fromUtf8("0  \r\n\r\n9\r\n"), "0  \r\n\r\n9\r\n"},
    };
    for (const auto &c : casos) {
        ArquivoSalvar(arquivo, c.texto);
        QFile lido(arquivo);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll().toStdString(), c.bytes.toStdString());
    }
    // A folder that cannot be written: the message names the file, and nothing is left behind.
    const QString impossivel = pasta.filePath("nao-existe/CB050300.REM");
    try {
        ArquivoSalvar(impossivel, "0\r\n");
        ADD_FAILURE() << "written";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(impossivel)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(impossivel));
}

// The contributions bookkeeping file without a server: the cleaning setters, the amounts of each
// unit sold and their consolidation in block M, the whole file for one sale, the counts that depend
// on the number of sales, the layout version of the period, refusals.
#include "client/finance/taxfiles/EfdContribuicao.h"
#include "platform/core/Errors.h"
#include "tests/support/TextoTeste.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a July 2026 file that passes every check in Linhas(), with one sale per array of total,
// received before and received in the month. The sales differ only in contract number and amounts.
// The refusal tests depend on this baseline being valid: each breaks one thing, so a value changed
// here can make another check answer first.
TEfdContribuicao arquivoDe(const QList<std::array<const char *, 3>> &vendas)
{
    TEfdContribuicao e;
    e.Empresa.NomeRazao = QString::fromUtf8("Imobiliária Vila Nova Ltda");
    e.Empresa.setCnpj(QStringLiteral("11.222.333/0001-81"));
    e.Empresa.setUf(QStringLiteral("pr"));
    e.Empresa.setCod_mun(QStringLiteral("4106902"));
    e.Contador.Nome = QStringLiteral("Marta Contabil");
    e.Contador.setCpf(QStringLiteral("529.982.247-25"));
    e.Contador.setCrc(QStringLiteral("PR-012345/O-6"));
    e.Contador.setCep(QStringLiteral("80020-000"));
    e.Contador.setEndereco(QStringLiteral("Rua XV de Novembro"));
    e.Contador.Numero = QStringLiteral("1000");
    e.Contador.setBairro(QStringLiteral("Centro"));
    e.Contador.setFone(QStringLiteral("(41) 3222-1234"));
    e.Contador.Email = QStringLiteral("marta@contabil.com.br");
    // Dates are eight digits, day, month and year without separators, the same form in which
    // record 0000 prints them.
    e.ArquivoInfo = {QStringLiteral("01072026"), QStringLiteral("31072026")};
    int n = 0;
    for (const auto &[total, antes, periodo] : vendas) {
        // The reference points into the list, whose storage may move when the next sale is
        // appended, so it is used only within this pass.
        TVenda &v = e.Venda.emplaceBack();
        v.ImovelEmpreendimentoNome = QStringLiteral("Residencial Araucaria");
        v.setImovelDescricao(QStringLiteral("120 apto 31"));
        // The increment comes before the conversion, so contracts count from 1; the refusal
        // messages expected further down name "contrato 1" for the first sale.
        v.setContratoNumero(QString::number(++n));
        v.setCompradorCpfCnpj(QStringLiteral("111.444.777-35"));
        v.setData(QStringLiteral("15/03/2025"));
        v.setValorTotal(QString::fromLatin1(total));
        v.setValorRecebidoAcumulado(QString::fromLatin1(antes));
        v.setValorTotalRecebido(QString::fromLatin1(periodo));
    }
    return e;
}

TEST(EfdContribuicaoTest, SettersCleanAndCutEachPropertyByItsRule)
{
    // Each case holds a function that stores the input through a setter and returns what the
    // getter then gives, so setters of three different classes fit in one table.
    struct Caso {
        const char *propriedade;
        std::function<QString(const QString &)> guardar;
        QString entrada, guardado;
    };
    // Takes the setter and getter as member pointers and returns a closure that makes a new object
    // on each call, so no case sees a value left by another. The two lambdas after it do the same
    // for the accountant and the sale.
    const auto empresa = [](void (TEmpresa::*set)(const QString &), QString (TEmpresa::*get)() const) {
        return [set, get](const QString &v) {
            TEmpresa e;
            (e.*set)(v);
            return (e.*get)();
        };
    };
    const auto contador = [](void (TContador::*set)(const QString &), QString (TContador::*get)() const) {
        return [set, get](const QString &v) {
            TContador c;
            (c.*set)(v);
            return (c.*get)();
        };
    };
    const auto venda = [](void (TVenda::*set)(const QString &), QString (TVenda::*get)() const) {
        return [set, get](const QString &v) {
            TVenda c;
            (c.*set)(v);
            return (c.*get)();
        };
    };
    // This text has 63 characters, so the cut at 60 drops the final "uco" and leaves "PERNAMB".
    // Text that fits keeps its case and punctuation; only text over the limit is cleaned and put
    // in capitals.
    const QString longo61 = QStringLiteral("Avenida Presidente Getulio Vargas, esquina com a Rua Pernambuco");
    // The direction of the cut depends on the property: the city code keeps its end, so
    // "004106902" loses the leading zeros, while the C.R.C. keeps its start, 15 characters after
    // cleaning. Amounts come out with two decimals and a comma whether the input has a comma or a
    // point. Text that is not a number is stored untouched, which lets Linhas() refuse it later
    // and quote it.
    const QList<Caso> casos{
        {"Empresa.Cnpj masked", empresa(&TEmpresa::setCnpj, &TEmpresa::Cnpj), "12.345.678/0001-90", "12345678000190"},
        {"Empresa.Cnpj empty", empresa(&TEmpresa::setCnpj, &TEmpresa::Cnpj), "", ""},
        {"Empresa.Uf", empresa(&TEmpresa::setUf, &TEmpresa::Uf), " sp ", "SP"},
        {"Empresa.Cod_mun keeps the last 7", empresa(&TEmpresa::setCod_mun, &TEmpresa::Cod_mun), "004106902", "4106902"},
        {"Empresa.Suframa", empresa(&TEmpresa::setSuframa, &TEmpresa::Suframa), "12.3456.789-0", "123456789"},
        {"Contador.Cpf masked", contador(&TContador::setCpf, &TContador::Cpf), "529.982.247-25", "52998224725"},
        {"Contador.Crc short, unchanged", contador(&TContador::setCrc, &TContador::Crc), "PR-012345/O-6", "PR-012345/O-6"},
        {"Contador.Crc long, cleaned and cut", contador(&TContador::setCrc, &TContador::Crc), "SP-1234567/O-8 matriz", "SP1234567O8 MAT"},
        {"Contador.Cep", contador(&TContador::setCep, &TContador::Cep), "80020-000", "80020000"},
        {"Contador.Endereco fits, unchanged", contador(&TContador::setEndereco, &TContador::Endereco), "Rua XV de Novembro, 10",
         "Rua XV de Novembro, 10"},
        {"Contador.Endereco over 60, cleaned and cut", contador(&TContador::setEndereco, &TContador::Endereco), longo61,
         "AVENIDA PRESIDENTE GETULIO VARGAS, ESQUINA COM A RUA PERNAMB"},
        {"Contador.Fone keeps area code and number", contador(&TContador::setFone, &TContador::Fone), "(41) 3222-1234", "4132221234"},
        {"Contador.Fone mobile", contador(&TContador::setFone, &TContador::Fone), "(41) 99876-5432", "41998765432"},
        {"Contador.Fone empty", contador(&TContador::setFone, &TContador::Fone), "", ""},
        {"Venda.CompradorCpfCnpj CPF", venda(&TVenda::setCompradorCpfCnpj, &TVenda::CompradorCpfCnpj), "111.444.777-35", "11144477735"},
        {"Venda.CompradorCpfCnpj CNPJ", venda(&TVenda::setCompradorCpfCnpj, &TVenda::CompradorCpfCnpj), "11.222.333/0001-81",
         "11222333000181"},
        {"Venda.Data", venda(&TVenda::setData, &TVenda::Data), "15/03/2025", "15032025"},
        {"Venda.ImovelDescricao accents stay", venda(&TVenda::setImovelDescricao, &TVenda::ImovelDescricao), "Número 12 - Sala 3",
         "Número 12 - Sala 3"},
        {"Venda.ValorTotal integer", venda(&TVenda::setValorTotal, &TVenda::ValorTotal), "150000", "150000,00"},
        {"Venda.ValorTotal server text", venda(&TVenda::setValorTotal, &TVenda::ValorTotal), "1234,5", "1234,50"},
        {"Venda.ValorTotal point", venda(&TVenda::setValorTotal, &TVenda::ValorTotal), "1234.567", "1234,57"},
        {"Venda.ValorTotal not a number is kept", venda(&TVenda::setValorTotal, &TVenda::ValorTotal), "abc", "abc"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.guardar(c.entrada), c.guardado) << c.propriedade;
}

TEST(EfdContribuicaoTest, CleanerAndFormatter)
{
    // Symbols go, but the comma, the inner space and the accented letter stay, and the capital is
    // taken of "ç" too. The outer spaces are trimmed.
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("  a`~'\"!@#$%^&*()_-+=|/\\{}[]:;.<>b, ç  "), 50, true), "AB, Ç");
    // The third argument picks the end that survives the cut to four characters: true keeps the
    // first ones, false on the next line keeps the last ones.
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("abcdef"), 4, true), "ABCD");
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("abcdef"), 4, false), "CDEF");
    // With the fourth argument false the outer spaces stay; the calls above leave it out and get
    // the trimming.
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral(" a.b "), 10, true, false), " AB ");

    // The file's decimal comma does not depend on the machine's locale.
    const QLocale antes;
    // The C locale writes a decimal point, so a formatter that followed the default locale would
    // give "0.00" and fail the cases below.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    // Half a cent moves away from zero on both sides: 30,015 gives 30,02 and -30,015 gives -30,02.
    // Large values get no thousands separator, as 1234567,89 shows.
    const QList<std::pair<const char *, const char *>> valores{
        {"0", "0,00"}, {"3", "3,00"}, {"30,015", "30,02"}, {"-30,015", "-30,02"}, {"1234567,894", "1234567,89"}, {"0,005", "0,01"}};
    // The result of deTexto is dereferenced without a test, so each input in the table has to be a
    // readable number.
    for (const auto &[entrada, saida] : valores)
        EXPECT_EQ(ValorFormatar(2, *DecimalExato::deTexto(QString::fromLatin1(entrada))), saida) << entrada;
    // With no decimals the comma disappears as well, and 2,5 goes up to 3; rounding halves to the
    // even digit would give 2.
    EXPECT_EQ(ValorFormatar(0, *DecimalExato::deTexto(u"2,5")), "3");
    // Qt's default locale is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    QLocale::setDefault(antes);
}

// The whole file of a month with one sale, as the validator reads it today: the layout version of
// 2026 ("006"; "003" was refused), the company's name without accents in 0000 (0140 keeps it as
// registered), every block of the layout opened and closed (D, I and P were missing), block M
// consolidating the PIS of 130,00 and COFINS of 600,00 that F200 declares (it held zeros).
TEST(EfdContribuicaoTest, OneSaleGivesTheWholeFile)
{
    // The sale received 20000,00 in the month: 0,65 % of it is 130,00 and 3 % is 600,00. The
    // percentage received counts the earlier money too: (50000 + 20000) / 200000 = 35,00.
    const QStringList linhas = arquivoDe({{"200000", "50000", "20000"}}).Linhas();
    // The order of the lines is part of the check. A block with nothing but its opening and
    // closing lines opens with 1, the others with 0. The counters include themselves: there are 36
    // lines of type 9900, one of them for 9900 itself; 9990 adds 9001, 9990 and 9999 to reach 39;
    // the 32 lines before block 9 bring 9999 to 71. A new record type therefore changes several
    // totals at once.
    const QStringList esperado{
        "|0000|006|0|0||01072026|31072026|Imobiliaria Vila Nova Ltda|11222333000181|PR|4106902||00|2|",
        "|0001|0|",
        "|0100|Marta Contabil|52998224725|PR-012345/O-6||80020000|Rua XV de Novembro|1000||Centro|4132221234||marta@contabil.com.br||",
        "|0110|2|1|1||",
        QString::fromUtf8("|0140||Imobiliária Vila Nova Ltda|11222333000181|PR||4106902|||"),
        "|0500|01072026|09|A|1|0|PADRAO|||",
        "|0990|7|",
        "|A001|0|",
        "|A010|11222333000181|",
        "|A990|3|",
        "|C001|1|",
        "|C990|2|",
        "|D001|1|",
        "|D990|2|",
        "|F001|0|",
        "|F010|11222333000181|",
        "|F200|02|01|Residencial Araucaria|120 apto 31|1|11144477735|15032025|200000,00|50000,00|20000,00|01|20000,00|0,65|130,00|01|20000,"
        "00|3|600,00|35,00|||",
        "|F990|4|",
        "|I001|1|",
        "|I990|2|",
        "|M001|0|",
        "|M200|0|0|0|0|0|0|0|130,00|0|0|130,00|130,00|",
        "|M205|12|810902|130,00|",
        "|M210|51|20000,00|20000,00|0|0|20000,00|0,6500|||130,00|0|0|0|0|130,00|",
        "|M600|0|0|0|0|0|0|0|600,00|0|0|600,00|600,00|",
        "|M605|12|217201|600,00|",
        "|M610|51|20000,00|20000,00|0|0|20000,00|3,0000|||600,00|0|0|0|0|600,00|",
        "|M990|8|",
        "|P001|1|",
        "|P990|2|",
        "|1001|1|",
        "|1990|2|",
        "|9001|0|",
        "|9900|0000|1|",
        "|9900|0001|1|",
        "|9900|0100|1|",
        "|9900|0110|1|",
        "|9900|0140|1|",
        "|9900|0500|1|",
        "|9900|0990|1|",
        "|9900|A001|1|",
        "|9900|A010|1|",
        "|9900|A990|1|",
        "|9900|C001|1|",
        "|9900|C990|1|",
        "|9900|D001|1|",
        "|9900|D990|1|",
        "|9900|F001|1|",
        "|9900|F010|1|",
        "|9900|F200|1|",
        "|9900|F990|1|",
        "|9900|I001|1|",
        "|9900|I990|1|",
        "|9900|M001|1|",
        "|9900|M200|1|",
        "|9900|M205|1|",
        "|9900|M210|1|",
        "|9900|M600|1|",
        "|9900|M605|1|",
        "|9900|M610|1|",
        "|9900|M990|1|",
        "|9900|P001|1|",
        "|9900|P990|1|",
        "|9900|1001|1|",
        "|9900|1990|1|",
        "|9900|9001|1|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9900|9900|36|",
        "|9990|39|",
        "|9999|71|",
    };
    EXPECT_EQ(linhas, esperado);
}

// Block 9 lists only the record types the file holds: no F200 line without a sale (it wrote
// "|9900|F200|0|"), no M205 nor M605 when nothing is due, no detail of the contributions without a
// unit sold.
TEST(EfdContribuicaoTest, CountsFollowTheRecordsTheFileHolds)
{
    // The entries of presentes are whole lines, compared exactly, while those of ausentes are bare
    // record codes searched for inside the lines.
    struct Caso {
        QList<std::array<const char *, 3>> vendas;
        qsizetype linhas;
        const char *f990;
        QStringList presentes, ausentes;
        const char *totais9900, *total9;
    };
    // Without sales, 27 lines come before block 9, which adds 34, giving 61. The first sale brings
    // five record types, F200, M205, M210, M605 and M610, each costing one line plus its 9900
    // line, so the file grows by ten to 71. A second sale adds just one F200 line, since its type
    // is already counted: 72. With nothing received, M205 and M605 leave with their two 9900
    // lines: 67.
    const QList<Caso> casos{
        {{}, 61, "|F990|3|", {}, {"F200", "M205", "M210", "M605", "M610"}, "|9900|9900|31|", "|9990|34|"},
        {{{"100", "0", "10"}}, 71, "|F990|4|", {"|9900|F200|1|", "|9900|M205|1|", "|9900|M610|1|"}, {}, "|9900|9900|36|", "|9990|39|"},
        {{{"100", "0", "10"}, {"300", "50", "0"}}, 72, "|F990|5|", {"|9900|F200|2|", "|9900|M605|1|"}, {}, "|9900|9900|36|", "|9990|39|"},
        // Nothing received in the month: the contributions are detailed at zero and nothing is due.
        {{{"300", "50", "0"}}, 67, "|F990|4|", {"|9900|F200|1|", "|M210|51|0,00|0,00|0|0|0,00|0,6500|||0,00|0|0|0|0|0,00|"},
         {"M205", "M605"}, "|9900|9900|34|", "|9990|37|"},
    };
    for (const Caso &c : casos) {
        const QStringList linhas = arquivoDe(c.vendas).Linhas();
        // The label gives the number of sales and lines, because the cases have no name of their
        // own to show in a failure.
        const std::string caso = std::to_string(c.vendas.size()) + " sales, " + std::to_string(c.linhas) + " lines";
        EXPECT_EQ(linhas.size(), c.linhas) << caso;
        EXPECT_TRUE(linhas.contains(c.f990)) << caso;
        for (const QString &presente : c.presentes)
            EXPECT_TRUE(linhas.contains(presente)) << caso << " " << presente.toStdString();
        // The pattern is not tied to the start of the line, so it catches both the record itself
        // and a "|9900|F200|...|" line that counts it.
        for (const QString &ausente : c.ausentes)
            EXPECT_TRUE(linhas.filter(QRegularExpression("\\|" + ausente + "\\|")).isEmpty()) << caso << " " << ausente.toStdString();
        EXPECT_TRUE(linhas.contains(c.totais9900)) << caso;
        EXPECT_TRUE(linhas.contains(c.total9)) << caso;
        // The last line must state the size of the file with itself included, the same number that
        // the list size was compared with above.
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(c.linhas));
        // Here the pattern is anchored, so the 9900 line that mentions F200 is not taken for a
        // sale.
        EXPECT_EQ(linhas.filter(QRegularExpression("^\\|F200\\|")).size(), c.vendas.size());
    }
}

// Block M on two sales: the month's receipts (20.000,00 and 1.000,50) make the base; each
// contribution is that base at its rate, rounded once (21.000,50 x 3 % = 630,015 gives 630,02, as
// do the unit sold records' 600,00 and 30,02), and is what is due under its revenue code.
TEST(EfdContribuicaoTest, BlockMConsolidatesTheUnitsSold)
{
    const QStringList linhas = arquivoDe({{"200000", "50000", "20000"}, {"100050", "0", "1000,50"}}).Linhas();
    // Only the records of block M begin this way; their 9900 lines begin with "|9900" and stay
    // out.
    const QStringList m = linhas.filter(QRegularExpression("^\\|M"));
    // For PIS the base of 21000,50 at 0,65 % is 136,50325, written 136,50, which matches the sum
    // of the two sales, 130,00 and 6,50. The rate has four decimals here, 0,6500, where F200
    // writes 0,65.
    EXPECT_EQ(m, (QStringList{"|M001|0|",
                              "|M200|0|0|0|0|0|0|0|136,50|0|0|136,50|136,50|",
                              "|M205|12|810902|136,50|",
                              "|M210|51|21000,50|21000,50|0|0|21000,50|0,6500|||136,50|0|0|0|0|136,50|",
                              "|M600|0|0|0|0|0|0|0|630,02|0|0|630,02|630,02|",
                              "|M605|12|217201|630,02|",
                              "|M610|51|21000,50|21000,50|0|0|21000,50|3,0000|||630,02|0|0|0|0|630,02|",
                              "|M990|8|"}));
    QStringList pis, cofins;
    for (const QString &f200 : linhas.filter(QRegularExpression("^\\|F200\\|"))) {
        // The line starts with a separator, so section 0 is empty and section 1 is the record
        // code. Counted that way, section 15 is the PIS amount and section 19 the COFINS amount.
        pis << f200.section('|', 15, 15);
        cofins << f200.section('|', 19, 19);
    }
    EXPECT_EQ(pis, (QStringList{"130,00", "6,50"}));
    EXPECT_EQ(cofins, (QStringList{"600,00", "30,02"}));
}

// The version comes from the table by period; a month before its first row has no layout to write.
TEST(EfdContribuicaoTest, EachPeriodCarriesItsLayoutVersion)
{
    // The first day of the table's first row is already covered, so the limit is inclusive.
    EXPECT_EQ(EfdVersaoLeiaute(QDate(2020, 1, 1)), "006");
    EXPECT_EQ(EfdVersaoLeiaute(QDate(2026, 7, 1)), "006");
    // A try block is used in place of EXPECT_THROW because the text is compared too: it must show
    // the refused start date as 01/12/2019 and carry the line break before the closing sentence.
    try {
        EfdVersaoLeiaute(QDate(2019, 12, 1));
        ADD_FAILURE() << "a period before the first version";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Não há leiaute da EFD-Contribuições para o período iniciado em 01/12/2019: o mais antigo que o "
                                                 "Tavrel gera começa em 01/01/2020.\rVerifique para continuar..."));
    }
}

// What the validator refuses is refused here, before any line: a period that is not one calendar
// month, a company that is a person (an owner's CPF went into four CNPJ fields), the fields it
// requires empty (the unit's development and the accountant's C.R.C. went out empty).
TEST(EfdContribuicaoTest, RefusesWhatTheValidatorRefuses)
{
    // Each case changes one thing in a valid file. The field mensagem holds UTF-8 text that the
    // error must begin with, so it may stop before the end of the real message.
    struct Caso {
        const char *situacao;
        std::function<void(TEfdContribuicao &)> alterar;
        const char *mensagem;
    };
    // The closure keeps the two pointers and not copies of the text, which holds because the
    // arguments are string literals and live as long as the program.
    const auto periodo = [](const char *inicio, const char *fim) {
        return [inicio, fim](TEfdContribuicao &e) { e.ArquivoInfo = {QString::fromLatin1(inicio), QString::fromLatin1(fim)}; };
    };
    // The %1 and %2 stand for the start and end dates, filled in by the loop below from the period
    // each case sets.
    const char *mensal = "A EFD-Contribuições é mensal: a data inicial (%1) deve ser o primeiro dia de um mês e a data final (%2), o último "
                         "dia do mesmo mês.";
    // The period 01/07 to 31/08 begins on a first day and ends on a last day, so only the
    // same-month rule can refuse it. December 2019 is a full month, so it passes that rule and
    // reaches the version table. The CNPJ ending in 82 differs from the valid one in its last
    // digit alone. A name of one space counts as empty. An accountant with every field empty gets
    // the message about the name, so the name is checked before the CPF and the C.R.C.
    const QList<Caso> casos{
        {"two months", periodo("01072026", "31082026"), mensal},
        {"not from the first day", periodo("02072026", "31072026"), mensal},
        {"not to the last day", periodo("01072026", "30072026"), mensal},
        {"a year", periodo("01012026", "31122026"), mensal},
        {"a period before the first version", periodo("01122019", "31122019"), "Não há leiaute da EFD-Contribuições para o período"},
        {"an owner's CPF as the company", [](TEfdContribuicao &e) { e.Empresa.setCnpj("111.444.777-35"); },
         "Imobiliária Vila Nova Ltda não tem um CNPJ válido: a EFD-Contribuições é de uma pessoa jurídica (um CPF não serve)."},
        {"a CNPJ with a wrong check digit", [](TEfdContribuicao &e) { e.Empresa.setCnpj("11.222.333/0001-82"); },
         "Imobiliária Vila Nova Ltda não tem um CNPJ válido"},
        {"no company name", [](TEfdContribuicao &e) { e.Empresa.NomeRazao = " "; },
         "O nome da pessoa jurídica da escrituração não foi informado."},
        {"no state", [](TEfdContribuicao &e) { e.Empresa.setUf(""); }, "Imobiliária Vila Nova Ltda está sem a UF."},
        {"no C.R.C.", [](TEfdContribuicao &e) { e.Contador.setCrc(""); }, "Informe o número do C.R.C. do contador."},
        {"an accountant without CPF", [](TEfdContribuicao &e) { e.Contador.setCpf(""); },
         "O contador Marta Contabil está sem um CPF válido no cadastro."},
        {"no accountant", [](TEfdContribuicao &e) { e.Contador = TContador(); }, "O nome do contador não foi informado."},
        {"a unit without development", [](TEfdContribuicao &e) { e.Venda[0].ImovelEmpreendimentoNome.clear(); },
         "A venda do contrato 1 está sem o empreendimento do imóvel, que a EFD-Contribuições exige (identificação do empreendimento); "
         "informe-o no cadastro do imóvel."},
        {"a buyer without CPF/CNPJ", [](TEfdContribuicao &e) { e.Venda[0].setCompradorCpfCnpj(""); },
         "A venda do contrato 1 está sem um CPF/CNPJ válido do comprador."},
        {"a sale without date", [](TEfdContribuicao &e) { e.Venda[0].setData(""); }, "A venda do contrato 1 está sem a data do contrato."},
    };
    for (const Caso &c : casos) {
        // The file is rebuilt for each case so that one alteration does not carry over to the
        // next.
        TEfdContribuicao e = arquivoDe({{"200000", "50000", "20000"}});
        c.alterar(e);
        QString esperado = QString::fromUtf8(c.mensagem);
        // Only the monthly-period message has dates to fill in; the other expected texts are
        // compared as they stand.
        if (esperado == QString::fromUtf8(mensal)) {
            // Turns the stored digits into the form shown to the user: "31082026" becomes
            // "31/08/2026".
            const auto tela = [](const QString &d) { return d.left(2) + "/" + d.mid(2, 2) + "/" + d.mid(4); };
            esperado = esperado.arg(tela(e.ArquivoInfo.ProcessamentoDataInicial), tela(e.ArquivoInfo.ProcessamentoDataFinal));
        }
        try {
            e.Linhas();
            ADD_FAILURE() << "accepted " << c.situacao;
        } catch (const AppError &erro) {
            // Comparing the start and the end separately lets the table leave out the closing
            // sentence, which every refusal must still carry.
            EXPECT_TRUE(erro.message().startsWith(esperado)) << c.situacao << ": " << erro.message().toStdString();
            EXPECT_TRUE(erro.message().endsWith("\rVerifique para continuar...")) << c.situacao;
        }
    }
}

TEST(EfdContribuicaoTest, UnitSoldAmountsAreExactToTheCent)
{
    struct Caso {
        const char *total, *antes, *periodo;
        const char *esperado; // Vl_tot_vend .. Perc_rec_receb
    };
    // In the second case the percentage is 1000,50 of 100050, exactly 1,00. In the last one
    // 1234,50 x 0,65 % is 8,02425, written 8,02, and x 3 % is 37,035, written 37,04.
    const QList<Caso> casos{
        {"200000,00", "50000,00", "20000,00", "200000,00|50000,00|20000,00|01|20000,00|0,65|130,00|01|20000,00|3|600,00|35,00"},
        // 1000,50 x 3 % is 30,015: half a cent goes up; x 0,65 % is 6,50325.
        {"100050", "0", "1000,50", "100050,00|0,00|1000,50|01|1000,50|0,65|6,50|01|1000,50|3|30,02|1,00"},
        // A third received: the percentage rounds, the amounts stay exact.
        {"300000", "0", "100000", "300000,00|0,00|100000,00|01|100000,00|0,65|650,00|01|100000,00|3|3000,00|33,33"},
        // As the server's totals arrive: no trailing zeros.
        {"1234,5", "0", "1234,5", "1234,50|0,00|1234,50|01|1234,50|0,65|8,02|01|1234,50|3|37,04|100,00"},
    };
    for (const Caso &c : casos) {
        const QStringList linhas = arquivoDe({{c.total, c.antes, c.periodo}}).Linhas();
        // If no F200 line came out, value(0) gives an empty string, so the comparisons below fail
        // with a message where an index would go out of range.
        const QString f200 = linhas.filter(QRegularExpression("^\\|F200\\|")).value(0);
        // Sections 9 to 20 are taken with their separators, from the sale's total to the
        // percentage received, so a shifted field also shows up.
        EXPECT_EQ(f200.section('|', 9, 20), c.esperado) << c.total;
        // The first of the three separators closes the percentage; the other two close the empty
        // fields.
        EXPECT_TRUE(f200.endsWith("|||")) << "Ind_nat_emp and Inf_comp empty";
    }
}

TEST(EfdContribuicaoTest, ASaleWithoutItsAmountsRefusesTheFile)
{
    // The setters accept these texts, and the refusal comes when the lines are made. Empty text
    // counts as not a number, quoted as "", while a readable zero total gets a message of its own.
    const QList<std::pair<std::array<const char *, 3>, const char *>> casos{
        {{"", "0", "10"}, "O valor \"\" da venda do contrato 1 não é um número."},
        {{"0,00", "0", "10"}, "A venda do contrato 1 está sem valor total."},
        {{"1000", "x", "10"}, "O valor \"x\" da venda do contrato 1 não é um número."},
    };
    for (const auto &[venda, mensagem] : casos) {
        try {
            arquivoDe({venda}).Linhas();
            ADD_FAILURE() << "accepted " << mensagem;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(mensagem))) << e.message().toStdString();
        }
    }
}

TEST(EfdContribuicaoTest, RecordsKeepTheirFieldsInFileOrder)
{
    // The 13 names include the record code itself at index 0, so an index in Campos() is one less
    // than the section number in the written line.
    EfdRegistro m600(QStringLiteral("M600"));
    EXPECT_EQ(m600.Campos().size(), 13);
    EXPECT_EQ(m600.Campos()[11], "Vl_cont_cum_r");
    // Fields are set by name and the layout decides where they go; those not set come out empty,
    // not as zero. The two values land in sections 9 and 13, where the M600 of a full file has the
    // total and the amount due.
    EXPECT_EQ(m600.definir("Vl_tot_cont_cum_per", "7").definir("Vl_tot_cont_rec", "9").Linha(), "|M600||||||||7||||9|");
    // A field name the record does not have is a mistake in the code, so it raises
    // std::logic_error and not the AppError that carries a message for the user.
    EXPECT_THROW(m600.definir("Cnpj", "1"), std::logic_error);
    // The COFINS detail names its fields after its tax.
    EfdRegistro m610(QStringLiteral("M610"));
    EXPECT_EQ(m610.Campos().size(), 16);
    // These seven names match the values "0|0|20000,00|3,0000|||600,00" in the M610 line of the
    // one-sale file, where the two quantity fields stay empty.
    EXPECT_EQ(m610.Campos().mid(4, 7).join(' ').toStdString(),
              "Vl_ajus_acres_bc_cofins Vl_ajus_reduc_bc_cofins Vl_bc_cont_ajus Aliq_cofins Quant_bc_cofins Aliq_cofins_quant Vl_cont_apur");
    // An unknown record code is refused as soon as the record is built, before any field is set.
    EXPECT_THROW(EfdRegistro("X999"), std::logic_error);
}

} // namespace

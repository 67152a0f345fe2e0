// The contributions bookkeeping file without a server: the cleaning setters, the amounts of each
// unit sold, the whole file for one sale, the counts that depend on the number of sales, refusals.
#include "client/finance/taxfiles/EfdContribuicao.h"
#include "platform/core/Errors.h"
#include "tests/support/TextoTeste.h"

#include <QLocale>
#include <QRegularExpression>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEfdContribuicao arquivoDe(const QList<std::array<const char *, 3>> &vendas)
{
    TEfdContribuicao e;
    e.Empresa.NomeRazao = QStringLiteral("IMOBILIARIA VILA NOVA LTDA");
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
    e.ArquivoInfo = {QStringLiteral("01072026"), QStringLiteral("31072026")};
    int n = 0;
    for (const auto &[total, antes, periodo] : vendas) {
        TVenda &v = e.Venda.emplaceBack();
        v.ImovelEmpreendimentoNome = QStringLiteral("Residencial Araucaria");
        v.setImovelDescricao(QStringLiteral("120 apto 31"));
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
    struct Caso {
        const char *propriedade;
        std::function<QString(const QString &)> guardar;
        QString entrada, guardado;
    };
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
    const QString longo61 = QStringLiteral("Avenida Presidente Getulio Vargas, esquina com a Rua Pernambuco");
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
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("  a`~'\"!@#$%^&*()_-+=|/\\{}[]:;.<>b, ç  "), 50, true), "AB, Ç");
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("abcdef"), 4, true), "ABCD");
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral("abcdef"), 4, false), "CDEF");
    EXPECT_EQ(CaracteresEspeciaisRemover(QStringLiteral(" a.b "), 10, true, false), " AB ");

    // The file's decimal comma does not depend on the machine's locale.
    const QLocale antes;
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    const QList<std::pair<const char *, const char *>> valores{
        {"0", "0,00"}, {"3", "3,00"}, {"30,015", "30,02"}, {"-30,015", "-30,02"}, {"1234567,894", "1234567,89"}, {"0,005", "0,01"}};
    for (const auto &[entrada, saida] : valores)
        EXPECT_EQ(ValorFormatar(2, *DecimalExato::deTexto(QString::fromLatin1(entrada))), saida) << entrada;
    EXPECT_EQ(ValorFormatar(0, *DecimalExato::deTexto(u"2,5")), "3");
    QLocale::setDefault(antes);
}

TEST(EfdContribuicaoTest, OneSaleGivesTheWholeFile)
{
    const QStringList linhas = arquivoDe({{"200000", "50000", "20000"}}).Linhas();
    const QStringList esperado{
        "|0000|003|0|0||01072026|31072026|IMOBILIARIA VILA NOVA LTDA|11222333000181|PR|4106902||00|2|",
        "|0001|0|",
        "|0100|Marta Contabil|52998224725|PR-012345/O-6||80020000|Rua XV de Novembro|1000||Centro|4132221234||marta@contabil.com.br||",
        "|0110|2|1|1||",
        "|0140||IMOBILIARIA VILA NOVA LTDA|11222333000181|PR||4106902|||",
        "|0500|01072026|09|A|1|0|PADRAO|||",
        "|0990|7|",
        "|A001|0|",
        "|A010|11222333000181|",
        "|A990|3|",
        "|C001|1|",
        "|C990|2|",
        "|F001|0|",
        "|F010|11222333000181|",
        "|F200|02|01|Residencial Araucaria|120 apto 31|1|11144477735|15032025|200000,00|50000,00|20000,00|01|20000,00|0,65|130,00|01|20000,"
        "00|3|600,00|35,00|||",
        "|F990|4|",
        "|M001|0|",
        "|M200|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|M600|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|M990|4|",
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
        "|9900|F001|1|",
        "|9900|F010|1|",
        "|9900|F200|1|",
        "|9900|F990|1|",
        "|9900|M001|1|",
        "|9900|M200|1|",
        "|9900|M600|1|",
        "|9900|M990|1|",
        "|9900|1001|1|",
        "|9900|1990|1|",
        "|9900|9001|1|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9900|9900|26|",
        "|9990|29|",
        "|9999|51|",
    };
    EXPECT_EQ(linhas, esperado);
}

TEST(EfdContribuicaoTest, CountsFollowTheNumberOfSales)
{
    struct Caso {
        QList<std::array<const char *, 3>> vendas;
        qsizetype linhas;
        const char *f990, *f200;
    };
    const QList<Caso> casos{{{}, 50, "|F990|3|", "|9900|F200|0|"},
                            {{{"100", "0", "10"}}, 51, "|F990|4|", "|9900|F200|1|"},
                            {{{"100", "0", "10"}, {"300", "50", "0"}}, 52, "|F990|5|", "|9900|F200|2|"}};
    for (const Caso &c : casos) {
        const QStringList linhas = arquivoDe(c.vendas).Linhas();
        EXPECT_EQ(linhas.size(), c.linhas);
        EXPECT_TRUE(linhas.contains(c.f990)) << c.f990;
        EXPECT_TRUE(linhas.contains(c.f200)) << c.f200;
        EXPECT_TRUE(linhas.contains("|9900|9900|26|"));
        EXPECT_TRUE(linhas.contains("|9990|29|"));
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(c.linhas));
        EXPECT_EQ(linhas.filter(QRegularExpression("^\\|F200\\|")).size(), c.vendas.size());
    }
}

TEST(EfdContribuicaoTest, UnitSoldAmountsAreExactToTheCent)
{
    struct Caso {
        const char *total, *antes, *periodo;
        const char *esperado; // Vl_tot_vend .. Perc_rec_receb
    };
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
        const QString f200 = linhas.filter(QRegularExpression("^\\|F200\\|")).value(0);
        EXPECT_EQ(f200.section('|', 9, 20), c.esperado) << c.total;
        EXPECT_TRUE(f200.endsWith("|||")) << "Ind_nat_emp and Inf_comp empty";
    }
}

TEST(EfdContribuicaoTest, ASaleWithoutItsAmountsRefusesTheFile)
{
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
    EfdRegistro m600(QStringLiteral("M600"));
    EXPECT_EQ(m600.Campos().size(), 13);
    EXPECT_EQ(m600.Campos()[11], "Vl_cont_cum_r");
    EXPECT_EQ(m600.definir("Vl_tot_cont_cum_per", "7").definir("Vl_tot_cont_rec", "9").Linha(), "|M600||||||||7||||9|");
    EXPECT_THROW(m600.definir("Cnpj", "1"), std::logic_error);
    EXPECT_THROW(EfdRegistro("X999"), std::logic_error);
}

} // namespace

// The declaration file: every record's fields at their places, widths and fillings, the record
// numbering over ticked rows, the sale's price and commission, the municipality codes, the refusals
// and what the registers lack.
#include "client/finance/taxfiles/DimobArquivo.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

Currency reais(const char *texto)
{
    return Currency::fromInvariantText(QString::fromLatin1(texto)).value();
}

DimobDeclarante declarante()
{
    return {"11.222.333/0001-81", QString::fromUtf8("Imobiliária Vila Nova Ltda"), "529.982.247-25", "Rua XV de Novembro", "1000",
            "Sala 2", "Centro", "Curitiba", "PR"};
}

const QList<DimobArquivo::Municipio> Municipios{{"Curitiba", "PR", "7535"},
                                                {QString::fromUtf8("São José"), "SC", "8327"},
                                                {QString::fromUtf8("São José dos Pinhais"), "PR", "7885"},
                                                {"Campo Largo", "PR", "7513"}};

DimobRegistro locacao()
{
    DimobRegistro r;
    r.tipoNegocio = "LOCACAO";
    r.cpfCnpjProprietario = "111.444.777-35";
    r.nomeProprietario = QString::fromUtf8("João da Silva");
    r.cpfCnpjInquilinoComprador = "11222333000181";
    r.nomeInquilinoComprador = QString(61, u'M') + "X";
    r.numeroContrato = "1234567";
    r.dataContrato = QDate(2016, 3, 5);
    r.tipoImovel = "Rural";
    r.endereco = QString::fromUtf8("Estrada do Açungui, km 4");
    r.cep = "83601-000";
    r.municipio = "Campo Largo";
    r.uf = "PR";
    r.valorMes[0] = reais("1234567.89");
    r.valorComissaoMes[0] = reais("123.45");
    r.valorImpostoMes[0] = reais("10.005");
    return r;
}

DimobRegistro venda()
{
    DimobRegistro r;
    r.tipoNegocio = "VENDA";
    r.cpfCnpjProprietario = "";
    r.nomeProprietario = "Vendedor";
    r.cpfCnpjInquilinoComprador = "529.982.247-25";
    r.nomeInquilinoComprador = "Comprador";
    r.numeroContrato = "V9";
    r.dataContrato = QDate(2016, 1, 31);
    r.tipoImovel = "Apartamento";
    r.endereco = "Rua das Flores, 10";
    r.cep = "81000000";
    r.municipio = QString::fromUtf8("são josé");
    r.uf = "SC";
    r.valorMes[2] = reais("50000");
    r.valorComissaoMes[2] = reais("3000");
    r.valorMes[6] = reais("70000");
    r.valorComissaoMes[6] = reais("4200");
    r.vendaValor = reais("250000");
    r.vendaComissao = reais("12500.50");
    return r;
}

QStringList linhas(const QList<DimobRegistro> &registros, const DimobDeclarante &d = declarante())
{
    return DimobArquivo::Linhas(d, 2016, registros, DimobArquivo::MunicipioTabela(Municipios));
}

QString recusa(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &erro) {
        return erro.message();
    }
    return {};
}

TEST(DimobArquivoTest, EachFieldAtItsPlaceWidthAndFilling)
{
    const QStringList l = linhas({locacao(), venda()});
    ASSERT_EQ(l.size(), 5);
    const QString zeros14(14, u'0');
    const struct {
        int linha, posicao, largura;
        QString esperado;
    } campos[] = {
        {0, 1, 5, "DIMOB"},
        {0, 6, 369, QString(369, u' ')},
        // Declarant.
        {1, 1, 3, "R01"},
        {1, 4, 14, "11222333000181"},
        {1, 18, 4, "2016"},
        {1, 22, 22, "0000000000000000000000"},
        {1, 44, 60, "IMOBILIARIA VILA NOVA LTDA" + QString(34, u' ')},
        {1, 104, 11, "52998224725"},
        {1, 115, 120, "RUA XV DE NOVEMBRO, 1000 SALA 2 - CENTRO" + QString(80, u' ')},
        {1, 235, 2, "PR"},
        {1, 237, 4, "7535"},
        {1, 241, 30, QString(30, u' ')},
        // Rental: the owner, then the tenant.
        {2, 1, 3, "R02"},
        {2, 4, 14, "11222333000181"},
        {2, 18, 4, "2016"},
        {2, 22, 7, "0000001"},
        {2, 29, 14, "11144477735   "},  // a CPF and three blanks
        {2, 43, 60, "JOAO DA SILVA" + QString(47, u' ')},
        {2, 103, 14, "11222333000181"}, // stored as bare digits
        {2, 117, 60, QString(60, u'M')}, // 62 characters cut to 60
        {2, 177, 6, "123456"},          // 7 characters cut to 6
        {2, 183, 8, "05032016"},
        {2, 191, 14, "00000123456789"}, // 1.234.567,89
        {2, 205, 14, "00000000012345"},
        {2, 219, 14, "00000000001001"}, // 10,005: half a cent away from zero
        {2, 233, 14, zeros14},          // February on: zeros
        {2, 681, 14, zeros14},
        {2, 695, 1, "R"},
        {2, 696, 60, "ESTRADA DO ACUNGUI, KM 4" + QString(36, u' ')},
        {2, 756, 8, "83601000"},
        {2, 764, 4, "7513"},
        {2, 768, 20, QString(20, u' ')},
        {2, 788, 2, "PR"},
        {2, 790, 10, QString(10, u' ')},
        // Sale: the buyer, then the seller; the sale's price and commission, not what a month received
        // (March and July).
        {3, 1, 3, "R04"},
        {3, 22, 7, "0000001"},
        {3, 29, 14, "52998224725   "},
        {3, 43, 60, "COMPRADOR" + QString(51, u' ')},
        {3, 103, 14, QString(14, u' ')}, // no document
        {3, 117, 60, "VENDEDOR" + QString(52, u' ')},
        {3, 177, 6, "V9    "},
        {3, 183, 8, "31012016"},
        {3, 191, 14, "00000025000000"},
        {3, 205, 14, "00000001250050"},
        {3, 219, 1, "U"},
        {3, 280, 8, "81000000"},        // bare digits kept
        {3, 288, 4, "8327"},            // São José of SC, not São José dos Pinhais
        {3, 312, 2, "SC"},
        {3, 314, 10, QString(10, u' ')},
        {4, 1, 2, "T9"},
        {4, 3, 100, QString(100, u' ')},
    };
    for (const auto &c : campos)
        EXPECT_EQ(l[c.linha].mid(c.posicao - 1, c.largura), c.esperado) << "line " << c.linha << " at " << c.posicao;
    // The rental and sale records' sequence has seven digits (five before: 797 and 321 characters).
    const int larguras[] = {374, 270, 799, 323, 102};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l[i].size(), larguras[i]) << i;
}

// Each record type numbers what it writes: unticked rows leave no gap and sales start at 1
// wherever they stand among the rentals.
TEST(DimobArquivoTest, EachRecordTypeNumbersTheTickedRowsItWrites)
{
    QList<DimobRegistro> registros{venda(), locacao(), locacao(), venda(), locacao(), venda()};
    registros[2].ok = false;
    registros[3].ok = false;
    QStringList sequencias;
    for (const QString &linha : linhas(registros))
        if (linha.startsWith("R02") || linha.startsWith("R04"))
            sequencias << linha.left(3) + linha.mid(21, 7);
    EXPECT_EQ(sequencias, (QStringList{"R040000001", "R020000001", "R020000002", "R040000002"}));
}

// A sale is declared by its price and commission whatever its months received: it wrote the last
// month's amount, and zeros for a sale with nothing received in the year.
TEST(DimobArquivoTest, ASaleIsDeclaredByItsPriceWhateverItsMonthsReceived)
{
    DimobRegistro nadaRecebido = venda();
    nadaRecebido.valorMes = {};
    nadaRecebido.valorComissaoMes = {};
    for (const DimobRegistro &r : {venda(), nadaRecebido})
        EXPECT_EQ(linhas({r})[2].mid(190, 28), "0000002500000000000001250050");
}

// What would go out as zeros or blanks, or be declared twice, is listed for the ticked rows only.
TEST(DimobArquivoTest, ListsWhatTheRegistersLack)
{
    DimobRegistro semCep = locacao();
    semCep.cep = "";
    semCep.uf = " ";
    semCep.cpfCnpjProprietario = "111.444.777-36"; // a wrong check digit
    DimobRegistro semDocumentos = venda();
    semDocumentos.numeroContrato = "V10";
    semDocumentos.cpfCnpjInquilinoComprador = "";
    semDocumentos.dataContrato = QDate(2015, 12, 20);
    semDocumentos.vendaValor = Currency();
    DimobRegistro desmarcada = semDocumentos;
    desmarcada.ok = false;
    DimobDeclarante semUf = declarante();
    semUf.uf = "";
    EXPECT_EQ(DimobArquivo::Pendencias(semUf, 2016, {locacao(), semCep, semDocumentos, desmarcada}).join('\n').toStdString(),
              (QStringList{QString::fromUtf8("Parametrizações: a UF da empresa não foi informada."),
                           QString::fromUtf8("Contrato 1234567 (locação): o imóvel está sem CEP."),
                           QString::fromUtf8("Contrato 1234567 (locação): o imóvel está sem UF."),
                           QString::fromUtf8("Contrato 1234567 (locação): o proprietário João da Silva está sem CPF/CNPJ válido."),
                           QString::fromUtf8("Contrato V10 (venda): o vendedor Vendedor está sem CPF/CNPJ válido."),
                           QString::fromUtf8("Contrato V10 (venda): o comprador Comprador está sem CPF/CNPJ válido."),
                           QString::fromUtf8("Contrato V10 (venda): a venda está sem valor."),
                           QString::fromUtf8("Contrato V10 (venda): a venda é de 20/12/2015, fora de 2016 (cada venda é declarada no ano em que "
                                             "foi feita).")})
                  .join('\n')
                  .toStdString());
    EXPECT_TRUE(DimobArquivo::Pendencias(declarante(), 2016, {locacao()}).isEmpty());
}

TEST(DimobArquivoTest, RefusesWhatWouldMakeAWrongDeclaration)
{
    DimobRegistro foraDaTabela = locacao();
    foraDaTabela.municipio = QString::fromUtf8("São José dos");
    DimobDeclarante foraDaTabelaDeclarante = declarante();
    foraDaTabelaDeclarante.uf = "";
    DimobDeclarante semCnpj = declarante();
    semCnpj.cnpj = "";
    DimobDeclarante cnpjInvalido = declarante();
    cnpjInvalido.cnpj = "11.222.333/0001-82";
    DimobDeclarante semCpf = declarante();
    semCpf.cpfResponsavel = "123";
    const struct {
        const char *caso;
        std::function<void()> gerar;
        QString mensagem;
    } casos[] = {
        {"a town the table lacks (no partial match)", [&] { linhas({foraDaTabela}); },
         QString::fromUtf8("O município \"São José dos - PR\" (contrato 1234567) não foi encontrado na tabela de municípios.\r"
                           "Verifique para continuar...")},
        {"the agency's town outside the table", [&] { linhas({locacao()}, foraDaTabelaDeclarante); },
         QString::fromUtf8("O município \"Curitiba - \" (parametrizações) não foi encontrado na tabela de municípios.\r"
                           "Verifique para continuar...")},
        {"no CNPJ", [&] { linhas({locacao()}, semCnpj); },
         QString::fromUtf8("O CNPJ da empresa não foi informado ou é inválido.\rVerifique nas parametrizações para continuar...")},
        {"a wrong check digit", [&] { linhas({locacao()}, cnpjInvalido); },
         QString::fromUtf8("O CNPJ da empresa não foi informado ou é inválido.\rVerifique nas parametrizações para continuar...")},
        {"no responsible CPF", [&] { linhas({locacao()}, semCpf); },
         QString::fromUtf8("O CPF do responsável pela Dimob não foi informado ou é inválido.\rVerifique nas parametrizações para continuar...")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(recusa(c.gerar), c.mensagem) << c.caso;
}

} // namespace

// The municipality register: its checks without a server, then the window on a real server over TCP,
// on both databases.
#include "client/property/registros/Municipio.h"
#include "client/property/registros/MunicipioRegras.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_Municipio.h"

#include <QTest>

namespace {

// A list as read from the database (Curitiba and Londrina), one row then added or changed.
TEST(MunicipioRegras, ARowIsRefusedWithTheReasonAndAGoodOneIsNot)
{
    struct Caso {
        const char *nome, *uf, *codigo, *codigoNovo;
        QString recusa;
    };
    const QList<Caso> casos{
        {"Ponta Grossa", "PR", "7777", "4119905", {}},
        {"Ponta Grossa", " pr ", "", "", {}},
        {"Ponta Grossa", "PR", "77", "", {}},
        {"  ", "PR", "", "", "Informe o nome do município."},
        {"Ponta Grossa", "", "", "", "Informe a UF do município \"Ponta Grossa\" (duas letras, como SP ou PR)."},
        {"Ponta Grossa", "XX", "", "", "Informe a UF do município \"Ponta Grossa\" (duas letras, como SP ou PR)."},
        {"Ponta Grossa", "PR", "77775", "", "O código Dimob do município \"Ponta Grossa\" deve ter até 4 dígitos."},
        {"Ponta Grossa", "PR", "77a7", "", "O código Dimob do município \"Ponta Grossa\" deve ter até 4 dígitos."},
        {"Ponta Grossa", "PR", "", "411990", "O código IBGE do município \"Ponta Grossa\" deve ter 7 dígitos."},
        {"Ponta Grossa", "PR", "", "41199-05", "O código IBGE do município \"Ponta Grossa\" deve ter 7 dígitos."},
        {"curitiba", "pr", "", "", "O município \"curitiba - PR\" já está cadastrado."},
        {"Curitiba", "SC", "", "", {}},
    };
    for (const bool alteracao : {false, true})
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + "/" + caso.uf + "/" + caso.codigo + "/" + caso.codigoNovo);
            ClientDataSet municipios;
            for (const char *campo : {"NOME", "UF", "CODIGO", "CODIGONOVO"})
                municipios.addField(ClientField::data(QString::fromLatin1(campo), FieldType::String, 40));
            municipios.addField(ClientField::data(QStringLiteral("ID"), FieldType::Integer));
            municipios.createDataSet();
            // Londrina was stored long ago with a code the checks would refuse: left alone, it saves.
            for (const QVariantList &linha : {QVariantList{"Curitiba", "PR", "7535", "4106902", 1}, QVariantList{"Londrina", "PR", "75370", "", 2}}) {
                municipios.append();
                for (int i = 0; i < linha.size(); ++i)
                    municipios.setValue(municipios.field(i).name(), linha[i]);
                municipios.post();
            }
            municipios.mergeChangeLog();
            if (alteracao) {
                municipios.locate(QStringLiteral("ID"), {2});
                municipios.edit();
            } else {
                municipios.append();
                municipios.setValue(QStringLiteral("ID"), 3);
            }
            municipios.setValue(QStringLiteral("NOME"), QString::fromUtf8(caso.nome));
            municipios.setValue(QStringLiteral("UF"), QString::fromUtf8(caso.uf));
            municipios.setValue(QStringLiteral("CODIGO"), QString::fromUtf8(caso.codigo));
            municipios.setValue(QStringLiteral("CODIGONOVO"), QString::fromUtf8(caso.codigoNovo));
            municipios.post();
            EXPECT_EQ(MunicipiosRecusa(municipios), caso.recusa);
        }
}

class MunicipioTest : public RegistrosImovelTeste {};

TEST_P(MunicipioTest, AMunicipalityIsEnteredWithItsCodesAndKeptWhileNeighbourhoodsUseIt)
{
    // An id far above those the server hands out for new rows.
    inserir("municipios", {{"id", 901}, {"nome", "Curitiba"}, {"uf", "PR"}, {"codigo", "7535"}, {"codigonovo", "4106902"}});
    auto *janela = new TfrmMunicipio(*sm, *modulos);
    janela->show();
    ClientDataSet &lista = janela->lista();
    DataGrid &grade = *janela->ui().grdMunicipio;
    const auto novo = [&](const QVariantList &valores) {
        QTest::mouseClick(janela->ui().btnNovo, Qt::LeftButton);
        const QStringList campos{"NOME", "UF", "CODIGO", "CODIGONOVO"};
        for (int i = 0; i < campos.size(); ++i) {
            grade.setCurrentIndex(grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo(campos[i])));
            digitar(grade, campos[i], valores[i]);
        }
    };

    // A code too long is refused before anything is asked or written; set right, the row is saved
    // with its name and state as they are kept.
    novo({" Ponta Grossa ", "pr", "77775", "4119905"});
    qsizetype marca = prompts->texts().size();
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(textosDesde(marca), QStringList{"O código Dimob do município \"Ponta Grossa\" deve ter até 4 dígitos."});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM municipios"), QStringList{"1"});
    ASSERT_TRUE(lista.locate("NOME", {"Ponta Grossa"}));
    grade.setCurrentIndex(grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo("CODIGO")));
    digitar(grade, "CODIGO", "7777");
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    QStringList gravado;
    for (const char *coluna : {"nome", "uf", "codigo", "codigonovo"})
        gravado += valores(QStringLiteral("SELECT %1 FROM municipios WHERE id <> 901").arg(QLatin1String(coluna)));
    EXPECT_EQ(gravado, (QStringList{"Ponta Grossa", "PR", "7777", "4119905"})) << prompts->texts().join('|').toStdString();

    // The locate box finds a city by the start of its name.
    QTest::keyClicks(janela->ui().edtLocalizar, "cur");
    EXPECT_EQ(lista.value("NOME").toString(), "Curitiba");

    // Curitiba has a neighbourhood: its deletion is refused and it stays; Ponta Grossa has none.
    inserir("bairros", {{"id", 101}, {"municipio_id", 901}, {"nome", "Centro"}});
    marca = prompts->texts().size();
    QTest::mouseClick(janela->ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(textosDesde(marca), QStringList{"O município \"Curitiba\" tem bairros cadastrados e não pode ser excluído."});
    ASSERT_TRUE(lista.locate("NOME", {"Ponta Grossa"}));
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    QTest::mouseClick(janela->ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT nome FROM municipios"), QStringList{"Curitiba"}) << prompts->texts().join('|').toStdString();
    capturar(*janela, "registro-municipios", 640, 320);
    janela->close();
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(MunicipioTest);

} // namespace

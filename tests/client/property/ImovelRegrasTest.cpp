// The property's rules without a window: land and prices by type, the checks before a save, the web
// summary and links, the featured slots, the broker labels, the owners' refusals and the building clone.
#include "client/property/ImovelClonagem.h"
#include "client/property/ImovelCorretores.h"
#include "client/property/ImovelDestaques.h"
#include "client/property/ImovelInteressados.h"
#include "client/property/ImovelCaracteristicas.h"
#include "client/property/ImovelProprietarios.h"
#include "client/property/ImovelResumo.h"
#include "client/property/ImovelTerreno.h"
#include "client/property/ImovelValidacao.h"
#include "client/property/ImovelValores.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/client/property/ImovelTesteDados.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The parsed result is dereferenced straight away, so the text must be a valid Brazilian amount
// such as "1.000,25", with a dot for thousands and a comma before the cents.
QVariant dinheiro(const char *texto)
{
    return QVariant::fromValue(*Currency::fromBrText(QString::fromUtf8(texto)));
}

// Compares money through its printed text, so an expected value such as "500,13" also fixes the
// rounding to cents.
QString dinheiroTexto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).value<Currency>().toBrText();
}

// Keeps null apart from zero: an empty field reads "nulo" while a stored zero reads "0.00". The
// land cases depend on this, because a side that was cleared and a side that was never filled mean
// different things.
QString numeroTexto(const ClientDataSet &ds, const char *campo)
{
    const QVariant v = ds.value(QString::fromLatin1(campo));
    return v.isValid() ? QString::number(v.toDouble(), 'f', 2) : QStringLiteral("nulo");
}

// Each case fills a property in memory, lets Calcular write the derived sides and the area back
// into the same record, then compares the six numbers as one line of text.
TEST(ImovelTerreno, EachShapeDerivesItsSidesAndArea)
{
    // lados holds what was typed before the calculation. Some cases carry a value the shape does
    // not use, to prove it is overwritten: the square's right side goes from 99 to 12, the
    // triangle's from 3 to 0, and the circle's left side from 4 to 0. The trapezoid's area is (12
    // + 8) / 2 x 10 = 100, with its back reset to 0; the triangle's is 10 x 7 / 2 = 35.
    struct Caso {
        const char *forma;
        QVariantMap lados;
        const char *esperado; // esquerdo direito frente fundos raio total
    } casos[] = {
        {"Retângulo", {{"TERRENOLADOESQUERDO", 10.0}, {"TERRENOFRENTE", 20.0}}, "10.00 10.00 20.00 20.00 0.00 200.00"},
        {"Quadrado", {{"TERRENOLADOESQUERDO", 12.0}, {"TERRENOFRENTE", 12.0}, {"TERRENOLADODIREITO", 99.0}}, "12.00 12.00 12.00 12.00 0.00 144.00"},
        {"Trapézio", {{"TERRENOLADOESQUERDO", 12.0}, {"TERRENOLADODIREITO", 8.0}, {"TERRENOFRENTE", 10.0}, {"TERRENOFUNDOS", 5.0}},
         "12.00 8.00 10.00 0.00 0.00 100.00"},
        {"Triângulo", {{"TERRENOLADOESQUERDO", 10.0}, {"TERRENOFRENTE", 7.0}, {"TERRENOLADODIREITO", 3.0}}, "10.00 0.00 7.00 0.00 0.00 35.00"},
        {"Círculo", {{"TERRENORAIO", 10.0}, {"TERRENOLADOESQUERDO", 4.0}}, "0.00 0.00 0.00 0.00 10.00 314.16"},
        // A side the shape needs left empty leaves the area empty.
        {"Retângulo", {{"TERRENOFRENTE", 20.0}}, "nulo nulo 20.00 20.00 0.00 nulo"},
        // No shape: the area is the one typed, only the radius goes to 0.
        {"(Nenhum)", {{"TERRENOTOTALM2", 450.0}, {"TERRENORAIO", 3.0}, {"TERRENOLADOESQUERDO", 15.0}}, "15.00 nulo nulo nulo 0.00 450.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        QVariantMap valores = c.lados;
        // Shape names carry accents, so they must be read as UTF-8 to match the names the rules
        // compare with.
        valores.insert("TIPOAREA", QString::fromUtf8(c.forma));
        auto imovel = ImovelMemoria(valores);
        ImovelTerreno::Calcular(*imovel);
        // The order here must match the order of the numbers in esperado: left, right, front,
        // back, radius, total.
        const QStringList lidos{numeroTexto(*imovel, "TERRENOLADOESQUERDO"), numeroTexto(*imovel, "TERRENOLADODIREITO"),
                                numeroTexto(*imovel, "TERRENOFRENTE"),       numeroTexto(*imovel, "TERRENOFUNDOS"),
                                numeroTexto(*imovel, "TERRENORAIO"),         numeroTexto(*imovel, "TERRENOTOTALM2")};
        EXPECT_EQ(lidos.join(' '), QString::fromLatin1(c.esperado));
    }
    // The layout tells which inputs a shape uses. A circle takes its radius and neither the left
    // side nor the front, in step with the zeros Calcular leaves there.
    const ImovelTerreno::Disposicao circulo = ImovelTerreno::DisposicaoDaForma(QStringLiteral("Círculo"));
    EXPECT_TRUE(circulo.raio);
    EXPECT_FALSE(circulo.esquerdo || circulo.frente);
    const ImovelTerreno::Disposicao trapezio = ImovelTerreno::DisposicaoDaForma(QStringLiteral("Trapézio"));
    // The three captions are joined so that one comparison covers them. They explain the
    // trapezoid's sum above: the left side is the larger base, the right side the smaller one, and
    // the front the height.
    EXPECT_EQ(trapezio.legendaEsquerdo + trapezio.legendaDireito + trapezio.legendaFrente, "Base Maior:Base Menor:Altura:");
    EXPECT_FALSE(trapezio.fundos);
    // Without a shape there is nothing to derive the area from, so the total is typed by hand.
    EXPECT_TRUE(ImovelTerreno::DisposicaoDaForma(QStringLiteral("(Nenhum)")).totalDigitado);
}

// The type decides which area divides the price. A house uses the built area and gets 0,00 when
// that is zero, even with a useful area of 80. An apartment uses the useful area, a commercial
// property falls back to it when the built area is zero, and land uses its total.
TEST(ImovelValores, PricesPerSquareMetreByTypeInCents)
{
    // The sums are chosen to land on half a cent: 1.000,25 / 2 = 500,125 becomes 500,13, and
    // 1.000,25 / 50 = 20,005 becomes 20,01. Below the half it goes down: 1.000,25 / 4 = 250,0625
    // becomes 250,06.
    struct Caso {
        const char *tipo;
        QVariantMap areas;
        const char *venda, *locacao; // VALORVENDAM2, VALORLOCACAOM2 after
    } casos[] = {
        {"Casa", {{"CONSTRUIDA", 0.0}, {"AREAUTIL", 80.0}}, "0,00", "0,00"},
        {"Casa", {{"CONSTRUIDA", 2.0}}, "500,13", "1,00"},
        {"Apartamento", {{"AREAUTIL", 2.0}, {"CONSTRUIDA", 1.0}}, "500,13", "1,00"},
        {"Comercial", {{"CONSTRUIDA", 0.0}, {"AREAUTIL", 50.0}}, "20,01", "0,04"},
        {"Terreno", {{"TERRENOTOTALM2", 4.0}}, "250,06", "0,50"},
        {"Box", {{"CONSTRUIDA", 2.0}}, "7,77", "8,88"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        QVariantMap valores = c.areas;
        valores.insert("TIPO", QString::fromUtf8(c.tipo));
        valores.insert("VALORVENDA", dinheiro("1.000,25"));
        valores.insert("VALORLOCACAO", dinheiro("2,00"));
        // Old per-metre prices are put in first so that a skipped calculation shows. The box keeps
        // 7,77 and 8,88, while the house without a built area has them replaced by 0,00.
        valores.insert("VALORVENDAM2", dinheiro("7,77"));
        valores.insert("VALORLOCACAOM2", dinheiro("8,88"));
        auto imovel = ImovelMemoria(valores);
        ImovelValores::ValorM2Calcular(*imovel);
        EXPECT_EQ(dinheiroTexto(*imovel, "VALORVENDAM2"), QString::fromLatin1(c.venda));
        EXPECT_EQ(dinheiroTexto(*imovel, "VALORLOCACAOM2"), QString::fromLatin1(c.locacao));
    }
    // Months become years with a fraction kept to two places: 150 / 12 = 12,50.
    auto financiado = ImovelMemoria({{"FINANCIAMENTOMESES", 150}});
    ImovelValores::FinanciamentoAnosCalcular(*financiado);
    EXPECT_EQ(dinheiroTexto(*financiado, "FINANCIAMENTOANOS"), "12,50");
    // The caption of the area field follows the type as well, so a form has to ask for it again
    // when the type changes.
    EXPECT_EQ(ImovelValores::AreaLegenda("Flat"), "Área Total");
    EXPECT_EQ(ImovelValores::AreaLegenda("Comercial"), "Const./A. Tot.");
    EXPECT_EQ(ImovelValores::AreaLegenda("Casa"), "Construída");
}

// ---------------------------------------------------------------- checks before the save

class ImovelValidacaoTest : public ::testing::Test {
protected:
    // A house ready to save: street, subtype, a price, bedrooms and one owner at 100 %.
    void preparar(const QVariantMap &alteracoes = {}, const QList<double> &donos = {100.0})
    {
        QVariantMap v{{"ID", 7}, {"ENDERECO", "Rua das Palmeiras"}, {"IMOVEL_SUBTIPO_ID", 3}, {"TIPO", "Casa"}, {"VALORVENDA", dinheiro("350.000,00")},
                      {"DORMITORIO", 3}};
        // insert replaces a key that is already there, so a change wins over the default, and an
        // invalid QVariant turns a filled field into a null one.
        for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
            v.insert(it.key(), it.value());
        // A second call in the same test destroys the previous datasets, and validacao holds plain
        // pointers to them, so both pointers are set again below. Settings such as codigoAlterar,
        // destaques or the address callbacks are not reset here and carry over from one call to
        // the next.
        imovel = ImovelMemoria(v);
        partilhas = PartilhasMemoria(donos);
        validacao.imovel = imovel.get();
        validacao.partilhas = partilhas.get();
        // Stands in for moving the focus on the form: the name of the control is kept so that a
        // test can tell which field the user would be sent to.
        validacao.Focar = [this](const QString &controle) { focado = controle; };
    }
    // The message of the check that stops, or "(gravável)".
    QString validar()
    {
        // The prompts pile up over the whole test, so the count taken before the run lets the code
        // below look at the new messages alone.
        const qsizetype antes = prompts->texts().size();
        try {
            // A check that fails shows its message and then leaves by throwing SilentAbort; a
            // normal return means every check let the property through.
            validacao.Validar();
        } catch (const SilentAbort &) {
            const QStringList textos = prompts->texts().mid(antes);
            // Stopping without a word gets a text of its own, so it cannot be mistaken for a
            // success or for an older message.
            return textos.isEmpty() ? QStringLiteral("(parou sem mensagem)") : textos.last();
        }
        return QStringLiteral("(gravável)");
    }

    // Must be declared before escopo, which is built from it; members are initialised in the order
    // they are declared.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    // Declared before validacao, so they are destroyed after it and its plain pointers do not
    // outlive the data.
    std::unique_ptr<ClientDataSet> imovel, partilhas;
    ImovelValidacao validacao;
    QString focado;
};

// Each block breaks one rule and leaves the rest valid, except the first, which breaks two to show
// which one is reported.
TEST_F(ImovelValidacaoTest, EachCheckInItsOrderWithItsMessage)
{
    // The address is empty and there is no owner either. The address message comes out, so that
    // check runs before the one on the owners.
    preparar({{"ENDERECO", QVariant()}}, {});
    EXPECT_EQ(validar(), "O valor '' inserido no campo Endereço não é válido!\r\nValor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...");
    EXPECT_EQ(focado, "txtEndereco");

    // A null subtype is shown to the user as '(Nenhum)', unlike the address, whose empty value is
    // shown as ''.
    preparar({{"IMOVEL_SUBTIPO_ID", QVariant()}});
    EXPECT_EQ(validar(), "O valor '(Nenhum)' inserido no campo Subtipo não é válido!\r\nValor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...");
    EXPECT_EQ(focado, "cbxSubtipo");

    // One price above zero is enough to pass, as the default house shows with its sale price
    // alone; with both at zero the focus goes to the sale price.
    preparar({{"VALORVENDA", dinheiro("0,00")}, {"VALORLOCACAO", dinheiro("0,00")}});
    EXPECT_EQ(validar(), "É necessário disponibilizar o imóvel para 'Locação' ou 'Venda'!\r\nPor favor, digite um valor para continuar...");
    EXPECT_EQ(focado, "txtValorVenda");

    preparar({}, {});
    EXPECT_EQ(validar(), "Para gravar, localize um proprietário para este imóvel.");

    // Three equal shares cannot add up to exactly 100. With five decimals the sum is 99.99999,
    // which is close enough to be accepted.
    preparar({}, {33.33333, 33.33333, 33.33333});
    EXPECT_EQ(validar(), "(gravável)");

    // With three decimals the sum is 99.999, which is refused. Together with the case before, this
    // fixes how far from 100 the total may be.
    preparar({}, {33.333, 33.333, 33.333});
    EXPECT_EQ(validar(), "A porcentagem deste imóvel é de '99,999%', sendo obrigatório para o seu cadastro, '100%' para o(s) \r\n"
                         "Proprietário(s) deste Imóvel!\r\nCaso tenha alterado a porcentagem, Clique em gravar.\r\nPor Favor, Verifique para continuar...");

    preparar();
    // Turns on the check for a repeated code. The flag stays on for the rest of the test, so the
    // second code below is checked too.
    validacao.codigoAlterar = true;
    // The callback gets the property's own ID, 7 from preparar, together with the new code. Only
    // 15 is reported as taken, so 16 passes.
    validacao.CodigoExiste = [](qint32 id, qint32 codigo) { return id == 7 && codigo == 15; };
    imovel->edit();
    imovel->setValue("CODIGO", 15);
    imovel->post();
    EXPECT_EQ(validar(), "O código do imóvel já existe.\rVerifique para continuar...");
    EXPECT_EQ(focado, "txtCodigo");
    imovel->edit();
    imovel->setValue("CODIGO", 16);
    imovel->post();
    EXPECT_EQ(validar(), "(gravável)");
}

// For a house an empty bedroom count is a question rather than an error, while for land, a box or
// a commercial property the count is cleared without asking.
TEST_F(ImovelValidacaoTest, BedroomsAreAskedForAHouseAndZeroedForLand)
{
    preparar({{"DORMITORIO", QVariant()}});
    // The answer has to be queued before the run, because the question is asked inside Validar.
    // "No" stops the save, and the question is then the last message shown.
    prompts->enqueue(PromptButton::No);
    EXPECT_EQ(validar(), "Para o tipo de imóvel 'Casa', é necessário\r\ndigitar o nº de Dormitórios!\r\rVocê tem certeza que deseja continuar?");
    // The refusal left the count null, so the same record is asked about again. "Yes" lets the
    // save go on and stores 0 in place of the null.
    prompts->enqueue(PromptButton::Yes);
    EXPECT_EQ(validar(), "(gravável)");
    EXPECT_EQ(imovel->value("DORMITORIO").toInt(), 0);

    for (const char *tipo : {"Terreno", "Box", "Comercial"}) {
        SCOPED_TRACE(tipo);
        preparar({{"TIPO", QString::fromLatin1(tipo)}, {"DORMITORIO", 3}});
        EXPECT_EQ(validar(), "(gravável)");
        EXPECT_EQ(imovel->value("DORMITORIO").toInt(), 0);
    }
    // Clearing applies to a count above zero: 3 became 0 above, but -2 stays as it is.
    preparar({{"TIPO", "Terreno"}, {"DORMITORIO", -2}});
    EXPECT_EQ(validar(), "(gravável)");
    EXPECT_EQ(imovel->value("DORMITORIO").toInt(), -2);
}

TEST_F(ImovelValidacaoTest, NullsGetTheirDefaultsAndSetValuesStay)
{
    // Four fields get values other than their defaults, to prove that filling the nulls does not
    // overwrite what the user chose.
    preparar({{"INATIVO", "Sim"}, {"DIVULGARVALOR", "Não"}, {"VALORIPTU", dinheiro("120,50")}, {"SUITE", 2}});
    EXPECT_EQ(validar(), "(gravável)");
    // These flags were not set by preparar, so they reach the check as null and must leave it as
    // "Não".
    for (const char *campo : {"FIADOR", "DEPOSITO", "OPCAOSF", "OCUPADO", "PLACA", "EXCLUSIVIDADE", "VISITA", "LANCAMENTO", "ALTOPADRAO",
                              "TEMPORADA", "FINANCIAMENTOSFH", "CONDOMINIOAGUA", "CONDOMINIOIPTU"})
        EXPECT_EQ(imovel->value(campo).toString(), "Não") << campo;
    EXPECT_EQ(imovel->value("INATIVO").toString(), "Sim");
    // Publishing on the site is the exception among the flags: its null becomes "Sim".
    EXPECT_EQ(imovel->value("SITEDIVULGAR").toString(), "Sim");
    EXPECT_EQ(imovel->value("DIVULGARVALOR").toString(), "Não");
    EXPECT_EQ(dinheiroTexto(*imovel, "VALORIPTU"), "120,50");
    EXPECT_EQ(dinheiroTexto(*imovel, "VALORCONDOMINIO"), "0,00");
    EXPECT_EQ(imovel->value("SUITE").toInt(), 2);
    EXPECT_EQ(imovel->value("VAGA").toInt(), 0);
    EXPECT_EQ(numeroTexto(*imovel, "TERRENOTOTALM2"), "0.00");
    // The house has a sale price and no rent, and the two offer flags, null before the check, come
    // out as "Sim" for sale and "Não" for rent.
    EXPECT_EQ(imovel->value("VENDA").toString(), "Sim");
    EXPECT_EQ(imovel->value("LOCACAO").toString(), "Não");
    EXPECT_EQ(imovel->value("STATUS").toString(), "Disponível") << "a new property is on offer, so a wizard takes it";

    preparar({{"STATUS", "Alugado"}});
    EXPECT_EQ(validar(), "(gravável)");
    EXPECT_EQ(imovel->value("STATUS").toString(), "Alugado");
}

// Covers the two checks that look beyond the property itself: featured slots shared with other
// properties, and an address that is already registered.
TEST_F(ImovelValidacaoTest, ARepeatedSlotOrATakenAddressStopsBeforeAnythingIsWritten)
{
    preparar();
    auto destaques = std::make_unique<ClientDataSet>();
    destaques->addField(ClientField::data("ID", FieldType::Integer));
    destaques->addField(ClientField::data("DESTAQUE", FieldType::Integer));
    destaques->createDataSet();
    // Properties 2 and 3 share slot 2, and that is the number the message must name. The slots
    // stay within the total of 4, so the repetition is the reason for stopping.
    for (const auto &[id, slot] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}}) {
        destaques->append();
        destaques->setValue("ID", id);
        destaques->setValue("DESTAQUE", slot);
        destaques->post();
    }
    validacao.destaques = destaques.get();
    validacao.destaqueTotal = 4;
    EXPECT_EQ(validar(), "O imóvel não foi gravado. O destaque número '2' está repitido. Para concluir o cadastro, não repita o número de destaques.");

    preparar();
    // preparar does not clear this pointer, and the repeated slot would stop the run before the
    // address could be checked.
    validacao.destaques = nullptr;
    qint32 mostrado = 0;
    validacao.endereco = "Rua das Palmeiras";
    validacao.numero = "120";
    validacao.complemento = "Apto 12";
    // Three records are found at the address. 7 is the property being saved, so it does not count
    // as a duplicate of itself; 9 has a different complement; 11 has the same complement under
    // another ID, which makes it the one to show.
    validacao.LocalizarEndereco = [](const QString &, const QString &, const QString &, const QString &) {
        return QList<QPair<qint32, QString>>{{7, "Apto 12"}, {9, ""}, {11, "Apto 12"}};
    };
    validacao.MostrarImovel = [&](qint32 id) { mostrado = id; };
    // "No" still stops the save but opens nothing, so mostrado stays at 0.
    prompts->enqueue(PromptButton::No);
    EXPECT_EQ(validar(), "Este imóvel já está cadastrado!\r\nDeseja visualizar o cadastro existente?");
    EXPECT_EQ(mostrado, 0);
    EXPECT_EQ(imovel->value("ENDERECO").toString(), "Rua das Palmeiras");
    // "Yes" opens the existing property, and the ID passed must be 11 rather than the first one in
    // the list.
    prompts->enqueue(PromptButton::Yes);
    validar();
    EXPECT_EQ(mostrado, 11);
}

// ---------------------------------------------------------------- summary and links

QString golden(const QString &nome)
{
    // A file that cannot be opened gives a text with its name, so the comparison fails and says
    // which file is absent. TAVREL_FIXTURES must be a string literal, since it is joined to the
    // path at compile time.
    QFile f(QStringLiteral(TAVREL_FIXTURES "/imovel/") + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<sem %1>").arg(nome);
}

// Writes the golden file when TAVREL_GOLDEN_GRAVAR is set (to review a change of the summary by eye).
void comparar(const QString &html, const QString &nome)
{
    // The file is written before it is read back, so a run with the variable set compares the page
    // with itself. Only a run without it compares against the stored page.
    if (qEnvironmentVariableIsSet("TAVREL_GOLDEN_GRAVAR")) {
        QFile f(QStringLiteral(TAVREL_FIXTURES "/imovel/") + nome);
        f.open(QIODevice::WriteOnly);
        f.write(html.toUtf8());
    }
    EXPECT_EQ(html, golden(nome));
}

// A fully filled apartment shared by the summary and the clone tests. A change to its fields also
// changes the pages compared with the golden files.
std::unique_ptr<ClientDataSet> apartamentoPaulista(const QVariantMap &alteracoes = {})
{
    // The description contains markup and an ampersand on purpose, so that the golden page fixes
    // how such text comes out.
    QVariantMap v{{"ID", 1042}, {"CODIGO", 318}, {"TIPO", "Apartamento"}, {"LookupSubTipo", "Cobertura"}, {"LookupEmpreendimento", "Edifício Aurora"},
                  {"TIPOENDERECO", "Rua"}, {"ENDERECO", "Oscar Freire"}, {"NUMERO", "1200"}, {"COMPLEMENTO", "Apto 81"},
                  {"BAIRRO", "Jardim Paulista"}, {"CIDADE", "São Paulo"}, {"UF", "SP"}, {"VALORVENDA", dinheiro("1.850.000,00")},
                  {"VALORLOCACAO", dinheiro("9.500,00")}, {"VALORCONDOMINIO", dinheiro("2.340,75")}, {"VALORIPTU", dinheiro("612,30")},
                  {"DATAGRAVACAO", QDateTime(QDate(2026, 3, 9), QTime(14, 5))}, {"DORMITORIO", 3}, {"SUITE", 2}, {"VAGA", 2}, {"BANHEIRO", 4},
                  {"TIPOAREA", "Retângulo"}, {"TERRENOLADOESQUERDO", 12.5}, {"TERRENOFRENTE", 20.0}, {"TERRENOTOTALM2", 250.0},
                  {"CONSTRUIDA", 186.4}, {"AREAUTIL", 152.0},
                  {"DESCRICAO", "Cobertura com vista para o parque, <script>alert('x')</script> & terraço gourmet."}};
    // Later values replace the defaults; passing an invalid QVariant empties a field.
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
        v.insert(it.key(), it.value());
    return ImovelMemoria(v);
}

std::unique_ptr<ClientDataSet> caracteristicasPaulistas()
{
    // Three groups, with and without a description or link. One URL is a web address and the other
    // is not, which exercises both outcomes of the EnderecoWeb rule.
    return CaracteristicasMemoria({{{"REFERENTE", "Imóvel"}, {"NOME", "Ar condicionado"}},
                                   {{"REFERENTE", "Imóvel"}, {"NOME", "Varanda gourmet"}, {"DESCRICAO", "12 m²"}},
                                   {{"REFERENTE", "Áreas Comuns"}, {"NOME", "Piscina"}, {"URL", "https://exemplo.com.br/piscina?a=1&b=2"}},
                                   {{"REFERENTE", "Áreas Comuns"}, {"NOME", "Academia"}, {"URL", "javascript:alert(1)"}},
                                   {{"REFERENTE", "Proximidades"}, {"NOME", "Metrô"}}});
}

TEST(ImovelResumo, TheSummaryOfAFullPropertyAndOfABareOne)
{
    ImovelResumo::Opcoes opcoes{"imobiliariahorizonte.com.br", true, true};
    auto completo = apartamentoPaulista();
    auto selecoes = caracteristicasPaulistas();
    // The cursor is moved off the first row so that the check after the call proves the generator
    // goes through the features and puts it back where it was.
    selecoes->setRecNo(3);
    comparar(ImovelResumo::ImovelResumoHtmlGerar(*completo, *selecoes, opcoes), "resumo-completo.html");
    EXPECT_EQ(selecoes->recNo(), 3);

    // No description, no condominium fee, no built area, the address kept from the page.
    auto simples = apartamentoPaulista({{"DESCRICAO", QVariant()}, {"VALORCONDOMINIO", dinheiro("0,00")}, {"CONSTRUIDA", 0.0}});
    auto nenhuma = CaracteristicasMemoria({});
    // The record still has its address; the option alone keeps it out of the page.
    opcoes.exibirEndereco = false;
    const QString html = ImovelResumo::ImovelResumoHtmlGerar(*simples, *nenhuma, opcoes);
    comparar(html, "resumo-simples.html");
    // These checks do not depend on the golden file, so they still hold when it is written again.
    // A section without data disappears along with its label, rather than showing an empty or zero
    // value.
    EXPECT_FALSE(html.contains("Breve Descrição"));
    EXPECT_FALSE(html.contains("</html>"));
    EXPECT_FALSE(html.contains("Valor de condomínio"));
    EXPECT_FALSE(html.contains("Área construída"));
    EXPECT_FALSE(html.contains("Endereço:"));
}

TEST(ImovelResumo, LandDimensionsFollowTheShape)
{
    // All the shapes get the same five measures, so any difference in the text comes from the
    // shape alone.
    const QVariantMap lados{{"TERRENOFRENTE", 20.0}, {"TERRENOLADOESQUERDO", 12.5}, {"TERRENOLADODIREITO", 8.0}, {"TERRENOFUNDOS", 18.0},
                            {"TERRENORAIO", 7.0}};
    // The order is front, left, right, back. Rectangle, square and triangle show two measures, the
    // trapezoid adds the right side, the circle shows its radius, and a property without a shape
    // lists all four sides. Whole numbers lose their decimals, and 12.5 is written with a comma.
    const QList<std::pair<const char *, const char *>> casos{{"Retângulo", "(20 x 12,5)"},    {"Quadrado", "(20 x 12,5)"},
                                                             {"Triângulo", "(20 x 12,5)"},    {"Trapézio", "(20 x 12,5 x 8)"},
                                                             {"Círculo", "(7)"},              {"(Nenhum)", "(20 x 12,5 x 8 x 18)"}};
    for (const auto &[forma, esperado] : casos) {
        QVariantMap v = lados;
        v.insert("TIPOAREA", QString::fromUtf8(forma));
        EXPECT_EQ(ImovelTerreno::Dimensoes(*ImovelMemoria(v)), QString::fromUtf8(esperado)) << forma;
    }
}

TEST(ImovelResumo, SiteAndEmailLinksOfANeighbourhoodWithAccents)
{
    // The site link puts the neighbourhood in lower case and removes the spaces but keeps the
    // accents; the e-mail link below also reduces the letters to plain ones, so the two paths
    // differ for the same property.
    EXPECT_EQ(ImovelResumo::SiteLink("imobiliariahorizonte.com.br", 1042, "São José da Vila"),
              "http://www.imobiliariahorizonte.com.br/1042/sãojosédavila/imovel.html");
    EXPECT_EQ(ImovelResumo::EmailLink("imobiliariahorizonte.com.br", 1042, "São José da Vila"),
              "http://www.imobiliariahorizonte.com.br/1042/saojosedavila/imovel.html");
    // Apostrophes and hyphens are dropped as well, not replaced: "D'Ávila-Norte" becomes
    // "davilanorte".
    EXPECT_EQ(ImovelResumo::EmailLink("imobiliariahorizonte.com.br", 7, "Jardim D'Ávila-Norte"),
              "http://www.imobiliariahorizonte.com.br/7/jardimdavilanorte/imovel.html");
    for (const char *seguro : {"http://exemplo.com/a", "https://exemplo.com.br/x?y=1"})
        EXPECT_TRUE(ImovelResumo::EnderecoWeb(QString::fromLatin1(seguro))) << seguro;
    // A scheme of http or https is required, so a bare domain and an empty text are refused along
    // with the other schemes.
    for (const char *inseguro : {"javascript:alert(1)", "file:///etc/passwd", "ftp://exemplo.com", "exemplo.com", ""})
        EXPECT_FALSE(ImovelResumo::EnderecoWeb(QString::fromLatin1(inseguro))) << inseguro;
    // The HTML goes into the body exactly as given, tags included, and the stylesheet address is
    // built from the domain passed in.
    const QString preview = ImovelResumo::SitePreviewGerar("<p>Linda <b>cobertura</b></p>", "imobiliariahorizonte.com.br");
    EXPECT_TRUE(preview.contains("<body>\n<p>Linda <b>cobertura</b></p>\n</body>"));
    EXPECT_TRUE(preview.contains("href=\"http://www.imobiliariahorizonte.com.br/stylesheets/estilo.css\" media=\"screen\""));
    EXPECT_TRUE(preview.contains("<title>Preview Web</title>"));
}

// ---------------------------------------------------------------- slots, brokers, owners, clone

TEST(ImovelDestaques, TheSmallestFreeSlotAndTheLimit)
{
    // Slots count from 1, and the lowest gap is taken even when higher ones are free: with 2 and 3
    // in use the answer is 1, not 4. A full range or a limit of 0 gives no slot at all.
    EXPECT_EQ(ImovelDestaques::Livre({}, 4), 1);
    EXPECT_EQ(ImovelDestaques::Livre({1, 2, 4}, 4), 3);
    EXPECT_EQ(ImovelDestaques::Livre({2, 3}, 4), 1);
    EXPECT_EQ(ImovelDestaques::Livre({1, 2, 3, 4}, 4), std::nullopt);
    EXPECT_EQ(ImovelDestaques::Livre({}, 0), std::nullopt);
}

TEST(ImovelCorretores, ListersReferrerAndSignPlacerFillTheirLabels)
{
    // Seven rows, three of them without a broker. Carla is a third lister, and there are only two
    // lister labels, so she keeps her row but gets no label.
    auto comissoes = ComissoesMemoria({{{"NOMERAZAO", "Ana Ribeiro"}, {"COLABORADORTIPO", "Captador"}, {"CORRETOR_ID", 1}},
                                       {{"NOMERAZAO", "Bruno Lima"}, {"COLABORADORTIPO", "Captador"}, {"CORRETOR_ID", 2}},
                                       {{"COLABORADORTIPO", "Captador"}},
                                       {{"COLABORADORTIPO", "Vistoriador"}},
                                       {{"NOMERAZAO", "Carla Souza"}, {"COLABORADORTIPO", "Captador"}, {"CORRETOR_ID", 3}},
                                       {{"NOMERAZAO", "Davi Rocha"}, {"COLABORADORTIPO", "Colocador de Placa"}, {"CORRETOR_ID", 4}},
                                       {{"COLABORADORTIPO", "Indicador"}}});
    // This call does more than read: it also deletes the rows without a broker from the dataset,
    // and the cursor ends on the first row.
    ImovelCorretores::Rotulos r = ImovelCorretores::ComissoesExibir(*comissoes);
    EXPECT_EQ(QStringList({r.captador1, r.captador2, r.indicador, r.placa}),
              QStringList({"Ana Ribeiro", "Bruno Lima", "(Nenhum)", "Davi Rocha"}));
    EXPECT_EQ(comissoes->recordCount(), 4); // the rows without a broker are gone
    EXPECT_EQ(comissoes->recNo(), 1);
    // The referrer's label is still "(Nenhum)" at this point, so the status invites the user to
    // add brokers and raises no alert.
    EXPECT_EQ(r.status, "Clique para adicionar mais corretores.");
    EXPECT_FALSE(r.statusAlerta);

    // The new row has a name but no CORRETOR_ID and still fills its label. It brings the dataset
    // to five brokers for four labels, and the status changes to offering the full list.
    comissoes->append();
    comissoes->setValue("NOMERAZAO", "Elisa Prado");
    comissoes->setValue("COLABORADORTIPO", "Indicador");
    comissoes->post();
    r = ImovelCorretores::ComissoesExibir(*comissoes);
    EXPECT_EQ(r.indicador, "Elisa Prado");
    EXPECT_EQ(r.status, "Clique para exibir todos os corretores.");
    EXPECT_TRUE(r.statusAlerta);
}

TEST(ImovelProprietarios, RefusalsComeInTheirOrder)
{
    bool perguntado = false;
    // Builds a callback that gives a fixed answer and records that it was called. The answer is
    // captured by value because the parameter no longer exists when the inner function runs.
    const auto historico = [&](bool resposta) {
        return [&perguntado, resposta] {
            perguntado = true;
            return resposta;
        };
    };
    using A = TProprietarioAcesso;
    // Every reason to refuse is present here, and lack of access wins. The history must not even
    // be consulted, which the next line checks.
    EXPECT_EQ(ImovelProprietarios::InserirRecusa(A::paSemAcesso, true, historico(true), "Alugado"), ImovelProprietarios::SemConsulta);
    EXPECT_FALSE(perguntado);
    EXPECT_EQ(ImovelProprietarios::InserirRecusa(A::paUsuario, true, historico(true), "Alugado"),
              "Você não tem permissão para alterar o imóvel de um parceiro!");
    // With a history and a status of "Alugado" together, the history is the reason given, so it
    // ranks above the status.
    EXPECT_TRUE(ImovelProprietarios::InserirRecusa(A::paCorretor, false, historico(true), "Alugado")->startsWith("Operação negada. Este imóvel possui vínculo"));
    EXPECT_EQ(ImovelProprietarios::InserirRecusa(A::paAdministrador, false, historico(false), "Alugado"), ImovelProprietarios::AlteracaoSomenteDisponivel);
    // An empty optional means there is no objection and the owner may be added.
    EXPECT_EQ(ImovelProprietarios::InserirRecusa(A::paAdministrador, false, historico(false), "Disponível"), std::nullopt);
    EXPECT_EQ(ImovelProprietarios::ApagarRecusa("Alugado"), ImovelProprietarios::AlteracaoSomenteDisponivel);
    // Removal is less strict than the name of the refusal suggests: "Alugado" blocks it, but
    // "Reservado" does not.
    EXPECT_EQ(ImovelProprietarios::ApagarRecusa("Reservado"), std::nullopt);

    // The access is asked only of a property with a confidential owner.
    int perguntas = 0;
    // Counts how many times the access level is asked for, which the checks below use to prove
    // that it is looked up only when needed.
    const auto acesso = [&perguntas](A a) {
        return [&perguntas, a] {
            ++perguntas;
            return a;
        };
    };
    auto partilhas = PartilhasMemoria({50, 50});
    const ImovelProprietarios::Exibicao semConfidencial = ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paUsuario), true);
    EXPECT_FALSE(semConfidencial.bloquear);
    EXPECT_TRUE(semConfidencial.nomeVisivel);
    EXPECT_EQ(perguntas, 0);
    // One confidential owner out of two is enough to bring the access level into play for the
    // whole property.
    partilhas->last();
    partilhas->edit();
    partilhas->setValue("CONFIDENCIAL", "Sim");
    partilhas->post();
    EXPECT_TRUE(ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paUsuario), true).bloquear);
    EXPECT_FALSE(ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paUsuario), true).nomeVisivel);
    EXPECT_FALSE(ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paAdministrador), true).bloquear);
    // An administrator is not blocked, yet the name stays hidden when the last argument is false,
    // so blocking and showing the name are decided separately.
    EXPECT_FALSE(ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paAdministrador), false).nomeVisivel);
    EXPECT_TRUE(ImovelProprietarios::ProprietariosExibicao(*partilhas, acesso(A::paAdministrador), true).nomeVisivel);
    // Five calls since the owner became confidential, one question in each; the earlier call added
    // none.
    EXPECT_EQ(perguntas, 5);
}

TEST(ImovelClonagem, ApartmentsOfABuildingByFloorAndUnit)
{
    const auto texto = [](const QList<UnidadeEdificio> &unidades) {
        QStringList t;
        for (const UnidadeEdificio &u : unidades)
            t.append(QStringLiteral("%1/%2/%3").arg(u.complemento).arg(u.andar).arg(u.apto));
        return t.join(' ');
    };
    // The arguments are the first unit, the units per floor and the number of floors. From 101
    // each floor adds 100, so the third unit on the second floor is 101 + 100 + 2 = 203.
    EXPECT_EQ(texto(EdificioUnidades("101", 3, 2, "Apto.")),
              "Apto.101/1/101 Apto.102/1/102 Apto.103/1/103 Apto.201/2/201 Apto.202/2/202 Apto.203/2/203");
    // A four-digit first unit makes the step 1000 instead of 100, so floor 1 starts at 1001 and
    // floor 2 at 2001.
    EXPECT_EQ(texto(EdificioUnidades("1001", 2, 3, "Apto.")),
              "Apto.1001/1/1001 Apto.1002/1/1002 Apto.2001/2/2001 Apto.2002/2/2002 Apto.3001/3/3001 Apto.3002/3/3002");
    // The unit is added as a number, not attached as text: the tenth on the floor is 101 + 9 =
    // 110, not 1010.
    const QList<UnidadeEdificio> dez = EdificioUnidades("101", 10, 1, "Apto.");
    // Stops the test here if the size is wrong, because last() must not be called on an empty
    // list.
    ASSERT_EQ(dez.size(), 10);
    EXPECT_EQ(dez.last().complemento, "Apto.110");
    EXPECT_EQ(dez.last().apto, 110);
    // A first unit that is not a number gives no units at all rather than an error.
    EXPECT_TRUE(EdificioUnidades("abc", 2, 2, "Apto.").isEmpty());
}

TEST(ImovelClonagem, ASingleCloneCopiesAllButItsOwnFieldsAndTheOwnerChangeTakesTheNewShares)
{
    // The fields a clone must not inherit are filled in here; otherwise finding them empty
    // afterwards would prove nothing.
    auto origem = apartamentoPaulista({{"STATUS", "Alugado"}, {"DESTAQUE", 2}, {"DESCRICAOSITE", "<p>site</p>"}});
    auto partilhas = PartilhasMemoria({60, 40});
    auto selecoes = caracteristicasPaulistas();
    auto comissoes = ComissoesMemoria({{{"CORRETOR_ID", 5}, {"COLABORADORTIPO", "Captador"}, {"NOMERAZAO", "Ana"}}});
    ImovelClonagem clone;
    // Capturing and inserting are separate steps: the capture keeps the source's data inside the
    // object, which is then used for both insertions below.
    clone.ClonarCapturarDados({*origem, *partilhas, *selecoes, *comissoes, nullptr, nullptr});

    auto novo = ImovelMemoria();
    auto novasPartilhas = PartilhasMemoria({});
    auto novasSelecoes = CaracteristicasMemoria({});
    auto novasComissoes = ComissoesMemoria({});
    qint64 proximo = 500;
    // Adds one before returning, so the first ID handed out is 501.
    const auto ids = [&](const QString &) { return ++proximo; };
    clone.ClonarInserirDados("Imovel", {*novo, *novasPartilhas, *novasSelecoes, *novasComissoes, nullptr, nullptr}, ids, true);
    EXPECT_EQ(novo->value("ENDERECO").toString(), "Oscar Freire");
    EXPECT_EQ(dinheiroTexto(*novo, "VALORVENDA"), "1.850.000,00");
    EXPECT_EQ(novo->value("DORMITORIO").toInt(), 3);
    // These belong to the original alone. ID is among them: the insertion leaves it null in the
    // new property.
    for (const char *proprio : {"ID", "CODIGO", "STATUS", "DESTAQUE", "DESCRICAOSITE"})
        EXPECT_FALSE(novo->value(proprio).isValid()) << proprio;
    EXPECT_EQ(novasPartilhas->recordCount(), 2);
    EXPECT_EQ(novasSelecoes->recordCount(), 5);
    EXPECT_EQ(novasComissoes->recordCount(), 1);
    // 503 is the third number drawn from the counter, so the order in which the insertion asks for
    // IDs matters to this check.
    EXPECT_EQ(novasComissoes->value("ID").toInt(), 503);

    // The owner change: the rental administration's new owners with their fees, no pictures.
    auto donosNovos = std::make_unique<ClientDataSet>();
    // The owner's ID is a float in this source and an integer in the target below, so the copy
    // also has to carry 77.0 over as 77.
    for (const char *c : {"PROPRIETARIO_ID", "TAXAADMINISTRACAO"})
        donosNovos->addField(ClientField::data(c, FieldType::Float));
    donosNovos->addField(ClientField::data("PORCENTAGEM", FieldType::Float));
    donosNovos->createDataSet();
    donosNovos->append();
    donosNovos->setValue("PROPRIETARIO_ID", 77.0);
    donosNovos->setValue("PORCENTAGEM", 100.0);
    donosNovos->setValue("TAXAADMINISTRACAO", 8.5);
    donosNovos->post();
    auto troca = ImovelMemoria();
    auto comTaxa = std::make_unique<ClientDataSet>();
    for (const char *c : {"IMOVEL_PARTILHA_ID", "PROPRIETARIO_ID"})
        comTaxa->addField(ClientField::data(c, FieldType::Integer));
    for (const char *c : {"PORCENTAGEM", "TAXAADMINISTRACAO"})
        comTaxa->addField(ClientField::data(c, FieldType::Float));
    comTaxa->createDataSet();
    auto trocaSelecoes = CaracteristicasMemoria({});
    auto trocaComissoes = ComissoesMemoria({});
    // The captured shares were 60 and 40, but the owners passed as the last argument take their
    // place. That is why a single row of 100 % is expected, along with its administration fee.
    clone.ClonarInserirDados("AdmLocacao", {*troca, *comTaxa, *trocaSelecoes, *trocaComissoes, nullptr, nullptr}, ids, false, donosNovos.get());
    ASSERT_EQ(comTaxa->recordCount(), 1);
    EXPECT_EQ(comTaxa->value("PROPRIETARIO_ID").toInt(), 77);
    EXPECT_EQ(comTaxa->value("PORCENTAGEM").toDouble(), 100.0);
    EXPECT_EQ(comTaxa->value("TAXAADMINISTRACAO").toDouble(), 8.5);
}

TEST(ImovelCaracteristicas, FourColumnsAGroupTitleAndTheFifthFeatureOnTheNextRow)
{
    // The two lists run in parallel, so the group and the name at the same position describe one
    // feature. A title is placed when the group changes, and features of one group must therefore
    // come together.
    const QList<CaracteristicaLugar> lugares =
        CaracteristicasDispor({"Imóvel", "Imóvel", "Imóvel", "Imóvel", "Imóvel", "Proximidades"},
                              {"Ar condicionado", "Churrasqueira", "Lareira", "Piscina", "Sauna", "Metrô"}, 5);
    QStringList t;
    for (const CaracteristicaLugar &l : lugares)
        t.append(QStringLiteral("%1%2@%3,%4").arg(l.titulo ? "T:" : "", l.texto).arg(l.x).arg(l.y));
    // Columns are 155 apart: 8, 163, 318, 473. The first row sits 19 below its title, the fifth
    // feature returns to the first column 17 lower, and the next title starts 32 below the last
    // row.
    EXPECT_EQ(t.join(' '), "T:Imóvel@8,20 Ar condicionado@8,39 Churrasqueira@163,39 Lareira@318,39 Piscina@473,39 Sauna@8,56 "
                           "T:Proximidades@8,88 Metrô@8,107");
}

TEST(ImovelInteressados, LandPassesItsLandAreaButNotABuiltArea)
{
    // The built area of 90 is stored on purpose: the criteria must leave it out for land, while
    // the land area of 360 goes through.
    auto terreno = ImovelMemoria({{"TIPO", "Terreno"}, {"CONSTRUIDA", 90.0}, {"TERRENOTOTALM2", 360.0}, {"VENDA", "Sim"}, {"LOCACAO", "Não"}});
    const ImovelInteressadosCriterios c = ImovelInteressadosCriterios::DoImovel(*terreno);
    EXPECT_EQ(c.tipoIndice, 2);
    EXPECT_FALSE(c.construida.isValid());
    EXPECT_EQ(c.terreno.toDouble(), 360.0);
    EXPECT_TRUE(c.venda);
    EXPECT_FALSE(c.locacao);
    EXPECT_EQ(c.opcao, 10);
    // The same built area of 90 is passed on for a house, which shows that the type decides and
    // not the value.
    auto casa = ImovelMemoria({{"TIPO", "Casa"}, {"CONSTRUIDA", 90.0}, {"LOCACAO", "Sim"}});
    const ImovelInteressadosCriterios d = ImovelInteressadosCriterios::DoImovel(*casa);
    EXPECT_EQ(d.tipoIndice, 1);
    EXPECT_EQ(d.construida.toDouble(), 90.0);
    EXPECT_TRUE(d.locacao);
}

} // namespace

/*
 * Reads values out of JSON text by class path and key, and sets values in an already parsed
 * object. The read tests share one document; the set tests parse a small object, change it in
 * place and compare its dump, so member order counts as much as content. A failed read throws
 * AppError, which a helper turns into text for comparison, while a failed set returns false.
 */
#include "common/ConfiguracaoJson.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

// "Aplicacao" appears twice on purpose: reading Tema must give "Azul" from the first, not
// "Segundo" from the second.
const QString Documento = QStringLiteral(
    R"({"Aplicacao":{"Windows":{"Tema":"Azul","Largura":1024,"Zoom":1.50,"Escala":2E1,"Vazio":"","Ativo":true,)"
    R"("Grade":{"Linhas":"20","Cores":["azul","verde"]}},"Web":{"Tema":"Claro"}},)"
    R"("Aplicacao":{"Windows":{"Tema":"Segundo"}},"Relatorios":{"Pasta":"C:\\Modelos"}})");

// Other exception types pass through and fail the test; the fixed text makes a missing throw show
// up as a mismatch.
QString Erro(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const AppError &e) {
        return e.message();
    }
    return QStringLiteral("(nenhum erro)");
}

} // namespace

TEST(JsonValorObter, ReadsTheFirstMemberAlongThePath)
{
    struct Caso { const char *chave; QStringList caminho; const char *esperado; };
    // Numbers come back as written: through a double, 1.50 would become 1.5 and 2E1 would become
    // 20. An empty string comes back as two quote characters, and an object as its JSON text with
    // escapes kept.
    const Caso casos[] = {
        {"Tema", {"Aplicacao", "Windows"}, "Azul"},
        {"Largura", {"Aplicacao", "Windows"}, "1024"},
        {"Zoom", {"Aplicacao", "Windows"}, "1.50"},
        {"Escala", {"Aplicacao", "Windows"}, "2E1"},
        {"Vazio", {"Aplicacao", "Windows"}, "\"\""},
        {"Ativo", {"Aplicacao", "Windows"}, "true"},
        {"Grade", {"Aplicacao", "Windows"}, R"({"Linhas":"20","Cores":["azul","verde"]})"},
        {"Tema", {"Aplicacao", "Web"}, "Claro"},
        {"Pasta", {"Relatorios"}, "C:\\Modelos"},
        {"Relatorios", {}, R"({"Pasta":"C:\\Modelos"})"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(JsonValorObter(Documento, QString::fromUtf8(c.chave), c.caminho), QString::fromUtf8(c.esperado))
            << c.chave;
}

TEST(JsonValorObter, NamesWhatIsMissing)
{
    struct Caso { const char *chave; QStringList caminho; const char *erro; };
    // A path step that lands on a string, such as Tema, counts as a missing class. The key is
    // sought only in the last class, so Tema directly under Aplicacao is not found although
    // Windows holds one.
    const Caso casos[] = {
        {"Tema", {"Aplicacao", "Linux"}, "Classe \"Linux\" não encontrada."},
        {"Tema", {"Sistema", "Windows"}, "Classe \"Sistema\" não encontrada."},
        {"Tema", {"Aplicacao", "Windows", "Tema"}, "Classe \"Tema\" não encontrada."},
        {"Cor", {"Aplicacao", "Windows"}, "O par \"Cor\" não existe."},
        {"Tema", {"Aplicacao"}, "O par \"Tema\" não existe."},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Erro([&] { JsonValorObter(Documento, QString::fromUtf8(c.chave), c.caminho); }),
                  QString::fromUtf8(c.erro))
            << c.erro;
    for (const char *texto : {"", "[1,2]", "{\"a\":", "\"texto\""})
        EXPECT_THROW(JsonValorObter(QString::fromUtf8(texto), QStringLiteral("a"), {}), AppError) << texto;
}

TEST(JsonValorDefinir, ReplacedKeyMovesToTheEnd)
{
    Json::Value objeto = Json::parseObject(
        QStringLiteral(R"({"Aplicacao":{"Windows":{"Tema":"Azul","Fonte":"Arial"}},"Outro":{}})"));
    EXPECT_TRUE(JsonValorDefinir(objeto, {"Aplicacao", "Windows"}, QStringLiteral("Tema"), QStringLiteral("Escuro")));
    EXPECT_EQ(Json::dump(objeto),
              QStringLiteral(R"({"Aplicacao":{"Windows":{"Fonte":"Arial","Tema":"Escuro"}},"Outro":{}})"));
    EXPECT_TRUE(JsonValorDefinir(objeto, {"Aplicacao", "Windows"}, QStringLiteral("Ícone"), QStringLiteral("Sim")));
    EXPECT_EQ(JsonValorObter(Json::dump(objeto), QStringLiteral("Ícone"), {"Aplicacao", "Windows"}), u"Sim");
    // An empty path addresses the root object.
    EXPECT_TRUE(JsonValorDefinir(objeto, {}, QStringLiteral("Versao"), QStringLiteral("2")));
    EXPECT_EQ(Json::dump(objeto),
              QStringLiteral(R"({"Aplicacao":{"Windows":{"Fonte":"Arial","Tema":"Escuro","Ícone":"Sim"}},"Outro":{},)"
                             R"("Versao":"2"})"));
}

TEST(JsonValorDefinir, MissingPathChangesNothing)
{
    const QString texto = QStringLiteral(R"({"Aplicacao":{"Windows":{"Tema":"Azul"},"Nome":"x"}})");
    Json::Value objeto = Json::parseObject(texto);
    // Missing classes are not created, and Nome is a string, so it cannot be entered. All three
    // calls share one object, so the final dump would reveal a change left by any of them.
    EXPECT_FALSE(JsonValorDefinir(objeto, {"Aplicacao", "Linux"}, QStringLiteral("Tema"), QStringLiteral("y")));
    EXPECT_FALSE(JsonValorDefinir(objeto, {"Aplicacao", "Nome"}, QStringLiteral("Tema"), QStringLiteral("y")));
    EXPECT_FALSE(JsonValorDefinir(objeto, {"Sistema"}, QStringLiteral("Tema"), QStringLiteral("y")));
    EXPECT_EQ(Json::dump(objeto), texto);
}

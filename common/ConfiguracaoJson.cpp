/*
 * Reads and changes one setting in nested JSON objects. A read parses the text, walks down the
 * object names while noting them, and turns the member into text; for a floating-point number it
 * scans the text again, using the noted path to find how it was written. A change works on an
 * already parsed tree and leaves storing to the caller. A missing path raises an error on reading
 * but gives false on changing.
 */
#include "common/ConfiguracaoJson.h"

#include "common/SimNao.h"
#include "platform/core/Errors.h"

#include <optional>
#include <string>
#include <vector>

using Json::Value;

namespace {

std::string Utf8(const QString &texto)
{
    return texto.toStdString();
}

// Finds the text of a number exactly as the document writes it ("1.50", "1E3"): the parsed value
// would come back as "1.5" and "1000.0". The first occurrence of the member path is the one a
// first-member reader reaches.
class NumeroComoEscrito : public nlohmann::json_sax<Value> {
public:
    explicit NumeroComoEscrito(std::vector<std::string> alvo) : m_alvo(std::move(alvo)) {}
    std::optional<std::string> texto() const { return m_texto; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &escrito) override
    {
        // The parser hands over the number's own characters in escrito. Once one is kept, later
        // repeats of the same path are ignored.
        if (!m_texto && NoAlvo())
            m_texto = escrito;
        return true;
    }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_object(std::size_t) override { return Entrar(true); }
    bool key(string_t &chave) override
    {
        // The innermost open object remembers the member being read, which NoAlvo later compares
        // with the path.
        m_niveis.back().chave = chave;
        return true;
    }
    bool end_object() override { return Sair(); }
    bool start_array(std::size_t) override { return Entrar(false); }
    bool end_array() override { return Sair(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    struct Nivel {
        bool objeto;
        std::string chave;
    };

    bool Entrar(bool objeto)
    {
        m_niveis.push_back({objeto, {}});
        return true;
    }
    bool Sair()
    {
        m_niveis.pop_back();
        return true;
    }
    bool NoAlvo() const
    {
        // The root counts as a level: for the path Aplicacao, Windows and the key Zoom, three open
        // objects must hold those three names. An array level fails the test below, so numbers
        // inside a list are passed over.
        if (m_niveis.size() != m_alvo.size())
            return false;
        for (std::size_t i = 0; i < m_alvo.size(); ++i)
            if (!m_niveis[i].objeto || m_niveis[i].chave != m_alvo[i])
                return false;
        return true;
    }

    std::vector<std::string> m_alvo;
    std::vector<Nivel> m_niveis;
    std::optional<std::string> m_texto;
};

QString ValorComoTexto(const Value &valor, const std::string &documento, std::vector<std::string> alvo)
{
    if (valor.is_string()) {
        const QString texto = Json::toQString(valor);
        return texto.isEmpty() ? QStringLiteral("\"\"") : texto;
    }
    if (valor.is_number_float()) {
        NumeroComoEscrito busca(std::move(alvo));
        Value::sax_parse(documento, &busca);
        if (const auto escrito = busca.texto())
            return QString::fromStdString(*escrito);
    }
    return Json::dump(valor);
}

} // namespace

QString JsonValorObter(const QString &Texto, const QString &Chave, const QStringList &Caminho)
{
    const Value raiz = Json::parseObject(Texto);
    const Value *atual = &raiz;
    std::vector<std::string> alvo;
    for (const QString &nome : Caminho) {
        const auto membro = atual->find(Utf8(nome));
        // A member that exists but is not an object counts as missing, so atual points to an
        // object in every round.
        if (membro == atual->end() || !membro->is_object())
            throw AppError(QStringLiteral("Classe \"") + nome + QStringLiteral("\" não encontrada."));
        atual = &*membro;
        alvo.push_back(Utf8(nome));
    }
    const auto membro = atual->find(Utf8(Chave));
    if (membro == atual->end())
        throw AppError(QStringLiteral("O par \"") + Chave + QStringLiteral("\" não existe."));
    alvo.push_back(Utf8(Chave));
    return ValorComoTexto(*membro, Utf8(Texto), std::move(alvo));
}

bool JsonValorDefinir(Value &Objeto, const QStringList &Caminho, const QString &Chave, const QString &Valor)
{
    Value *atual = &Objeto;
    for (const QString &nome : Caminho) {
        // On a value that is not an object find gives end(), so a wrong root also ends in false.
        const auto membro = atual->find(Utf8(nome));
        if (membro == atual->end() || !membro->is_object())
            return false;
        atual = &*membro;
    }
    if (!atual->is_object())
        return false;
    // Assigning to an existing key would leave it in its old place; erasing first moves it to the
    // end.
    atual->erase(Utf8(Chave));
    (*atual)[Utf8(Chave)] = Json::fromQString(Valor);
    return true;
}

bool ClienteAreaAdministradorAjuste(const QString &Configuracoes)
{
    if (Configuracoes.trimmed().isEmpty())
        return false;
    try {
        // The comparison is with the exact text: a JSON true comes back as "true" and does not
        // count.
        return JsonValorObter(Configuracoes, QStringLiteral("Administrador"),
                              {QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("ClienteArea")})
               == Sim;
    } catch (const std::exception &) {
        return false; // no such setting
    }
}

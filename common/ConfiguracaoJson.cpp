#include "ConfiguracaoJson.h"

#include "platform/core/Errors.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

std::string Utf8(const QString &texto)
{
    return texto.toStdString();
}

QString Texto(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Finds the text of a number exactly as the document writes it ("1.50", "1E3"): the parsed value
// would come back as "1.5" and "1000.0". The first occurrence of the member path is the one a
// first-member reader reaches.
class NumeroComoEscrito : public nlohmann::json_sax<ordered_json> {
public:
    explicit NumeroComoEscrito(std::vector<std::string> alvo) : m_alvo(std::move(alvo)) {}
    std::optional<std::string> texto() const { return m_texto; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &escrito) override
    {
        if (!m_texto && NoAlvo())
            m_texto = escrito;
        return true;
    }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_object(std::size_t) override { return Entrar(true); }
    bool key(string_t &chave) override
    {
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

QString ValorComoTexto(const ordered_json &valor, const std::string &documento, std::vector<std::string> alvo)
{
    if (valor.is_string()) {
        const std::string &texto = valor.get_ref<const std::string &>();
        return texto.empty() ? QStringLiteral("\"\"") : Texto(texto);
    }
    if (valor.is_number_float()) {
        NumeroComoEscrito busca(std::move(alvo));
        ordered_json::sax_parse(documento, &busca);
        if (const auto escrito = busca.texto())
            return Texto(*escrito);
    }
    return JsonObjetoTexto(valor);
}

} // namespace

ordered_json JsonObjetoLer(const QString &Texto)
{
    // Keys already seen in the object open at each depth; a repeated key is skipped with its value.
    std::vector<std::set<std::string>> vistas(1);
    const auto primeiroMembro = [&vistas](int profundidade, ordered_json::parse_event_t evento, ordered_json &valor) {
        const auto nivel = std::size_t(profundidade);
        if (evento == ordered_json::parse_event_t::object_start) {
            vistas.resize(std::max(vistas.size(), nivel + 2));
            vistas[nivel + 1].clear();
        } else if (evento == ordered_json::parse_event_t::key) {
            vistas.resize(std::max(vistas.size(), nivel + 1));
            return vistas[nivel].insert(valor.get<std::string>()).second;
        }
        return true;
    };
    ordered_json objeto = ordered_json::parse(Utf8(Texto), primeiroMembro, false);
    if (!objeto.is_object())
        throw AppError(QStringLiteral("O texto não é um objeto JSON válido."));
    return objeto;
}

QString JsonObjetoTexto(const ordered_json &Objeto)
{
    return Texto(Objeto.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

QString JsonValorObter(const QString &Texto, const QString &Chave, const QStringList &Caminho)
{
    const ordered_json raiz = JsonObjetoLer(Texto);
    const ordered_json *atual = &raiz;
    std::vector<std::string> alvo;
    for (const QString &nome : Caminho) {
        const auto membro = atual->find(Utf8(nome));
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

bool JsonValorDefinir(ordered_json &Objeto, const QStringList &Caminho, const QString &Chave, const QString &Valor)
{
    ordered_json *atual = &Objeto;
    for (const QString &nome : Caminho) {
        const auto membro = atual->find(Utf8(nome));
        if (membro == atual->end() || !membro->is_object())
            return false;
        atual = &*membro;
    }
    if (!atual->is_object())
        return false;
    atual->erase(Utf8(Chave));
    (*atual)[Utf8(Chave)] = Utf8(Valor);
    return true;
}

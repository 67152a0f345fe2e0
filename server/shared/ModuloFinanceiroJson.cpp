#include "server/shared/ModuloFinanceiroJson.h"

#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <limits>

namespace {

const QString Unidade = QStringLiteral("ModuloFinanceiro.");

// The nine classes of the unit.
#define TAVREL_CLASSES_FINANCEIRAS(X)                                                                                  \
    X(TFinanceiroTabela) X(TContaReceber) X(TContaPagar) X(TFinanceiroTabelaParcela) X(TContaReceberParcela)           \
    X(TContaPagarParcela) X(TContaReceberPagarInsert) X(TContaReceberPagarParcela) X(TContaCorrenteLancamento)

// The classes a "type" may name, so that a wrong one is told from an unknown one.
const QStringList &Classes()
{
#define TAVREL_NOME(T) QString::fromLatin1(T::Classe),
    static const QStringList classes{TAVREL_CLASSES_FINANCEIRAS(TAVREL_NOME)};
#undef TAVREL_NOME
    return classes;
}

// General form: the shortest text of up to 15 significant digits, point as decimal separator.
QString numeroGeral(double valor)
{
    return QString::number(valor, 'g', 15);
}

// A JSON string literal of the text, escaped as the JSON library writes it (quote, backslash and the
// control characters; everything else as it is), without building a JSON value per field.
QString textoJson(const QString &valor)
{
    QString saida;
    saida.reserve(valor.size() + 2);
    saida += u'"';
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case u'"': saida += QLatin1String("\\\""); break;
        case u'\\': saida += QLatin1String("\\\\"); break;
        case u'\b': saida += QLatin1String("\\b"); break;
        case u'\f': saida += QLatin1String("\\f"); break;
        case u'\n': saida += QLatin1String("\\n"); break;
        case u'\r': saida += QLatin1String("\\r"); break;
        case u'\t': saida += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                saida += c;
        }
    }
    saida += u'"';
    return saida;
}

class Escritor {
public:
    void operator()(const char *nome, const qint32 &valor) { membro(nome, QString::number(valor)); }
    void operator()(const char *nome, const QString &valor) { membro(nome, textoJson(valor)); }
    void operator()(const char *nome, const Currency &valor) { membro(nome, numeroGeral(valor.toDouble())); }
    void operator()(const char *nome, const QDate &valor) { membro(nome, QString::number(Dates::toDayCount(valor))); }

    QString texto;

private:
    void membro(const char *nome, const QString &valor)
    {
        // Appended piece by piece into the text reserved once: a record has some sixty members.
        if (!texto.isEmpty())
            texto += u',';
        texto += u'"';
        texto += QLatin1String(nome);
        texto += QLatin1String("\":");
        texto += valor;
    }
};

// Days beyond year 9999 either way are no date of this system.
constexpr qint64 DiaMinimo = -693593;
constexpr qint64 DiaMaximo = 2958465;

// A member's value as the flat reader saw it: a text's characters or a number's spelling.
struct Valor {
    QStringView conteudo;
    bool texto;
    bool fracao; // a number with a fraction or an exponent
};

struct MembroPlano {
    QStringView nome;
    Valor valor;
};

// Sets each field of the class from its member of "fields", found by name: one pass over the
// class's fields and one over the members, whatever their number (a record travels in every call of
// a schedule).
class Leitor {
public:
    Leitor(const Json::Value &campos, const char *classe) : m_classe(classe)
    {
        m_membros.reserve(campos.size());
        for (auto membro = campos.begin(); membro != campos.end(); ++membro)
            m_membros.emplace(std::string_view(membro.key()), Membro{&membro.value(), false});
    }

    void operator()(const char *nome, qint32 &campo)
    {
        if (corresponde(nome))
            campo = qint32(inteiro(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    }
    void operator()(const char *nome, QString &campo)
    {
        if (!corresponde(nome))
            return;
        if (!m_valor->is_string())
            invalido();
        const std::string &texto = m_valor->get_ref<const std::string &>();
        campo = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
    }
    void operator()(const char *nome, Currency &campo)
    {
        if (!corresponde(nome))
            return;
        if (!m_valor->is_number())
            invalido();
        const std::optional<Currency> valor = Currency::fromDouble(m_valor->get<double>());
        if (!valor)
            invalido();
        campo = *valor;
    }
    void operator()(const char *nome, QDate &campo)
    {
        if (!corresponde(nome))
            return;
        const qint64 dias = inteiro(DiaMinimo, DiaMaximo);
        campo = Dates::fromDayCount(dias);
    }

    // The first member (in the text's order) no field of the class took; empty when all were.
    QString sobra(const Json::Value &campos) const
    {
        if (m_usados == m_membros.size())
            return {};
        for (auto membro = campos.begin(); membro != campos.end(); ++membro)
            if (!m_membros.at(std::string_view(membro.key())).usado)
                return QString::fromStdString(membro.key());
        return {};
    }

private:
    struct Membro {
        const Json::Value *valor;
        bool usado;
    };

    bool corresponde(const char *nome)
    {
        const auto membro = m_membros.find(std::string_view(nome));
        if (membro == m_membros.end())
            return false;
        if (!membro->second.usado) {
            membro->second.usado = true;
            ++m_usados;
        }
        m_nome = nome;
        m_valor = membro->second.valor;
        return true;
    }

    qint64 inteiro(qint64 minimo, qint64 maximo) const
    {
        if (m_valor->is_number_integer()) {
            if (m_valor->is_number_unsigned() && m_valor->get<quint64>() > quint64(maximo))
                invalido();
            const qint64 n = m_valor->get<qint64>();
            if (n < minimo || n > maximo)
                invalido();
            return n;
        }
        if (!m_valor->is_number_float())
            invalido();
        const double n = m_valor->get<double>();
        if (!std::isfinite(n) || n != std::trunc(n) || n < double(minimo) || n > double(maximo))
            invalido();
        return qint64(n);
    }

    [[noreturn]] void invalido() const
    {
        throw AppError(QStringLiteral("O valor %1 do campo \"%2\" não serve à classe %3.")
                           .arg(Json::dump(*m_valor), QString::fromLatin1(m_nome), QLatin1String(m_classe)));
    }

    const char *m_classe;
    std::unordered_map<std::string_view, Membro> m_membros;
    std::size_t m_usados = 0;
    const char *m_nome = nullptr;
    const Json::Value *m_valor = nullptr;
};

void TipoExigir(const Json::Value &documento, const QString &classe)
{
    const auto tipo = documento.find("type");
    if (tipo == documento.end() || !tipo->is_string())
        throw AppError(QStringLiteral("O JSON não diz a classe do objeto (\"type\"); esperava-se %1.").arg(classe));
    const QString nome = QString::fromStdString(tipo->get<std::string>());
    if (nome == Unidade + classe)
        return;
    if (nome.startsWith(Unidade) && Classes().contains(nome.mid(Unidade.size())))
        throw AppError(QStringLiteral("O objeto recebido é um %1, não um %2.").arg(nome.mid(Unidade.size()), classe));
    throw AppError(QStringLiteral("Classe desconhecida no JSON: \"%1\"; esperava-se %2.").arg(nome, classe));
}

// The record's text as FinanceiroParaJson writes it, read straight into the record without the
// general parser (a schedule's save sends hundreds): one object of names with texts without
// escapes, plain numbers and a flat "fields" object, read as views of the text. Anything else (an
// escape, a nesting, true, false or null, a repeated or unknown name, a value that does not fit its
// field, a fault) reads as nothing here and goes to the general parser, which reads or refuses it
// with its own message.
class Varredura {
public:
    explicit Varredura(QStringView texto) : m_p(texto.begin()), m_fim(texto.end()) {}

    bool simbolo(char16_t c)
    {
        espacos();
        if (m_p == m_fim || m_p->unicode() != c)
            return false;
        ++m_p;
        return true;
    }
    bool acabou()
    {
        espacos();
        return m_p == m_fim;
    }
    // A text's characters; surrogates go to the general parser, whose UTF-8 round trip decides them.
    std::optional<QStringView> texto()
    {
        if (!simbolo(u'"'))
            return {};
        const QChar *inicio = m_p;
        for (; m_p != m_fim && m_p->unicode() != u'"'; ++m_p)
            if (m_p->unicode() == u'\\' || m_p->unicode() < 0x20 || m_p->isSurrogate())
                return {};
        if (m_p == m_fim)
            return {};
        return QStringView(inicio, m_p++);
    }
    // A text or a number in JSON's syntax, as spelt.
    std::optional<Valor> valor()
    {
        espacos();
        if (m_p != m_fim && m_p->unicode() == u'"') {
            const auto t = texto();
            return t ? std::optional<Valor>(Valor{*t, true, false}) : std::nullopt;
        }
        return numero();
    }

private:
    void espacos()
    {
        while (m_p != m_fim && (m_p->unicode() == u' ' || m_p->unicode() == u'\t' || m_p->unicode() == u'\n' || m_p->unicode() == u'\r'))
            ++m_p;
    }
    bool digito() const { return m_p != m_fim && m_p->unicode() >= u'0' && m_p->unicode() <= u'9'; }
    int digitos()
    {
        int n = 0;
        for (; digito(); ++m_p)
            ++n;
        return n;
    }
    std::optional<Valor> numero()
    {
        const QChar *inicio = m_p;
        if (m_p != m_fim && m_p->unicode() == u'-')
            ++m_p;
        const bool zero = m_p != m_fim && m_p->unicode() == u'0';
        const int inteiros = digitos();
        if (inteiros == 0 || (zero && inteiros > 1))
            return {};
        bool fracao = false;
        if (m_p != m_fim && m_p->unicode() == u'.') {
            ++m_p;
            fracao = true;
            if (digitos() == 0)
                return {};
        }
        if (m_p != m_fim && (m_p->unicode() == u'e' || m_p->unicode() == u'E')) {
            ++m_p;
            fracao = true;
            if (m_p != m_fim && (m_p->unicode() == u'+' || m_p->unicode() == u'-'))
                ++m_p;
            if (digitos() == 0)
                return {};
        }
        return Valor{QStringView(inicio, m_p), false, fracao};
    }

    const QChar *m_p;
    const QChar *m_fim;
};

// Sets each field of the class from its member of the flat "fields", found by name: the sender
// writes them in the class's order, so the next member is tried first. Whatever it cannot take
// leaves the reading failed instead of refusing: the general reader then reads or refuses it.
class LeitorPlano {
public:
    explicit LeitorPlano(std::vector<MembroPlano> &membros) : m_membros(membros) {}

    void operator()(const char *nome, qint32 &campo)
    {
        if (const MembroPlano *m = achar(nome))
            if (const auto n = inteiro(*m, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
                campo = qint32(*n);
    }
    void operator()(const char *nome, QString &campo)
    {
        if (const MembroPlano *m = achar(nome); m && aceitar(m->valor.texto))
            campo = m->valor.conteudo.toString();
    }
    void operator()(const char *nome, Currency &campo)
    {
        const MembroPlano *m = achar(nome);
        if (!m || !aceitar(!m->valor.texto))
            return;
        const std::optional<double> d = real(m->valor.conteudo);
        const std::optional<Currency> valor = d ? Currency::fromDouble(*d) : std::nullopt;
        if (aceitar(valor.has_value()))
            campo = *valor;
    }
    void operator()(const char *nome, QDate &campo)
    {
        if (const MembroPlano *m = achar(nome))
            if (const auto dias = inteiro(*m, DiaMinimo, DiaMaximo))
                campo = Dates::fromDayCount(*dias);
    }

    // Every member taken by a field of its own, and every value fitting it.
    bool completo() const { return !m_falhou && m_usados == m_membros.size(); }

private:
    const MembroPlano *achar(const char *nome)
    {
        const QLatin1StringView procurado(nome);
        std::size_t i = m_proximo < m_membros.size() && m_membros[m_proximo].nome == procurado ? m_proximo : 0;
        for (; i < m_membros.size() && m_membros[i].nome != procurado; ++i) {
        }
        if (i == m_membros.size())
            return nullptr;
        m_proximo = i + 1;
        ++m_usados;
        return &m_membros[i];
    }
    bool aceitar(bool aceito)
    {
        m_falhou = m_falhou || !aceito;
        return aceito;
    }
    static std::optional<double> real(QStringView numero)
    {
        char numeros[40];
        if (numero.size() >= qsizetype(sizeof numeros))
            return {};
        for (qsizetype i = 0; i < numero.size(); ++i)
            numeros[i] = char(numero[i].unicode());
        double d = 0;
        const char *fim = numeros + numero.size();
        const auto lido = std::from_chars(numeros, fim, d);
        if (lido.ec != std::errc() || lido.ptr != fim || !std::isfinite(d))
            return {};
        return d;
    }
    // Integers as spelt without fraction or exponent; any other spelling is the general reader's.
    std::optional<qint64> inteiro(const MembroPlano &m, qint64 minimo, qint64 maximo)
    {
        bool numero = false;
        const qint64 n = m.valor.texto || m.valor.fracao || m.valor.conteudo.size() > 12 ? 0 : m.valor.conteudo.toLongLong(&numero);
        if (!aceitar(numero && n >= minimo && n <= maximo))
            return {};
        return n;
    }

    std::vector<MembroPlano> &m_membros;
    std::size_t m_proximo = 0;
    std::size_t m_usados = 0;
    bool m_falhou = false;
};

// A flat object's members read by `v` into `membros`; false when it is not one.
bool objetoPlanoLer(Varredura &v, std::vector<MembroPlano> &membros)
{
    if (v.simbolo(u'}'))
        return true;
    do {
        const auto nome = v.texto();
        if (!nome || !v.simbolo(u':'))
            return false;
        const auto valor = v.valor();
        if (!valor)
            return false;
        membros.push_back(MembroPlano{*nome, *valor});
    } while (v.simbolo(u','));
    return v.simbolo(u'}');
}

// The record read straight from its text, or nothing when the general reader must see it.
template <class T>
std::optional<T> registroSimplesLer(const QString &texto)
{
    Varredura v(texto);
    std::optional<QStringView> tipo;
    std::vector<MembroPlano> campos;
    bool comCampos = false;
    if (!v.simbolo(u'{'))
        return {};
    if (!v.simbolo(u'}')) {
        do {
            const auto nome = v.texto();
            if (!nome || !v.simbolo(u':'))
                return {};
            if (*nome == QLatin1StringView("fields")) {
                if (comCampos || !v.simbolo(u'{'))
                    return {};
                comCampos = true;
                campos.reserve(64);
                if (!objetoPlanoLer(v, campos))
                    return {};
                continue;
            }
            const auto valor = v.valor();
            if (!valor)
                return {};
            if (*nome == QLatin1StringView("type")) {
                if (tipo || !valor->texto)
                    return {};
                tipo = valor->conteudo;
            }
        } while (v.simbolo(u','));
        if (!v.simbolo(u'}'))
            return {};
    }
    if (!v.acabou() || !comCampos || !tipo || !tipo->startsWith(Unidade) || tipo->sliced(Unidade.size()) != QLatin1StringView(T::Classe))
        return {};
    T registro;
    LeitorPlano leitor(campos);
    T::campos(registro, leitor);
    if (!leitor.completo())
        return {};
    return registro;
}

} // namespace

template <class T>
QString FinanceiroParaJson(const T &registro)
{
    Escritor escritor;
    escritor.texto.reserve(2048);
    T::campos(registro, escritor);
    return QStringLiteral("{\"type\":\"") + Unidade + QLatin1String(T::Classe) + QStringLiteral("\",\"id\":1,\"fields\":{")
           + escritor.texto + QStringLiteral("}}");
}

template <class T>
T FinanceiroDeJson(const QString &texto)
{
    if (std::optional<T> simples = registroSimplesLer<T>(texto))
        return std::move(*simples);
    const Json::Value documento = Json::parseObject(texto);
    TipoExigir(documento, QLatin1String(T::Classe));
    const auto campos = documento.find("fields");
    if (campos == documento.end() || !campos->is_object())
        throw AppError(QStringLiteral("O JSON do %1 não traz os campos do objeto (\"fields\").").arg(QLatin1String(T::Classe)));
    T registro;
    Leitor leitor(*campos, T::Classe);
    T::campos(registro, leitor);
    if (const QString sobra = leitor.sobra(*campos); !sobra.isEmpty())
        throw AppError(QStringLiteral("A classe %1 não tem o campo \"%2\".").arg(QLatin1String(T::Classe), sobra));
    return registro;
}

#define TAVREL_REGISTRO_FINANCEIRO(T)                                                                                  \
    template QString FinanceiroParaJson<T>(const T &);                                                                 \
    template T FinanceiroDeJson<T>(const QString &);

TAVREL_CLASSES_FINANCEIRAS(TAVREL_REGISTRO_FINANCEIRO)

#include "server/shared/ModuloFinanceiroJson.h"

#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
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

// Writes the members into one text, each piece appended where it goes: a record has some sixty
// members and a schedule's save writes hundreds of records.
class Escritor {
public:
    explicit Escritor(QString &texto) : m_texto(texto) {}

    void operator()(const char *nome, const qint32 &valor)
    {
        membro(nome);
        inteiro(valor);
    }
    void operator()(const char *nome, const QString &valor)
    {
        membro(nome);
        textoJson(valor);
    }
    void operator()(const char *nome, const Currency &valor)
    {
        membro(nome);
        dinheiro(valor);
    }
    void operator()(const char *nome, const QDate &valor)
    {
        membro(nome);
        inteiro(Dates::toDayCount(valor));
    }

private:
    void membro(const char *nome)
    {
        if (!m_primeiro)
            m_texto += u',';
        m_primeiro = false;
        m_texto += u'"';
        m_texto += QLatin1StringView(nome);
        m_texto += QLatin1StringView("\":");
    }
    void inteiro(qint64 n)
    {
        char digitos[24];
        const auto escrito = std::to_chars(digitos, digitos + sizeof digitos, n);
        m_texto += QLatin1StringView(digitos, escrito.ptr - digitos);
    }
    // The general form of the amount's double. Below 10^11 (at most 15 significant digits, four of
    // them decimals) that is the exact decimal without trailing zeros, written from the integer.
    void dinheiro(const Currency &valor)
    {
        constexpr qint64 Limite = qint64(100000000000) * Currency::Scale;
        const qint64 bruto = valor.raw();
        if (bruto <= -Limite || bruto >= Limite) {
            m_texto += numeroGeral(valor.toDouble());
            return;
        }
        if (bruto < 0)
            m_texto += u'-';
        const quint64 absoluto = bruto < 0 ? quint64(-bruto) : quint64(bruto);
        inteiro(qint64(absoluto / Currency::Scale));
        quint64 fracao = absoluto % Currency::Scale;
        if (fracao == 0)
            return;
        char decimais[5] = {'.', '0', '0', '0', '0'};
        int fim = 5;
        for (int i = 4; i >= 1; --i, fracao /= 10)
            decimais[i] = char('0' + fracao % 10);
        while (decimais[fim - 1] == '0')
            --fim;
        m_texto += QLatin1StringView(decimais, fim);
    }
    // A JSON string literal of the text, escaped as the JSON library writes it (quote, backslash and
    // the control characters; everything else as it is).
    void textoJson(const QString &valor)
    {
        m_texto += u'"';
        const auto escapar = [](QChar c) { return c.unicode() < 0x20 || c == u'"' || c == u'\\'; };
        if (std::none_of(valor.cbegin(), valor.cend(), escapar)) {
            m_texto += valor;
        } else {
            for (const QChar c : valor) {
                switch (c.unicode()) {
                case u'"': m_texto += QLatin1String("\\\""); break;
                case u'\\': m_texto += QLatin1String("\\\\"); break;
                case u'\b': m_texto += QLatin1String("\\b"); break;
                case u'\f': m_texto += QLatin1String("\\f"); break;
                case u'\n': m_texto += QLatin1String("\\n"); break;
                case u'\r': m_texto += QLatin1String("\\r"); break;
                case u'\t': m_texto += QLatin1String("\\t"); break;
                default:
                    if (c.unicode() < 0x20)
                        m_texto += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                    else
                        m_texto += c;
                }
            }
        }
        m_texto += u'"';
    }

    QString &m_texto;
    bool m_primeiro = true;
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
        // Days beyond year 9999 either way are no date of this system.
        const qint64 dias = inteiro(-693593, 2958465);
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

// A value as the quick reading takes it: a text without escapes (a view into the record's text), an
// integer of up to 18 digits or a number with a fraction or an exponent.
struct ValorSimples {
    enum class Tipo { Texto, Inteiro, Real } tipo;
    QStringView texto;
    qint64 inteiro = 0;
    double real = 0;
};

struct MembroSimples {
    QStringView nome;
    ValorSimples valor;
    bool usado = false;
};

// The record's text as FinanceiroParaJson writes it, read without the general parser (a schedule's
// save sends hundreds, and the general one pays for what these never hold): one object of names
// with texts without escapes, plain numbers and a flat "fields" object, straight into the record.
// Anything else (an escape, a surrogate, a nesting, true, false or null, a repeated name, a long
// integer, a value of the wrong kind or out of range, an unknown member, another class, a fault)
// reads as nothing here and goes to the general parser, which reads or refuses it with its own
// message.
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
    std::optional<ValorSimples> valor()
    {
        espacos();
        if (m_p != m_fim && m_p->unicode() == u'"') {
            const auto t = texto();
            return t ? std::optional<ValorSimples>(ValorSimples{ValorSimples::Tipo::Texto, *t}) : std::nullopt;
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
    // JSON's number syntax.
    std::optional<ValorSimples> numero()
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
        char numeros[40];
        const qsizetype tamanho = m_p - inicio;
        if (tamanho >= qsizetype(sizeof numeros) || (!fracao && inteiros > 18))
            return {};
        for (qsizetype i = 0; i < tamanho; ++i)
            numeros[i] = char(inicio[i].unicode());
        const char *fim = numeros + tamanho;
        ValorSimples v{fracao ? ValorSimples::Tipo::Real : ValorSimples::Tipo::Inteiro, {}};
        if (fracao) {
            const auto lido = std::from_chars(numeros, fim, v.real);
            if (lido.ec != std::errc() || lido.ptr != fim || !std::isfinite(v.real))
                return {};
        } else if (std::from_chars(numeros, fim, v.inteiro).ec != std::errc()) {
            return {};
        }
        return v;
    }

    const QChar *m_p;
    const QChar *m_fim;
};

// A flat object of names and values read by `v` onto `membros`; false when it is not one.
bool objetoPlanoLer(Varredura &v, std::vector<MembroSimples> &membros)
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
        membros.push_back({*nome, *valor});
    } while (v.simbolo(u','));
    return v.simbolo(u'}');
}

// Sets each field of the class from its member, as Leitor does, but only where Leitor would take
// the value as it is; anything it would refuse or convert leaves the reading incomplete.
class LeitorSimples {
public:
    explicit LeitorSimples(std::vector<MembroSimples> &membros) : m_membros(membros) {}

    void operator()(const char *nome, qint32 &campo)
    {
        if (const ValorSimples *v = membro(nome)) {
            if (inteiro(*v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
                campo = qint32(v->inteiro);
        }
    }
    void operator()(const char *nome, QString &campo)
    {
        if (const ValorSimples *v = membro(nome)) {
            if (v->tipo == ValorSimples::Tipo::Texto)
                campo = v->texto.toString();
            else
                m_completo = false;
        }
    }
    void operator()(const char *nome, Currency &campo)
    {
        if (const ValorSimples *v = membro(nome)) {
            const double numero = v->tipo == ValorSimples::Tipo::Real ? v->real : double(v->inteiro);
            const std::optional<Currency> valor = v->tipo == ValorSimples::Tipo::Texto ? std::nullopt : Currency::fromDouble(numero);
            if (valor)
                campo = *valor;
            else
                m_completo = false;
        }
    }
    void operator()(const char *nome, QDate &campo)
    {
        if (const ValorSimples *v = membro(nome)) {
            if (inteiro(*v, -693593, 2958465))
                campo = Dates::fromDayCount(v->inteiro);
        }
    }

    // Every member taken, once, and every value as it was.
    bool completo() const { return m_completo && m_usados == m_membros.size(); }

private:
    // The writer's order first: the member after the last one found is the likeliest.
    const ValorSimples *membro(const char *nome)
    {
        const QLatin1StringView procurado(nome);
        const std::size_t n = m_membros.size();
        for (std::size_t k = 0; k < n; ++k) {
            MembroSimples &m = m_membros[(m_proximo + k) % n];
            if (!m.usado && m.nome == procurado) {
                m.usado = true;
                ++m_usados;
                m_proximo = (m_proximo + k + 1) % n;
                return &m.valor;
            }
        }
        return nullptr;
    }
    bool inteiro(const ValorSimples &v, qint64 minimo, qint64 maximo)
    {
        if (v.tipo != ValorSimples::Tipo::Inteiro || v.inteiro < minimo || v.inteiro > maximo)
            m_completo = false;
        return m_completo;
    }

    std::vector<MembroSimples> &m_membros;
    std::size_t m_usados = 0;
    std::size_t m_proximo = 0;
    bool m_completo = true;
};

template <class T>
std::optional<T> registroSimplesLer(const QString &texto)
{
    Varredura v(texto);
    std::vector<MembroSimples> campos;
    campos.reserve(40);
    bool tipo = false;
    bool comCampos = false;
    QVarLengthArray<QStringView, 4> nomes;
    if (!v.simbolo(u'{'))
        return {};
    if (!v.simbolo(u'}')) {
        do {
            const auto nome = v.texto();
            if (!nome || !v.simbolo(u':') || nomes.contains(*nome))
                return {};
            nomes.append(*nome);
            if (*nome == u"fields") {
                if (!v.simbolo(u'{') || !objetoPlanoLer(v, campos))
                    return {};
                comCampos = true;
                continue;
            }
            const auto valor = v.valor();
            if (!valor)
                return {};
            if (*nome == u"type") {
                const QStringView classe = valor->texto;
                tipo = valor->tipo == ValorSimples::Tipo::Texto && classe.startsWith(Unidade)
                       && classe.mid(Unidade.size()) == QLatin1StringView(T::Classe);
            }
        } while (v.simbolo(u','));
        if (!v.simbolo(u'}'))
            return {};
    }
    if (!v.acabou() || !tipo || !comCampos)
        return {};
    T registro;
    LeitorSimples leitor(campos);
    T::campos(registro, leitor);
    if (!leitor.completo())
        return {};
    return registro;
}

} // namespace

template <class T>
QString FinanceiroParaJson(const T &registro)
{
    QString texto;
    texto.reserve(2048);
    texto += QLatin1StringView("{\"type\":\"");
    texto += Unidade;
    texto += QLatin1StringView(T::Classe);
    texto += QLatin1StringView("\",\"id\":1,\"fields\":{");
    T::campos(registro, Escritor(texto));
    texto += QLatin1StringView("}}");
    return texto;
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

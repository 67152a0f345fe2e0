#include "server/shared/ModuloFinanceiroJson.h"

#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QStringList>
#include <cmath>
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

class Escritor {
public:
    void operator()(const char *nome, const qint32 &valor) { membro(nome, QString::number(valor)); }
    void operator()(const char *nome, const QString &valor) { membro(nome, Json::dump(Json::fromQString(valor))); }
    void operator()(const char *nome, const Currency &valor) { membro(nome, numeroGeral(valor.toDouble())); }
    void operator()(const char *nome, const QDate &valor) { membro(nome, QString::number(Dates::toDayCount(valor))); }

    QString texto;

private:
    void membro(const char *nome, const QString &valor)
    {
        if (!texto.isEmpty())
            texto += u',';
        texto += u'"' + QLatin1String(nome) + QStringLiteral("\":") + valor;
    }
};

// Sets the field named by one member of "fields", when the class has it.
class Leitor {
public:
    Leitor(const std::string &nome, const Json::Value &valor, const char *classe)
        : m_nome(nome), m_valor(valor), m_classe(classe)
    {
    }

    bool encontrado = false;

    void operator()(const char *nome, qint32 &campo)
    {
        if (corresponde(nome))
            campo = qint32(inteiro(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    }
    void operator()(const char *nome, QString &campo)
    {
        if (!corresponde(nome))
            return;
        if (!m_valor.is_string())
            invalido();
        campo = QString::fromStdString(m_valor.get<std::string>());
    }
    void operator()(const char *nome, Currency &campo)
    {
        if (!corresponde(nome))
            return;
        if (!m_valor.is_number())
            invalido();
        const std::optional<Currency> valor = Currency::fromDouble(m_valor.get<double>());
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

private:
    bool corresponde(const char *nome)
    {
        if (m_nome != nome)
            return false;
        encontrado = true;
        return true;
    }

    qint64 inteiro(qint64 minimo, qint64 maximo) const
    {
        if (m_valor.is_number_integer()) {
            if (m_valor.is_number_unsigned() && m_valor.get<quint64>() > quint64(maximo))
                invalido();
            const qint64 n = m_valor.get<qint64>();
            if (n < minimo || n > maximo)
                invalido();
            return n;
        }
        if (!m_valor.is_number_float())
            invalido();
        const double n = m_valor.get<double>();
        if (!std::isfinite(n) || n != std::trunc(n) || n < double(minimo) || n > double(maximo))
            invalido();
        return qint64(n);
    }

    [[noreturn]] void invalido() const
    {
        throw AppError(QStringLiteral("O valor %1 do campo \"%2\" não serve à classe %3.")
                           .arg(Json::dump(m_valor), QString::fromStdString(m_nome), QLatin1String(m_classe)));
    }

    const std::string &m_nome;
    const Json::Value &m_valor;
    const char *m_classe;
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

} // namespace

template <class T>
QString FinanceiroParaJson(const T &registro)
{
    Escritor escritor;
    T::campos(registro, escritor);
    return QStringLiteral("{\"type\":\"") + Unidade + QLatin1String(T::Classe) + QStringLiteral("\",\"id\":1,\"fields\":{")
           + escritor.texto + QStringLiteral("}}");
}

template <class T>
T FinanceiroDeJson(const QString &texto)
{
    const Json::Value documento = Json::parseObject(texto);
    TipoExigir(documento, QLatin1String(T::Classe));
    const auto campos = documento.find("fields");
    if (campos == documento.end() || !campos->is_object())
        throw AppError(QStringLiteral("O JSON do %1 não traz os campos do objeto (\"fields\").").arg(QLatin1String(T::Classe)));
    T registro;
    for (auto membro = campos->begin(); membro != campos->end(); ++membro) {
        Leitor leitor(membro.key(), membro.value(), T::Classe);
        T::campos(registro, leitor);
        if (!leitor.encontrado)
            throw AppError(QStringLiteral("A classe %1 não tem o campo \"%2\".")
                               .arg(QLatin1String(T::Classe), QString::fromStdString(membro.key())));
    }
    return registro;
}

#define TAVREL_REGISTRO_FINANCEIRO(T)                                                                                  \
    template QString FinanceiroParaJson<T>(const T &);                                                                 \
    template T FinanceiroDeJson<T>(const QString &);

TAVREL_CLASSES_FINANCEIRAS(TAVREL_REGISTRO_FINANCEIRO)

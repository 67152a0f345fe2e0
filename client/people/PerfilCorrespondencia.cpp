#include "client/people/PerfilCorrespondencia.h"

#include "common/MelroSqlConstrutor.h"
#include "platform/packet/SqlTexto.h"

namespace {

const QString Todos = QStringLiteral("(Todos)");
const QString Terreno = QStringLiteral("Terreno");

// QString::number ignores the locale, so 350000 becomes "350000.00" with a point, as an SQL number
// needs.
QString dinheiro(double v)
{
    return QString::number(v, 'f', 2);
}

// "((inicial <= (v) AND final >= (v)) OR (inicial = 0 AND final = 0))" for an area range.
QString areaCondicao(const QString &coluna, double v)
{
    const QString x = dinheiro(v);
    // The column argument is a prefix: "area" gives areainicial and areafinal, "areater" gives
    // areaterinicial and areaterfinal.
    return QStringLiteral("((precadastro_perfils.%1inicial <= (%2) AND precadastro_perfils.%1final >= (%2)) "
                          "OR (precadastro_perfils.%1inicial = 0 AND precadastro_perfils.%1final = 0))")
        .arg(coluna, x);
}

// Unlike an area, a price range of 0 to 0 is not open: it holds no positive price.
QString valorFaixa(double v)
{
    const QString x = dinheiro(v);
    return QStringLiteral("(precadastro_perfils.valorinicial <= (%1) AND precadastro_perfils.valorfinal >= (%1))").arg(x);
}

bool tipoRestringe(const PerfilImovelEntrada &e)
{
    return !e.Tipo.isEmpty() && e.Tipo != Todos;
}

// A comparison against a null column fails, as it does in the database.
bool naFaixa(const std::optional<double> &inicial, const std::optional<double> &final_, double v)
{
    // Both optionals are tested before they are read; a range with one null end fails as a whole.
    return inicial && final_ && *inicial <= v && *final_ >= v;
}

bool areaAceita(const std::optional<double> &inicial, const std::optional<double> &final_, double v)
{
    // A property area of 0 means not stated and passes. An area of 100 passes a range of 80 to 120
    // or of 0 to 0, but fails one that is null.
    return v == 0 || naFaixa(inicial, final_, v) || (inicial && final_ && *inicial == 0 && *final_ == 0);
}

bool minimoAceita(const std::optional<int> &minimo, int v)
{
    // The profile holds a minimum: with 2 bedrooms in the property, a wish for 2 passes and a wish
    // for 3 or a null fails.
    return v == 0 || (minimo && *minimo <= v);
}

} // namespace

QStringList PerfilImovelEntrada::BairrosDoTexto(const QString &texto)
{
    // Splitting an empty text would give one empty name, and the search would then ask for a
    // neighbourhood called "".
    if (texto.isEmpty())
        return {};
    return texto.split(QLatin1Char(';'));
}

QStringList PerfilCorrespondencia::Condicoes(const PerfilImovelEntrada &e, DatabaseKind kind)
{
    QStringList c;
    // One price in range is enough. For sale at 300000 and rent at 1500, a profile of 1000 to 2000
    // fits through the rent.
    if (e.ValorVenda != 0 && e.ValorLocacao != 0)
        c << QStringLiteral("(%1 OR %2)").arg(valorFaixa(e.ValorVenda), valorFaixa(e.ValorLocacao));
    else if (e.ValorVenda != 0)
        c << valorFaixa(e.ValorVenda);
    else if (e.ValorLocacao != 0)
        c << valorFaixa(e.ValorLocacao);
    if (e.Tipo != Terreno && e.Construida != 0)
        c << areaCondicao(QStringLiteral("area"), e.Construida);
    if (e.Tipo != Terreno && e.AreaUtil != 0)
        c << areaCondicao(QStringLiteral("areautil"), e.AreaUtil);
    if (e.Terreno != 0)
        c << areaCondicao(QStringLiteral("areater"), e.Terreno) + QLatin1Char(' ');
    if (e.Suite != 0)
        c << QStringLiteral("(precadastro_perfils.suite) <= (%1)").arg(e.Suite);
    if (e.Dormitorios != 0)
        c << QStringLiteral("(precadastro_perfils.dormitorio) <= (%1)").arg(e.Dormitorios);
    if (e.Vaga != 0)
        c << QStringLiteral("(precadastro_perfils.vaga) <= (%1) ").arg(e.Vaga);
    if (tipoRestringe(e))
        c << QStringLiteral("((precadastro_perfils.tipoimovel) = (%1) OR (precadastro_perfils.tipoimovel) = ('(Todos)'))")
                 .arg(SqlTexto(e.Tipo, kind));
    if (!e.Bairros.isEmpty()) {
        // One name stands alone; several form an OR list, each further name in brackets.
        QString lista = QStringLiteral("UPPER(bairro) = UPPER(%1)").arg(SqlTexto(e.Bairros[0], kind));
        // For Centro and Jardim the list reads UPPER(bairro) = UPPER('Centro') OR (UPPER(bairro) =
        // UPPER('Jardim')). The template below puts brackets round it, since AND binds tighter
        // than OR and the second name would otherwise match rows of other profiles.
        if (e.Bairros.size() > 1) {
            lista += QLatin1Char(' ');
            for (int i = 1; i < e.Bairros.size(); ++i)
                lista += QStringLiteral("OR (UPPER(bairro) = UPPER(%1)) ").arg(SqlTexto(e.Bairros[i], kind));
        }
        // The first count finds a profile naming one of the neighbourhoods; the second, equal to
        // 0, lets in a profile that names none.
        c << QStringLiteral("(((SELECT COUNT(id) FROM precadastro_perfil_bairros WHERE precadastro_perfil_id = precadastro_perfils.id "
                            "AND (%1)) > 0) OR ((SELECT COUNT(id) FROM precadastro_perfil_bairros "
                            "WHERE precadastro_perfil_id = precadastro_perfils.id) = 0))")
                 .arg(lista);
    }
    // Without a checked interest the term is left out, because empty brackets would be invalid
    // SQL.
    if (!e.Interesses.isEmpty()) {
        QStringList termos;
        for (const QString &i : e.Interesses)
            termos << QStringLiteral("(precadastro_perfils.interessado = %1)").arg(SqlTexto(i, kind));
        c << QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return c;
}

void PerfilCorrespondencia::CondicoesMontar(TMelroSqlConstrutor &construtor, int QueryNumero, const PerfilImovelEntrada &entrada)
{
    // The conditions are built once per dialect because SqlTexto writes text values according to
    // the kind. Query QueryNumero must already be in the builder.
    TQuery &q = construtor.Querys().Items(QueryNumero);
    for (const QString &c : Condicoes(entrada, DatabaseKind::Firebird))
        q.Where_Firebird().Add(c, QStringLiteral("AND"));
    for (const QString &c : Condicoes(entrada, DatabaseKind::MySQL))
        q.Where_MySQL().Add(c, QStringLiteral("AND"));
}

bool PerfilCorrespondencia::Aceita(const PerfilInteresse &p, const PerfilImovelEntrada &e)
{
    // With neither price given, the profile's value range is not looked at, so null limits do no
    // harm here.
    if (e.ValorVenda != 0 || e.ValorLocacao != 0) {
        const bool venda = e.ValorVenda != 0 && naFaixa(p.valorinicial, p.valorfinal, e.ValorVenda);
        const bool locacao = e.ValorLocacao != 0 && naFaixa(p.valorinicial, p.valorfinal, e.ValorLocacao);
        if (!venda && !locacao)
            return false;
    }
    if (e.Tipo != Terreno
        && (!areaAceita(p.areainicial, p.areafinal, e.Construida) || !areaAceita(p.areautilinicial, p.areautilfinal, e.AreaUtil)))
        return false;
    if (!areaAceita(p.areaterinicial, p.areaterfinal, e.Terreno))
        return false;
    if (!minimoAceita(p.suite, e.Suite) || !minimoAceita(p.dormitorio, e.Dormitorios) || !minimoAceita(p.vaga, e.Vaga))
        return false;
    // A null type fails as soon as the property's type restricts.
    if (tipoRestringe(e) && !(p.tipoimovel && (*p.tipoimovel == e.Tipo || *p.tipoimovel == Todos)))
        return false;
    // A profile without rows passes, but one whose single row is null enters the loop, matches
    // nothing and is refused.
    if (!e.Bairros.isEmpty() && !p.Bairros.isEmpty()) {
        bool algum = false;
        for (const auto &b : p.Bairros)
            for (const QString &nome : e.Bairros)
                algum = algum || (b && b->toUpper() == nome.toUpper());
        if (!algum)
            return false;
    }
    // A null interest passes only when no interest is checked.
    return e.Interesses.isEmpty() || (p.interessado && e.Interesses.contains(*p.interessado));
}

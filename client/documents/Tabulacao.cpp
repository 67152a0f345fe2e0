/*
 * Converts tab positions between whole points and the text a user reads or types in a chosen unit,
 * and keeps a list of stops sorted by position. Exibir divides by the unit's factor and Ler
 * multiplies by it, both relying on the table in Unidades. Lista::Novo finds its place by binary
 * search, so it depends on the order that Definir sets up and Excluir leaves intact.
 */
#include "client/documents/Tabulacao.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace Tabulacao {

const QList<Unidade> &Unidades()
{
    static const QList<Unidade> unidades{{QStringLiteral("Polegadas"), QStringLiteral("pol"), 72},
                                         {QStringLiteral("Centímetros"), QStringLiteral("cm"), 28.3464567},
                                         {QStringLiteral("Milímetros"), QStringLiteral("mm"), 2.83464567},
                                         {QStringLiteral("Pontos"), QStringLiteral("pt"), 1},
                                         {QStringLiteral("Pixels"), QStringLiteral("px"), 12}};
    return unidades;
}

const Unidade &UnidadePorNome(const QString &nome)
{
    for (const Unidade &u : Unidades())
        if (u.Nome == nome)
            return u;
    throw AppError(QStringLiteral("Unidade de medida inválida"));
}

QString Exibir(int pontos, const Unidade &unidade)
{
    // The factor is a double, so the fraction survives: 36 points in cm give 36 / 28.3464567 =
    // 1.27, which neither test below accepts, hence two decimals.
    const double valor = pontos / unidade.Pontos;
    int casas = 2;
    if (std::abs(valor - std::round(valor)) < 0.005)
        casas = 0;
    else if (std::abs(valor * 10 - std::round(valor * 10)) < 0.05)
        casas = 1;
    return BrFormat::number(valor, casas, false) + QLatin1Char(' ') + unidade.Abreviacao;
}

int Ler(const QString &texto, const Unidade &unidade)
{
    QString numero = texto.trimmed();
    const Unidade *u = &unidade;
    // The first abbreviation found at the end overrides the unit passed in: with cm as the current
    // unit, "1pol" gives 1 * 72 = 72 points.
    for (const Unidade &candidata : Unidades())
        if (numero.endsWith(candidata.Abreviacao, Qt::CaseInsensitive)) {
            u = &candidata;
            numero.chop(candidata.Abreviacao.size());
            break;
        }
    const auto valor = BrFormat::parseNumber(numero.trimmed());
    if (!valor)
        throw AppError(QStringLiteral("Esta não é uma tabulação válida."));
    return int(std::lround(*valor * u->Pontos));
}

void Lista::Definir(QList<TTabObj> itens)
{
    m_itens = std::move(itens);
    // Stops at equal positions are all kept, in the order given; Novo later updates just the first
    // of them.
    std::stable_sort(m_itens.begin(), m_itens.end(), [](const TTabObj &a, const TTabObj &b) { return a.Posicao < b.Posicao; });
}

int Lista::Novo(int posicao, Alinhamento alinhamento, Guia guia)
{
    const auto it = std::lower_bound(m_itens.begin(), m_itens.end(), posicao,
                                     [](const TTabObj &t, int p) { return t.Posicao < p; });
    const int indice = int(it - m_itens.begin());
    if (it != m_itens.end() && it->Posicao == posicao) {
        it->Alinhamento = alinhamento;
        it->Guia = guia;
        return indice;
    }
    m_itens.insert(indice, {posicao, alinhamento, guia});
    return indice;
}

int Lista::Excluir(int indice)
{
    // An index out of range removes nothing and selects the last stop.
    if (indice < 0 || indice >= m_itens.size())
        return m_itens.isEmpty() ? -1 : int(m_itens.size()) - 1;
    m_itens.removeAt(indice);
    if (m_itens.isEmpty())
        return -1;
    return std::min(indice, int(m_itens.size()) - 1);
}

} // namespace Tabulacao

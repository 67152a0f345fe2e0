/*
 * Holds the fixed lists of texts a sale stores and translates between a text, its list position
 * and, for intervals, a number of months. Each list is built on first use and then shared by
 * reference. The positions have to agree with the enums in the header, because the rules branch on
 * them: an entry inserted in the middle would shift the meaning of those after it, and a reworded
 * one would make stored texts unknown.
 */
#include "client/sales/financiamento/ModosVenda.h"

#include <array>

namespace ModosVenda {

namespace {

// The match is exact, case and accents included. A text not found gives 0 instead of -1, so
// callers cannot tell it from the first entry.
int indice(const QStringList &lista, const QString &texto)
{
    const int i = int(lista.indexOf(texto));
    return i < 0 ? 0 : i;
}

// One row ties together the text in the list, the word used in a clause and the months, so the
// lookups below cannot drift apart.
struct Intervalo {
    const char *texto;
    const char *palavra;
    int meses;
};
const std::array<Intervalo, 5> Tabela{{{"Única", "única", 0},
                                       {"Mensal", "mensais", 1},
                                       {"Trimestral", "trimestrais", 3},
                                       {"Semestral", "semestrais", 6},
                                       {"Anual", "anuais", 12}}};

} // namespace

const QStringList &ModosFinanciamento()
{
    static const QStringList t{QStringLiteral("(Nenhum)"),           QStringLiteral("Tabela torvanell"),
                               QStringLiteral("Tabela juros compostos"), QStringLiteral("Série postecipada"),
                               QStringLiteral("Tabela personalizada"), QStringLiteral("Tabela juros acumulativos")};
    return t;
}

int ModoFinanciamentoIndice(const QString &texto)
{
    return indice(ModosFinanciamento(), texto);
}

bool ModoPadrao(int modo)
{
    // Personalizada is 4, between two formula modes, so a plain range test would not do.
    return modo == Torvanell || modo == JurosCompostos || modo == SeriePostecipada || modo == JurosAcumulativos;
}

const QStringList &ModosRepasse()
{
    static const QStringList t{QStringLiteral("(Escolha o modo do repasse da venda)"), QStringLiteral("Receber somente comissão"),
                               QStringLiteral("Imóvel próprio, não repassar"), QStringLiteral("Venda administrada pela imobiliária")};
    return t;
}

int ModoRepasseIndice(const QString &texto)
{
    return indice(ModosRepasse(), texto);
}

const QStringList &BasesCalculo()
{
    static const QStringList t{QStringLiteral("(Nenhum)"),
                               QStringLiteral("Price"),
                               QStringLiteral("Price (à aplicar)"),
                               QStringLiteral("Juros compostos"),
                               QStringLiteral("Juros compostos (à aplicar)"),
                               QStringLiteral("Juros compostos + índice (à aplicar)"),
                               QStringLiteral("SAC (Saldo Devedor)")};
    return t;
}

int BaseCalculoIndice(const QString &texto)
{
    return indice(BasesCalculo(), texto);
}

const QStringList &Intervalos()
{
    // Built from Tabela, whose row order is therefore the order of the list. The texts are decoded
    // as UTF-8 for the accent in "Única".
    static const QStringList t = [] {
        QStringList l;
        for (const Intervalo &i : Tabela)
            l.append(QString::fromUtf8(i.texto));
        return l;
    }();
    return t;
}

// An unknown text gives 0, the same answer as "Única".
int IntervaloMeses(const QString &texto)
{
    for (const Intervalo &i : Tabela)
        if (texto == QString::fromUtf8(i.texto))
            return i.meses;
    return 0;
}

// Needs an exact number of months: 3 gives "Trimestral", while 2 has no entry and gives an empty
// text.
QString IntervaloTexto(int meses)
{
    for (const Intervalo &i : Tabela)
        if (i.meses == meses)
            return QString::fromUtf8(i.texto);
    return {};
}

QString IntervaloPalavra(int meses)
{
    for (const Intervalo &i : Tabela)
        if (i.meses == meses)
            return QString::fromUtf8(i.palavra);
    return {};
}

const QStringList &ColaboradorTipos()
{
    // The first three positions are the kinds ComissaoCalcular accepts for its default
    // percentages, and Incluir takes position 0 for a new row.
    static const QStringList t{QStringLiteral("Corretor"), QStringLiteral("Captador"), QStringLiteral("Indicador"), QStringLiteral("Gerente")};
    return t;
}

} // namespace ModosVenda

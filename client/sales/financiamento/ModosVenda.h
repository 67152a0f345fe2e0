#pragma once

#include <QString>
#include <QStringList>

// The lists a sale stores as their display texts: financing modes, payout modes, the calculation
// bases of custom tables and their intervals. The rules branch on the position in the list.
namespace ModosVenda {

enum ModoFinanciamento {
    Nenhum = 0,            // "(Nenhum)": no financing
    Torvanell = 1,         // flat interest on the whole balance
    JurosCompostos = 2,    // compound interest spread evenly
    SeriePostecipada = 3,  // constant instalment paid at period end
    Personalizada = 4,     // custom tables
    JurosAcumulativos = 5, // one rate step more per instalment
};
const QStringList &ModosFinanciamento();
// The position of a stored text; an empty or unknown text is "(Nenhum)".
int ModoFinanciamentoIndice(const QString &texto);
// Modes 1, 2, 3 and 5: the balance financed by a formula.
bool ModoPadrao(int modo);

enum ModoRepasse {
    RepasseEscolher = 0, // "(Escolha o modo do repasse da venda)"
    SomenteComissao = 1, // "Receber somente comissão"
    ImovelProprio = 2,   // "Imóvel próprio, não repassar"
    Administrada = 3,    // "Venda administrada pela imobiliária"
};
const QStringList &ModosRepasse();
int ModoRepasseIndice(const QString &texto);

enum BaseCalculo {
    BaseNenhum = 0,
    Price = 1,
    PriceAplicar = 2,
    BaseJurosCompostos = 3,
    JurosCompostosAplicar = 4,
    JurosCompostosIndiceAplicar = 5,
    Sac = 6,
};
const QStringList &BasesCalculo();
int BaseCalculoIndice(const QString &texto);

// "Única" 0, "Mensal" 1, "Trimestral" 3, "Semestral" 6, "Anual" 12.
const QStringList &Intervalos();
int IntervaloMeses(const QString &texto);
QString IntervaloTexto(int meses);
// The interval in a clause: "única", "mensais", "trimestrais", "semestrais", "anuais"; empty for another.
QString IntervaloPalavra(int meses);

// The collaborators of a sale's commissions, in the list's order.
const QStringList &ColaboradorTipos();

} // namespace ModosVenda

#pragma once

#include <QList>
#include <QString>

// The tab stops of a paragraph as the tab dialog edits them: positions in whole points, shown and
// typed in one of five units, kept sorted.
namespace Tabulacao {

struct Unidade {
    QString Nome;
    QString Abreviacao;
    double Pontos; // points per unit
};
// "Polegadas", "Centímetros", "Milímetros", "Pontos", "Pixels" (the last counts 12 points).
const QList<Unidade> &Unidades();
const Unidade &UnidadePorNome(const QString &nome); // AppError "Unidade de medida inválida"

// The position in the unit: no decimals when within 0,005 of a whole number, one when the tenfold
// value is within 0,05 of one, else two; then a blank and the abbreviation ("1,27 cm").
QString Exibir(int pontos, const Unidade &unidade);
// A typed position: trimmed; an abbreviation at its end (any case) names its unit, else `unidade`
// applies; the rest a decimal number in Brazilian form, rounded to whole points. AppError "Esta não é
// uma tabulação válida." for anything else.
int Ler(const QString &texto, const Unidade &unidade);

enum class Alinhamento { Esquerda, Centralizado, Direita, Decimal, Barra };
enum class Guia { Nenhum, Pontos, Hifens, Sublinhado, Igual };

struct TTabObj {
    int Posicao = 0; // points
    Tabulacao::Alinhamento Alinhamento = Tabulacao::Alinhamento::Esquerda;
    Tabulacao::Guia Guia = Tabulacao::Guia::Nenhum;
    bool operator==(const TTabObj &) const = default;
};

class Lista {
public:
    const QList<TTabObj> &Itens() const { return m_itens; }
    void Definir(QList<TTabObj> itens);
    // A stop at that position takes the alignment and leader; else one is inserted in its place.
    // The index of the stop.
    int Novo(int posicao, Alinhamento alinhamento, Guia guia);
    // Removes a stop; the index to select after it (its successor, else the new last; -1 when none).
    int Excluir(int indice);
    void ExcluirTudo() { m_itens.clear(); }

private:
    QList<TTabObj> m_itens;
};

} // namespace Tabulacao

/*
 * Drives everything about a property's land from one text, the shape in TIPOAREA.
 * DisposicaoDaForma says which side edits a form offers and how they are captioned, Calcular
 * rewrites the stored sides and the area by the same shape, and Dimensoes turns the stored sides
 * into text. The three compare the shape text exactly, so they must stay in step with each other
 * and with Formas. A text they do not recognise falls to their last branch, where four sides are
 * kept and the area is typed by hand.
 */
#include "client/property/ImovelTerreno.h"

#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"

#include <optional>

namespace ImovelTerreno {

namespace {

const QString Esquerdo = QStringLiteral("TERRENOLADOESQUERDO");
const QString Direito = QStringLiteral("TERRENOLADODIREITO");
const QString Frente = QStringLiteral("TERRENOFRENTE");
const QString Fundos = QStringLiteral("TERRENOFUNDOS");
const QString Raio = QStringLiteral("TERRENORAIO");
const QString Total = QStringLiteral("TERRENOTOTALM2");

// Keeps a null side apart from a typed 0: the first leaves the area null, the second gives an area
// of 0.
std::optional<double> lado(const ClientDataSet &imovel, const QString &campo)
{
    const QVariant v = imovel.value(campo);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// The area from the sides; null (invalid) when a side it needs is null.
QVariant area(const std::optional<double> &a, const std::optional<double> &b, double (*formula)(double, double))
{
    if (!a || !b)
        return {};
    return formula(*a, *b);
}

// A null side becomes empty text, so Dimensoes leaves a gap in its place instead of writing 0.
QString numero(const ClientDataSet &imovel, const QString &campo)
{
    const QVariant v = imovel.value(campo);
    return v.isValid() && !v.isNull() ? BrFormat::generalNumber(v.toDouble()) : QString();
}

} // namespace

const QStringList &Formas()
{
    // These texts are also the values the branches below compare with. Changing a spelling here
    // alone would send that shape to the typed-area branch, where "(Nenhum)" already goes.
    static const QStringList formas{QStringLiteral("(Nenhum)"), QStringLiteral("Retângulo"), QStringLiteral("Quadrado"),
                                    QStringLiteral("Trapézio"), QStringLiteral("Triângulo"), QStringLiteral("Círculo")};
    return formas;
}

Disposicao DisposicaoDaForma(const QString &forma)
{
    Disposicao d;
    d.legendaEsquerdo = QStringLiteral("Lado Esq.:");
    d.legendaDireito = QStringLiteral("Lado Direito:");
    d.legendaFrente = QStringLiteral("Frente:");
    // A square takes the rectangle's path, so its left and front sides are both typed and nothing
    // here makes them equal.
    if (forma == QStringLiteral("Retângulo") || forma == QLatin1String("Quadrado")) {
        d.direito = d.fundos = false;
    } else if (forma == QStringLiteral("Trapézio")) {
        d.fundos = false;
        d.legendaEsquerdo = QStringLiteral("Base Maior:");
        d.legendaDireito = QStringLiteral("Base Menor:");
        d.legendaFrente = QStringLiteral("Altura:");
    } else if (forma == QStringLiteral("Triângulo")) {
        d.direito = d.fundos = false;
        d.legendaEsquerdo = QStringLiteral("Altura:");
        d.legendaFrente = QStringLiteral("Base:");
    } else if (forma == QStringLiteral("Círculo")) {
        d.esquerdo = d.direito = d.frente = d.fundos = false;
        d.raio = true;
    } else {
        // With no formula to apply, the four sides stay editable and the total is opened for
        // typing.
        d.totalDigitado = true;
    }
    return d;
}

void Calcular(ClientDataSet &imovel)
{
    // Only a browsing record needs edit(); one already being inserted or edited keeps its state.
    if (imovel.state() == ClientDataSet::State::Browse)
        imovel.edit();
    const QString forma = imovel.value(QStringLiteral("TIPOAREA")).toString();
    // The typed sides are read before any branch writes, so the formulas work on what the user
    // entered.
    const auto esquerdo = lado(imovel, Esquerdo), direito = lado(imovel, Direito), frente = lado(imovel, Frente);
    if (forma == QStringLiteral("Retângulo") || forma == QLatin1String("Quadrado")) {
        // Opposite sides are copies: left goes to right and front to back, and a null side is
        // copied as null.
        imovel.setValue(Direito, esquerdo ? QVariant(*esquerdo) : QVariant());
        imovel.setValue(Fundos, frente ? QVariant(*frente) : QVariant());
        imovel.setValue(Raio, 0.0);
        imovel.setValue(Total, area(esquerdo, frente, [](double a, double b) { return a * b; }));
    } else if (forma == QStringLiteral("Trapézio")) {
        imovel.setValue(Fundos, 0.0);
        imovel.setValue(Raio, 0.0);
        // The bases are the left and right sides and the front is the height: bases 12 and 8 with
        // height 5 give 20 / 2 * 5 = 50. One missing base leaves the sum, and so the area, null.
        const std::optional<double> bases = esquerdo && direito ? std::optional<double>(*direito + *esquerdo) : std::nullopt;
        imovel.setValue(Total, area(bases, frente, [](double somaBases, double altura) { return somaBases / 2 * altura; }));
    } else if (forma == QStringLiteral("Triângulo")) {
        imovel.setValue(Direito, 0.0);
        imovel.setValue(Fundos, 0.0);
        imovel.setValue(Raio, 0.0);
        imovel.setValue(Total, area(esquerdo, frente, [](double altura, double base) { return altura * base / 2; }));
    } else if (forma == QStringLiteral("Círculo")) {
        for (const QString &campo : {Esquerdo, Direito, Frente, Fundos})
            imovel.setValue(campo, 0.0);
        // The radius is passed twice because area() takes two operands; the formula ignores the
        // second. A radius of 10 gives 314.16.
        const auto raio = lado(imovel, Raio);
        imovel.setValue(Total, area(raio, raio, [](double r, double) { return 3.1416 * r * r; }));
    } else {
        // The total is left untouched here, since it was typed and not derived.
        imovel.setValue(Raio, 0.0);
    }
}

QString Dimensoes(const ClientDataSet &imovel)
{
    const QString forma = imovel.value(QStringLiteral("TIPOAREA")).toString();
    const QString frente = numero(imovel, Frente), esquerdo = numero(imovel, Esquerdo), direito = numero(imovel, Direito);
    if (forma == QStringLiteral("Retângulo") || forma == QLatin1String("Quadrado") || forma == QStringLiteral("Triângulo"))
        return QStringLiteral("(%1 x %2)").arg(frente, esquerdo);
    if (forma == QStringLiteral("Trapézio"))
        return QStringLiteral("(%1 x %2 x %3)").arg(frente, esquerdo, direito);
    if (forma == QStringLiteral("Círculo"))
        return QStringLiteral("(%1)").arg(numero(imovel, Raio));
    return QStringLiteral("(%1 x %2 x %3 x %4)").arg(frente, esquerdo, direito, numero(imovel, Fundos));
}

} // namespace ImovelTerreno

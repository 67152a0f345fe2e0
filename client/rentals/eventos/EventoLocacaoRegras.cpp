/*
 * Works out, with no window involved, what is locked in an event type and what its batch change
 * shows and sends. LoteLer turns the server's reply into a Lote case and LoteTexto gives the
 * prompt for it. PorcentagemDe and NovoValorDe convert between amount and percentage, and Fator
 * turns the percentage into the multiplier. No state is kept between calls.
 */
#include "client/rentals/eventos/EventoLocacaoRegras.h"

#include "common/Numeros.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace EventoLocacaoRegras {

const QString AvisoEmUso = QStringLiteral("As opções de 'Modo do evento' e 'Pagamento administrado' estão \r\ndesabilitadas, pois, este evento "
                                          "está em uso no aluguel e/ou repasse.");

bool Padrao(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return false;
    const int n = id.toInt();
    return n >= 1 && n <= 100;
}

Travas TravasDe(const QVariant &id, bool emUso)
{
    Travas t;
    t.cadastro = !Padrao(id);
    t.modos = !emUso;
    t.aviso = emUso;
    return t;
}

LoteSituacao LoteLer(const QString &json)
{
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    LoteSituacao s;
    const int quantidade = o.value(QStringLiteral("Quantidade")).toVariant().toInt();
    // A reply that does not parse gives an empty object, so the count is 0 and the case is Nenhum.
    s.tipo = quantidade <= 0 ? Lote::Nenhum : quantidade == 1 ? Lote::Um : Lote::Varios;
    if (s.tipo == Lote::Um)
        s.valor = Currency::fromBrText(o.value(QStringLiteral("ValorParcela")).toVariant().toString()).value_or(Currency());
    return s;
}

QString LoteTexto(Lote tipo)
{
    switch (tipo) {
    case Lote::Um:
        return QStringLiteral("Digite o novo valor deste evento, ou insira a porcentagem.");
    case Lote::Varios:
        return QStringLiteral("Foram encontrados valores diferentes para o evento, nos aluguéis/repasse, e o cálculo será efetuado sobre os "
                              "valores já lançados. Insira o percentual.");
    case Lote::Nenhum:
        break;
    }
    return QStringLiteral("Não há lançamentos, no financeiro, para este evento.");
}

double PorcentagemDe(Currency valor, Currency novo)
{
    if (valor.isZero())
        return 0;
    // From 150 to 165 the ratio is 1.1, which gives 10; from 150 to 135 it gives -10.
    return Arredondar(4, (novo.ratio(valor) - 1) * 100);
}

Currency NovoValorDe(Currency valor, double porcentagem)
{
    return (valor + valor * (porcentagem / 100)).roundedToCents();
}

QString Fator(double porcentagem)
{
    // With six fixed decimals the pattern strips zeros only after the point: 10 percent gives
    // 1.100000, then 1.1, and 0 percent gives 1.
    return QString::number(Arredondar(6, porcentagem / 100 + 1), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace EventoLocacaoRegras

/*
 * Parses a readjustment factor into an exact decimal, checking its written form before converting,
 * so that what reaches the arithmetic is a plain number with a point.
 */
#include "server/services/finance/Fator.h"

#include "platform/core/Errors.h"

#include <QRegularExpression>

namespace {

constexpr int CasasMaximas = 9;

} // namespace

Fator Fator::Ler(const QString &texto, const QString &nome)
{
    const QString t = texto.trimmed();
    if (t.contains(u','))
        throw AppError(QStringLiteral("O fator %1 \"%2\" deve ser escrito com ponto decimal, não vírgula.").arg(nome, texto));
    // One or two whole digits are required: "1.01" and "99.5" pass, while ".5", "1.", "-1" and
    // "100" are refused.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,2}(?:\\.[0-9]{1,%1})?$").arg(CasasMaximas));
    const std::optional<DecimalExato> valor = forma.match(t).hasMatch() ? DecimalExato::deTexto(t) : std::nullopt;
    if (!valor)
        throw AppError(QStringLiteral("O fator %1 \"%2\" não é um número válido (de 0 a 99, até %3 casas decimais).")
                           .arg(nome, texto)
                           .arg(CasasMaximas));
    return Fator(*valor);
}

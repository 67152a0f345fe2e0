/*
 * Decides reservation questions from values passed in, with no state and no window or data set.
 * The checks return an empty string for "go ahead" and otherwise the text of the refusal. For a
 * conclusion, NegocioDe picks the path by the interest, then ConclusaoVerificar and
 * ImovelVerificar test the reservation and the property against it.
 */
#include "client/property/registros/ReservaRegras.h"

namespace ReservaRegras {

QString Status(const QDate &validade, const QDate &hoje)
{
    // The validity day itself still counts: valid until 10 May is "Ativa" on 10 May and "Expirada"
    // on the 11th. A missing date is "Expirada".
    return validade.isValid() && validade >= hoje ? QStringLiteral("Ativa") : QStringLiteral("Expirada");
}

bool Listada(const QString &filtro, const QDate &validade, const QDate &hoje)
{
    if (filtro == Ativas)
        return validade.isValid() && validade >= hoje;
    if (filtro == Expiradas)
        return validade.isValid() && validade < hoje;
    // "(Todas Reservas)" and any unknown text list everything, including reservations without a
    // validity, which the two filters above leave out.
    return true;
}

QString GravacaoVerificar(const Reserva &reserva)
{
    // An id of 0 or one that does not convert to a number counts as missing, like null.
    const auto vazio = [](const QVariant &v) { return !v.isValid() || v.isNull() || v.toInt() == 0; };
    if (vazio(reserva.imovelId))
        return QStringLiteral("Para efetuar uma reserva, é necessário localizar um imóvel.");
    if (vazio(reserva.inquilinoCompradorId) && vazio(reserva.preCadastroId))
        return QStringLiteral("Para efetuar uma reserva, é necessário localizar um proponente.");
    if (reserva.interesse.trimmed().isEmpty())
        return QStringLiteral("Para efetuar uma reserva, é necessário escolher um tipo de interesse.");
    return {};
}

QString StatusAposGravar(const QString &interesse, const QString &statusAtual)
{
    return interesse == QLatin1String("Temporada") ? statusAtual : QStringLiteral("Reservado");
}

QString StatusAposExcluir(const QString &statusAtual, int outrasReservas)
{
    // The count must leave out the reservation being deleted.
    return statusAtual == QLatin1String("Reservado") && outrasReservas == 0 ? QStringLiteral("Disponível") : statusAtual;
}

Negocio NegocioDe(const QString &interesse)
{
    return interesse == QLatin1String("Alugar") ? Negocio::Locacao : Negocio::Venda;
}

QString ConclusaoVerificar(Negocio negocio, const QString &interesse)
{
    if (negocio == Negocio::Locacao && interesse != QLatin1String("Alugar"))
        return QStringLiteral("Esta reserva está cadastrada apenas para Venda.");
    if (negocio == Negocio::Venda && interesse != QLatin1String("Comprar"))
        return QStringLiteral("Esta reserva está cadastrada apenas para Locação.");
    return {};
}

QString ImovelVerificar(Negocio negocio, const QString &oferecido)
{
    if (oferecido.trimmed() == QStringLiteral("Não"))
        return negocio == Negocio::Locacao ? QStringLiteral("Este imóvel não está cadastrado para Locação.")
                                           : QStringLiteral("Este imóvel não está cadastrado para Venda.");
    return {};
}

} // namespace ReservaRegras

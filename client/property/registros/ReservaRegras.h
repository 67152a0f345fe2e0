#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The reservations' rules without a window: the status a validity shows, the list's filter, the
// checks of a save, and what a conclusion needs of the reservation and its property.
namespace ReservaRegras {

inline const QString Todas = QStringLiteral("(Todas Reservas)");
inline const QString Ativas = QStringLiteral("Ativas");
inline const QString Expiradas = QStringLiteral("Expiradas");

// "Ativa" when valid today or later, "Expirada" otherwise.
QString Status(const QDate &validade, const QDate &hoje);
// Whether a reservation of that validity is listed under the filter's item.
bool Listada(const QString &filtro, const QDate &validade, const QDate &hoje);

struct Reserva {
    QVariant imovelId;
    QVariant inquilinoCompradorId;
    QVariant preCadastroId;
    QString interesse;
};
// Empty when the reservation may be saved, else the reason.
QString GravacaoVerificar(const Reserva &reserva);
// The property's status after saving: "Reservado", but a holiday let keeps the status it has.
QString StatusAposGravar(const QString &interesse, const QString &statusAtual);
// The property's status after deleting one of its reservations: "Disponível" only for a property
// "Reservado" no other reservation holds any longer; anything else stays as it is.
QString StatusAposExcluir(const QString &statusAtual, int outrasReservas);

enum class Negocio { Locacao, Venda };
// The path a conclusion takes by the interest shown.
Negocio NegocioDe(const QString &interesse);
// Empty when the reservation may be concluded on that path, else the reason.
QString ConclusaoVerificar(Negocio negocio, const QString &interesse);
// Empty when the property is offered for the business (LOCACAO or VENDA "Sim"), else the reason.
QString ImovelVerificar(Negocio negocio, const QString &oferecido);

} // namespace ReservaRegras

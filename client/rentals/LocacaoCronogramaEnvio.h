#pragma once

#include "client/rentals/CronogramaLocacao.h"

#include <QHash>
#include <functional>

class TSM;

// Sends a generated rental schedule to the server, inside the caller's server transaction: every
// document takes its id from the server as it is sent, then its instalments follow. Events and
// withholding go to the event adder and the withholding component of the finance library through
// the two functions given; a schedule that needs one the caller has not given is refused before
// anything is sent.
class LocacaoCronogramaEnvio {
public:
    using EventoLancar = std::function<void(const EventoPedido &)>;
    using ImpostoLancar = std::function<void(const ImpostoPedido &)>;

    LocacaoCronogramaEnvio(TSM &sm, EventoLancar evento = {}, ImpostoLancar imposto = {});

    void Enviar(const CronogramaGerado &cronograma);

    // How many documents of each table Enviar may make (an event or a withholding that its mode
    // skips makes none), for drawing their ids at once (IdsReservados).
    static QHash<QString, int> IdsNecessarios(const CronogramaGerado &cronograma);

    // Called before each document, instalment and posting is sent, with its name ("aluguel",
    // "aluguel 3", "repasse 61", "evento 12", "imposto", "seguradora", "beneficiario", "deposito").
    std::function<void(const QString &ponto)> Passo;

private:
    qint32 ReceberEnviar(const ContaReceberGerada &conta, const QString &ponto);
    qint32 PagarEnviar(const ContaPagarGerada &conta, const QString &ponto, bool seguro = false);
    void passo(const QString &ponto) const;

    TSM &m_sm;
    EventoLancar m_evento;
    ImpostoLancar m_imposto;
};

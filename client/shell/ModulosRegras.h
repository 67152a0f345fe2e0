#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class ClientDataSet;

// The rules the client data modules apply to the rows the forms show, without the forms.

// A lead field's text while the lead search may show partner agencies' leads. redeSelecionada:
// the search has a partner network selected; exibe: whether the row's partner shares its leads'
// data (nullopt for a partner the list does not know; it may also throw). Any error gives "Erro".
QString PreCadastroTexto(const QString &texto, bool redeSelecionada, const std::function<std::optional<bool>()> &exibe);

// The address of a property row in the property search: a partner's row by the partner's choice
// ("Não informado" when it hides addresses); with the agency's "captured only" switch, the user's
// own captures only (captador answers whether the user captured the row's property). "Erro" on
// any error.
QString ImovelEnderecoTexto(const QString &texto, bool redeSelecionada, const std::function<std::optional<bool>()> &exibe,
                            bool somenteCaptados, const std::function<bool()> &captador);

// The property detail of a payable or receivable: shown only for an owner's document that belongs
// to no rental and no sale.
bool DetalhesPainelExibir(const QVariant &locacaoId, const QVariant &vendaId, const QVariant &proprietarioId);
// The caption of the property's address in that panel: its first 20 characters and "...", or
// "(Nenhum)" without an address.
QString EnderecoLegenda(const QString &enderecoCompleto);

// Copies the rows of a server method's table into data set: the table's columns become its fields
// (a field already at a column's position must have the column's name: AppError otherwise, and the
// data set stays closed); a cell that does not fit its field becomes null, with a line in the log,
// and the rest of the row is kept.
void DBXReaderCopiar(const DataPacket &leitor, ClientDataSet &dataSet);

// Detaches a data set from its provider: an empty local table with the same fields (one never
// opened, without fields, is left closed).
void DataSetDesconectarDoServidor(ClientDataSet &dataSet);

// A refresh run once, a while after the last of a series of requests (a contract list's panel, 500
// ms after the cursor stops). The timer is given so that tests drive it.
class AtualizacaoAdiada {
public:
    struct Temporizador {
        std::function<void(int ms)> iniciar; // (re)starts; a running one starts over
        std::function<void()> parar;
    };
    AtualizacaoAdiada(int intervaloMs, Temporizador temporizador, std::function<void()> atualizar);

    // Another move: the refresh waits intervaloMs from now.
    void Solicitar();
    // The timer fired: one refresh, and the timer stops.
    void Disparou();

private:
    int m_intervalo;
    Temporizador m_temporizador;
    std::function<void()> m_atualizar;
};

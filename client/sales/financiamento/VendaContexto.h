#pragma once

#include "client/sales/financiamento/TabelaSAC.h"
#include "client/sales/financiamento/VendaTransferencia.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class ClientDataSet;

// What the rules of a sale being made work on: the sale's record and child rows, the lists they
// read, the wizard's state (the SAC schedule of the custom tables, the transfer it serves, whether
// instalments of the sale are settled already) and the few services they need. The wizard fills it
// from the client's data modules (VendaContextoModulos); tests fill it with tables of their own.
struct VendaContexto {
    ClientDataSet *venda = nullptr;         // the sale (cdsVenda)
    ClientDataSet *imovel = nullptr;        // the property sold (cdsVendaImovel)
    ClientDataSet *proprietarios = nullptr; // the property's owners (cdsVendaProprietario)
    ClientDataSet *compradores = nullptr;   // cdsVendaComprador
    ClientDataSet *avalistas = nullptr;     // cdsVendaAvalista
    ClientDataSet *contas = nullptr;        // the owners' payout accounts (cdsVendaProprietarioContaBancaria)
    ClientDataSet *comissoes = nullptr;     // cdsVendaComissao
    ClientDataSet *parcelamentos = nullptr; // the custom tables (cdsVendaParcelamento)
    ClientDataSet *configuracoes = nullptr; // the settings row
    ClientDataSet *corretores = nullptr;    // the brokers with their default percentages
    ClientDataSet *planos = nullptr;        // the preset instalment plans for sales
    ClientDataSet *indices = nullptr;       // the price indexes (ID, NOMEABREVIADO, DIAPUBLICACAO)

    // Closes a child data set and opens it again for that parameter's value (the provider's rows).
    std::function<void(ClientDataSet &dataSet, const QString &parametro, const QVariant &valor)> Reabrir;
    // The next id of a table, from the server.
    std::function<qint32(const QString &tabela)> ObterId;
    // Where a refused value is typed again: the field's control gets the focus.
    std::function<void(const QString &campo)> Focar;

    TTabelaSAC Sac; // the wizard's schedule of the SAC tables
    std::optional<VendaTransferencia> Transferencia;
    bool ExisteParcelasQuitadas = false;

    ClientDataSet &Venda() const { return *venda; }
    ClientDataSet &Parcelamentos() const { return *parcelamentos; }
    ClientDataSet &Comissoes() const { return *comissoes; }
    // The settings row's field; null without a row.
    QVariant Configuracao(const QString &campo) const;
    // A sale not stored yet (no ID).
    bool VendaNova() const;
    qint32 VendaId() const;
    // Focus on the field's control (when there is a Focar), a message, and the action ends.
    [[noreturn]] void Recusar(const QString &mensagem, const QString &campo = {}) const;
};

// The message of an empty or invalid field: "O valor '<valor>' inserido no campo '<campo>' não é
// válido!\r\nValor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...".
QString CampoInvalidoMensagem(const QString &campo, const QString &valor = {});

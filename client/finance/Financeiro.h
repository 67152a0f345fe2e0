#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/ValueCodec.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QString>
#include <functional>

class ClientDataSet;

// What the receivable and payable controller and the cash flow share: the session they reach the
// server through, the screen they serve, the settings row and the bank accounts the user may settle
// into (ID, CONTA, DATAABERTURA, SALDO, INATIVO, FLUXOCAIXA).
class TFinanceiro {
public:
    explicit TFinanceiro(RemoteConnection &conexao) : m_conexao(conexao) {}
    virtual ~TFinanceiro() = default;
    TFinanceiro(const TFinanceiro &) = delete;
    TFinanceiro &operator=(const TFinanceiro &) = delete;

    RemoteConnection &Conexao() const { return m_conexao; }

    QString Tela;                                  // the screen's name ("Contas a Receber" ...)
    ClientDataSet *DataSetContaBaixa = nullptr;    // the active bank accounts
    ClientDataSet *DataSetConfiguracoes = nullptr; // the settings row (ESTORNARLIMPARCAMPO ...); optional
    // The form's permission gate and usage log (its TUtils), optional: the gate answers whether the
    // occurrence ("Consulta", "Alteração", "Exclusão", "Sair") may go on.
    std::function<bool(const QString &Ocorrencia)> VerificaPermissao;
    std::function<void(const QString &Ocorrencia)> LogUsuario;

protected:
    // A server method by name, inputs in order; its result (undefined for a method without one).
    template <class... In>
    QCborValue Chamar(const QString &metodo, const In &...entradas) const
    {
        const QCborArray saidas = m_conexao.callWith(metodo, entradas...);
        return saidas.isEmpty() ? QCborValue() : saidas.last();
    }
    // The same for methods that answer an amount as pt_BR text ("1234,5"; "0").
    template <class... In>
    Currency ValorChamar(const QString &metodo, const In &...entradas) const
    {
        return ValorServidor(Chamar(metodo, entradas...).toString());
    }
    static Currency ValorServidor(const QString &texto);
    // The gate's answer (true without a gate); a refusal ends the action when exigir.
    bool Permitido(const QString &ocorrencia, bool exigir = true) const;
    void Registrar(const QString &ocorrencia) const;
    // A setting's text; empty without a settings row.
    QString Configuracao(const QString &campo) const;

private:
    RemoteConnection &m_conexao;
};

// An amount a server method answers as pt_BR text ("1234,5"; "0"); AppError for anything else.
Currency ValorServidorLer(const QString &texto);
// The person key column a row of documents names: the first of the six person keys it fills
// ("INQUILINOCOMPRADOR_ID" ...); "" when it fills none.
QString PessoaChaveCampo(const ClientDataSet &dataSet);
// A money cell of a data set; 0 when null.
Currency CampoValor(const ClientDataSet &dataSet, const QString &campo);
// Money as the labels show it: "1.234,56".
QString ValorExibir(Currency valor);

#pragma once

#include "client/search/PesquisaPadraoEscolhido.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class ClientDataSet;
class ModulosCliente;
class TSM;

// The person a pick chose: the search result's current row.
struct PesquisaPadraoPessoa {
    qint32 Id = 0;
    QString TipoCadastro; // "proprietarios" ...
    QString NomeRazao;
    QString Codigo;
    bool Inativo = false;
};

// The data part of a pick, by the search's mode: what it writes into the data modules (a new
// payable or receivable of the person, the composer's person, the relationship centre's person,
// a register reopened on the person, owner shares, a beneficiary, an insurance row, the parties of
// a rental or sale, the reservation's proponent or broker, the declaration's accountant). A refusal
// shows its message (information box) and ends the pick with SilentAbort, leaving the data as they
// were. The answer is what the caller's screen is handed next.
class PesquisaPadraoEscolha {
public:
    // The search's conditions on the owners, for the owner register reopened with them.
    struct FiltroProprietarios {
        QString condicoes;      // without "WHERE"
        QVariantMap parametros; // their bound values
    };

    PesquisaPadraoEscolha(TSM &sm, ModulosCliente &modulos);

    PesquisaPadraoEscolhido Executar(const QString &tela, const PesquisaPadraoPessoa &pessoa,
                                     const FiltroProprietarios &filtro = {});
    // The data set a mode writes into when the caller's screen holds it (the owner change of the
    // rental administration); otherwise the mode's data set of the data modules.
    void DestinoDefinir(ClientDataSet *destino) { m_destino = destino; }

    // The share of an owner typed in the prompt: the value, or nothing when the row is to be
    // cancelled (an empty answer or Cancel: silently; no number, above 100 or negative: with
    // "Insira uma Porcentagem Válida!").
    struct Participacao {
        bool valida = false;
        double valor = 0;
        QString mensagem;
    };
    static Participacao ParticipacaoLer(const std::optional<QString> &resposta);

private:
    void contaNova(const PesquisaPadraoPessoa &pessoa, bool pagar);
    void email(const PesquisaPadraoPessoa &pessoa);
    void centralRelacionamento(const PesquisaPadraoPessoa &pessoa);
    void proprietarioLocalizar(const PesquisaPadraoPessoa &pessoa, const FiltroProprietarios &filtro);
    void cadastroLocalizar(const QString &tela, const PesquisaPadraoPessoa &pessoa);
    void proprietarioParticipacao(const QString &tela, const PesquisaPadraoPessoa &pessoa);
    void beneficiario(const PesquisaPadraoPessoa &pessoa);
    QStringList seguro(const QString &tela, const PesquisaPadraoPessoa &pessoa);
    void parte(const QString &tela, const PesquisaPadraoPessoa &pessoa);
    void proponente(const PesquisaPadraoPessoa &pessoa);
    void reservaCorretor(const PesquisaPadraoPessoa &pessoa);
    void contador(const PesquisaPadraoPessoa &pessoa);

    // The share asked of the user into the new row; the row is cancelled when it is refused.
    void participacaoPerguntar(ClientDataSet &destino);
    qint32 idObter(const QString &tabela);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    ClientDataSet *m_destino = nullptr;
};

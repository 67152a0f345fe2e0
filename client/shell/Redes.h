#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TSM;

// One member agency of a partner network, with what it lets the other members see.
struct TRedeParceiro {
    qint32 Id = 0;
    QString Conta; // its account (its logo's path)
    QString Email;
    QString NomeRazao;
    QString Telefone;
    bool ImovelEnderecoExibir = false;
    bool PreCadastroDadosExibir = false;
    bool ProprietarioDadosExibir = false;
};

// One partner network and its members by id.
class TRede {
public:
    qint32 Id = 0;
    QString Nome; // the name every network server method takes
    QString Conta;
    QString Dominio;
    QString Email;

    // A new, empty member stored under the id (the caller fills it); one already there is replaced.
    TRedeParceiro &AddParceiro(qint32 ParceiroId);
    int CountParceiros() const { return int(m_parceiros.size()); }
    // The member of that id; for 0 a member named "Imóvel Neutro" that shows everything (a property
    // of no member). AppError for an id the network does not hold.
    TRedeParceiro GetParceiro(qint32 ParceiroId) const;

private:
    QHash<qint32, TRedeParceiro> m_parceiros;
};

// The account's partner networks by name, in the order they were added; the main window fills them
// at its first show in cloud mode and keeps them for the run. The user takes part in a network when
// there is at least one.
class TRedes {
public:
    TRede &Add(qint32 RedeId, const QString &RedeNome, const QString &Conta);
    int Count() const { return int(m_redes.size()); }
    bool UsuarioParticipante() const { return Count() > 0; }
    // AppError "Nenhuma rede selecionada" for an empty name, another for a name not held.
    TRede &GetRede(const QString &RedeNome) const;
    // Every network's name, joined by ";".
    QString GetTodasRedes() const;
    void Limpar();

private:
    std::vector<std::unique_ptr<TRede>> m_redes;
};

// The account's networks of the run (the main window's).
TRedes &RedesConta();

// The networks of the cloud account from the server: each network with its account, domain and
// e-mail, and its members with their settings. Any failure shows the message about the network's
// partners and keeps what was loaded.
void RedesCarregar(TSM &sm, TRedes &redes, const QString &conta);
// The members of one network.
void RedeParceirosCarregar(TSM &sm, TRede &rede);

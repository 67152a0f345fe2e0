#pragma once

#include "client/property/ImovelVisoes.h"

#include <QObject>
#include <QVariantList>

class ModulosCliente;
class QFrame;
class QLabel;
class QToolButton;
class TfrmImovel;
class TfrmRedeParceiro;
class TSM;

// The restricted views on the property form: a partner network's property (read from the network,
// read-only, with the partner's card) and, for a freelance broker, another broker's listing (read-only,
// address and owners hidden unless his, the lister's contact shown). Decided by ImovelVisoes after
// every opening, move and new record; the locks are undone only by this class.
class ImovelPaginaVisoes : public QObject {
    Q_OBJECT
public:
    ImovelPaginaVisoes(TfrmImovel &form, TSM &sm, ModulosCliente &modulos);
    ~ImovelPaginaVisoes() override;

    // Decides and applies the view of the shown property.
    void VerificaEnderecoOcultar();
    // The record's buttons and pages: each button takes its picture (print, notes, clone, delete,
    // save, contracts, unavailability, condominium, visit, features; with novoEmail new and e-mail).
    void BloquearControles(const QVariantList &imagens, bool novoEmail, bool habilitado);
    // The property of that id as the network holds it (the search has read its row): owners and
    // brokers through the network, then the network's view.
    void AbrirImovelRede(const QString &rede, qint32 id);
    // Back to the agency's own data (a new record): providers, network and icon.
    void RedeRestaurar();
    void ParceriaPropostaEnviar();
    void InativacaoSolicitar();

    bool ImovelDaRede() const { return m_daRede; }
    const QString &Rede() const { return m_rede; }
    const ImovelVisoes::Visao &Visao() const { return m_visao; }
    QLabel &PainelProprietarios() const { return *m_painelProprietarios; }
    QFrame &RotulosCaptador() const { return *m_rotulos; }
    QToolButton &IconeParceiro() const { return *m_icone; }
    TfrmRedeParceiro *Parceiro() const { return m_parceiro; }
    // The partner's logo fetched for the card (tests run without the maker's host).
    static inline bool LogotipoBuscar = true;

private:
    void aplicar();
    void travar(bool travar);
    void rotulosPreencher();
    void parceiroExibir();
    void redeDataSetAbrir(const char *dataSet, const char *provedor, const QString &sql);
    ImovelVisoes::Remetente remetente() const;
    QString aplicacao() const;
    qint32 corretorId() const;

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    bool m_daRede = false;
    QString m_rede;
    bool m_travado = false;
    ImovelVisoes::Visao m_visao;
    ImovelVisoes::Captador m_captador;
    QLabel *m_painelProprietarios = nullptr;
    QFrame *m_rotulos = nullptr;
    QLabel *m_rotuloNome = nullptr, *m_rotuloEmail = nullptr, *m_rotuloTelefone = nullptr;
    QToolButton *m_icone = nullptr;
    TfrmRedeParceiro *m_parceiro = nullptr;
};

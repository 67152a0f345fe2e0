#pragma once

#include "client/people/CorretorFoto.h"
#include "client/people/RegistroPessoa.h"

#include <memory>

class QMenu;

namespace Ui {
class TfrmCorretor;
}

// "Corretor": the agency's brokers and collaborators (always natural persons), with their roles,
// commissions, the queue they stand in, the properties their searches show, two bank accounts and a
// photo. Inactivating a broker offers to hand the broker's property roles and leads to others.
//
// Open operation beside the common ones: "TfrmCorretor.GetFoto"(id).
class TfrmCorretor : public RegistroPessoa {
    Q_OBJECT
public:
    TfrmCorretor(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmCorretor() override;

    Ui::TfrmCorretor &ui() const { return *m_ui; }
    CorretorFoto &foto() { return m_foto; }
    QMenu &menuFoto() const { return *m_menuFoto; }

    // The brokers chosen in the transfer panel (0 until chosen).
    qint32 ChvCorretorCaptacao = 0;
    qint32 ChvCorretorIndicacao = 0;
    qint32 ChvCorretorPlaca = 0;
    qint32 ChvCorretorPreCadastro = 0;

    // The files the photo menu reads and writes; the file dialogs by default.
    std::function<QString()> FotoArquivoEscolher;
    std::function<QString()> FotoArquivoSalvarEscolher;

    void GetFoto(qint32 CorretorId);
    void FotoAlterar();
    void FotoExcluir();
    void FotoSalvar();
    // The transfer panel's "OK": the chosen moves, all in one transaction.
    void TransferirConfirmar();
    void ComissoesEmail();

protected:
    void depoisNovo() override;
    void antesNormalizar() override;
    std::function<void()> passoGravar() override;
    void depoisGravar() override;
    void reabrir() override;
    void depoisExibir() override;
    bool pendente() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void fotoMostrar();
    void InativacaoVerificar();
    void transferenciaMostrar(bool mostrar);

    std::unique_ptr<Ui::TfrmCorretor> m_ui;
    CorretorFoto m_foto;
    QMenu *m_menuFoto = nullptr;
};

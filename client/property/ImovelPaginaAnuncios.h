#pragma once

#include "client/property/ImovelAnuncios.h"

#include <QWidget>
#include <memory>

class ClientDataSet;
class DataBinder;
class ModulosCliente;
class TfrmImovel;
class TSM;

namespace Ui {
class TfrmImovelAnuncios;
}

// "Anúncios": where the property is advertised (a partner network, a portal integration, any other
// channel), edited in a panel over cdsImovelAnuncio; the rows reach the server with the property's save.
class ImovelPaginaAnuncios : public QWidget {
    Q_OBJECT
public:
    ImovelPaginaAnuncios(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~ImovelPaginaAnuncios() override;

    Ui::TfrmImovelAnuncios &ui() const { return *m_ui; }
    // The page shown: the channels and the property's advertisements, when not open yet.
    void Mostrar();
    void Novo();
    void Editar();
    void Confirmar();
    void Cancelar();
    // "Excluir Anúncio": the current advertisement, after the question.
    void Excluir();
    void ExcluirTodos();
    // The channel chosen in the combo: a header selects nothing; the type list follows the channel.
    void VeiculoEscolhido();
    // The entry (ArrayAnuncio) of each combo line.
    const QList<ImovelAnuncios::Linha> &Linhas() const { return m_linhas; }

    // The user's partner networks; unset, the account's (RedesConta).
    static inline std::function<QList<ImovelAnuncios::Rede>()> RedesDoUsuario;

private:
    ClientDataSet &anuncios();
    void listar();
    void tiposListar(const ImovelAnuncios::Entrada &entrada);
    void editando(bool sim);

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovelAnuncios> m_ui;
    std::unique_ptr<DataBinder> m_binder;
    QList<ImovelAnuncios::Linha> m_linhas;
};

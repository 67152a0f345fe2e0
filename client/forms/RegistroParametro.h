#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include <QWidget>
#include <functional>

class ClientDataSet;
class DataGrid;
class ModulosCliente;
class QAbstractButton;
class TSM;

// The small list registers (departments, media channels ...): one data set of a data module edited
// in a grid, the buttons "Novo", "Gravar", "Excluir", "Imprimir" and "Sair", the permission gate,
// the error translator and the record controller in its list family. The form lays itself out in
// Designer and hands its buttons and grid to ligar(); the picker's double click is its own.
class RegistroParametro : public QWidget {
    Q_OBJECT
public:
    struct Definicao {
        QString tela;     // the screen's name in the rights ("Departamentos")
        QString campoLog; // the field that names a row in the usage log
        QString tabela;   // the table new rows take their ids from
        QStringList referenciasNome; // references that keep a row from deletion ...
        QStringList referenciasTela; // ... and the screens that hold them
    };

    RegistroParametro(TSM &sm, ModulosCliente &modulos, ClientDataSet &lista, const Definicao &definicao,
                      QWidget *parent = nullptr);
    ~RegistroParametro() override;

    ClientDataSet &lista() const { return m_lista; }
    TUtils Utils;
    TException Exception;
    TCadastro Cadastro;

    virtual void Novo();
    virtual void Gravar();
    virtual void Excluir();
    virtual void Imprimir();

protected:
    struct Botoes {
        QAbstractButton *novo, *gravar, *excluir, *imprimir, *sair;
    };
    void ligar(const Botoes &botoes, DataGrid &grade);
    // The double click on a row: the picker's work.
    virtual void Selecionar() = 0;
    // Runs a user action with this form's translator in use.
    bool acao(const std::function<void()> &trabalho);
    void closeEvent(QCloseEvent *event) override;

    TSM &m_sm;
    ModulosCliente &m_modulos;

private:
    ClientDataSet &m_lista;
};

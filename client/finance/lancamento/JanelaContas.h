#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/finance/ContaReceberPagar.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class ClientDataSet;
class ModulosCliente;
class QAbstractButton;
class QCloseEvent;
class TSM;

// What every receivable and payable window has: the controller with the window as its view, the
// rights of the window's screen and its error report, actions run through the screen's guard, the
// settings row, and leaving with changes not saved.
class JanelaContas : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    ~JanelaContas() override;

    TContaReceberPagar &Controlador() { return ContaReceberPagar; }

    TException Exception;
    TContaReceberPagar ContaReceberPagar;

protected:
    JanelaContas(TSM &sm, ModulosCliente &modulos, QWidget *parent);

    // Names the screens whose rights the window checks, its own first, and reports its errors on
    // dataSetTela's documents.
    void TelasLigar(TUtils &utilsTela, const QString &tela, ClientDataSet &dataSetTela,
                    std::initializer_list<std::initializer_list<std::pair<TUtils *, const char *>>> outras);
    // The controller on the window's tables and data sets (doc and det are one list in the
    // open-items windows), checking rights and logging on the window's screen.
    void ControladorLigar(const QString &tela, const QString &tabela, const QString &tabelaDet, ClientDataSet &doc, ClientDataSet &det,
                          ClientDataSet &cadastro);
    bool acao(const std::function<void()> &trabalho);
    // A button running a method of the window through the screen's guard.
    void botao(QAbstractButton *b, std::function<void()> trabalho);
    QVariant configuracaoValor(const char *campo) const;
    QString configuracao(const char *campo) const { return configuracaoValor(campo).toString(); }
    // Leaving: changes not saved are saved first (gravar asks); a save that fails or is cancelled
    // keeps the window open. Then the window's data sets are let go.
    void Sair(QCloseEvent *event, const std::function<bool()> &alterado, const std::function<void()> &gravar, const QList<ClientDataSet *> &dataSets);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    TUtils *m_utils = nullptr;
    bool m_gravando = false; // a save or settlement walks the rows: the guards of a row's change wait
};

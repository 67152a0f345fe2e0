#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"

#include "client/reports/RelatorioVariaveis.h"

#include <QWidget>
#include <functional>
#include <memory>

class ClientDataSet;
class ModulosCliente;
class TfrmRelatorio;
class QAbstractButton;
class QComboBox;
class TSM;

// What the document windows (receipts, payout statements, cheques, the template tree) share: the
// session and data modules, the permission gate of their screen with its error translator, and
// their actions run through the guard with that translator in use. They free themselves on closing.
class FormularioDocumento : public QWidget {
    Q_OBJECT
public:
    FormularioDocumento(TSM &sm, ModulosCliente &modulos, const QString &tela, ClientDataSet &dataSetTela,
                        QWidget *parent = nullptr);
    ~FormularioDocumento() override;

    TUtils Utils;
    TException Excecao;

    // Runs a user action; false when it ended silently or with an error.
    bool acao(const std::function<void()> &trabalho);
    // The button's click runs the work as an action.
    void aoClicar(QAbstractButton *botao, std::function<void()> trabalho);
    // Shows the report runner of the screen modally (the "Relatório" right checked by the caller);
    // tests put their own in its place.
    std::function<void(const QString &tela)> RelatoriosMostrar;
    // Every report runner this window makes passes here before it is used (tests put their dialogs in).
    std::function<void(TfrmRelatorio &runner)> RelatorioConfigurar;
    // Previews the template `id` of the screen; false when the screen has no such template.
    bool RelatorioPadraoAbrir(const QString &tela, const QVariant &id);
    // A filter box of people: "(Todos)" (id 0) first, then the list's NOMERAZAO with their ID (the
    // list opened when closed).
    static void PessoasComboPreencher(QComboBox &combo, ClientDataSet &lista);
    static inline const QString Todos = QStringLiteral("(Todos)");

protected:
    // Once, when the window first shows (with the main window's icon): the action of showing.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
    // Variables the screen's templates get while this window is open.
    void RelatorioVariaveisOferecer(RelatorioVariaveisTela variaveis);
    void relatoriosMostrar(const QString &tela);
    std::unique_ptr<TfrmRelatorio> relatorioCriar(const QString &tela);

    TSM &m_sm;
    ModulosCliente &m_modulos;

private:
    QList<int> m_variaveis;
    bool m_mostrado = false;
};

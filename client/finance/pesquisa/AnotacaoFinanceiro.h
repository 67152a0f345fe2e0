#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/users/ModuloAnotacao.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <memory>

class AnotacaoDescricao;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmAnotacaoFinanceiro;
}

// "Anotações" of a receivable or payable document, opened by its editor with the properties Chave
// ("contareceber_id" or "contapagar_id"), ChaveValor (the document's id), Parcelas (the instalment
// numbers to choose from) and Ocorrencias (occurrences the editor adds to the usual ones). The notes
// belong to the editor's current document; the rights that count are the editor's screen's. A new
// note takes the number of the instalment the editor stands on. Given AnotacaoId instead (the
// relationship centre, with Chave only), it shows that note alone and starts no new one: there is
// no document for it.
class TfrmAnotacaoFinanceiro : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Chave MEMBER Chave)
    Q_PROPERTY(QVariant ChaveValor MEMBER ChaveValor)
    Q_PROPERTY(QStringList Parcelas MEMBER Parcelas)
    Q_PROPERTY(QStringList Ocorrencias MEMBER Ocorrencias)
    Q_PROPERTY(qint32 AnotacaoId MEMBER AnotacaoId)
public:
    TfrmAnotacaoFinanceiro(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAnotacaoFinanceiro() override;

    Ui::TfrmAnotacaoFinanceiro &ui() const { return *m_ui; }
    QString Chave;
    QVariant ChaveValor;
    QStringList Parcelas;
    QStringList Ocorrencias;
    qint32 AnotacaoId = 0;
    TAnotacao Anotacao;

    void Novo();
    void Gravar();
    void Excluir();
    // Closing: pending typing is offered for saving first; a cancelled question keeps it open.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    bool pagar() const;
    bool acao(const std::function<void()> &trabalho);

    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmAnotacaoFinanceiro> m_ui;
    TUtils m_utils;
    TCadastro m_cadastro{m_utils};
    TException m_exception;
    std::unique_ptr<AnotacaoDescricao> m_descricao;
    bool m_mostrado = false;
};

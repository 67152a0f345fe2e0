#pragma once

#include "client/shell/BancoDadosAtualizar.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAtualizacaoAguardar;
}

// The wait for the account's database update (cloud mode; in local mode, for the local server's
// upgrade of the agency's database): 8 s after it shows, TBancoDadosAtualizar
// runs on a thread of its own over its own connection. Updated: the success text, and 3 s later the
// form closes (accepted). Not updated: the message, and the start ends (rejected). The link opens the
// web application ([Tavrel] AplicacaoWeb) in the browser meanwhile; without its address there is no
// link.
class TfrmAtualizacaoAguardar : public QDialog {
    Q_OBJECT
public:
    TfrmAtualizacaoAguardar(std::unique_ptr<TBancoDadosAtualizar> atualizar, const QString &aplicacaoWeb,
                            QWidget *parent = nullptr, int esperaMs = 8000, int pausaMs = 3000);
    ~TfrmAtualizacaoAguardar() override;

    void reject() override; // only the wait ends the form
    // The local server's own upgrade: a failure shows the server's message (the step, the database's
    // message, where the backup is) instead of the advice to try again later.
    void FalhaDoServidorMostrar() { m_falhaDoServidor = true; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void concluir(bool atualizado);

    std::unique_ptr<Ui::TfrmAtualizacaoAguardar> ui;
    std::unique_ptr<TBancoDadosAtualizar> m_atualizar;
    QString m_aplicacaoWeb;
    int m_esperaMs;
    int m_pausaMs;
    bool m_iniciado = false;
    bool m_encerrando = false;
    bool m_falhaDoServidor = false;
};

#pragma once

#include "client/forms/RotinasFormulario.h"

#include <QWidget>
#include <memory>

class ModulosCliente;
class QMdiArea;
class TSM;

namespace Ui {
class TfrmEnviarEmail;
}

// "Enviar Email": one e-mail with a rich-text body, recipients, copies and attachments, sent through
// the server with the agency's mail server (the client never holds its password) or handed to the
// desktop's mail program. The log shows the mail server's replies.
class TfrmEnviarEmail : public QWidget {
    Q_OBJECT
public:
    TfrmEnviarEmail(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmEnviarEmail() override;

    // Empty for the ordinary composer; the report and contract composers set their mode.
    static inline QString EnviarEmailTela;

    Ui::TfrmEnviarEmail &ui() const { return *m_ui; }

    // The defaults of the settings and the user; with the person data set (TDMO.cdsEmail) open,
    // that person's addresses (asking first when the person is inactive: No closes the composer and
    // answers false).
    bool FormShow();
    // The user chose not to write to the inactive person: the composer is closing.
    bool Recusado() const { return m_recusado; }
    // Recipients Email1 and Email2, the subject focused.
    void EmailRedigir(const QString &Email1, const QString &Email2);
    // "Para...": the person search in mode "EnviarEmail"; a pick runs FormShow on this composer.
    void btnParaClick();
    void EmailSmtpEnviar();
    void EmailClienteEnviar();
    // Files the user attaches, at the end of the list.
    void AnexosIncluir(const QStringList &arquivos);
    QStringList Anexos() const;
    // Tests hand the mail program's start to a launcher of their own.
    void ProgramaEmailDefinir(LancadorPrograma lancador) { m_lancador = std::move(lancador); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fechar();
    void logInserir(const QString &linha);
    void mensagemLimpar();
    void btnVoltarClick();
    void anexar();
    void anexosRemover();

    std::unique_ptr<Ui::TfrmEnviarEmail> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    LancadorPrograma m_lancador;
    bool m_enviando = false;
    bool m_mostrado = false;
    bool m_recusado = false;
};

// Opens the composer in the main window's area for the person whose key is given (the parameter of
// TDMO.cdsEmail: "PROPRIETARIO_ID", "INQUILINOCOMPRADOR_ID" ...): the person's addresses as the
// recipients. Answers the composer, or nullptr when the user chose not to write to an inactive person.
TfrmEnviarEmail *EmailPessoaEnviar(QMdiArea &area, TSM &sm, ModulosCliente &modulos, const QString &parametro, qint32 id);

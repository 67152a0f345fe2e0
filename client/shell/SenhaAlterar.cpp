/*
 * Asks for the current, new and confirmation passwords and sends the change to the server. Errors
 * leave btnOkClick as exceptions through ActionGuard, so accept() is reached only after the server
 * has stored the password.
 */
#include "client/shell/SenhaAlterar.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/Senhas.h"
#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/TConfiguracoes.h"
#include "ui_SenhaAlterar.h"

#include <QPushButton>

TfrmSenhaAlterar::TfrmSenhaAlterar(TSM &sm, const QString &senhaAtual, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmSenhaAlterar>()), m_sm(sm)
{
    ui->setupUi(this);
    ui->botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui->botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // A current password handed in by the caller is filled in, and the focus goes to the first
    // field still to be typed.
    ui->txtSenhaAtual->setText(senhaAtual);
    (senhaAtual.isEmpty() ? ui->txtSenhaAtual : ui->txtSenhaNova)->setFocus();
    connect(ui->botoes, &QDialogButtonBox::accepted, this, [this] { ActionGuard::run([this] { btnOkClick(); }); });
    connect(ui->botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmSenhaAlterar::~TfrmSenhaAlterar() = default;

void TfrmSenhaAlterar::btnOkClick()
{
    const QString nova = ui->txtSenhaNova->text();
    // Both local checks come before the remote call, so a mismatch or a weak password never
    // reaches the server.
    TConfiguracoes::SenhaConfirmar(nova, ui->txtSenhaConfirmacao->text());
    if (!ValidarSenha(nova))
        throw AppError(SenhaFracaMensagem());
    try {
        m_sm.Configuracao().SenhaAlterar(ui->txtSenhaAtual->text(), nova);
    } catch (const RemoteError &e) {
        MensagemInformacao(e.serverMessage());
        // The server's message has just been shown; this exception only keeps the code from
        // reaching the success message and accept().
        throw SilentAbort();
    }
    MensagemInformacao(QStringLiteral("Senha alterada com sucesso."));
    accept();
}

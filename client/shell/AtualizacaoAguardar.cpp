/*
 * Shows a waiting dialog, runs the database update on a worker thread and ends with accept or
 * reject according to its result. showEvent starts the delay and then the thread; the thread's
 * finished signal brings the result back to concluir on the window's thread. Until then reject
 * does nothing, so the dialog, which owns the updater, stays open while the thread uses it.
 */
#include "client/shell/AtualizacaoAguardar.h"

#include "common/Mensagens.h"
#include "ui_AtualizacaoAguardar.h"

#include <QDesktopServices>
#include <QThread>
#include <QTimer>
#include <QUrl>

TfrmAtualizacaoAguardar::TfrmAtualizacaoAguardar(std::unique_ptr<TBancoDadosAtualizar> atualizar, const QString &aplicacaoWeb,
                                                 QWidget *parent, int esperaMs, int pausaMs)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      ui(std::make_unique<Ui::TfrmAtualizacaoAguardar>()), m_atualizar(std::move(atualizar)), m_aplicacaoWeb(aplicacaoWeb),
      m_esperaMs(esperaMs), m_pausaMs(pausaMs)
{
    ui->setupUi(this);
    ui->lblStatus->setText(QStringLiteral("O Tavrel está sendo atualizado..."));
    connect(ui->lblLink, &QLabel::linkActivated, this, [this] {
        QDesktopServices::openUrl(QUrl(m_aplicacaoWeb + QStringLiteral("/login")));
    });
    if (m_aplicacaoWeb.isEmpty()) {
        ui->lblLink->hide();
        ui->lblStatusMensagem->setText(QStringLiteral("Por gentileza, aguarde enquanto seu banco de dados é atualizado."));
    }
}

TfrmAtualizacaoAguardar::~TfrmAtualizacaoAguardar() = default;

void TfrmAtualizacaoAguardar::reject()
{
    // Esc and the window's close request both arrive here, so neither closes the form before
    // concluir has set m_encerrando.
    if (m_encerrando)
        QDialog::reject();
}

void TfrmAtualizacaoAguardar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps a second show event from starting
    // another update.
    if (m_iniciado)
        return;
    m_iniciado = true;
    QTimer::singleShot(m_esperaMs, this, [this] {
        // Shared by both lambdas, so the result outlives the thread's function. The worker writes
        // it before finished is emitted and concluir reads it after, so no lock is needed.
        auto atualizado = std::make_shared<bool>(false);
        QThread *espera = QThread::create([this, atualizado] { *atualizado = m_atualizar->Executar(); });
        // With this as context the call is queued to the dialog's thread, where widgets may be
        // touched.
        connect(espera, &QThread::finished, this, [this, atualizado] { concluir(*atualizado); });
        connect(espera, &QThread::finished, espera, &QObject::deleteLater);
        espera->start();
    });
}

void TfrmAtualizacaoAguardar::concluir(bool atualizado)
{
    m_encerrando = true;
    if (atualizado) {
        ui->lblLink->hide();
        ui->lblStatusMensagem->setText(QStringLiteral("Atualização do banco de dados concluída. A aplicação será iniciada."));
        QTimer::singleShot(m_pausaMs, this, &QDialog::accept);
        return;
    }
    // The server's own text appears only when FalhaDoServidorMostrar was called and there is a
    // text; otherwise the general advice is shown.
    if (m_falhaDoServidor && !m_atualizar->Erro().isEmpty())
        MensagemInformacao(m_atualizar->Erro());
    else
        MensagemInformacao(QStringLiteral("A atualização levou mais tempo do que o esperado.\rTente entrar novamente no ") + MensagemTitulo()
                           + QStringLiteral(" dentro de instantes, ") + QStringLiteral("caso não consiga contate o nosso suporte."));
    QDialog::reject();
}

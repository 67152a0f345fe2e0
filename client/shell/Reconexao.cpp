/*
 * Shows a waiting form, runs the connection test on a worker thread after a delay, and turns its
 * result into accepted or rejected.
 */
#include "client/shell/Reconexao.h"

#include "common/Mensagens.h"
#include "ui_Reconexao.h"

#include <QThread>
#include <QTimer>

TfrmReconexao::TfrmReconexao(TConexaoTeste teste, QWidget *parent, int esperaMs, int pausaMs)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      ui(std::make_unique<Ui::TfrmReconexao>()), m_teste(std::move(teste)), m_esperaMs(esperaMs), m_pausaMs(pausaMs)
{
    ui->setupUi(this);
}

TfrmReconexao::~TfrmReconexao() = default;

void TfrmReconexao::reject()
{
    // Escape and the window's close button both arrive here, and are ignored until the test has
    // answered.
    if (m_encerrando)
        QDialog::reject();
}

void TfrmReconexao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return; // once per form, however often it is shown
    m_iniciado = true;
    QTimer::singleShot(m_esperaMs, this, [this] {
        // Shared by the worker, which writes it, and the finished handler, which reads it on the
        // form's thread once the worker is done. The worker also uses m_teste through this, so the
        // form must outlive the thread.
        auto resultado = std::make_shared<TConexaoTeste::Resultado>();
        QThread *teste = QThread::create([this, resultado] { *resultado = m_teste.Executar(); });
        connect(teste, &QThread::finished, this, [this, resultado] { concluir(*resultado); });
        connect(teste, &QThread::finished, teste, &QObject::deleteLater);
        teste->start();
    });
}

void TfrmReconexao::concluir(TConexaoTeste::Resultado resultado)
{
    m_encerrando = true;
    if (resultado == TConexaoTeste::Resultado::Conectado) {
        ui->lblStatusMensagem->setText(m_teste.Mensagem(resultado));
        QTimer::singleShot(m_pausaMs, this, &QDialog::accept);
        return;
    }
    ui->lblStatusMensagem->clear();
    MensagemInformacao(m_teste.Mensagem(resultado));
    // Calls the base class directly, past the override above.
    QDialog::reject();
}

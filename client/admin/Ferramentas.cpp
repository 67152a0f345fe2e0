/*
 * Runs backup, restore and repair jobs on the server, shows their progress, and sends it SQL
 * scripts typed or loaded here. A job button disables the buttons, asks the server to start and
 * calls trabalhoIniciar(), whose timer then fetches log text and state until a non-empty state
 * leads to trabalhoTerminar(). m_trabalho marks a running job and keeps done() from closing the
 * window. m_reiniciar is set once the server accepts a restore or repair and is not cleared again,
 * so from then on leaving the window means restarting the program.
 */
#include "client/admin/Ferramentas.h"

#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Ferramentas.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextStream>
#include <QTimer>

using FerramentasRegras::Trabalho;

namespace {

const QString FiltroBackup = QStringLiteral("Arquivos de Backup (*.fbk *.FBK)");
const QString SecaoFerramentas = QStringLiteral("Ferramentas");
const QString ChavePasta = QStringLiteral("PastaBackup");

QString iniDoPrograma()
{
    return ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
}

} // namespace

TfrmFerramentas::TfrmFerramentas(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFerramentas>()), m_sm(sm), m_modulos(modulos), m_tempoTrabalho(new QTimer(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ui->paginas->setCurrentWidget(ui->pgBotoes);
    m_tempoTrabalho->setInterval(300);
    // Wraps a handler so that whatever it throws ends in ActionGuard::run() instead of passing
    // through Qt's signal delivery, which does not support exceptions.
    const auto guardado = [this](void (TfrmFerramentas::*metodo)()) { return [this, metodo] { ActionGuard::run([&] { (this->*metodo)(); }); }; };
    connect(m_tempoTrabalho, &QTimer::timeout, this, guardado(&TfrmFerramentas::TempoTrabalhoTimer));
    connect(ui->btnBackup, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnBackupClick));
    connect(ui->btnRestaurar, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnRestaurarClick));
    connect(ui->btnReparar, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnRepararClick));
    connect(ui->btnSQL, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnSQLClick));
    connect(ui->btnAbrirScript, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnAbrirScriptClick));
    connect(ui->btnProcessar, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnProcessarClick));
    connect(ui->btnCancelarScript, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnCancelarScriptClick));
    connect(ui->btnRestaurarBackupOk, &QPushButton::clicked, this, guardado(&TfrmFerramentas::btnRestaurarBackupOkClick));
    connect(ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where ui_Ferramentas.h makes the Ui class complete: unique_ptr needs the full type
// to delete it.
TfrmFerramentas::~TfrmFerramentas() = default;

void TfrmFerramentas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event. A second FormShow() would enable
    // the job buttons even in the middle of a job.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

void TfrmFerramentas::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // Any server name other than "MySQL" counts as local. BotoesHabilitar() reads the flag, so it
    // has to be set first.
    m_local = m_sm.Utils().ServidorBancoDados() != QLatin1String("MySQL");
    BotoesHabilitar();
}

// Called before a file is asked for or a job is requested. A path that gives up before the job
// starts must call BotoesHabilitar(), or the form is left without its buttons.
void TfrmFerramentas::BotoesDesabilitar()
{
    for (QWidget *botao : {ui->btnBackup, ui->btnRestaurar, ui->btnReparar, ui->btnSQL})
        botao->setEnabled(false);
    ui->ProgressoSQL->setRange(0, 100);
    ui->ProgressoSQL->setValue(0);
}

void TfrmFerramentas::BotoesHabilitar()
{
    for (QWidget *botao : {ui->btnBackup, ui->btnRestaurar, ui->btnReparar})
        botao->setEnabled(m_local);
    ui->btnSQL->setEnabled(true);
    ui->lblStatus->clear();
}

QString TfrmFerramentas::arquivo(const QString &titulo, const QString &proposto, const QString &filtro, bool salvar)
{
    if (ArquivoEscolher)
        return ArquivoEscolher(titulo, proposto, filtro, salvar);
    return salvar ? QFileDialog::getSaveFileName(this, titulo, proposto, filtro) : QFileDialog::getOpenFileName(this, titulo, proposto, filtro);
}

// An ini that cannot be read counts as no folder remembered: the empty result makes PastaInicial()
// fall back to the documents folder.
QString TfrmFerramentas::pastaUltima() const
{
    try {
        return IniFile::load(iniDoPrograma()).value(SecaoFerramentas, ChavePasta);
    } catch (const AppError &) {
        return {};
    }
}

void TfrmFerramentas::pastaGuardar(const QString &arquivo) const
{
    try {
        // Loaded, changed and saved as a whole, so the other settings in the file are kept.
        IniFile ini = IniFile::load(iniDoPrograma());
        // Only the folder is kept: for "/dados/loja.fbk" it is "/dados".
        ini.setValue(SecaoFerramentas, ChavePasta, QFileInfo(arquivo).absolutePath());
        ini.save(iniDoPrograma());
    } catch (const AppError &) {
        // a convenience only: the next backup proposes the documents folder
    }
}

// Called only once the server has accepted the job, because from here on the timer expects a state
// to poll.
void TfrmFerramentas::trabalhoIniciar(Trabalho trabalho, const QString &titulo, const QString &dica, const QString &status)
{
    ui->memoRestaurarBackup->clear();
    ui->lblLogTitulo->setText(titulo);
    ui->lblLogDica->setText(dica);
    ui->btnRestaurarBackupOk->setEnabled(false);
    ui->paginas->setCurrentWidget(ui->pnRestaurarBackup);
    ui->lblStatus->setText(status);
    ui->ProgressoSQL->setRange(0, 0); // running, for as long as it takes
    // While this is not Nenhum, done() refuses to close the window; trabalhoTerminar() sets it
    // back.
    m_trabalho = trabalho;
    m_tempoTrabalho->start();
}

void TfrmFerramentas::btnBackupClick()
{
    BotoesDesabilitar();
    const QString escolhido = arquivo(QStringLiteral("Onde deseja salvar seu backup?"),
                                      QDir(FerramentasRegras::PastaInicial(pastaUltima())).filePath(FerramentasRegras::BackupNome(Clock::now().date())),
                                      FiltroBackup, true);
    if (escolhido.isEmpty()) {
        BotoesHabilitar();
        return;
    }
    // "loja" becomes "loja.fbk". A bare ".fbk" has no base name, so it becomes ".fbk.fbk". The
    // dialog knew only the name as typed, so the check for an existing file is made again below on
    // the final name.
    const QString destino = FerramentasRegras::BackupValido(escolhido) ? escolhido : escolhido + QStringLiteral(".fbk");
    // The older file stays until a proven backup takes its place (the server's work).
    if (QFileInfo::exists(destino)
        && MensagemSimNao(QStringLiteral("Já existe um backup com este nome. Deseja apagar o backup existente e criar um novo?"),
                          PromptIcon::Information, PromptButton::No)
               != PromptButton::Yes) {
        BotoesHabilitar();
        throw SilentAbort();
    }
    pastaGuardar(destino);
    try {
        m_sm.Utils().BackupIniciar(destino);
    } catch (...) {
        // No timer is running yet, so nothing else would bring the buttons back.
        BotoesHabilitar();
        throw;
    }
    trabalhoIniciar(Trabalho::Backup, QStringLiteral("Backup:"), QStringLiteral("Acompanhe abaixo o log do backup do banco de dados."),
                    QStringLiteral("Aguarde enquanto o backup é efetuado. Não é possível cancelar esse processo."));
}

void TfrmFerramentas::btnRestaurarClick()
{
    BotoesDesabilitar();
    const QString escolhido =
        arquivo(QStringLiteral("Localize o backup que deseja restaurar"), FerramentasRegras::PastaInicial(pastaUltima()), FiltroBackup, false);
    if (escolhido.isEmpty()) {
        BotoesHabilitar();
        return;
    }
    if (!FerramentasRegras::BackupValido(escolhido)) {
        MensagemAtencao(QStringLiteral("Este não é um tipo de backup válido! Restauração não efetuada."));
        BotoesHabilitar();
        throw SilentAbort();
    }
    // Nothing may reach the database while it is swapped.
    FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.TemporizadoresDesligar"));
    try {
        m_sm.Utils().RestauracaoIniciar(escolhido);
    } catch (const std::exception &e) {
        // Refused before anything was touched (the location check, the file): the window works on.
        FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.TemporizadoresLigar"));
        BotoesHabilitar();
        // An AppError carries its text as a QString; any other exception gives bytes, read here as
        // UTF-8.
        const auto *remoto = dynamic_cast<const AppError *>(&e);
        MensagemAtencao(remoto ? remoto->message() : QString::fromUtf8(e.what()));
        throw SilentAbort();
    }
    // Set only after the server has accepted: a refused restore must not force a restart. The main
    // window's timers stay off from here until that restart.
    m_reiniciar = true;
    trabalhoIniciar(Trabalho::Restauracao, QStringLiteral("Restauração do Backup:"),
                    QStringLiteral("Acompanhe abaixo o log da restauração do banco de dados."),
                    QStringLiteral("O backup está sendo restaurado. Não é possível cancelar esse processo."));
}

void TfrmFerramentas::btnRepararClick()
{
    BotoesDesabilitar();
    FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.TemporizadoresDesligar"));
    try {
        // A refusal turns the timers and buttons back on, as for the restore, but the exception
        // goes on to the caller's guard, which receives the original error.
        m_sm.Utils().ReparoIniciar();
    } catch (...) {
        FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.TemporizadoresLigar"));
        BotoesHabilitar();
        throw;
    }
    m_reiniciar = true;
    trabalhoIniciar(Trabalho::Reparo, QStringLiteral("Reparo do Banco de Dados:"),
                    QStringLiteral("Acompanhe abaixo o log do reparo do banco de dados."),
                    QStringLiteral("Aguarde enquanto o Banco de dados é reparado. Não é possível cancelar esse processo."));
}

// The log text is added before the state is looked at, so the job's last lines are in view when
// the end is announced. An empty state means the job is still running.
void TfrmFerramentas::TempoTrabalhoTimer()
{
    QString log;
    QString estado;
    try {
        estado = m_sm.Utils().FerramentaSituacao(log);
    } catch (...) {
        m_tempoTrabalho->stop(); // one error, not one every 300 ms
        // The "Erro: " prefix makes this count as a failed job, which also frees m_trabalho so
        // that the window can be closed.
        trabalhoTerminar(QStringLiteral("Erro: a situação da ferramenta não pôde ser consultada."));
        throw;
    }
    if (!log.isEmpty()) {
        ui->memoRestaurarBackup->appendPlainText(log);
        ui->memoRestaurarBackup->verticalScrollBar()->setValue(ui->memoRestaurarBackup->verticalScrollBar()->maximum());
    }
    if (!estado.isEmpty())
        trabalhoTerminar(estado);
}

void TfrmFerramentas::trabalhoTerminar(const QString &estado)
{
    // Stopped before any message box opens: the box runs its own event loop, in which the timer
    // would poll again.
    m_tempoTrabalho->stop();
    // Copied before the reset, because the texts below still depend on which job it was.
    const Trabalho trabalho = m_trabalho;
    m_trabalho = Trabalho::Nenhum;
    ui->ProgressoSQL->setRange(0, 100);
    ui->ProgressoSQL->setValue(100);
    if (estado.startsWith(QLatin1String("Erro: ")))
        ui->memoRestaurarBackup->appendPlainText(estado);
    ui->btnRestaurarBackupOk->setEnabled(true);
    const QString mensagem = FerramentasRegras::MensagemFinal(trabalho, estado);
    if (trabalho == Trabalho::Restauracao) {
        ui->lblStatus->setText(FerramentasRegras::StatusFinal(trabalho, estado));
        return; // "OK" or closing restarts
    }
    // A repair leaves the buttons off even when it failed, since the database was shut in either
    // case. Only a backup reaches the first branch, where BotoesHabilitar() also clears the status
    // line.
    if (!m_reiniciar) {
        BotoesHabilitar(); // the log stays in view; "OK" goes back to the jobs
    } else {
        ui->lblStatus->setText(QStringLiteral("Clique em Ok para reiniciar o sistema."));
    }
    if (estado == QLatin1String("Concluido"))
        MensagemInformacao(mensagem);
    else
        MensagemAtencao(mensagem);
}

void TfrmFerramentas::reiniciar()
{
    FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.Reiniciar"));
}

// The button is off while a job runs and is enabled by trabalhoTerminar(). After a restore or
// repair it restarts the program; after a backup it returns to the job buttons.
void TfrmFerramentas::btnRestaurarBackupOkClick()
{
    if (m_reiniciar) {
        reiniciar();
        return;
    }
    ui->paginas->setCurrentWidget(ui->pgBotoes);
    BotoesHabilitar();
}

void TfrmFerramentas::btnSQLClick()
{
    BotoesDesabilitar();
    ui->paginas->setCurrentWidget(ui->PanelSQL);
    ui->memoScript->setFocus();
}

void TfrmFerramentas::btnAbrirScriptClick()
{
    const QString escolhido = arquivo(QStringLiteral("Localize o backup que deseja restaurar"), FerramentasRegras::PastaInicial(QString()),
                                      QStringLiteral("Script (*.sql *.txt);;Todos os arquivos (*)"), false);
    if (escolhido.isEmpty())
        return;
    // Text mode turns "\r\n" into "\n", and the bytes are read as UTF-8. Cancelling above leaves
    // the script already in the memo as it was.
    QFile script(escolhido);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(escolhido, script.errorString()));
    ui->memoScript->setPlainText(QString::fromUtf8(script.readAll()));
}

// Sends the script in one call that returns when the server is done, so there is no timer here and
// m_trabalho stays Nenhum.
void TfrmFerramentas::btnProcessarClick()
{
    if (ui->memoScript->toPlainText().trimmed().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não há script para ser processado. Tente novamente."));
        return;
    }
    ui->lblStatus->setText(QStringLiteral("Processando Script. Aguarde..."));
    ui->ProgressoSQL->setRange(0, 0);
    // Hidden so that the same script cannot be sent twice. A failure shows it again for a
    // corrected attempt; after a success it returns only when btnCancelarScriptClick() leaves the
    // page.
    ui->btnProcessar->hide();
    // Lets the busy bar and the status text be painted before the call blocks this thread. User
    // input is held back so that no click runs another handler in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        m_sm.Utils().ScriptExecutar(ui->memoScript->toPlainText());
    } catch (...) {
        ui->lblStatus->clear();
        ui->ProgressoSQL->setRange(0, 100);
        ui->ProgressoSQL->setValue(0);
        ui->btnProcessar->show();
        throw; // the server's message, naming the statement
    }
    ui->lblStatus->setText(QStringLiteral("Script processado com sucesso. Clique no botão \"Fechar\"!"));
    ui->ProgressoSQL->setRange(0, 100);
    ui->ProgressoSQL->setValue(100);
    ui->btnCancelarScript->setText(QStringLiteral("Fechar"));
}

// Serves both "Cancelar" and, after a successful run, "Fechar". It puts back what
// btnProcessarClick() changed, so the page opens fresh the next time.
void TfrmFerramentas::btnCancelarScriptClick()
{
    ui->paginas->setCurrentWidget(ui->pgBotoes);
    BotoesHabilitar();
    ui->memoScript->clear();
    ui->btnProcessar->show();
    ui->btnCancelarScript->setText(QStringLiteral("Cancelar"));
    ui->ProgressoSQL->setValue(0);
}

// QDialog sends the Sair button's reject(), Escape and the title bar's close button through here,
// so this one check covers them all.
void TfrmFerramentas::done(int resultado)
{
    if (m_trabalho != Trabalho::Nenhum) {
        MensagemInformacao(QStringLiteral("Aguarde o término do processo para fechar as ferramentas."));
        return;
    }
    if (m_reiniciar) {
        reiniciar();
        QDialog::done(resultado);
        return;
    }
    QDialog::done(resultado);
}

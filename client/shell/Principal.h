#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

enum class TProprietarioAcesso;

class QAction;
class QLabel;
class QListWidget;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class AvisosPrincipal;
class ClientDataSet;
class ModulosCliente;
class PermissoesUsuario;
class TtfXPMenuBar;
class ttfXPMainMenu;
class TSM;
struct AcaoPrincipal;

// The MDI parent window of Tavrel: menus, tool bar and wallpaper menu over one action list, the
// status strip (clock, user, the cloud server), the "Usuários Online" panel the pollers fill, the
// user's wallpaper; its first show and first paint run the tasks after the login, its timers keep
// the session alive, and its close logs the user off and stops the local server.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // What the window asks of the program around it.
    struct Ambiente {
        QString arquivoIni;
        bool nuvem = false;
        std::function<void()> pararServidorLocal;
        std::function<void()> reiniciar;          // the program again, with its own command line
        std::function<void(int codigo)> encerrar; // ends the program at once
    };

    TfrmPrincipal(TSM &sm, ModulosCliente &modulos, Ambiente ambiente, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    QAction *acao(const QString &nome) const;
    QMdiArea &area() const { return *m_area; }
    QLabel &rotuloDataHora() const { return *m_dataHora; }
    QLabel &rotuloNome() const { return *m_nome; }
    QLabel &rotuloServidor() const { return *m_servidor; }
    QWidget &painelUsuarios() const { return *m_pnGadget; }
    QListWidget &listaUsuarios() const { return *m_lstUsuariosLogados; }
    QTimer &timerServidorNuvemConsulta() const { return *m_timerServidorNuvemConsulta; }

    bool SoftwareNuvem() const { return m_ambiente.nuvem; }
    // The value "DataBase" of the session connection's parameters (TServidorUtils.ServidorParametros).
    static QString DatabasePath(TSM &sm);
    // A JPEG chosen by the user, turned upright, into the field of the data set (put in edit by
    // Editar, else by edit() when browsing; posted) and into the image; false when the choice is
    // cancelled. Applying is the caller's.
    static bool ImagemJpegAbrir(ClientDataSet &Dataset, const QString &Field, QLabel *Image,
                                const std::function<bool()> &Editar = {});
    // Where ImagemJpegAbrir asks for the file (tests answer it); empty: the file dialog.
    static inline std::function<QString()> JpegEscolher;
    // Every timer of the window and the pollers off: the database tools work on the database.
    void TemporizadoresDesligar();
    // Back on, when a tool was refused before it touched the database.
    void TemporizadoresLigar();
    bool PrimeiraPinturaFeita() const { return m_pintadoUmaVez && !m_primeiraPintura; }
    // An administrator's credentials in the login form; true when given.
    bool AutorizacaoAdministrador();
    // Opens the form of an action's class (one window per class, brought to the front when open).
    QWidget *FormularioAbrir(const QString &classe, std::optional<int> topo = 25);
    bool ReinicioSolicitado = false;

    // The logged-in user's rights (the business forms ask these).
    bool UsuarioAdmOuAdmFuncao() const;
    bool UsuarioCorretor() const;
    bool CorretorFreeLancer() const;
    TProprietarioAcesso ProprietarioAcesso(bool DataSetReabrir, const QString &WhereAdicional);
    // A supervisor authorises a change of the current record of DataSet in the login dialog; then
    // the current user's row and rights are back (also when the dialog fails). True when authorised;
    // false at once when DataSet has no current record.
    bool PermissaoAlteracao(ClientDataSet &DataSet, const QString &AnotacaoTelaAutorizacao);
    // Hides the actions, menus and tool buttons the user's rights leave out (first show).
    void MenusPermissaoAplicar();
    TtfXPMenuBar &barraMenu() const { return *m_tfXPMenuBar; }

    // The tasks of the timers, as they run when the timers fire.
    void TimerNumCapsTimer();
    void TimerServidorConsultaTimer();
    void TimerServidorNuvemConsultaTimer();
    void btnGadgetExibirClick();
    // Reads [Tavrel] ServidorConsulta: a whole number starts the server-time timer with that interval.
    void ServidorConsultaTimerConfigurar();
    void UsuarioDesconectar();
    // This login was taken over elsewhere: the window off, the message, the program ends (code 1).
    void SessaoEncerrada();
    // The pollers and what they show (the online list, alerts, notifications, chats).
    AvisosPrincipal &avisos() const { return *m_avisos; }

signals:
    void pintado();                  // the first paint
    void primeiraPinturaConcluida(); // its tasks have run

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void acoesCriar();
    void menusCriar();
    void barraCriar();
    void menuFaixaEsticar();
    void papelParedeMenuCriar();
    void executar(const AcaoPrincipal &definicao);
    void comando(const QString &nome);
    void primeiroShow();
    void primeiraPintura();
    void listasAbrir();
    void AcessoExternoVerificar();
    void papelParedeCarregar();
    void papelParedeAlterar();
    void papelParedeRemover();
    void papelParedeSalvar();
    void operacoesRegistrar();
    void enderecoAbrir(const QString &chave, const QString &padrao, const QString &caminho = QString());
    QString usuarioJson(const QStringList &caminho, const QString &chave);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    Ambiente m_ambiente;
    QString m_servidorBancoDadosNome;
    bool m_primeiroShow = true;
    bool m_primeiraPintura = false;
    bool m_pintadoUmaVez = false;
    QHash<QString, QAction *> m_acoes;
    QMdiArea *m_area = nullptr;
    QLabel *m_dataHora = nullptr;
    QLabel *m_nome = nullptr;
    QLabel *m_servidor = nullptr;
    QWidget *m_pnGadget = nullptr;
    QLabel *m_pnGadgetCaption = nullptr;
    QListWidget *m_lstUsuariosLogados = nullptr;
    QToolButton *m_btnGadgetExibir = nullptr;
    QMenu *m_popupPapelParede = nullptr;
    ttfXPMainMenu *m_mainMenu = nullptr;
    TtfXPMenuBar *m_tfXPMenuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::unique_ptr<PermissoesUsuario> m_permissoes;
    QTimer *m_timerNumCaps = nullptr;
    QTimer *m_timerServidorConsulta = nullptr;
    QTimer *m_timerServidorNuvemConsulta = nullptr;
    std::unique_ptr<AvisosPrincipal> m_avisos;
};

#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
class QWidget;
class TUtils;

// An error as the translator sees it: its message and, for errors of the database engines that
// come back from applying changes, the engine's own code.
struct ErroTraduzir {
    QString mensagem;
    qint64 codigo = 0;              // Firebird SQLCODE or MariaDB error number; 0: none
    bool conexaoPerdida = false;    // the connection to the server is gone
};

// The error translator every form carries: recognises the errors that reach the user (the lost
// connection, database errors by their engine's code, server refusals by their text) and shows
// each one's Portuguese message, repairing the screen's data sets where the case asks for it. What
// it does not recognise is shown as it is and written, with the agency's identification lines, to
// the error log in the user's data folder.
class TException {
public:
    TException();
    ~TException();

    QPointer<ClientDataSet> DataSetTela;
    QPointer<ClientDataSet> DataSetLancamento;
    QPointer<ClientDataSet> DataSetLancamentoDet;
    QPointer<ClientDataSet> DataSetConfiguracoes;
    QPointer<ClientDataSet> DataSetUsuario;
    QString Chave = QStringLiteral("ID");
    qint32 ChaveValor = 0;
    QStringList ForeignKeyNome;
    QStringList ForeignKeyTela;
    TUtils *Utils = nullptr;
    bool ExceptionHabilitado = true;
    // The control of a field of the screen, to put the focus on after a message about its value.
    std::function<QWidget *(const QString &campo)> ControleDoCampo;

    // The screen's data set gets the reconcile handler; this translator becomes the current one.
    void Carregar();
    // The form's data set and its gate's user and settings, then Carregar.
    void Ligar(TUtils &utils, ClientDataSet &dataSetTela);

    // False when the error was recognised and handled; true when the caller must handle it.
    bool TrataErros(const ErroTraduzir &Erro);
    bool TrataErros(const QString &Erro) { return TrataErros(ErroTraduzir{Erro}); }

    // A form's action with this translator as the current one (ActionGuard::run): false when it failed.
    bool Executar(const std::function<void()> &trabalho);

    // The translator in use (the last one loaded or activated); nullptr when none.
    static TException *ExceptionAtual();
    static void ExceptionAtualDefinir(TException *atual);

    // Installs the application-wide handler of the actions' errors: the current translator first,
    // then the untranslated-error dialog.
    static void Instalar();
    // The identification lines of the error log.
    static QStringList LinhasIdentificacao();
    // Where untranslated errors are written.
    static QString ArquivoLog();

    // What the lost connection and the lost database do to the process (tests replace them).
    static inline std::function<void()> Reiniciar;
    static inline std::function<void()> Encerrar;
    // The folder of the re-login file (the program's folder by default).
    static inline QString PastaReconexao;

private:
    QWidget *controle(const QString &campo) const;
    void focar(const QString &campo) const;
    void voltarAoRegistro(ClientDataSet &ds) const;
};

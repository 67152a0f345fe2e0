#pragma once

#include "client/shell/ServidorLocal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ModulosCliente;
class TfrmPrincipal;
class TSM;

// The desktop client's start-up and shut-down: the mode and the local port, the local server (a
// child process), the connection module and the data modules in order, the "-log" trace, the wait
// for the local server's upgrade of an older database, the cloud pre-login (reconnection wait,
// version check and update), the login, the splash with the checks of the settings row and the
// date, the main window and its message loop, the release in order.
class ProgramaCliente {
public:
    struct Opcoes {
        QString arquivoIni;          // Tavrel.ini of the program folder
        QStringList argumentos;      // the command line, without the program
        QString servidorPrograma;    // TavrelServidor beside this program
        // The local server's child process (tests give their own); the real one by default.
        std::function<std::unique_ptr<ServidorLocal::Processo>()> processo;
        QString versaoPrograma;      // four numbers
        QString versaoEsquema;       // the database version this client needs
    };

    explicit ProgramaCliente(Opcoes opcoes);
    ~ProgramaCliente();

    // The whole run; answers the process's exit code.
    int Executar();

    // While it runs (tests and the benchmark look at these); released when Executar returns.
    TfrmPrincipal *Principal() const { return m_principal.get(); }
    ServidorLocal *Servidor() const { return m_servidor.get(); }
    TSM *Sm() const { return m_sm.get(); }
    ModulosCliente *Modulos() const { return m_modulos.get(); }

    // The default options of the installed program.
    static Opcoes OpcoesPadrao(const QStringList &argumentos);

private:
    int passosExecutar();
    void liberar();
    bool servidorLocalIniciar(quint16 porta);
    bool conectar();
    int preLoginNuvem();
    int bancoLocalAguardar();
    int splashExecutar(bool nuvem);
    void logLigar();

    Opcoes m_opcoes;
    std::unique_ptr<ServidorLocal> m_servidor;
    std::unique_ptr<TSM> m_sm;
    std::unique_ptr<ModulosCliente> m_modulos;
    std::unique_ptr<TfrmPrincipal> m_principal;
};

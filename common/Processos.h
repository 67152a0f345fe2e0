#pragma once

#include "platform/core/Processes.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Starts this program again with the same arguments and ends this process with exit code 1.
// Raises an error, and goes on running, when the new one cannot start.
[[noreturn]] void AplicacaoReiniciar();

// Ends the current user's processes whose program file matches: a name with a folder is compared with
// the whole path, a file name with the program's file name, ignoring case. When this program itself
// matches it ends too, with exit code 0, after the others (the way a client closes every copy of
// itself). True when any process matched.
bool ProcessoFinalizarPorArquivo(const QString &Arquivo);
// Ends the current user's processes whose program file name (or whole path) is Nome, ignoring case;
// never this process. True when any was ended.
bool ProcessoFinalizarPorNome(const QString &Nome);

// Runs Programa with its arguments in Pasta, without a shell, until it ends; every piece of output is
// added to Saida and handed to LinhaAdicionar (the screen's log). When it cannot start, four lines
// saying so go to LinhaAdicionar.
Processes::RunResult ComandoExecutar(const QString &Programa, const QStringList &Argumentos, const QString &Pasta,
                                     const std::function<void(const QString &linha)> &LinhaAdicionar, QString &Saida);

// True when a TCP connection to Host:Porta opens; never raises.
bool PortaTcpTestar(const QString &Host, const QString &Porta);
// HTTP GET into Destino; true when the whole answer arrived and was not empty, false on any error.
bool UrlBaixar(const QString &Url, QIODevice &Destino);

QString ComputadorNomeObter();
QString IpLocalObter();
QString SistemaOperacionalNome();

// Waits Milissegundos while this thread's events (screens, timers, sockets) go on.
void Aguardar(int Milissegundos);

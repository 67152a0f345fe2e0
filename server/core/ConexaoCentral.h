#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <memory>

class Connection;
class IniFile;

// Where the hosting service's central directory is and which product's accounts it reads.
// Section [DiretorioCentral] of Tavrel.ini in the program folder: Host, Porta, Banco, Usuario,
// Senha, Produto, ChaveRaiz. Banco, Usuario, Senha, Produto and ChaveRaiz default to the values the
// programs always used; Host has no default (the deployment names it).
struct ConfiguracaoDiretorio {
    ConnectionSettings conexao;
    QString produto;
    QString chaveRaiz;

    static ConfiguracaoDiretorio ler(const IniFile &ini);
};

// The configuration in force: the one set by ConexaoCentralDefinir, else that of Tavrel.ini.
ConfiguracaoDiretorio ConexaoCentralConfiguracao();
void ConexaoCentralDefinir(const ConfiguracaoDiretorio &configuracao);

// A new open connection to the directory, for one task. AppError when no host is configured;
// the driver's error when it cannot be opened.
std::unique_ptr<Connection> ConexaoCentralConfigurar();

#pragma once

#include <QString>

// The values the start-up, the login and the main window set for the whole client and the forms
// read. Written on the main thread before the pollers start; read-only afterwards.
struct ClienteGlobais {
    QString PortaServidorLocal; // the rotated port; "443" in cloud mode
    QString BancoDadosTipo;     // "Firebird" or "MySQL"
    QString ContaNuvem;         // the account of a cloud session
    QString DiretorioAplicacao; // the program folder, with a trailing "/"
    QString TelaAutorizacao;    // the purpose of an authorisation prompt; empty for the login

    // The login: the user, the presence row, the tokens of the automatic re-login and the pollers.
    qint32 UsuarioId = 0;
    QString UsuarioLogin;
    qint32 UsuarioLogadoId = 0;
    bool LoginDuplicado = false;
    QString TokenReconexao;
    QString TokenRest;

    QString CorretorFilaAcesso;
    QString CorretorImovelAcesso;

    // The property search's caller: who opened it ("Pre-Cadastro", "ImovelNotificacoes" for the
    // properties the web site received) and who receives the property picked ("Imovel" from the main
    // window, "ReservaImovel" ...). Callers set them before showing the search; it clears both when
    // it closes. What the lead search opens on: "PreCadastroNotificacoes".
    QString PesquisaImovelOrigem;
    QString PesquisaImovelDestino;
    QString PesquisaPreCadastroTela;

    // Copies of the settings row's usage-log switches ("Sim"/"Não").
    QString UsuarioLogConsulta;
    QString UsuarioLogInclusao;
    QString UsuarioLogAlteracao;
    QString UsuarioLogExclusao;
    QString UsuarioLogRelatorio;
};

ClienteGlobais &Globais();
// Back to the values of a new start (tests).
void GlobaisLimpar();

#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

// The variables a run hands its template besides the library's own: the kind of person screen,
// the user and the broker whose records he sees, and the session name of the screens whose rows
// the server keeps per session. Values reach queries as bound parameters, never spliced, so they
// are plain values here.
struct RelatorioUsuario {
    qint64 id = 0;
    qint64 corretorId = 0;
    QString administrador;              // "Sim"/"Não"
    QString administradorLiberarFuncao; // "Sim"/"Não"
};

QVariantMap RelatorioVariaveis(const QString &tela, const RelatorioUsuario &usuario, const std::function<QString()> &sessaoNome);

// Screens that add variables of their own while they are open (receipts, payables, cheques, cash
// flow, the agenda, the contract printer's "DESCRICAO"): each gets the screen and the variables
// after the table above. Registration returns a handle for removal when the screen closes.
using RelatorioVariaveisTela = std::function<void(const QString &tela, QVariantMap &variaveis)>;
int RelatorioVariaveisRegistrar(RelatorioVariaveisTela variaveis);
void RelatorioVariaveisRemover(int registro);
void RelatorioVariaveisTelasAplicar(const QString &tela, QVariantMap &variaveis);

#pragma once

#include "client/shell/ProgramaCliente.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/data/Connection.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TfrmPrincipal;

// The application object of a client test: a QApplication for the windows, made before anything
// else makes a QCoreApplication.
QApplication &ClienteAplicacao();

// Whether a process of that id still runs (a zombie counts as ended).
bool ProcessoVivo(qint64 pid);

// A script that lost its way leaves the client waiting in a window: the test fails naming the
// windows left open and what the prompts were told, the windows are closed and the run ends (99).
void RoteiroPerdido(const ScriptedPrompts &prompts);

// Runs the work once the main window's first paint and its tasks are done.
void AposPrimeiraPintura(std::function<void(TfrmPrincipal &)> trabalho);

// A local installation for one test, as "make run" makes one: a folder holding a copy of
// TavrelServidor and the Tavrel.ini both programs read (profile 1 on an agency database made for the
// test with the first user, the HTTP bridge on a free port), the client's INI folder pointed there
// and scripted prompts installed. The client starts that copy as its local server.
class InstalacaoLocal {
public:
    // vigiar: after 90 s the windows are closed and the test fails (a script that lost its way).
    // versao: an older schema version gives the database as that version built it, with the small
    // agency of tests/fixtures/schema/6/agencia.sql, for the local server to upgrade.
    explicit InstalacaoLocal(bool vigiar = true, int versao = AgencySchema::version);
    ~InstalacaoLocal();

    QString pasta() const { return m_pasta.path(); }
    QString arquivoIni() const;
    // The agency database the server works on (both processes share it).
    Connection &banco() { return *m_banco; }
    void iniGravar(const QString &secao, const QString &chave, const QString &valor) const;
    ProgramaCliente::Opcoes opcoes() const;
    ScriptedPrompts &prompts() { return *m_prompts; }

private:
    // The windows' application comes before the database, which would make a plain one.
    struct Aplicacao {
        Aplicacao() { ClienteAplicacao(); }
    } m_aplicacao;
    QTemporaryDir m_pasta;
    AgencyTestDatabase m_agencia;
    std::unique_ptr<Connection> m_banco;
    std::shared_ptr<ScriptedPrompts> m_prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts m_escopo{m_prompts};
};

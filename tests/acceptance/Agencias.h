#pragma once

// The agencies a year can be lived on: one of a local installation (the client starts its own
// server on embedded Firebird) and an account of a cloud server (MariaDB, over TLS).
#include "tests/acceptance/AnoAgencia.h"
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/InstalacaoNuvem.h"

#include <memory>

// The agency of a local installation, as "make run" makes one.
class AgenciaLocal : public Agencia {
public:
    AgenciaLocal();
    QString pasta() const override { return m_instalacao.pasta(); }
    Connection &banco() override { return m_instalacao.banco(); }
    ProgramaCliente::Opcoes opcoes() const override { return m_instalacao.opcoes(); }
    ScriptedPrompts &prompts() override { return m_instalacao.prompts(); }

private:
    InstalacaoLocal m_instalacao{false}; // each client run has its own watch
};

// An account of the cloud server, its first user made as the account's provisioning makes it.
class AgenciaNuvem : public Agencia {
public:
    AgenciaNuvem(InstalacaoNuvem &nuvem, const QString &conta);
    ~AgenciaNuvem() override;
    QString pasta() const override;
    Connection &banco() override { return *m_banco; }
    ProgramaCliente::Opcoes opcoes() const override;
    ScriptedPrompts &prompts() override { return *m_prompts; }

private:
    InstalacaoNuvem &m_nuvem;
    QString m_conta;
    std::unique_ptr<Connection> m_banco;
    std::shared_ptr<ScriptedPrompts> m_prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts m_escopo{m_prompts};
};

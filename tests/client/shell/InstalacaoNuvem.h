#pragma once

#include "client/shell/ProgramaCliente.h"
#include "platform/core/IniFile.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <memory>

// A cloud installation for one test: a copy of TavrelServidor serving TLS with a self-signed
// certificate, its central directory on the test MariaDB pointing each account at an agency database
// of its own (reached with the account's own database user), and for each account a client folder
// whose Tavrel.ini reaches that server in cloud mode and trusts its certificate.
class InstalacaoNuvem {
public:
    // Requires MariaDB (TAVREL_REQUIRE_MYSQL before). `iniciado()` tells whether the server answers.
    explicit InstalacaoNuvem(const QStringList &contas);
    ~InstalacaoNuvem();
    InstalacaoNuvem(const InstalacaoNuvem &) = delete;
    InstalacaoNuvem &operator=(const InstalacaoNuvem &) = delete;

    bool iniciado() const;
    AgencyTestDatabase &agencia(const QString &conta) { return *m_contas.at(conta).banco; }
    // The account's client folder (its Tavrel.ini) and the client's options for it.
    QString clientePasta(const QString &conta) const { return m_contas.at(conta).pasta->path(); }
    QString clienteIni(const QString &conta) const;
    ProgramaCliente::Opcoes opcoes(const QString &conta, const QStringList &argumentos = {}) const;
    QString servidorPasta() const { return m_servidorPasta.path(); }

    static void escrever(const QString &arquivo, const QList<std::array<QString, 3>> &valores);

private:
    struct Conta {
        std::unique_ptr<AgencyTestDatabase> banco;
        std::unique_ptr<QTemporaryDir> pasta;
        QString usuario;
    };
    std::map<QString, Conta> m_contas;
    std::unique_ptr<TestDatabase> m_diretorio;
    QTemporaryDir m_servidorPasta;
    quint16 m_portaTcp = 0;
    quint16 m_portaHttp = 0;
    QProcess m_servidor;
};

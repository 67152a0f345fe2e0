#pragma once

#include "client/shell/ProxyBase.h"

// One typed proxy per server class the client calls, named after the class with "Client"; each
// method has the name, inputs (in order), outputs and result of its entry in the proxy table.
// TSM creates each on first use and hands every caller the same one.

class TServidorUtilsClient : public ProxyBase {
public:
    explicit TServidorUtilsClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorUtils")) {}
    QString ServidorVersao() { return chamar(QStringLiteral("ServidorVersao")).resultado<QString>(); }
    QString BancoDadosVersao() { return chamar(QStringLiteral("BancoDadosVersao")).resultado<QString>(); }
    qint64 ObterId(const QString &TabelaNome) { return chamar(QStringLiteral("ObterId"), TabelaNome).resultado<qint64>(); }
    void ExecutarQuery(const QString &Query) { chamar(QStringLiteral("ExecutarQuery"), Query); }
    void ScriptExecutar(const QString &SQL) { chamar(QStringLiteral("ScriptExecutar"), SQL); }
    QString ServidorBancoDados() { return chamar(QStringLiteral("ServidorBancoDados")).resultado<QString>(); }
    bool ServidorConectado() { return chamar(QStringLiteral("ServidorConectado")).resultado<bool>(); }
    void ServidorDesconectar() { chamar(QStringLiteral("ServidorDesconectar")); }
    // "dd/MM/yyyy hh:mm:ss", whatever the locale of either computer.
    QString ServidorHora() { return chamar(QStringLiteral("ServidorHora")).resultado<QString>(); }
    QString ServidorParametros() { return chamar(QStringLiteral("ServidorParametros")).resultado<QString>(); }
    QString SessaoNome() { return chamar(QStringLiteral("SessaoNome")).resultado<QString>(); }
    QString SessaoId(const QString &Conta) { return chamar(QStringLiteral("SessaoId"), Conta).resultado<QString>(); }
};

class TServidorConfiguracaoClient : public ProxyBase {
public:
    explicit TServidorConfiguracaoClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorConfiguracao")) {}
    // A profile number in local mode, the account in cloud mode.
    void ConectarBancoDados(const QString &BancoDados) { chamar(QStringLiteral("ConectarBancoDados"), BancoDados); }
    qint32 UsuarioAutenticar(const QString &Login, const QString &Senha, qint32 ComputadorId, QString &TokenReconexao,
                             QString &TokenRest, bool &SenhaTrocaObrigatoria)
    {
        const Resposta r = chamar(QStringLiteral("UsuarioAutenticar"), Login, Senha, ComputadorId);
        TokenReconexao = r.saida<QString>(0);
        TokenRest = r.saida<QString>(1);
        SenhaTrocaObrigatoria = r.saida<bool>(2);
        return r.resultado<qint32>();
    }
    qint32 UsuarioAutorizar(const QString &Login, const QString &Senha, const QString &Finalidade, bool &Administrador)
    {
        const Resposta r = chamar(QStringLiteral("UsuarioAutorizar"), Login, Senha, Finalidade);
        Administrador = r.saida<bool>(0);
        return r.resultado<qint32>();
    }
    QString ParametrosMySQL(const QString &Conta) { return chamar(QStringLiteral("ParametrosMySQL"), Conta).resultado<QString>(); }
    QString ParametrosFirebird(const QString &BancoDadosNumero)
    {
        return chamar(QStringLiteral("ParametrosFirebird"), BancoDadosNumero).resultado<QString>();
    }
    qint32 UsuarioLogar(qint32 UsuarioId) { return chamar(QStringLiteral("UsuarioLogar"), UsuarioId).resultado<qint32>(); }
    void AlterarStatusDemaisUsuarios(qint32 UsuarioId) { chamar(QStringLiteral("AlterarStatusDemaisUsuarios"), UsuarioId); }
    void UsuarioComputadorLogado(qint32 MachineModifier, qint32 UsuarioId, const QString &JsonLoginAutomatico)
    {
        chamar(QStringLiteral("UsuarioComputadorLogado"), MachineModifier, UsuarioId, JsonLoginAutomatico);
    }
    bool SenhaValidar(const QString &SenhaAtual) { return chamar(QStringLiteral("SenhaValidar"), SenhaAtual).resultado<bool>(); }
    void SenhaAlterar(const QString &SenhaAtual, const QString &SenhaNova)
    {
        chamar(QStringLiteral("SenhaAlterar"), SenhaAtual, SenhaNova);
    }
    bool ServidorClienteCompativel(const QString &VersaoCliente)
    {
        return chamar(QStringLiteral("ServidorClienteCompativel"), VersaoCliente).resultado<bool>();
    }
    QString VerificarAtualizacao(const QString &BancoDadosVersao)
    {
        return chamar(QStringLiteral("VerificarAtualizacao"), BancoDadosVersao).resultado<QString>();
    }
};

class TTransacaoClient : public ProxyBase {
public:
    explicit TTransacaoClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TTransacao")) {}
    void Iniciar() { chamar(QStringLiteral("Iniciar")); }
    void Finalizar() { chamar(QStringLiteral("Finalizar")); }
    void Cancelar() { chamar(QStringLiteral("Cancelar")); }
};

class TServidorUsuarioClient : public ProxyBase {
public:
    explicit TServidorUsuarioClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorUsuario")) {}
    void LoginStatusAtualizar(const QString &Status, qint32 Usuario_Id)
    {
        chamar(QStringLiteral("LoginStatusAtualizar"), Status, Usuario_Id);
    }
    bool AnotacaoPendente(qint32 UsuarioId) { return chamar(QStringLiteral("AnotacaoPendente"), UsuarioId).resultado<bool>(); }
    bool Logado(qint32 UsuarioId) { return chamar(QStringLiteral("Logado"), UsuarioId).resultado<bool>(); }
};

class TServidorCorretorClient : public ProxyBase {
public:
    explicit TServidorCorretorClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorCorretor")) {}
    QString FilaAcesso(qint32 CorretorId) { return chamar(QStringLiteral("FilaAcesso"), CorretorId).resultado<QString>(); }
    QString ImovelAcesso(qint32 CorretorId) { return chamar(QStringLiteral("ImovelAcesso"), CorretorId).resultado<QString>(); }
};

class TServidorImovelClient : public ProxyBase {
public:
    explicit TServidorImovelClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorImovel")) {}
    void ExcluirReservaExpiradas() { chamar(QStringLiteral("ExcluirReservaExpiradas")); }
    void VencidosInativar() { chamar(QStringLiteral("VencidosInativar")); }
};

class TServidorPreCadastroClient : public ProxyBase {
public:
    explicit TServidorPreCadastroClient(RemoteConnection &c) : ProxyBase(c, QStringLiteral("TServidorPreCadastro")) {}
    void DisponibilizarPreCadastroSemRetorno(qint32 Dias) { chamar(QStringLiteral("DisponibilizarPreCadastroSemRetorno"), Dias); }
};

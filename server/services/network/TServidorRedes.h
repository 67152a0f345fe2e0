#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <memory>

class Connection;
class ServerClassRegistry;

// The partner networks of the session's cloud account: the directory's networks and members, the
// switch of the session's network connection to a network, the searches and counts there (with the
// caller's own rows left out and what members withhold left out), and small lookups. Every method
// that names a network opens it first, for an active member of an active network only; a ContaLogada
// must be the session's own account.
class TServidorRedes {
public:
    TServidorRedes();
    ~TServidorRedes();

    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    void AlterarRedeConexao(QString RedeNome);
    QString AutoCompletar(QString RedeNome, QString Campo, QString Tabela, bool ExibirInativos);
    QString GetImovelComissaosSql(qint32 ImovelId);
    QString GetImovelProprietarioSql(qint32 ImovelId);
    QString GetPreCadastroCorretor(QString RedeNome, qint32 PreCadastroId);
    DataPacket GetPreCadastroPerfil(QString RedeNome, qint32 PreCadastroId);
    // The neighbourhoods a network profile names, as TServidorPreCadastro.PerfilBairros joins them.
    QString GetPreCadastroPerfilBairros(QString RedeNome, qint32 PerfilId);
    QString GetPreCadastroVeiculoComunicacao(QString RedeNome, qint32 PreCadastroId);
    DataPacket GetBairros(QString RedeNome, QString Cidades);
    DataPacket GetCidades(QString RedeNome);
    QString GetCidadeUf(QString RedeNome, qint32 BairroId);
    QString GetRedeNomeByRedeId(qint32 RedeId);
    DataPacket GetDataSet(QString ContaLogada, QString RedeNome, QString SQL, bool WhereParceiroAdd);
    QString GetDados(QString RedeNome);
    DataPacket GetParceiros(QString RedeNome);
    DataPacket GetParceiroDefinicoes(QString RedeNome);
    QString ContaByRedeNome(QString RedeNome);
    qint32 RedeIdByRedeNome(QString RedeNome);
    qint32 RedeParceiroId(QString RedeNome, QString ContaLogada);
    // "<own account>:<total>" then ";<network>:<total>" for each network of RedesNomes (";"-separated).
    QString GetSQLCount(QString ContaLogada, QString RedesNomes, QString SQL);
    bool ImovelFotoExiste(QString RedeNome, qint32 ImovelId);

private:
    Connection &diretorio();
    Connection &rede(const QString &RedeNome);

    std::unique_ptr<Connection> m_diretorio;
};

#pragma once

#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <QString>

class Connection;
class ServerClassRegistry;

// The property catalogue's small reads and writes outside the data modules: status and featured
// slot, pick lists, existence checks, the availability calendar, the clean-ups of expired
// reservations and listings, and photos. Everything runs on the session's main connection.
class TServidorImovel {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // One of "Disponível", "Alugado", "Vendido", "Reservado", "Pendente"; anything else is refused.
    void StatusDefinir(QString Status, qint32 ImovelId);
    bool SubtipoEmUso(qint32 SubtipoId);
    DataPacket Empreendimentos();
    QString EnderecoCompleto(qint32 ImovelId);
    // Frees the properties still "Reservado" whose automatic reservations all expired, then deletes
    // those reservations; both or neither, and a failure reaches the caller.
    void ExcluirReservaExpiradas();
    void VencidosInativar();
    // The property query of this session's TDMC (dspImovel): whether its text holds "Where" (in
    // this letter case), and its replacement by the client's SELECT for this session.
    bool SqlExisteWhere();
    void SQLAlterar(QString SQL);
    DataPacket Cidades(bool Exterior);
    DataPacket Bairros(QString Cidade);
    DataPacket Estados(bool Exterior);
    DataPacket Paises();
    bool FotoExiste(qint32 ImovelId);
    void FotosClonar(qint32 ImovelOrigemId, qint32 ImovelDestinoId);
    // ImovelTipo: casa, apartamento, rural, flat, comercial or terreno.
    DataPacket Caracteristicas(QString ImovelTipo);
    // The photo's bytes into the multimedia row whose id is given (named ImovelId by its callers).
    void MultimidiaAvulsaGravar(QByteArray Multimidia, qint32 ImovelId);
    void DeletarCaracteristica(qint32 ImovelId);
    QString Codigo(qint32 ImovelId);
    bool CodigoExiste(qint32 ImovelId, qint32 ImovelCodigo);
    bool ConsultaApenasCaptados();
    bool HistoricoExiste(qint32 ImovelId);
    DataPacket IndisponibilidadeObservacaos();
    // datavigorar, datafinal, parcelaemaberto, tipo of the rentals, reservations and unavailability.
    DataPacket CalendarioDisponibilidade(qint32 ImovelId);
    DataPacket LocalizarEndereco(QString TipoEndereco, QString Endereco, QString Numero, QString Complemento);
    void DestaqueIncluir(qint32 ImovelId);
    void DestaqueRemover(qint32 ImovelId);
    bool UsuarioCaptador(qint32 ImovelID, qint32 UsuarioID);
    DataPacket MultimidiaCategoria();
    // The gallery of a property in one packet: ID, MINIATURA (a photo's tile, Miniatura::Galeria) and
    // ENDERECO (the address of a video or link), in the gallery's order. Needs the screen's consult right.
    DataPacket MultimidiaMiniaturas(qint32 ImovelId);
    bool Neutro(qint32 ImovelId);
    QString AnuncioTipos();
    void AtualizarDestaque(qint32 PosicaoDestaque, qint32 ImovelId);
    QString AutoCompletar(QString Campo, QString Tabela, bool ExibirInativos);
};

// True when the property has photos, videos or links (the agency's or a partner network's database).
bool ImovelFotoExiste(Connection &conexao, qint32 ImovelId);

#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The record forms' checks and small reads on the person registers. Tables and columns named by
// the client are held to the six person tables and their readable columns.
class TServidorCadastro {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // True when another record of the table has the code.
    bool CodigoExiste(QString CadastroTabela, qint32 CadastroId, qint32 CadastroCodigo);
    bool ExisteEmail(QString TabelaNome, qint32 CadastroId);
    // The next three answer only a user with "Consulta" or "Inclusão" on the table's screen.
    qint32 ExisteContato(QString TabelaNome, QString Dado, QString Campo, qint32 CadastroId);
    qint32 ExisteCPFCNPJ(QString TabelaNome, QString CPFCNPJ);
    // One column of a record as text; empty when the record does not exist.
    QString DadoObter(QString TabelaNome, QString Campo, qint32 CadastroId);
    // The customer-area password of an owner or a tenant as stored (enciphered), to a user who may
    // see it (ColunasProtegidas::ClienteAreaSenhaVisivel) and, for an owner, see the owner; "*****"
    // to others.
    QString ClienteAreaSenha(QString TabelaNome, qint32 CadastroId);
    QString ProprietarioTaxaAdm(qint32 ProprietarioID);
    DataPacket SeguroCombo();
    bool VerificaAnotacao(qint32 CadastroId, QString FNomeTabela);
    // Email is the plain address; one pair of single quotes around it, as older callers send it,
    // is taken off.
    void EmailAtualizar(QString Tabela, QString Email, qint32 CadastroId);
};

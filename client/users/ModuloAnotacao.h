#pragma once

#include "common/MelroSqlConstrutor.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
class QComboBox;
class TCadastro;
class TSM;
class TUtils;

// The notes users attach to records: those of the owning form's current record, one note by its
// id, or none (the relationship centre starts from an empty set), with new, save, delete and close.
// It works through the owning form's record controller (its record, key and table) and permission
// gate (the screen whose rights count, the logged-in user).
class TAnotacao {
public:
    TAnotacao();

    QPointer<ClientDataSet> DataSetAnotacao;
    TMelroSqlConstrutor QscAnotacao;
    // The record-key columns a note can carry.
    QStringList ForeignKeys;
    TCadastro *Cadastro = nullptr;
    TUtils *Utils = nullptr;
    TSM *ConexaoBD = nullptr;
    // The author chooser: disabled after every save, delete and close.
    QPointer<QComboBox> ComboBoxUsuarioDe;
    QPointer<QComboBox> ComboBoxAssunto;
    // After a note is saved, with its id (the handler may change it).
    std::function<void(TAnotacao &, qint32 &AnotacaoID)> OnGravarAnotacao;

    // The key column of the notes open; empty when none is bound.
    const QString &ChaveAberta() const { return m_chave; }

    void AbrirAnotacao(qint32 AnotacaoId, qint32 UsuarioId, const QString &ChaveEstrangeiraNome);
    void AbrirAnotacaoNovo(qint32 AnotacaoId, const QString &ChaveEstrangeiraNome);
    void Novo();
    void Gravar();
    void GravarConfirmar();
    void Excluir();
    void Fechar();
    void BuscarAssuntosParametrizados();

private:
    void atribuir();
    QVariant chaveDoRegistro() const;
    QVariant usuarioLogado() const;
    void depoisDeGravar();

    QString m_chave;
};

#pragma once

#include "client/forms/Cep.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
class QLineEdit;
class TDBEditNum;
class TUtils;

// The record forms' controller: new, save, delete and browse on the form's main data set with the
// permission gate in front of each action (when ConsultaPermissao), in two families: records that
// get their id from the server and are saved inside a server transaction (Incluir, Gravar,
// Excluir), and simple lists whose changes are applied directly (the Parametro family). It also
// asks the server whether a code, a document number or a contact already exists and whether the
// record has notes, and fills the address from the postal code.
class TCadastro {
public:
    explicit TCadastro(TUtils &utils);

    std::function<void(bool &AbrirCadastro)> OnCPFExistente;
    QPointer<QLineEdit> Nome;
    QString NomeTabela;
    QString NomeField;
    QString NomeChavePrimaria = QStringLiteral("ID");
    bool ConsultaPermissao = false;
    bool CadastroComCodigo = false;
    bool ConfirmaExclusao = true;
    bool ConfirmaGravacao = true;
    bool VerificarCodigo = false;
    QList<QPointer<TDBEditNum>> CPFCNPJ; // up to four document edits whose failed check blocks saving
    // The form's notes button: receives the image index to show. Unset: notes are never looked up.
    std::function<void(int imagem)> BotaoAnotacao;
    qint32 ValorChave = 0;
    QPointer<ClientDataSet> DataSetTela;
    QPointer<ClientDataSet> DataSetEmail;
    QList<QPointer<ClientDataSet>> DataSetLookup; // refreshed after every save or deletion
    int AnotacaoImageIndex1 = 7;
    int AnotacaoImageIndex2 = 6;
    TCep Cep;

    void Incluir();
    // True when the user confirmed the save.
    bool Gravar(const std::function<void()> &OnGravar = {});
    void Excluir();
    void IncluirParametro();
    void GravarParametro();
    void ExcluirParametro();
    // "Proximo" moves on, anything else back; a name typed in Nome is sought instead.
    void ProximoAnterior(const QString &Valor);
    void CodigoVerificarAlteracao();
    void AtualizarLookups();
    // Ids for the list's new rows (parameter tables number their rows through the server).
    void idsNovosObter();
    void BuscarEmail(const QString &IdCadastroParametro, const QString &IdCadastroField);
    // The same for the person whose id is in column IdField of Origem's current row (a list other
    // than the screen's, whose column names the e-mail parameter); nothing for an empty list.
    void BuscarEmailDe(const ClientDataSet &Origem, const QString &IdField);
    void ExisteAnotacao();
    // The notes button as the server's answer says, for a form that read it with other data.
    void AnotacaoExibir(bool existe);
    qint32 ExisteCPFCNPJ(const QString &TabelaNome, const QString &CPFCNPJ);
    qint32 ExisteContato(const QString &TabelaNome, const QString &Dado, const QString &Campo, qint32 CadastroId);
    void CadastroAbrir(qint32 CadastroId, const QString &CampoNome);
    bool CepBuscar(const QString &Cep, bool TipoEnderecoAtribuir, bool ForcarAtribuir);
    void CidadeUfPadrao(ClientDataSet &DataSetMunicipio);

private:
    ClientDataSet &tela();
    void emailAbrir(const QString &parametro, const QVariant &id);
    bool gate(const QString &ocorrencia);
    void log(const QString &ocorrencia);
    void GravarDados();
    void descartar();
    bool codigoExiste();

    TUtils &m_utils;
};

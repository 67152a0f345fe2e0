/*
 * Opens, creates, saves and deletes notes through one client dataset, with its SELECT kept in a
 * Firebird and a MySQL form. AbrirAnotacao picks the conditions, lets atribuir put the statement
 * on the dataset, sets the parameters and opens it. It also remembers in m_chave the key column
 * that Gravar later fills from the owning form's record. Novo and Gravar work on the set opened
 * that way, and a cancelled or refused step leaves by SilentAbort.
 */
#include "client/users/ModuloAnotacao.h"

#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "server/shared/CadastroTabelas.h"

#include <QComboBox>

namespace {

const QString ID = QStringLiteral("ID");
const QString CentralRelacionamento = QStringLiteral("Central de Relacionamento");

} // namespace

TAnotacao::TAnotacao()
{
    // The author and addressee columns each come once, and the note's status is the note's own
    // (the addressee row has a status column too).
    TQuery &q = QscAnotacao.Querys().Add();
    q.Select_Firebird() = q.Select_MySQL() = {
        QStringLiteral("SELECT anotacaos.id, precadastro_id, inquilinocomprador_id, proprietario_id"),
        QStringLiteral(", corretor_id, fiadoravalista_id, outro_id, imovel_id, contapagar_id"),
        QStringLiteral(", contareceber_id, data, descricao, locacao_id, venda_id"),
        QStringLiteral(", contacorrente_lancamento_id, contacorrente_id, anotacaos.status, assunto, dataemitiraviso"),
        QStringLiteral(", ocorrencia, lido, anotacaos.usuario_id AS usuariode_id"),
        QStringLiteral(", anotacao_enviados.usuario_id AS usuariopara_id"),
        QStringLiteral(", empreendimento_id, parcela, privado")};
    // The LEFT JOIN keeps notes that have no addressee row; a note with several addressee rows
    // comes back once for each.
    q.From_Firebird() = q.From_MySQL() = {QStringLiteral("FROM anotacaos LEFT JOIN anotacao_enviados"),
                                          QStringLiteral("ON anotacaos.id = anotacao_enviados.anotacao_id")};
    QscAnotacao.OrderBy_Firebird() = QscAnotacao.OrderBy_MySQL() = {QStringLiteral("ORDER BY dataemitiraviso DESC")};
}

// Gives an invalid value when the form has no controller, no open dataset or no row, so callers
// pass on a null key instead of reading a missing record.
QVariant TAnotacao::chaveDoRegistro() const
{
    if (!Cadastro || !Cadastro->DataSetTela || !Cadastro->DataSetTela->isActive() || Cadastro->DataSetTela->isEmpty())
        return {};
    return Cadastro->DataSetTela->value(Cadastro->NomeChavePrimaria);
}

QVariant TAnotacao::usuarioLogado() const
{
    if (!Utils || !Utils->DataSetUsuario || !Utils->DataSetUsuario->isActive() || Utils->DataSetUsuario->isEmpty())
        return {};
    return Utils->DataSetUsuario->value(ID);
}

// Conditions must be complete before this call, because it assigns the assembled statement.
// AbrirAnotacao sets the parameters after it.
void TAnotacao::atribuir()
{
    QscAnotacao.setDataSet(DataSetAnotacao);
    if (ConexaoBD->Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        QscAnotacao.SQLAtribuir_MySQL(0);
    else
        QscAnotacao.SQLAtribuir_Firebird(0);
}

// A key name wins over a note id, and a note id wins over the owning form's record. With a key
// name given, the id only positions the cursor. For example, (7, 0, "") filters on anotacao_id = 7
// and then locates ID 7, while (7, 0, "imovel_id") filters on the form's current record and then
// looks for note 7 among its notes.
void TAnotacao::AbrirAnotacao(qint32 AnotacaoId, qint32 UsuarioId, const QString &ChaveEstrangeiraNome)
{
    ClientDataSet &ds = *DataSetAnotacao;
    // Stays empty for the note-by-id and relationship-centre openings, so Gravar then leaves the
    // record keys as they are; the owning-record case below sets it.
    m_chave = ChaveEstrangeiraNome;
    ds.close();
    TQuery &q = QscAnotacao.Querys().Items(0);
    // The same query object serves each opening, so the conditions of the last one have to go
    // first.
    q.Where_Firebird().Clear();
    q.Where_MySQL().Clear();
    const auto condicao = [&q](const QString &texto, const QString &operador) {
        q.Where_Firebird().Add(texto, operador);
        q.Where_MySQL().Add(texto, operador);
    };
    const auto parametro = [&ds](const QString &nome, const QVariant &valor) { ds.setParam(nome.toUpper(), valor); };

    if (!ChaveEstrangeiraNome.isEmpty()) {
        condicao(ChaveEstrangeiraNome + QStringLiteral(" = :") + ChaveEstrangeiraNome, QStringLiteral("OR"));
        atribuir();
        parametro(ChaveEstrangeiraNome, chaveDoRegistro());
    } else if (AnotacaoId >= 1) {
        condicao(QStringLiteral("anotacao_id = :anotacao_id"), QStringLiteral("OR"));
        atribuir();
        parametro(QStringLiteral("anotacao_id"), AnotacaoId);
    } else if (Utils && Utils->Tela != CentralRelacionamento && Cadastro && !Cadastro->NomeTabela.isEmpty()) {
        // The leading :: reaches the global function, since the parameter of the same name hides
        // it here.
        const QString chave = ::ChaveEstrangeiraNome(Cadastro->NomeTabela).toLower();
        condicao(chave + QStringLiteral("= :") + chave, QStringLiteral("OR"));
        if (UsuarioId > 0)
            condicao(QStringLiteral("anotacao_enviados.usuario_id = :usuario_id"), QStringLiteral("AND"));
        atribuir();
        parametro(chave, chaveDoRegistro());
        if (UsuarioId > 0)
            parametro(QStringLiteral("usuario_id"), UsuarioId);
        m_chave = chave;
    } else {
        // The relationship centre: no record, an empty set ready for a new note.
        for (const QString &coluna : ForeignKeys)
            condicao(coluna + QStringLiteral(" = :") + coluna, QStringLiteral("OR"));
        atribuir();
        // In SQL a comparison with null is never true, so these typed but null parameters match no
        // note.
        for (const QString &coluna : ForeignKeys)
            parametro(coluna, QVariant(QMetaType::fromType<qint32>()));
    }
    ds.open();
    // A new note gets its ID only in Gravar, yet it may be posted before that, as when
    // GravarConfirmar is answered with no.
    if (ds.fieldIndex(ID) >= 0)
        ds.fieldByName(ID).def.required = false;
    if (AnotacaoId > 0)
        ds.locate(ID, {AnotacaoId});
}

void TAnotacao::AbrirAnotacaoNovo(qint32 AnotacaoId, const QString &ChaveEstrangeiraNome)
{
    AbrirAnotacao(AnotacaoId, 0, ChaveEstrangeiraNome);
    Novo();
}

void TAnotacao::Novo()
{
    ClientDataSet &ds = *DataSetAnotacao;
    // An edit or insert still open is thrown away, not posted, before the new row is added.
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    ds.append();
    // AnotacaoDescricao trims plain text on display, so this single space shows there as an empty
    // editor.
    ds.setValue(QStringLiteral("DESCRICAO"), QStringLiteral(" "));
    ds.setValue(QStringLiteral("OCORRENCIA"), QStringLiteral("Anotação"));
    ds.setValue(QStringLiteral("STATUS"), QStringLiteral("(Nenhum)"));
    ds.setValue(QStringLiteral("PRIVADO"), QStringLiteral("Não"));
    ds.setValue(QStringLiteral("USUARIODE_ID"), usuarioLogado());
    // The user is the default addressee too, so a note saved without choosing another counts as
    // read.
    ds.setValue(QStringLiteral("USUARIOPARA_ID"), usuarioLogado());
}

void TAnotacao::Gravar()
{
    ClientDataSet &ds = *DataSetAnotacao;
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    // The number is fetched at the first save; a note that already has an ID keeps it.
    if (ds.isNull(ID))
        ds.setValue(ID, qint32(ConexaoBD->Utils().ObterId(QStringLiteral("anotacaos"))));
    if (!m_chave.isEmpty())
        ds.setValue(m_chave, chaveDoRegistro());
    // Unread only for another addressee: a note to oneself, or to nobody, is read.
    const QVariant para = ds.value(QStringLiteral("USUARIOPARA_ID"));
    // With user 3 logged in, addressee 8 gives "Não" in LIDO, while addressee 3 or a null one
    // gives "Sim".
    const bool outro = !para.isNull() && para.toInt() != usuarioLogado().toInt();
    ds.setValue(QStringLiteral("LIDO"), outro ? QStringLiteral("Não") : QStringLiteral("Sim"));
    if (ds.isNull(QStringLiteral("PRIVADO")))
        ds.setValue(QStringLiteral("PRIVADO"), QStringLiteral("Não"));
    ds.post();
    if (ds.applyUpdates(0) > 0)
        throw SilentAbort();
    qint32 id = ds.value(ID).toInt();
    // In the relationship centre the set may have been opened on null keys, and reading it again
    // would lose the note just saved.
    if (!Utils || Utils->Tela != CentralRelacionamento)
        ds.refresh();
    if (OnGravarAnotacao)
        OnGravarAnotacao(*this, id);
    // Uses the id as the handler left it, and comes last because the refresh or the handler may
    // have moved the cursor.
    ds.locate(ID, {id});
    depoisDeGravar();
}

// Shared by Gravar and Excluir, so the owning form checks again whether its record has notes after
// either one.
void TAnotacao::depoisDeGravar()
{
    if (Cadastro)
        Cadastro->ExisteAnotacao();
    if (ComboBoxUsuarioDe)
        ComboBoxUsuarioDe->setEnabled(false);
}

void TAnotacao::GravarConfirmar()
{
    if (Utils && Utils->DataSetTela)
        Utils->VerificaPermissao(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    // Throwing, rather than returning, also stops Fechar before it closes the dataset, so the
    // typed note is still there after a cancel.
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::Yes)
        ExecutarEmTransacao(*ConexaoBD, [this] { Gravar(); });
    else
        DataSetAnotacao->checkBrowseMode(); // kept in the change log: sent with the next save
}

void TAnotacao::Excluir()
{
    ClientDataSet &ds = *DataSetAnotacao;
    if (Utils)
        Utils->VerificaPermissao(QStringLiteral("Alteração"));
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(ID))
        throw SilentAbort();
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    ds.deleteRecord();
    // The row is already gone locally when the server refuses, so the pending deletion is undone
    // to bring it back.
    if (ds.applyUpdates(0) > 0) {
        ds.cancelUpdates();
        throw SilentAbort();
    }
    depoisDeGravar();
}

void TAnotacao::Fechar()
{
    ClientDataSet *ds = DataSetAnotacao;
    // Notes of bank entries are never offered for saving on close.
    const bool lancamento = Cadastro && Cadastro->NomeChavePrimaria.compare(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID"),
                                                                            Qt::CaseInsensitive) == 0;
    // The order matters: an inactive set or a bank entry ends the test before permission is asked,
    // and the comparison for changes runs last. Without Utils the permission counts as given.
    if (ds && ds->isActive() && !lancamento && (!Utils || Utils->VerificaPermissao(QStringLiteral("Sair")))
        && DataSetAlterado(*ds))
        GravarConfirmar();
    if (ds)
        ds->close();
    if (ComboBoxUsuarioDe)
        ComboBoxUsuarioDe->setEnabled(false);
}

void TAnotacao::BuscarAssuntosParametrizados()
{
    if (!ComboBoxAssunto)
        return;
    // Filling starts from an empty list, so a second call does not double the subjects. Clearing
    // may also lose the text shown, which is why a saved note's ASSUNTO is put back at the end.
    ComboBoxAssunto->clear();
    // The subjects are read through the module's query provider, never by a statement of our own.
    ClientDataSet assuntos;
    assuntos.setProvider(&ConexaoBD->dpcDM(), QStringLiteral("dspSQL"));
    assuntos.setCommandText(QStringLiteral("SELECT descricao FROM anotacao_assuntos ORDER BY descricao"));
    assuntos.open();
    for (assuntos.first(); !assuntos.eof(); assuntos.next())
        ComboBoxAssunto->addItem(assuntos.value(QStringLiteral("DESCRICAO")).toString());
    ClientDataSet *ds = DataSetAnotacao;
    if (ds && ds->isActive() && !ds->isEmpty() && !ds->isNull(ID))
        ComboBoxAssunto->setCurrentText(ds->value(QStringLiteral("ASSUNTO")).toString());
}

/*
 * Drives a form's main data set through new, save, delete and browse, sending changes to the
 * server by applying the data set's pending updates. Gravar and the deletions work on the current
 * row, and ValorChave keeps its id so that the cursor can return to it after a reload or a refused
 * deletion. A refused row or a cancelled save prompt leaves as SilentAbort, so the steps after it
 * do not run. DataSetTela must be set before the record actions, and NomeTabela before Gravar
 * saves a new record.
 */
#include "client/forms/Cadastro.h"

#include "client/forms/DBEditNumero.h"
#include "client/forms/Utils.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/RegistroNovoPadroes.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/packet/ValueCodec.h"

#include <QLineEdit>

namespace {

const QString ID = QStringLiteral("ID");

// The result is the last element of what callWith returns, decoded as R. R cannot be deduced, so
// the caller names it to match the server method.
template <class R, class... In>
R servidor(TSM &sm, const QString &metodo, const In &...entradas)
{
    return ValueCodec<R>::fromCbor(sm.Conexao().callWith(QStringLiteral("TServidorCadastro.") + metodo, entradas...).last());
}

} // namespace

TCadastro::TCadastro(TUtils &utils) : m_utils(utils) {}

ClientDataSet &TCadastro::tela()
{
    if (!DataSetTela)
        throw AppError(QStringLiteral("O formulário não indicou o seu conjunto de dados."));
    return *DataSetTela;
}

bool TCadastro::gate(const QString &ocorrencia)
{
    return !ConsultaPermissao || m_utils.VerificaPermissao(ocorrencia);
}

void TCadastro::log(const QString &ocorrencia)
{
    if (ConsultaPermissao)
        m_utils.LogUsuario(ocorrencia);
}

void TCadastro::GravarDados()
{
    for (const QPointer<TDBEditNum> &documento : std::as_const(CPFCNPJ))
        if (documento && !documento->Checagem())
            throw SilentAbort();
    ClientDataSet &ds = tela();
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    // A null id marks a new record: it is numbered by the server before the post, so ValorChave is
    // known to the locate below and to OnGravar.
    if (ds.isNull(ID)) {
        if (m_utils.Tela == QStringLiteral("Boletos bancários"))
            MensagemInformacao(QStringLiteral(
                "Antes de gerar arquivo de remessa, verifique se o mesmo encontra-se disponível para o seu banco. Caso não esteja "
                "disponível, entre em contato com o nosso suporte e peça a implementação de sua carteira (a implementação da "
                "geração de arquivo de remessa leva de 30 a 60 dias)."));
        ValorChave = qint32(m_utils.ConexaoBD->Utils().ObterId(NomeTabela));
        ds.setValue(ID, ValorChave);
    } else {
        ValorChave = ds.value(ID).toInt();
    }
    if (Nome && !NomeField.isEmpty())
        ds.setValue(NomeField, Nome->text());
    ds.post();
    if (ds.applyUpdates(0) > 0)
        throw SilentAbort();
    // The row is read back unless CadastroComCodigo is on and CODIGO is absent or already filled.
    // fieldIndex is tested first so that isNull is not asked about a column the data set lacks.
    // The locate puts the cursor back on the saved row after the refresh.
    const bool temCodigo = ds.fieldIndex(QStringLiteral("CODIGO")) >= 0;
    if (!CadastroComCodigo || (temCodigo && ds.isNull(QStringLiteral("CODIGO")))) {
        ds.refresh();
        ds.locate(ID, {ValorChave});
    }
    AtualizarLookups();
}

// Two layers go: cancel drops the row still being edited, cancelUpdates the changes already posted
// but not yet applied.
void TCadastro::descartar()
{
    ClientDataSet &ds = tela();
    if (ds.state() != ClientDataSet::State::Browse && ds.isActive())
        ds.cancel();
    ds.cancelUpdates();
}

// False comes back after a No, but also after a save made without the prompt, so it does not mean
// that nothing was saved. OnGravar runs after the row is applied, in the same transaction, and can
// use ValorChave.
bool TCadastro::Gravar(const std::function<void()> &OnGravar)
{
    gate(QStringLiteral("Alteração"));
    const auto salvar = [&] {
        ExecutarEmTransacao(*m_utils.ConexaoBD, [&] {
            GravarDados();
            if (OnGravar)
                OnGravar();
        });
    };
    if (!ConfirmaGravacao) {
        salvar();
        return false;
    }
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        if (VerificarCodigo)
            CodigoVerificarAlteracao();
        salvar();
        return true;
    case PromptButton::No:
        // The changes are dropped first because Incluir may call Gravar again while the data set
        // still counts as altered.
        descartar();
        Incluir();
        return false;
    default:
        throw SilentAbort();
    }
}

void TCadastro::CodigoVerificarAlteracao()
{
    if (tela().value(QStringLiteral("CODIGO")).toString().isEmpty()) {
        MensagemInformacao(QStringLiteral("O valor inserido no campo 'Código' não é válido.\rValor nulo, em branco ou inválido.\rVerifique para continuar..."));
        throw SilentAbort();
    }
    if (codigoExiste()) {
        MensagemInformacao(QStringLiteral("O código inserido já existe.\rVerifique para continuar..."));
        throw SilentAbort();
    }
}

// The record's own key goes along with the code; a record not yet numbered has a null key, sent as
// 0.
bool TCadastro::codigoExiste()
{
    return servidor<bool>(*m_utils.ConexaoBD, QStringLiteral("CodigoExiste"), NomeTabela,
                          qint32(tela().value(NomeChavePrimaria).toInt()), qint32(tela().value(QStringLiteral("CODIGO")).toInt()));
}

void TCadastro::Incluir()
{
    ClientDataSet &ds = tela();
    // A cancelled prompt throws out of Gravar, so no new row is inserted over the unsaved one.
    if ((!ConsultaPermissao || m_utils.VerificaPermissao(QStringLiteral("Sair"))) && ds.isActive() && DataSetAlterado(ds))
        Gravar();
    if (!ds.isActive())
        ds.open();
    ds.first();
    ds.insert();
    if (Nome) {
        if (Nome->isVisible() && Nome->isEnabled())
            Nome->setFocus();
        // GravarDados copies this edit into NomeField, so the previous record's name must not
        // remain in it.
        Nome->clear();
    }
    ExisteAnotacao();
}

void TCadastro::Excluir()
{
    gate(QStringLiteral("Exclusão"));
    if (ConfirmaExclusao && ExclusaoConfirmar() != PromptButton::Yes)
        return;
    ClientDataSet &ds = tela();
    if (!ds.isActive() || ds.isNull(ID))
        return;
    // Read before the deletion, while the row is still current: finding it again after a refusal
    // depends on this id.
    ValorChave = ds.value(ID).toInt();
    ds.deleteRecord();
    if (ds.applyUpdates(0) > 0) {
        // The refused deletion must not stay pending: the record comes back and the cursor with it.
        if (!ds.locate(ID, {ValorChave})) {
            ds.cancelUpdates();
            ds.locate(ID, {ValorChave});
        }
        throw SilentAbort();
    }
    AtualizarLookups();
    Incluir();
    ExisteAnotacao();
}

// Ends any open edit, then visits the rows by their 1-based position. In a list of three where
// only the third has a null id, one id is requested and that row alone is edited; the cursor then
// returns to its place.
void TCadastro::idsNovosObter()
{
    ClientDataSet &ds = tela();
    ds.checkBrowseMode();
    const int atual = ds.recNo();
    for (int linha = 1; linha <= ds.recordCount(); ++linha) {
        ds.setRecNo(linha);
        if (!ds.isNull(ID))
            continue;
        ds.edit();
        ds.setValue(ID, qint32(m_utils.ConexaoBD->Utils().ObterId(NomeTabela)));
        ds.post();
    }
    if (atual > 0 && atual <= ds.recordCount())
        ds.setRecNo(atual);
}

void TCadastro::IncluirParametro()
{
    ClientDataSet &ds = tela();
    if (ConsultaPermissao && m_utils.VerificaPermissao(QStringLiteral("Sair")) && DataSetAlterado(ds))
        GravarParametro();
    if (!ds.isActive())
        ds.open();
    // Posted at once, empty: a list edited in a grid shows only posted rows, and the new one is typed there.
    ds.insert();
    ds.post();
}

void TCadastro::GravarParametro()
{
    gate(QStringLiteral("Alteração"));
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes: {
        ClientDataSet &ds = tela();
        // New rows need their ids before they are applied; a list without NomeTabela gets none
        // from here.
        if (!NomeTabela.isEmpty())
            idsNovosObter();
        ds.checkBrowseMode();
        if (ds.applyUpdates(0) > 0)
            throw SilentAbort();
        ds.refresh();
        AtualizarLookups();
        return;
    }
    case PromptButton::No:
        descartar();
        IncluirParametro();
        return;
    default:
        throw SilentAbort();
    }
}

void TCadastro::ExcluirParametro()
{
    gate(QStringLiteral("Exclusão"));
    ClientDataSet &ds = tela();
    // The row is tested before the prompt, so an empty list or a row without an id raises no
    // question.
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(ID) || ExclusaoConfirmar() != PromptButton::Yes)
        return;
    ValorChave = ds.value(ID).toInt();
    ds.deleteRecord();
    // A refused delete (a row the server reports, or a rule refusing the whole request) puts the
    // row back, so the next apply does not send it again.
    const auto restaurar = [&ds, this] {
        if (!ds.locate(ID, {ValorChave})) {
            ds.cancelUpdates();
            ds.locate(ID, {ValorChave});
        }
    };
    int recusadas = 0;
    try {
        // A refusal comes either as a count or as an exception; both restore the row, and the
        // exception then goes on unchanged.
        recusadas = ds.applyUpdates(0);
    } catch (...) {
        restaurar();
        throw;
    }
    if (recusadas > 0) {
        restaurar();
        throw SilentAbort();
    }
    AtualizarLookups();
}

void TCadastro::ProximoAnterior(const QString &Valor)
{
    gate(QStringLiteral("Consulta"));
    ClientDataSet &ds = tela();
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    const QString nome = Nome ? Nome->text() : QString();
    // A typed name takes precedence over the direction: on the row "Ana", typing "mar" looks for a
    // name beginning that way, ignoring case, even when Valor is "Proximo".
    if (Nome && ds.value(NomeField).toString() != nome)
        ds.locate(NomeField, {nome}, {.caseInsensitive = true, .partialKey = true});
    else if (Valor == QLatin1String("Proximo"))
        ds.next();
    else
        ds.prior();
    // Shows the full name of the row found, or of the current row if nothing matched; the next
    // call then sees equal names and steps instead of searching again.
    if (Nome)
        Nome->setText(ds.value(NomeField).toString());
    ExisteAnotacao();
    log(QStringLiteral("Consulta"));
}

void TCadastro::AtualizarLookups()
{
    for (const QPointer<ClientDataSet> &lookup : std::as_const(DataSetLookup))
        if (lookup && lookup->isActive())
            lookup->refresh();
}

void TCadastro::BuscarEmail(const QString &IdCadastroParametro, const QString &IdCadastroField)
{
    if (DataSetEmail)
        emailAbrir(IdCadastroParametro, tela().value(IdCadastroField));
}

void TCadastro::BuscarEmailDe(const ClientDataSet &Origem, const QString &IdField)
{
    if (DataSetEmail && Origem.isActive() && !Origem.isEmpty())
        emailAbrir(IdField, Origem.value(IdField));
}

// The parameters are reset to 0 so that an id left by an earlier search under another name does
// not take part in this one. The set is closed first so that open runs with the new value.
void TCadastro::emailAbrir(const QString &parametro, const QVariant &id)
{
    for (auto it = DataSetEmail->params().begin(); it != DataSetEmail->params().end(); ++it)
        it.value() = 0;
    DataSetEmail->close();
    DataSetEmail->setParam(parametro, id.toInt());
    DataSetEmail->open();
}

void TCadastro::ExisteAnotacao()
{
    if (!BotaoAnotacao || !DataSetTela || !DataSetTela->isActive())
        return;
    AnotacaoExibir(servidor<bool>(*m_utils.ConexaoBD, QStringLiteral("VerificaAnotacao"),
                                  qint32(tela().value(NomeChavePrimaria).toInt()), NomeTabela));
}

void TCadastro::AnotacaoExibir(bool existe)
{
    if (BotaoAnotacao)
        BotaoAnotacao(existe ? AnotacaoImageIndex1 : AnotacaoImageIndex2);
}

// An empty document gives 0 without a server call, and CadastroAbrir opens nothing for 0; the
// query is logged either way.
qint32 TCadastro::ExisteCPFCNPJ(const QString &TabelaNome, const QString &CPFCNPJ)
{
    qint32 id = 0;
    if (!CPFCNPJ.isEmpty())
        id = servidor<qint32>(*m_utils.ConexaoBD, QStringLiteral("ExisteCPFCNPJ"), TabelaNome, CPFCNPJ);
    log(QStringLiteral("Consulta"));
    return id;
}

qint32 TCadastro::ExisteContato(const QString &TabelaNome, const QString &Dado, const QString &Campo, qint32 CadastroId)
{
    qint32 id = 0;
    if (!Dado.isEmpty())
        id = servidor<qint32>(*m_utils.ConexaoBD, QStringLiteral("ExisteContato"), TabelaNome, Dado, Campo, CadastroId);
    log(QStringLiteral("Consulta"));
    return id;
}

// An id other than 0 takes one of three courses: with CampoNome the user is asked; otherwise
// OnCPFExistente decides through its flag, which starts false; with neither, the record opens and
// the user is told. An id of 0 goes straight to the notes and the log.
void TCadastro::CadastroAbrir(qint32 CadastroId, const QString &CampoNome)
{
    const auto abrir = [&] {
        ClientDataSet &ds = tela();
        if (ds.state() != ClientDataSet::State::Browse)
            ds.cancel();
        ds.locate(ID, {CadastroId});
        if (Nome)
            Nome->setText(ds.value(QStringLiteral("NOMERAZAO")).toString());
    };
    if (CadastroId != 0) {
        if (!CampoNome.isEmpty()) {
            if (MensagemSimNao(QStringLiteral("Já existe um cadastro com este ") + CampoNome + QStringLiteral(". Deseja visualizar os dados?"),
                               PromptIcon::Information, PromptButton::No)
                == PromptButton::Yes)
                abrir();
        } else if (OnCPFExistente) {
            bool abrirCadastro = false;
            OnCPFExistente(abrirCadastro);
            if (abrirCadastro)
                abrir();
        } else {
            abrir();
            MensagemInformacao(QStringLiteral("Existe um cadastro com este documento!"));
        }
    }
    ExisteAnotacao();
    log(QStringLiteral("Consulta"));
}

bool TCadastro::CepBuscar(const QString &CepTexto, bool TipoEnderecoAtribuir, bool ForcarAtribuir)
{
    if (!Cep.GetCep(CepTexto))
        return false;
    ClientDataSet &ds = tela();
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    // Without ForcarAtribuir only blank columns are filled: a typed BAIRRO stays while an empty
    // CIDADE takes the answer. With it, even an empty answer replaces the old value.
    const auto escrever = [&](const QString &campo, const QString &valor) {
        if (ForcarAtribuir || ds.value(campo).toString().isEmpty())
            ds.setValue(campo, valor);
    };
    if (TipoEnderecoAtribuir) {
        escrever(QStringLiteral("TIPOENDERECO"), Cep.TipoEndereco);
        escrever(QStringLiteral("ENDERECO"), Cep.Endereco);
    } else {
        // "Avenida" and "Brasil" give "Avenida Brasil"; trimmed removes the leading blank left
        // when no type was recognised.
        escrever(QStringLiteral("ENDERECO"), (Cep.TipoEndereco + QLatin1Char(' ') + Cep.Endereco).trimmed());
    }
    escrever(QStringLiteral("BAIRRO"), Cep.Bairro);
    escrever(QStringLiteral("CIDADE"), Cep.Cidade);
    escrever(QStringLiteral("UF"), Cep.Uf);
    return true;
}

// UF is set whatever the list holds, but CIDADE only if DataSetMunicipio is open and has that
// name, so a city the list lacks is not written.
void TCadastro::CidadeUfPadrao(ClientDataSet &DataSetMunicipio)
{
    ClientDataSet &ds = tela();
    if (!m_utils.DataSetConfiguracoes)
        return;
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    ds.setValue(QStringLiteral("UF"), m_utils.DataSetConfiguracoes->value(QStringLiteral("EMPRESAUF")));
    const QVariant cidade = m_utils.DataSetConfiguracoes->value(QStringLiteral("EMPRESACIDADE"));
    if (DataSetMunicipio.isActive() && !DataSetMunicipio.lookup(QStringLiteral("NOME"), {cidade}, QStringLiteral("NOME")).isNull())
        ds.setValue(QStringLiteral("CIDADE"), cidade);
    // The new record's city and state are the agency's, not input: leaving it untouched asks nothing.
    RegistroNovoPadroesDefinir(ds);
}

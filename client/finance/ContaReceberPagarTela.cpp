// The document screens' operations: new, save, delete, navigation and the duplicate checks.
#include "client/finance/ContaReceberPagar.h"

#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"
#include "server/shared/TransacaoServidor.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Drives the document screen: starting, saving and deleting a document, moving between people and
// documents, and catching a document number that already exists. The three datasets (documents,
// instalments, people) are shared state, and most operations depend on where their cursors stand.
// Starting a document or moving to another first offers to save pending changes. Reopening the
// documents filters them by one person, after which the instalments are loaded by document key.
// SilentAbort is the common way to stop an operation, so callers must let it pass through.
const QString Classe = QStringLiteral("TServidorContaReceberPagar.");
const QString Cadastrado = QStringLiteral("Este Documento já está cadastrado!");

bool proximo(const QString &valor)
{
    return valor == QLatin1String("Proximo");
}

} // namespace

// The value is an invalid QVariant when the dataset is closed or lacks the field; callers treat
// that like null or 0, meaning no person chosen.
std::pair<QString, QVariant> TContaReceberPagar::pessoaChave(const ClientDataSet &dataSet)
{
    const QString chave = PessoaChaveCampo(dataSet);
    return {chave, dataSet.isActive() && dataSet.fieldIndex(chave) >= 0 ? dataSet.value(chave) : QVariant()};
}

// The query has one parameter per register table. All are zeroed before the chosen one is set,
// since a value left from an earlier call would go on filtering. A missing value becomes 0. The
// reopen loses the cursor, so callers that need a certain document locate it afterwards.
void TContaReceberPagar::documentosAbrir(const QString &chave, const QVariant &valor)
{
    ClientDataSet &doc = *DataSetLancamento;
    doc.close();
    for (const QString &tabela : CadastroTabelas())
        doc.setParam(ChaveEstrangeiraNome(tabela).toLower(), 0);
    doc.setParam(chave.toLower(), valor.isValid() && !valor.isNull() ? valor : QVariant(0));
    doc.open();
}

void TContaReceberPagar::parcelasAbrir(const QVariant &documento)
{
    ClientDataSet &det = *DataSetLancamentoDet;
    det.close();
    det.setParam(documentoChave().toUpper(), documento);
    det.open();
}

void TContaReceberPagar::totaisZerar()
{
    for (const auto rotulo : {ContaReceberPagarVisao::Rotulo::Parcelas, ContaReceberPagarVisao::Rotulo::Total,
                              ContaReceberPagarVisao::Rotulo::Saldo, ContaReceberPagarVisao::Rotulo::TotalConta})
        visao().RotuloMostrar(rotulo, QStringLiteral("0,00"));
}

// Answering No still lets the caller carry on, with the changes discarded; Cancel throws and stops
// it.
void TContaReceberPagar::gravarPendentes()
{
    if (DataSetAlterado(*DataSetLancamento) || (DataSetLancamentoDet && DataSetAlterado(*DataSetLancamentoDet)))
        GravarLancamento(false);
}

void TContaReceberPagar::NovoLancamento()
{
    ClientDataSet &doc = *DataSetLancamento;
    if (Permitido(QStringLiteral("Sair"), false))
        gravarPendentes();
    // Read while the old document is still open, so the new one starts with the same person. With
    // no person, the people dataset is closed further down.
    const auto [chave, valor] = pessoaChave(doc);
    documentosAbrir(chave, valor);
    doc.insert();
    DataSetLancamentoDet->close();
    visao().NomeMostrar({});
    visao().NomeFocar();
    if (valor.toInt() != 0 && DataSetCadastro) {
        if (!DataSetCadastro->isActive())
            DataSetCadastro->open();
        if (DataSetCadastro->locate(chave, {valor}))
            visao().NomeMostrar(DataSetCadastro->value(QStringLiteral("NOMERAZAO")).toString());
    } else if (DataSetCadastro) {
        DataSetCadastro->close();
    }
    totaisZerar();
    visao().StatusMostrar(ContaReceberPagarVisao::CorPendente, true);
}

// Returns false when the user answers No. Cancel and failed checks leave by SilentAbort instead,
// so true means the write has run.
bool TContaReceberPagar::GravarLancamento(bool EstadoParcelamento)
{
    if (!GravacaoConfirmar(EstadoParcelamento))
        return false;
    GravarLancamentoConfirmado(EstadoParcelamento);
    return true;
}

// Asks and checks without writing. EstadoParcelamento softens two cases: No keeps the changes
// instead of discarding them, and a document without open instalments is accepted.
bool TContaReceberPagar::GravacaoConfirmar(bool EstadoParcelamento)
{
    ClientDataSet &doc = *DataSetLancamento;
    ClientDataSet &det = *DataSetLancamentoDet;
    Permitido(QStringLiteral("Alteração"));
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        if (!EstadoParcelamento) {
            // Both datasets must be rid of their changes before NovoLancamento, which checks for
            // pending changes itself and would otherwise ask the same question again.
            for (ClientDataSet *ds : {&doc, &det}) {
                if (ds->isActive()) {
                    ds->cancel();
                    ds->cancelUpdates();
                }
            }
            NovoLancamento();
        }
        return false;
    }
    visao().FormularioFocar();
    if (!DataSetCadastro)
        throw SilentAbort();
    ClientDataSet &cadastro = *DataSetCadastro;
    const auto pessoa = pessoaChave(cadastro);
    if (!pessoa.second.isValid() || pessoa.second.isNull() || pessoa.second.toInt() == 0) {
        if (!cadastro.isActive())
            throw SilentAbort();
        // With no person key at hand, the typed name is searched for. A hit leaves the people
        // cursor on that person, which is where GravarLancamentoConfirmado reads the key from.
        if (!cadastro.locate(QStringLiteral("NOMERAZAO"), {visao().NomeTexto()}, {.caseInsensitive = true})) {
            MensagemInformacao(QStringLiteral("O valor inserido no campo Nome ou Razão Social, não é válido!\r\n"
                                              "Valor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar..."));
            visao().NomeFocar();
            throw SilentAbort();
        }
    }
    if (!EstadoParcelamento && !det.isActive()) {
        MensagemInformacao(QStringLiteral("Escolha Uma Forma de Parcelamento!"));
        visao().ParcelamentoFocar();
        throw SilentAbort();
    }
    if (det.isActive())
        BaixaVerificar();
    return true;
}

// Expects GravacaoConfirmar to have returned true: it uses the people dataset without checking it.
// Instalments are dealt with before the document, and the status is worked out last, on the
// reloaded row.
void TContaReceberPagar::GravarLancamentoConfirmado(bool EstadoParcelamento)
{
    (void)EstadoParcelamento;
    ClientDataSet &doc = *DataSetLancamento;
    ClientDataSet &det = *DataSetLancamentoDet;
    const auto pessoa = pessoaChave(*DataSetCadastro);
    if (det.isActive()) {
        // Points error handling at the instalments while they are being settled, then back at the
        // document for its own post and apply.
        DataSetTrataErro = &det;
        BaixaParcela();
        TotalGrade();
        DataSetTrataErro = &doc;
    }
    if (doc.state() != ClientDataSet::State::Insert)
        doc.edit();
    // A null key marks a document not yet saved. It gets its id from the server and its person
    // here; an existing document keeps both.
    if (doc.isNull(Chave)) {
        doc.setValue(Chave, ProximoIdServidorObter(Conexao(), TabelaLancamento));
        doc.setValue(pessoa.first, pessoa.second);
    }
    // Kept because the reopen below loses the position, and the saved document must be current
    // again before its status is computed.
    const QVariant chave = doc.value(Chave);
    doc.post();
    if (doc.applyUpdates(0) > 0)
        throw SilentAbort();
    documentosAbrir(pessoa.first, pessoa.second);
    doc.locate(Chave, {chave});
    StatusLancamento();
}

// Refuses a settled document, one with a settled instalment, or one that other records refer to.
// An answer other than Yes ends it without an exception.
void TContaReceberPagar::ExcluirLancamento()
{
    ClientDataSet &doc = *DataSetLancamento;
    ClientDataSet &det = *DataSetLancamentoDet;
    Permitido(QStringLiteral("Exclusão"));
    if (!doc.isActive() || doc.isNull(Chave))
        throw SilentAbort();
    if (doc.value(QStringLiteral("STATUS")).toString() == QLatin1String("Quitado")) {
        MensagemInformacao(QStringLiteral("Não é possível excluir um lançamento com status 'Quitado'.\r\nPor favor, verifique para continuar..."));
        throw SilentAbort();
    }
    if (det.isActive() && !det.isEmpty()) {
        // The scan moves the cursor, so the row number is put back on both ways out, refusal
        // included.
        const int atual = det.recNo();
        for (det.first(); !det.eof(); det.next()) {
            if (det.value(QStringLiteral("OK")).toString() == QLatin1String("Sim")) {
                MensagemInformacao(QStringLiteral("Não é possível excluir um lançamento com parcelas quitadas.\r\n"
                                                  "Por favor, estorne as parcelas quitadas e tente novemente."));
                det.setRecNo(atual);
                throw SilentAbort();
            }
        }
        det.setRecNo(atual);
    }
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    bool usado = false;
    // The two lists run in parallel: the key field at position i belongs to the screen name at
    // position i. A filled key means the document is in use there. The loop goes on after a hit,
    // so the user is told of every such screen before the abort.
    for (int i = 0; i < FieldsMovimentacaoChave.size(); ++i) {
        if (doc.isNull(FieldsMovimentacaoChave[i].trimmed()))
            continue;
        MensagemInformacao(QStringLiteral("Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela ")
                           + FieldsMovimentacaoNome.value(i) + QStringLiteral(".") + QStringLiteral("\r\nPor favor, verifique para continuar..."));
        usado = true;
    }
    if (usado)
        throw SilentAbort();
    doc.deleteRecord();
    if (doc.applyUpdates(0) > 0)
        throw SilentAbort();
    NovoLancamento();
}

// Starts a blank document and changes the person. If the name on screen differs from the current
// person's, it is searched for as a prefix, ignoring case; if it is the same, the cursor moves one
// step. Typing "Mar" may find "Maria", and the next call then moves on from her.
void TContaReceberPagar::ProximoAnteriorNome(const QString &Valor)
{
    ClientDataSet &doc = *DataSetLancamento;
    gravarPendentes();
    if (!doc.isActive())
        doc.open();
    doc.insert();
    DataSetLancamentoDet->close();
    for (const auto rotulo : {ContaReceberPagarVisao::Rotulo::Parcelas, ContaReceberPagarVisao::Rotulo::Total,
                              ContaReceberPagarVisao::Rotulo::Saldo})
        visao().RotuloMostrar(rotulo, QStringLiteral("0,00"));
    ClientDataSet &cadastro = *DataSetCadastro;
    if (!cadastro.isActive())
        cadastro.open();
    const QString nome = visao().NomeTexto();
    if (cadastro.value(QStringLiteral("NOMERAZAO")).toString() != nome)
        cadastro.locate(QStringLiteral("NOMERAZAO"), {nome}, {.caseInsensitive = true, .partialKey = true});
    else if (proximo(Valor))
        cadastro.next();
    else
        cadastro.prior();
    visao().NomeMostrar(cadastro.value(QStringLiteral("NOMERAZAO")).toString());
    StatusLancamento();
}

// Moves one document on or back. When the dataset is closed or a new document is being typed,
// there is no position to move from, so the person's documents are loaded instead.
void TContaReceberPagar::ProximoAnteriorDocumento(const QString &Valor)
{
    ClientDataSet &doc = *DataSetLancamento;
    ClientDataSet &det = *DataSetLancamentoDet;
    Permitido(QStringLiteral("Consulta"));
    gravarPendentes();
    if (doc.isActive() && doc.state() != ClientDataSet::State::Insert) {
        if (proximo(Valor))
            doc.next();
        else
            doc.prior();
    } else {
        const auto [chave, valor] = DataSetCadastro ? pessoaChave(*DataSetCadastro) : std::pair<QString, QVariant>();
        documentosAbrir(chave, valor);
    }
    parcelasAbrir(doc.value(Chave));
    TotalGrade();
    // An empty instalment dataset is closed because GravacaoConfirmar takes an open one to mean
    // that a payment plan was chosen. Otherwise the cursor goes to the first unsettled instalment,
    // or to the first row when all are settled.
    if (det.isEmpty()) {
        det.close();
    } else if (!det.locate(QStringLiteral("OK"), {QStringLiteral("Não")})) {
        det.first();
    }
    StatusLancamento();
    if (DataSetCadastro && DataSetCadastro->isActive())
        visao().NomeMostrar(DataSetCadastro->value(QStringLiteral("NOMERAZAO")).toString());
    Registrar(QStringLiteral("Consulta"));
}

// Checks a typed number against the server. It goes ahead when a name and number are filled in and
// the document is being inserted or edited; otherwise it aborts.
void TContaReceberPagar::SairDocumento()
{
    ClientDataSet &doc = *DataSetLancamento;
    const QString documento = visao().DocumentoTexto();
    if (visao().NomeTexto().isEmpty() || !doc.isActive() || doc.state() == ClientDataSet::State::Browse || documento.isEmpty())
        throw SilentAbort();
    const auto [chave, valor] = DataSetCadastro ? pessoaChave(*DataSetCadastro) : std::pair<QString, QVariant>();
    const QString resposta = Chamar(Classe + QStringLiteral("VerificarDocumento"), chave, TabelaLancamento, documento,
                                    qint32(valor.toInt()))
                                 .toString();
    if (!resposta.isEmpty()) {
        // An empty reply means no duplicate. Otherwise it is a JSON object with lower-case names
        // whose values are expected as strings: QJsonValue::toString() gives an empty text for a
        // number, which would turn the id into 0.
        const QJsonObject existente = QJsonDocument::fromJson(resposta.toUtf8()).object();
        // The typed document is dropped, and the screen switches to the existing one with its
        // instalments, totals and status.
        doc.cancel();
        documentosAbrir(chave, existente.value(chave.toLower()).toString().toInt());
        doc.locate(QStringLiteral("ID"), {existente.value(QStringLiteral("id")).toString().toInt()});
        MensagemInformacao(Cadastrado);
        parcelasAbrir(doc.value(Chave));
        TotalGrade();
        StatusLancamento();
    }
    Registrar(QStringLiteral("Consulta"));
}

// Returns quietly when DataSetDocumento is closed or empty. A row in it is the duplicate: the
// screen is moved to that document, the user is told, and the abort keeps the caller from going on
// with its own.
void TContaReceberPagar::VerificarDocumentoDuplicado(const QString &IdEstrangeiro, ClientDataSet &DataSetDocumento)
{
    if (!DataSetDocumento.isActive() || DataSetDocumento.isEmpty())
        return;
    documentosAbrir(IdEstrangeiro, DataSetDocumento.value(IdEstrangeiro));
    const QVariant id = DataSetDocumento.value(QStringLiteral("ID"));
    DataSetLancamento->locate(Chave, {id});
    parcelasAbrir(id);
    TotalGrade();
    StatusLancamento();
    MensagemInformacao(Cadastrado);
    throw SilentAbort();
}

/*
 * Saves and deletes a property with its sub-records. ConfimarGravar leads the save: it asks,
 * adjusts and validates the record, runs Gravar in one transaction, then sends the pictures one by
 * one through FotosEnviar. Gravar settles the property's ID first, because every sub-record is
 * keyed by it before being applied. Failures caught in a transaction are shown to the user and
 * turned into SilentAbort. The form takes part through optional callbacks, which are tested before
 * use.
 */
#include "client/property/ImovelGravacao.h"

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/property/ImovelTerreno.h"
#include "client/property/ImovelValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"

#include <QScopeGuard>
#include <exception>

namespace {

// Opens an edit only from Browse, so a record being inserted or already edited is left in its
// state.
void editar(ClientDataSet &ds)
{
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
}

// The counterpart of editar: with no edit open there is nothing to post.
void postar(ClientDataSet &ds)
{
    if (ds.state() != ClientDataSet::State::Browse)
        ds.post();
}

// Every row of the data set, by row number (a row deleted on the way is not skipped).
void percorrer(ClientDataSet &ds, const std::function<bool()> &linha)
{
    if (!ds.isActive())
        return;
    // The callback returns false after deleting its row, and the number then stays put. If row 2
    // of 3 is deleted, the old row 3 is now row 2 and comes next. The count is read on each turn
    // for the same reason.
    for (int n = 1; n <= ds.recordCount();) {
        ds.setRecNo(n);
        if (linha())
            ++n;
    }
}

// The fields PerfilAlterado watches; a change in one of them is enough for it to return true.
const QStringList PerfilCampos{QStringLiteral("VALORLOCACAO"), QStringLiteral("VALORVENDA"), QStringLiteral("DORMITORIO"),
                               QStringLiteral("SUITE"),        QStringLiteral("VAGA"),       QStringLiteral("BANHEIRO"),
                               QStringLiteral("AREAUTIL"),     QStringLiteral("CONSTRUIDA")};

} // namespace

// The members are references to data sets held by the modules, so the form and this class work on
// the same rows. Nothing is opened here, which is why the methods test isActive before using the
// sub-records.
ImovelGravacao::ImovelGravacao(TSM &sm, ModulosCliente &modulos, TUtils &utils, TException &excecao)
    : imovel(modulos.DMC().dataSet(QStringLiteral("cdsImovel"))),
      partilhas(modulos.DMC().dataSet(QStringLiteral("cdsImovelProprietario"))),
      comissoes(modulos.DMC().dataSet(QStringLiteral("cdsImovelComissaos"))),
      caracteristicas(modulos.DMC().dataSet(QStringLiteral("cdsImovelCaracteristicaDet"))),
      anuncios(modulos.DMC().dataSet(QStringLiteral("cdsImovelAnuncio"))),
      destaques(modulos.DMC().dataSet(QStringLiteral("cdsImovelDestaques"))),
      multimidia(modulos.DMC().dataSet(QStringLiteral("cdsImovelMultimidia"))),
      trabalho(modulos.DMC().dataSet(QStringLiteral("qryImovelMultimidia"))),
      m_sm(sm),
      m_modulos(modulos),
      m_utils(utils),
      m_excecao(excecao)
{
}

bool ImovelGravacao::PerfilAlterado() const
{
    if (!imovel.isActive() || imovel.isEmpty())
        return false;
    for (const QString &campo : PerfilCampos)
        if (CampoAlterado(imovel, campo))
            return true;
    return false;
}

// The message box appears only if TrataErros returns true, but SilentAbort is thrown either way,
// so no caller goes on after this.
void ImovelGravacao::erroMostrar(const QString &mensagem)
{
    if (m_excecao.TrataErros(mensagem))
        MensagemInformacao(mensagem);
    throw SilentAbort();
}

void ImovelGravacao::emTransacao(const std::function<void()> &trabalho)
{
    // The transaction routine stops silently on any error: a refusal of the server is shown first.
    ExecutarEmTransacao(m_sm, [&] {
        // The errors are caught inside the transaction body and leave it again as SilentAbort, so
        // the transaction still ends as failed. RemoteError has its own handler because its text
        // comes from serverMessage.
        try {
            trabalho();
        } catch (const RemoteError &e) {
            erroMostrar(e.serverMessage());
        } catch (const AppError &e) {
            erroMostrar(e.message());
        }
    });
}

// Sends the pending changes of one data set and throws if a row failed, which ends the surrounding
// transaction.
void ImovelGravacao::aplicar(ClientDataSet &dataSet)
{
    // The error handler is pointed at the data set being sent while it is applied, and back at the
    // property before the result is acted on.
    m_excecao.DataSetTela = &dataSet;
    m_excecao.Carregar();
    // With 0 no error is tolerated, and the result is the number of rows that failed.
    const bool falhou = dataSet.applyUpdates(0) > 0;
    m_excecao.DataSetTela = &imovel;
    m_excecao.Carregar();
    if (falhou)
        throw SilentAbort();
}

// Gathers what the checks need: the live data sets, two settings and the server lookups. The
// lookups capture this, so the result must not outlive this object.
ImovelValidacao ImovelGravacao::Validacao()
{
    ImovelValidacao v;
    v.imovel = &imovel;
    v.partilhas = &partilhas;
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    v.destaqueTotal = configuracoes.value(QStringLiteral("IMOVELDESTAQUETOTAL")).toInt();
    v.codigoAlterar = configuracoes.value(QStringLiteral("IMOVELCODIGOALTERAR")).toString() == Sim;
    // The featured list as stored now, with the slots edited in its grid.
    if (!destaques.isActive())
        try {
            destaques.open();
        } catch (const std::exception &) {
        }
    v.destaques = &destaques;
    v.CodigoExiste = [this](qint32 id, qint32 codigo) { return m_sm.Imovel().CodigoExiste(id, codigo); };
    v.LocalizarEndereco = [this](const QString &tipo, const QString &endereco, const QString &numero, const QString &complemento) {
        const DataPacket linhas = m_sm.Imovel().LocalizarEndereco(tipo, endereco, numero, complemento);
        QList<QPair<qint32, QString>> saida;
        const int id = linhas.fieldIndex(QStringLiteral("id")), comp = linhas.fieldIndex(QStringLiteral("complemento"));
        for (const QVariantList &l : linhas.rows)
            saida.append({l.value(id).toInt(), l.value(comp).toString()});
        return saida;
    };
    v.MostrarImovel = ImovelCarregar;
    // Runs last, so the form can replace anything set above.
    if (ValidacaoPreparar)
        ValidacaoPreparar(v);
    return v;
}

void ImovelGravacao::Validar()
{
    Validacao().Validar();
}

// Returning normally means the caller may go on; SilentAbort means it must stop. The steps keep a
// fixed order: permission, question, adjustments, validation, further questions, transaction,
// pictures.
void ImovelGravacao::ConfimarGravar(bool CruzarPerfil)
{
    // On a read-only form the changes are dropped without a question and the caller goes on.
    if (SomenteLeitura && SomenteLeitura()) {
        for (ClientDataSet *ds : {&imovel, &partilhas, &comissoes})
            if (ds->isActive())
                ds->cancelUpdates();
        return;
    }
    m_utils.VerificaPermissao(QStringLiteral("Alteração"));
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        break;
    case PromptButton::No:
        // Answering No discards the edits and starts a new record. A caller that only wanted to
        // match profiles goes on; any other is stopped.
        if (partilhas.isActive())
            partilhas.cancelUpdates();
        if (imovel.isActive())
            imovel.cancelUpdates();
        if (Novo)
            Novo();
        if (CruzarPerfil)
            return;
        throw SilentAbort();
    // Any other answer stops the caller but leaves the edits on screen.
    default:
        throw SilentAbort();
    }
    // Posting and editing again gives one open edit to write into, whether the form was browsing,
    // editing or inserting.
    postar(imovel);
    editar(imovel);
    if (EnderecoCopiar)
        EnderecoCopiar();
    // A plot of land has no rooms. Counts left from an earlier type are zeroed before validation,
    // so they are neither checked nor saved.
    if (imovel.value(QStringLiteral("TIPO")).toString() == QLatin1String("Terreno"))
        for (const char *campo : {"DORMITORIO", "SUITE", "BANHEIRO", "VAGA"})
            imovel.setValue(QString::fromLatin1(campo), 0);
    // An inactive property gives up its featured slot.
    if (imovel.value(QStringLiteral("INATIVO")).toString() == Sim)
        imovel.setValue(QStringLiteral("DESTAQUE"), 0);
    imovel.post();
    Validar();

    // No transaction waits on a person: the questions come before it opens.
    if (imovel.value(QStringLiteral("STATUS")).toString() == QLatin1String("Pendente")
        && MensagemSimNao(QStringLiteral("Atenção, este imóvel está com status 'Pendente', pois, foi inserido através de seu site. Deseja alterar "
                                         "o status para disponível? \r\n\r\nLembrando que ao tornar o imóvel disponível, ele será "
                                         "divulgado aos corretores e publicado no site da imobiliária."),
                          PromptIcon::Information, PromptButton::No)
               == PromptButton::Yes) {
        editar(imovel);
        imovel.setValue(QStringLiteral("STATUS"), QStringLiteral("Disponível"));
        imovel.post();
    }
    // A true answer from the callback stops the save before anything is sent.
    if (CoordenadasPerguntar && CoordenadasPerguntar())
        throw SilentAbort();

    qint32 id = 0;
    emTransacao([&] { id = Gravar(); });
    // The property is saved: the screen shows it even when a picture did not go.
    bool fotosEnviadas = true;
    try {
        FotosEnviar();
    } catch (const SilentAbort &) {
        fotosEnviadas = false;
    }
    if (AposGravar)
        AposGravar();
    // A record still without CODIGO is read again by the id just saved, so the form shows what the
    // server stored.
    if (imovel.isNull(QStringLiteral("CODIGO")) && ImovelCarregar)
        ImovelCarregar(id);
    // The abort waits until the form has been refreshed, and it keeps the matching of interested
    // clients from running after a failed upload.
    if (!fotosEnviadas)
        throw SilentAbort();
    if (CruzarPerfil && Interessados)
        Interessados();
}

// Opens no transaction of its own: ConfimarGravar and the building clone call it inside theirs. It
// returns the property's ID, new or existing.
qint32 ImovelGravacao::Gravar()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    editar(imovel);
    ImovelTerreno::Calcular(imovel);
    imovel.post();
    ImovelValores::ValorM2Calcular(imovel);
    editar(imovel);
    // A new property gets its ID before anything is sent, so the sub-records can carry it. An
    // existing ID is kept.
    if (imovel.isNull(QStringLiteral("ID")))
        imovel.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovels")));
    const qint32 id = imovel.value(QStringLiteral("ID")).toInt();
    // FotosEnviar runs after this method and uses this id to open the stored pictures.
    ImovelAtualId = id;
    imovel.post();

    // Only rows with another id are touched, so rows already right add no pending changes. A new
    // row's null reads as 0, differs from the id and is filled in.
    const auto imovelId = [id](ClientDataSet &ds, const QString &campo) {
        percorrer(ds, [&] {
            if (ds.value(campo).toInt() != id) {
                editar(ds);
                ds.setValue(campo, id);
                ds.post();
            }
            return true;
        });
    };
    imovelId(partilhas, QStringLiteral("IMOVEL_ID"));
    imovelId(anuncios, QStringLiteral("IMOVEL_ID"));
    // Rows without a broker are removed before the id is written to the rest.
    percorrer(comissoes, [&] {
        if (comissoes.isNull(QStringLiteral("CORRETOR_ID"))) {
            comissoes.deleteRecord();
            return false;
        }
        return true;
    });
    imovelId(comissoes, QStringLiteral("IMOVEL_ID"));
    // Every gallery row gets the id, and those without a category fall under "Fotos". These rows
    // stay local here; FotosEnviar sends them.
    percorrer(trabalho, [&] {
        editar(trabalho);
        trabalho.setValue(QStringLiteral("IMOVEL_ID"), id);
        if (trabalho.value(QStringLiteral("CATEGORIA")).toString().isEmpty())
            trabalho.setValue(QStringLiteral("CATEGORIA"), QStringLiteral("Fotos"));
        trabalho.post();
        return true;
    });
    // Features are replaced as a set: the stored ones are deleted and the rows of the data set are
    // applied further down. If they were neither rebuilt nor edited, the delete is skipped.
    if (caracteristicas.isActive() && (caracteristicasRefeitas || caracteristicas.changeCount() > 0)) {
        m_sm.Imovel().DeletarCaracteristica(id);
        imovelId(caracteristicas, QStringLiteral("IMOVEL_ID"));
    }

    editar(imovel);
    if (imovel.value(QStringLiteral("TIPOAREA")).toString().isEmpty())
        imovel.setValue(QStringLiteral("TIPOAREA"), QStringLiteral("(Nenhum)"));
    imovel.setValue(QStringLiteral("PARAMETRIZACAO_ID"), configuracoes.value(QStringLiteral("ID")));
    // The save time comes from the server's clock, not the workstation's. Text that cannot be
    // parsed as a date leaves the field null.
    const std::optional<QDateTime> agora = BrFormat::parseDateTime(m_utils.ServidorHora(&m_sm));
    imovel.setValue(QStringLiteral("DATAGRAVACAO"), agora ? QVariant(*agora) : QVariant());
    // The web description is filled from the internal one only while it is empty, so a text
    // written for the site is kept.
    if (imovel.value(QStringLiteral("DESCRICAOSITE")).toString().isEmpty() && !imovel.isNull(QStringLiteral("DESCRICAO")))
        imovel.setValue(QStringLiteral("DESCRICAOSITE"), imovel.value(QStringLiteral("DESCRICAO")));
    imovel.post();

    // The property goes first, so that its row exists when the sub-records that refer to it
    // arrive. The first failure throws and the rest are not sent.
    aplicar(imovel);
    if (destaques.isActive())
        aplicar(destaques);
    if (partilhas.isActive())
        aplicar(partilhas);
    if (comissoes.isActive())
        aplicar(comissoes);
    if (caracteristicas.isActive())
        aplicar(caracteristicas);
    if (anuncios.isActive())
        aplicar(anuncios);
    // The gallery deleted these rows from the stored ones; the pictures go one by one afterwards.
    if (multimidia.isActive() && multimidia.changeCount() > 0)
        aplicar(multimidia);
    // Reached only when everything was applied. After a failure the flag stays set and the next
    // save rewrites the features again.
    caracteristicasRefeitas = false;
    return id;
}

void ImovelGravacao::FotosEnviar()
{
    if (!trabalho.isActive())
        return;
    // The stored rows must be open for the locate below to tell a picture to update from one to
    // add.
    if (!multimidia.isActive()) {
        multimidia.setParam(QStringLiteral("IMOVEL_ID"), QString::number(ImovelAtualId));
        multimidia.open();
    }
    const int total = trabalho.recordCount();
    for (int linha = 1; linha <= total; ++linha) {
        trabalho.setRecNo(linha);
        if (Progresso)
            Progresso(linha, total);
        const qint32 id = trabalho.value(QStringLiteral("ID")).toInt();
        const QByteArray imagem = trabalho.value(QStringLiteral("MULTIMIDIA")).toByteArray();
        // The bytes are compared with those last sent, so a row whose description alone changed
        // does not upload its picture again.
        const bool imagemAlterada = imagem != trabalho.value(QStringLiteral("MULTIMIDIAORIGINAL")).toByteArray();
        // Each row with its picture commits alone: a failure leaves the rows before it saved and
        // this one, still different from its original, for the next save; the stored rows are read
        // again then, as the server has them.
        const auto releitura = qScopeGuard([this] {
            if (std::uncaught_exceptions() > 0)
                multimidia.close();
        });
        emTransacao([&] {
            // An id already stored is updated and an unknown one is appended, so repeating a save
            // after a failure does not duplicate a row.
            if (multimidia.locate(QStringLiteral("ID"), {id}))
                multimidia.edit();
            else
                multimidia.append();
            for (const char *campo : {"ID", "IMOVEL_ID", "DESCRICAO", "CATEGORIA", "POSICAO", "CAPA"})
                multimidia.setValue(QString::fromLatin1(campo), trabalho.value(QString::fromLatin1(campo)));
            multimidia.post();
            aplicar(multimidia);
            // The picture is stored by id, so it follows the row it belongs to. The callback runs
            // before the transaction ends.
            if (imagemAlterada) {
                m_sm.Imovel().MultimidiaAvulsaGravar(imagem, id);
                if (ImagemEnviada)
                    ImagemEnviada(id);
            }
        });
        // Done only after the transaction succeeded. The sent bytes become the new original, so
        // the next save skips them. An emptied picture is kept as null, which reads back as empty
        // bytes and also counts as unchanged.
        if (imagemAlterada) {
            trabalho.edit();
            trabalho.setValue(QStringLiteral("MULTIMIDIAORIGINAL"), imagem.isEmpty() ? QVariant() : QVariant(imagem));
            trabalho.post();
        }
    }
}

void ImovelGravacao::Excluir()
{
    m_utils.VerificaPermissao(QStringLiteral("Exclusão"));
    // The error handler gets the key and its value before the delete, while the record is still
    // there to read.
    m_excecao.Chave = QStringLiteral("ID");
    m_excecao.ChaveValor = imovel.value(QStringLiteral("ID")).toInt();
    // The question comes before the transaction opens, so no transaction waits for the answer.
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    emTransacao([&] {
        // A record without an ID was not saved, so there is no stored row to delete.
        if (imovel.isNull(QStringLiteral("ID")))
            throw SilentAbort();
        imovel.deleteRecord();
        aplicar(imovel);
    });
    // The property is already deleted here. An AppError while refreshing the lookup list is
    // ignored, so that the form still moves on to a new record.
    try {
        ClientDataSet &lista = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupImovel"));
        if (lista.isActive())
            lista.refresh();
    } catch (const AppError &) {
    }
    if (Novo)
        Novo();
}

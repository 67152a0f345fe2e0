// The clone panel of the property form: once (a new record to review and save) or a whole building
// (one saved property per apartment, in one transaction), and the clone steps the rental
// administration runs when a property changes owners.
#include "client/property/Imovel.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "ui_Imovel.h"

namespace {

// Shows the message and throws SilentAbort. As it does not return, each check in EdificioClonar is
// a plain if with nothing after the call.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

} // namespace

// Opens what is still closed and hands everything to m_clonagem, whose buffers then outlive the
// records they came from. Call it while the source property is still the current record.
void TfrmImovel::ClonarCapturarDados()
{
    ClientDataSet &ds = imovel();
    const qint32 id = ds.value(QStringLiteral("ID")).toInt();
    ClientDataSet &selecoes = m_gravacao.caracteristicas;
    // The features are read again for this ID in every case. Brokers and pictures are opened only
    // when closed, so rows already open are captured as they stand.
    selecoes.close();
    selecoes.setParam(QStringLiteral("IMOVEL_ID"), id);
    selecoes.open();
    if (!m_gravacao.comissoes.isActive()) {
        m_gravacao.comissoes.setParam(QStringLiteral("IMOVEL_ID"), id);
        m_gravacao.comissoes.open();
    }
    if (!m_gravacao.multimidia.isActive()) {
        m_gravacao.multimidia.setParam(QStringLiteral("IMOVEL_ID"), QString::number(id));
        m_gravacao.multimidia.open();
    }
    focoRetirar();
    // The address copy needs a record in edit state. An edit or insert already open is used as it
    // is.
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    enderecoCopiar();
    m_clonagem.ClonarCapturarDados({ds, m_gravacao.partilhas, selecoes, m_gravacao.comissoes, &m_gravacao.multimidia, &m_gravacao.trabalho});
    // The buffers hold the values by now, so the edit opened for the capture is dropped and the
    // copied address does not stay behind as a change.
    ds.cancel();
}

// Leaves the form on an empty appended record with the sub-records open, which is what
// ClonarInserirDados writes into. Run it after the capture, since it closes the source's
// sub-records.
void TfrmImovel::ClonarNovoImovel()
{
    PaginaMostrar(Principal);
    m_ui->pnlCondominio->hide();
    subRegistrosFechar();
    for (ClientDataSet *sub : {&m_gravacao.partilhas, &m_gravacao.comissoes, &m_gravacao.caracteristicas}) {
        // A null IMOVEL_ID detaches the three data sets from the source property. Gravar fills in
        // the real id once the new record has one.
        sub->setParam(QStringLiteral("IMOVEL_ID"), QVariant());
        sub->open();
    }
    ClientDataSet &ds = imovel();
    // Pending changes are dropped before the append, so that a later save does not send edits of
    // the source along with the clone.
    ds.cancelUpdates();
    ds.append();
    ds.setValue(QStringLiteral("TIPOAREA"), QStringLiteral("(Nenhum)"));
    enderecoLimpar();
    m_ui->txtEndereco->setFocus();
    m_cadastro.ExisteAnotacao();
}

// Fills the record ClonarNovoImovel appended, then redraws the parts of the form that are filled
// by code. The building clone calls it once per apartment from the same buffers.
void TfrmImovel::ClonarInserirDados(const QString &Tela, ClientDataSet *proprietariosNovos)
{
    m_clonagem.ClonarInserirDados(
        Tela, {imovel(), m_gravacao.partilhas, m_gravacao.caracteristicas, m_gravacao.comissoes, &m_gravacao.multimidia, &m_gravacao.trabalho},
        [this](const QString &tabela) { return m_sm.Utils().ObterId(tabela); }, m_ui->chkClonarFotos->isChecked(), proprietariosNovos);
    // Makes Gravar clear and rewrite the stored features of this property even if the data set
    // reports no changes.
    m_gravacao.caracteristicasRefeitas = true;
    EnderecoExibir();
    SelecionaSubTipo();
    ComissoesExibir();
    m_binder->recarregar();
}

void TfrmImovel::ClonarConfirmar()
{
    // The guard runs on every way out, including the SilentAbort of a refusal, so the panel is
    // hidden and back at its defaults whether or not the clone went through.
    const auto reiniciar = qScopeGuard([this] {
        m_ui->txtClonarNumero->setText(QStringLiteral("0"));
        m_ui->spnClonarPorAndar->setValue(0);
        m_ui->spnClonarAndares->setValue(0);
        m_ui->rdbClonarUnica->setChecked(true);
        m_ui->pnlClonar->hide();
    });
    if (m_ui->rdbClonarEdificio->isChecked()) {
        EdificioClonar();
        return;
    }
    // Nothing is written: the user reviews the new record and saves it as any other.
    ClonarCapturarDados();
    // The order is fixed: capture while the source is shown, then append, then fill the new record
    // from the buffers.
    ClonarNovoImovel();
    ClonarInserirDados(QStringLiteral("Imovel"));
}

// The checks run before the transaction opens, so a refusal has nothing to undo.
void TfrmImovel::EdificioClonar()
{
    if (!m_gravacao.partilhas.isActive() || m_gravacao.partilhas.isEmpty())
        recusar(QStringLiteral("É necessário escolher um proprietário para o imóvel.\r\nVerifique para continuar..."));
    const QString numero = m_ui->txtClonarNumero->text().trimmed();
    // toLongLong gives 0 for text that is not a whole number, so letters, an empty box and 0 all
    // get the same refusal.
    if (numero.toLongLong() < 1)
        recusar(QStringLiteral("É necessário colocar um valor em 'número do apartamento'!"));
    if (m_ui->spnClonarPorAndar->value() <= 0)
        recusar(QStringLiteral("É necessário colocar um valor em 'quantidade de apartamentos'!"));
    if (m_ui->spnClonarAndares->value() <= 0)
        recusar(QStringLiteral("É necessário colocar um valor em 'quantidade de andares'!"));
    const QList<UnidadeEdificio> unidades =
        EdificioUnidades(numero, m_ui->spnClonarPorAndar->value(), m_ui->spnClonarAndares->value(), m_ui->txtClonarDescricao->text());
    const bool fotos = m_ui->chkClonarFotos->isChecked();
    // Stays 0 when the building has a single apartment, which skips the reload at the end.
    qint32 ultimo = 0;
    // One transaction spans all apartments: a failure at the fifth also undoes the four before it.
    ExecutarEmTransacao(m_sm, [&] {
        ClientDataSet &ds = imovel();
        const auto unidadeGravar = [&](const UnidadeEdificio &u) {
            if (ds.state() == ClientDataSet::State::Browse)
                ds.edit();
            ds.setValue(QStringLiteral("COMPLEMENTO"), u.complemento);
            ds.setValue(QStringLiteral("COMPLEMENTOANDAR"), u.andar);
            ds.setValue(QStringLiteral("COMPLEMENTOAPTO"), u.apto);
            ds.post();
            m_ui->txtComplemento->setText(u.complemento);
            return Gravar();
        };
        // The property on screen becomes the first apartment and is saved first, so origem is a
        // stored id to copy photos from. With six apartments the loop then adds five records.
        const qint32 origem = unidadeGravar(unidades.first());
        ClonarCapturarDados();
        for (qsizetype i = 1; i < unidades.size(); ++i) {
            ClonarNovoImovel();
            ClonarInserirDados(QStringLiteral("Imovel"));
            // With the working copy closed, Gravar skips its picture rows. The photos go from
            // origem to the new id by FotosClonar instead of being uploaded for each apartment.
            m_gravacao.trabalho.close();
            ultimo = unidadeGravar(unidades[i]);
            if (fotos)
                m_sm.Imovel().FotosClonar(origem, ultimo);
        }
    });
    m_gravacao.anuncios.close();
    ClientDataSet &lista = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupImovel"));
    if (lista.isActive())
        lista.refresh();
    // When the record on screen has no CODIGO, the last apartment is loaded again by its id, as
    // ConfimarGravar does after a save.
    if (ultimo > 0 && imovel().isNull(QStringLiteral("CODIGO")))
        m_gravacao.ImovelCarregar(ultimo);
}

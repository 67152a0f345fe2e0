// "Concretizar negócio": the reservation handed to the rental or sale wizard, then deleted.
#include "client/property/registros/ReservaImovel.h"

#include "client/property/registros/ReservaRegras.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

using ReservaRegras::Negocio;

// What each business needs: its screen, its wizard and the wizard's data.
struct Caminho {
    // tela is the screen whose permission is checked and classe the form to open. contrato,
    // contratoImovel and pessoas are datasets of DMA, pessoasTabela is the name that ObterId
    // receives for the new person's key, and valor is the contract field that takes the proposed
    // value.
    QString tela, classe, contrato, contratoImovel, pessoas, pessoasTabela, valor;
    QString oferecido; // LOCACAO or VENDA of the property
};

// Whatever is not Locacao gets the sale's names, so a further kind of business would need its own
// branch here.
Caminho caminho(Negocio negocio)
{
    if (negocio == Negocio::Locacao)
        return {QStringLiteral("Administração de Locação"), QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("cdsLocacao"),
                QStringLiteral("cdsLocacaoImovel"), QStringLiteral("cdsLocacaoInquilino"), QStringLiteral("locacao_inquilinos"),
                QStringLiteral("VALORLOCACAO"), QStringLiteral("LOCACAO")};
    return {QStringLiteral("Administração de Venda"), QStringLiteral("TfrmVendaImovel"), QStringLiteral("cdsVenda"),
            QStringLiteral("cdsVendaImovel"), QStringLiteral("cdsVendaComprador"), QStringLiteral("venda_compradors"),
            QStringLiteral("VALORIMOVEL"), QStringLiteral("VENDA")};
}

// Prepares the dataset for setValue: an empty one gets a new row, otherwise the current row is
// edited. A dataset already being edited or inserted is left as it is, so the row in progress goes
// on.
void editar(ClientDataSet &ds)
{
    if (ds.state() != ClientDataSet::State::Browse)
        return;
    if (ds.isEmpty())
        ds.append();
    else
        ds.edit();
}

} // namespace

// Only a reservation with INQUILINOCOMPRADOR_ID set goes on to concluir. Without it the user is
// offered the proponent's form, and the method ends there whatever the answer.
void TfrmReservaImovel::Concretizar()
{
    ClientDataSet &ds = lista();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (ds.isNull(QStringLiteral("INQUILINOCOMPRADOR_ID"))) {
        if (MensagemSimNaoCancelar(QStringLiteral("A opção 'Concretizar Negócio' somente é permitida para reservas feitas para o cadastro de "
                                                  "Inquilino & Comprador. Para concretizar negócio a partir de um Pré-Cadastro, primeiramente "
                                                  "migre os dados do mesmo para Inquilino Comprador. Deseja fazer isso agora?"),
                                   PromptIcon::Information)
            == PromptButton::Yes)
            pessoaAbrir(QStringLiteral("Proponente"));
        return;
    }
    concluir(int(ReservaRegras::NegocioDe(ds.value(QStringLiteral("INTERESSE")).toString())));
}

// Everything that can refuse without touching data comes first: the permission, an unsaved
// reservation, the interest and the user's confirmation. Only then does the transaction start.
void TfrmReservaImovel::concluir(int qual)
{
    const Negocio negocio = Negocio(qual);
    const Caminho c = caminho(negocio);
    ClientDataSet &ds = lista();
    // A separate TUtils asks for the permission of the wizard's screen, leaving the form's own
    // Utils set to the reservations.
    TUtils direito;
    direito.Tela = c.tela;
    direito.Ligar(m_modulos.DMO(), m_sm);
    direito.VerificaPermissao(QStringLiteral("Inclusão"));
    if (ds.isNull(QStringLiteral("ID")))
        return;
    const QString recusa = ReservaRegras::ConclusaoVerificar(negocio, ds.value(QStringLiteral("INTERESSE")).toString());
    if (!recusa.isEmpty()) {
        MensagemInformacao(recusa);
        return;
    }
    if (MensagemSimNaoCancelar(QStringLiteral("Esta opção implicará na exclusão da Reserva. Deseja continuar?"), PromptIcon::Information)
        != PromptButton::Yes)
        return;
    // Copied now because the transaction deletes this row, and the handler below still needs the
    // ID to find it again.
    const QVariant id = ds.value(QStringLiteral("ID")), imovelId = ds.value(QStringLiteral("IMOVEL_ID"));
    const QVariant pessoa = ds.value(QStringLiteral("INQUILINOCOMPRADOR_ID")), valor = ds.value(QStringLiteral("VALORPROPOSTO"));
    const QVariant finalidade = ds.value(QStringLiteral("FINALIDADE")), garantia = ds.value(QStringLiteral("GARANTIA"));
    // The status, what the wizard was given and the deletion stand or fall together.
    try {
        ExecutarEmTransacao(m_sm, [&] {
            ClientDataSet &status = statusImovel(imovelId);
            // Read before statusGravar, which closes and reopens the same dataset that status
            // refers to.
            const QString motivo = ReservaRegras::ImovelVerificar(negocio, status.value(c.oferecido).toString());
            if (!motivo.isEmpty()) {
                MensagemInformacao(motivo);
                throw SilentAbort();
            }
            statusGravar(imovelId, QStringLiteral("Disponível"));
            ModuloDados &dma = m_modulos.DMA();
            // Set before the wizard opens, since AbreImovel is called without arguments and the
            // property reaches it through this dataset.
            dma.dataSet(c.contratoImovel).setParam(QStringLiteral("IMOVEL_ID"), imovelId);
            Formularios::AbrirExecutar(c.classe, c.classe + QStringLiteral(".AbreImovel"));
            ClientDataSet &contrato = dma.dataSet(c.contrato);
            if (contrato.isActive()) {
                editar(contrato);
                contrato.setValue(c.valor, valor);
                if (negocio == Negocio::Locacao) {
                    contrato.setValue(QStringLiteral("FINALIDADELOCACAO"), finalidade);
                    contrato.setValue(QStringLiteral("TIPOGARANTIA"), garantia);
                }
                // Left in edit: the user finishes the contract in the wizard.
            }
            ClientDataSet &pessoas = dma.dataSet(c.pessoas);
            if (pessoas.isActive()) {
                pessoas.append();
                pessoas.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(c.pessoasTabela)));
                pessoas.setValue(QStringLiteral("INQUILINOCOMPRADOR_ID"), pessoa);
                pessoas.post();
            }
            // deleteRecord acts on the current row, so the reservation is located again after the
            // wizard has opened. If it is no longer listed, everything is abandoned rather than
            // another row deleted.
            if (!ds.locate(QStringLiteral("ID"), {id}))
                throw SilentAbort();
            ds.deleteRecord();
            // The 0 tolerates no failed row, and a result above 0 means the server refused the
            // deletion. Throwing undoes the status change as well.
            if (ds.applyUpdates(0) > 0)
                throw SilentAbort();
        });
    } catch (const SilentAbort &) {
        // The transaction does not restore the dataset in memory: the pending deletion is dropped,
        // the rows are read again and the reservation is selected once more. The exception then
        // goes on, so the caller also knows that nothing was concluded.
        ds.cancelUpdates();
        ds.refresh();
        ds.locate(QStringLiteral("ID"), {id});
        StatusReserva();
        throw;
    }
    StatusReserva();
}

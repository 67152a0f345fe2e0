// The contract commands of the sale administration.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/FormularioDialogo.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "ui_AdministracaoVenda.h"

#include <QScopeGuard>

namespace {

// A sale's own rows, deleted with it: provider and its parameter.
const std::pair<const char *, const char *> SubLinhas[] = {
    {"dspVendaComprador", "venda_id"},     {"dspVendaAvalista", "venda_id"},  {"dspVendaComissao", "VENDA_ID"},
    {"dspVendaParcelamento", "venda_id"}, {"dspAdmVendaAnexo", "venda_id"}, {"MdspVendaProprietarioContaBancaria", "venda_id"},
};

} // namespace

// Nothing after a call to this runs, so callers need no return of their own.
void TfrmAdministracaoVenda::recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// No id goes along, unlike in lblContratoClick, which passes the sale to open.
void TfrmAdministracaoVenda::btnNovoClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Inclusão"));
    Formularios::Abrir(QStringLiteral("TfrmVendaImovel"));
}

void TfrmAdministracaoVenda::lblContratoClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    // Kept so that coming back from the wizard selects the contract again.
    VendaIdLocalizar = contratos().value(QStringLiteral("VENDA_ID")).toInt();
    Formularios::AbrirExecutar(QStringLiteral("TfrmVendaImovel"), QStringLiteral("TfrmVendaImovel.AbrirVenda"), {VendaIdLocalizar});
}

// Permission, current row and confirmation are checked before anything is touched, so a refusal
// there leaves list and panel as they were. From then on the guard restores the display on success
// and failure alike.
void TfrmAdministracaoVenda::btnExcluirClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Exclusão"));
    if (!linhaAtual())
        throw SilentAbort();
    if (ExclusaoConfirmar() != PromptButton::Yes)
        throw SilentAbort();
    // Both ids are taken now because deleteRecord moves the cursor off this row, while the guard
    // and the status change still need them.
    const qint32 venda = contratos().value(QStringLiteral("VENDA_ID")).toInt();
    const qint32 imovel = contratos().value(QStringLiteral("IMOVEL_ID")).toInt();
    AdmVendaExibirPainel = false;
    const auto fim = qScopeGuard([this, venda] {
        // Whatever happened, the list shows what the database holds.
        AdmVendaExibirPainel = false;
        // After a failed transaction the row may be deleted locally yet still exist in the
        // database; dropping the pending change keeps a later apply from sending it.
        if (contratos().changeCount() > 0)
            contratos().cancelUpdates();
        ContratosFiltrar();
        contratos().locate(QStringLiteral("VENDA_ID"), {venda});
        AdmVendaExibirPainel = true;
        m_ui->PageControl->setCurrentIndex(PaginaPrincipal);
        // Runs through acao because an empty list makes ExibirDadosPainel throw SilentAbort, and
        // an exception must not leave the guard's destructor.
        acao([this] { ExibirDadosPainel(); });
    });
    // The sale as the finance guard reads it: refused with a settled instalment, its documents removed.
    ClientDataSet contrato;
    contrato.setProvider(&m_sm.dpcDMA(), QStringLiteral("dspVenda"));
    contrato.setParam(QStringLiteral("ID"), venda);
    contrato.open();
    TContaReceberPagar financeiro(m_sm.Conexao());
    financeiro.Chave = QStringLiteral("VENDA_ID");
    financeiro.DataSetTrataErro = &contrato;
    Exception.ChaveValor = venda;
    // The finance check comes first, so its refusal arrives before any row is deleted. The sale's
    // own rows go next, then the sale, and last the property becomes available; an exception at
    // any step abandons them together.
    emTransacao([&] {
        financeiro.PermitirAlteracao(TPermitirAlteracao::taContaPagarReceber);
        // The parameter is kept beside each provider because its spelling differs, venda_id or
        // VENDA_ID.
        for (const auto &[provedor, parametro] : SubLinhas) {
            ClientDataSet linhas;
            linhas.setProvider(&m_sm.dpcDMA(), QString::fromLatin1(provedor));
            linhas.setParam(QString::fromLatin1(parametro), venda);
            linhas.open();
            // Each deletion leaves the cursor on a remaining row, so no next() is needed: three
            // rows take three passes, and none takes no pass.
            while (!linhas.isEmpty())
                linhas.deleteRecord();
            aplicar(linhas);
        }
        contratos().deleteRecord();
        aplicar(contratos());
        m_sm.Venda().ImovelAlterarStatus(QStringLiteral("Disponível"), imovel);
    });
}

// Tests the same condition that decides whether the command is visible, so a call by another route
// cannot reactivate a contract that was not rescinded. The status changes on the server, not in
// the local row, hence the list is read again before the panel is shown.
void TfrmAdministracaoVenda::ContratoRetornarParaAtivo()
{
    if (!RetornarStatusVisivel())
        throw SilentAbort();
    const qint32 venda = contratos().value(QStringLiteral("VENDA_ID")).toInt();
    emTransacao([&] { m_sm.Venda().AlterarStatus(QStringLiteral("Ativo"), venda); });
    ContratosFiltrar();
    contratos().locate(QStringLiteral("VENDA_ID"), {venda});
    ExibirDadosPainel();
}

// linhaAtual is asked first, so STATUS is not read without a current row. The comparison is exact,
// including case.
bool TfrmAdministracaoVenda::RetornarStatusVisivel() const
{
    return linhaAtual() && contratos().value(QStringLiteral("STATUS")).toString() == QLatin1String("Rescindido");
}

void TfrmAdministracaoVenda::btnProcurarClick()
{
    FormularioDialogo::Abrir(QStringLiteral("TfrmPesquisaImovelVenda"), "PesquisaImovelVendaModo", QStringLiteral("AdminContratos"));
    Cadastro.ExisteAnotacao();
}

void TfrmAdministracaoVenda::btnFinanciamentoSimularClick()
{
    // One simulator for the form's life, shown again on each use.
    if (!m_simulador) {
        // Obter returns a function that creates the form; the second pair of parentheses calls it.
        m_simulador = Formularios::Obter(QStringLiteral("TfrmFinanciamentoSimulacao"))();
        // Qt::Window keeps the simulator a separate window although this form now owns and deletes
        // it. setParent hides a widget, so show() has to follow.
        m_simulador->setParent(this, Qt::Window);
    }
    m_simulador->show();
    m_simulador->raise();
}

// An owner id of 0 counts as no owner, and the action ends without opening a form.
void TfrmAdministracaoVenda::proprietarioAbrir()
{
    UtilsProprietario.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &proprietarios = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaProprietario"));
    if (!proprietarios.isActive() || proprietarios.isEmpty() || proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt() == 0)
        throw SilentAbort();
    proprietarios.first();
    Formularios::AbrirExecutar(QStringLiteral("TfrmProprietario"), QStringLiteral("TfrmProprietario.CadastroExibir"),
                               {proprietarios.value(QStringLiteral("PROPRIETARIO_ID"))});
}

void TfrmAdministracaoVenda::pessoaAbrir(Pessoa pessoa)
{
    ModuloDados &dma = m_modulos.DMA();
    // Shared by the three kinds of person: permission, an open dataset with rows, and a filled id
    // are required in turn. The log entry comes last, so a refused or missing person is not logged
    // as consulted.
    const auto abrir = [](TUtils &utils, ClientDataSet &ds, const char *campo, const char *classe) {
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (!ds.isActive() || ds.isEmpty())
            throw SilentAbort();
        ds.first();
        if (ds.isNull(QString::fromLatin1(campo)))
            throw SilentAbort();
        const QString c = QString::fromLatin1(classe);
        Formularios::AbrirExecutar(c, c + QStringLiteral(".CadastroExibir"), {ds.value(QString::fromLatin1(campo))});
        utils.LogUsuario(QStringLiteral("Consulta"));
    };
    switch (pessoa) {
    case Pessoa::Comprador:
        abrir(UtilsComprador, dma.dataSet(QStringLiteral("cdsAdmVendaComprador")), "INQUILINOCOMPRADOR_ID", "TfrmInquilinoComprador");
        break;
    case Pessoa::Avalista:
        abrir(UtilsAvalista, dma.dataSet(QStringLiteral("cdsAdmVendaAvalista")), "FIADORAVALISTA_ID", "TfrmFiador");
        break;
    case Pessoa::Corretor:
        abrir(UtilsCorretor, contratos(), "CORRETOR_ID", "TfrmCorretor");
        break;
    }
}

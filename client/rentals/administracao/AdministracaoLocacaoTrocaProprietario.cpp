// The owner change of the rental administration: the new owners on the panel, then the property
// cloned for them, the old contract ended from a rent instalment on and a copy of it on the new
// property, all in one server transaction.
#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/search/PesquisaPadrao.h"
#include "client/rentals/administracao/LocacaoRenovacao.h"
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"
#include "client/rentals/alteracoes/ProprietarioTroca.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Permissoes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace {

[[noreturn]] void recusar(const QString &mensagem, QWidget *foco)
{
    MensagemInformacao(mensagem);
    if (foco)
        foco->setFocus();
    throw SilentAbort();
}

} // namespace

void TfrmAdministracaoLocacao::btnTrocaProprietarioClick()
{
    if (!linhaAtual())
        return;
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    // The summary page keeps the contract's people open: the copy takes them from there.
    m_ui->PageControl->setCurrentIndex(PaginaContrato);
    m_ui->pnRenovarLocacao->hide();
    m_proprietarioPainel->Mostrar();
}

void TfrmAdministracaoLocacao::btnProprietarioIncluirClick()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Alteração"));
    PermissoesUsuario permissoes(m_modulos, [this] { return m_sm.Utils().ServidorBancoDados(); });
    if (permissoes.ProprietarioAcesso(false, QString()) == TProprietarioAcesso::paSemAcesso)
        recusar(QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Proprietário'!"), nullptr);
    // The search appends the pick to qryProprietarioAlterar (inactive and repeated owners refused,
    // the share asked, the fee from the owner's register).
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("AdmLocacaoProprietario");
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
}

void TfrmAdministracaoLocacao::btnProprietarioRemoverClick()
{
    if (qryProprietarioAlterar.isActive() && !qryProprietarioAlterar.isEmpty())
        qryProprietarioAlterar.deleteRecord();
}

void TfrmAdministracaoLocacao::btnProprietarioAlterarCancelarClick()
{
    qryProprietarioAlterar.close();
    m_proprietarioPainel->hide();
}

void TfrmAdministracaoLocacao::btnProprietarioAlterarSalvarClick()
{
    if (!linhaAtual())
        throw SilentAbort();
    QLineEdit &parcelaTexto = m_proprietarioPainel->parcela();
    if (qryProprietarioAlterar.isActive() && qryProprietarioAlterar.state() != ClientDataSet::State::Browse)
        qryProprietarioAlterar.post();
    if (const std::optional<QString> recusa = ProprietarioTroca::ProprietariosRecusa(qryProprietarioAlterar))
        recusar(*recusa, &m_proprietarioPainel->grade());
    // The instalment must be one of the contract's rents: its due date starts the new contract's
    // schedule. Asked before anything is written.
    const std::optional<int> parcela = ProprietarioTroca::ParcelaLer(parcelaTexto.text());
    const QDate apartir =
        parcela ? QDate::fromString(m_sm.Locacao().AluguelVencimento(*parcela, contratos().value(QStringLiteral("LOCACAO_ID")).toInt()),
                                    QStringLiteral("dd/MM/yyyy"))
                : QDate();
    if (!apartir.isValid())
        recusar(QStringLiteral("O aluguel (parcela) '") + parcelaTexto.text()
                    + QStringLiteral("' não existe neste contrato.\r\nPor favor, verifique para continuar..."),
                &parcelaTexto);
    ProprietarioTrocar(*parcela, apartir);
    m_proprietarioPainel->hide();
    m_ui->cbxStatusContrato->setCurrentIndex(1);
    MensagemInformacao(QStringLiteral("Troca de proprietário concluída com sucesso."));
}

qint32 TfrmAdministracaoLocacao::ImovelClonar(qint32 imovel)
{
    QPointer<QWidget> formulario = Formularios::Abrir(QStringLiteral("TfrmImovel"));
    const auto fechar = qScopeGuard([this, &formulario] {
        // The clone is written or dropped with the change: the form never asks whether to save it.
        for (const char *nome : {"cdsImovel", "cdsImovelProprietario", "cdsImovelComissaos"}) {
            ClientDataSet &ds = m_modulos.DMC().dataSet(QString::fromLatin1(nome));
            if (!ds.isActive())
                continue;
            if (ds.state() != ClientDataSet::State::Browse)
                ds.cancel();
            ds.cancelUpdates();
        }
        if (formulario)
            formulario->close();
    });
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.AbrirImovel"), {imovel});
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.ClonarCapturarDados"));
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.ClonarNovoImovel"));
    // The property form's save writes the record and its rows; pictures travel only on its own
    // upload after a save, so the new owners' property starts without the old one's photos.
    FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.ClonarInserirDados"),
                                 {QStringLiteral("AdmLocacao"), QVariant::fromValue<ClientDataSet *>(&qryProprietarioAlterar)});
    const qint32 novo = FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.Gravar"), {}).value_or(0).toInt();
    if (novo <= 0)
        throw SilentAbort();
    return novo;
}

void TfrmAdministracaoLocacao::ProprietarioTrocar(int parcela, const QDate &apartir)
{
    ClientDataSet &c = contratos();
    const qint32 locacao = c.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 imovel = c.value(QStringLiteral("IMOVEL_ID")).toInt();
    // The new contract keeps the old one's terms and first due date; its schedule is sent from
    // `apartir` on only.
    QVariantMap novo = LocacaoRenovacao::LocacaoDadosCopiar(administrado(), c.value(QStringLiteral("VENCTO1ALUGUEL")).toDate(),
                                                            c.value(QStringLiteral("DATACONTRATO")).toDate(), false);
    // Each new owner's fee is his own row of the property, not the agency's rate.
    novo.insert(QStringLiteral("TAXALOCACAOPERSONALIZADA"), QStringLiteral("Sim"));
    const QVariantList pessoas = pessoasDoContrato();
    // Whatever happens, the wizard does not stay open with the copy.
    const auto descartar = qScopeGuard([] { FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoDescartar")); });
    contratoOperar(
        [&] {
            const qint32 imovelNovo = ImovelClonar(imovel);
            m_sm.Locacao().TrocaProprietarioImovelAlterar(imovel);
            c.edit();
            c.setValue(QStringLiteral("STATUS"), QStringLiteral("Rescindido"));
            c.post();
            if (c.applyUpdates(0) > 0)
                throw SilentAbort();
            m_sm.Locacao().RemoverParcelas(QString::number(locacao), QString::number(parcela));
            if (!Formularios::AbrirExecutar(QStringLiteral("TfrmLocacaoImovel"), QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoCarregar"),
                                            {imovelNovo, novo, pessoas})
                     .toBool())
                throw SilentAbort();
            if (!FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.Gravar"), {apartir}).value_or(false).toBool())
                throw SilentAbort();
        },
        locacao);
}

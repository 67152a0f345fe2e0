// The receivable editor's detail panel (the contract behind the document) and the opening on an
// instalment that other screens ask for.
#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/ContratoPainel.h"

#include "ui_ContaReceber.h"
#include "client/forms/RotinasFormulario.h"
#include "client/finance/Financeiro.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"

#include <QMdiSubWindow>

namespace {

QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}

QString dinheiro(const ClientDataSet &ds, const char *campo)
{
    return ValorExibir(CampoValor(ds, QString::fromLatin1(campo)));
}

} // namespace

void TfrmContaReceber::ExibirDadosPainel()
{
    Ui::TfrmContaReceber &u = *m_ui;
    // These labels are not part of ContratoPainel, so its Mostrar does not clear them.
    for (QLabel *rotulo : {u.lblMultaAtrasoValor, u.lblJurosMoraValor, u.lblValorDespesas, u.lblRefInicial, u.lblRefFinal, u.lblSaldoDevedorValor})
        rotulo->clear();
    u.pcGrade->setCurrentWidget(u.tabParcelas);
    // The labels are matched by position to the fields of ContratoPainel. All are QLabel pointers,
    // so swapping two still compiles and puts texts in the wrong place.
    const ContratoPainel painel{u.lblTipoContrato, u.lblContrato, u.lblDataContrato, u.lblDe, u.lblAte, u.lblVigencia, u.lblMultaAtraso,
                                u.lblJurosMora, u.lblDesconto, u.lblDescontoValor, u.lblValidade, u.lblValor};
    const bool temContrato = painel.Mostrar(m_doc, documentoAberto(), m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirLocacao")),
                                            m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirVenda")));
    u.lblAvisoQuadro->setVisible(!temContrato);
    // Must follow Mostrar, which clears lblValor: for a sale this call fills it with the
    // instalment's value.
    parcelaPainelMostrar();
}

// The panel's lines of the current instalment.
void TfrmContaReceber::parcelaPainelMostrar()
{
    Ui::TfrmContaReceber &u = *m_ui;
    // Without a current instalment the lines are left blank instead of showing a zero amount or an
    // empty date.
    const bool parcela = m_det.isActive() && !m_det.isEmpty();
    u.lblRefInicial->setText(parcela ? dataTexto(m_det, "PERIODOINICIO") : QString());
    u.lblRefFinal->setText(parcela ? dataTexto(m_det, "PERIODOFIM") : QString());
    u.lblMultaAtrasoValor->setText(parcela ? dinheiro(m_det, "MULTA") : QString());
    u.lblJurosMoraValor->setText(parcela ? dinheiro(m_det, "JUROS") : QString());
    // Only a sale replaces this label; for a rental it keeps the readjusted rent that
    // ContratoPainel put there.
    if (parcela && documentoAberto() && !m_doc.isNull(QStringLiteral("VENDA_ID")))
        u.lblValor->setText(dinheiro(m_det, "VALORPARCELA"));
    // A null balance shows as blank, so it cannot be mistaken for a debt paid down to zero.
    u.lblSaldoDevedorValor->setText(documentoAberto() && !m_doc.isNull(QStringLiteral("FINANCIAMENTOSALDODEVEDOR"))
                                        ? dinheiro(m_doc, "FINANCIAMENTOSALDODEVEDOR")
                                        : QString());
    // Copies the text as it stands, so the label shows the total last written there and must be
    // refreshed after each recalculation.
    u.lblValorDespesas->setText(u.lblTotalConta->text());
}

void TfrmContaReceber::DetalhesPainel()
{
    fluxoCaixaMostrar();
    // The payout option applies to a document made directly for an owner: no rental, no sale, and
    // an owner key above 0. A null key reads as 0 and hides it.
    const bool proprietario = documentoAberto() && m_doc.isNull(QStringLiteral("LOCACAO_ID")) && m_doc.isNull(QStringLiteral("VENDA_ID"))
                              && m_doc.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0;
    for (QWidget *opcao : {static_cast<QWidget *>(m_ui->lblRepasseOpcao), static_cast<QWidget *>(m_ui->cboRepasseOpcao),
                           static_cast<QWidget *>(m_ui->ImageInformacao)})
        opcao->setVisible(proprietario);
    if (proprietario) {
        m_ui->cboRepasseOpcao->setCurrentText(m_doc.value(QStringLiteral("REPASSEOPCAO")).toString());
        PainelDetalhesExpandir();
    }
}

// Walks from person to document to instalment, each step using the row found by the one before.
// All three sets are closed at the start so that no row of the previous person remains; panel,
// totals and status come after the last locate because they read the current rows.
void TfrmContaReceber::AbrirParcelamento(ClientDataSet &DataSetCadastro, qint32 ChvPrincipal, qint32 ChvContaReceber, qint32 ChvContaReceberDet)
{
    m_doc.close();
    m_det.close();
    m_cadastro.close();
    m_cadastro.open();
    // The kind of person decides the key field, taken from the caller's data set; the same name
    // serves to find the person and to filter the documents.
    const QString chave = PessoaChaveCampo(DataSetCadastro);
    if (m_cadastro.locate(chave, {ChvPrincipal}))
        m_ui->txtNome->setText(m_cadastro.value(QStringLiteral("NOMERAZAO")).toString());
    // Only that person's documents: the other five keys are 0, named as the controller names them (a
    // key left under another spelling by the window's first "Novo" would win over this one).
    m_doc.params().clear();
    for (const char *outra : {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"})
        m_doc.setParam(QString::fromLatin1(outra), 0);
    // Overwrites one of the six zeros just set. The lower case matters: PROPRIETARIO_ID becomes
    // proprietario_id, the spelling used in the list above.
    m_doc.setParam(chave.toLower(), ChvPrincipal);
    m_doc.open();
    m_doc.locate(QStringLiteral("ID"), {ChvContaReceber});
    // Read after the locate, so the instalments are those of the document asked for. With no
    // document at all the null key becomes 0.
    m_det.setParam(QStringLiteral("CONTARECEBER_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    m_det.open();
    m_det.locate(QStringLiteral("ID"), {ChvContaReceberDet});
    // After the open: the grid has no columns before its first rows.
    GridExibeOcultaColunas();
    ContaReceberPagar.TotalGrade();
    ExibirDadosPainel();
    ContaReceberPagar.StatusLancamento();
    // There is no current instalment to calculate in an empty set.
    if (!m_det.isEmpty())
        ContaReceberPagar.CalculaConta(true);
    Cadastro.ExisteAnotacao();
    valoresMostrados();
    m_ui->DbGridCtaReceber->setFocus();
}

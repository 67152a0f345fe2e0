// The payable editor's contract panel, the property an owner's payable without contract is
// charged for, and the openings other screens ask for.
#include "client/finance/pagar/ContaPagar.h"

#include "ui_ContaPagar.h"
#include "client/finance/Financeiro.h"
#include "client/finance/pagar/ContaPagarEventos.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace {

// The column name is Latin-1, and the value is reduced to a date before formatting, so any time
// part is dropped.
QString dataTexto(const ClientDataSet &ds, const char *campo)
{
    return BrFormat::date(ds.value(QString::fromLatin1(campo)).toDate());
}


// Closes the dataset before setting the id, so the open queries for this contract and does not
// keep rows of the one shown before. An id that matches nothing leaves the dataset open but empty,
// which ExibirDadosPainel tests before reading contract fields.
void contratoAbrir(ClientDataSet &contrato, const QVariant &id)
{
    contrato.close();
    contrato.setParam(QStringLiteral("id"), id.toInt());
    contrato.open();
}

} // namespace

// Rebuilds the panel from the current document each time it is called. A filled LOCACAO_ID selects
// the rental branch, and VENDA_ID is looked at only when there is no rental.
void TfrmContaPagar::ExibirDadosPainel()
{
    Ui::TfrmContaPagar &u = *m_ui;
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &locacao = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirLocacao"));
    ClientDataSet &venda = dmf.dataSet(QStringLiteral("cdsCtaPagarExpandirVenda"));
    // documentoAberto() comes first in the test, so no field is read from a closed document.
    const bool temLocacao = documentoAberto() && !m_doc.isNull(QStringLiteral("LOCACAO_ID"));
    const bool temVenda = documentoAberto() && !m_doc.isNull(QStringLiteral("VENDA_ID"));
    // A dataset whose contract kind does not apply is closed, so moving from a rental document to
    // a sale leaves no rental row open behind the panel.
    if (!temLocacao)
        locacao.close();
    if (!temVenda)
        venda.close();
    // Cleared up front because the branches below fill only what they have: a contract that is not
    // found leaves blank labels, not those of the previous document.
    for (QLabel *rotulo : {u.lblTipoContrato, u.lblValorDespesas, u.lblContrato, u.lblDataContrato, u.lblDe, u.lblAte, u.lblValor, u.lblVigencia})
        rotulo->clear();
    ClientDataSet *contrato = nullptr;
    if (temLocacao) {
        contratoAbrir(locacao, m_doc.value(QStringLiteral("LOCACAO_ID")));
        contrato = &locacao;
        u.lblTipoContrato->setText(QStringLiteral("Aluguel"));
        u.lblValorRotulo->setText(QStringLiteral("Valor aluguel:"));
        // The kind and the caption depend only on the id in the document; the value and the term
        // need the contract row, so they wait for this test.
        if (!locacao.isEmpty()) {
            u.lblValor->setText(ValorExibir(CampoValor(locacao, QStringLiteral("VALORLOCACAOREAJUSTADO"))));
            u.lblVigencia->setText(locacao.value(QStringLiteral("VIGENCIA")).toString());
        }
    } else if (temVenda) {
        contratoAbrir(venda, m_doc.value(QStringLiteral("VENDA_ID")));
        contrato = &venda;
        u.lblTipoContrato->setText(QStringLiteral("Venda"));
        u.lblValorRotulo->setText(QStringLiteral("Valor:"));
        // A sale shows the value of the current instalment, not one from the contract, so it
        // appears even when the sale itself is not found.
        if (parcelaAberta())
            u.lblValor->setText(ValorExibir(CampoValor(m_det, QStringLiteral("VALORPARCELA"))));
        if (!venda.isEmpty())
            u.lblVigencia->setText(venda.value(QStringLiteral("FINANCIAMENTOPARCELADO")).toString());
    }
    if (contrato && !contrato->isEmpty()) {
        // The "#" target only makes the label clickable. The number is escaped because the label
        // renders its text as HTML.
        u.lblContrato->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(contrato->value(QStringLiteral("CONTRATONUMERO")).toString().toHtmlEscaped()));
        u.lblDataContrato->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblDe->setText(dataTexto(*contrato, "DATACONTRATO"));
        u.lblAte->setText(dataTexto(*contrato, "DATACONTRATOFINAL"));
    }
    // Needs a contract of either kind and an open instalment, since the calculation works on the
    // instalment; otherwise the label stays cleared from above.
    if (contrato && parcelaAberta())
        u.lblValorDespesas->setText(ValorExibir(ContaReceberPagar.CalculaConta(true)));
    // The notice and the button are opposites: one of them is shown, decided by the ids in the
    // document and not by whether the contract row was found.
    u.lblAvisoQuadro->setVisible(!temLocacao && !temVenda);
    u.btnDescontarCPMF->setVisible(temLocacao || temVenda);
}

void TfrmContaPagar::DetalhesPainel()
{
    // While a save is running the details are left as they are; the datasets may move during it.
    if (m_gravando)
        return;
    fluxoCaixaMostrar();
    // The property panel is for an owner's payable without contract. With both contract ids null
    // and PROPRIETARIO_ID 12 it shows; with LOCACAO_ID 5, or a null owner (read as 0), it hides.
    const bool semContrato = documentoAberto() && m_doc.isNull(QStringLiteral("LOCACAO_ID")) && m_doc.isNull(QStringLiteral("VENDA_ID"))
                             && m_doc.value(QStringLiteral("PROPRIETARIO_ID")).toInt() > 0;
    m_ui->pnlImovel->setVisible(semContrato);
    if (semContrato) {
        imovelMostrar();
        PainelDetalhesExpandir();
    }
}

// The property's code and the start of its address; the whole address in the hint.
void TfrmContaPagar::imovelMostrar()
{
    // A closed document and a null IMOVEL_ID both become 0 and end in "(Nenhum)" without a call to
    // the server.
    const qint32 imovel = documentoAberto() ? m_doc.value(QStringLiteral("IMOVEL_ID")).toInt() : 0;
    if (imovel <= 0) {
        m_ui->txtImovel->clear();
        m_ui->lblImovelEndereco->setText(QStringLiteral("(Nenhum)"));
        m_ui->lblImovelEndereco->setToolTip({});
        return;
    }
    const QString codigo = m_sm.Imovel().Codigo(imovel);
    const QString endereco = m_sm.Imovel().EnderecoCompleto(imovel);
    m_ui->txtImovel->setText(codigo);
    // The cut comes before the escaping, so no HTML entity is split. "Rua das Flores, 120, Centro"
    // is shown as "Rua das Flores, 120,..."; the dots are added to short addresses too.
    m_ui->lblImovelEndereco->setText(
        endereco.isEmpty() ? QStringLiteral("(Nenhum)") : QStringLiteral("<a href=\"#\">%1...</a>").arg(endereco.left(20).toHtmlEscaped()));
    m_ui->lblImovelEndereco->setToolTip(codigo + QStringLiteral(" - ") + endereco);
}

void TfrmContaPagar::btnImovelPesquisarClick()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmPesquisaImovel"));
    // The search writes the property into the document and calls "TfrmContaPagar.ImovelMostrar".
    std::unique_ptr<QWidget> pesquisa(fabrica());
    // Set before the dialog runs, as the search reads its mode from this property. The unique_ptr
    // owns the form, and exec() blocks, so it lives until the search is closed.
    pesquisa->setProperty("PesquisaImovelModo", QStringLiteral("ContasPagar"));
    if (auto *dialogo = qobject_cast<QDialog *>(pesquisa.get()))
        dialogo->exec();
}

void TfrmContaPagar::btnImovelRemoverClick()
{
    if (!documentoAberto())
        return;
    // A document already being edited or inserted keeps that state, and its pending changes are
    // posted together with the removal.
    if (m_doc.state() == ClientDataSet::State::Browse)
        m_doc.edit();
    // An invalid QVariant stores null, which imovelMostrar then reads as 0.
    m_doc.setValue(QStringLiteral("IMOVEL_ID"), QVariant());
    m_doc.post();
    imovelMostrar();
}

void TfrmContaPagar::lblImovelClick()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
    if (!documentoAberto() || m_doc.value(QStringLiteral("IMOVEL_ID")).toInt() <= 0)
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"), {m_doc.value(QStringLiteral("IMOVEL_ID"))});
}

// Positions the editor on one instalment of one person: the person first, then that person's
// documents, then the document's instalments. Each step depends on the row found by the one
// before.
void TfrmContaPagar::ContaPagarLocalizar(const QString &ChaveNome, qint32 ChaveValor, qint32 ContaPagarId, qint32 ContaPagarParcelaId)
{
    static const QStringList chaves{QStringLiteral("CORRETOR_ID"), QStringLiteral("FIADORAVALISTA_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"),
                                    QStringLiteral("OUTRO_ID"),    QStringLiteral("PRECADASTRO_ID"),    QStringLiteral("PROPRIETARIO_ID")};
    // The key is accepted in any case, so "proprietario_id" matches. An unknown key throws here,
    // before any dataset is touched.
    const QString chave = ChaveNome.toUpper();
    if (!chaves.contains(chave))
        throw AppError(QStringLiteral("Cadastro desconhecido: %1.").arg(ChaveNome));
    // A new document begun by the window's first "Novo" is dropped.
    for (ClientDataSet *ds : {&m_doc, &m_det}) {
        ds->cancel();
        ds->close();
    }
    if (m_cadastro.isActive())
        m_cadastro.refresh();
    else
        m_cadastro.open();
    m_cadastro.locate(chave, {ChaveValor});
    // Only that person's documents: the other five keys are 0, named as the controller names them.
    m_doc.params().clear();
    // With PROPRIETARIO_ID and 12, proprietario_id becomes 12 and corretor_id and the others 0.
    // The parameters were cleared first, so nothing from an earlier query remains.
    for (const QString &outra : chaves)
        m_doc.setParam(outra.toLower(), outra == chave ? ChaveValor : 0);
    m_doc.open();
    m_doc.locate(QStringLiteral("ID"), {ContaPagarId});
    // Reads the id from the row the document cursor stands on, so the locate must come before it;
    // the other way round, the instalments of another document would load.
    m_det.setParam(QStringLiteral("CONTAPAGAR_ID"), m_doc.value(QStringLiteral("ID")).toInt());
    m_det.open();
    m_det.locate(QStringLiteral("ID"), {ContaPagarParcelaId});
    ParcelaExibir(m_cadastro.value(QStringLiteral("NOMERAZAO")).toString());
}

// Brings the whole window in line with the located instalment. It relies on the document and
// instalment datasets already being positioned.
void TfrmContaPagar::ParcelaExibir(const QString &NomeRazao)
{
    m_ui->txtNome->setText(NomeRazao);
    ContaReceberPagar.TotalGrade();
    ExibirDadosPainel();
    ContaReceberPagar.StatusLancamento();
    // ExibirDadosPainel runs this calculation only for a document with a contract; here it runs
    // for the others as well, and the returned value is not needed.
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    ExibeOcultaColunas();
    fluxoCaixaMostrar();
    Cadastro.ExisteAnotacao();
    m_ui->pcGrade->setCurrentWidget(m_ui->tabParcelas);
    m_ui->DbGridCtaPagar->setFocus();
}

// Goes from a rental's payable to the rent receivable of the same rental. A payable without a
// rental or without an open instalment opens nothing.
void TfrmContaPagar::ContaReceberAbrir()
{
    if (!documentoAberto() || m_doc.isNull(QStringLiteral("LOCACAO_ID")) || !parcelaAberta())
        return;
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &aluguel = dmf.dataSet(QStringLiteral("cdsCtaPagarAbrirEditarAluguel"));
    aluguel.close();
    aluguel.setParam(QStringLiteral("LOCACAO_ID"), m_doc.value(QStringLiteral("LOCACAO_ID")).toInt());
    aluguel.open();
    if (aluguel.isEmpty())
        return;
    const qint32 parcela = m_det.value(QStringLiteral("PARCELA")).toInt();
    const qint32 documento = aluguel.value(QStringLiteral("ID")).toInt();
    // Stays 0 when the receivable has no instalment of that number. For instalment 3 of the
    // payable, the row with PARCELA 3 gives its ID.
    qint32 parcelaId = 0;
    // The rent instalment of the same number, as the receivable editor opens it.
    ClientDataSet &det = dmf.dataSet(QStringLiteral("cdsCtaReceberDet"));
    det.close();
    det.setParam(QStringLiteral("CONTARECEBER_ID"), documento);
    det.open();
    if (det.locate(QStringLiteral("PARCELA"), {parcela}))
        parcelaId = det.value(QStringLiteral("ID")).toInt();
    // This dataset is borrowed only for the lookup and is closed again before the receivable
    // editor opens.
    det.close();
    // The dataset travels as a plain object pointer: ownership stays with the data module, and it
    // is left open for the receiver.
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaReceber"), QStringLiteral("TfrmContaReceber.AbrirParcelamento"),
                               {QVariant::fromValue<QObject *>(&aluguel), aluguel.value(QStringLiteral("INQUILINOCOMPRADOR_ID")), documento, parcelaId});
    ExibeOcultaColunas();
}

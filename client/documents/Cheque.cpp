/*
 * Merges instalments paid by cheque into one record per cheque number, shows them in a grid and
 * prints the ticked ones. ProcessarCheque copies the rows of the query into plain values, has
 * ChequeLista::Agrupar merge them and writes the result to qryChequeMemoria, the in-memory set
 * that the grid displays and btnImprimirClick filters. The constructor has to define the query
 * first, because each run replaces only its conditions and parameters.
 */
#include "client/documents/Cheque.h"

#include "client/documents/ChequeLista.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/SimNao.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Cheque.h"

#include <QHeaderView>

namespace {

QString texto(const ClientDataSet &d, const char *campo)
{
    return d.value(QString::fromLatin1(campo)).toString();
}

Currency dinheiro(const QVariant &valor)
{
    // A value already held as Currency is returned as it is, without a detour through double.
    // Other types are converted as numbers, and a failed conversion gives the default Currency.
    if (valor.canConvert<Currency>() && valor.userType() == qMetaTypeId<Currency>())
        return valor.value<Currency>();
    return Currency::fromDouble(valor.toDouble()).value_or(Currency());
}

// Copies the current record without moving the cursor. The two ids stay QVariant so that a null is
// still distinct from 0, which Agrupar needs when it tests LocacaoId.
ChequeParcela parcelaLer(const ClientDataSet &d)
{
    ChequeParcela p;
    p.NomeRazao = texto(d, "NOMERAZAO");
    p.ValorParcela = dinheiro(d.value(QStringLiteral("VALORPARCELA")));
    p.LocacaoId = d.value(QStringLiteral("LOCACAO_ID"));
    p.Parcela = d.value(QStringLiteral("PARCELA")).toInt();
    p.ProprietarioId = d.value(QStringLiteral("PROPRIETARIO_ID"));
    p.DocumentoParcela = texto(d, "DOCUMENTOPARCELA");
    p.Vencimento = d.value(QStringLiteral("VENCIMENTO")).toDate();
    p.Documento = texto(d, "DOCUMENTO");
    p.FavorecidoCorrente = texto(d, "FAVORECIDOCORRENTE");
    p.BancoCorrente = texto(d, "BANCOCORRENTE");
    p.AgenciaCorrente = texto(d, "AGENCIACORRENTE");
    p.ContaCorrente = texto(d, "CONTACORRENTE");
    p.FavorecidoPoupanca = texto(d, "FAVORECIDOPOUPANCA");
    p.BancoPoupanca = texto(d, "BANCOPOUPANCA");
    p.AgenciaPoupanca = texto(d, "AGENCIAPOUPANCA");
    p.ContaPoupanca = texto(d, "CONTAPOUPANCA");
    p.Nome = texto(d, "NOME");
    return p;
}

} // namespace

TfrmCheque::TfrmCheque(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, QStringLiteral("Cheque"), modulos.DMR().dataSet(QStringLiteral("qryChequeMemoria")), parent),
      m_ui(std::make_unique<Ui::TfrmCheque>())
{
    m_ui->setupUi(this);
    m_ui->lyCorpo->setStretch(0, 3);
    m_ui->lyCorpo->setStretch(1, 1);
    Utils.ChvPrimaria = QStringLiteral("NUMERO");
    Utils.FieldLog = QStringLiteral("NUMERO");
    ClientDataSet &cheques = modulos.DMR().dataSet(QStringLiteral("qryChequeMemoria"));
    if (!cheques.isActive())
        cheques.createDataSet();
    m_ui->DbGridCheque->setDataSet(&cheques);
    m_ui->DbGridCheque->horizontalHeader()->setStretchLastSection(true);
    // ConsultaDefinir must run before the first ProcessarCheque, since CondicoesDefinir works on
    // the query it creates at index 0.
    SqlConstrutor.setDataSet(&modulos.DMR().dataSet(QStringLiteral("cdsCheque")));
    ChequeLista::ConsultaDefinir(SqlConstrutor);

    aoClicar(m_ui->btnProcessar, [this] { ProcessarCheque(QString()); });
    aoClicar(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_ui->DbGridCheque, &DataGrid::tituloClicado, this,
            [this, &cheques](const QString &campo) { acao([&cheques, campo] { DataSetOrdenar(cheques, campo); }); });

    // Without an argument, value(0) is an invalid QVariant, whose empty string selects every
    // number.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmCheque.ProcessarCheque"), [this](const QVariantList &a) {
        ProcessarCheque(a.value(0).toString());
        return QVariant();
    });
    // The payable forms print one cheque: its number alone, ticked, whatever the period shown.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmCheque.ImprimirCheque"), [this, &cheques](const QVariantList &a) {
        m_ui->edtDataInicial->clear();
        m_ui->edtDataFinal->clear();
        ProcessarCheque(a.value(0).toString());
        if (!cheques.isEmpty()) {
            // ProcessarCheque leaves the cursor on the first record, so this ticks the cheque just
            // loaded.
            cheques.edit();
            cheques.setValue(QStringLiteral("OK"), Sim);
            cheques.post();
        }
        btnImprimirClick();
        return QVariant();
    });
    // The checkbox is read when the callback runs, so the variable follows its state at that
    // moment.
    RelatorioVariaveisOferecer([this](const QString &tela, QVariantMap &variaveis) {
        if (tela == QLatin1String("Cheque"))
            variaveis.insert(QStringLiteral("ChequeCruzado"), ChequeCruzado());
    });
}

// Defined here because unique_ptr needs the complete Ui::TfrmCheque to delete it, and the header
// only declares that class.
TfrmCheque::~TfrmCheque() = default;

bool TfrmCheque::ChequeCruzado() const
{
    return m_ui->chkChequeCruzado->isChecked();
}

void TfrmCheque::ProcessarCheque(const QString &DocumentoParcela)
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    m_ui->Progresso->setValue(0);
    ClientDataSet &consulta = *static_cast<ClientDataSet *>(SqlConstrutor.DataSet());
    ClientDataSet &cheques = m_modulos.DMR().dataSet(QStringLiteral("qryChequeMemoria"));
    // The conditions differ from run to run, so the parameters of the previous run are dropped
    // before the new SQL is set.
    consulta.close();
    consulta.params().clear();
    const QDate inicial = m_ui->edtDataInicial->valor().toDate();
    const QDate final = m_ui->edtDataFinal->valor().toDate();
    // Both dates are needed: with only one filled in, the period is ignored.
    const bool periodo = inicial.isValid() && final.isValid();
    ChequeLista::CondicoesDefinir(SqlConstrutor, DocumentoParcela, periodo, m_ui->chkProcessarPagto->isChecked());
    if (Globais().BancoDadosTipo == QLatin1String("MySQL"))
        SqlConstrutor.SQLAtribuir_MySQL(-1);
    else
        SqlConstrutor.SQLAtribuir_Firebird(-1);
    // These tests mirror the ones in CondicoesDefinir: a parameter is bound only when its
    // placeholder was put in the SQL. Change both places together.
    if (!DocumentoParcela.isEmpty())
        consulta.setParam(QStringLiteral("DOCUMENTOPARCELA"), DocumentoParcela);
    if (periodo) {
        consulta.setParam(QStringLiteral("DATAINICIAL"), inicial);
        consulta.setParam(QStringLiteral("DATAFINAL"), final);
    }
    consulta.open();
    m_ui->Progresso->setMaximum(consulta.recordCount());
    QList<ChequeParcela> parcelas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        parcelas.append(parcelaLer(consulta));
        m_ui->Progresso->setValue(consulta.recNo());
    }
    consulta.close();
    const QList<Cheque> lista = ChequeLista::Agrupar(
        parcelas,
        [this](const ChequeParcela &p) {
            // Called by Agrupar only for instalments with a LOCACAO_ID. The value arrives as
            // Brazilian-formatted text; text that can't be parsed adds the default Currency, and a
            // null owner is passed as 0.
            const QString valor = m_sm.EventoLocacao().ValorEvento(p.LocacaoId.toInt(), p.ProprietarioId.toInt(), p.Parcela);
            return Currency::fromBrText(valor).value_or(Currency());
        },
        Clock::today());

    // The list is rebuilt on each run, and Agrupar marks its cheques as not ticked, so earlier
    // ticks are not carried over.
    cheques.close();
    cheques.createDataSet();
    Currency total;
    for (const Cheque &c : lista) {
        cheques.append();
        cheques.setValue(QStringLiteral("NOMINAL"), c.Nominal);
        cheques.setValue(QStringLiteral("VALOR"), QVariant::fromValue(c.Valor));
        cheques.setValue(QStringLiteral("DATA"), c.Data);
        cheques.setValue(QStringLiteral("NUMERO"), c.Numero);
        cheques.setValue(QStringLiteral("DOCUMENTO"), c.Documento);
        cheques.setValue(QStringLiteral("BANCO"), c.Banco);
        cheques.setValue(QStringLiteral("AGENCIA"), c.Agencia);
        cheques.setValue(QStringLiteral("CONTA"), c.Conta);
        cheques.setValue(QStringLiteral("OK"), c.Ok);
        cheques.post();
        total += c.Valor;
    }
    // The "TfrmCheque.ImprimirCheque" handler relies on this position when it ticks the current
    // record.
    cheques.first();
    m_ui->DbGridCheque->resizeColumnsToContents();
    m_ui->DbGridCheque->scrollToTop();
    m_ui->lblTotal->setText(total.toBrText(2));
    // Counts cheques, not instalments: three instalments under one number show as 1.
    m_ui->lblTotalRegistros->setText(QString::number(lista.size()));
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmCheque::btnImprimirClick()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // Templates print the ticked cheques.
    ClientDataSet &cheques = m_modulos.DMR().dataSet(QStringLiteral("qryChequeMemoria"));
    // Has to precede the filter, which reads the OK values of the records.
    cheques.checkBrowseMode();
    cheques.setFilter([](const RecordValues &r) { return r.value(QStringLiteral("OK")).toString() == Sim; });
    cheques.setFiltered(true);
    // The destructor lifts the filter however the function is left, including by an exception in
    // RelatoriosMostrar, so the grid shows the unticked cheques again.
    struct Desfazer {
        ClientDataSet &d;
        ~Desfazer() { d.setFiltered(false); }
    } desfazer{cheques};
    RelatoriosMostrar(QStringLiteral("Cheque"));
}

/*
 * Edits adjustment indices and their yearly rates on two datasets shared through the DMC module:
 * the index row, and the years reopened for it whenever the current index changes. Button actions
 * run through acao, which makes this form's exception translator the current one first. Edits stay
 * in the datasets until Gravar applies both in one transaction, whereas AnoIncluir applies its new
 * year at once. Moving on, starting a new index and closing all pass through pendentesGravar
 * first, because reopening or closing the years would drop unsaved changes.
 */
#include "client/rentals/administracao/IndiceReajuste.h"

#include "client/finance/FormularioDialogo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_IndiceReajuste.h"

#include <QCloseEvent>

namespace {

// Taken by every database as its standard indices.
bool padrao(const QVariant &id)
{
    // A missing id counts as standard too, so Excluir also refuses a row that was never saved.
    return !id.isValid() || id.isNull() || id.toInt() == 1 || id.toInt() == 2;
}

void aplicar(ClientDataSet &dataSet)
{
    // Zero tolerated errors: one refused row is enough to throw, which breaks off the surrounding
    // transaction. A closed dataset is passed over, and Gravar relies on that for a new index,
    // whose years are closed.
    if (dataSet.isActive() && dataSet.applyUpdates(0) > 0)
        throw SilentAbort(); // the translator has told why
}

} // namespace

TfrmIndiceReajuste::TfrmIndiceReajuste(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmIndiceReajuste>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    // The form frees itself on closing, so whoever opened it must not keep using the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Utils.Tela = QStringLiteral("Índices de Reajustes");
    Utils.FieldLog = QStringLiteral("NOMEABREVIADO");
    Utils.DataSetTela = &indices();
    Utils.Ligar(modulos.DMO(), sm);
    // Paired by position with ForeignKeyTela below: each constraint name has the screen name at
    // the same index, so both lists must grow together.
    Exception.ForeignKeyNome = {QStringLiteral("FK2LOCACAOS"), QStringLiteral("FK3VENDAS"), QStringLiteral("FK2PARAMETRIZACAOS"),
                                QStringLiteral("FK1PARCELAMENTOS"), QStringLiteral("FK2VENDA_PARCELAMENTOS"), QStringLiteral("FK1PARAMETRIZACAOS")};
    Exception.ForeignKeyTela = {QStringLiteral("Locação de Imóvel"), QStringLiteral("Venda de Imóvel"), QStringLiteral("Parâmetros da Empresa"),
                                QStringLiteral("Parcelamento"), QStringLiteral("Venda Parcelamento"), QStringLiteral("Parâmetros da Empresa")};
    Exception.Ligar(Utils, indices());
    m_binder = new DataBinder(this, indices());
    DataGrid &grade = *m_ui->gridAnos;
    grade.setDataSet(&anos());
    grade.setSomenteLeitura(QStringLiteral("ANO"), true);
    const auto botao = [this](QAbstractButton *b, const std::function<void()> &f) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao(f); });
    };
    botao(m_ui->btnNovo, [this] { pendentesGravar(); Novo(); });
    botao(m_ui->btnGravar, [this] { Gravar(); });
    botao(m_ui->btnExcluir, [this] { Excluir(); });
    botao(m_ui->btnProximo, [this] { Navegar(true); });
    botao(m_ui->btnAnterior, [this] { Navegar(false); });
    botao(m_ui->btnAnoAnterior, [this] { AnoIncluir(true); });
    botao(m_ui->btnAnoPosterior, [this] { AnoIncluir(false); });
    botao(m_ui->btnImprimir, [this] { Imprimir(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QWidget::close);
    acao([this] {
        indices().close();
        indices().open();
        anosAbrir();
    });
}

TfrmIndiceReajuste::~TfrmIndiceReajuste()
{
    // The current translator is a global pointer to a member of this form. It is cleared so that
    // it does not outlive the form, but only if it is still ours, since another form may have set
    // its own meanwhile.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

ClientDataSet &TfrmIndiceReajuste::indices() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsIndiceReajuste"));
}

ClientDataSet &TfrmIndiceReajuste::anos() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsIndiceReajusteDet"));
}

// Sets the translator on every action, not just once, because another open form may have replaced
// it in between. The result tells closeEvent whether the work went through.
bool TfrmIndiceReajuste::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

// Leaves the years closed when there is no index or it has no id yet, which is why other methods
// test isActive before they use them.
void TfrmIndiceReajuste::anosAbrir()
{
    ClientDataSet &a = anos();
    a.close();
    if (indices().isEmpty() || indices().isNull(QStringLiteral("ID")))
        return;
    a.setParam(QStringLiteral("INDICEREAJUSTE_ID"), indices().value(QStringLiteral("ID")).toInt());
    a.open();
}

// Reloads the lookup lists so that other screens see the change; a list nobody has opened is left
// closed.
void TfrmIndiceReajuste::lookupsReabrir()
{
    for (const char *lookup : {"cdsLookupIndiceReajuste", "cdsLookupIndiceReajusteDet"}) {
        ClientDataSet &ds = m_modulos.DMO().dataSet(QString::fromLatin1(lookup));
        if (ds.isActive()) {
            ds.close();
            ds.open();
        }
    }
}

void TfrmIndiceReajuste::pendentesGravar()
{
    // Sends what is still in the input fields to the dataset first; otherwise the test for changes
    // would miss the last edit. Without the permission to alter, nothing is asked or saved.
    m_binder->enviar();
    if (Utils.ExistePermissao(TUtilsPermissaoTipo::uptAlteracao) && (DataSetAlterado(indices()) || (anos().isActive() && DataSetAlterado(anos()))))
        Gravar();
}

void TfrmIndiceReajuste::Novo()
{
    anos().close();
    indices().append();
    m_ui->edtNomeAbreviado->setFocus();
}

void TfrmIndiceReajuste::Gravar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    m_binder->enviar();
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    if (resposta == PromptButton::No) {
        // Refusing the save drops the row being edited, then the changes already posted but not
        // applied, and ends on a blank index.
        indices().cancel();
        indices().cancelUpdates();
        if (anos().isActive())
            anos().cancelUpdates();
        Novo();
        return;
    }
    ClientDataSet &i = indices();
    // Rows still being edited are posted first, as applyUpdates sends only posted changes.
    if (i.state() != ClientDataSet::State::Browse)
        i.post();
    if (anos().isActive() && anos().state() != ClientDataSet::State::Browse)
        anos().post();
    QVariant id = i.value(QStringLiteral("ID"));
    ExecutarEmTransacao(m_sm, [&] {
        // A new index gets its id from the server here, inside the transaction. It has no years
        // yet, so they are closed and the second aplicar does nothing.
        if (id.isNull() || !id.isValid()) {
            id = qint32(m_sm.Utils().ObterId(QStringLiteral("indicereajustes")));
            i.edit();
            i.setValue(QStringLiteral("ID"), id);
            i.post();
            anos().close();
        }
        aplicar(i);
        aplicar(anos());
    });
    lookupsReabrir();
    i.refresh();
    // The refresh may leave another row current, so the saved index is found again by its id
    // before its years are opened.
    i.locate(QStringLiteral("ID"), {id});
    anosAbrir();
}

void TfrmIndiceReajuste::Excluir()
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    ClientDataSet &i = indices();
    if (i.isEmpty() || padrao(i.value(QStringLiteral("ID")))) {
        MensagemInformacao(QStringLiteral("Não é possível excluir o Índice de Reajuste.\r\nEsse Índice é padrão do sistema."));
        throw SilentAbort();
    }
    Exception.ChaveValor = i.value(QStringLiteral("ID")).toInt();
    anosAbrir(); // the years of this index, whatever was shown
    // The index goes with its years, all or nothing.
    ExecutarEmTransacao(m_sm, [&] {
        // The years had to be opened before this, since anosAbrir takes the id from the current
        // index row and this row is now gone.
        i.deleteRecord();
        aplicar(i);
        if (anos().isActive()) {
            while (!anos().isEmpty())
                anos().deleteRecord();
            aplicar(anos());
        }
    });
    lookupsReabrir();
    Novo();
}

void TfrmIndiceReajuste::Navegar(bool proximo)
{
    // Must come before the move: anosAbrir closes the years, and changes not yet applied would go
    // with them.
    pendentesGravar();
    ClientDataSet &i = indices();
    if (proximo)
        i.next();
    else
        i.prior();
    anosAbrir();
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmIndiceReajuste::AnoIncluir(bool anterior)
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &i = indices();
    if (i.isEmpty() || i.isNull(QStringLiteral("ID"))) {
        MensagemInformacao(QStringLiteral("Para incluir um ano é necessário gravar primeiro o Índice."));
        throw SilentAbort();
    }
    if (!anos().isActive())
        anosAbrir();
    ClientDataSet &a = anos();
    // Used only when the index has no years: in 2024 it gives 2023 or 2025. Otherwise the new year
    // joins the ends of the existing range, so 2019 to 2023 gives 2018 or 2024.
    int ano = Clock::today().year() + (anterior ? -1 : 1);
    if (!a.isEmpty()) {
        const int campo = a.fieldIndex(QStringLiteral("ANO"));
        int menor = a.valueAt(0, campo).toInt(), maior = menor;
        // Scans every row for the lowest and highest year, so the result does not depend on the
        // order in which the rows are loaded.
        for (int linha = 1; linha < a.recordCount(); ++linha) {
            menor = qMin(menor, a.valueAt(linha, campo).toInt());
            maior = qMax(maior, a.valueAt(linha, campo).toInt());
        }
        ano = anterior ? menor - 1 : maior + 1;
    }
    a.append();
    a.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("indicereajuste_taxas"))));
    a.setValue(QStringLiteral("INDICEREAJUSTE_ID"), i.value(QStringLiteral("ID")));
    a.setValue(QStringLiteral("ANO"), ano);
    a.post();
    // Applied at once without the question Gravar asks; pending edits to other years in the same
    // dataset are sent along with it.
    aplicar(a);
    anosAbrir();
    if (!anterior)
        a.first();
}

void TfrmIndiceReajuste::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    FormularioDialogo::Abrir(RelatorioFormulario, "RelatorioTela", Utils.Tela);
}

void TfrmIndiceReajuste::closeEvent(QCloseEvent *event)
{
    // If saving fails or is cancelled the window stays open and keeps the edits.
    if (!acao([this] { pendentesGravar(); })) {
        event->ignore();
        return;
    }
    anos().close();
    QWidget::closeEvent(event);
}

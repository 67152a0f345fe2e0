/*
 * Edits the neighbourhood list and doubles as its search screen. The register and the search panel
 * are two pages of one stack over the same data set, lista(), so a filter set in the panel must be
 * lifted on the way back. Saving collects the renames from the pending changes, applies the rows
 * and then sends each rename to the server, all within one transaction. Other screens reach
 * Localizar through the FormulariosAbertos registry, by name.
 */
#include "client/property/registros/Bairro.h"

#include "ui_Bairro.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/packet/DataPacket.h"
#include "platform/ui/DataBinder.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("Bairros"), QStringLiteral("ID"), QStringLiteral("bairros"), {}, {}}, QStringLiteral("cdsBairros"), false, {}, false};
}

} // namespace

TfrmBairro::TfrmBairro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmBairro>()),
      m_municipios(std::make_unique<ClientDataSet>())
{
    m_ui->setupUi(this);
    // The municipality list is filled before the combo box is given it.
    municipiosPreencher();
    m_ui->cboMunicipio->setLista(m_municipios.get());
    DataGrid &grade = *m_ui->gridBairros;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("NOME")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("ZONA")), 110);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("CIDADE")), 170);
    DataGrid &resultado = *m_ui->DbGridResultado;
    // The result grid shows lista() itself, not a copy, so the row made current by a double click
    // is the register's current row as well.
    resultado.setDataSet(&lista());
    resultado.setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultado.setColumnWidth(resultado.colunaDoCampo(QStringLiteral("CIDADE")), 170);
    resultado.setColumnWidth(resultado.colunaDoCampo(QStringLiteral("ZONA")), 110);
    resultado.horizontalHeader()->setStretchLastSection(true);

    connect(m_ui->btnNovo, &QAbstractButton::clicked, this, [this] { m_ui->edtNome->setFocus(); });
    connect(m_ui->btnProcurar, &QAbstractButton::clicked, this, [this] { acao([this] { Procurar(); }); });
    // The activated signal comes only from a choice by the user, so refilling the city box in
    // Procurar does not run the filter.
    connect(m_ui->cboPesquisaCidade, &QComboBox::activated, this, [this] { acao([this] { Filtrar(); }); });
    connect(m_ui->cboPesquisaZona, &QComboBox::activated, this, [this] { acao([this] { Filtrar(); }); });
    connect(m_ui->edtPesquisaBairro, &QLineEdit::textChanged, this, [this] { acao([this] { Filtrar(); }); });
    connect(&resultado, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { resultadoEscolher(); }); });
    // The caller passes one argument, a string list in the order state, city, name. A shorter list
    // gives empty strings for what is left out.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmBairro.Localizar"), [this](const QVariantList &a) {
        const QStringList chave = a.value(0).toStringList();
        return QVariant(Localizar(chave.value(0), chave.value(1), chave.value(2)));
    });
}

TfrmBairro::~TfrmBairro() = default;

void TfrmBairro::municipiosPreencher()
{
    // The municipality shown with its state: names repeat across states.
    ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
    // The shared municipality data set is opened only when nobody has done so yet, and it is left
    // open.
    if (!municipios.isActive())
        municipios.open();
    m_municipios->addField(ClientField::data(QStringLiteral("ID"), FieldType::Integer));
    m_municipios->addField(ClientField::data(QStringLiteral("CIDADEUF"), FieldType::String, 90));
    m_municipios->createDataSet();
    // The field positions are looked up once, before the loop. The rows are then read by number,
    // which leaves the current record of the shared data set where it was.
    const int id = municipios.fieldIndex(QStringLiteral("ID")), nome = municipios.fieldIndex(QStringLiteral("NOME")),
              uf = municipios.fieldIndex(QStringLiteral("UF"));
    for (int linha = 0; linha < municipios.recordCount(); ++linha) {
        m_municipios->append();
        m_municipios->setValue(QStringLiteral("ID"), municipios.valueAt(linha, id));
        // The state is trimmed because it may come padded: "Campinas" and "SP " give "Campinas -
        // SP".
        m_municipios->setValue(QStringLiteral("CIDADEUF"), municipios.valueAt(linha, nome).toString() + QStringLiteral(" - ") +
                                                               municipios.valueAt(linha, uf).toString().trimmed());
        m_municipios->post();
    }
    // The appended rows become plain data here, so the list does not start out with pending
    // changes.
    m_municipios->mergeChangeLog();
    // Ordering by the joined text puts equal city names next to each other, sorted by state.
    m_municipios->setIndexFieldNames(QStringLiteral("CIDADEUF"));
}

void TfrmBairro::Gravar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    // What is still in the edit controls goes to the record first, so the question and the save
    // both cover it.
    binder()->enviar();
    ClientDataSet &ds = lista();
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        break;
    case PromptButton::No:
        // A record still being edited is cancelled on its own before the posted changes are
        // dropped. The controls are then reloaded to show the restored values.
        if (ds.state() != ClientDataSet::State::Browse)
            ds.cancel();
        ds.cancelUpdates();
        binder()->recarregar();
        return;
    default:
        // Any other answer stops the save by exception, so the caller does not go on as if it had
        // succeeded. The pending changes are kept.
        throw SilentAbort();
    }
    Cadastro.idsNovosObter();
    ds.checkBrowseMode();
    // The ID is remembered because the refresh after the save loads the rows again, and the user
    // should stay on the same one.
    const QVariant id = ds.value(QStringLiteral("ID"));
    // The renames must be read before applyUpdates, which empties the change log they are taken
    // from.
    const QList<BairroRenomeacao> renomeacoes = BairroRenomeacoes(ds);
    // The rows and the renames they carry are written together or not at all.
    try {
        ExecutarEmTransacao(m_sm, [&] {
            // Zero means no failed row is tolerated. A single error leaves the transaction by
            // exception, before a rename is sent.
            if (ds.applyUpdates(0) > 0)
                throw SilentAbort();
            // The renames go one by one after the rows. If the second of three fails, the third is
            // not sent and the exception leaves the transaction block.
            for (const BairroRenomeacao &r : renomeacoes) {
                try {
                    m_sm.Bairro().BairroAtualizar(r.novo, r.antigo, r.cidade, r.uf);
                } catch (const SilentAbort &) {
                    // SilentAbort passes without a message. Other errors are shown first, and both
                    // are thrown on so that the transaction does not complete.
                    throw;
                } catch (const std::exception &erro) {
                    MensagemAtencao(QString::fromUtf8(erro.what()));
                    throw;
                }
            }
        });
    } catch (const SilentAbort &) {
        // The rows were applied before the transaction was undone: the list shows the database again.
        if (ds.changeCount() == 0) {
            ds.refresh();
            ds.locate(QStringLiteral("ID"), {id});
        }
        throw;
    }
    ds.refresh();
    ds.locate(QStringLiteral("ID"), {id});
}

void TfrmBairro::Imprimir()
{
    MensagemInformacao(QStringLiteral("Por enquanto, a impressão de relatórios não está habilitada para esta tela."));
}

void TfrmBairro::Selecionar()
{
    m_ui->edtNome->setFocus();
}

// Works as a toggle: with the search panel in front it goes back to the register and lifts the
// filter, otherwise it opens the panel. Callers that need one direction must know which page is
// showing.
void TfrmBairro::Procurar()
{
    ClientDataSet &ds = lista();
    if (m_ui->stkCadastro->currentWidget() == m_ui->pnPesquisa) {
        m_ui->stkCadastro->setCurrentWidget(m_ui->pagCadastro);
        m_ui->grpCadastro->setTitle(QStringLiteral("Cadastro"));
        ds.setFiltered(false);
        return;
    }
    m_ui->stkCadastro->setCurrentWidget(m_ui->pnPesquisa);
    m_ui->grpCadastro->setTitle(QStringLiteral("Pesquisa"));
    // The "(Todas)" entry comes first, so index 0 below means no city filter.
    QStringList cidades{BairroFiltro::Todas};
    // From here on the name lista is the server's packet and hides the method. The data set was
    // therefore fetched into ds at the top.
    const DataPacket lista = m_sm.Bairro().Cidades();
    const int cidade = lista.fieldIndex(QStringLiteral("CIDADE"));
    for (const QVariantList &linha : lista.rows)
        cidades << linha.value(cidade).toString();
    m_ui->cboPesquisaCidade->clear();
    m_ui->cboPesquisaCidade->addItems(cidades);
    m_ui->cboPesquisaCidade->setCurrentIndex(0);
    m_ui->edtPesquisaBairro->setFocus();
}

BairroFiltro TfrmBairro::filtro() const
{
    return {m_ui->cboPesquisaCidade->currentText(), m_ui->cboPesquisaZona->currentText(), m_ui->edtPesquisaBairro->text()};
}

void TfrmBairro::Filtrar()
{
    ClientDataSet &ds = lista();
    const BairroFiltro atual = filtro();
    // With no criterion the filter is switched off instead of running a test that would accept
    // every row.
    if (atual.vazio()) {
        ds.setFiltered(false);
        return;
    }
    // The criteria are captured by value, so the filter keeps those of this call. Later input
    // takes effect only through another call.
    ds.setFilter([atual](const RecordValues &linha) { return atual.aceita(linha); });
    ds.setFiltered(true);
}

void TfrmBairro::resultadoEscolher()
{
    ClientDataSet &ds = lista();
    // The ID is taken while the filter still holds, since lifting it may change the current row.
    // With an empty result it stays invalid and no row is looked for.
    const QVariant id = ds.isEmpty() ? QVariant() : ds.value(QStringLiteral("ID"));
    Procurar(); // back to the register, unfiltered
    if (id.isValid())
        ds.locate(QStringLiteral("ID"), {id});
    m_ui->gridBairros->setFocus();
}

bool TfrmBairro::Localizar(const QString &uf, const QString &cidade, const QString &nome)
{
    ClientDataSet &ds = lista();
    // Record numbers start at 1 while the loop starts at 0. The walk moves the current record, so
    // returning at a match leaves that row selected. City and name must match exactly; the state
    // is compared without padding.
    for (int linha = 0; linha < ds.recordCount(); ++linha) {
        ds.setRecNo(linha + 1);
        if (ds.value(QStringLiteral("UF")).toString().trimmed() == uf.trimmed() && ds.value(QStringLiteral("CIDADE")).toString() == cidade &&
            ds.value(QStringLiteral("NOME")).toString() == nome)
            return true;
    }
    return ds.locate(QStringLiteral("NOME"), {nome});
}

void TfrmBairro::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the form may close. If it refuses, the register stays
    // open and the property form is not told anything.
    RegistroCatalogo::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The property form lists the neighbourhoods as they now are.
    if (TelaOrigem != QLatin1String("Selecionar Bairro"))
        FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.BairroListaAtualizar"));
}

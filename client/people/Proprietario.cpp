/*
 * Runs the owner screen by filling in the steps that RegistroPessoa leaves open: opening,
 * creating, saving, moving and closing. The owner rows are read through ProprietarioAcesso, with a
 * condition for one id, for id 0 or for no id at all, and the steps switch between these narrow
 * and wide sets. Bank accounts are left to ProprietarioContas and the password to the siteSenha
 * widget. The accounts and history pages are read when the user enters them. The nationality box
 * is carried to and from the row by hand.
 */
#include "client/people/Proprietario.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_Proprietario.h"
#include "ui_SiteSenha.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/ProprietarioContas.h"
#include "client/reports/Relatorio.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

namespace {

const QString ID = QStringLiteral("ID");

// For owner 15 this gives "id = 15". abrirDados and depoisFechar pass 0, whereas antesMover takes
// only ids above 0 as an owner to return to.
QString condicaoId(qint32 id)
{
    return QStringLiteral("id = %1").arg(id);
}

} // namespace

TfrmProprietario::TfrmProprietario(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::Proprietario(), parent), m_ui(std::make_unique<Ui::TfrmProprietario>())
{
    // Creates the widgets, so it has to come before everything below that reaches them through
    // m_ui.
    m_ui->setupUi(this);
    ligar();
    ModuloDados &dmc = modulos.DMC();
    // Opening and printing properties ask for rights through this second helper, set up for the
    // "Imóvel" screen, and not through the owner screen's own rights. Its fields are filled before
    // Ligar is called.
    UtilsImovel.Tela = QStringLiteral("Imóvel");
    UtilsImovel.FieldLog = QStringLiteral("CODIGO");
    UtilsImovel.DataSetTela = &dmc.dataSet(QStringLiteral("cdsProprietarioImovel"));
    UtilsImovel.Ligar(modulos.DMO(), sm);

    // A plain pointer is enough because ProprietarioContas makes pgContas its QObject parent,
    // which deletes it. The second callback serves both confirming and deleting an account, and
    // clears the focus before the changes are applied.
    m_contas = new ProprietarioContas(
        *m_ui, modulos, dados(), [this](const std::function<void()> &f) { return acao(f); },
        [this](ClientDataSet &contas) {
            focoLimpar();
            aplicarAlteracoes(contas);
        });
    SiteSenha::Ligacao senha;
    senha.pessoa = &dados();
    senha.usuario = &m_permissoes.usuario();
    senha.sm = &sm;
    senha.tabela = QStringLiteral("proprietarios");
    // Autorizar is looked up when the password part asks, not now, so it may be set after
    // construction. While none is set, the answer is false.
    senha.autorizar = [this](ClientDataSet &pessoa) { return Autorizar && Autorizar(pessoa, QStringLiteral("Proprietario")); };
    m_ui->siteSenha->ligar(senha);

    // The two pages are read on entry, so their queries are not run for an owner whose pages are
    // never opened.
    connect(m_ui->paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        QWidget *atual = m_ui->paginas->widget(pagina);
        if (atual == m_ui->pgContas)
            acao([this] { pageContasShow(); });
        else if (atual == m_ui->pgHistorico)
            acao([this] {
                // Setting the index from code does not emit activated, the signal connected below,
                // so the list has to be loaded by the explicit call that follows.
                m_ui->cbxHistorico->setCurrentIndex(0);
                HistoricoExibir();
            });
    });
    connect(m_ui->cbxHistorico, &QComboBox::activated, this, [this] { acao([this] { HistoricoExibir(); }); });
    // Both grids share one handler, which itself checks that the properties grid is the visible
    // one.
    for (DataGrid *grade : {m_ui->grdImoveis, m_ui->grdClienteArea})
        connect(grade, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { HistoricoImovelAbrir(); }); });
    connect(m_ui->grdImoveis, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] { DataSetOrdenar(m_modulos.DMC().dataSet(QStringLiteral("cdsProprietarioImovel")), campo); });
    });
    connect(m_ui->btnImprimirImoveis, &QPushButton::clicked, this, [this] { acao([this] { ImoveisImprimir(); }); });

    // If the accounts page is already in front, setCurrentWidget emits no currentChanged and
    // nothing would be read. The direct call makes sure the accounts are read in that case too.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmProprietario.pageContasShow"), [this] {
        acao([this] {
            m_ui->paginas->setCurrentWidget(m_ui->pgContas);
            pageContasShow();
        });
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmProprietario.ComboNacionalidadeGetValue"),
                                  [this] { ComboNacionalidadeGetValue(); });
}

// Defined here and not in the header because the unique_ptr needs the complete
// Ui::TfrmProprietario to delete it, and the header only declares that class.
TfrmProprietario::~TfrmProprietario() = default;

// Dereferences m_contas, so it may be called only after the constructor has created it.
QHash<QString, ClientDataSet *> TfrmProprietario::outrosDataSets()
{
    ModuloDados &dmc = m_modulos.DMC();
    return {{QStringLiteral("contas"), &m_contas->contas()},
            {QStringLiteral("imoveis"), &dmc.dataSet(QStringLiteral("cdsProprietarioImovel"))},
            {QStringLiteral("acessos"), &dmc.dataSet(QStringLiteral("cdsProprietarioClienteAreaAcesso"))}};
}

// Gives the screen an open data set without reading the whole list of owners; antesMover widens it
// when needed. A set that is already open keeps its rows.
void TfrmProprietario::abrirDados()
{
    if (!dados().isActive())
        m_permissoes.ProprietarioAcesso(true, condicaoId(0));
}

// The nationality is chosen among those already used on owners, or typed; the code is typed and
// checked where the settings allow it.
void TfrmProprietario::prepararControles()
{
    // The result of findChild is used without a test: the PessoaDadosGerais part must already be
    // among this window's children.
    QComboBox &nacionalidade = *findChild<PessoaDadosGerais *>()->ui().cbxNacionalidade;
    // An invalid QVariant removes the dynamic property. From then on the text reaches the row only
    // in antesNormalizar and comes back in ComboNacionalidadeGetValue.
    nacionalidade.setProperty("campo", QVariant());
    NacionalidadesCarregar();
    ClientDataSet &usuarios = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupUsuario"));
    if (!usuarios.isActive())
        usuarios.open();
    m_ui->cbxGerenciadoPor->setLista(&usuarios);
}

void TfrmProprietario::NacionalidadesCarregar()
{
    QComboBox &nacionalidade = *findChild<PessoaDadosGerais *>()->ui().cbxNacionalidade;
    nacionalidade.clear();
    const QString usadas = m_sm.Proprietario().GetNacionalidades();
    // The server sends one text divided by "|": "Brasileira|Italiana" becomes two items. Splitting
    // an empty text would still give one item, a blank one, hence the test.
    if (!usadas.isEmpty())
        nacionalidade.addItems(usadas.split(QLatin1Char('|')));
    // A combo box selects its first item when it is filled from empty. Without this line that
    // nationality would look like the owner's.
    nacionalidade.setCurrentIndex(-1);
}

// Must be called whenever another row comes on screen, as depoisNovo, depoisExibir and
// depoisAtivar do; otherwise antesNormalizar would write the previous owner's nationality into the
// new row. With no open data the box is blanked.
void TfrmProprietario::ComboNacionalidadeGetValue()
{
    QComboBox &nacionalidade = *findChild<PessoaDadosGerais *>()->ui().cbxNacionalidade;
    nacionalidade.setCurrentText(dados().isActive() ? dados().value(QStringLiteral("NACIONALIDADE")).toString() : QString());
}

void TfrmProprietario::depoisNovo()
{
    // The signed-in user becomes the new owner's USUARIO_ID. With no open user data the id is 0
    // and the field is left alone.
    const qint32 usuario = m_permissoes.usuario().isActive() ? m_permissoes.usuario().value(ID).toInt() : 0;
    if (usuario > 0)
        dados().setValue(QStringLiteral("USUARIO_ID"), usuario);
    ComboNacionalidadeGetValue();
}

void TfrmProprietario::antesNormalizar()
{
    // Fees left blank are stored as 0, while those already filled are kept.
    for (const char *campo : {"TAXALOCACAO", "TAXA1ALUGUEL", "TAXAVENDA", "REPASSE"})
        if (dados().isNull(QString::fromLatin1(campo)))
            dados().setValue(QString::fromLatin1(campo), 0);
    // The row is written only when the text differs. A null reads as an empty text, so an empty
    // box over a null causes no write; clearing "Italiana" stores null, not an empty text.
    const QString combo = findChild<PessoaDadosGerais *>()->ui().cbxNacionalidade->currentText();
    if (dados().value(QStringLiteral("NACIONALIDADE")).toString() != combo)
        dados().setValue(QStringLiteral("NACIONALIDADE"), combo.isEmpty() ? QVariant() : QVariant(combo));
}

// A new owner is read again alone through the owner access: the code the server gave comes with it.
std::function<void()> TfrmProprietario::passoGravar()
{
    // A missing code marks an owner not saved before. For the others an empty function is
    // returned, meaning there is no extra step.
    if (!dados().isNull(QStringLiteral("CODIGO")))
        return {};
    return [this] {
        // Read when the step runs, not when it is created, so it is the key as it stands at that
        // moment.
        const qint32 id = Cadastro.ValorChave;
        m_permissoes.ProprietarioAcesso(true, condicaoId(id));
        dados().locate(ID, {id});
    };
}

// Before an arrow: a data set holding the one owner just saved or opened, or none, is widened to
// every owner the user may see, on the same owner.
void TfrmProprietario::antesMover()
{
    // Taken before the access is opened again, because that replaces the rows and the current
    // position with them.
    const qint32 id = idAtual();
    // More than one row means the set is already wide, so each further arrow moves without a new
    // query.
    if (!dados().isActive() || dados().recordCount() <= 1) {
        m_permissoes.ProprietarioAcesso(true, QString());
        if (id > 0)
            dados().locate(ID, {id});
    }
}

// Narrows the data set to the one owner and returns false when no such row came back, for example
// for an id that does not exist. The next arrow widens the set again through antesMover.
bool TfrmProprietario::localizar(qint32 id)
{
    m_permissoes.ProprietarioAcesso(true, condicaoId(id));
    return dados().locate(ID, {id});
}

void TfrmProprietario::depoisExibir()
{
    ComboNacionalidadeGetValue();
}

void TfrmProprietario::depoisAtivar()
{
    // Leaving the accounts or history page here means that going back to it emits currentChanged,
    // which reads it for the owner then on screen.
    m_ui->paginas->setCurrentIndex(0);
    ComboNacionalidadeGetValue();
}

// The data set stays open on id 0 and is not closed, so the last owner's row does not linger and
// abrirDados finds it active.
void TfrmProprietario::depoisFechar()
{
    m_permissoes.ProprietarioAcesso(true, condicaoId(0));
}

bool TfrmProprietario::acessoCorretor()
{
    // Only the returned kind of access is wanted. The first argument is false here, unlike in the
    // calls that go on to use the rows.
    return m_permissoes.ProprietarioAcesso(false, QString()) == TProprietarioAcesso::paCorretor;
}

// A broker moves and searches among the owners the access shows without the screen's right to
// consult (saving asks the rights all the same).
bool TfrmProprietario::pesquisaConsultaPermissao()
{
    return !acessoCorretor();
}

bool TfrmProprietario::moverConsultaPermissao()
{
    return !acessoCorretor();
}

void TfrmProprietario::pageContasShow()
{
    m_contas->ContasBancariasAbrir();
    m_ui->siteSenha->Carregar();
    m_ui->siteSenha->DireitosAplicar();
}

// Index 0 shows the properties and any other index the visits. The two queries name their owner
// parameter differently, and the list is closed and opened again so that it is read for the
// current owner.
void TfrmProprietario::HistoricoExibir()
{
    ModuloDados &dmc = m_modulos.DMC();
    const bool imoveis = m_ui->cbxHistorico->currentIndex() == 0;
    ClientDataSet &lista = dmc.dataSet(imoveis ? QStringLiteral("cdsProprietarioImovel") : QStringLiteral("cdsProprietarioClienteAreaAcesso"));
    lista.close();
    lista.setParam(imoveis ? QStringLiteral("ID") : QStringLiteral("proprietario_id"), idAtual());
    lista.open();
    // More than display: HistoricoImovelAbrir uses this visibility to know which list the user is
    // looking at.
    m_ui->grdImoveis->setVisible(imoveis);
    m_ui->btnImprimirImoveis->setVisible(imoveis);
    m_ui->grdClienteArea->setVisible(!imoveis);
}

void TfrmProprietario::HistoricoImovelAbrir()
{
    // Nothing is returned to test, so a refusal can stop the method only by throwing. It comes
    // first, ahead of any look at the row.
    UtilsImovel.VerificaPermissao(QStringLiteral("Consulta"));
    ClientDataSet &imoveis = m_modulos.DMC().dataSet(QStringLiteral("cdsProprietarioImovel"));
    // A double click on the visits grid ends here. The open and empty tests come before the one
    // that reads a field of the current row.
    if (!m_ui->grdImoveis->isVisible() || !imoveis.isActive() || imoveis.isEmpty() || imoveis.isNull(QStringLiteral("IMOVEL_ID")))
        return;
    Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"),
                               {imoveis.value(QStringLiteral("IMOVEL_ID")).toInt()});
}

void TfrmProprietario::ImoveisImprimir()
{
    UtilsImovel.VerificaPermissao(QStringLiteral("Relatório"));
    // A local object is enough because exec() returns only when the dialog is closed. The filter
    // is filled in only if the property list was opened; otherwise the dialog starts without it.
    TfrmRelatorio relatorio(m_sm, m_modulos, this);
    relatorio.setRelatorioTela(UtilsImovel.Tela);
    ClientDataSet &imoveis = m_modulos.DMC().dataSet(QStringLiteral("cdsProprietarioImovel"));
    if (imoveis.isActive())
        relatorio.PreencheFiltroRegistro(imoveis, QString(), true, {QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO")},
                                         QStringLiteral("CODIGO"));
    relatorio.exec();
}

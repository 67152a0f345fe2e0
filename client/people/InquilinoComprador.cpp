/*
 * Runs the tenant and buyer form on top of RegistroPessoa, adding the partners page, the
 * customer-area password and the history page. Partner editing is delegated to
 * InquilinoCompradorSocios; the overridden hooks tie that list to the person's save, move, display
 * and close. History and visits are read again each time they are shown, whereas the partners list
 * stays open while it holds unsaved changes.
 */
#include "client/people/InquilinoComprador.h"

#include "ui_InquilinoComprador.h"
#include "ui_PessoaCabecalho.h"
#include "client/people/HistoricoContratos.h"
#include "client/people/InquilinoCompradorSocios.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDefinicao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"
#include "common/HistoricoTipos.h"
#include "platform/ui/GradeCodigos.h"

#include <QEvent>

TfrmInquilinoComprador::TfrmInquilinoComprador(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroPessoa(sm, modulos, PessoasDefinicoes::InquilinoComprador(), parent), m_ui(std::make_unique<Ui::TfrmInquilinoComprador>())
{
    // The widgets must exist before anything below, since the partners object and the connections
    // reach them through m_ui.
    m_ui->setupUi(this);
    ligar();
    // The object makes itself a child of the partners page, so Qt deletes it and the raw pointer
    // needs no delete. Passing acao makes its buttons run through the same wrapper as this form's
    // own actions.
    m_socios = new InquilinoCompradorSocios(*m_ui, sm, modulos, dados(), [this](const std::function<void()> &f) { return acao(f); });
    // A QLabel has no clicked signal, so eventFilter catches the mouse release instead.
    m_ui->lblSocioCep->installEventFilter(this);

    SiteSenha::Ligacao senha;
    senha.pessoa = &dados();
    senha.usuario = &m_permissoes.usuario();
    senha.sm = &sm;
    senha.tabela = QStringLiteral("inquilinocompradors");
    senha.somenteGerar = sm.parametros().nuvem; // in the cloud a password is only generated
    // Autorizar is read when authorization is asked for, not now, so it may be set after
    // construction; while unset, the answer is no.
    senha.autorizar = [this](ClientDataSet &pessoa) { return Autorizar && Autorizar(pessoa, QStringLiteral("InquilinoComprador")); };
    m_ui->siteSenha->ligar(senha);

    HistoricoContratosLigar(*m_ui->grdHistorico, historico());
    GradeCodigosPalavras(*m_ui->grdHistorico, QStringLiteral("TABELA"), HistoricoTipos());
    HistoricoContratosLigar(*m_ui->grdClienteArea, historico());
    GradeCodigosPalavras(*m_ui->grdClienteArea, QStringLiteral("TABELA"), HistoricoTipos());
    // Pages are compared by widget rather than by index, so reordering the tabs does not break the
    // choice.
    connect(m_ui->paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        QWidget *atual = m_ui->paginas->widget(pagina);
        if (atual == m_ui->pgComercial)
            acao([this] { ComercialMostrar(); });
        else if (atual == m_ui->pgSocios)
            acao([this] { m_socios->PaginaMostrar(); });
        else if (atual == m_ui->pgHistorico)
            acao([this] {
                // Setting the index in code does not emit activated, so the history has to be
                // loaded by the explicit call that follows.
                m_ui->cbxHistorico->setCurrentIndex(0);
                HistoricoExibir();
            });
    });
    connect(m_ui->cbxHistorico, &QComboBox::activated, this, [this] { acao([this] { HistoricoExibir(); }); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmInquilinoComprador::~TfrmInquilinoComprador() = default;

ClientDataSet &TfrmInquilinoComprador::historico() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsInquilinoCompradorHistorico"));
}

ClientDataSet &TfrmInquilinoComprador::acessos() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsInquilinoCompradorClienteAreaAcesso"));
}

QHash<QString, ClientDataSet *> TfrmInquilinoComprador::outrosDataSets()
{
    return {{QStringLiteral("socios"), &m_socios->socios()},
            {QStringLiteral("historico"), &historico()},
            {QStringLiteral("acessos"), &acessos()}};
}

void TfrmInquilinoComprador::abrirDados()
{
    ClientDataSet &veiculos = m_modulos.DMC().dataSet(QStringLiteral("cdsVeiculoComunicacao"));
    ClientDataSet &corretores = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupTodosCorretores"));
    // These lists belong to shared modules and may already be open; they are then used as they
    // are, not read again.
    for (ClientDataSet *lista : {&veiculos, &corretores})
        if (!lista->isActive())
            lista->open();
    m_ui->cbxVeiculo->setLista(&veiculos);
    m_ui->cbxCorretor->setLista(&corretores);
    RegistroPessoa::abrirDados();
}

// The partners are written with the tenant, in its transaction, carrying its id (a new tenant gets
// it only now).
std::function<void()> TfrmInquilinoComprador::passoGravar()
{
    return [this] {
        if (!m_socios->socios().isActive())
            return;
        // The id has to be in the rows before they are sent, so this step comes first.
        m_socios->InquilinoAtribuir(Cadastro.ValorChave);
        aplicarAlteracoes(m_socios->socios());
    };
}

void TfrmInquilinoComprador::depoisMover()
{
    // The pending rows still carry the id of the person they were entered for, so they can be
    // applied after the form has moved on.
    m_socios->GravarPerguntar([this](ClientDataSet &socios) { aplicarAlteracoes(socios); });
}

void TfrmInquilinoComprador::depoisExibir()
{
    // Unsaved partners survive a redisplay. Otherwise the list is closed, because PaginaMostrar
    // reads again for the current person only when it finds the list closed.
    if (!m_socios->Alterado())
        m_socios->Fechar();
    if (m_ui->paginas->currentWidget() == m_ui->pgSocios)
        m_socios->PaginaMostrar();
}

bool TfrmInquilinoComprador::pendente()
{
    // A changed partner alone makes the form pending, even with the tenant's own row untouched.
    return RegistroPessoa::pendente() || m_socios->Alterado();
}

void TfrmInquilinoComprador::depoisFechar()
{
    m_socios->Fechar();
}

void TfrmInquilinoComprador::depoisAtivar()
{
    m_ui->paginas->setCurrentIndex(0);
}

void TfrmInquilinoComprador::ComercialMostrar()
{
    m_ui->siteSenha->Carregar();
    m_ui->siteSenha->DireitosAplicar();
}

void TfrmInquilinoComprador::HistoricoExibir()
{
    const bool contratos = m_ui->cbxHistorico->currentIndex() == 0;
    ClientDataSet &lista = contratos ? historico() : acessos();
    // Closed before the parameter changes, so that open() reads the rows of the current person
    // instead of keeping the earlier ones.
    lista.close();
    lista.setParam(contratos ? QStringLiteral("INQUILINOCOMPRADOR_ID") : QStringLiteral("inquilinocomprador_id"), idAtual());
    lista.open();
    m_ui->grdHistorico->setVisible(contratos);
    m_ui->grdClienteArea->setVisible(!contratos);
}

bool TfrmInquilinoComprador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->lblSocioCep && evento->type() == QEvent::MouseButtonRelease)
        acao([this] {
            // Clicking a label does not take the focus from the field being typed in, so the focus
            // is cleared before CepBuscar reads the postal code from the data set.
            focoLimpar();
            m_socios->CepBuscar();
        });
    // The release is still passed on, so the label and the base class handle it as usual.
    return RegistroPessoa::eventFilter(objeto, evento);
}

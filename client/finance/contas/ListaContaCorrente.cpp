/*
 * Grid editing of a small lookup table, built from a Lista description so that banks and
 * currencies differ only in the data they pass. The base class gets the data set and the rules for
 * keeping rows. A caller first sets Contexto through the registered action; Selecionar then copies
 * the chosen row's ID into the account data set, and closing the list ends that context.
 */
#include "client/finance/contas/ListaContaCorrente.h"

#include "ui_ListaContaCorrente.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCloseEvent>
#include <QHeaderView>

TfrmListaContaCorrente::TfrmListaContaCorrente(TSM &sm, ModulosCliente &modulos, const Lista &l, QWidget *parent)
    : RegistroParametro(sm, modulos, modulos.DMC().dataSet(l.dataSet),
                        Definicao{l.tela, l.campoLog, l.tabela, l.referenciasNome, l.referenciasTela},
                        parent),
      m_ui(std::make_unique<Ui::TfrmListaContaCorrente>()), m_campoConta(l.campoConta)
{
    // The widgets handed to ligar below exist only after this call.
    m_ui->setupUi(this);
    setObjectName(l.classe);
    setWindowTitle(l.titulo);
    m_ui->grade->setColunas(l.colunas);
    ligar({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, *m_ui->grade);
    m_ui->grade->horizontalHeader()->setStretchLastSection(true);
    // The action is keyed by the class name in l.classe, so each list answers under its own name.
    // Called without arguments it sets an empty context, and Selecionar then does nothing.
    FormulariosAbertos::Registrar(this, l.classe + QStringLiteral(".EscolhaContexto"), [this](const QVariantList &a) -> QVariant {
        Contexto = a.value(0).toString();
        return {};
    });
}

TfrmListaContaCorrente::~TfrmListaContaCorrente() = default;

void TfrmListaContaCorrente::Selecionar()
{
    ClientDataSet &linhas = lista();
    // Outside the account context a double click changes nothing, and a row without an ID has
    // nothing to point the account at.
    if (!linhas.isActive() || linhas.isEmpty() || linhas.isNull(QStringLiteral("ID")) || Contexto != QLatin1String("ContaCorrente"))
        return;
    ClientDataSet &conta = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente"));
    if (!conta.isActive())
        return;
    // An edit or insert already under way is kept, and only a browsing data set is put into edit.
    // The value is left unposted, so the account window still decides whether to save it.
    if (conta.state() == ClientDataSet::State::Browse)
        conta.edit();
    conta.setValue(m_campoConta, linhas.value(QStringLiteral("ID")));
    close();
}

void TfrmListaContaCorrente::closeEvent(QCloseEvent *event)
{
    // The base runs first because it may refuse the close; the context then survives, and the list
    // can still be picked from.
    RegistroParametro::closeEvent(event);
    if (event->isAccepted())
        Contexto.clear();
}

// The last two lists pair by position: a row held by FK1CONTACORRENTES is reported under "Contas",
// one held by FK1PROPRIETARIO_CONTABANCARIAS under "Proprietário". A new reference needs an entry
// in both.
TfrmBanco::TfrmBanco(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : TfrmListaContaCorrente(sm, modulos,
                             {QStringLiteral("TfrmBanco"), QStringLiteral("Bancos"), QStringLiteral("cdsBanco"), QStringLiteral("Bancos"), QStringLiteral("NUMERO"),
                              QStringLiteral("bancos"), QStringLiteral("BANCO_ID"),
                              {QStringLiteral("NUMERO=Número"), QStringLiteral("NOME=Nome")},
                              {QStringLiteral("FK1CONTACORRENTES"), QStringLiteral("FK1PROPRIETARIO_CONTABANCARIAS")},
                              {QStringLiteral("Contas"), QStringLiteral("Proprietário")}},
                             parent)
{
}

TfrmMoeda::TfrmMoeda(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : TfrmListaContaCorrente(sm, modulos,
                             {QStringLiteral("TfrmMoeda"), QStringLiteral("Moeda"), QStringLiteral("cdsMoeda"), QStringLiteral("Moeda"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("moedas"), QStringLiteral("MOEDA_ID"),
                              {QStringLiteral("DESCRICAO=Descrição"), QStringLiteral("SIGLA=Sigla")},
                              {QStringLiteral("FK2CONTACORRENTES")},
                              {QStringLiteral("Contas")}},
                             parent)
{
}

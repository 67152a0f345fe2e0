/*
 * Shows, edits and generates the password kept in enciphered form in SITESENHA of the host form's
 * person row. The host passes the data set, user and callbacks through ligar(), then calls
 * Carregar to fill the box and DireitosAplicar to set what the user may do. Generating and leaving
 * the box both write through gravar.
 */
#include "client/people/SiteSenha.h"

#include "ui_SiteSenha.h"
#include "client/people/SiteSenhaRegras.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Textos.h"
#include "common/TextoCriptografar.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QEvent>

SiteSenha::SiteSenha(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::SiteSenha>())
{
    m_ui->setupUi(this);
    m_ui->edtSiteSenha->installEventFilter(this);
    connect(m_ui->btnGerarSenha, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { Gerar(); }); });
    connect(m_ui->btnExibirSenha, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { Exibir(); }); });
}

SiteSenha::~SiteSenha() = default;

void SiteSenha::ligar(Ligacao ligacao)
{
    m_ligacao = std::move(ligacao);
}

bool SiteSenha::administra() const
{
    return m_ligacao.usuario && SiteSenhaRegras::Administra(*m_ligacao.usuario);
}

void SiteSenha::Carregar()
{
    m_ui->edtSiteSenha->setEchoMode(QLineEdit::Password);
    ClientDataSet *pessoa = m_ligacao.pessoa;
    // A row being inserted counts even when the data set is otherwise empty. With no row the box
    // is cleared, so the previous person's password does not stay in it.
    const bool temLinha = pessoa && pessoa->isActive() && (!pessoa->isEmpty() || pessoa->state() == ClientDataSet::State::Insert);
    m_ui->edtSiteSenha->setText(temLinha ? SiteSenhaRegras::Decifrar(pessoa->value(QStringLiteral("SITESENHA"))) : QString());
}

void SiteSenha::DireitosAplicar()
{
    const bool pode = administra();
    m_ui->btnGerarSenha->setVisible(pode);
    // The read-only state also matters to Sair, which writes nothing while it is set.
    m_ui->edtSiteSenha->setReadOnly(!pode || m_ligacao.somenteGerar);
}

void SiteSenha::gravar(const QVariant &valor)
{
    // Callers check that the data set is present and open; this dereferences it directly.
    ClientDataSet &pessoa = *m_ligacao.pessoa;
    if (pessoa.state() == ClientDataSet::State::Browse)
        pessoa.edit();
    pessoa.setValue(QStringLiteral("SITESENHA"), valor);
    // A row being inserted is posted by its save (its name comes from the name box then).
    if (pessoa.state() == ClientDataSet::State::Edit)
        pessoa.post();
}

void SiteSenha::Gerar()
{
    if (!m_ligacao.pessoa || !m_ligacao.pessoa->isActive())
        return;
    gravar(TextoCriptografar(SenhaAleatoriaGerar(), true));
    Carregar();
}

void SiteSenha::Sair()
{
    if (m_ligacao.somenteGerar || m_ui->edtSiteSenha->isReadOnly() || !m_ligacao.pessoa || !m_ligacao.pessoa->isActive())
        return;
    // An empty result means there is nothing to write, so merely passing through the box does not
    // put the row into edit.
    if (const std::optional<QVariant> novo = SiteSenhaRegras::AoSair(m_ui->edtSiteSenha->text(), m_ligacao.pessoa->value(QStringLiteral("SITESENHA"))))
        gravar(*novo);
}

void SiteSenha::Exibir()
{
    QLineEdit &caixa = *m_ui->edtSiteSenha;
    // An administrator toggles the mask. Others need an authorisation each time, and the box stays
    // readable until Carregar masks it again.
    if (administra()) {
        caixa.setEchoMode(caixa.echoMode() == QLineEdit::Normal ? QLineEdit::Password : QLineEdit::Normal);
        return;
    }
    ClientDataSet *pessoa = m_ligacao.pessoa;
    if (!pessoa || !m_ligacao.autorizar || !m_ligacao.autorizar(*pessoa))
        return;
    const qint32 id = pessoa->value(QStringLiteral("ID")).toInt();
    // A person not yet saved has no ID to ask the server for, so the box keeps its text.
    if (id > 0 && m_ligacao.sm)
        caixa.setText(SiteSenhaRegras::Decifrar(m_ligacao.sm->Cadastro().ClienteAreaSenha(m_ligacao.tabela, id)));
    caixa.setEchoMode(QLineEdit::Normal);
}

bool SiteSenha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->edtSiteSenha && evento->type() == QEvent::FocusOut)
        ActionGuard::run([this] { Sair(); });
    return QWidget::eventFilter(objeto, evento);
}

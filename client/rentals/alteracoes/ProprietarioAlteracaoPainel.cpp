/*
 * Builds a panel over a data set the caller owns and turns its four button clicks into signals,
 * doing none of the work itself. It starts hidden, and Mostrar empties the data set before showing
 * it. The data set is held by reference, so it must outlive the panel.
 */
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "ui_ProprietarioAlteracao.h"

#include <QRegularExpressionValidator>

ProprietarioAlteracaoPainel::ProprietarioAlteracaoPainel(ClientDataSet &novos, QWidget *parent)
    : QGroupBox(parent), m_ui(std::make_unique<Ui::ProprietarioAlteracaoPainel>()), m_novos(novos)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("pnProprietarioAlterar"));
    // Only digits reach the instalment: a letter typed there never shows.
    m_ui->edtProprietarioAlterarParcela->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_ui->edtProprietarioAlterarParcela));
    m_ui->gridProprietarioAlterar->setDataSet(&m_novos);
    m_ui->gridProprietarioAlterar->setSomenteLeitura(QStringLiteral("NOMERAZAO"), true);
    connect(m_ui->btnProprietarioIncluir, &QPushButton::clicked, this, &ProprietarioAlteracaoPainel::incluir);
    connect(m_ui->btnProprietarioRemover, &QPushButton::clicked, this, &ProprietarioAlteracaoPainel::remover);
    connect(m_ui->btnProprietarioAlterarSalvar, &QPushButton::clicked, this, &ProprietarioAlteracaoPainel::salvar);
    connect(m_ui->btnProprietarioAlterarCancelar, &QPushButton::clicked, this, &ProprietarioAlteracaoPainel::cancelar);
    hide();
}

QLineEdit &ProprietarioAlteracaoPainel::parcela() const
{
    return *m_ui->edtProprietarioAlterarParcela;
}

DataGrid &ProprietarioAlteracaoPainel::grade() const
{
    return *m_ui->gridProprietarioAlterar;
}

// Defined here because deleting the unique_ptr's object needs the complete Ui type, which the
// header only forward-declares.
ProprietarioAlteracaoPainel::~ProprietarioAlteracaoPainel() = default;

void ProprietarioAlteracaoPainel::Mostrar()
{
    // Closing and recreating the data set drops the rows of an earlier change, so owners entered
    // before do not carry over.
    m_novos.close();
    m_novos.createDataSet();
    m_ui->gridProprietarioAlterar->setDataSet(&m_novos);
    m_ui->edtProprietarioAlterarParcela->setText(QStringLiteral("1"));
    show();
}

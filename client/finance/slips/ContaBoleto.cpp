/*
 * Lets the user pick one slip account and leaves the caller's data set positioned on its row. The
 * constructor fills the combo from that data set; Confirmar either keeps the dialog open or moves
 * the data set and accepts.
 */
#include "client/finance/slips/ContaBoleto.h"

#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"

#include "ui_ContaBoleto.h"

#include <QPushButton>

TfrmContaBoleto::TfrmContaBoleto(ClientDataSet &contas, bool lote, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmContaBoleto>()), m_contas(contas)
{
    m_ui->setupUi(this);
    lblTitulo = m_ui->lblTitulo;
    cbConta = m_ui->cbConta;
    chkBoletoNullIncluir = m_ui->chkBoletoNullIncluir;
    if (lote)
        lblTitulo->setText(QStringLiteral("Imprimir boletos referentes à conta:"));
    chkBoletoNullIncluir->setVisible(lote);
    // This first entry carries no id, so a user who never chooses is caught by Confirmar; even a
    // single account has to be picked.
    cbConta->addItem(QString(), QVariant());
    const int id = contas.fieldIndex(QStringLiteral("ID")), apelido = contas.fieldIndex(QStringLiteral("APELIDO"));
    for (int linha = 0; linha < contas.recordCount(); ++linha)
        cbConta->addItem(contas.valueAt(linha, apelido).toString(), contas.valueAt(linha, id));
    m_ui->botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(m_ui->botoes, &QDialogButtonBox::accepted, this, &TfrmContaBoleto::Confirmar);
    connect(m_ui->botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmContaBoleto::~TfrmContaBoleto() = default;

bool TfrmContaBoleto::BoletoNullIncluir() const
{
    return chkBoletoNullIncluir->isChecked();
}

void TfrmContaBoleto::Confirmar()
{
    const QVariant id = cbConta->currentData();
    if (!id.isValid() || id.isNull()) {
        MensagemInformacao(QStringLiteral("É necessário escolher uma conta para continuar..."));
        cbConta->setFocus();
        return;
    }
    // Positioning comes before accept, so the data set is already on the chosen row when the
    // caller resumes.
    m_contas.locate(QStringLiteral("ID"), {id});
    accept();
}

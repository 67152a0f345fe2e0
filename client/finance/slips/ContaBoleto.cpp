#include "client/finance/slips/ContaBoleto.h"

#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmContaBoleto::TfrmContaBoleto(ClientDataSet &contas, bool lote, QWidget *parent) : QDialog(parent), m_contas(contas)
{
    setWindowTitle(QStringLiteral("Boletos Bancários"));
    auto *layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(lote ? QStringLiteral("Imprimir boletos referentes à conta:")
                                : QStringLiteral("Selecione a conta para impressão do(s) boleto(s):"),
                           this);
    cbConta = new QComboBox(this);
    cbConta->setMinimumWidth(320);
    cbConta->addItem(QString(), QVariant());
    const int id = contas.fieldIndex(QStringLiteral("ID")), apelido = contas.fieldIndex(QStringLiteral("APELIDO"));
    for (int linha = 0; linha < contas.recordCount(); ++linha)
        cbConta->addItem(contas.valueAt(linha, apelido).toString(), contas.valueAt(linha, id));
    chkBoletoNullIncluir = new QCheckBox(QStringLiteral("Incluir boletos sem carteira definida no contrato."), this);
    chkBoletoNullIncluir->setChecked(true);
    chkBoletoNullIncluir->setVisible(lote);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &TfrmContaBoleto::Confirmar);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(lblTitulo);
    layout->addWidget(cbConta);
    layout->addWidget(chkBoletoNullIncluir);
    layout->addWidget(botoes);
}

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
    m_contas.locate(QStringLiteral("ID"), {id});
    accept();
}

/*
 * Carries a paragraph format into the dialog's boxes with Ler and back out with Aplicar. Aplicar
 * changes only the properties the dialog shows, on the copy it is given, so the format's other
 * properties pass through.
 */
#include "client/documents/ContratoParagrafo.h"

#include "ui_ContratoParagrafo.h"

#include <cmath>

TfrmContratoParagrafo::TfrmContratoParagrafo(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmContratoParagrafo>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmContratoParagrafo::~TfrmContratoParagrafo() = default;

void TfrmContratoParagrafo::Ler(const QTextBlockFormat &formato)
{
    // Fractions are rounded to the nearest whole, halves away from zero: 35.4 shows as 35 and 35.5
    // as 36.
    m_ui->spnEsquerdo->setValue(int(std::lround(formato.leftMargin())));
    m_ui->spnDireito->setValue(int(std::lround(formato.rightMargin())));
    m_ui->spnPrimeiraLinha->setValue(int(std::lround(formato.textIndent())));
    const Qt::Alignment a = formato.alignment() & Qt::AlignHorizontal_Mask;
    m_ui->rbDireita->setChecked(a & Qt::AlignRight);
    m_ui->rbCentro->setChecked(a & Qt::AlignHCenter);
    // Left is the fallback, so a format that sets no horizontal flag still has a button checked.
    m_ui->rbEsquerda->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter)));
    m_ui->spnAcima->setValue(int(std::lround(formato.topMargin())));
    m_ui->spnAbaixo->setValue(int(std::lround(formato.bottomMargin())));
    // Only a minimum height is shown as a number; any other line height type reads as 0.
    m_ui->spnLinhas->setValue(formato.lineHeightType() == QTextBlockFormat::MinimumHeight ? int(std::lround(formato.lineHeight())) : 0);
}

QTextBlockFormat TfrmContratoParagrafo::Aplicar(QTextBlockFormat formato) const
{
    formato.setLeftMargin(m_ui->spnEsquerdo->value());
    formato.setRightMargin(m_ui->spnDireito->value());
    formato.setTextIndent(m_ui->spnPrimeiraLinha->value());
    formato.setAlignment(m_ui->rbDireita->isChecked() ? Qt::AlignRight : m_ui->rbCentro->isChecked() ? Qt::AlignHCenter : Qt::AlignLeft);
    formato.setTopMargin(m_ui->spnAcima->value());
    formato.setBottomMargin(m_ui->spnAbaixo->value());
    // Both branches write the line height, so going from 12 back to 0 replaces the earlier
    // minimum.
    if (m_ui->spnLinhas->value() > 0)
        formato.setLineHeight(m_ui->spnLinhas->value(), QTextBlockFormat::MinimumHeight);
    else
        formato.setLineHeight(100, QTextBlockFormat::SingleHeight);
    return formato;
}

/*
 * A dialog that stays on top shows the two versions and the progress of the download. Mostrar
 * fills the texts and returns at once, so the download can go on and report through
 * ProgressoDefinir.
 */
#include "client/shell/ControleVersaoProgresso.h"

#include "ui_ControleVersaoProgresso.h"

TfrmControleVersaoProgresso::TfrmControleVersaoProgresso(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TfrmControleVersaoProgresso>())
{
    ui->setupUi(this);
    QFont titulo = ui->lblTitulo->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    ui->lblTitulo->setFont(titulo);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TfrmControleVersaoProgresso::~TfrmControleVersaoProgresso() = default;

void TfrmControleVersaoProgresso::Mostrar(const QString &versaoAtual, const QString &versaoNova, const QString &nomeSistema)
{
    ui->lblVersaoAtual->setText(QStringLiteral("Versão atual: ") + versaoAtual);
    ui->lblVersaoNova->setText(QStringLiteral("Nova versão: ") + versaoNova);
    ui->lblMensagem->setText(QStringLiteral("Aguarde enquanto o ") + nomeSistema
                             + QStringLiteral(" é atualizado. Isto pode levar alguns minutos."));
    show();
}

// For 10,000,000 bytes the maximum is 9765 + 1 = 9766, and the added one keeps a file below 1 KiB
// from giving 0, which Qt shows as a busy bar when the minimum is 0 too. The maximum is set first
// because QProgressBar ignores a value outside its range.
void TfrmControleVersaoProgresso::ProgressoDefinir(qint64 total, qint64 recebidos)
{
    // The bar counts in KiB so that files above 2 GiB still fit its int range.
    ui->Progresso->setMaximum(total > 0 ? int(total / 1024) + 1 : 0);
    ui->Progresso->setValue(int(recebidos / 1024));
}

/*
 * Lets the user pick one or more JPEG files, with an optional preview beside the list. Escolher
 * runs the dialog and returns the paths. With the preview on, each change of the current file goes
 * to PreviaMostrar, which decodes a small version into the label; with it off, the label does not
 * exist and the dialog keeps its default look.
 */
#include "client/property/ImovelFotoDialogo.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

ImovelFotoDialogo::ImovelFotoDialogo(QWidget *parent, bool previa)
    : QFileDialog(parent, QStringLiteral("Abrir"), QString(), QStringLiteral("Imagens jpg (*.jpg *.jpeg)"))
{
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setDefaultSuffix(QStringLiteral("jpg"));
    if (!previa)
        return;
    // The preview lives in the dialog's own layout: only the widget-based dialog has one.
    setOption(QFileDialog::DontUseNativeDialog);
    m_previa = new QLabel(this);
    m_previa->setObjectName(QStringLiteral("imgPrevia"));
    m_previa->setFixedSize(PreviaTamanho);
    m_previa->setAlignment(Qt::AlignCenter);
    m_previa->setFrameShape(QFrame::StyledPanel);
    m_previa->setText(QStringLiteral("Sem visualização"));
    // The preview takes a new column to the right, from the second row to the last. In a grid of 4
    // rows and 3 columns that is column 3, rows 1 to 3.
    if (auto *grade = qobject_cast<QGridLayout *>(layout()))
        grade->addWidget(m_previa, 1, grade->columnCount(), grade->rowCount() - 1, 1);
    connect(this, &QFileDialog::currentChanged, this, &ImovelFotoDialogo::PreviaMostrar);
}

void ImovelFotoDialogo::PreviaMostrar(const QString &arquivo)
{
    // The method is public and can be called on a dialog built without a preview.
    if (!m_previa)
        return;
    QImageReader leitor(arquivo);
    // Turns the photo as its orientation tag says. The size read next is the one before turning,
    // but the box is square, so the fit holds either way: 4000 x 3000 becomes 220 x 165, or 165 x
    // 220 once turned.
    leitor.setAutoTransform(true);
    const QSize tamanho = leitor.size();
    QImage imagem;
    // A folder or a file whose size cannot be read leaves the image null and ends in the
    // placeholder text.
    if (QFileInfo(arquivo).isFile() && tamanho.isValid()) {
        // Decoded at the preview's size: a camera's photo is not read whole to be shown small.
        leitor.setScaledSize(tamanho.width() > PreviaTamanho.width() || tamanho.height() > PreviaTamanho.height()
                                 ? tamanho.scaled(PreviaTamanho, Qt::KeepAspectRatio)
                                 : tamanho);
        imagem = leitor.read();
    }
    if (imagem.isNull()) {
        m_previa->setPixmap(QPixmap());
        m_previa->setText(QStringLiteral("Sem visualização"));
        return;
    }
    m_previa->setPixmap(QPixmap::fromImage(imagem));
}

QStringList ImovelFotoDialogo::Escolher(QWidget *parent, bool previa)
{
    // Cancelling gives an empty list, so callers need no separate flag.
    ImovelFotoDialogo dialogo(parent, previa);
    return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles() : QStringList();
}

/*
 * Shows one picture scaled to the window. The full-size image is kept, and ajustar makes a new
 * scaled copy from it whenever the picture or the size changes, so repeated resizing does not
 * degrade it. The picture can be set before or after the window is shown.
 */
#include "client/finance/pesquisa/AnexoVisualizar.h"

#include "ui_AnexoVisualizar.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QToolTip>

TfrmAnexoVisualizar::TfrmAnexoVisualizar(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TfrmAnexoVisualizar>())
{
    m_ui->setupUi(this);
    m_ui->imgFoto->installEventFilter(this);
}

TfrmAnexoVisualizar::~TfrmAnexoVisualizar() = default;

void TfrmAnexoVisualizar::setFoto(const QImage &foto)
{
    m_foto = foto;
    ajustar();
}

void TfrmAnexoVisualizar::showEvent(QShowEvent *event)
{
    if (QWidget *principal = QApplication::activeWindow(); principal && principal != this)
        setWindowIcon(principal->windowIcon());
    // Adds the maximised flag and keeps the other state bits.
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

void TfrmAnexoVisualizar::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ajustar();
}

void TfrmAnexoVisualizar::ajustar()
{
    const QSize area = m_ui->imgFoto->size();
    if (m_foto.isNull() || area.isEmpty()) {
        m_ui->imgFoto->clear();
        return;
    }
    // A 4000 x 3000 picture in an area of 1000 x 600 becomes 800 x 600: the tighter side decides.
    m_ui->imgFoto->setPixmap(QPixmap::fromImage(m_foto.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TfrmAnexoVisualizar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_ui->imgFoto) {
        // Handled on release and consumed, as accept() closes the dialog.
        if (evento->type() == QEvent::MouseButtonRelease) {
            accept();
            return true;
        }
        // The hint stays for 2000 ms; the event still goes on to the label.
        if (evento->type() == QEvent::Enter)
            QToolTip::showText(m_ui->imgFoto->mapToGlobal(m_ui->imgFoto->rect().center()),
                               QStringLiteral("<b>Dica</b><br>Clique em qualquer lugar para fechar."), m_ui->imgFoto, {}, 2000);
    }
    return QDialog::eventFilter(objeto, evento);
}

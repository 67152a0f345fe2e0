/*
 * Shows a running job in a form's progress bar and in a modal dialog, and remembers whether the
 * user cancelled. TrabalhoIniciar builds a new dialog for each run, the maximum and the positions
 * then feed both displays, and TrabalhoTerminar removes the dialog and enables the form. The
 * widgets are held by QPointer, so one destroyed during the run reads as null and is skipped.
 */
#include "client/finance/DocumentoTrabalhoProgresso.h"

#include <QProgressBar>
#include <QProgressDialog>

DocumentoTrabalhoProgresso::DocumentoTrabalhoProgresso(QWidget *formulario, QProgressBar *barra, QString titulo)
    : m_formulario(formulario), m_barra(barra), m_titulo(std::move(titulo))
{
}

DocumentoTrabalhoProgresso::~DocumentoTrabalhoProgresso()
{
    delete m_dialogo;
}

void DocumentoTrabalhoProgresso::TrabalhoIniciar()
{
    if (m_formulario)
        m_formulario->setEnabled(false);
    delete m_dialogo;
    m_dialogo = new QProgressDialog(m_titulo, QString(), 0, 0, m_formulario ? m_formulario->window() : nullptr);
    m_dialogo->setWindowTitle(m_titulo);
    m_dialogo->setWindowModality(Qt::WindowModal);
    m_dialogo->setCancelButtonText(QStringLiteral("Cancelar"));
    m_cancelado = false;
    // The dialog is also the connection's context object, so deleting it ends the connection.
    QObject::connect(m_dialogo, &QProgressDialog::canceled, m_dialogo, [this] {
        m_cancelado = true;
        m_dialogo->setLabelText(m_titulo + QStringLiteral("\nCancelando..."));
    });
    m_dialogo->setMinimumDuration(400);
    // Without these two settings the dialog would reset and hide on reaching the maximum, though
    // the job may not have reported its end yet.
    m_dialogo->setAutoReset(false);
    m_dialogo->setAutoClose(false);
    m_dialogo->setValue(0);
}

void DocumentoTrabalhoProgresso::TrabalhoMaximo(int maximo)
{
    m_maximo = maximo;
    if (m_barra) {
        m_barra->setMaximum(maximo);
        m_barra->setValue(0);
    }
    if (m_dialogo)
        m_dialogo->setMaximum(maximo);
}

void DocumentoTrabalhoProgresso::TrabalhoProgresso(int posicao)
{
    // Clamped because QProgressBar ignores a value above its maximum: position 12 of 10 shows a
    // full bar.
    if (m_barra)
        m_barra->setValue(qMin(posicao, m_barra->maximum()));
    if (m_dialogo) {
        m_dialogo->setLabelText(QStringLiteral("%1\n%2 de %3").arg(m_titulo).arg(posicao).arg(m_maximo));
        m_dialogo->setValue(qMin(posicao, m_maximo));
    }
}

bool DocumentoTrabalhoProgresso::TrabalhoCancelado() const
{
    return m_cancelado;
}

void DocumentoTrabalhoProgresso::TrabalhoTerminar()
{
    delete m_dialogo;
    if (m_formulario)
        m_formulario->setEnabled(true);
}

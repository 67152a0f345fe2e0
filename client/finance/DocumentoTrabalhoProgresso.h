#pragma once

#include "client/finance/DocumentoTrabalho.h"

#include <QPointer>

class QProgressBar;
class QProgressDialog;
class QWidget;

// The usual view of a document job: the form disabled, its own progress bar and a window-modal
// progress dialog over it with "N de M" and "Cancelar", both following the job.
class DocumentoTrabalhoProgresso : public DocumentoTrabalhoVisao {
public:
    DocumentoTrabalhoProgresso(QWidget *formulario, QProgressBar *barra, QString titulo);
    ~DocumentoTrabalhoProgresso() override;

    void TrabalhoIniciar() override;
    void TrabalhoMaximo(int maximo) override;
    void TrabalhoProgresso(int posicao) override;
    void TrabalhoTerminar() override;
    bool TrabalhoCancelado() const override;

private:
    QPointer<QWidget> m_formulario;
    QPointer<QProgressBar> m_barra;
    QPointer<QProgressDialog> m_dialogo;
    QString m_titulo;
    int m_maximo = 0;
    bool m_cancelado = false;
};

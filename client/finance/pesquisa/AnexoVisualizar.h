#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

namespace Ui {
class TfrmAnexoVisualizar;
}

// "Anexo": one picture (a property photo, an attachment) filling the window, scaled without
// distortion; a click anywhere on it closes the window. Callers of other areas open it by class name
// with the property Foto (a QImage) and show it modally; it opens maximised.
class TfrmAnexoVisualizar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QImage Foto READ foto WRITE setFoto)
public:
    explicit TfrmAnexoVisualizar(QWidget *parent = nullptr);
    ~TfrmAnexoVisualizar() override;

    Ui::TfrmAnexoVisualizar &ui() const { return *m_ui; }
    const QImage &foto() const { return m_foto; }
    void setFoto(const QImage &foto);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ajustar();

    std::unique_ptr<Ui::TfrmAnexoVisualizar> m_ui;
    QImage m_foto;
};

#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;

namespace Ui {
class TfrmEditorDeImagem;
}

// The borderless dialog in which the user cuts a square out of a picture for a profile photo (the
// broker's photo). The caller loads the picture and runs it modally:
//
//   TfrmEditorDeImagem editor(this);
//   if (editor.FotoCarregar(arquivo) && editor.exec() == QDialog::Accepted)
//       foto = editor.FotoCortada();   // JPEG bytes
//
// "Definir foto para o perfil" leaves the cut in FotoCortada; Cancel and the close image leave it
// empty, so the caller keeps its photo.
class TfrmEditorDeImagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditorDeImagem(QWidget *parent = nullptr);
    ~TfrmEditorDeImagem() override;

    // The picture of the file, turned upright by its orientation tag; false when it is no picture.
    bool FotoCarregar(const QString &arquivo);
    void FotoDefinir(const QImage &foto);
    // The cut as a JPEG (imgFotoCortada); empty unless the dialog ended with OK.
    QByteArray FotoCortada() const { return m_fotoCortada; }

    Ui::TfrmEditorDeImagem &ui() const { return *m_ui; }
    // The cut square and its handle (the dialog's coordinates).
    QWidget &shCorte() const { return *m_corte; }
    QWidget &shRedimensionar() const { return *m_alca; }

    void btnFotoDefinirClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    void quadradoDefinir(const QRect &quadrado);

    std::unique_ptr<Ui::TfrmEditorDeImagem> m_ui;
    QWidget *m_corte = nullptr;
    QWidget *m_alca = nullptr;
    QImage m_foto;
    QByteArray m_fotoCortada;
    bool Arrastar = false;
    bool ArrastarRedimensionar = false;
    int XShapeCorte = 0;
    int YShapeCorte = 0;
};

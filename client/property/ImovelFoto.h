#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;

// "Tavrel Slideshow": the property's photos one at a time on a dark screen, maximised, with the
// description as caption and arrows to go back and forth. It opens on three quarters of the
// screen; a click shows the photo at its own size (never stretched); Escape closes it.
class TfrmImovelFoto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImovelFoto(QWidget *parent = nullptr);

    void FotoAdicionar(const QImage &foto, const QString &legenda, qint32 id);
    // The photo of that id (its data) becomes the one shown.
    void Selecionar(qint32 id);
    int Selecionada() const { return m_atual; }
    int Quantidade() const { return int(m_fotos.size()); }
    // The size the shown photo takes now.
    QSize Zoom() const { return m_zoom; }
    void Avancar(int passo);
    // A click on the photo: its own size.
    void FotoClicar();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Foto {
        QImage imagem;
        QString legenda;
        qint32 id;
    };
    void exibir();

    QList<Foto> m_fotos;
    int m_atual = -1;
    QSize m_zoom;
    bool m_tamanhoProprio = false;
    QLabel *m_foto;
    QLabel *m_legenda;
    QLabel *m_posicao;
};

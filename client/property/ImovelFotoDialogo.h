#pragma once

#include <QFileDialog>

class QLabel;

// The photo file dialog of the gallery: several JPEG files; with the agency's PREVIEWIMAGEM "Sim" a
// preview of the file under the cursor beside the list (decoded at the preview's size only).
class ImovelFotoDialogo : public QFileDialog {
    Q_OBJECT
public:
    ImovelFotoDialogo(QWidget *parent, bool previa);

    static QStringList Escolher(QWidget *parent, bool previa);
    QLabel *Previa() const { return m_previa; }
    void PreviaMostrar(const QString &arquivo);

    static constexpr QSize PreviaTamanho{220, 220};

private:
    QLabel *m_previa = nullptr;
};

#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>

// A picture filling its borderless form from (0, 0); when the form is shown it takes the outline
// of the picture (the pixels of the picture's transparent colour fall outside the window). Each
// shaped form takes the outline of its own picture.
class TSkinImage : public QWidget {
    Q_OBJECT
public:
    // owner must be a window: AppError otherwise.
    explicit TSkinImage(QWidget *owner);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // The region the form gets from the current picture (empty for a fully transparent one).
    QRegion regiao() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void formaAplicar();

    QWidget *m_owner;
    QPixmap m_picture;
};

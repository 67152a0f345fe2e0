#pragma once

#include <QString>
#include <QWidget>

class QWebEngineView;

// A page the property form builds in memory (the web summary, the preview of the web description),
// shown without scripts under a base address of the program's resources, so that it reaches its
// bullet picture and the site's style sheet and nothing of the local disk. A link the user follows
// opens in the desktop's browser, and only when it is http(s).
class ImovelNavegador : public QWidget {
    Q_OBJECT
public:
    explicit ImovelNavegador(QWidget *parent = nullptr);

    void PaginaMostrar(const QString &html);
    // The page last shown (what the user sees once it has loaded).
    const QString &html() const { return m_html; }
    // Whether the engine is built: tests and the screenshot tool run the form with or without it.
    static bool Disponivel();
    // Pages are kept as text only (a test without a display engine).
    static inline bool SemMotor = false;

private:
    QWebEngineView *m_view = nullptr;
    QString m_html;
};

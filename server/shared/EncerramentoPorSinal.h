#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGTERM and SIGINT into a clean quit of the event loop: the handler only writes a byte to
// a socket pair, and the main thread quits when it reads it.
class EncerramentoPorSinal : public QObject {
    Q_OBJECT
public:
    explicit EncerramentoPorSinal(QObject *parent = nullptr);
    ~EncerramentoPorSinal() override;

signals:
    void sinalRecebido(int sinal);

private:
    std::unique_ptr<QSocketNotifier> m_notificador;
};

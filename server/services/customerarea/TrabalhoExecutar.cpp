/*
 * Makes a background document job look like a blocking call: it prepares and starts the processor,
 * then sleeps and polls its status until that is final or the deadline passes.
 */
#include "server/services/customerarea/TrabalhoExecutar.h"

#include "server/services/documents/ProcessadorDocumento.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
const QString Concluido = QStringLiteral("Concluido");
const QString Erro = QStringLiteral("Erro: ");
} // namespace

QString TrabalhoExecutar(const std::shared_ptr<ProcessadorDocumento> &processador, const QString &json,
                         const std::function<void()> &iniciar, std::chrono::milliseconds prazo, std::chrono::milliseconds intervalo)
{
    try {
        processador->Preparar(json);
        iniciar();
    } catch (...) {
        return QString();
    }
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        QThread::msleep(quint64(intervalo.count()));
        const QString status = processador->Trabalho().Status();
        if (status == Concluido)
            return QStringLiteral("Processamento Concluido");
        if (status.startsWith(Erro))
            return status;
        // Tested after the status, so a job that ended during the last sleep still counts. With a
        // 500 ms interval and a 1200 ms deadline, it gives up at about 1500 ms.
        if (relogio.elapsed() >= prazo.count())
            return Erro + PrazoExcedido;
    }
}

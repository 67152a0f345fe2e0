#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class ProcessadorDocumento;

// Runs one job of a document processor to its end, as a customer-area call waits for it: prepares
// it with `json`, starts it with `iniciar` (the processor's own Processar), then waits `intervalo`
// and reads the status until it is final. The answer:
// - "Processamento Concluido" when the job ended well (its rows are in the result table);
// - the status, "Erro: " and the message, when it failed;
// - empty when the preparation or the start failed;
// - "Erro: " and PrazoExcedido when the job has not ended within `prazo`: it runs on (its worker
//   holds the processor) and stores its rows when it is done.
QString TrabalhoExecutar(const std::shared_ptr<ProcessadorDocumento> &processador, const QString &json,
                         const std::function<void()> &iniciar, std::chrono::milliseconds prazo,
                         std::chrono::milliseconds intervalo = std::chrono::milliseconds(500));

inline const QString PrazoExcedido = QStringLiteral("O processamento não terminou no prazo de espera.");

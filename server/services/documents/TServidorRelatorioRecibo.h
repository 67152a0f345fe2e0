#pragma once

#include "server/services/documents/ProcessamentoSessao.h"

#include <QString>

class ReciboProcessador;

// The receipt processor of a session: prepares the instalments of a period (or one instalment) and
// runs the receipt job on a worker, which writes one row of table "recibos" per instalment under
// the session name.
class TServidorRelatorioRecibo : public ProcessamentoSessao<ReciboProcessador> {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);
};

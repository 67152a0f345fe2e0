#pragma once

#include "client/shell/ModuloDados.h"

#include <functional>
#include <memory>
#include <vector>

class RemoteConnection;

// The client's data modules, created in the start-up's order (after TSM): TDM, TDMC, TDMO, TDMF,
// TDMA, TDMR; released in the order TDMC, TDMO, TDMR, TDMA, TDMF, TDM. Each declares every data set
// the client's forms read through it.
class ModulosCliente {
public:
    explicit ModulosCliente(RemoteConnection &conexao);
    ~ModulosCliente();

    ModuloDados &DM() { return *m_dm; }
    ModuloDados &DMC() { return *m_dmc; }
    ModuloDados &DMO() { return *m_dmo; }
    ModuloDados &DMF() { return *m_dmf; }
    ModuloDados &DMA() { return *m_dma; }
    ModuloDados &DMR() { return *m_dmr; }
    // In the order of creation.
    QList<ModuloDados *> Todos();
    // After the login connected the session: the modules' list statements in the server's dialect
    // (any kind but "MySQL" is Firebird). The columns come typed alike from both databases, so no
    // field changes its class here.
    void DefinirSQL(const std::function<QString()> &bancoDadosTipo);

private:
    void eventosLigar();

    std::unique_ptr<ModuloDados> m_dm, m_dmc, m_dmo, m_dmf, m_dma, m_dmr;
    // The contract lists whose panel follows the cursor once it stops.
    struct PainelAdiado;
    std::vector<std::unique_ptr<PainelAdiado>> m_paineisAdiados;
};

#pragma once

#include "client/shell/ModuloDados.h"

#include <memory>

class RemoteConnection;

// The client's data modules, created in the start-up's order (after TSM): TDM, TDMC, TDMO, TDMF,
// TDMA, TDMR; released in the order TDMC, TDMO, TDMR, TDMA, TDMF, TDM. Each declares the data sets
// the client opens from it so far; the business forms add theirs.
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

private:
    std::unique_ptr<ModuloDados> m_dm, m_dmc, m_dmo, m_dmf, m_dma, m_dmr;
};

#pragma once

#include "client/forms/RegistroParametro.h"

class DataBinder;

// The property catalogue's small registers (features, subtypes, developments): a parameter-mode
// list of the data modules with edit fields bound by "campo" and a grid. Beyond the list family it
// refreshes the lookups that show the catalogue elsewhere after a save or deletion and, where the
// grid may delete rows, takes Ctrl+Delete as a deletion sent with the next save.
class RegistroCatalogo : public RegistroParametro {
    Q_OBJECT
public:
    struct Catalogo {
        Definicao definicao;
        QString dataSet;          // of DMC, or of DMA when daDMA
        bool daDMA = false;
        QStringList lookups;      // of DMO, reopened after a save or deletion
        bool gradeExclui = false; // Ctrl+Delete deletes the grid's row (after confirming)
    };
    RegistroCatalogo(TSM &sm, ModulosCliente &modulos, const Catalogo &catalogo, QWidget *parent = nullptr);
    ~RegistroCatalogo() override;

    DataBinder *binder() const { return m_binder; }

protected:
    // Binds the fields under the form and connects the buttons and the grid.
    void ligarCatalogo(const Botoes &botoes, DataGrid &grade);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    DataBinder *m_binder = nullptr;
    DataGrid *m_grade = nullptr;
    bool m_gradeExclui = false;
};

/*
 * Registers the report runner under its form name and gives code that needs one a typed way to get
 * it. RelatorioCriar uses whatever factory the registry holds, so FormulariosRelatoriosRegistrar,
 * or another registration of that name, must have run first.
 */
#include "client/reports/FormulariosRelatorios.h"

#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"

#include <QEvent>

namespace {

// The runner as the registry opens it: once the screen is set, its register's rows are offered.
class RelatorioPredefinido : public TfrmRelatorio {
public:
    using TfrmRelatorio::TfrmRelatorio;

protected:
    bool event(QEvent *e) override
    {
        const bool tratado = TfrmRelatorio::event(e);
        // The flag limits this to the first show, after the base class has handled it.
        if (e->type() == QEvent::Show && !m_aplicado) {
            m_aplicado = true;
            FiltroPredefinidoAplicar();
        }
        return tratado;
    }

private:
    bool m_aplicado = false;
};

} // namespace

void FormulariosRelatoriosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(RelatorioFormulario, [sm, modulos] { return new RelatorioPredefinido(sm(), modulos()); });
}

std::unique_ptr<TfrmRelatorio> RelatorioCriar()
{
    std::unique_ptr<QWidget> criado(Formularios::Obter(RelatorioFormulario)());
    auto *runner = qobject_cast<TfrmRelatorio *>(criado.get());
    if (!runner)
        throw Formularios::FormularioAusente("Falha interna do Tavrel: o formulário de relatórios registrado não executa relatórios.");
    // Ownership passes only once the cast has succeeded; on the throw above, criado still deletes
    // the widget.
    criado.release();
    return std::unique_ptr<TfrmRelatorio>(runner);
}

/*
 * Ties class names to functions that build the people forms, so that a caller can open a form
 * knowing only its name. Nothing is built during registration: each function runs when its form is
 * asked for, and the session objects are fetched at that moment. The forms registered with
 * Registrar are created anew by each call, while the search dialog is kept and handed out again.
 */
#include "client/people/FormulariosPessoas.h"

#include "client/people/BalaoContato.h"
#include "client/people/Corretor.h"
#include "client/people/Departamento.h"
#include "client/people/Fiador.h"
#include "client/people/GerenciamentoFilaCorretor.h"
#include "client/people/InquilinoComprador.h"
#include "client/people/Outros.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/people/PreCadastro.h"
#include "client/people/Proprietario.h"
#include "client/people/TipoCadastro.h"
#include "client/people/VeiculoComunicacao.h"
#include "client/people/central/CentralRelacionamento.h"
#include "client/shell/Formularios.h"

#include <QApplication>
#include <QPointer>

// Both functions are captured by value, so the stored lambdas stay valid after this call has
// returned.
void FormulariosPessoasRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmDepartamento"), [sm, modulos] { return new TfrmDepartamento(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmVeiculoComunicacao"),
                           [sm, modulos] { return new TfrmVeiculoComunicacao(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmProprietario"), [sm, modulos] { return new TfrmProprietario(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmInquilinoComprador"),
                           [sm, modulos] { return new TfrmInquilinoComprador(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmCorretor"), [sm, modulos] { return new TfrmCorretor(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmFiador"), [sm, modulos] { return new TfrmFiador(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmOutros"), [sm, modulos] { return new TfrmOutros(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmGerenciamentoFilaCorretor"),
                           [sm, modulos] { return new TfrmGerenciamentoFilaCorretor(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmTipoCadastro"), [sm, modulos] { return new TfrmTipoCadastro(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmPreCadastro"), [sm, modulos] { return new TfrmPreCadastro(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmBalaoContato"), [] { return new TfrmBalaoContato(); });
    Formularios::Registrar(QStringLiteral("TfrmCentralRelacionamento"),
                           [sm, modulos] { return new TfrmCentralRelacionamento(sm(), modulos()); });
    // The lead search is one for the run: kept, hidden between uses, over the main window.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmPesquisaPreCadastro"), [sm, modulos]() -> QWidget * {
        // A QPointer turns null when its widget is destroyed, for instance along with its parent
        // window, so the next request builds a new dialog instead of returning a dangling pointer.
        static QPointer<TfrmPesquisaPreCadastro> formulario;
        if (!formulario) {
            // If no top-level window is named frmPrincipal, this stays null and the dialog is
            // created without a parent.
            QWidget *principal = nullptr;
            for (QWidget *janela : QApplication::topLevelWidgets())
                if (janela->objectName() == QLatin1String("frmPrincipal"))
                    principal = janela;
            formulario = new TfrmPesquisaPreCadastro(sm(), modulos(), principal);
        }
        // From the second request on, the existing dialog is returned and sm() and modulos() are
        // not called again.
        return formulario;
    });
}

/*
 * Registers a factory for each window under its class name, so that other areas can open it by
 * string. The factories hold the two accessor functions and call them when a window is built, so
 * the server module and the client modules are not needed at registration. The neighbourhood
 * selection also receives a callback that opens the neighbourhood register over it, and the visits
 * window is built through a subclass that brings its own controllers.
 */
#include "client/property/registros/FormulariosRegistrosImovel.h"

#include "client/property/registros/Bairro.h"
#include "client/property/registros/BairroSelecao.h"
#include "client/property/registros/Empreendimento.h"
#include "client/property/registros/GoogleEarth.h"
#include "client/property/registros/ImovelCaracteristica.h"
#include "client/property/registros/ImovelIndisponibilidade.h"
#include "client/property/registros/ImovelVisita.h"
#include "client/property/registros/ImovelSubTipo.h"
#include "client/property/registros/Municipio.h"
#include "client/property/registros/ReservaImovel.h"
#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"

#include <QEventLoop>

namespace {

// The register opened from the selection dialog: modal over it, the dialog listing again afterwards.
void bairroCadastrarModal(TSM &sm, ModulosCliente &modulos, QWidget *dono)
{
    // The wait below ends on the register's destroyed signal, so closing it has to delete it; a
    // register merely hidden would keep this call waiting.
    auto *registro = new TfrmBairro(sm, modulos, dono);
    registro->TelaOrigem = QStringLiteral("Selecionar Bairro");
    // A widget with a parent is embedded in it by default; the flag makes it a window of its own
    // while dono still owns it.
    registro->setWindowFlag(Qt::Window);
    registro->setWindowModality(Qt::ApplicationModal);
    // The local loop keeps events running while this call blocks, so the dialog gets control back
    // once the register is gone.
    QEventLoop espera;
    QObject::connect(registro, &QObject::destroyed, &espera, &QEventLoop::quit);
    registro->show();
    espera.exec();
}

// The visits window another area opens with a note's id only (its property "AnotacaoId"): it judges
// by the lead screen's rights and keeps a record controller of its own.
struct VisitaControles {
    // cadastro is built from utils, and members are constructed in declaration order, so utils has
    // to stay first.
    TUtils utils;
    TCadastro cadastro{utils};
    VisitaControles(TSM &sm, ModulosCliente &modulos)
    {
        utils.Ligar(modulos.DMO(), sm);
        utils.Tela = QStringLiteral("Pré-Cadastro");
    }
};

// The order of the bases matters: VisitaControles comes first so that cadastro and utils exist
// when TfrmImovelVisita receives them, and they are destroyed after it.
class ImovelVisitaPorAnotacao : private VisitaControles, public TfrmImovelVisita {
public:
    ImovelVisitaPorAnotacao(TSM &sm, ModulosCliente &modulos)
        : VisitaControles(sm, modulos), TfrmImovelVisita(sm, modulos, cadastro, utils)
    {
        // The caller owns it.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

} // namespace

void FormulariosRegistrosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmBairro"), [sm, modulos] { return new TfrmBairro(sm(), modulos()); });
    Formularios::RegistrarDialogo(QStringLiteral("TfrmBairroSelecao"), [sm, modulos]() -> QWidget * {
        // The inner callback copies the accessors too, because it runs long after this factory has
        // returned.
        return new TfrmBairroSelecao(BairroSelecaoFonte::Servidor(sm()),
                                     [sm, modulos](QWidget *dono) { bairroCadastrarModal(sm(), modulos(), dono); });
    });
    Formularios::Registrar(QStringLiteral("TfrmGoogleEarth"), [sm, modulos] { return new TfrmGoogleEarth(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmImovelCaracteristica"),
                           [sm, modulos] { return new TfrmImovelCaracteristica(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmImovelIndisponibilidade"),
                           [sm, modulos] { return new TfrmImovelIndisponibilidade(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmReservaImovel"), [sm, modulos] { return new TfrmReservaImovel(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmImovelSubTipo"), [sm, modulos] { return new TfrmImovelSubTipo(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmMunicipio"), [sm, modulos] { return new TfrmMunicipio(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmEmpreendimento"), [sm, modulos] { return new TfrmEmpreendimento(sm(), modulos()); });
    // The name is that of the base window, but the object built is the subclass with its own
    // controllers.
    Formularios::Registrar(QStringLiteral("TfrmImovelVisita"), [sm, modulos] { return new ImovelVisitaPorAnotacao(sm(), modulos()); });
}

#include "client/finance/FormularioDialogo.h"

#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"

#include <QDialog>
#include <memory>

namespace FormularioDialogo {

void Abrir(const QString &classe, std::initializer_list<std::pair<const char *, QVariant>> propriedades)
{
    const Formularios::Fabrica fabrica = Formularios::Obter(classe);
    if (!fabrica) {
        MensagemInformacao(DisponivelEmBreve);
        throw SilentAbort();
    }
    std::unique_ptr<QWidget> janela(fabrica());
    for (const auto &[nome, valor] : propriedades)
        janela->setProperty(nome, valor);
    if (auto *dialogo = qobject_cast<QDialog *>(janela.get()))
        dialogo->exec();
}

} // namespace FormularioDialogo

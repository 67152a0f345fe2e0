/*
 * Registers the document forms under their class names, each as a factory that builds a new form
 * when called. The text given to registrar is the key a form is looked up by, so it has to match
 * what the openers ask for.
 */
#include "client/documents/FormulariosDocumentos.h"

#include "client/documents/Cheque.h"
#include "client/documents/ContratoOpcaoCadastro.h"
#include "client/documents/ImprimirContrato.h"
#include "client/documents/PesquisaContrato.h"
#include "client/documents/Recibo.h"
#include "client/documents/Repasse.h"
#include "client/shell/Formularios.h"

namespace {

// The two providers are copied into the factory and called only when a form is created, so
// registering needs neither the TSM nor the modules to exist yet.
template <class Formulario>
void registrar(const char *classe, const std::function<TSM &()> &sm, const std::function<ModulosCliente &()> &modulos)
{
    Formularios::Registrar(QString::fromLatin1(classe), [sm, modulos] { return new Formulario(sm(), modulos()); });
}

} // namespace

void FormulariosDocumentosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    registrar<TfrmRecibo>("TfrmRecibo", sm, modulos);
    registrar<TfrmRepasse>("TfrmRepasse", sm, modulos);
    registrar<TfrmCheque>("TfrmCheque", sm, modulos);
    registrar<TfrmContratoOpcaoCadastro>("TfrmContratoOpcaoCadastro", sm, modulos);
    registrar<TfrmImprimirContrato>("TfrmImprimirContrato", sm, modulos);
    registrar<TfrmPesquisaImovelVenda>("TfrmPesquisaImovelVenda", sm, modulos);
    registrar<TfrmPesquisaImovelLocacao>("TfrmPesquisaImovelLocacao", sm, modulos);
}

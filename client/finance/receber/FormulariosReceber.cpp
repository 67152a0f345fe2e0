/*
 * Registers by class name the factories that build the receivable forms, plus one check that can
 * be run without its form. The two functions passed in are copied into each factory and called
 * when a form or the check is requested, not at registration.
 */
#include "client/finance/receber/FormulariosReceber.h"

#include "client/finance/EncargosAtraso.h"
#include "client/finance/receber/AtualizarRecebimento.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/ImpostoRendaTabela.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"

#include <QCoreApplication>

void FormulariosReceberRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    // Each request builds a new form; deferring sm() and modulos() means neither has to be ready
    // when this runs.
    Formularios::Registrar(QStringLiteral("TfrmContaReceber"), [sm, modulos] { return new TfrmContaReceber(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmRecebimentoAberto"), [sm, modulos] { return new TfrmRecebimentoAberto(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmAtualizarRecebimento"), [sm, modulos] { return new TfrmAtualizarRecebimento(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmImpostoRenda"), [sm, modulos] { return new TfrmImpostoRenda(sm(), modulos()); });
    // The main window's start-up check, before the charges form exists: are there overdue instalments?
    FormulariosAbertos::Registrar(QCoreApplication::instance(), QStringLiteral("TfrmAtualizarRecebimento.VerificaVencidos"),
                                  [sm, modulos](const QVariantList &) -> QVariant { return EncargosAtraso(sm(), modulos()).VerificaVencidos(); });
}

#pragma once

#include "client/reports/Relatorio.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/report/PreparedReport.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QStringList>
#include <memory>

class FormularioDocumento;

// A desktop session of a test: the connection module and the data modules logged in as MARIA on
// the test's server, the report runner and the document forms registered by name, and the
// globals a login sets.
struct SessaoDesktop {
    void conectar(quint16 porta, DatabaseKind tipo, const QString &senha);
    void encerrar();
    // The runner's dialogs replaced: the record list accepted, the preview kept in `exibidos`.
    void relatoriosCapturar(TfrmRelatorio &runner);
    // The window's report runs captured: the chooser counted in `escolhas` (no dialog shown).
    void capturar(FormularioDocumento &formulario);
    // The chooser replaced by the run of the screen's template of that name (as the user would pick
    // it), its preview kept in `exibidos`.
    void escolher(FormularioDocumento &formulario, const QString &modelo);

    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    QList<report::PreparedReport> exibidos;
    QStringList escolhas;
};

// The text of a report as pdftotext reads its PDF.
QString PdfTexto(const report::PreparedReport &relatorio, const QString &arquivoPng = {});

#pragma once

#include "platform/report/ReportExport.h"

#include <QStringList>
#include <functional>

class QWidget;

// The e-mail of a previewed report: the composer's report mode registers here. The preview writes
// the report in the format the user chose into the user's data folder and hands over the report
// (for another format), the format and the files; the composer attaches them and deletes them when
// it closes. A program without the composer is faulty: the e-mail says so.
using RelatorioEmailEnviar =
    std::function<void(const report::PreparedReport &relatorio, report::ExportFormat formato, const QStringList &arquivos, QWidget *janela)>;

void RelatorioEmailRegistrar(RelatorioEmailEnviar enviar);
const RelatorioEmailEnviar &RelatorioEmail();

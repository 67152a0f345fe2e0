#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QString>
#include <QStringList>

class QWidget;

// The windows a report run opens: the file dialogs of the library, the designer, the dialog page
// with the record list, the preview and the printer.
QString ModeloArquivoEscolher(QWidget *janela);
QString ModeloArquivoSalvarEscolher(QWidget *janela, const QString &sugerido);
// Modal; true when the template was saved (then `modelo` holds what was saved).
bool ModeloDesenhar(QWidget *janela, report::ReportTemplate &modelo, const report::ReportData &dados);
bool ModeloDialogo(QWidget *janela, const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados);
// Modal preview with page thumbnails; `restrito` leaves the buttons of users who may not create
// or alter templates.
void RelatorioVisualizar(QWidget *janela, const report::PreparedReport &relatorio, bool restrito);
void RelatorioImprimir(QWidget *janela, const report::PreparedReport &relatorio);

// The fields a query of the template returns, asked with every value empty; the fields the
// template knows when the query cannot run so.
QStringList ModeloCamposConsulta(const report::ReportData &dados, const report::DataSource &fonte);

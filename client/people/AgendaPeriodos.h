#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>

// The relationship centre's agenda periods: the birthday window of the year and the leads' "no
// return" period, as the lists' parameters.
namespace AgendaPeriodos {

const QStringList &AniversariantesItens();
// diainicial, diafinal, mesinicial, mesfinal. The window is read as month × 100 + day from its start
// to its end, so a week across a month or the year's end keeps its days; "Do mês que vem" is the
// next calendar month.
QVariantMap Aniversariantes(const QString &item, const QDate &hoje);

const QStringList &SemRetornoItens();
// DATAINICIAL at 00:00:00.000 and DATAFINAL at 23:59:59.999: "(Todos)" from 01/01/1900 to the day
// CorretorNotificarDias days ago; the "Entre" items from 60 days ago to 7, 15 or 30 days ago;
// "Definir período" the panel's two dates.
QVariantMap SemRetorno(const QString &item, const QDate &hoje, int CorretorNotificarDias, const QDate &inicial = {},
                       const QDate &final_ = {});

// Whole years between the two dates.
int AnosEntreDatas(const QDate &de, const QDate &ate);

} // namespace AgendaPeriodos

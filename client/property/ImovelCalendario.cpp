/*
 * Turns a property's calendar rows into day colours on a QCalendarWidget. The rows are loaded
 * first with CalendarioDataSetAbrir; MesColorir then asks CalendarioColorir about each day of the
 * shown month and writes the answer as text formats. The methods keep no state of their own and
 * work on the widget and data set passed in, so the caller has to run MesColorir again after the
 * page or the rows change.
 */
#include "client/property/ImovelCalendario.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// The colours as the desktop writes them, $00BBGGRR.
QColor bgr(quint32 valor)
{
    // The lowest byte is red: 0x0000DBDE gives red 222, green 219 and blue 0.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

QDate dataDe(const QVariant &valor)
{
    // A date-time is cut to its day, so the last day of a period counts whatever its time.
    return valor.metaType().id() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
}

} // namespace

QColor ImovelCalendario::Cor::media() const
{
    // Integer halves: the reservation pair (222, 219, 0) and (153, 151, 1) gives (187, 185, 0).
    return QColor((de.red() + ate.red()) / 2, (de.green() + ate.green()) / 2, (de.blue() + ate.blue()) / 2);
}

void ImovelCalendario::CalendarioDataSetAbrir(TSM &sm, ClientDataSet &dados, qint32 imovelId)
{
    dados.close();
    dados.clearFields();
    dados.loadPacket(sm.Imovel().CalendarioDisponibilidade(imovelId));
    dados.first();
}

std::optional<ImovelCalendario::Cor> ImovelCalendario::CalendarioColorir(const ClientDataSet &dados, const QDate &dia)
{
    if (!dados.isActive())
        return std::nullopt;
    const int inicio = dados.fieldIndex(QStringLiteral("DATAVIGORAR"));
    const int fim = dados.fieldIndex(QStringLiteral("DATAFINAL"));
    const int tipo = dados.fieldIndex(QStringLiteral("TIPO"));
    const int abertas = dados.fieldIndex(QStringLiteral("PARCELAEMABERTO"));
    // PARCELAEMABERTO is not required here: without it a rental falls through to the green case
    // below.
    if (inicio < 0 || fim < 0 || tipo < 0)
        return std::nullopt;
    const QDate mesInicio(dia.year(), dia.month(), 1);
    const QDate mesFim = mesInicio.addMonths(1).addDays(-1);
    // A later matching row overwrites the colour, but a row whose type is not listed below leaves
    // the earlier one in place.
    std::optional<Cor> cor;
    for (int linha = 0; linha < dados.recordCount(); ++linha) {
        const QDate de = dataDe(dados.valueAt(linha, inicio));
        const QDate ate = dataDe(dados.valueAt(linha, fim));
        if (!de.isValid() || !ate.isValid())
            continue;
        if (!((dia >= de && dia <= ate) || (mesInicio > de && mesFim < ate)))
            continue;
        const QString t = dados.valueAt(linha, tipo).toString().trimmed();
        // The rental with open instalments is tested before the plain rental, because both have
        // the same type text and the first match ends the chain.
        if (t == QLatin1String("Reserva"))
            cor = Cor{bgr(0x0000DBDE), bgr(0x00019799), Qt::black, 255, 100};
        else if (t == QStringLiteral("Locação") && abertas >= 0 && dados.valueAt(linha, abertas).toInt() > 0)
            cor = Cor{bgr(0x000000E4), bgr(0x00000093), Qt::white, 255, 100};
        else if (t == QStringLiteral("Locação"))
            cor = Cor{bgr(0x0006B201), bgr(0x00097601), Qt::white, 255, 255};
        else if (t == QLatin1String("Indisponibilidade"))
            cor = Cor{bgr(0x00A6A6A6), bgr(0x00696969), Qt::white, 255, 100};
    }
    return cor;
}

void ImovelCalendario::MesColorir(QCalendarWidget &calendario, const ClientDataSet &dados)
{
    // A null date clears every day format, so days that have become free lose their old colour.
    calendario.setDateTextFormat(QDate(), QTextCharFormat());
    const QDate primeiro(calendario.yearShown(), calendario.monthShown(), 1);
    for (QDate dia = primeiro; dia.month() == primeiro.month(); dia = dia.addDays(1)) {
        const std::optional<Cor> cor = CalendarioColorir(dados, dia);
        if (!cor)
            continue;
        QTextCharFormat formato;
        formato.setBackground(cor->media());
        formato.setForeground(cor->fonte);
        calendario.setDateTextFormat(dia, formato);
    }
}

void ImovelCalendario::CalendarioProximoMes(QCalendarWidget &calendario, int meses, const QString &sentido)
{
    const QDate atual(calendario.yearShown(), calendario.monthShown(), 1);
    // Any text other than "Voltar" moves forward. The year follows: one month on from December is
    // January of the next year.
    const QDate novo = atual.addMonths(sentido == QLatin1String("Voltar") ? -meses : meses);
    calendario.setCurrentPage(novo.year(), novo.month());
}

void ImovelCalendario::Preparar(QCalendarWidget &calendario)
{
    calendario.setSelectionMode(QCalendarWidget::NoSelection);
    calendario.setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // Today unmarked: the date a calendar marks as chosen is one it never shows.
    calendario.setMinimumDate(QDate(1900, 1, 1));
    calendario.setSelectedDate(QDate(1900, 1, 1));
    calendario.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario.setGridVisible(true);
    // The month shows in the header, but the calendar moves only with its view's buttons.
    for (const char *botao : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        if (auto *b = calendario.findChild<QToolButton *>(QLatin1String(botao)))
            b->hide();
    // These two stay visible to show month and year, but while disabled they open no month menu or
    // year editor.
    for (const char *botao : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"})
        if (auto *b = calendario.findChild<QToolButton *>(QLatin1String(botao)))
            b->setEnabled(false);
    calendario.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The page is set after setSelectedDate, which has turned the calendar to January 1900.
    const QDate hoje = Clock::today();
    calendario.setCurrentPage(hoje.year(), hoje.month());
}

#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

class ClientDataSet;
class QCalendarWidget;
class TSM;

// The availability calendar of a property: its rentals, reservations and unavailability periods
// (TServidorImovel.CalendarioDisponibilidade) as day colours of month calendars. Used by the property
// form's history page and by the property search's expanded view.
class ImovelCalendario {
public:
    // The colour of a taken day: a gradient from `de` to `ate` (opacities 0-255) and the text colour.
    struct Cor {
        QColor de, ate, fonte;
        int opacidadeDe = 255, opacidadeAte = 255;
        QColor media() const; // one colour for a cell painted plain
    };

    // The property's calendar rows (datavigorar, datafinal, parcelaemaberto, tipo) into the data set,
    // on its first row.
    static void CalendarioDataSetAbrir(TSM &sm, ClientDataSet &dados, qint32 imovelId);
    // The colour of the day: that of the last row whose period holds it ("Reserva" yellow, "Locação"
    // green, red with an overdue rent, "Indisponibilidade" grey); nothing for a free day.
    static std::optional<Cor> CalendarioColorir(const ClientDataSet &dados, const QDate &dia);
    // Colours every day of the calendar's month from the rows.
    static void MesColorir(QCalendarWidget &calendario, const ClientDataSet &dados);
    // Moves the calendar that many months "Avancar" (forward) or "Voltar" (back).
    static void CalendarioProximoMes(QCalendarWidget &calendario, int meses, const QString &sentido);
    // A month calendar as these views show it: days only, no navigation of its own, today unmarked.
    static void Preparar(QCalendarWidget &calendario);
};

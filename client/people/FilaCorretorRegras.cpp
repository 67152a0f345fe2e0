/*
 * Holds the queue's calculations as plain functions without state: week dates, roster text, short
 * names and card layout. Two day orders meet here: a Semana starts on Monday, while the roster
 * names and flags start on Sunday. SemanaDiaData converts between them.
 */
#include "client/people/FilaCorretorRegras.h"

#include "common/ConfiguracaoJson.h"
#include "common/Textos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Json.h"

namespace FilaCorretorRegras {

Semana SemanaDe(const QDate &dia)
{
    // Qt numbers Monday 1 to Sunday 7, so Sunday the 9th moves by 1 - 7 = -6 days, to Monday the
    // 3rd.
    const QDate segunda = dia.addDays(1 - dia.dayOfWeek());
    Semana semana;
    for (int i = 0; i < 7; ++i)
        semana[size_t(i)] = segunda.addDays(i);
    return semana;
}

QString SemanaPeriodo(const Semana &semana)
{
    // A week that crosses months carries Monday's month only: 28/04 to 04/05 is headed "Abril".
    QString mes = BrFormat::monthName(semana[0].month());
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    return mes + QStringLiteral(" - ") + semana[0].toString(QStringLiteral("dd/MM")) + QStringLiteral(" à ")
           + semana[6].toString(QStringLiteral("dd/MM"));
}

const QStringList &DiasSemana()
{
    // These unaccented spellings are also the keys of the roster JSON, so changing one would stop
    // SemanaLer from finding that day in texts already written.
    static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terca"), QStringLiteral("Quarta"),
                                  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),   QStringLiteral("Sabado")};
    return dias;
}

QDate SemanaDiaData(const Semana &semana, const QString &diaSemana)
{
    const qsizetype domingoPrimeiro = DiasSemana().indexOf(diaSemana);
    if (domingoPrimeiro < 0)
        return {};
    // The week runs Monday (0) to Sunday (6).
    return semana[size_t((domingoPrimeiro + 6) % 7)];
}

QString SemanaJson(const std::array<bool, 7> &plantao)
{
    Json::Value dias = Json::Value::object();
    for (int i = 0; i < 7; ++i)
        dias[DiasSemana().at(i).toStdString()] = plantao[size_t(i)] ? "Sim" : "Não";
    Json::Value semana = Json::Value::object();
    semana["SemanaDias"] = dias;
    return Json::dump(semana);
}

std::array<bool, 7> SemanaLer(const QString &json)
{
    std::array<bool, 7> plantao{};
    // Only the exact text "Sim" puts a day on duty; anything else reads as off duty.
    for (int i = 0; i < 7; ++i)
        plantao[size_t(i)] = JsonValorObter(json, DiasSemana().at(i), {QStringLiteral("SemanaDias")}) == QLatin1String("Sim");
    return plantao;
}

QString NomeCurto(const QString &nome)
{
    return nome.trimmed().isEmpty() ? QString() : NomeAbreviar(nome, 18);
}

QString FilaRodape(int corretores)
{
    if (corretores <= 0)
        return QStringLiteral("Nenhum corretor logado.");
    if (corretores == 1)
        return QStringLiteral("1 corretor logado.");
    return QString::number(corretores) + QStringLiteral(" corretores logados.");
}

QPoint CartaoPosicao(int indice)
{
    // Index 4 is the second card of the second line: x = 10 + 206 = 216, y = 30 + 38 = 68.
    return {10 + (indice % 3) * 206, 30 + (indice / 3) * 38};
}

int PainelAltura(int cartoes)
{
    // The height follows the last card's line, so it grows only when a line starts: three cards
    // need 30 + 88 = 118, four need 68 + 88 = 156.
    return cartoes <= 0 ? 60 : CartaoPosicao(cartoes - 1).y() + 88;
}

} // namespace FilaCorretorRegras

#pragma once

#include "platform/core/Currency.h"
#include "platform/core/Processes.h"
#include "platform/report/RowSource.h"

#include <QApplication>
#include <QFile>
#include <memory>

namespace reporttest {

// One application for the test program (fonts and widgets need it); offscreen under CTest. It is
// never destroyed: Qt's own statics made after it would be gone before its destructor ran.
inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "test_report";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(TAVREL_FIXTURES "/report/") + name;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A poppler tool's output; the tests need the tools (install-deps brings poppler-utils).
inline QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    application();
    const auto result = Processes::run(tool, arguments);
    if (!result.started || result.exitCode != 0)
        return QStringLiteral("<%1 failed: %2 %3>").arg(tool, result.error, result.outputText());
    return result.outputText();
}

// Properties in three cities; the one in Curitiba has a description that needs two lines.
inline std::shared_ptr<report::MemoryRowSource> imoveis()
{
    auto rows = std::make_shared<report::MemoryRowSource>(QStringList{"CODIGO", "CIDADE", "DESCRICAO", "VALOR"});
    const QStringList kinds = {"Apartamento", "Casa", "Sala comercial", "Terreno", "Sobrado"};
    const QStringList districts = {"Centro", "Batel", "Água Verde", "Cabral", "Juvevê", "Portão"};
    int code = 100;
    auto add = [&](const QString &city, int count, int base) {
        for (int i = 0; i < count; ++i, ++code) {
            QString description = QStringLiteral("%1 no bairro %2").arg(kinds[code % kinds.size()],
                                                                       districts[code % districts.size()]);
            if (code == 103)
                description = QStringLiteral("Casa térrea com três quartos, suíte, churrasqueira, quintal amplo "
                                             "e garagem coberta para dois carros");
            rows->addRow({qlonglong(code), city, description,
                          QVariant::fromValue(Currency::fromCents(qint64(base + 1375 * i) * 100 + (i * 37) % 100))});
        }
    };
    add(QStringLiteral("Curitiba"), 14, 1200);
    add(QStringLiteral("Londrina"), 20, 850);
    add(QStringLiteral("Maringá"), 9, 990);
    return rows;
}

} // namespace reporttest

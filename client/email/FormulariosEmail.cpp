#include "client/email/FormulariosEmail.h"

#include "client/email/EnviarEmail.h"
#include "client/reports/RelatorioEmail.h"
#include "client/shell/Formularios.h"

#include <QFile>

void FormulariosEmailRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    // From the main window the composer is the ordinary one: no report or contract mode.
    Formularios::Registrar(QStringLiteral("TfrmEnviarEmail"), [sm, modulos] {
        TfrmEnviarEmail::EnviarEmailTela.clear();
        return new TfrmEnviarEmail(sm(), modulos());
    });
    // A previewed report goes out in the report composer: modal over the preview, with the files
    // the preview exported attached, and those files deleted when it closes.
    RelatorioEmailRegistrar([sm, modulos](const report::PreparedReport &, report::ExportFormat, const QStringList &arquivos,
                                          QWidget *janela) {
        TfrmEnviarEmail::EnviarEmailTela = QStringLiteral("EnviarEmailRelatorio");
        auto *composer = new TfrmEnviarEmail(sm(), modulos(), janela);
        composer->setWindowFlag(Qt::Window);
        composer->setWindowModality(Qt::WindowModal);
        composer->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(composer, &QObject::destroyed, [arquivos] {
            for (const QString &arquivo : arquivos)
                QFile::remove(arquivo);
        });
        composer->AnexosIncluir(arquivos);
        composer->show();
    });
}

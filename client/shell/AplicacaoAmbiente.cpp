/*
 * Prepares the process around its windows: the web engine's settings, Qt's own Portuguese texts
 * and the program icon. PaginasWebPreparar must run before the application object exists, while
 * the other functions need it.
 */
#include "client/shell/AplicacaoAmbiente.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <unistd.h>

namespace AplicacaoAmbiente {

void PaginasWebPreparar()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A value already set in the environment is respected, whatever it is; only root without one
    // gets the setting and the console line.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qInfo("Tavrel executado como root: as páginas web do programa rodam sem o isolamento (sandbox) do navegador embutido.");
    }
}

bool TraducoesCarregar(QCoreApplication &aplicacao)
{
    // The application owns the translator, which must live as long as its texts are used; when
    // loading fails it is deleted at once.
    auto *traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

QIcon IconePrograma()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing uses a 32 by 32 grid for each size: side 16 scales by 0.5 and side 256 by 8.
        p.scale(lado / 32.0, lado / 32.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x4e, 0x79));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        QPainterPath casa;
        casa.moveTo(16, 6);
        casa.lineTo(27, 15);
        casa.lineTo(24, 15);
        casa.lineTo(24, 26);
        casa.lineTo(8, 26);
        casa.lineTo(8, 15);
        casa.lineTo(5, 15);
        casa.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(casa);
        p.setBrush(QColor(0xf2, 0xa9, 0x00));
        p.drawRect(QRectF(14, 19, 4, 7)); // the door
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icone.addPixmap(imagem);
    }
    return icone;
}

void IconeDefinir()
{
    QApplication::setWindowIcon(IconePrograma());
}

} // namespace AplicacaoAmbiente

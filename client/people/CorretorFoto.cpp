/*
 * Keeps one broker's photo in memory as JPEG bytes and moves it between the screen, the photo
 * dataset or web thumbnail, and the server. Obter clears the previous photo, then picks the source
 * by database type. Definir only marks a new photo as changed, and Gravar later sends it. The
 * public web, conta, login and tokenRest fields must be filled before a web step, since an empty
 * host or account makes that step return silently.
 */
#include "client/people/CorretorFoto.h"

#include "client/shell/HttpCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ArquivoIni.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

namespace {

// A downloaded answer that is a picture; empty otherwise.
QByteArray imagemBaixar(HttpCliente &http, const QString &url)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    try {
        http.baixar(url, destino);
    } catch (const std::exception &) {
        return {};
    }
    const QByteArray bytes = destino.data();
    // Decoding the answer keeps an error page served as a normal reply from being taken for a
    // photo.
    return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
}

} // namespace

CorretorFotoWeb CorretorFotoWeb::DoIni()
{
    const QString arquivo = ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
    const IniFile ini = IniFile::load(arquivo);
    CorretorFotoWeb web;
    web.hostEstatico = ini.value(QStringLiteral("Web"), QStringLiteral("ConteudoEstatico"));
    web.hostAplicacao = ini.value(QStringLiteral("Web"), QStringLiteral("Aplicacao"));
    const QString certificado = ini.value(QStringLiteral("Web"), QStringLiteral("Certificado"));
    // A relative path is resolved against the ini file's own folder, not the working directory; an
    // absolute one is used as it stands.
    if (!certificado.isEmpty())
        web.confiaveis = QSslCertificate::fromPath(QFileInfo(arquivo).absoluteDir().absoluteFilePath(certificado), QSsl::Pem);
    return web;
}

QString CorretorFotoWeb::Caminho(const QString &host, const QString &conta, qint32 corretorId)
{
    return QStringLiteral("https://%1/%2/corretores/fotos/88-88/%3.jpg").arg(host, conta).arg(corretorId);
}

CorretorFoto::CorretorFoto(TSM &sm, ClientDataSet &fotos) : m_sm(sm), m_fotos(fotos) {}

QImage CorretorFoto::Padrao(const QSize &tamanho)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(QColor(0xe6, 0xe9, 0xee));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa9, 0xb3, 0xc1));
    const qreal w = tamanho.width();
    const qreal h = tamanho.height();
    // Both sides derive from the width, so the head stays round on a non-square picture. At 100 x
    // 100 it spans y 16 to 52 and the shoulders start at 16 + 42 = 58.
    p.drawEllipse(QRectF(w * 0.32, h * 0.16, w * 0.36, w * 0.36));
    QPainterPath ombros;
    // The shape is as tall as the whole picture, so its rounded lower corners fall below the edge
    // and are cut off.
    ombros.addRoundedRect(QRectF(w * 0.14, h * 0.16 + w * 0.42, w * 0.72, h), w * 0.3, w * 0.3);
    p.drawPath(ombros);
    return imagem;
}

QImage CorretorFoto::imagem(const QSize &tamanho) const
{
    const QImage foto = QImage::fromData(m_bytes);
    // The result may be smaller than asked on one side: a 400 x 200 photo fitted to 100 x 100
    // comes out 100 x 50. The default picture fills the size exactly.
    return foto.isNull() ? Padrao(tamanho) : foto.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void CorretorFoto::Padronizar()
{
    m_bytes.clear();
    m_alterada = false;
}

void CorretorFoto::Obter(qint32 corretorId, const QString &bancoDadosTipo)
{
    // Resetting first means that every early return below leaves the default picture, not the
    // previous broker's photo.
    Padronizar();
    if (corretorId <= 0)
        return;
    if (bancoDadosTipo == QLatin1String("MySQL")) {
        webObter(corretorId);
        return;
    }
    m_fotos.close();
    m_fotos.setParam(QStringLiteral("corretor_id"), corretorId);
    m_fotos.open();
    if (m_fotos.isEmpty())
        return;
    m_fotos.fetchBlobs();
    m_bytes = m_fotos.value(QStringLiteral("FOTO")).toByteArray();
}

void CorretorFoto::webObter(qint32 corretorId)
{
    if (web.hostEstatico.isEmpty() || conta.isEmpty())
        return;
    HttpCliente http(web.confiaveis);
    http.tempoLimiteDefinir(15000);
    const QString estatico = CorretorFotoWeb::Caminho(web.hostEstatico, conta, corretorId);
    m_bytes = imagemBaixar(http, estatico);
    // Without an application host nobody can be asked to make the thumbnail, so the first answer
    // is final.
    if (!m_bytes.isEmpty() || web.hostAplicacao.isEmpty())
        return;
    // The web application makes the missing thumbnail; its answer does not matter.
    try {
        http.get(CorretorFotoWeb::Caminho(web.hostAplicacao, conta, corretorId));
    } catch (const std::exception &) {
    }
    // A second failure leaves the bytes empty, and imagem then draws the default picture.
    m_bytes = imagemBaixar(http, estatico);
}

void CorretorFoto::Definir(const QByteArray &jpeg)
{
    // Empty bytes are accepted too: Gravar then removes the stored photo instead of writing one.
    m_bytes = jpeg;
    m_alterada = true;
}

void CorretorFoto::Remover(qint32 corretorId)
{
    // An unsaved broker has nothing stored, so only the memory is cleared. If FotoRemover throws,
    // the bytes and the flag stay as they were.
    if (corretorId > 0) {
        m_sm.Corretor().FotoRemover(corretorId);
        webRemover(corretorId);
    }
    m_bytes.clear();
    m_alterada = false;
}

// The changed flag stays raised here and is lowered by Gravada, so a save that fails afterwards
// can send the photo again. The database comes first: if that call throws, the web thumbnail is
// not dropped.
void CorretorFoto::Gravar(qint32 corretorId)
{
    if (!m_alterada || corretorId <= 0)
        return;
    if (m_bytes.isEmpty())
        m_sm.Corretor().FotoRemover(corretorId);
    else
        m_sm.Corretor().FotoGravar(m_bytes, corretorId);
    webRemover(corretorId);
}

// The web side drops its thumbnail; the request names the user by the login and the session's REST
// token (never a password) and goes over HTTPS. Its failures are the web side's: the save goes on.
void CorretorFoto::webRemover(qint32 corretorId)
{
    if (web.hostAplicacao.isEmpty() || conta.isEmpty())
        return;
    QUrlQuery corpo;
    corpo.addQueryItem(QStringLiteral("login"), login);
    corpo.addQueryItem(QStringLiteral("token"), tokenRest);
    try {
        HttpCliente http(web.confiaveis);
        http.tempoLimiteDefinir(15000);
        http.cabecalhoSubstituir("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
        http.post(QStringLiteral("https://%1/%2/corretores/fotos/%3/delete").arg(web.hostAplicacao, conta).arg(corretorId),
                  corpo.toString(QUrl::FullyEncoded).toUtf8());
    } catch (const std::exception &) {
    }
}

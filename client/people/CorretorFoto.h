#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <functional>

class ClientDataSet;
class TSM;

// Where a cloud agency's broker thumbnails live on the maker's web side (Tavrel.ini, section [Web]):
// the static-content host that serves them ("ConteudoEstatico"), the web-application host that
// makes a missing one and drops a stale one ("Aplicacao"), both reached over HTTPS, and, for hosts
// whose certificate no authority signs, a PEM file ("Certificado").
struct CorretorFotoWeb {
    QString hostEstatico;
    QString hostAplicacao;
    QList<QSslCertificate> confiaveis;

    static CorretorFotoWeb DoIni();
    // "https://<host>/<account>/corretores/fotos/88-88/<id>.jpg".
    static QString Caminho(const QString &host, const QString &conta, qint32 corretorId);
};

// A broker's photo as the broker register keeps it: the JPEG bytes of a real photo, or none (the
// default picture shows and nothing is stored). It is read from the database in local mode and from
// the web side's thumbnail in cloud mode, and written through the server's FotoGravar / FotoRemover
// only when it changed.
class CorretorFoto {
public:
    CorretorFoto(TSM &sm, ClientDataSet &fotos);

    // The picture a broker without photo shows.
    static QImage Padrao(const QSize &tamanho);

    const QByteArray &bytes() const { return m_bytes; }
    bool alterada() const { return m_alterada; }
    QImage imagem(const QSize &tamanho) const;

    // "MySQL": the web thumbnail (asking the web side to make it when missing); otherwise the
    // database's photo. The default picture when there is none or the web side cannot be reached.
    void Obter(qint32 corretorId, const QString &bancoDadosTipo);
    void Padronizar(); // a new broker
    // A picture chosen by the user (already cut or fitted): sent with the next save.
    void Definir(const QByteArray &jpeg);
    // "Remover foto": gone from the database at once.
    void Remover(qint32 corretorId);
    // Inside the broker's save: the changed photo reaches the database, then the web side drops
    // its thumbnail (cloud mode) so the next display is made from the new photo.
    void Gravar(qint32 corretorId);
    void Gravada() { m_alterada = false; }

    CorretorFotoWeb web;
    QString conta;   // the cloud account
    QString login;   // the user's login and REST token identify the drop request
    QString tokenRest;

private:
    void webObter(qint32 corretorId);
    void webRemover(qint32 corretorId);

    TSM &m_sm;
    ClientDataSet &m_fotos;
    QByteArray m_bytes;
    bool m_alterada = false;
};

#pragma once

#include <QImage>
#include <QString>

// The logos of the partner agencies: fetched from the maker's static-content host at
// "/<account>/logotipo.jpg" (when it has none, the web application is asked to make it and the
// static host is asked again), reduced to fit 110 x 56 and kept in a cache folder, one file per
// member, which is used as it is from then on (never fetched again). No error reaches the user: a
// logo that cannot be had is a null picture, leaves no file, and is tried again next time.
class LogotipoCache {
public:
    struct Hosts {
        QString estatico;  // "https://static.example.com"
        QString aplicacao; // the web application that makes a missing logo
    };
    static constexpr int Largura = 110;
    static constexpr int Altura = 56;

    LogotipoCache(QString pasta, Hosts hosts);
    // The hosts of [Tavrel] ConteudoEstatico and AplicacaoWeb (HTTPS addresses of the maker's site
    // by default) and the user's cache folder.
    static LogotipoCache DoIni(const QString &arquivoIni);

    QString Arquivo(qint32 ParceiroId) const;
    QImage GetLogoTipo(qint32 ParceiroId, const QString &Conta);
    // Into the cache file, as received; true when something was received.
    bool LogotipoBaixar(qint32 ParceiroId, const QString &Conta);

private:
    bool estaticoBaixar(const QString &caminho, const QString &arquivo) const;

    QString m_pasta;
    Hosts m_hosts;
};

#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// A small client of the public postal-code service ([Cep] Servico of Tavrel.ini: its host, reached
// over HTTPS): the street split into its type and name, the neighbourhood, the city and the state.
class TCep {
public:
    explicit TCep(QString servico = {}, QList<QSslCertificate> confiaveis = {});
    // The service of the program's Tavrel.ini: [Cep] Servico (its host) and, for a service whose
    // certificate no authority signs, [Cep] Certificado (a PEM file beside the INI file).
    static TCep DoIni();

    QString TipoEndereco;
    QString Endereco;
    QString Bairro;
    QString Cidade;
    QString Uf;

    // True when the service answered. Only a CEP of exactly 8 digits (a "-" allowed) is sent.
    bool GetCep(const QString &Cep);

    // The street types in search order.
    static const QStringList &TiposEndereco();
    // The first type (list order) standing as a whole word in the street, and the street without it;
    // no type: an empty type and the whole street.
    static QPair<QString, QString> Separar(const QString &logradouro);

private:
    QString m_servico;
    QList<QSslCertificate> m_confiaveis;
};

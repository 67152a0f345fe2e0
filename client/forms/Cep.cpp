/*
 * Looks a postal code up at a web service over HTTPS and leaves the address parts in TCep's own
 * members. DoIni builds the object from the program's ini file; GetCep checks the code, fetches
 * and parses the JSON reply, and has Separar split the street type from its name using
 * TiposEndereco. The members are written only after the reply has been checked, so after a false
 * result they still hold the previous address.
 */
#include "client/forms/Cep.h"

#include "client/shell/HttpCliente.h"
#include "platform/core/IniFile.h"
#include "server/shared/ArquivoIni.h"

#include <QDir>
#include <QFileInfo>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

TCep::TCep(QString servico, QList<QSslCertificate> confiaveis)
    : m_servico(std::move(servico)), m_confiaveis(std::move(confiaveis))
{
}

TCep TCep::DoIni()
{
    const QString arquivo = ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
    const IniFile ini = IniFile::load(arquivo);
    const QString certificado = ini.value(QStringLiteral("Cep"), QStringLiteral("Certificado"));
    QList<QSslCertificate> confiaveis;
    // A relative certificate name is resolved against the ini file's folder, not the working
    // directory; an absolute one is used as it stands.
    if (!certificado.isEmpty())
        confiaveis = QSslCertificate::fromPath(QFileInfo(arquivo).absoluteDir().absoluteFilePath(certificado), QSsl::Pem);
    return TCep(ini.value(QStringLiteral("Cep"), QStringLiteral("Servico")), confiaveis);
}

const QStringList &TCep::TiposEndereco()
{
    // Order matters: Separar returns the first entry that matches, so "Travessa Campo Alegre"
    // gives Travessa because it stands before Campo here.
    static const QStringList tipos = {
        QStringLiteral("Rua"), QStringLiteral("Avenida"), QStringLiteral("Quadra"), QStringLiteral("Alameda"),
        QStringLiteral("Estrada"), QStringLiteral("Largo"), QStringLiteral("Chácara"), QStringLiteral("Viela"),
        QStringLiteral("Travessa"), QStringLiteral("Ladeira"), QStringLiteral("Outros"), QStringLiteral("Aeroporto"),
        QStringLiteral("Área"), QStringLiteral("Campo"), QStringLiteral("Colônia"), QStringLiteral("Condomínio"),
        QStringLiteral("Conjunto"), QStringLiteral("Distrito"), QStringLiteral("Esplanada"), QStringLiteral("Estação"),
        QStringLiteral("Favela"), QStringLiteral("Fazenda"), QStringLiteral("Feira"), QStringLiteral("Jardim"),
        QStringLiteral("Lago"), QStringLiteral("Lagoa"), QStringLiteral("Loteamento"), QStringLiteral("Morro"),
        QStringLiteral("Núcleo"), QStringLiteral("Parque"), QStringLiteral("Passarela"), QStringLiteral("Pátio"),
        QStringLiteral("Praça"), QStringLiteral("Recanto"), QStringLiteral("Residencial"), QStringLiteral("Rodovia"),
        QStringLiteral("Setor"), QStringLiteral("Sítio"), QStringLiteral("Trecho"), QStringLiteral("Trevo"),
        QStringLiteral("Vale"), QStringLiteral("Vereda"), QStringLiteral("Via"), QStringLiteral("Viaduto"),
        QStringLiteral("Vila"),
    };
    return tipos;
}

QPair<QString, QString> TCep::Separar(const QString &logradouro)
{
    for (const QString &tipo : TiposEndereco()) {
        // A whole word: "Rua" is not the start of "Ruanda", "Via" not the end of "Avia".
        const QRegularExpression palavra(QStringLiteral("(^|\\s)") + QRegularExpression::escape(tipo) + QStringLiteral("(\\s|$)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch achado = palavra.match(logradouro);
        if (!achado.hasMatch())
            continue;
        QString resto = logradouro;
        // Group 1 is the blank before the word, if there is one, and group 2 the blank after.
        // "Antiga Rua Nova" matches at 6 with both one long, so four characters go from position 7
        // and "Antiga Nova" remains.
        resto.remove(achado.capturedStart(0) + achado.capturedLength(1), tipo.size() + achado.capturedLength(2));
        return {tipo, resto.trimmed()};
    }
    return {QString(), logradouro.trimmed()};
}

bool TCep::GetCep(const QString &Cep)
{
    QString cep = Cep.trimmed();
    cep.remove(QLatin1Char('-'));
    static const QRegularExpression oitoDigitos(QStringLiteral("^[0-9]{8}$"));
    // "12345-678" has become "12345678" by now and passes; anything but eight digits, or an empty
    // service name, returns before a request is made.
    if (!oitoDigitos.match(cep).hasMatch() || m_servico.isEmpty())
        return false;
    try {
        HttpCliente http(m_confiaveis);
        http.tempoLimiteDefinir(15000);
        const QString resposta = http.get(QStringLiteral("https://") + m_servico + QStringLiteral("/ws/") + cep + QStringLiteral("/json/"));
        const QJsonDocument documento = QJsonDocument::fromJson(resposta.toUtf8());
        if (!documento.isObject())
            return false;
        const QJsonObject o = documento.object();
        // A reply can be valid JSON without being an address, so a missing key counts as not
        // found.
        for (const char *par : {"logradouro", "bairro", "localidade", "uf"})
            if (!o.contains(QLatin1String(par)))
                return false;
        const auto [tipo, rua] = Separar(o.value(QLatin1String("logradouro")).toString());
        TipoEndereco = tipo;
        Endereco = rua;
        Bairro = o.value(QLatin1String("bairro")).toString();
        QString cidade = o.value(QLatin1String("localidade")).toString();
        // Cuts the name at the first parenthesis: "Cidade (Distrito)" becomes "Cidade".
        if (const qsizetype parentese = cidade.indexOf(QLatin1Char('(')); parentese >= 0)
            cidade = cidade.left(parentese).trimmed();
        Cidade = cidade;
        Uf = o.value(QLatin1String("uf")).toString();
        return true;
    } catch (...) {
        // No answer, an error status, a refused certificate: the lookup simply found nothing.
        return false;
    }
}

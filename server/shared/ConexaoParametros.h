#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>

// The database connection parameters the two programs exchange as JSON text, in the object
// format {"type": "ModuloConfiguracao.TConexaoParametros", "id": 1, "fields": {...}} with the
// eight fields below as strings, in this order. Texts keep every character (UTF-8); a backslash
// is escaped as JSON escapes it, so "C:\dados\b.fdb" reads back unchanged.
struct TConexaoParametros {
    QString BancoDados;            // "MySQL" or "Firebird"
    QString DriverName;
    QString ConnectionName;
    QString LoadParamsFromIniFile;
    QString DataBase;
    QString User_Name;
    QString HostName;
    QString Password;

    // The parameters of a cloud account's MySQL database.
    static TConexaoParametros MySql(const QString &dataBase, const QString &hostName, const QString &usuario,
                                    const QString &senha);
    // The parameters of a Firebird profile (HostName stays empty: the server is in DataBase).
    static TConexaoParametros Firebird(const QString &localizacao, const QString &usuario, const QString &senha);

    QString Json() const;
    // Takes the fields by name; a text that is not this object raises AppError
    // "Parâmetros de conexão inválidos: ...".
    static TConexaoParametros LerJson(const QString &texto);

    // Where our connection layer goes: the kind from BancoDados; for MySQL HostName may carry
    // a port as "host:port".
    ConnectionSettings Configuracao() const;

    bool operator==(const TConexaoParametros &) const = default;
};

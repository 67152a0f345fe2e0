#pragma once

#include "platform/packet/DataPacket.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

// The agency's users on a real server, on both databases: MARIA (1), JOSE (2) and ANA (3), each
// with the password "segredo1"; MARIA logs in, and her pollers open REST sessions with her token.
class UsuariosTeste : public ::testing::TestWithParam<DatabaseKind> {
protected:
    static inline const QString Senha = QStringLiteral("segredo1");
    static inline const QString OutroUsuario = QStringLiteral("Esta sessão não pode agir por outro usuário.");

    void SetUp() override
    {
        SKIP_WITHOUT_MYSQL(GetParam());
        servidor = std::make_unique<ServidorAgenciaTeste>(GetParam());
        const std::pair<const char *, const char *> usuarios[] = {{"MARIA", "Maria Souza"}, {"JOSE", "José Lima"}, {"ANA", "Ana Prado"}};
        qint32 id = 0;
        for (const auto &[login, nome] : usuarios) {
            UsuarioTesteCriar(banco(), ++id, QString::fromUtf8(login), Senha);
            banco().execute(QStringLiteral("UPDATE usuarios SET nome = :nome WHERE id = :id"),
                            {{QStringLiteral("nome"), QString::fromUtf8(nome)}, {QStringLiteral("id"), id}});
        }
    }
    void TearDown() override { servidor.reset(); }

    Connection &banco() { return servidor->banco(); }
    bool mysql() const { return GetParam() == DatabaseKind::MySQL; }
    ServidorAgenciaTeste::Desktop logar(const QString &login = QStringLiteral("MARIA"))
    {
        return servidor->logar(login, Senha);
    }

    // The server's refusal of a TCP call, or "(aceita)".
    static QString recusa(const std::function<void()> &chamada)
    {
        try {
            chamada();
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return QStringLiteral("(aceita)");
    }

    // A poller's call: the first value of "result", or the error's text prefixed "erro: ".
    static nlohmann::json rest(HttpTestClient &cliente, const QString &classeMetodo, const QByteArray &parametros)
    {
        const HttpTestClient::Reply r = ServidorAgenciaTeste::postar(cliente, classeMetodo, parametros);
        const nlohmann::json corpo = nlohmann::json::parse(r.body.toStdString());
        if (r.status != 200)
            return "erro: " + corpo.value("error", std::string());
        return corpo.at("result").empty() ? nlohmann::json() : corpo.at("result").at(0);
    }
    static DataPacket tabela(const nlohmann::json &resultado)
    {
        return DataPacket::fromJson(nlohmann::ordered_json::parse(resultado.dump()));
    }
    static QString erro(const QString &mensagem) { return QStringLiteral("erro: ") + mensagem; }
    static QString texto(const nlohmann::json &v) { return QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump()); }

    qint64 contar(const QString &sql, const QVariantMap &parametros = {})
    {
        Reader r = banco().query(sql, parametros);
        r.next();
        return r.value(0).toLongLong();
    }

    std::unique_ptr<ServidorAgenciaTeste> servidor;
};

// The values of one column of a packet, as text (a time as "hh:mm:ss", as the desktop shows it).
inline QStringList coluna(const DataPacket &p, const QString &nome)
{
    QStringList valores;
    const int i = p.fieldIndex(nome);
    for (const QVariantList &linha : p.rows) {
        const QVariant v = i < 0 ? QVariant(QStringLiteral("(sem coluna)")) : linha.at(i);
        valores.append(v.metaType().id() == QMetaType::QTime ? v.toTime().toString(QStringLiteral("HH:mm:ss")) : v.toString());
    }
    return valores;
}

#define TAVREL_NOS_DOIS_BANCOS(Teste)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Bancos, Teste, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), \
                             [](const auto &info) { return databaseKindName(info.param).toStdString(); })

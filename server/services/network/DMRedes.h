#pragma once

#include "server/core/ServerModule.h"

#include <QHash>

// Data module of the partner network (shared properties, leads, subtypes, profiles): bound to the
// session's network connection, which TServidorRedes points at a network. Read-only: applies and
// statements are refused. A client's command text must be one of the network statements with a
// condition the server checks (RedeCondicao), and the rows come without what their member withholds.
const CatalogoProviders &CatalogoTDMRedes();

class TDMRedes : public ServerModule {
public:
    TDMRedes() : ServerModule(QStringLiteral("TDMRedes"), CatalogoTDMRedes(), Conexao::Rede) {}

    QByteArray providerRequestEncoded(const QString &provider, const QString &operation, const QCborMap &request) override;

private:
    QHash<QString, QString> m_dados; // by provider: the kind of data its last open delivers
};

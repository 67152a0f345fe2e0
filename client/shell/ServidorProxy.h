#pragma once

#include "client/shell/ProxyBase.h"

// One typed proxy per server class the client calls, named after the class with "Client", with one
// member per method of the proxy table (ProxyTabela.inc): `sm.Utils().ObterId(QStringLiteral("x"))`.
// TSM creates each on first use and hands every caller the same one.

#define PROXY_CLASSE(Servidor, Propriedade)                                                                            \
    class Servidor##Client : public ProxyBase {                                                                        \
    public:                                                                                                            \
        explicit Servidor##Client(RemoteConnection &conexao) : ProxyBase(conexao, QStringLiteral(#Servidor)) {}
#define PROXY_METODO(Resultado, Nome, ...) MetodoRemoto<Resultado(__VA_ARGS__)> Nome{*this, #Nome};
#define PROXY_FIM                                                                                                      \
    }                                                                                                                  \
    ;
#include "client/shell/ProxyTabela.inc"
#undef PROXY_CLASSE
#undef PROXY_METODO
#undef PROXY_FIM

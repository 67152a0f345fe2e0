#pragma once

#include "tests/server/services/ServicoTeste.h"
#include "tests/support/LinhasFinanceiras.h"

// The areas' server fixture with the finance rows a test builds on, in its agency database.
class ServidorFinanceiroTeste : public ServicoTeste {
protected:
    void contaCorrenteCriar(qint32 id, const QVariantMap &campos = {}) { ::contaCorrenteCriar(banco(), id, campos); }
    void documentoCriar(const QString &tabela, qint32 id, const QVariantMap &campos = {})
    {
        ::documentoCriar(banco(), tabela, id, campos);
    }
    void parcelaCriar(const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos = {})
    {
        ::parcelaCriar(banco(), tabelaDetalhe, id, documento, campos);
    }
    void lancamentoCriar(qint32 id, qint32 conta, const QVariantMap &campos = {}) { ::lancamentoCriar(banco(), id, conta, campos); }
};

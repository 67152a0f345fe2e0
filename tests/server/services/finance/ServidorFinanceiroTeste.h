#pragma once

#include "tests/server/services/ServicoTeste.h"

// The areas' server fixture with the finance rows a test builds on: each with the columns its table
// requires filled in; campos add or replace.
class ServidorFinanceiroTeste : public ServicoTeste {
protected:
    void contaCorrenteCriar(qint32 id, const QVariantMap &campos = {});
    void documentoCriar(const QString &tabela, qint32 id, const QVariantMap &campos = {});
    void parcelaCriar(const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos = {});
    void lancamentoCriar(qint32 id, qint32 conta, const QVariantMap &campos = {});
};

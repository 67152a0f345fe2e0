/*
 * Prepares the data sets of a finance form for a person chosen in the register. The origin text
 * selects a row of data set names for CadastroRetornar, and CadastroRetornoOperacao maps the same
 * two texts to form operations, so a new origin has to be added in both places.
 */
#include "client/people/CadastroRetorno.h"

#include "client/shell/ModuloDados.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

struct Destino {
    const char *documento, *parcelas, *pessoas;
};

// Static storage keeps the returned pointer valid after the call; null marks an unknown origin.
const Destino *destinoDe(const QString &origem)
{
    static const Destino pagar{"cdsCtaPagar", "cdsCtaPagarDet", "cdsCadCtaPagar"};
    static const Destino receber{"cdsCtaReceber", "cdsCtaReceberDet", "cdsCadCtaReceber"};
    if (origem == QLatin1String("ContasPagar"))
        return &pagar;
    if (origem == QLatin1String("ContasReceber"))
        return &receber;
    return nullptr;
}

} // namespace

QString CadastroRetornoOperacao(const QString &origem)
{
    if (origem == QLatin1String("ContasPagar"))
        return QStringLiteral("TfrmContaPagar.CadastroRetornar");
    if (origem == QLatin1String("ContasReceber"))
        return QStringLiteral("TfrmContaReceber.CadastroRetornar");
    return {};
}

bool CadastroRetornar(ModuloDados &dmf, const QString &origem, const QString &chaveFinanceiro, qint32 pessoaId)
{
    const Destino *destino = destinoDe(origem);
    // The tests come before the first data set is fetched, so a refusal leaves the forms as they
    // were.
    if (!destino || chaveFinanceiro.isEmpty() || pessoaId <= 0)
        return false;
    ClientDataSet &documento = dmf.dataSet(QString::fromLatin1(destino->documento));
    ClientDataSet &pessoas = dmf.dataSet(QString::fromLatin1(destino->pessoas));
    documento.close();
    dmf.dataSet(QString::fromLatin1(destino->parcelas)).close();
    if (pessoas.isActive())
        pessoas.refresh();
    else
        pessoas.open();
    // The list is reread before the search, so that a person saved since it was loaded can be
    // found.
    pessoas.locate(chaveFinanceiro, {pessoaId});
    documento.open();
    documento.insert();
    return true;
}

#include "client/finance/IndicesReajuste.h"

#include "client/finance/IndiceReajusteAcumulado.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

void TIndiceReajuste::taxasAbrir(const QVariant &indice)
{
    m_taxas.close();
    m_taxas.setParam(QStringLiteral("INDICEREAJUSTE_ID"), indice.toInt());
    m_taxas.open();
}

double TIndiceReajuste::IndiceReajusteAcumuladoCalcular(const ClientDataSet &contrato, bool PriceAposAtivo, QDate Data)
{
    if (PriceAposAtivo) {
        const QDate priceApos = contrato.value(QStringLiteral("PRICEAPOS")).toDate();
        if (priceApos.isValid() && priceApos.day() >= contrato.value(QStringLiteral("DIAPUBLICACAO")).toInt())
            Data = Dates::addMonths(Data, 1);
    }
    if (Clock::today() < QDate(Data.year(), Data.month(), 1))
        return 0;
    const bool temReajusteApos = contrato.fieldIndex(QStringLiteral("REAJUSTEAPOS")) >= 0;
    taxasAbrir(contrato.value(QStringLiteral("INDICEREAJUSTE_ID")));
    const IndiceReajusteAcumulado::Acumulado acumulado = IndiceReajusteAcumulado::deAnos(m_taxas).IndiceReajusteAcumuladoCalcular(
        Data, temReajusteApos ? std::optional<int>(contrato.value(QStringLiteral("REAJUSTEAPOS")).toInt()) : std::nullopt, Clock::today());
    if (!acumulado.faltando.isEmpty()) {
        MensagemInformacao(QStringLiteral("Atenção! É necessário cadastrar o(s) índice(s) do(s) mês(es) abaixo:\r\n\r\n")
                           + acumulado.faltando.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                           + QStringLiteral("\r\nPor favor, efetue o cadastro para reajustar este contrato."));
        throw SilentAbort();
    }
    return acumulado.percentual;
}

double TIndiceReajuste::AtualizacaoMonetariaFatorCalcular(const ClientDataSet &contrato, const QDate &Data)
{
    taxasAbrir(contrato.value(QStringLiteral("INDICEREAJUSTE_ID")));
    const std::optional<double> p =
        IndiceReajusteAcumulado::deAnos(m_taxas).AtualizacaoMonetariaFatorCalcular(Data, Clock::today(), [&contrato] {
            return MensagemSimNao(QStringLiteral("Atenção! Não foi possível calcular atualização monetária para o contrato ")
                                      + contrato.value(QStringLiteral("CONTRATONUMERO")).toString() + QStringLiteral(".")
                                      + QStringLiteral("\r\nExistem índices de reajuste que não foram cadastrados.")
                                      + QStringLiteral("\r\nDeseja continuar?"),
                                  PromptIcon::Information, PromptButton::No)
                   == PromptButton::Yes;
        });
    if (!p)
        throw SilentAbort();
    return *p;
}

/*
 * Gives the finance code its common helpers: reading amounts from server text and data set cells,
 * asking the screen's permission gate, logging and looking up settings. The gate, the log and the
 * settings row are optional, and the helpers carry on without them. An amount that cannot be read
 * raises an AppError instead of passing as zero.
 */
#include "client/finance/Financeiro.h"

#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"

#include <QVariantMap>

Currency TFinanceiro::ValorServidor(const QString &texto)
{
    return ValorServidorLer(texto);
}

Currency ValorServidorLer(const QString &texto)
{
    const std::optional<Currency> valor = Currency::fromBrText(texto.trimmed());
    if (!valor)
        throw AppError(QStringLiteral("O servidor respondeu um valor inválido: \"%1\".").arg(texto));
    return *valor;
}

bool TFinanceiro::Permitido(const QString &ocorrencia, bool exigir) const
{
    const bool permitido = !VerificaPermissao || VerificaPermissao(ocorrencia);
    // The exception unwinds the caller, so code after a plain Permitido call runs only when the
    // action is allowed.
    if (!permitido && exigir)
        throw SilentAbort();
    return permitido;
}

void TFinanceiro::Registrar(const QString &ocorrencia) const
{
    if (LogUsuario)
        LogUsuario(ocorrencia);
}

QString TFinanceiro::Configuracao(const QString &campo) const
{
    if (!DataSetConfiguracoes || !DataSetConfiguracoes->isActive() || DataSetConfiguracoes->isEmpty())
        return {};
    return DataSetConfiguracoes->value(campo).toString();
}

Currency CampoValor(const ClientDataSet &dataSet, const QString &campo)
{
    const QVariant v = dataSet.value(campo);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // Text cells are read in invariant form, "1234.5", unlike the pt_BR "1234,5" that
    // ValorServidorLer expects.
    if (v.metaType().id() == QMetaType::QString) {
        if (const std::optional<Currency> c = Currency::fromInvariantText(v.toString()))
            return *c;
        throw AppError(QStringLiteral("Valor inválido no campo %1: \"%2\".").arg(campo, v.toString()));
    }
    if (const std::optional<Currency> c = Currency::fromDouble(v.toDouble()))
        return *c;
    throw AppError(QStringLiteral("Valor inválido no campo %1.").arg(campo));
}

QString ValorExibir(Currency valor)
{
    return valor.toBrText(2, true);
}

QString PessoaChaveCampo(const ClientDataSet &dataSet)
{
    QVariantMap chaves;
    // Only key columns the data set really has are collected; a closed or empty set contributes
    // none.
    if (dataSet.isActive() && !dataSet.isEmpty()) {
        for (const QString &tabela : CadastroTabelas()) {
            const QString chave = ChaveEstrangeiraNome(tabela);
            if (dataSet.fieldIndex(chave) >= 0)
                chaves.insert(chave, dataSet.value(chave));
        }
    }
    return ChaveEstrangeiraNome(CadastroTabelaObter(chaves));
}

#pragma once

#include "tests/server/services/ServicoTeste.h"

// The areas' server with what a slip job reads: slip configurations, an owner, a tenant, rentals
// with their property and owner shares, and the receivables of a rental month.
class BoletoTeste : public ServicoTeste {
protected:
    void SetUp() override;
    // Tenant 1's person columns (name, CPF, address): the payer of the fixtures' slips and receipts.
    static QVariantMap Carla();

    void configuracaoCriar(qint32 id, const QString &banco, const QString &carteira, const QVariantMap &campos = {});
    // A rental of property `imovel` (created here) let to tenant 1, owned by owner 1 (and owner 2
    // with a second share when `partilhas` is 2).
    void locacaoCriar(qint32 id, qint32 imovel, const QVariantMap &campos = {}, int partilhas = 1);
    // One receivable of the rental with one instalment (ids equal), of the rent or of an event.
    void recebivelCriar(qint32 id, qint32 locacao, qint32 parcela, const QDate &vencimento, const QString &valor,
                        const QString &tipoReceita = QStringLiteral("LOCACAO"), const QVariant &evento = {},
                        const QVariantMap &campos = {});

    QString sessaoNome();
    // A document job of the class whose method prefix is `classe` ("TServidorRelatorioRecibo."):
    // prepared with the parameters as JSON, started with Processar's arguments, waited for (a minute
    // at most); the final status.
    qint32 trabalhoPreparar(const QString &classe, const QVariantMap &parametros);
    template <class... Argumentos>
    QString trabalhoExecutar(const QString &classe, const QVariantMap &parametros, const Argumentos &...processar)
    {
        trabalhoPreparar(classe, parametros);
        chamar(classe + QStringLiteral("Processar"), processar...);
        return trabalhoAguardar(classe);
    }
    QString trabalhoAguardar(const QString &classe);
    // Prepares, starts and waits for the job; the final status.
    qint32 preparar(const QVariantMap &parametros);
    QString executar(const QVariantMap &parametros, const QString &vencimento = {});
    static QString json(const QVariantMap &parametros);
    QVariant coluna(const QString &coluna, qint32 parcela);
};

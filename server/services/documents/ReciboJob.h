#pragma once

#include "platform/core/Currency.h"
#include "server/core/DMDR.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ReciboLeitura.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class Connection;

// One receipt job's work on its own connection: from what the job has read (`leitura`), one row
// of table "recibos" per selected instalment.
class ReciboJob {
public:
    ReciboJob(Connection &conexao, const QString &sessao, ReciboLeitura leitura);
    ~ReciboJob();

    // The columns of a receipt, in the order of Recibo's values.
    static const QStringList Colunas;
    // The receipt of one selected instalment, its values in the order of Colunas (null ones are
    // left to the table).
    QVariantList Recibo(const LinhaConsulta &row);

private:
    LinhaConsulta Proprietario(qint64 id);
    void LinhasLocacao(const LinhaConsulta &row, const QString &n, const LinhaConsulta &locacao);
    void LinhasVenda(const LinhaConsulta &row, const QString &n, const LinhaConsulta &venda);
    QString Assinatura(const QVariant &proprietarioId);
    QString AssinaturaMontar(const QVariant &proprietarioId);
    QString RecebimentoData(const LinhaConsulta &row);
    QString ValorExtenso(const Currency &valor);
    QString Configuracao(const char *nome) const;

    struct Nomes;

    Connection &c;
    QString sessao;
    std::unique_ptr<Nomes> col;
    TDMR dmr;
    ReciboLeitura lido;
    QString proprietarioSql;
    QString empresaEndereco;
    QHash<qint64, LinhaConsulta> proprietarios;
    // The texts the receipts repeat, made once per job: the signature by owner id (the key below
    // for none), the date received written out by date, the amount in words by amount.
    static constexpr qint64 SemProprietario = -1;
    QHash<qint64, QString> assinaturas;
    QHash<QDate, QString> datasExtenso;
    QHash<qint64, QString> valoresExtenso;

    // The receipt being composed.
    QStringList descricao, valores;
    Currency total;
};

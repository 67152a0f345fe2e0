#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/LinhasEmPartes.h"
#include "server/services/documents/ReciboLeitura.h"
#include "server/services/documents/TextosLembrados.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The receipts of the selected instalments (`selecao`, the rows of the selection's statement),
// handed to `saida` in parts of `porParte` in the selection's order, each part as soon as it and
// those before it are made, so that the writing begins with the first. They are composed on
// `threads` threads side by side (this one among them), each taking the next part not yet taken;
// `feito` is told how many are done after each one, counting up. A failure stops the other threads
// and is thrown here once they have ended; `saida` is concluded only on success.
void ReciboJobCompor(const QString &sessao, const ReciboLeitura &lido, const LinhasConsulta &selecao, std::size_t threads,
                     std::size_t porParte, const std::function<void(int)> &feito, LinhasEmPartes &saida);

// The composing of a job's receipts from what the job has read (`lido`, which must outlive it): one
// row of table "recibos" per selected instalment. Each thread that composes has one of its own.
class ReciboJob {
public:
    ReciboJob(const QString &sessao, const ReciboLeitura &lido);
    ~ReciboJob();

    // The columns of a receipt, in the order of Recibo's values.
    static const QStringList Colunas;
    // The receipt of one selected instalment, its values in the order of Colunas (null ones are
    // left to the table).
    QVariantList Recibo(const LinhaConsulta &row);

private:
    void LinhasLocacao(const LinhaConsulta &row, const QString &n, const LinhaConsulta &locacao);
    void LinhasVenda(const LinhaConsulta &row, const QString &n, const LinhaConsulta &venda);
    QString Assinatura(const QVariant &proprietarioId);
    QString AssinaturaMontar(const QVariant &proprietarioId);
    QString RecebimentoData(const LinhaConsulta &row);
    QString ValorExtenso(const Currency &valor);
    QString Configuracao(const char *nome) const;
    // The column's date as dd/MM/yyyy.
    QString Data(const LinhaConsulta &linha, const LinhaConsulta::Coluna &coluna);

    struct Nomes;

    QString sessao;
    std::unique_ptr<Nomes> col;
    const ReciboLeitura &lido;
    QString empresaEndereco;
    // The settings each receipt asks for, read once: the rent line without its number, the
    // contract's dates in the summary, the date received left blank, the agency's city.
    bool aluguelSemNumero = false, comDataContrato = false, dataEmBranco = false;
    QString empresaCidade;
    // The day the receipts are composed: the date of those not received, asked of the clock once.
    const QDate hoje;
    // The texts the receipts repeat, made once per job: the signature by owner id (the key below
    // for none), the date received written out by date, the amount in words by amount, dates and
    // amounts as figures.
    static constexpr qint64 SemProprietario = -1;
    QHash<qint64, QString> assinaturas;
    QHash<QDate, QString> datasExtenso;
    QHash<qint64, QString> valoresExtenso;
    TextosLembrados textos;

    // The receipt being composed.
    QStringList descricao, valores;
    Currency total;
};

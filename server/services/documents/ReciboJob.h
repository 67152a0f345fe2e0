#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"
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
// each in its place in the selection's order, composed in `partes` parts side by side (a part of
// each in turn, one part alone with 1); `feito` is told how many are done after each one, counting
// up in order. A part's failure fails the whole, the other parts ended first.
std::vector<QVariantList> ReciboJobCompor(const QString &sessao, const ReciboLeitura &lido, const LinhasConsulta &selecao,
                                          std::size_t partes, const std::function<void(int)> &feito);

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

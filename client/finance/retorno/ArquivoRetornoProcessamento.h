#pragma once

#include "client/finance/retorno/ArquivoRetornoRegras.h"
#include "slips/cbCobranca.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>
#include <functional>

class ArquivoRetornoHospede;
class ClientDataSet;
class ModulosCliente;
class TSM;

// Applies a bank return file to the open-receivables window: every title is looked for among the
// listed instalments by its slip number, the paid ones whose money matches are marked as received
// (date, account, charges), and all of them are settled at the end in one transaction. Two lists
// tell the outcome title by title (DMR's qryArqRetornoBaixadoMemoria and qryArqRetornoRecusadoMemoria)
// and a third the refused titles as the bank wrote them (Detalhes).
//
// Nothing is written before that transaction: a late payment's removal of the rent's punctuality
// bonus waits in a queue beside the row's marks and runs, inside the settling transaction, just
// before the row's amount is computed; the process-only mode leaves marks and queue for the
// window's "Gravar", and a reload of the list drops both.
class ArquivoRetornoProcessamento {
public:
    struct Opcoes {
        bool naoBaixar = false;  // mark only; the window's "Gravar" settles later
        bool tolerancia = false; // other charges than the row's are let through
        QVariant contaId;        // the account the money is received into
    };
    struct Resultado {
        int encontrados = 0, baixados = 0, recusados = 0;
        bool cancelado = false;
        bool gravado = false; // the settlement was written (what comes after it may still fail)
    };
    struct Detalhe {
        QString nossoNumero, ocorrencia, ocorrenciaData, vencimentoData, creditoData;
        QString documentoValor, descontoValor, multaJurosValor, despesaCobranca;
    };

    ArquivoRetornoProcessamento(TSM &sm, ModulosCliente &modulos, ArquivoRetornoHospede &hospede);
    ~ArquivoRetornoProcessamento();
    ArquivoRetornoProcessamento(const ArquivoRetornoProcessamento &) = delete;
    ArquivoRetornoProcessamento &operator=(const ArquivoRetornoProcessamento &) = delete;

    // Reads the file through the slip engine (its messages for a missing or foreign file).
    void Ler(const QString &arquivo);
    const TcbCobranca &Cobranca() const { return m_cobranca; }
    // The account (ID in contas) whose number is the file's assignor account, digits compared
    // without leading zeros; invalid when none or when the file has no title.
    QVariant ContaDoArquivo(const ClientDataSet &contas) const;

    // Handles every title in file order and, unless naoBaixar, settles the marked rows. progresso
    // is told the title's index before each title; answering false cancels the run before any
    // settlement (the run's marks are dropped, the user's kept).
    Resultado Processar(const Opcoes &opcoes, const std::function<bool(int indice)> &progresso = {});
    // The last run as far as it went, also when it ended in an error.
    const Resultado &Ultimo() const { return m_resultado; }

    const QList<Detalhe> &Detalhes() const { return m_detalhes; }

private:
    struct Fila {
        qint32 locacao = 0, parcela = 0;
        QDate pagamento; // the receipt date it was queued for: a reloaded row has none
    };
    void titulo(const TcbTitulo &t, const Opcoes &opcoes, Resultado &r);
    QList<int> linhasDoNumero(const TcbTitulo &t, const QString &banco, const QString &numero);
    void encontrado(const TcbTitulo &t, const QString &numero, const Opcoes &opcoes, Resultado &r);
    void naoEncontrado(const TcbTitulo &t, const QString &numero, Resultado &r);
    void recusar(const TcbTitulo &t, const QString &numero, const QString &ocorrencia, Currency valorParcela, bool linha);
    void baixadoListar(const TcbTitulo &t, const QString &numero, const QString &ocorrencia, Currency valorParcela,
                       Currency aReceber, bool linha);
    void detalheAcrescentar(const TcbTitulo &t);
    void periodoAlargar();
    // The listed rows by the keys a slip number can find them under (Chaves).
    void indiceMontar();
    void listasEsvaziar();
    // The settlement's step for the current ticked row, inside its transaction: its queued bonus removal.
    void filaExecutar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    ArquivoRetornoHospede &m_hospede;
    TcbCobranca m_cobranca;
    QList<Detalhe> m_detalhes;
    Resultado m_resultado;
    QHash<qint64, Fila> m_fila; // by instalment id
    QSet<qint64> m_marcadas;    // rows this run ticked
    QHash<QString, QList<int>> m_indice; // key -> row numbers of the list
    std::function<void()> m_pendenciasOriginal; // the window's own, if any
};

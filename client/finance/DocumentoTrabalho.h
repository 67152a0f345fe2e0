#pragma once

#include <QDate>
#include <QString>
#include <algorithm>
#include <functional>

class ClientDataSet;
class RemoteConnection;

// What a form shows while a document job of the server runs: the form out of use and the progress
// of the documents written ("N de M"), then the form back in use.
class DocumentoTrabalhoVisao {
public:
    virtual ~DocumentoTrabalhoVisao() = default;
    virtual void TrabalhoIniciar() = 0;
    virtual void TrabalhoMaximo(int maximo) = 0;
    virtual void TrabalhoProgresso(int posicao) = 0;
    virtual void TrabalhoTerminar() = 0;
    // Whether the user asked the job to stop ("Cancelar").
    virtual bool TrabalhoCancelado() const { return false; }
};

// The client of the server's document jobs (receipts, owner payout statements; bank slips and the
// yearly declaration rows extend it): the job's filter as JSON text with every member a string,
// the run (prepare, start under the session's name, wait, the rows read back by that name) and its
// error message.
//
// The wait polls the job's counter and status on a timer (IntervaloProximo): the event loop runs
// meanwhile, so the window stays responsive, and the server is not asked in a busy loop. It ends on
// "Concluido", on a status holding "Erro:" (shown once, with the kind's opening) or on a failed call.
// "Cancelar" in the view asks the server's job to stop at its next document; the wait lasts until it
// has (a job cancelled writes no rows, and the next run starts at once), and shows no error.
class DocumentoTrabalho {
public:
    enum class Tipo { Boleto, Recibo, Repasse, Dimob };
    static constexpr int IntervaloMinimoMs = 20, IntervaloMs = 250;

    // The wait before the next look at a running job, after a look that took `duracaoMs`: at most
    // IntervaloMs, so that a long job's progress moves on screen; otherwise three times the look,
    // so that over a slow link the window keeps most of its time for the user; and no less than
    // IntervaloMinimoMs: a job of one slip or one month ends in a fraction of a second, and a look
    // that costs little sees its end when it comes rather than up to IntervaloMs later.
    static constexpr int IntervaloProximo(qint64 duracaoMs)
    {
        return int(std::clamp<qint64>(3 * duracaoMs, IntervaloMinimoMs, IntervaloMs));
    }

    // `conta`: the cloud account the filters name ("Conta"), empty in local mode.
    DocumentoTrabalho(RemoteConnection &conexao, Tipo tipo, QString conta);

    // The server class of the kind ("TServidorRelatorioRecibo") and the opening of its error message.
    static QString Classe(Tipo tipo);
    static QString ErroAbertura(Tipo tipo);

    // One run of the job with the filter. With `linhas`, the rows are read back for the session
    // (parameter SESSAO) at the end, also after a job error; a refused preparation starts nothing and
    // reads nothing. The view is started and finished whatever happens.
    // A slip job also takes the new due date of its slips (`vencimento`, dd/mm/yyyy; empty for none).
    void Executar(const QString &filtro, DocumentoTrabalhoVisao &visao, ClientDataSet *linhas = nullptr,
                  const QString &vencimento = QString());

    // The filter of a slip job (`BoletoFiltroMontar`).
    struct BoletoFiltro {
        QDate DataInicial, DataFinal;
        QString ModoRecebimento;     // "CORRESPONDENCIA", "CARTEIRA", "EMAIL" or empty for every mode
        QString TipoAdministracao;   // "Locacao", "Venda" or empty
        bool Carne = false;
        bool BoletoNullIncluir = true;
        qint64 ProprietarioId = 0;   // 0: every owner (the member is left out)
        qint64 TabelaId = 0;         // the instalment, or the receivable of a booklet
        qint64 BoletoConfiguracaoId = 0;
    };
    QString BoletoFiltroMontar(const BoletoFiltro &filtro) const;

    // The filter of a receipt job (`ReciboFiltroMontar`).
    struct ReciboFiltro {
        QDate DataInicial, DataFinal;
        QString TipoData;                // "vencimento" or "datarecto"
        qint64 InquilinoCompradorId = 0; // 0: every payer
        QString TipoAdministracaoNomeId; // "locacao_id", "venda_id" or empty
        qint64 ContaReceberParcelaId = 0;
    };
    QString ReciboFiltroMontar(const ReciboFiltro &filtro) const;

    // The filter of a payout-statement job from the form (`RepasseFiltroMontar`).
    struct RepasseFiltro {
        QString RepasseTipo;
        QString ModoPagamento;
        QDate DataInicial, DataFinal;
        bool Agrupado = false;
        qint64 ProprietarioId = 0;
    };
    QString RepasseFiltroMontar(const RepasseFiltro &filtro) const;

    // The filter of one payout instalment (`RepasseParcelaFiltroMontar`).
    struct RepasseParcelaFiltro {
        QDate DataInicial, DataFinal;
        QString TipoReceita;
        QString AdministracaoTipo; // "Locacao", "Venda" or empty
        qint64 AdministracaoId = 0;
        qint64 ParcelaId = 0;
        qint32 Parcela = 0;
    };
    QString RepasseParcelaFiltroMontar(const RepasseParcelaFiltro &filtro) const;

    // The filter of the yearly declaration's rows (`DimobFiltroMontar`).
    struct DimobFiltro {
        QDate DataInicial, DataFinal;
        qint64 ProprietarioId = 0; // 0: every owner
        bool operator==(const DimobFiltro &) const = default;
    };
    QString DimobFiltroMontar(const DimobFiltro &filtro) const;

    // Dates as the filters write them: dd/mm/yyyy.
    static QString DataTexto(const QDate &data);

protected:
    RemoteConnection &m_conexao;
    Tipo m_tipo;
    QString m_conta;

private:
    void aguardar(DocumentoTrabalhoVisao &visao);
};

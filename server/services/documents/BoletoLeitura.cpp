/*
 * Reads what the slips need ahead of time, with several reads side by side. BoletoLeituraIniciar
 * begins the reads that do not depend on the selection at once, then starts a task that waits for
 * the selected instalments, reads their lines and documents in parts and merges everything into
 * one BoletoLeitura. BoletoSelecionadasDe turns the selection's rows into the id lists that task
 * expects, and the caller collects the result from the returned future.
 */
#include "server/services/documents/BoletoLeitura.h"

#include "platform/data/Connection.h"
#include "server/core/DMDR.h"
#include "server/services/documents/EventosReceber.h"
#include "server/services/documents/LeituraAoLado.h"
#include "server/services/documents/TServidorRelatorio.h"

#include <tuple>
#include <vector>

namespace {

// The runs the instalments' reads take, side by side.
constexpr qsizetype PartesLinhas = 3;
constexpr qsizetype PartesDocumentos = 2;

BoletoConfiguracoes ConfiguracoesLer(Connection &c)
{
    BoletoConfiguracoes cfg;
    const LinhasConsulta parametros = LinhasLer(c, QStringLiteral("SELECT * FROM parametrizacaos ORDER BY id"));
    // Only the row with the lowest id counts. Without a row these four fields keep their defaults,
    // while the settings further down are still read.
    if (!parametros.empty()) {
        const LinhaConsulta &p = parametros.front();
        cfg.NaoExibirNumeroAluguel = p.Texto(QStringLiteral("BOLETONAOEXIBIRNUMEROALUGUEL"));
        cfg.BloquearVencido = p.Texto(QStringLiteral("BOLETOBLOQUEARVENCIDO"));
        // The null flag is kept beside the text so that an option never set can be told from one
        // that holds a value.
        cfg.SiteBloquearVencidoNulo = p.Nulo(QStringLiteral("SITEBOLETOBLOQUEARVENCIDO"));
        cfg.SiteBloquearVencido = p.Texto(QStringLiteral("SITEBOLETOBLOQUEARVENCIDO"));
    }
    cfg.ExibirTarifaBancaria = TServidorRelatorio::ParametroObterValor(c, QStringLiteral("BOLETOEXIBIRTARIFABANCARIA"));
    cfg.NaoExibirDataContrato = TServidorRelatorio::ParametroObterValor(c, QStringLiteral("RECIBONAOEXIBIRDATACONTRATO"));
    cfg.NaoExibirHonorario = TServidorRelatorio::ParametroObterValor(c, QStringLiteral("BOLETONAOEXIBIRHONORARIO"));
    cfg.ExibirNumeroContrato = TServidorRelatorio::ParametroObterValor(c, QStringLiteral("BOLETOEXIBIRNUMEROCONTRATO"));
    cfg.EmpresaCpfCnpj = TServidorRelatorio::ParametroObterValor(c, QStringLiteral("EMPRESACPFCNPJ"));
    return cfg;
}

} // namespace

BoletoSelecionadas BoletoSelecionadasDe(const LinhasConsulta &selecao)
{
    BoletoSelecionadas s;
    // The columns are made once, outside the loop, and serve every row.
    const LinhaConsulta::Coluna parcela(QStringLiteral("CONTARECEBER_PARCELA_ID")), locacao(QStringLiteral("LOCACAO_ID"));
    for (const LinhaConsulta &row : selecao) {
        // Every row adds its instalment, but only one with a rental goes into the second list:
        // rows (10, rental 5) and (11, null) give parcelas 10, 11 and locacaoParcelas 10.
        s.parcelas << row.Inteiro(parcela);
        if (!row.Nulo(locacao))
            s.locacaoParcelas << s.parcelas.last();
    }
    return s;
}

std::future<BoletoLeitura> BoletoLeituraIniciar(Connection &c, std::future<BoletoSelecionadas> selecionadas)
{
    // dmr ends with this function while the reads go on, so the SQL texts are taken from it here
    // and stored in the callbacks.
    TDMR dmr;
    dmr.SQLConectarBancoDados(c);
    // The accounts and contracts (whole tables) on one connection, the payers and the settings on
    // another: neither needs the selection.
    auto contratos = LeituraAoLado(c.settings(), [conta = dmr.SelecaoTexto(QStringLiteral("dspBoletoConfiguracao")),
                                                  locacao = dmr.SelecaoTexto(QStringLiteral("dspBoletoLocacao")),
                                                  venda = dmr.SelecaoTexto(QStringLiteral("dspBoletoVenda"))](Connection &leitura) {
        // The order of accounts, rentals and sales must stay the same as in the std::tie that
        // unpacks this tuple.
        return std::make_tuple(LinhasPorChave(LinhasLer(leitura, conta), QStringLiteral("ID")),
                               LinhasPorChave(LinhasLer(leitura, locacao), QStringLiteral("LOCACAO_ID")),
                               LinhasPorChave(LinhasLer(leitura, venda), QStringLiteral("VENDA_ID")));
    });
    auto pessoas = LeituraAoLado(c.settings(), [pessoasSql = dmr.SelecaoTexto(QStringLiteral("dspGerarBoletoDet"))](Connection &leitura) {
        // Both reads share this connection, and C++ does not fix which argument is evaluated
        // first, so neither may rely on the other having run.
        return std::make_pair(PagadoresUniao(leitura, pessoasSql), ConfiguracoesLer(leitura));
    });
    // Futures can only be moved, hence the moves into the capture; the callback is mutable because
    // it moves them on and calls get() on the selection.
    return std::async(std::launch::async, [parametros = c.settings(), contratos = std::move(contratos), pessoas = std::move(pessoas),
                                           selecionadas = std::move(selecionadas)]() mutable {
        // Whatever fails, every read begun is waited for before the failure goes on (a future's end
        // waits for its read).
        auto lados = std::make_pair(std::move(contratos), std::move(pessoas));
        // Blocks until the selection is known. If the selection failed, its exception goes on from
        // here, before any read by instalment begins.
        const BoletoSelecionadas s = selecionadas.get();
        // The month's lines and the documents side by side, each in a few runs of the instalments
        // on connections of their own: read whole, one after the selection, they were the job's
        // longest wait for its first slip.
        using Documentos = std::pair<QHash<qint64, QString>, QHash<qint64, QString>>;
        // All parts are started before the first get() below; collecting inside the loop would run
        // them one after another. Each callback copies its part, because the loop's variable is
        // gone before the read ends.
        std::vector<std::future<QHash<qint64, LinhasConsulta>>> linhas;
        for (const QList<qint64> &parte : ChavesEmPartes(s.locacaoParcelas, PartesLinhas))
            linhas.push_back(LeituraAoLado(parametros, [parte](Connection &leitura) { return EventosReceberLer(leitura, parte); }));
        std::vector<std::future<Documentos>> documentos;
        for (const QList<qint64> &parte : ChavesEmPartes(s.parcelas, PartesDocumentos))
            documentos.push_back(LeituraAoLado(parametros, [parte](Connection &leitura) {
                Documentos d;
                BoletoDocumentosLer(leitura, parte, d.first, d.second);
                return d;
            }));
        BoletoLeitura l;
        // The results are merged in this one task, so the maps need no lock. A read that failed
        // throws at its get(), and the caller receives that exception from the returned future.
        std::tie(l.configuracoes, l.locacoes, l.vendas) = lados.first.get();
        std::tie(l.pagadores, l.cfg) = lados.second.get();
        for (auto &parte : linhas)
            l.eventos.insert(parte.get());
        for (auto &parte : documentos) {
            const Documentos d = parte.get();
            // Instalment ids differ between parts, but a receivable may occur in both: if
            // instalments 10 and 11 of receivable 7 fall in different parts, each brings an entry
            // for 7 and the later one replaces the earlier.
            l.documentos.insert(d.first);
            l.ultimasParcelas.insert(d.second);
        }
        return l;
    });
}

void BoletoDocumentosLer(Connection &c, const QList<qint64> &parcelas, QHash<qint64, QString> &documentos, QHash<qint64, QString> &ultimas)
{
    // The subquery takes the highest instalment number of the whole receivable, not of the
    // selected ones: with instalments 3 and 4 of 12 selected, ultima is 12.
    for (const LinhaConsulta &l : LinhasPorChaves(c,
                                                  QStringLiteral("SELECT id, documentoparcela, contareceber_id, (SELECT MAX(u.parcela) "
                                                                 "FROM contareceber_parcelas u WHERE u.contareceber_id = "
                                                                 "contareceber_parcelas.contareceber_id) AS ultima "
                                                                 "FROM contareceber_parcelas WHERE id IN (%1)"),
                                                  parcelas)) {
        documentos.insert(l.Inteiro(QStringLiteral("ID")), l.Texto(QStringLiteral("DOCUMENTOPARCELA")).trimmed());
        const qint64 recebivel = l.Inteiro(QStringLiteral("CONTARECEBER_ID"));
        // Rows of the same receivable carry the same maximum, so the first one is enough. This map
        // is keyed by receivable, the documents by instalment.
        if (!ultimas.contains(recebivel))
            ultimas.insert(recebivel, l.Texto(QStringLiteral("ULTIMA")));
    }
}

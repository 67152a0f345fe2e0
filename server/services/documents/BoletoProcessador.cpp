#include "server/services/documents/BoletoProcessador.h"

#include "common/Acentos.h"
#include "common/Endereco.h"
#include "common/Textos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/documents/BoletoSelecao.h"
#include "server/services/documents/ConexaoAoLado.h"
#include "server/services/documents/TextosLembrados.h"
#include "server/services/documents/EncargosParcela.h"
#include "server/services/documents/NossoNumeroBlocos.h"
#include "server/services/documents/PagadoresUniao.h"
#include "server/services/documents/TServidorRelatorio.h"
#include "slips/cbRotinas.h"

#include <QSet>
#include <QThread>
#include <future>
#include <utility>

namespace {

// How often a remittance number is sought again while another session holds the account row.
constexpr int TentativasNumero = 20;

const QDate DataMinima(1997, 10, 7);

// The slips whose our numbers one transaction writes ahead of them (a commit per number cost a
// sixth of a monthly job). The next block's numbers are written while a block's slips are made: a
// job that stops, cancelled or failed, leaves at most two blocks (a hundred instalments) numbered
// without a slip beyond those it had made.
constexpr std::size_t NumerosPorTransacao = 50;

// An instalment still without a number, and open: what another job has not numbered first.
const QString SemDocumento = QStringLiteral("(documentoparcela = '' OR documentoparcela IS null) AND ok = 'Não'");

// Writes a block of instalments' documents, each its own, in one statement (on MariaDB a round trip
// per instalment cost more than the update): as many pairs as a block holds at most, the last one
// repeated, so that every block runs the one prepared statement.
// Made once per database kind: every block of every job runs the same text.
const QString &DocumentosGravarSql(DatabaseKind tipo)
{
    const auto montar = [](const QString &texto) {
        QStringList casos, chaves;
        for (std::size_t i = 0; i < NumerosPorTransacao; ++i) {
            casos << QStringLiteral("WHEN :id%1 THEN CAST(:documento%1 AS %2)").arg(i).arg(texto);
            chaves << QStringLiteral(":id%1").arg(i);
        }
        return QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = CASE id %1 ELSE documentoparcela END WHERE id IN (%2) AND ")
                   .arg(casos.join(QLatin1Char(' ')), chaves.join(QStringLiteral(", ")))
               + SemDocumento;
    };
    static const QString mysql = montar(QStringLiteral("CHAR(25)"));
    static const QString firebird = montar(QStringLiteral("VARCHAR(25)"));
    return tipo == DatabaseKind::MySQL ? mysql : firebird;
}

Currency Moeda(double valor)
{
    return Currency::fromDouble(valor).value_or(Currency());
}

// The columns each slip asks of its rows, their positions found once per job (LinhaConsulta::Coluna).
#define TAVREL_COLUNA(nome) const LinhaConsulta::Coluna nome{QStringLiteral(#nome)};
struct ColunasSelecao {
    TAVREL_COLUNA(ANOTACAO_ID)
    TAVREL_COLUNA(BOLETO_CONFIGURACAO_ID)
    TAVREL_COLUNA(CONTARECEBER_ID)
    TAVREL_COLUNA(CONTARECEBER_PARCELA_ID)
    TAVREL_COLUNA(DOCUMENTOPARCELA)
    TAVREL_COLUNA(LOCACAO_ID)
    TAVREL_COLUNA(PARCELA)
    TAVREL_COLUNA(PERIODOFIM)
    TAVREL_COLUNA(PERIODOINICIO)
    TAVREL_COLUNA(TARIFABANCARIA)
    TAVREL_COLUNA(TIPORECEITA)
    TAVREL_COLUNA(VALORPARCELA)
    TAVREL_COLUNA(VENCIMENTO)
};
struct ColunasConta {
    TAVREL_COLUNA(AGENCIA)
    TAVREL_COLUNA(AGENCIADIGITO)
    TAVREL_COLUNA(CARTEIRA)
    TAVREL_COLUNA(CEDENTECPFCNPJ)
    TAVREL_COLUNA(CODIGOCEDENTE)
    TAVREL_COLUNA(CODIGOCEDENTEDIGITO)
    TAVREL_COLUNA(COMPLEMENTODETALHEMULTAENVIAR)
    TAVREL_COLUNA(CONTACORRENTE)
    TAVREL_COLUNA(CONTACORRENTEDIGITO)
    TAVREL_COLUNA(CONTRAAPRESENTACAO)
    TAVREL_COLUNA(ID)
    TAVREL_COLUNA(NOMECEDENTE)
    TAVREL_COLUNA(NUMEROBANCO)
    TAVREL_COLUNA(REMESSABOLETOEMISSAO)
    TAVREL_COLUNA(REMESSABOLETORECEBERATE)
    TAVREL_COLUNA(REMESSACARACTERESESPECIAIS)
    TAVREL_COLUNA(REMESSADEBITOAUTOMATICO)
    TAVREL_COLUNA(REMESSAJUROSMULTAEXIBIR)
    TAVREL_COLUNA(REMESSAJUROSMULTAVALORTIPO)
    TAVREL_COLUNA(REMESSANUMERO)
    TAVREL_COLUNA(REMESSANUMEROBANCARIOEXIBIR)
    TAVREL_COLUNA(REMESSAPROTESTAR)
    TAVREL_COLUNA(REMESSAPROTESTARDIAS)
};
struct ColunasPagador {
    TAVREL_COLUNA(CODIGO)
    TAVREL_COLUNA(CPFCNPJ)
    TAVREL_COLUNA(DATAEMISSAO)
    TAVREL_COLUNA(DOCUMENTO)
    TAVREL_COLUNA(LOCACAO_ID)
    TAVREL_COLUNA(NOMERAZAO)
    TAVREL_COLUNA(VENDA_ID)
};
struct ColunasContrato {
    TAVREL_COLUNA(CONTRATOINDETERMINADO)
    TAVREL_COLUNA(CONTRATONUMERO)
    TAVREL_COLUNA(DATACONTRATO)
    TAVREL_COLUNA(DATACONTRATOFINAL)
    TAVREL_COLUNA(HONORARIO)
    TAVREL_COLUNA(HONORARIOAPOS)
    TAVREL_COLUNA(JUROS)
    TAVREL_COLUNA(JUROSAPOS)
    TAVREL_COLUNA(MULTA)
    TAVREL_COLUNA(MULTAAPOS)
    TAVREL_COLUNA(PROPRIETARIOCPFCNPJ)
    TAVREL_COLUNA(PROPRIETARIONOMERAZAO)
    TAVREL_COLUNA(TIPOENDERECO)
};
struct ColunasEvento {
    TAVREL_COLUNA(BREVEDESCRICAO)
    TAVREL_COLUNA(CONTARECEBER_ID)
    TAVREL_COLUNA(CONTARECEBER_PARCELA_ID)
    TAVREL_COLUNA(EVENTODESCRICAO)
    TAVREL_COLUNA(LOCACAO_EVENTO_ID)
    TAVREL_COLUNA(TIPORECEITA)
    TAVREL_COLUNA(VALORPARCELA)
};
#undef TAVREL_COLUNA

// The assignor and account of the configuration, as the slip and its number's check digit take them.
void ContaDefinir(TcbTitulo &titulo, const LinhaConsulta &conf, const ColunasConta &colConta)
{
    TcbCedente &ced = titulo.Cedente;
    ced.Nome = conf.Texto(colConta.NOMECEDENTE);
    ced.ContaBancaria.CodigoAgencia = conf.Texto(colConta.AGENCIA);
    ced.ContaBancaria.DigitoAgencia = conf.Texto(colConta.AGENCIADIGITO);
    ced.ContaBancaria.NumeroConta = conf.Texto(colConta.CONTACORRENTE);
    ced.ContaBancaria.DigitoConta = conf.Texto(colConta.CONTACORRENTEDIGITO);
    titulo.Carteira = conf.Texto(colConta.CARTEIRA);
    ced.ContaBancaria.Banco.setCodigo(conf.Texto(colConta.NUMEROBANCO));
    ced.CodigoCedente = conf.Texto(colConta.CODIGOCEDENTE);
    ced.DigitoCodigoCedente = conf.Texto(colConta.CODIGOCEDENTEDIGITO);
    ced.RemessaNumero = conf.Texto(colConta.REMESSANUMERO);
    ced.RemessaBoletoEmissao = conf.Texto(colConta.REMESSABOLETOEMISSAO);
    ced.RemessaDebitoAutomatico = conf.Texto(colConta.REMESSADEBITOAUTOMATICO);
    ced.RemessaProtestar = conf.Texto(colConta.REMESSAPROTESTAR);
    ced.RemessaProtestarDias = conf.Texto(colConta.REMESSAPROTESTARDIAS);
    ced.RemessaExibirNumeroBancario = conf.Texto(colConta.REMESSANUMEROBANCARIOEXIBIR);
    ced.RemessaExibirJurosMulta = conf.Texto(colConta.REMESSAJUROSMULTAEXIBIR);
    ced.RemessaBoletoReceberAte = conf.Texto(colConta.REMESSABOLETORECEBERATE);
    ced.ComplementoMultaEnviar = conf.Texto(colConta.COMPLEMENTODETALHEMULTAENVIAR);
}

struct NumeroTirado {
    qint64 parcelaId;
    QString documento;
    bool forcado; // bank 399's new number for a new due date replaces the old one
};
using NumerosBloco = std::vector<NumeroTirado>;

// One job's work on its own connection: one slip per selected row, of what the job read before.
class BoletoJob {
public:
    BoletoJob(Connection &c, TcbCobranca &cobranca, const QString &sessao, std::optional<QDate> novo, qint64 configuracaoPadrao,
              bool areaCliente, bool carne, BoletoLeitura lido)
        : c(c), cobranca(cobranca), sessao(sessao), novo(novo), configuracaoPadrao(configuracaoPadrao), areaCliente(areaCliente),
          carne(carne), cfg(std::move(lido.cfg)), eventos(std::move(lido.eventos)), ultimasParcelas(std::move(lido.ultimasParcelas)),
          documentos(std::move(lido.documentos)), configuracoesBoleto(std::move(lido.configuracoes)), locacoes(std::move(lido.locacoes)),
          vendas(std::move(lido.vendas)), pagadores(std::move(lido.pagadores)), numeros(c)
    {
    }

    // The our numbers the selection will draw, per configuration: instalments without one, and
    // bank 399's whose due date moves. The number of slips the selection makes (the rows whose
    // payer's overdue rent withholds none).
    std::size_t NumerosPrever(const LinhasConsulta &selecao);
    // The our numbers of the selected rows [inicio, fim) that still need one, drawn from the job's
    // blocks; none once a row without a slip configuration has stopped the numbering.
    NumerosBloco NumerosTirar(const LinhasConsulta &selecao, std::size_t inicio, std::size_t fim);
    // Writes them to their instalments in one transaction on `c` (any thread's), ahead of their slips:
    // whether each instalment took its number, or none when another job writing one of them at the
    // same moment rolled the block back.
    static std::optional<bool> NumerosEscrever(Connection &c, const NumerosBloco &bloco);
    // The written numbers become the slips' (each slip of a rolled-back block then writes its own, as
    // it does alone); an instalment another job numbered first is read back.
    void NumerosAceitar(const NumerosBloco &bloco, std::optional<bool> escrito);
    // The values of one selected row's slip, in the order of Colunas(); false when the payer's
    // overdue rent withholds it.
    bool Boleto(const LinhaConsulta &row, QVariantList &boleto);
    // The columns of "boletos" the slips write, known once the first slip is made. A slip passes its
    // values as a list: ten thousand maps of them cost a monthly job a tenth of its time to build and free.
    const QStringList &Colunas() const { return colunas; }

private:
    // The row's contract's slip configuration, else the batch's.
    qint64 ConfiguracaoId(const LinhaConsulta &row) const;
    bool NumeroForcado(const LinhaConsulta &row, const QString &banco) const;
    // Whether the row's slip draws a number: its instalment has none as the job found it, or the bank
    // takes a new one for the new due date.
    bool NumeroPedido(const LinhaConsulta &row, const QString &banco) const;
    // The row's slip is withheld by its payer's overdue rent (asked once per instalment).
    bool RetidoPagador(const LinhaConsulta &row);
    QDate Vencimento(const LinhaConsulta &row) const;
    // The next number of the configuration, in the form the instalment keeps (with its check digit);
    // `t` holds the slip's account and due date and takes the number.
    QString DocumentoNovo(TcbTitulo &t, const LinhaConsulta &conf, const QString &banco);
    // The instalment takes the document; false when another job numbered it first (a new number of
    // bank 399 replaces the old one).
    static bool DocumentoGravar(Connection &c, qint64 parcelaId, const QString &documento, bool forcado);
    bool Retido(const LinhaConsulta &row, bool locacao);
    bool RetidoLer(const LinhaConsulta &row, bool locacao);
    void LinhasLocacao(const LinhaConsulta &row, const QString &n, const LinhaConsulta &locacao);
    void InstrucoesLocacao(const LinhaConsulta &row, const LinhaConsulta &locacao, const QString &banco, const LinhaConsulta &conf);
    void InstrucoesVenda(const LinhaConsulta &row, const LinhaConsulta &venda, const QString &banco, const LinhaConsulta &conf);
    // The title's interest as the account's "Porcentagem" or "Reais" gives it, and which of the two
    // it is: each bank's writer sends the rate or the amount its layout holds. Bank 104's registered
    // wallet takes the fine as an amount too.
    void EncargosTitulo(double multa, double juros, const QString &banco, const LinhaConsulta &conf);
    QString NossoNumeroDefinir(const LinhaConsulta &row, const LinhaConsulta &conf, const QString &banco);

    Connection &c;
    TcbCobranca &cobranca;
    QString sessao;
    std::optional<QDate> novo;
    qint64 configuracaoPadrao;
    bool areaCliente, carne;
    BoletoConfiguracoes cfg;
    QHash<qint64, LinhasConsulta> eventos; // by instalment
    QHash<qint64, QString> ultimasParcelas; // by receivable
    QHash<qint64, QString> documentos; // by instalment, as the job found or wrote it
    QSet<qint64> gravados; // instalments whose number a block wrote
    bool numeracaoParada = false;
    QHash<qint64, LinhaConsulta> configuracoesBoleto, locacoes, vendas;
    PagadoresUniao pagadores;
    NossoNumeroBlocos numeros;
    QHash<qint64, bool> retidos; // by instalment
    ColunasSelecao colSelecao;
    ColunasConta colConta;
    ColunasPagador colPagador;
    ColunasContrato colContrato;
    ColunasEvento colEvento;
    TextosLembrados textos;

    struct Campo {
        const char *nome;
        QVariant valor;
    };
    QStringList colunas;

    // The slip being filled.
    QStringList descricao, valores, resumo, instrucoes, remessa;
    Currency A;
    TcbTitulo titulo;
};

bool BoletoJob::Retido(const LinhaConsulta &row, bool locacao)
{
    // Asked once per instalment: first when the job counts the numbers it will draw.
    const qint64 parcelaId = row.Inteiro(QStringLiteral("CONTARECEBER_PARCELA_ID"));
    if (const auto sabido = retidos.constFind(parcelaId); sabido != retidos.cend())
        return *sabido;
    const bool retido = RetidoLer(row, locacao);
    retidos.insert(parcelaId, retido);
    return retido;
}

bool BoletoJob::RetidoLer(const LinhaConsulta &row, bool locacao)
{
    int dias = -1;
    if (areaCliente && !cfg.SiteBloquearVencidoNulo)
        dias = cfg.SiteBloquearVencido.toInt();
    else if (!areaCliente && cfg.BloquearVencido == QLatin1String("Sim"))
        dias = 0;
    if (dias < 0)
        return false;
    const QString k = locacao ? QStringLiteral("locacao_id") : QStringLiteral("venda_id");
    Reader r = c.query(QStringLiteral("SELECT COUNT(*) AS total FROM contarecebers INNER JOIN contareceber_parcelas "
                                      "ON contarecebers.id = contareceber_parcelas.contareceber_id WHERE contarecebers.%1 = :chave "
                                      "AND vencimento < :vencimento AND ok = 'Não' AND locacao_evento_id IS NULL "
                                      "AND contarecebers.tiporeceita = 'LOCACAO'")
                           .arg(k),
                       {{QStringLiteral("chave"), row.Inteiro(k)}, {QStringLiteral("vencimento"), Clock::today().addDays(-dias)}});
    return r.next() && r.value(0).toLongLong() > 0;
}

void BoletoJob::LinhasLocacao(const LinhaConsulta &row, const QString &n, const LinhaConsulta &locacao)
{
    const LinhasConsulta linhas = eventos.value(row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID));
    const QString banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
    const QString parcela = row.Texto(colSelecao.PARCELA);
    const QString periodo = QStringLiteral(" ref.: ") + textos.Data(row.Data(colSelecao.PERIODOINICIO)) + QStringLiteral(" à ")
                            + textos.Data(row.Data(colSelecao.PERIODOFIM));
    for (const LinhaConsulta &e : linhas) {
        const qint64 evento = e.Nulo(colEvento.LOCACAO_EVENTO_ID) ? 0 : e.Inteiro(colEvento.LOCACAO_EVENTO_ID);
        const Currency valor = e.Dinheiro(colEvento.VALORPARCELA);
        const QString tipoLinha = e.Texto(colEvento.TIPORECEITA);
        if (evento == 0 && tipoLinha == QLatin1String("DEPOSITO")) {
            descricao << QStringLiteral("Depósito ") + parcela + QLatin1Char('/') + n;
            valores << QStringLiteral("R$ ") + textos.Dinheiro(row.Dinheiro(colSelecao.VALORPARCELA));
        } else if (evento == 0 && tipoLinha == QLatin1String("LOCACAO")) {
            if (cfg.NaoExibirNumeroAluguel != QStringLiteral("Não"))
                descricao << QStringLiteral("Aluguel") + periodo;
            else if (locacao.Texto(colContrato.CONTRATOINDETERMINADO) != QLatin1String("Sim"))
                descricao << QStringLiteral("Aluguel ") + parcela + QLatin1Char('/') + n + periodo;
            else
                descricao << QStringLiteral("Aluguel ") + parcela + QStringLiteral("/Indeterminado") + periodo;
            valores << QStringLiteral("R$ ") + textos.Dinheiro(valor);
            remessa << QStringLiteral("ALUGUEL RS ") + textos.Dinheiro(valor);
            if (carne)
                resumo << LinhasCrLf(descricao);
        } else if (evento == 2) {
            // Position of this instalment among the discount's instalments, counted by number.
            const LinhasConsulta parcelas =
                LinhasLer(c, QStringLiteral("SELECT contareceber_parcelas.id FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id "
                                            "ORDER BY parcela, id"),
                          {{QStringLiteral("contareceber_id"), e.Inteiro(colEvento.CONTARECEBER_ID)}});
            int k = 0;
            for (std::size_t i = 0; i < parcelas.size(); ++i)
                if (parcelas[i].Inteiro(QStringLiteral("ID")) == e.Inteiro(colEvento.CONTARECEBER_PARCELA_ID))
                    k = int(i) + 1;
            instrucoes << e.Texto(colEvento.BREVEDESCRICAO) + QStringLiteral(" (%1/%2) ").arg(k).arg(parcelas.size())
                              + QStringLiteral("R$ ") + textos.Dinheiro(valor);
            titulo.DataDesconto = row.Data(colSelecao.VENCIMENTO);
            titulo.ValorDesconto = valor.isNegative() ? -valor : valor;
            if (banco == QLatin1String("341") || banco == QLatin1String("399"))
                remessa << e.Texto(colEvento.BREVEDESCRICAO) + QStringLiteral(" RS ") + textos.Dinheiro(valor);
        } else if (evento != 0 && !(evento == 13 && cfg.ExibirTarifaBancaria != QLatin1String("Sim"))) {
            descricao << e.Texto(colEvento.EVENTODESCRICAO);
            valores << QStringLiteral("R$ ") + textos.Dinheiro(valor);
            if (QStringList{"341", "399", "033", "237"}.contains(banco))
                remessa << e.Texto(colEvento.BREVEDESCRICAO) + QStringLiteral(" RS ") + textos.Dinheiro(valor);
        }
        // The discount is not subtracted: the bank applies it from ValorDesconto.
        if (evento != 2)
            A += valor;
    }
}

void BoletoJob::InstrucoesLocacao(const LinhaConsulta &row, const LinhaConsulta &l, const QString &banco, const LinhaConsulta &conf)
{
    const QDate vencimento = row.Data(colSelecao.VENCIMENTO);
    const auto B = [&](const LinhaConsulta::Coluna &c) { return textos.Data(vencimento.addDays(l.Inteiro(c))); };
    const auto P = [&](const LinhaConsulta::Coluna &c) {
        return novo && !areaCliente ? textos.Data(novo->addDays(l.Inteiro(c))) : B(c);
    };
    const double multa = l.Real(colContrato.MULTA), juros = l.Real(colContrato.JUROS);
    const QString tipoValor = conf.Texto(colConta.REMESSAJUROSMULTAVALORTIPO);
    const bool reais = tipoValor == QLatin1String("Reais");
    const bool remessaInstrucao = banco != QLatin1String("033");
    if (multa > 0) {
        instrucoes << QStringLiteral("Após ") + P(colContrato.MULTAAPOS) + QStringLiteral(" Multa de: ") + textos.Numero(multa) + QLatin1Char('%');
        if (remessaInstrucao)
            remessa << (reais ? QStringLiteral("APOS ") + B(colContrato.MULTAAPOS) + QStringLiteral(" MULTA DE R$ ") + textos.Dinheiro(A * (multa / 100))
                              : QStringLiteral("APOS ") + B(colContrato.MULTAAPOS) + QStringLiteral(" MULTA DE ") + textos.Numero(multa) + QLatin1Char('%'));
    }
    if (juros > 0) {
        instrucoes << QStringLiteral("Após ") + P(colContrato.JUROSAPOS) + QStringLiteral(" Juros de: ") + textos.NumeroGeral(juros)
                          + QStringLiteral("% ao dia");
        if (remessaInstrucao)
            remessa << (reais ? QStringLiteral("APOS ") + B(colContrato.JUROSAPOS) + QStringLiteral(" JUROS AO DIA DE R$ ")
                                    + textos.Dinheiro(A * (juros / 100))
                              : QStringLiteral("APOS ") + B(colContrato.JUROSAPOS) + QStringLiteral(" JUROS AO DIA DE ")
                                    + textos.NumeroGeral(juros) + QLatin1Char('%'));
    }
    if (cfg.NaoExibirHonorario == QStringLiteral("Não")) {
        const double honorario = l.Real(colContrato.HONORARIO);
        instrucoes << QStringLiteral("Após ") + P(colContrato.HONORARIOAPOS) + QStringLiteral(" Hon. Advocatícios de: ") + textos.Numero(honorario)
                          + QLatin1Char('%');
        if (remessaInstrucao)
            remessa << QStringLiteral(" APOS ") + B(colContrato.HONORARIOAPOS) + QStringLiteral(" HONORARIOS ADV ") + textos.Numero(honorario);
    }
    titulo.DataMoraJuros = vencimento.addDays(l.Inteiro(colContrato.JUROSAPOS));
    titulo.DataMulta = vencimento.addDays(l.Inteiro(colContrato.MULTAAPOS));
    titulo.ValorMulta = Moeda(multa);
    EncargosTitulo(multa, juros, banco, conf);
}

void BoletoJob::EncargosTitulo(double multa, double juros, const QString &banco, const LinhaConsulta &conf)
{
    const QString tipoValor = conf.Texto(colConta.REMESSAJUROSMULTAVALORTIPO);
    if (tipoValor == QLatin1String("Porcentagem")) {
        titulo.ValorMoraJuros = Moeda(juros);
        titulo.TipoMoraJuros = TTipoMoraJuros::tmPorcentagem;
    } else if (tipoValor == QLatin1String("Reais")) {
        titulo.ValorMoraJuros = A * (juros / 100);
        titulo.TipoMoraJuros = TTipoMoraJuros::tmReais;
        if (banco == QLatin1String("104") && conf.Texto(colConta.CARTEIRA) == QStringLiteral("01, Cobrança com registro - SIGCB"))
            titulo.ValorMulta = A * (multa / 100);
    }
}

void BoletoJob::InstrucoesVenda(const LinhaConsulta &row, const LinhaConsulta &v, const QString &banco, const LinhaConsulta &conf)
{
    const QDate vencimento = row.Data(colSelecao.VENCIMENTO);
    const auto B = [&](const LinhaConsulta::Coluna &c) { return textos.Data(vencimento.addDays(v.Inteiro(c))); };
    const double multa = v.Real(colContrato.MULTA), juros = v.Real(colContrato.JUROS),
                 honorario = v.Real(colContrato.HONORARIO);
    instrucoes << QStringLiteral("Após ") + B(colContrato.MULTAAPOS) + QStringLiteral(" Multa de: ") + textos.Numero(multa) + QLatin1Char('%')
               << QStringLiteral("Após ") + B(colContrato.JUROSAPOS) + QStringLiteral(" Juros de: ") + textos.Numero(juros) + QStringLiteral("% ao dia");
    remessa << QStringLiteral("APOS ") + B(colContrato.MULTAAPOS) + QStringLiteral(" MULTA DE ") + textos.Numero(multa)
            << QStringLiteral("APOS ") + B(colContrato.JUROSAPOS) + QStringLiteral(" JUROS AO DIA DE ") + textos.Numero(juros);
    if (cfg.NaoExibirHonorario == QStringLiteral("Não") || honorario > 0) {
        instrucoes << QStringLiteral("Após ") + B(colContrato.HONORARIOAPOS) + QStringLiteral(" Hon. Advocatícios de: ") + textos.Numero(honorario)
                          + QLatin1Char('%');
        remessa << QStringLiteral("APOS ") + B(colContrato.HONORARIOAPOS) + QStringLiteral(" HONORARIOS ADV ") + textos.Numero(honorario);
    }
    titulo.DataMoraJuros = vencimento.addDays(v.Inteiro(colContrato.JUROSAPOS));
    titulo.DataMulta = vencimento.addDays(v.Inteiro(colContrato.MULTAAPOS));
    // The fine goes as the rate the writers read, as a rent's does.
    const QString tipoValor = conf.Texto(colConta.REMESSAJUROSMULTAVALORTIPO);
    if (tipoValor == QLatin1String("Porcentagem") || tipoValor == QLatin1String("Reais"))
        titulo.ValorMulta = Moeda(multa);
    EncargosTitulo(multa, juros, banco, conf);
}

qint64 BoletoJob::ConfiguracaoId(const LinhaConsulta &row) const
{
    const qint64 propria = row.Nulo(colSelecao.BOLETO_CONFIGURACAO_ID) ? 0 : row.Inteiro(colSelecao.BOLETO_CONFIGURACAO_ID);
    return propria != 0 ? propria : configuracaoPadrao;
}

// Bank 399 takes a new number only when the slip's due date changes.
bool BoletoJob::NumeroForcado(const LinhaConsulta &row, const QString &banco) const
{
    return banco == QLatin1String("399") && novo && *novo > row.Data(colSelecao.VENCIMENTO);
}

std::size_t BoletoJob::NumerosPrever(const LinhasConsulta &selecao)
{
    std::size_t boletos = 0;
    for (const LinhaConsulta &row : selecao) {
        if (RetidoPagador(row))
            continue; // a withheld slip draws no number
        ++boletos;
        const qint64 id = ConfiguracaoId(row);
        const QString banco = configuracoesBoleto.value(id).Texto(QStringLiteral("NUMEROBANCO")).trimmed();
        if (row.Texto(colSelecao.DOCUMENTOPARCELA).trimmed().isEmpty() || NumeroForcado(row, banco))
            numeros.Prever(id);
    }
    return boletos;
}

bool BoletoJob::NumeroPedido(const LinhaConsulta &row, const QString &banco) const
{
    return documentos.value(row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID)).isEmpty() || NumeroForcado(row, banco);
}

bool BoletoJob::RetidoPagador(const LinhaConsulta &row)
{
    const LinhaConsulta pagador = pagadores.Pagador(row.Inteiro(colSelecao.CONTARECEBER_ID));
    const bool locacao = !pagador.Nulo(colPagador.LOCACAO_ID);
    return (locacao || !pagador.Nulo(colPagador.VENDA_ID)) && Retido(row, locacao);
}

QDate BoletoJob::Vencimento(const LinhaConsulta &row) const
{
    const QDate vencimento = row.Data(colSelecao.VENCIMENTO);
    return novo && *novo > vencimento ? *novo : vencimento;
}

QString BoletoJob::DocumentoNovo(TcbTitulo &t, const LinhaConsulta &conf, const QString &banco)
{
    t.NossoNumero = QString::number(numeros.Proximo(conf.Inteiro(colConta.ID)));
    const QString digito = t.DigitoNossoNumero();
    const QString carteira = conf.Texto(colConta.CARTEIRA);
    // Banks whose our number carries its issue year keep it in the stored form (yy and five digits).
    const bool comAno = banco == QLatin1String("748") || (banco == QLatin1String("756") && carteira == QLatin1String("01"))
                     || carteira == QLatin1String("01 - CNAB 240");
    return comAno ? Clock::today().toString(QStringLiteral("yy")) + FormatarCampo(t.NossoNumero, 5, Alinhamento::Direita, QLatin1Char('0'))
                        + QLatin1Char('-') + digito
                  : t.NossoNumero + QLatin1Char('-') + digito;
}

bool BoletoJob::DocumentoGravar(Connection &c, qint64 parcelaId, const QString &documento, bool forcado)
{
    return c.execute(forcado ? QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = :documentoparcela WHERE id = :id")
                             : QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = :documentoparcela WHERE id = :id AND ")
                                   + SemDocumento,
                     {{QStringLiteral("documentoparcela"), documento}, {QStringLiteral("id"), parcelaId}})
           > 0;
}

NumerosBloco BoletoJob::NumerosTirar(const LinhasConsulta &selecao, std::size_t inicio, std::size_t fim)
{
    NumerosBloco bloco;
    QSet<qint64> noBloco;
    TcbTitulo t;
    for (std::size_t i = inicio; i < fim && !numeracaoParada; ++i) {
        const LinhaConsulta &row = selecao[i];
        const LinhaConsulta conf = configuracoesBoleto.value(ConfiguracaoId(row));
        if (!conf.Existe()) {
            numeracaoParada = true; // that slip stops the job: the ones after it take no number
            break;
        }
        const qint64 parcelaId = row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID);
        if (RetidoPagador(row) || gravados.contains(parcelaId) || noBloco.contains(parcelaId))
            continue;
        ContaDefinir(t, conf, colConta);
        const QString banco = t.Cedente.ContaBancaria.Banco.Codigo();
        if (!NumeroPedido(row, banco))
            continue;
        t.DataVencimento = Vencimento(row);
        bloco.push_back({parcelaId, DocumentoNovo(t, conf, banco), NumeroForcado(row, banco)});
        noBloco.insert(parcelaId);
    }
    return bloco;
}

std::optional<bool> BoletoJob::NumerosEscrever(Connection &c, const NumerosBloco &bloco)
{
    if (bloco.empty())
        return true;
    bool todas = true;
    try {
        TransacaoExecutarPropagar(c, [&] {
            QVariantMap pares;
            qint64 pedidas = 0;
            for (const NumeroTirado &n : bloco) {
                if (n.forcado) {
                    todas = DocumentoGravar(c, n.parcelaId, n.documento, true) && todas;
                    continue;
                }
                pares.insert(QStringLiteral("id%1").arg(pedidas), n.parcelaId);
                pares.insert(QStringLiteral("documento%1").arg(pedidas), n.documento);
                ++pedidas;
            }
            if (pedidas == 0)
                return;
            const QVariant ultimaId = pares.value(QStringLiteral("id%1").arg(pedidas - 1));
            const QVariant ultimoDocumento = pares.value(QStringLiteral("documento%1").arg(pedidas - 1));
            for (auto i = std::size_t(pedidas); i < NumerosPorTransacao; ++i) {
                pares.insert(QStringLiteral("id%1").arg(i), ultimaId);
                pares.insert(QStringLiteral("documento%1").arg(i), ultimoDocumento);
            }
            todas = c.execute(DocumentosGravarSql(c.kind()), pares) == pedidas && todas;
        });
    } catch (const DatabaseError &e) {
        if (!BoletoProcessador::ConflitoAtualizacao(c, e))
            throw;
        return std::nullopt; // the block's numbers stay unused
    }
    return todas;
}

void BoletoJob::NumerosAceitar(const NumerosBloco &bloco, std::optional<bool> escrito)
{
    if (!escrito)
        return;
    QList<qint64> parcelas;
    for (const NumeroTirado &n : bloco) {
        gravados.insert(n.parcelaId);
        documentos.insert(n.parcelaId, n.documento);
        parcelas << n.parcelaId;
    }
    if (*escrito)
        return;
    // Another job numbered some of them first: the block's instalments as they are now (a number is
    // the job's alone, so the ones holding another are those).
    for (const qint64 parcela : parcelas)
        documentos.remove(parcela);
    BoletoDocumentosLer(c, parcelas, documentos, ultimasParcelas);
}

QString BoletoJob::NossoNumeroDefinir(const LinhaConsulta &row, const LinhaConsulta &conf, const QString &banco)
{
    const qint64 parcelaId = row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID);
    const QVariantMap chave{{QStringLiteral("id"), parcelaId}};
    const auto documento = [&] {
        Reader r = c.query(QStringLiteral("SELECT documentoparcela FROM contareceber_parcelas WHERE id = :id"), chave);
        return r.next() ? r.value(0).toString().trimmed() : QString();
    };
    // As the job found it or its block of numbers wrote it: another job numbering the instalment
    // since then makes the conditional update below touch nothing, and its number is read then.
    QString d = documentos.value(parcelaId);
    const bool forcado = NumeroForcado(row, banco);
    if ((d.isEmpty() || forcado) && !gravados.contains(parcelaId)) {
        // Only when the block could not write it. The number comes from the job's block and is
        // written at once (one statement, committed on its own): a failure later in the job does not
        // take it back. Another job writing the same instalment at once (an update conflict) makes it
        // start over with a new number, at most five times; by then that job may have given the
        // instalment its number.
        for (int tentativa = 0;; ++tentativa) {
            try {
                const QString novoDocumento = DocumentoNovo(titulo, conf, banco);
                d = DocumentoGravar(c, parcelaId, novoDocumento, forcado) ? novoDocumento : documento();
                break;
            } catch (const DatabaseError &e) {
                if (!BoletoProcessador::ConflitoAtualizacao(c, e) || tentativa >= 5)
                    throw;
                QThread::msleep(20 * (tentativa + 1));
                if (!forcado && !(d = documento()).isEmpty())
                    break;
            }
        }
        documentos.insert(parcelaId, d);
    }
    const qsizetype traco = d.indexOf(QLatin1Char('-'));
    if (traco >= 0)
        titulo.NossoNumero = d.left(traco);
    else if (!d.isEmpty() && std::all_of(d.begin(), d.end(), [](QChar ch) { return ch.isDigit(); }))
        titulo.NossoNumero = d;
    else
        throw AppError(QStringLiteral("O documento da parcela %1 não é um nosso número: \"%2\".").arg(parcelaId).arg(d));
    return d;
}

bool BoletoJob::Boleto(const LinhaConsulta &row, QVariantList &b)
{
    descricao.clear(), valores.clear(), resumo.clear(), instrucoes.clear(), remessa.clear();
    A = Currency();
    titulo.ValorDesconto = titulo.ValorMulta = titulo.ValorMoraJuros = Currency();
    titulo.TipoMoraJuros = TTipoMoraJuros::tmReais;
    titulo.DataMulta = titulo.DataMoraJuros = titulo.DataDesconto = QDate();
    titulo.Carne = carne;
    titulo.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    titulo.AceiteDocumento = TAceiteDocumento::adSim;

    // F2, C: the configuration of the contract, else the batch's.
    const qint64 configuracaoId = ConfiguracaoId(row);
    const LinhaConsulta conf = configuracoesBoleto.value(configuracaoId);
    if (!conf.Existe())
        throw AppError(QStringLiteral("Configuração de boleto não encontrada: %1").arg(configuracaoId));
    ContaDefinir(titulo, conf, colConta);
    TcbCedente &ced = titulo.Cedente;
    const QString banco = ced.ContaBancaria.Banco.Codigo();

    // F4, F5: payer and contract; withholding.
    const LinhaConsulta pagador = pagadores.Pagador(row.Inteiro(colSelecao.CONTARECEBER_ID));
    const bool locacao = !pagador.Nulo(colPagador.LOCACAO_ID);
    const bool venda = !locacao && !pagador.Nulo(colPagador.VENDA_ID);
    const LinhaConsulta contrato = locacao ? locacoes.value(pagador.Inteiro(colPagador.LOCACAO_ID))
                                   : venda ? vendas.value(pagador.Inteiro(colPagador.VENDA_ID))
                                           : LinhaConsulta();
    if (RetidoPagador(row))
        return false;

    // F6: the receivable's highest instalment number.
    const QString n = ultimasParcelas.value(row.Inteiro(colSelecao.CONTARECEBER_ID));
    const QString tipoReceita = row.Texto(colSelecao.TIPORECEITA);
    if (!row.Nulo(colSelecao.LOCACAO_ID))
        LinhasLocacao(row, n, contrato);
    if (banco == QLatin1String("341") && remessa.size() > 3 && titulo.Carteira != QLatin1String("112"))
        remessa = remessa.mid(0, 3);
    if (banco == QLatin1String("399") && remessa.size() > 5)
        remessa = remessa.mid(0, 5);
    if (venda) {
        const QString parcela = row.Texto(colSelecao.PARCELA);
        const QHash<QString, QString> nomes{{"FINANCIAMENTO", "Parcela "}, {"ENTRADA", "Entrada "}, {"COMISSAO", "Comissão "}};
        if (nomes.contains(tipoReceita)) {
            descricao << nomes.value(tipoReceita) + parcela + QLatin1Char('/') + n;
            valores << QStringLiteral("R$ ") + textos.Dinheiro(row.Dinheiro(colSelecao.VALORPARCELA));
            A = row.Dinheiro(colSelecao.VALORPARCELA);
        }
        if (carne)
            resumo << LinhasCrLf(descricao);
    }
    if (!locacao && !venda)
        A = row.Dinheiro(colSelecao.VALORPARCELA);
    // F11, F12: the instalment's own charges.
    A += EncargosAcrescentar(row, descricao, valores);
    if (venda && !row.Dinheiro(colSelecao.TARIFABANCARIA).isZero()) {
        descricao << QStringLiteral("Tarifa bancária");
        valores << QStringLiteral("R$ ") + textos.Dinheiro(row.Dinheiro(colSelecao.TARIFABANCARIA));
        A += row.Dinheiro(colSelecao.TARIFABANCARIA);
    }
    // F14: summary (S1, S2).
    const auto rua = [&](const LinhaConsulta &l) { return EnderecoMontar(l.CamposTexto(), QString(), 3, 1); };
    if (locacao) {
        const QString imovel = contrato.Texto(colContrato.TIPOENDERECO) + QLatin1Char(' ') + rua(contrato);
        if (carne) {
            resumo << QStringLiteral("Imóvel: ") + imovel << EnderecoMontar(contrato.CamposTexto(), QString(), 7, 5)
                   << QStringLiteral("Prop.: ") + contrato.Texto(colContrato.PROPRIETARIONOMERAZAO)
                   << QStringLiteral("CPF/CNPJ: ") + contrato.Texto(colContrato.PROPRIETARIOCPFCNPJ);
        } else {
            if (cfg.NaoExibirDataContrato != QLatin1String("Sim"))
                resumo << QStringLiteral("Contrato de Aluguel de: ") + textos.Data(contrato.Data(colContrato.DATACONTRATO))
                              + QStringLiteral(" à ")
                              + (contrato.Texto(colContrato.CONTRATOINDETERMINADO) != QStringLiteral("Não")
                                     ? QStringLiteral("Indeterminado")
                                     : textos.Data(contrato.Data(colContrato.DATACONTRATOFINAL)));
            resumo << (tipoReceita == QLatin1String("DEPOSITO") ? QStringLiteral("Depósito garantia, ref. ao imóvel sito. na ")
                                                                : QStringLiteral("Ref. ao imóvel sito. na "))
                          + imovel;
        }
        InstrucoesLocacao(row, contrato, banco, conf);
    } else if (venda) {
        resumo << QStringLiteral("Contrato de Venda expedido em: ") + textos.Data(contrato.Data(colContrato.DATACONTRATO))
               << QStringLiteral("Ref. ao imóvel sito. na ") + contrato.Texto(colContrato.TIPOENDERECO) + QLatin1Char(' ') + rua(contrato);
        InstrucoesVenda(row, contrato, banco, conf);
    }
    // V: due date.
    titulo.DataVencimento = Vencimento(row);
    titulo.ValorDocumento = A;
    titulo.NumeroDocumento = AcentosRemover(pagador.Texto(colPagador.DOCUMENTO));
    if (banco == QLatin1String("104") && titulo.Carteira == QStringLiteral("01, Cobrança com registro - SIGCB"))
        titulo.NumeroDocumento += QStringLiteral(" - ") + row.Texto(colSelecao.PARCELA);
    titulo.DataDocumento = pagador.Data(colPagador.DATAEMISSAO);
    // O: our number; the instalment's document goes to the bank as SeuNumero.
    const QString documentoParcela = NossoNumeroDefinir(row, conf, banco);
    titulo.SeuNumero = documentoParcela.isEmpty() ? row.Texto(colSelecao.CONTARECEBER_PARCELA_ID) : documentoParcela;

    // F23, L, T1: payer and addresses; one rule for the printed and the remittance address.
    titulo.Sacado.Nome = pagador.Texto(colPagador.NOMERAZAO);
    titulo.Sacado.NumeroCPFCGC = CpfCnpjSemMascara(pagador.Texto(colPagador.CPFCNPJ));
    titulo.Sacado.TipoInscricao = titulo.Sacado.NumeroCPFCGC.size() == 11   ? TTipoInscricao::tiPessoaFisica
                                  : titulo.Sacado.NumeroCPFCGC.size() == 14 ? TTipoInscricao::tiPessoaJuridica
                                                                            : TTipoInscricao::tiOutro;
    QString linha1, linha2;
    const LinhaConsulta *enderecoDe = &pagador;
    QString prefixo;
    if (locacao || venda) {
        const QString correspondencia = contrato.Texto(locacao ? QStringLiteral("CORRESPONDENCIAINQUILINO") : QStringLiteral("CORRESPONDENCIACOMPRADOR"));
        enderecoDe = &contrato;
        if (correspondencia != QStringLiteral("Não"))
            prefixo = locacao ? QStringLiteral("INQUILINO") : QStringLiteral("COMPRADOR");
    }
    if ((locacao || venda) && prefixo.isEmpty())
        linha1 = contrato.Texto(colContrato.TIPOENDERECO) + QLatin1Char(' ') + EnderecoMontar(contrato.CamposTexto(), QString(), 3, 1);
    else
        linha1 = EnderecoMontar(enderecoDe->CamposTexto(), prefixo, 3, 1);
    linha2 = EnderecoMontar(enderecoDe->CamposTexto(), prefixo, 7, 4);
    TcbEndereco &end = titulo.Sacado.Endereco;
    end.Rua = AcentosRemover(linha1);
    end.Bairro = AcentosRemover(enderecoDe->Texto(prefixo + QStringLiteral("BAIRRO")));
    end.Cidade = AcentosRemover(enderecoDe->Texto(prefixo + QStringLiteral("CIDADE")));
    end.Estado = enderecoDe->Texto(prefixo + QStringLiteral("UF")).trimmed();
    end.CEP = CepSemMascara(enderecoDe->Texto(prefixo + QStringLiteral("CEP"))).left(8);
    if (locacao && cfg.ExibirNumeroContrato == QLatin1String("Sim"))
        remessa << QStringLiteral("CONTRATO LOCACAO ") + contrato.Texto(colContrato.CONTRATONUMERO);
    if (venda)
        remessa << QStringLiteral("CONTRATO DE VENDA NUMERO ") + contrato.Texto(colContrato.CONTRATONUMERO) + QStringLiteral(" PARCELA ")
                       + row.Texto(colSelecao.PARCELA) + QStringLiteral(" DE ") + n;
    // T2: the assignor's document.
    const QString cedenteDoc = conf.Texto(colConta.CEDENTECPFCNPJ);
    ced.NumeroCPFCGC = cedenteDoc.isEmpty() ? CpfCnpjSemMascara(cfg.EmpresaCpfCnpj)
                       : ((cedenteDoc.size() == 14 || cedenteDoc.size() == 18) && cedenteDoc.contains(QLatin1Char('.')))
                           ? CpfCnpjSemMascara(cedenteDoc)
                           : cedenteDoc;
    ced.TipoInscricao = ced.NumeroCPFCGC.size() == 11   ? TTipoInscricao::tiPessoaFisica
                        : ced.NumeroCPFCGC.size() == 14 ? TTipoInscricao::tiPessoaJuridica
                                                        : TTipoInscricao::tiOutro;
    titulo.ContraApresentacao = conf.Texto(colConta.CONTRAAPRESENTACAO) != QStringLiteral("Não");
    const bool semAcentos = conf.Texto(colConta.REMESSACARACTERESESPECIAIS) == QLatin1String("Sim");
    titulo.Instrucoes.clear();
    for (const QString &l : remessa)
        titulo.Instrucoes << (semAcentos ? AcentosRemover(l) : l);
    titulo.InstrucoesDescricao = descricao;
    titulo.InstrucoesValor = valores;
    titulo.ResumoCobranca = resumo;

    // F21, F26: the bank's outputs, bar code and typeable line.
    titulo.CapturarCodigo();
    const TcbCobCodBar &barras = titulo.CodigoBarra();
    if (banco == QLatin1String("104") && conf.Texto(colConta.CARTEIRA) == QStringLiteral("SR - Cobrança sem registro"))
        c.execute(QStringLiteral("UPDATE contareceber_parcelas SET documentoparcela = :documentoparcela WHERE id = :id"),
                  {{QStringLiteral("documentoparcela"), titulo.NossoNumeroSaida},
                   {QStringLiteral("id"), row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID)}});

    // The instalment's newest note for slips.
    QString notaAssunto, notaDescricao;
    if (!row.Nulo(colSelecao.ANOTACAO_ID)) {
        Reader r = c.query(QStringLiteral("SELECT assunto, descricao FROM anotacaos WHERE id = :id"),
                           {{QStringLiteral("id"), row.Inteiro(colSelecao.ANOTACAO_ID)}});
        if (r.next()) {
            notaAssunto = r.value(0).toString();
            notaDescricao = r.value(1).toString();
        }
    }
    const TcbBanco &bancoTitulo = ced.ContaBancaria.Banco;
    // Every slip starts ticked: printed and sent unless the user unticks it.
    Campo campos[] = {{"sessao", sessao},
                      {"ok", QStringLiteral("Sim")},
                      {"contareceber_parcela_id", row.Inteiro(colSelecao.CONTARECEBER_PARCELA_ID)},
                      {"parcela", row.Inteiro(colSelecao.PARCELA)},
                      {"codigo", pagador.Valor(colPagador.CODIGO)},
                      {"nomesacado", titulo.Sacado.Nome},
                      {"sacadocpfcnpj", pagador.Texto(colPagador.CPFCNPJ)},
                      {"sacadoruanumerocomplemento", linha1},
                      {"sacadocepbairrocidadeestado", linha2},
                      {"descricao", LinhasCrLf(descricao)},
                      {"descricaovalor", LinhasCrLf(valores)},
                      {"resumo", LinhasCrLf(resumo)},
                      {"instrucaoboleto", LinhasCrLf(instrucoes)},
                      {"instrucaoremessa", semAcentos ? AcentosRemover(LinhasCrLf(remessa)) : LinhasCrLf(remessa)},
                      {"datavencimento", titulo.DataVencimento},
                      {"datadocumento", titulo.DataDocumento},
                      {"numerodocumento", AcentosRemover(pagador.Texto(colPagador.DOCUMENTO))},
                      {"valordocumento", QVariant::fromValue(A)},
                      {"anotacao_id", row.Valor(colSelecao.ANOTACAO_ID)},
                      {"anotacao_assunto", notaAssunto},
                      {"anotacao_descricao", notaDescricao},
                      {"linhadigitavel", barras.LinhaDigitavel()},
                      {"codigobarras", barras.Codigo},
                      {"nossonumero", titulo.NossoNumeroSaida},
                      {"nomebanco", bancoTitulo.Nome()},
                      {"codigobanco", bancoTitulo.Digito().isEmpty() ? bancoTitulo.Codigo()
                                                                     : bancoTitulo.Codigo() + QLatin1Char('-') + bancoTitulo.Digito()},
                      {"usobanco", bancoTitulo.UsoBanco},
                      {"localpagamento", titulo.LocalPagamento},
                      {"especiedocumento", QStringLiteral("RC")},
                      {"aceite", titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N")},
                      {"dataprocessamento", textos.Data(Clock::today())},
                      {"carteira", titulo.CarteiraSaida},
                      {"especiemoeda", QStringLiteral("R$")},
                      {"quantidademoeda", QString()},
                      {"valormoeda", QString()},
                      {"valordescontoabatimento", QString()},
                      {"valormoramulta", QString()},
                      {"valorcobrado", QString()},
                      {"valoroutrosacrescimos", QString()},
                      {"outrasdeducoes", QString()},
                      {"agenciacodigocedente", ced.AgenciaCodigoCedente},
                      {"nomecedente", ced.Nome}};
    if (colunas.isEmpty())
        for (const Campo &campo : campos)
            colunas << QLatin1String(campo.nome);
    b.reserve(std::size(campos));
    for (Campo &campo : campos)
        b << std::move(campo.valor);

    // T5 to T7: the collection keeps a copy of the title.
    cobranca.NumeroArquivo = conf.Inteiro(colConta.REMESSANUMERO);
    cobranca.LayoutArquivo = (banco == QLatin1String("001") && titulo.Carteira == QLatin1String("17-051"))
                                     || titulo.Carteira == QLatin1String("01 - CNAB 240")
                                 ? TLayoutArquivo::laCNAB240
                                 : TLayoutArquivo::laCNAB400;
    // The copy leaves out what a title's bar code also depends on: the remittance recomputes it.
    TcbTitulo &copia = cobranca.Titulos.Items(cobranca.Titulos.Add(titulo));
    copia.ContraApresentacao = titulo.ContraApresentacao;
    copia.Carne = titulo.Carne;
    return true;
}

} // namespace

BoletoProcessador::BoletoProcessador()
{
    m_cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
}

QDate BoletoProcessador::FimDeSemanaMover(const QDate &data)
{
    if (data.dayOfWeek() == Qt::Sunday)
        return data.addDays(1);
    if (data.dayOfWeek() == Qt::Saturday)
        return data.addDays(2);
    return data;
}

bool BoletoProcessador::ConflitoAtualizacao(const Connection &c, const DatabaseError &e)
{
    // Firebird -913: update conflict, -901: lock conflict (another session changes the same row);
    // MariaDB 1213: chosen as a deadlock's victim, 1205: the row's lock waited for too long.
    if (c.kind() == DatabaseKind::MySQL)
        return e.nativeCode() == 1213 || e.nativeCode() == 1205;
    return e.nativeCode() == -913 || e.nativeCode() == -901;
}

int BoletoProcessador::Preparar(const QString &json)
{
    const ParametrosJob p(json);
    const qint64 proprietarioId = p.Inteiro(QStringLiteral("ProprietarioId"));
    const qint64 tabelaId = p.Inteiro(QStringLiteral("TabelaId"));
    const qint64 configuracaoId = p.Inteiro(QStringLiteral("BoletoConfiguracaoId"));
    std::optional<QDate> novo = BrFormat::parseDate(p.Texto(QStringLiteral("Vencimento")));
    m_trabalho->Preparar();
    // A failed preparation leaves nothing to start.
    m_selecao.clear();
    m_leitura = {};
    m_areaCliente = p.Texto(QStringLiteral("ClienteArea")) == QLatin1String("Sim");
    m_carne = p.Texto(QStringLiteral("Carne")) == QLatin1String("Sim");
    m_parametros = TServidorRelatorio::ConexaoContaParametros(p.Texto(QStringLiteral("Conta")));
    Connection c(m_parametros);
    SelecaoConexaoAbrir(c);
    const QString dataInicial = p.Texto(QStringLiteral("DataInicial")), dataFinal = p.Texto(QStringLiteral("DataFinal"));
    TServidorRelatorio::DataValidar(dataInicial, dataFinal);
    if (TServidorRelatorio::DataConverter(dataInicial) < DataMinima || TServidorRelatorio::DataConverter(dataFinal) < DataMinima)
        throw AppError(QStringLiteral("Não é permitido escolher data anterior a: '07/10/1997'."));
    m_boletoConfiguracaoId = configuracaoId;
    if (configuracaoId == 0) {
        Reader r = c.query(QStringLiteral("SELECT MIN(id) AS id FROM boleto_configuracaos"));
        m_boletoConfiguracaoId = r.next() && !r.value(0).isNull() ? r.value(0).toLongLong() : 0;
    }
    if (novo) {
        novo = FimDeSemanaMover(*novo);
        if (p.Texto(QStringLiteral("CalcularMultaJuros")) == QLatin1String("Sim"))
            Recalcular(c, tabelaId, *novo);
    }
    BoletoFiltro filtro;
    filtro.TabelaId = tabelaId;
    filtro.Carne = m_carne;
    filtro.ProprietarioId = proprietarioId;
    filtro.TipoAdministracao = p.Texto(QStringLiteral("TipoAdministracao"));
    filtro.ModoRecebimento = p.Texto(QStringLiteral("ModoRecebimento"));
    filtro.BoletoConfiguracaoId = m_boletoConfiguracaoId;
    filtro.BoletoNullIncluir = p.Texto(QStringLiteral("BoletoNullIncluir")) == QLatin1String("Sim");
    BoletoSelecao selecao = BoletoSelecaoMontar(c.kind(), filtro);
    if (m_carne && tabelaId > 0) {
        const QVariantMap recebivel{{QStringLiteral("contareceber_id"), tabelaId}};
        Reader r = c.query(QStringLiteral("SELECT MIN(vencimento) AS vencimento_min, MAX(vencimento) AS vencimento_max "
                                          "FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id"),
                           recebivel);
        r.next();
        selecao.Parametros.insert(QStringLiteral("datainicial"), r.value(0));
        selecao.Parametros.insert(QStringLiteral("datafinal"), r.value(1));
    } else if (tabelaId < 1) {
        selecao.Parametros.insert(QStringLiteral("datainicial"), TServidorRelatorio::DataConverter(dataInicial));
        selecao.Parametros.insert(QStringLiteral("datafinal"), TServidorRelatorio::DataConverter(dataFinal));
    }
    // Begun once the index statistics are fresh and the fine recalculated; a failed selection
    // breaks its promise and the reads are waited for here.
    std::future<BoletoLeitura> leitura;
    std::promise<BoletoSelecionadas> selecionadas;
    leitura = BoletoLeituraIniciar(c, selecionadas.get_future());
    m_selecao = LinhasLer(c, selecao.Sql, selecao.Parametros);
    selecionadas.set_value(BoletoSelecionadasDe(m_selecao));
    m_leitura = std::move(leitura);
    return int(m_selecao.size());
}

void BoletoProcessador::Recalcular(Connection &c, qint64 parcelaId, const QDate &novo)
{
    const LinhasConsulta parcela =
        LinhasLer(c, QStringLiteral("SELECT (valorparcela + COALESCE(diferenca, 0)) AS totalparcela, parcela, vencimento, locacao_id FROM contareceber_parcelas "
                                    "INNER JOIN contarecebers ON contareceber_parcelas.contareceber_id = contarecebers.id "
                                    "WHERE contareceber_parcelas.id = :parcelaid"),
                  {{QStringLiteral("parcelaid"), parcelaId}});
    if (parcela.empty())
        return;
    const LinhaConsulta &p = parcela.front();
    const Currency total = p.Dinheiro(QStringLiteral("TOTALPARCELA"));
    const QDate vencimento = p.Data(QStringLiteral("VENCIMENTO"));
    const QVariantMap chave{{QStringLiteral("locacao_id"), p.Valor(QStringLiteral("LOCACAO_ID"))},
                            {QStringLiteral("parcela"), p.Valor(QStringLiteral("PARCELA"))}};
    // Fine and interest in two statements: a union would drop identical rows and keep no order.
    const auto encargo = [&](const QString &cobrar, const QString &taxa, const QString &apos) {
        const LinhasConsulta l = LinhasLer(
            c,
            QStringLiteral("SELECT SUM(valorparcela) AS totaleventos, (SELECT %2 FROM locacaos WHERE id = :locacao_id) AS cobranca, "
                           "(SELECT %3 FROM locacaos WHERE id = :locacao_id) AS apos FROM contarecebers INNER JOIN contareceber_parcelas "
                           "ON contarecebers.id = contareceber_parcelas.contareceber_id INNER JOIN locacao_eventos "
                           "ON contarecebers.locacao_evento_id = locacao_eventos.id WHERE contarecebers.locacao_id = :locacao_id "
                           "AND parcela = :parcela AND %1 = 'Sim' AND contarecebers.tiporeceita <> 'LOCACAOEVENTO'")
                .arg(cobrar, taxa, apos),
            chave);
        return l.empty() ? LinhaConsulta() : l.front();
    };
    const LinhaConsulta multa = encargo(QStringLiteral("cobrarmulta"), QStringLiteral("multa"), QStringLiteral("multaapos"));
    const LinhaConsulta juros = encargo(QStringLiteral("cobrarjuros"), QStringLiteral("juros"), QStringLiteral("jurosapos"));
    const qint64 dias = vencimento.daysTo(novo);
    const bool fimDeSemana = (vencimento.dayOfWeek() >= Qt::Saturday) && novo.dayOfWeek() == Qt::Monday && dias > 0 && dias <= 2;
    const double atraso = double(QDateTime(vencimento, QTime(0, 0)).secsTo(Clock::now())) / 86400.0;
    Currency valorMulta, valorJuros;
    if (atraso - multa.Real(QStringLiteral("APOS")) >= 1 && !fimDeSemana)
        valorMulta = ((multa.Dinheiro(QStringLiteral("TOTALEVENTOS")) + total) * (multa.Real(QStringLiteral("COBRANCA")) / 100)).roundedToCents();
    if (atraso - juros.Real(QStringLiteral("APOS")) >= 1 && !fimDeSemana)
        valorJuros = ((juros.Dinheiro(QStringLiteral("TOTALEVENTOS")) + total) * (juros.Real(QStringLiteral("COBRANCA")) * double(dias) / 100))
                         .roundedToCents();
    c.execute(QStringLiteral("UPDATE contareceber_parcelas SET multa = :multa, juros = :juros WHERE id = :id"),
              {{QStringLiteral("multa"), QVariant::fromValue(valorMulta)},
               {QStringLiteral("juros"), QVariant::fromValue(valorJuros)},
               {QStringLiteral("id"), parcelaId}});
}

void BoletoProcessador::Processar(const QString &sessao, const QString &dataVencimento)
{
    Iniciar(QStringLiteral("LogBoleto"), [this, sessao, dataVencimento] { Executar(sessao, dataVencimento); });
}

std::future<BoletoLeitura> BoletoProcessador::LeituraIniciar(Connection &c) const
{
    std::promise<BoletoSelecionadas> selecionadas;
    selecionadas.set_value(BoletoSelecionadasDe(m_selecao));
    return BoletoLeituraIniciar(c, selecionadas.get_future());
}

void BoletoProcessador::Executar(const QString &sessao, const QString &dataVencimento)
{
    std::optional<QDate> novo;
    if (!dataVencimento.isEmpty())
        novo = FimDeSemanaMover(TServidorRelatorio::DataConverter(dataVencimento));
    m_cobranca.Titulos.Clear();
    Connection c(m_parametros);
    c.open();
    std::future<BoletoLeitura> leitura = m_leitura.valid() ? std::move(m_leitura) : LeituraIniciar(c);
    // The slips are made on a thread of their own, with a connection of its own for their numbers
    // and the few statements a slip reads, while this one writes those made already: one after the
    // other, making and writing took about as long each.
    std::promise<void> apagados;
    LinhasEmPartes partes;
    auto feitura = std::async(std::launch::async, [&, anteriores = apagados.get_future()]() mutable {
        try {
            Connection n(m_parametros);
            n.open();
            BoletoJob job(n, m_cobranca, sessao, novo, m_boletoConfiguracaoId, m_areaCliente, m_carne, leitura.get());
            partes.Prever(job.NumerosPrever(m_selecao));
            // The first number is drawn once the former slips are gone: a failed delete leaves no
            // instalment numbered.
            anteriores.get();
            // Each block's numbers are written on a connection of their own while the block before
            // is made into slips; a block's slips are made once its numbers are in.
            ConexaoAoLado numeracao(m_parametros);
            const auto escrever = [&numeracao](NumerosBloco bloco) {
                return numeracao.Executar([bloco = std::move(bloco)](Connection &m) { return BoletoJob::NumerosEscrever(m, bloco); });
            };
            NumerosBloco bloco = job.NumerosTirar(m_selecao, 0, std::min(NumerosPorTransacao, m_selecao.size()));
            std::future<std::optional<bool>> escrita = escrever(bloco);
            std::vector<QVariantList> parte;
            for (std::size_t i = 0; i < m_selecao.size(); ++i) {
                if (i % NumerosPorTransacao == 0) {
                    // A part goes to the writer before the next block's numbers are drawn: a failed
                    // write stops the job before it numbers more.
                    if (!parte.empty())
                        partes.Entregar({job.Colunas(), std::exchange(parte, {})});
                    job.NumerosAceitar(bloco, escrita.get());
                    const std::size_t seguinte = i + NumerosPorTransacao;
                    bloco = job.NumerosTirar(m_selecao, std::min(seguinte, m_selecao.size()),
                                             std::min(seguinte + NumerosPorTransacao, m_selecao.size()));
                    escrita = escrever(bloco);
                }
                QVariantList boleto;
                if (!job.Boleto(m_selecao[i], boleto))
                    continue;
                parte.push_back(std::move(boleto));
                m_trabalho->ProgressoDefinir(int(i) + 1);
            }
            if (!parte.empty())
                partes.Entregar({job.Colunas(), std::move(parte)});
            partes.Concluir();
            // The data the slips were made of is freed here, while the last part is written.
        } catch (...) {
            partes.Falhar(std::current_exception());
        }
    });
    // The session's former slips (and the forgotten ones) go first, in a statement of their own:
    // the delete goes through the whole table, and on Firebird it also collects the deleted rows
    // it meets; meanwhile the other thread takes what the job read and counts its numbers.
    try {
        TServidorRelatorio::DeletarTodos(c, QStringLiteral("boletos"), sessao);
    } catch (...) {
        apagados.set_exception(std::current_exception());
        throw;
    }
    apagados.set_value();
    LinhasGravar(c, QStringLiteral("boletos"), partes);
}

int BoletoProcessador::RemessaArquivoQuantidade()
{
    ExigirParado();
    return m_cobranca.Titulos.Count();
}

int BoletoProcessador::RemessaNumeroTomar()
{
    // On its own connection and committed at once: two users saving files of one account at the
    // same time take two numbers, and a file that is then not written leaves a gap, never a repeat.
    // The one who finds the row being changed by the other takes the next number a moment later
    // (Firebird refuses the concurrent update, MariaDB may pick a deadlock victim).
    Connection c(m_parametros);
    c.open();
    for (int tentativa = 1;; ++tentativa) {
        try {
            int numero = 0;
            TransacaoExecutarPropagar(c, [&] {
                const QVariantMap chave{{QStringLiteral("id"), m_boletoConfiguracaoId}, {QStringLiteral("hoje"), Clock::today()}};
                c.execute(QStringLiteral("UPDATE boleto_configuracaos SET remessanumero = COALESCE(remessanumero, 0) + 1, "
                                         "remessanumeroarquivodia = CASE WHEN remessadataarquivo = :hoje "
                                         "THEN COALESCE(remessanumeroarquivodia, 0) + 1 ELSE 0 END, remessadataarquivo = :hoje WHERE id = :id"),
                          chave);
                Reader r = c.query(QStringLiteral("SELECT remessanumero FROM boleto_configuracaos WHERE id = :id"),
                                   {{QStringLiteral("id"), m_boletoConfiguracaoId}});
                if (!r.next())
                    throw AppError(QStringLiteral("A conta de boletos da remessa não foi encontrada."));
                numero = r.value(0).toInt() - 1;
            });
            return numero;
        } catch (const DatabaseError &e) {
            if (!ConflitoAtualizacao(c, e) || tentativa >= TentativasNumero)
                throw;
            QThread::msleep(10 * tentativa);
        }
    }
}

QString BoletoProcessador::RemessaArquivoGerar(const QString &sessao)
{
    ExigirParado();
    m_cobranca.DataArquivo = Clock::today();
    if (m_boletoConfiguracaoId > 0) {
        const int numero = RemessaNumeroTomar();
        m_cobranca.NumeroArquivo = numero;
        for (int i = 0; i < m_cobranca.Titulos.Count(); ++i)
            m_cobranca.Titulos.Items(i).Cedente.RemessaNumero = QString::number(numero);
    }
    const LinhasConsulta linhas = LinhasLer(SessaoServidor::ConexaoPrincipal(),
                                            QStringLiteral("SELECT ok, linhadigitavel FROM boletos WHERE sessao = :sessao ORDER BY id ASC"),
                                            {{QStringLiteral("sessao"), sessao}});
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
        if (it->Texto(QStringLiteral("OK")) != QStringLiteral("Não"))
            continue;
        const QString chave = it->Texto(QStringLiteral("LINHADIGITAVEL")).left(37);
        for (int i = 0; i < m_cobranca.Titulos.Count(); ++i) {
            TcbTitulo &t = m_cobranca.Titulos.Items(i);
            if (t.CodigoBarra().LinhaDigitavel().left(37) == chave) {
                m_cobranca.Titulos.Remove(&t);
                break;
            }
        }
    }
    return m_cobranca.RemessaArquivoObter();
}

/*
 * Writes a rental event as one financial document with a line a month, and deletes such lines
 * again. Incluir reads the settings, then calls passar once for the tenant and once for each
 * owner, as the event's modes decide. passar inserts the document with amount zero, writes its
 * lines through linhaEscrever, has the owner's fee recalculated where it applies and finally
 * totals the document. m_financeiroId and m_financeiroTipo carry the current document from passar
 * to linhaEscrever, and the last one on to Remover.
 */
#include "server/services/rental/TEventoLocacao.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/finance/TaxaAdministracao.h"
#include "server/services/rental/ComandosLocacao.h"

namespace {

// Columns documento and eventodescricao hold this much.
constexpr int DocumentoTamanho = 40;
constexpr int DescricaoTamanho = 50;

// A line's amount, signed by the pass's mode.
Currency assinado(TModoEvento modo, Currency valor)
{
    // The incoming sign is dropped first, so the mode alone decides it: 30.00 and -30.00 both
    // become -30.00 under a negative mode. Rounding comes last because an owner's share may hold
    // fractions of a cent.
    Currency total = valor;
    if (total.isNegative())
        total = -total;
    return (ModoEventoNegativo(modo) ? -total : total).roundedToCents();
}

// Origins whose lines are written whatever the rent-generation start date.
bool semFiltroDeData(TTelaOrigem origem)
{
    return origem == TTelaOrigem::toContaPagar || origem == TTelaOrigem::toContaReceber || origem == TTelaOrigem::toLocacaoImovelBeneficial ||
           origem == TTelaOrigem::toLocacaoImovelTaxaAdministracao || origem == TTelaOrigem::toLocacaoImovelImpostoRenda;
}

} // namespace

// The person a pass writes and its amount a month.
struct TEventoLocacao::Pessoa {
    qint32 id = 0;
    // For an owner this is already the share of Valor; assinado gives it its sign and rounds it.
    Currency valor;
};

// The settings the posting reads once per call.
struct TEventoLocacao::Configuracao {
    QDate geracaoInicio;    // no date: nothing filtered
    // Appends BreveDescricaoComplemento to the line text of the ImpostoRenda event; other events
    // get it regardless.
    bool irrfComplemento = false;
};

TEventoLocacao::TEventoLocacao() = default;
TEventoLocacao::~TEventoLocacao() = default;

void TEventoLocacao::setConexao(Connection *conexao)
{
    // Changes the pointer alone: a connection made by setConta stays owned in m_propria.
    m_conexao = conexao;
}

void TEventoLocacao::setConta(const QString &conta)
{
    // The new connection is made before any member changes, so an exception here leaves the old
    // one in use. The move at the end frees the previous own connection, by which time m_conexao
    // no longer points to it.
    std::unique_ptr<Connection> propria = SessaoConexoes::instancia().ConexaoContaCriar(conta);
    m_conta = conta;
    m_conexao = propria.get();
    m_propria = std::move(propria);
}

Connection &TEventoLocacao::conexao() const
{
    if (!m_conexao)
        throw AppError(QStringLiteral("O evento da locação não tem conexão com o banco de dados."));
    return *m_conexao;
}

void TEventoLocacao::setEventoId(qint32 eventoId)
{
    m_eventoId = eventoId;
    // Cleared before the query, so an id without a row leaves no department, plan or description
    // of the event loaded before. passar writes a zero id as NULL.
    m_departamentoId = 0;
    m_planoContaId = 0;
    m_eventoBreveDescricao.clear();
    Reader linha = conexao().query(QStringLiteral("SELECT departamento_id, planoconta_id, modoeventoinquilino, modoeventoproprietario, "
                                                  "pagamentoadministrado, brevedescricao FROM locacao_eventos WHERE id = :eventoid"),
                                   {{QStringLiteral("eventoid"), eventoId}});
    if (!linha.next())
        return;
    m_pagamentoAdministrado = linha.value(4).toString() == QStringLiteral("Sim");
    m_departamentoId = linha.value(0).toInt();
    m_planoContaId = linha.value(1).toInt();
    if (const auto modo = ModoEventoDeTexto(LadoEvento::Inquilino, linha.value(2).toString()))
        m_modoInquilino = *modo;
    if (const auto modo = ModoEventoDeTexto(LadoEvento::Proprietario, linha.value(3).toString()))
        m_modoProprietario = *modo;
    m_eventoBreveDescricao = linha.value(5).toString();
}

void TEventoLocacao::Incluir()
{
    TransacaoExecutarPropagar(conexao(), [&] {
        Configuracao configuracao;
        Reader parametros = conexao().query(QStringLiteral("SELECT locacaogeraralugueisapartir, locacaoirrfexibirdadosprop FROM parametrizacaos "
                                                           "ORDER BY id"));
        // The row with the lowest id holds the settings. Without a row, or with a NULL date, no
        // line is filtered by date.
        if (parametros.next()) {
            configuracao.geracaoInicio = parametros.value(0).toDate();
            configuracao.irrfComplemento = parametros.value(1).toString() == QStringLiteral("Sim");
        }

        // The tenant also gets the document when the event has an administered payment and neither
        // side has a mode.
        const bool inquilino = m_modoInquilino != TModoEvento::meNenhum ||
                               (m_pagamentoAdministrado && m_modoProprietario == TModoEvento::meNenhum);
        if (inquilino)
            passar(TFinanceiroTipo::ftContaReceber, m_modoInquilino, {CadastroId, Valor}, configuracao);
        // Leaves the lambda, not the transaction's work: a receivable written above is kept.
        if (m_modoProprietario == TModoEvento::meNenhum || m_pagamentoAdministrado)
            return;

        // Each owner's share with the fee settings its lines are recalculated with.
        struct Partilha {
            Pessoa pessoa;
            double taxa;
            QString irrf;
        };
        // The shares are read to the end before the first pass, because passar runs its own
        // statements on the same connection.
        QList<Partilha> proprietarios;
        Reader partilhas = conexao().query(
            QStringLiteral("SELECT proprietario_id,COALESCE(proprietarios.cpfcnpj, '') as cpfcnpj, proprietarios.nomerazao AS LookupNomeRazao, "
                           "porcentagem, taxalocacaopersonalizada, taxalocacaomulta, taxaadministracao, irrfcalcularmanual, "
                           "repassarbonificacao FROM locacaos INNER JOIN imovel_partilhas ON locacaos.imovel_id = imovel_partilhas.imovel_id "
                           "INNER JOIN proprietarios ON imovel_partilhas.proprietario_id = proprietarios.id WHERE locacaos.id = :locacaoid "
                           "ORDER BY imovel_partilhas.id"),
            {{QStringLiteral("locacaoid"), LocacaoId}});
        // Values are taken by position in the SELECT: 3 is porcentagem, 6 taxaadministracao and 7
        // irrfcalcularmanual, so a new column belongs at the end. With Valor 30.00, a share of 50
        // gives 15.00.
        while (partilhas.next())
            proprietarios.append({{partilhas.value(0).toInt(), Valor * (partilhas.value(3).toDouble() / 100)}, partilhas.value(6).toDouble(),
                                  partilhas.value(7).toString()});
        // The public fields are overwritten for each owner and keep the last owner's values after
        // Incluir. A caller that reuses the object has to set CadastroId again, since the tenant
        // pass reads it.
        for (const Partilha &proprietario : proprietarios) {
            CadastroId = proprietario.pessoa.id;
            TaxaAdministracao = proprietario.taxa;
            IrrfCalcularManual = proprietario.irrf;
            passar(TFinanceiroTipo::ftContaPagar, m_modoProprietario, proprietario.pessoa, configuracao);
        }
    });
}

void TEventoLocacao::passar(TFinanceiroTipo tipo, TModoEvento modo, const Pessoa &pessoa, const Configuracao &configuracao)
{
    const FinanceiroTipoTabelas &t = FinanceiroTipoTabelasDe(tipo);
    m_financeiroTipo = tipo;
    // Taken before the insert because the lines refer to it; linhaEscrever reads it from the
    // member.
    m_financeiroId = qint32(ProximoIdObter(conexao(), t.tabela));
    const qint32 n = ParcelaQuantidade;
    // The person key and the type column serve as column name and as placeholder name, which is
    // why the same names are keys of the map. Plan and department ids of zero or less are stored
    // as NULL.
    conexao().execute(QStringLiteral("INSERT INTO %1 (id, %2, parcelamento_id, planoconta_id, departamento_id, documento, dataemissao, "
                                     "datacompetencia, valor, locacao_id, locacao_evento_id,%3) VALUES (:ID, :%2, :PARCELAMENTO_ID, "
                                     ":PLANOCONTA_ID, :DEPARTAMENTO_ID, :DOCUMENTO, :DATAEMISSAO, :DATACOMPETENCIA, :VALOR, :LOCACAO_ID, "
                                     ":LOCACAO_EVENTO_ID, :%3)")
                          .arg(t.tabela, t.chaveCadastro, t.colunaTipo),
                      {{QStringLiteral("ID"), m_financeiroId},
                       {t.chaveCadastro, pessoa.id},
                       {QStringLiteral("PARCELAMENTO_ID"), 1},
                       {QStringLiteral("PLANOCONTA_ID"), IdOuNulo(qMax(m_planoContaId, 0))},
                       {QStringLiteral("DEPARTAMENTO_ID"), IdOuNulo(qMax(m_departamentoId, 0))},
                       {QStringLiteral("DOCUMENTO"), (ParcelaDocumento + QStringLiteral(" - ") + BreveDescricaoComplemento).left(DocumentoTamanho)},
                       {QStringLiteral("DATAEMISSAO"), Vencimento},
                       {QStringLiteral("DATACOMPETENCIA"), Vencimento},
                       {QStringLiteral("VALOR"), Dinheiro(Currency())}, // the lines' sum once they are written
                       {QStringLiteral("LOCACAO_ID"), LocacaoId},
                       {QStringLiteral("LOCACAO_EVENTO_ID"), m_eventoId},
                       {t.colunaTipo, FinanceiroTipoReceitaDespesa}});

    // Incluir has already copied this owner's fee settings into the fields. A zero fee or an empty
    // IrrfCalcularManual switches the recalculation off.
    const bool taxaRecalcular = TaxaAdministracao != 0 && !IrrfCalcularManual.isEmpty() && tipo == TFinanceiroTipo::ftContaPagar;
    // Relies on the order of TTelaOrigem: origins from toLocacaoImovelTaxaAdministracao onward
    // write their lines with amount zero.
    const Currency linhaValor = TelaOrigem < TTelaOrigem::toLocacaoImovelTaxaAdministracao ? assinado(modo, pessoa.valor) : Currency();
    for (qint32 i = 1; i <= n; ++i) {
        // This origin leaves out the first month altogether, line and recalculation. With
        // ParcelaAtual 7 and three instalments it writes numbers 8 and 9.
        if (TelaOrigem == TTelaOrigem::toLocacaoImovelTaxaAdministracao && i == 1)
            continue;
        // Counted from the first due date, not from the previous line, so a short month does not
        // shift later ones: 31/01/2016 is followed by 29/02 and then 31/03.
        const QDate vencimento = Vencimento.addMonths((i - 1) * ParcelaPeriodo);
        const qint32 parcela = ParcelaAtual + i - 1;
        // A line due before the start date is left out, but its number is not reused and the fee
        // recalculation below still runs for it.
        if (semFiltroDeData(TelaOrigem) || !configuracao.geracaoInicio.isValid() || vencimento >= configuracao.geracaoInicio) {
            QString descricao = m_eventoBreveDescricao;
            if (m_eventoId == EventoLocacaoFixo::ImpostoRenda) {
                if (configuracao.irrfComplemento)
                    descricao += BreveDescricaoComplemento;
            } else {
                // The second number is the last instalment, not the quantity: ParcelaInicial 4
                // with three lines gives (4/6), (5/6) and (6/6).
                descricao += BreveDescricaoComplemento + QStringLiteral(" (%1/%2)").arg(ParcelaInicial + i - 1).arg(ParcelaInicial + n - 1);
            }
            linhaEscrever(t.tabelaDetalhe, t.chaveDocumento, vencimento, linhaValor, parcela, descricao.left(DescricaoTamanho));
        }
        // Comes after the line is written, so the recalculation can count it.
        if (taxaRecalcular)
            TaxaAdministracaoRecalcular(conexao(), ValorReal(TaxaAdministracao), LocacaoId, pessoa.id, parcela);
    }
    // Replaces the zero amount the document was inserted with.
    EventoDocumentoTotalizar(conexao(), tipo, m_financeiroId);
}

void TEventoLocacao::linhaEscrever(const QString &tabelaDetalhe, const QString &chave, const QDate &vencimento, Currency valor, qint32 parcela,
                                   const QString &descricao)
{
    // Needs m_financeiroId set by passar, as the line hangs on that document.
    conexao().execute(QStringLiteral("INSERT INTO %1 (%2, vencimento, valorparcela, parcela, eventodescricao) VALUES (:%2, :VENCIMENTO, "
                                     ":VALORPARCELA, :PARCELA, :EVENTODESCRICAO)")
                          .arg(tabelaDetalhe, chave),
                      {{chave, m_financeiroId},
                       {QStringLiteral("VENCIMENTO"), vencimento},
                       {QStringLiteral("VALORPARCELA"), Dinheiro(valor)},
                       {QStringLiteral("PARCELA"), parcela},
                       {QStringLiteral("EVENTODESCRICAO"), descricao}});
}

void TEventoLocacao::Remover()
{
    TransacaoExecutarPropagar(conexao(), [&] {
        const QVariantMap evento{{QStringLiteral("locacaoid"), LocacaoId}, {QStringLiteral("eventoid"), m_eventoId}};
        QVariantMap linhas = evento;
        linhas.insert(QStringLiteral("parcela"), ParcelaAtual);
        conexao().execute(QStringLiteral("DELETE FROM contareceber_parcelas WHERE contareceber_id IN (SELECT id FROM contarecebers WHERE "
                                         "locacao_id = :locacaoid AND locacao_evento_id = :eventoid) AND parcela = :parcela"),
                          linhas);
        // The lines above are deleted in any case. The document is looked at further when the last
        // pass wrote a receivable, so not after a pass for an owner.
        if (m_financeiroId == 0 || m_financeiroTipo != TFinanceiroTipo::ftContaReceber)
            return;
        QVariantMap documento = evento;
        documento.insert(QStringLiteral("financeiroid"), m_financeiroId);
        // The LEFT JOIN with COUNT on the line's id gives 0 for a document without lines. GROUP BY
        // makes a document of another rental or event return no row; without it the count would be
        // 0 there too, and that document would be deleted.
        const QVariant restantes = ValorConsultar(conexao(),
                                                  QStringLiteral("SELECT COUNT(contareceber_parcelas.id) FROM contarecebers LEFT JOIN "
                                                                 "contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                                                 "WHERE contarecebers.id = :financeiroid AND locacao_id = :locacaoid AND "
                                                                 "locacao_evento_id = :eventoid GROUP BY contarecebers.id"),
                                                  documento);
        if (restantes.isValid() && restantes.toInt() == 0)
            conexao().execute(QStringLiteral("DELETE FROM contarecebers WHERE id = :financeiroid"),
                              {{QStringLiteral("financeiroid"), m_financeiroId}});
    });
}

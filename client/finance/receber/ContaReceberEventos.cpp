/*
 * Maintains the rows of a rental instalment and, on saving, brings the owners' side into line with
 * the tenant's. Gravar applies the edited rows and then walks through them: linhasProprietarios
 * spreads a row over the matching payout lines, while aluguelAlterado divides a changed rent among
 * the owners, and both have the administration fee recalculated. Automatic withholding is removed
 * before the walk and posted again after it, from the final rows. The methods share the cursor of
 * lista(), so whoever moves it must leave it where the caller goes on reading.
 */
#include "client/finance/receber/ContaReceberEventos.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/EventoLinhas.h"
#include "client/finance/Financeiro.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/IR.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

namespace {

const QString Sim = QStringLiteral("Sim");

} // namespace

// The base takes the form by its general type; m_receber keeps the concrete one, whose inner
// members this class reaches as a friend.
ContaReceberEventos::ContaReceberEventos(TfrmContaReceber &formulario, TSM &sm, ModulosCliente &modulos)
    : LancamentoEventos(formulario, sm, modulos, QStringLiteral("cdsCtaReceberEventoLocacao"), QStringLiteral("Contas a Receber")),
      m_receber(formulario)
{
}

// Exact comparison: any other type, FINANCIAMENTO among them, has no events page.
bool ContaReceberEventos::tipoPermitido(const ClientDataSet &doc) const
{
    const QString tipo = texto(doc, "TIPORECEITA");
    return tipo == QLatin1String("LOCACAO") || tipo == QLatin1String("DEPOSITO");
}

// Applies to rental documents with a current row; without either there is nothing to decide.
void ContaReceberEventos::ValorColunaRegra()
{
    ClientDataSet &eventos = lista();
    if (!eventos.isActive() || eventos.isEmpty() || m_receber.m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        return;
    if (impostoRecusado())
        return;
    if (!eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        // One row for the event is the normal case; from two on, a typed value could not be tied
        // to a single entry.
        const ClientDataSet &mesmo = EventoLinhasAbrir(m_modulos, QStringLiteral("cdsAtualizarEventoReceber"), eventos);
        if (mesmo.recordCount() >= 2) {
            MensagemInformacao(QStringLiteral("Não é possível alterar o valor do evento, pois, há %1 lançamentos deste mesmo evento nesta parcela.\r\n")
                                   .arg(mesmo.recordCount())
                               + QStringLiteral("Por favor, verifique para continuar..."));
            return;
        }
    }
    // The rent is the LOCACAO row without an event id. With the setting off, that row is read-only
    // while an event row stays editable, because aluguel is false for it.
    const bool aluguel = texto(eventos, "TIPORECEITA") == QLatin1String("LOCACAO") && eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"));
    grade().setSomenteLeitura(QStringLiteral("VALORPARCELA"), m_receber.configuracao("PERMITIRALTERARVALORLOCACAO") != Sim && aluguel);
}

void ContaReceberEventos::Gravar()
{
    ClientDataSet &eventos = lista();
    const ClientDataSet &doc = m_receber.m_doc;
    const qint32 locacao = inteiro(doc, "LOCACAO_ID");
    const qint32 parcela = inteiro(m_receber.m_det, "PARCELA");
    // Written first, so that everything below follows values already sent to the server.
    GravacaoConcorrente::Aplicar(eventos, QStringLiteral("Os eventos não foram gravados."));
    // The instalment's withholding goes only where the rental computes it, and is posted again below.
    const bool impostoAutomatico = !eventos.isEmpty() && texto(eventos, "IRRFCALCULARMANUAL") == QStringLiteral("Não");
    TIR ir(m_sm, m_modulos);
    // Taken out before the walk, so the withholding posted at the end does not stand beside the
    // old one. The decision was read from the row current on entry, before the loop moves the
    // cursor.
    if (impostoAutomatico)
        ir.EventoExcluir(locacao, parcela);
    // For the administrator's own property the owners' side is skipped, yet the loop still runs to
    // find the rent row for the tax.
    const bool proprio = m_sm.ContaPagar().LocacaoListarTipo(locacao) == QStringLiteral("Imóvel próprio (administradora)");
    int aluguelLinha = 0;
    // Record numbers start at 1, which leaves 0 in aluguelLinha free to mean that no rent row was
    // found.
    for (int linha = 1; linha <= eventos.recordCount(); ++linha) {
        eventos.setRecNo(linha);
        if (eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID")))
            aluguelLinha = linha;
        if (proprio)
            continue;
        // Tested before the kind of row, so a rent marked "Não" also goes through the owners'
        // lines and not through aluguelAlterado.
        if (texto(eventos, "PAGAMENTOADMINISTRADO") == QStringLiteral("Não")) {
            linhasProprietarios(eventos, true);
        } else if (!eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
            linhasProprietarios(eventos, false);
        } else {
            if (m_receber.configuracao("PERMITIRALTERARVALORLOCACAO") == Sim)
                aluguelAlterado(eventos);
            if (m_receber.configuracao("LOCACAODESCRICAOSINCRONIZAR") == Sim)
                m_sm.ContaPagar().AtualizarDescricaoEvento(texto(eventos, "EVENTODESCRICAO"), locacao, parcela);
        }
    }
    if (!impostoAutomatico || aluguelLinha == 0)
        return;
    // Incluir is handed the whole set, and the loop left the cursor on its last row, so the rent
    // row is made current again.
    eventos.setRecNo(aluguelLinha);
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
        if (texto(proprietarios, "IRRFCALCULARMANUAL") == QStringLiteral("Não"))
            ir.Incluir(doc, eventos, proprietarios);
}

// Each payout line gets its PARTICIPACAO percentage of the event. For an event of 200.00 and a
// share of 25, parte is 50.00; with regraA a line to be deducted from the owner becomes -50.00,
// and without it a line that was already negative takes -50.00 too.
void ContaReceberEventos::linhasProprietarios(const ClientDataSet &evento, bool regraA)
{
    // Income tax is not shared out by percentage; Gravar handles it through TIR.
    if (inteiro(evento, "LOCACAO_EVENTO_ID") == EventoImpostoRenda)
        return;
    const qint32 locacao = inteiro(m_receber.m_doc, "LOCACAO_ID");
    const qint32 parcela = inteiro(m_receber.m_det, "PARCELA");
    ClientDataSet &linhas = EventoLinhasAbrir(m_modulos, QStringLiteral("cdsAtualizarEventoPagar"), evento);
    RepasseLiberacao repasse(m_sm, m_modulos);
    const bool sincronizar = m_receber.configuracao("LOCACAODESCRICAOSINCRONIZAR") == Sim;
    for (int linha = 1; linha <= linhas.recordCount(); ++linha) {
        linhas.setRecNo(linha);
        // Multiplied as exact decimals and brought to cents once, at the end, to keep binary
        // rounding out of the money.
        const Currency parte = (DecimalExato::deCurrency(CampoValor(evento, QStringLiteral("VALORPARCELA")))
                                * DecimalExato::deVariant(linhas.value(QStringLiteral("PARTICIPACAO"))).porcento())
                                   .centavos();
        const Currency atual = CampoValor(linhas, QStringLiteral("VALORPARCELA"));
        Currency novo = parte;
        // Just a positive part is turned round, so an amount that is already negative stays a
        // deduction.
        if (regraA && texto(linhas, "MODOEVENTOPROPRIETARIO") == QStringLiteral("Descontar do proprietário") && novo > Currency())
            novo = -novo;
        if (!regraA && atual.isNegative())
            novo = -parte;
        linhas.edit();
        if (sincronizar)
            linhas.setValue(QStringLiteral("EVENTODESCRICAO"), evento.value(QStringLiteral("EVENTODESCRICAO")));
        linhas.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(novo));
        linhas.post();
        // Each line is sent before its owner's fee is recalculated, so the fee can take the new
        // amount into account.
        GravacaoConcorrente::Aplicar(linhas, QStringLiteral("Os eventos do repasse não foram gravados."));
        const qint32 proprietario = inteiro(linhas, "PROPRIETARIO_ID");
        repasse.RecalcularTaxaAdm(repasse.TaxaLocacaoValor(locacao, proprietario), locacao, proprietario, parcela);
    }
}

// Gravar passes the same data set that lista() returns, so the rent's values are copied before the
// search below moves the cursor; read later, they would come from another row.
void ContaReceberEventos::aluguelAlterado(const ClientDataSet &aluguel)
{
    ClientDataSet &eventos = lista();
    const qint32 locacao = inteiro(aluguel, "LOCACAO_ID");
    const qint32 parcela = inteiro(aluguel, "PARCELA");
    const Currency valor = CampoValor(aluguel, QStringLiteral("VALORPARCELA"));
    // The punctuality bonus of the instalment, by its size.
    Currency bonus;
    const int atual = eventos.recNo();
    for (int linha = 1; linha <= eventos.recordCount(); ++linha) {
        eventos.setRecNo(linha);
        // The first row with this code counts; without one the bonus stays zero.
        if (texto(eventos, "LOCACAO_EVENTO_CODIGO") == QLatin1String("2")) {
            const Currency b = CampoValor(eventos, QStringLiteral("VALORPARCELA"));
            bonus = b.isNegative() ? -b : b;
            break;
        }
    }
    // Back to the rent row, which Gravar still reads after this call.
    eventos.setRecNo(atual);
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    RepasseLiberacao repasse(m_sm, m_modulos);
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        // With a rent of 1000.00, a bonus of 100.00 and an owner at 50 percent, "Sim" gives 500.00
        // and any other value 450.00.
        const Currency base = texto(proprietarios, "REPASSARBONIFICACAO") == Sim ? valor : valor - bonus;
        const qint32 proprietario = inteiro(proprietarios, "PROPRIETARIO_ID");
        const Currency parte = (DecimalExato::deCurrency(base) * DecimalExato::deVariant(proprietarios.value(QStringLiteral("PORCENTAGEM"))).porcento())
                                   .centavos();
        m_sm.ContaPagar().AtualizarValorParcelaLocacao(parte.toBrText(2, false), locacao, proprietario, parcela);
        // Runs after the new share is stored, at the rate in the owner's own record.
        repasse.RecalcularTaxaAdm(proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), locacao, proprietario, parcela);
    }
}

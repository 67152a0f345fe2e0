/*
 * Carries a changed payout, or its changed event lines, over to the rental's other records: the
 * tenant's lines, the rent instalment, the withholding and the administration fee. The value
 * checks compare current with stored values, so they must run before the edits are applied. Gravar
 * handles the event lines and passes a single owner's changed ones to eventoCarregar;
 * RepasseValorPropagar handles a value changed on the instalment itself. Both take the withholding
 * out first, write the new values, then have the fee computed again. No transaction is opened
 * here.
 */
#include "client/finance/RepasseEventos.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/EventoLinhas.h"
#include "client/finance/Financeiro.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/IR.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/dataset/ClientDataSet.h"

#include <QList>

namespace {

const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");
constexpr qint32 EventoTaxaAdministracao = 12;

// A null or non-numeric field reads as 0, so a null LOCACAO_EVENTO_ID compares as different from
// event 12.
qint32 inteiro(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toInt();
}

// A null field reads as empty text, which equals neither "Sim" nor "Não"; tests written with ==
// and with != therefore treat an unset option differently.
QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

QString dinheiroTexto(Currency valor)
{
    return valor.toBrText(2, false);
}

} // namespace

// Both sides are brought to Currency before comparing, so a difference in how the two variants
// hold the same amount does not count as a change.
bool RepasseEventos::ValorMudou(const ClientDataSet &Linha)
{
    return CampoValor(Linha, QStringLiteral("VALORPARCELA")) != DecimalExato::deVariant(Linha.oldValue(QStringLiteral("VALORPARCELA"))).paraCurrency();
}

int RepasseEventos::Proprietarios(qint32 LocacaoId)
{
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().InformacaoProprietario(m_sm.Utils().ServidorBancoDados(), LocacaoId));
    return proprietarios.recordCount();
}

bool RepasseEventos::EventoValorAlterado(const ClientDataSet &Eventos)
{
    // The const_cast only lets the cursor move; no field is written, and the caller's row is
    // restored before returning.
    auto &eventos = const_cast<ClientDataSet &>(Eventos);
    if (!eventos.isActive() || eventos.isEmpty())
        return false;
    const int atual = eventos.recNo();
    bool alterado = false;
    for (int linha = 1; linha <= eventos.recordCount() && !alterado; ++linha) {
        eventos.setRecNo(linha);
        // The fee line is left out because Gravar has it computed again anyway. The base line,
        // whose event id is null, does count. The scan stops at the first changed line.
        alterado = inteiro(eventos, "LOCACAO_EVENTO_ID") != EventoTaxaAdministracao && ValorMudou(eventos);
    }
    eventos.setRecNo(atual);
    return alterado;
}

bool RepasseEventos::ParcelaValorAlterado(const ClientDataSet &Parcelas)
{
    auto &parcelas = const_cast<ClientDataSet &>(Parcelas);
    if (!parcelas.isActive() || parcelas.isEmpty())
        return false;
    const int atual = parcelas.recNo();
    bool alterado = false;
    for (int linha = 1; linha <= parcelas.recordCount() && !alterado; ++linha) {
        parcelas.setRecNo(linha);
        // Rows without an ID are passed over, so only instalments that already have one can report
        // a change.
        alterado = !parcelas.isNull(QStringLiteral("ID")) && ValorMudou(parcelas);
    }
    parcelas.setRecNo(atual);
    return alterado;
}

void RepasseEventos::Gravar(const ClientDataSet &Documento, const ClientDataSet &Parcela, ClientDataSet &Eventos)
{
    const qint32 locacao = inteiro(Documento, "LOCACAO_ID");
    const qint32 parcela = inteiro(Parcela, "PARCELA");
    const qint32 proprietario = inteiro(Documento, "PROPRIETARIO_ID");
    // The owners' shares with their tax settings: the withholding is posted from them.
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    // Values are carried to the tenant and the rent only with exactly one owner: with several, a
    // payout line is just one share and cannot stand for the whole amount.
    const bool umProprietario = proprietarios.recordCount() == 1;

    // Which lines changed, read before the changes are applied (then the stored values are the new ones).
    QList<int> alteradas;
    for (int linha = 1; linha <= Eventos.recordCount(); ++linha) {
        // Changed lines are remembered by row number, which the loop after the save looks up
        // again; the row order must stay the same in between.
        Eventos.setRecNo(linha);
        if (ValorMudou(Eventos))
            alteradas << linha;
    }
    // Read from the row where the loop above ended, the last event line. Anything but "Não", an
    // unset value included, leaves the withholding untouched.
    const bool impostoAutomatico = !Eventos.isEmpty() && texto(Eventos, "IRRFCALCULARMANUAL") == Nao;
    TIR ir(m_sm, m_modulos);
    if (impostoAutomatico)
        ir.EventoExcluir(locacao, parcela);
    GravacaoConcorrente::Aplicar(Eventos, QStringLiteral("Os eventos do repasse não foram gravados."));

    int baseLinha = 0;
    for (int linha = 1; linha <= Eventos.recordCount(); ++linha) {
        Eventos.setRecNo(linha);
        const bool alterada = alteradas.contains(linha);
        // A line with an event id is an event; one without is the base line, the payout of the
        // rent itself, handled below.
        if (!Eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
            if (umProprietario && alterada)
                eventoCarregar(Eventos);
            continue;
        }
        // If there were several base lines the last would be kept; 0 means none was found, and
        // then no withholding is posted.
        baseLinha = linha;
        if (umProprietario && alterada) {
            Currency aluguel = CampoValor(Eventos, QStringLiteral("VALORPARCELA"));
            proprietarios.first();
            if (texto(proprietarios, "REPASSARBONIFICACAO") != Sim) {
                const Currency bonus = ValorServidorLer(m_sm.ContaReceber().BonificacaoValor(locacao, parcela));
                // The bonus is added by magnitude, whichever sign it is stored with: a base line
                // changed to 950.00 with a bonus of -50.00 or 50.00 gives a rent of 1000.00. With
                // REPASSARBONIFICACAO "Sim" the rent is 950.00.
                aluguel = aluguel + (bonus.isNegative() ? -bonus : bonus);
            }
            m_sm.ContaReceber().AtualizarValorParcelaLocacao(dinheiroTexto(aluguel), locacao, parcela);
        }
        // The description goes to the rent for a base line whether or not its value changed, and
        // with several owners too.
        m_sm.ContaReceber().AtualizarDescricaoEvento(texto(Eventos, "EVENTODESCRICAO"), locacao, parcela);
    }
    if (impostoAutomatico && baseLinha > 0) {
        // Each owner's base is his share of the instalment's rent, as when the rent is received: the
        // payout line on this page is one owner's share already (and holds a bonus borne).
        Eventos.setRecNo(baseLinha);
        // Read from the server after the update above, so a rent just changed is already the base
        // of the withholding.
        const Currency aluguel = ValorServidorLer(m_sm.EventoLocacao().ValorAluguel(locacao, parcela));
        const QDate vencimento = Eventos.value(QStringLiteral("VENCIMENTO")).toDate();
        // The setting is checked again for each owner, since one may be automatic and another
        // manual; the data set stands on the owner being posted.
        for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
            if (texto(proprietarios, "IRRFCALCULARMANUAL") == Nao)
                ir.IncluirAluguel(locacao, parcela, vencimento, aluguel, proprietarios);
    }
    RepasseLiberacao repasse(m_sm, m_modulos);
    // Done last, once the new values are stored, and only for the owner of this document.
    repasse.RecalcularTaxaAdm(repasse.TaxaLocacaoValor(locacao, proprietario), locacao, proprietario, parcela);
}

// A single owner's changed event line: the tenant's line of that event and instalment takes its
// value; an administered one (positive) also turns the owners' negative lines into minus it.
void RepasseEventos::eventoCarregar(const ClientDataSet &evento)
{
    const Currency valor = CampoValor(evento, QStringLiteral("VALORPARCELA"));
    const bool administrado = texto(evento, "PAGAMENTOADMINISTRADO") == Sim;
    // An administered event of zero or less stops here, leaving the tenant's line as it was too.
    // An event that is not administered is copied whatever its sign.
    if (administrado && !(Currency() < valor))
        return;
    ClientDataSet &inquilino = EventoLinhasAbrir(m_modulos, QStringLiteral("cdsAtualizarEventoReceber"), evento);
    for (inquilino.first(); !inquilino.eof(); inquilino.next()) {
        inquilino.edit();
        inquilino.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(valor));
        inquilino.post();
    }
    GravacaoConcorrente::Aplicar(inquilino, QStringLiteral("O evento do inquilino não foi gravado."));
    if (!administrado)
        return;
    ClientDataSet &proprietarios = EventoLinhasAbrir(m_modulos, QStringLiteral("cdsAtualizarEventoPagar"), evento);
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        // Only the negative side is mirrored: with a value of 80.00 the tenant's line becomes
        // 80.00 and an owner's -75.00 becomes -80.00, while an owner's positive or zero line
        // stays.
        if (!CampoValor(proprietarios, QStringLiteral("VALORPARCELA")).isNegative())
            continue;
        proprietarios.edit();
        proprietarios.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(-valor));
        proprietarios.post();
    }
    GravacaoConcorrente::Aplicar(proprietarios, QStringLiteral("Os eventos dos proprietários não foram gravados."));
}

void RepasseEventos::RepasseValorPropagar(const ClientDataSet &Documento, const ClientDataSet &Parcela)
{
    const qint32 locacao = inteiro(Documento, "LOCACAO_ID");
    const qint32 parcela = inteiro(Parcela, "PARCELA");
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    if (proprietarios.isEmpty())
        return;
    // The settings, the share and the fee rate all come from the row the packet opens on, which
    // suits the single owner this method is meant for.
    const bool impostoAutomatico = texto(proprietarios, "IRRFCALCULARMANUAL") == Nao;
    TIR ir(m_sm, m_modulos);
    // Taken out before the values change and posted again at the end from the new ones.
    if (impostoAutomatico)
        ir.EventoExcluir(locacao, parcela);
    const Currency valor = CampoValor(Parcela, QStringLiteral("VALORPARCELA"));
    m_sm.ContaReceber().AtualizarValorParcelaLocacao(dinheiroTexto(valor), locacao, parcela);
    const qint32 proprietario = inteiro(proprietarios, "PROPRIETARIO_ID");
    // The rent instalment receives the full value and the payout the owner's percentage of it:
    // 1500.00 at 40 percent stores 600.00.
    const Currency parte = (DecimalExato::deCurrency(valor) * DecimalExato::deVariant(proprietarios.value(QStringLiteral("PORCENTAGEM"))).porcento()).centavos();
    m_sm.ContaPagar().AtualizarValorParcelaLocacao(dinheiroTexto(parte), locacao, proprietario, parcela);
    // Must follow the payout update, because the server computes the fee from stored data.
    RepasseLiberacao(m_sm, m_modulos).RecalcularTaxaAdm(proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), locacao, proprietario, parcela);
    if (impostoAutomatico)
        ir.Incluir(Documento, Parcela, proprietarios);
}

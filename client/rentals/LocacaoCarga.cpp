/*
 * Fills the shared data sets of a rental contract for three starts: a new contract on an available
 * property, a renewal, and a saved contract opened again. The first two meet in imovelAbrir, which
 * refuses or loads the owners, appends the contract row, fills its defaults and then proposes
 * commissions. That contract row is left unposted for the caller, while people, beneficiary and
 * commission rows are posted to their sets with ids drawn from the server. A set is closed before
 * its parameters change, and the screen is reached through the optional callbacks.
 */
#include "client/rentals/LocacaoCarga.h"

#include "client/finance/Financeiro.h"
#include "client/rentals/LocacaoComissao.h"
#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString().trimmed();
}

// A percentage column: DECIMAL columns arrive as Currency, FLOAT ones as doubles.
double porcento(const QVariant &v)
{
    // Currency holds ten-thousandths, so a raw 62500 becomes 6.25; the variant's type decides the
    // path, and an empty variant gives 0.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return double(v.value<Currency>().raw()) / 10000.0;
    return v.toDouble();
}

} // namespace

LocacaoCarga::LocacaoCarga(TSM &sm, ModulosCliente &modulos) : ds(modulos), m_sm(sm), m_modulos(modulos)
{
}

QVariant LocacaoCarga::configuracao(const QString &campo) const
{
    ClientDataSet &c = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Settings are opened at first need and left open, so the many default lookups of a new
    // contract read the same loaded row.
    if (!c.isActive())
        c.open();
    return c.value(campo);
}

void LocacaoCarga::reabrir(ClientDataSet &dataSet, const QString &parametro, const QVariant &valor)
{
    dataSet.close();
    dataSet.setParam(parametro, valor);
    dataSet.open();
}

bool LocacaoCarga::ImovelPorCodigo(qint32 codigo)
{
    ClientDataSet &imovel = ds.imovel;
    imovel.close();
    // The set can be looked up by id or by code; the key not in use is nulled so that one left by
    // an earlier load does not narrow this search.
    imovel.setParam(QStringLiteral("IMOVEL_ID"), QVariant());
    imovel.setParam(QStringLiteral("CODIGO"), codigo);
    imovel.open();
    if (imovel.isEmpty()) {
        MensagemInformacao(QStringLiteral("Imóvel não encontrado!"));
        return false;
    }
    return AbreImovel(imovel);
}

bool LocacaoCarga::AbreImovel(ClientDataSet &origem)
{
    return imovelAbrir(origem, false);
}

bool LocacaoCarga::RenovacaoCarregar(qint32 imovelId, const QVariantMap &colunas, const QVariantList &pessoas)
{
    ds.imovel.close();
    ds.imovel.setParam(QStringLiteral("CODIGO"), QVariant());
    ds.imovel.setParam(QStringLiteral("IMOVEL_ID"), imovelId);
    ds.imovel.open();
    if (ds.imovel.isEmpty()) {
        MensagemInformacao(QStringLiteral("Imóvel não encontrado!"));
        return false;
    }
    // true waives just the status check; an inactive property, one not for rent or one without
    // owners still stops the renewal.
    if (!imovelAbrir(ds.imovel, true))
        return false;
    ClientDataSet &l = ds.locacao;
    // Runs after imovelAbrir so that the copied columns replace its defaults; a key with no
    // matching field is skipped.
    for (auto coluna = colunas.cbegin(); coluna != colunas.cend(); ++coluna)
        if (l.fieldIndex(coluna.key()) >= 0)
            l.setValue(coluna.key(), coluna.value());
    // Positions in pessoas are fixed, and a missing one yields an empty list and so no rows.
    pessoasAcrescentar(ds.inquilinos, QStringLiteral("locacao_inquilinos"), QStringLiteral("INQUILINOCOMPRADOR_ID"), pessoas.value(0).toList());
    pessoasAcrescentar(ds.fiadores, QStringLiteral("locacao_fiadors"), QStringLiteral("FIADORAVALISTA_ID"), pessoas.value(1).toList());
    for (const QVariant &participacao : pessoas.value(2).toList()) {
        const QVariantList par = participacao.toList();
        ClientDataSet &b = ds.beneficiarios;
        b.append();
        b.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_beneficiarios"))));
        b.setValue(QStringLiteral("PROPRIETARIO_ID"), par.value(0));
        b.setValue(QStringLiteral("PORCENTAGEM"), par.value(1));
        b.post();
    }
    return true;
}

void LocacaoCarga::pessoasAcrescentar(ClientDataSet &destino, const QString &tabela, const QString &campo, const QVariantList &pessoas)
{
    for (const QVariant &pessoa : pessoas) {
        destino.append();
        destino.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(tabela)));
        destino.setValue(campo, pessoa);
        destino.post();
    }
}

bool LocacaoCarga::imovelAbrir(ClientDataSet &origem, bool renovacao)
{
    // Closed before the checks so that a refusal leaves no rows of the previous contract in these
    // sets; imovel is left out because origem may be that very set.
    for (ClientDataSet *d : {&ds.locacao, &ds.proprietarios, &ds.fiadores, &ds.inquilinos, &ds.beneficiarios, &ds.seguros})
        d->close();
    if (texto(origem, "INATIVO") == LocacaoTextos::Sim) {
        ds.imovel.close();
        MensagemInformacao(QStringLiteral("Este imóvel encontra-se inativo. Não é possível realizar esta operação!"));
        return false;
    }
    if (texto(origem, "LOCACAO") == LocacaoTextos::Nao) {
        ds.imovel.close();
        MensagemInformacao(QStringLiteral("Este imóvel não está cadastrado para Locação."));
        return false;
    }
    const QString status = texto(origem, "STATUS");
    if (!renovacao && status != QStringLiteral("Disponível")) {
        MensagemInformacao(QStringLiteral("O Imóvel selecionado está ") + status + QLatin1Char('.'));
        origem.close();
        return false;
    }
    const qint32 imovelId = origem.value(QStringLiteral("IMOVEL_ID")).toInt();
    const qint32 codigo = origem.value(QStringLiteral("CODIGO")).toInt();
    const Currency aluguel = CampoValor(origem, QStringLiteral("VALORLOCACAO"));
    // ImovelPorCodigo and RenovacaoCarregar pass ds.imovel itself, already on the right row.
    // Another source, such as a search result, has its property loaded into ds.imovel by code.
    if (&origem != &ds.imovel) {
        ds.imovel.close();
        ds.imovel.setParam(QStringLiteral("IMOVEL_ID"), QVariant());
        ds.imovel.setParam(QStringLiteral("CODIGO"), codigo);
        ds.imovel.open();
    }
    reabrir(ds.proprietarios, QStringLiteral("IMOVEL_ID"), imovelId);
    // A share is what the payouts are made of: a property without one cannot be rented.
    if (ds.proprietarios.isEmpty()) {
        ds.proprietarios.close();
        MensagemInformacao(QStringLiteral("Este imóvel não possui proprietários. Não é possível realizar esta operação!"));
        return false;
    }

    ClientDataSet &l = ds.locacao;
    // The null id asks for no saved contract; append then starts the new row, which stays unposted
    // throughout this function.
    reabrir(l, QStringLiteral("ID"), QVariant());
    l.append();
    // The callbacks are tested first because calling an empty std::function throws
    // std::bad_function_call.
    if (BloquearControles)
        BloquearControles(false);
    l.setValue(QStringLiteral("IMOVEL_ID"), imovelId);
    l.setValue(QStringLiteral("VALORLOCACAO"), QVariant::fromValue(aluguel));
    l.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"), QVariant::fromValue(aluguel));
    if (CodigoMostrar)
        CodigoMostrar(QString::number(codigo));
    if (ContaBancariaHabilitar)
        ContaBancariaHabilitar();
    reabrir(ds.contas, QStringLiteral("LOCACAO_ID"), 0);

    double soma = 0;
    int repasse = 0;
    // Each owner counts the same in the fee average, whatever the share: 100 and 50 give 75.
    // REPASSE is not averaged; the last owner's value stays. The division below cannot meet a zero
    // count, as a property without owners has already returned.
    for (ds.proprietarios.first(); !ds.proprietarios.eof(); ds.proprietarios.next()) {
        soma += ds.proprietarios.value(QStringLiteral("TAXA1ALUGUEL")).toDouble();
        repasse = ds.proprietarios.value(QStringLiteral("REPASSE")).toInt();
    }
    const double media = soma / ds.proprietarios.recordCount();
    l.setValue(QStringLiteral("TAXA1ALUGUEL"), media);
    l.setValue(QStringLiteral("REPASSE"), repasse);
    // Setting names here are the column names with LOCACAO in front: MULTA is read from
    // LOCACAOMULTA. In the later loop the two names are equal.
    for (const char *campo : {"MULTA", "MULTAAPOS", "JUROS", "JUROSAPOS", "HONORARIO", "HONORARIOAPOS"})
        l.setValue(QString::fromLatin1(campo), configuracao(QStringLiteral("LOCACAO") + QLatin1String(campo)));
    l.setValue(QStringLiteral("INDICEREAJUSTE_ID"), configuracao(QStringLiteral("LOCACAO_INDICEREAJUSTE_ID")));
    l.setValue(QStringLiteral("REAJUSTEAPOS"), configuracao(QStringLiteral("LOCACAOREAJUSTEAPOS")));
    l.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), configuracao(QStringLiteral("LOCACAOREAJUSTEAPOS")));
    for (const char *campo : {"TARIFABANCARIA", "VIGENCIA", "TAXA1ALUGUELPARCELADA"})
        l.setValue(QString::fromLatin1(campo), configuracao(QString::fromLatin1(campo)));
    l.setValue(QStringLiteral("CORRESPONDENCIAINQUILINO"), LocacaoTextos::Nao);
    l.setValue(QStringLiteral("REPASSARMULTAJUROS"), LocacaoTextos::Sim);
    l.setValue(QStringLiteral("REPASSARBONIFICACAO"), LocacaoTextos::Sim);
    l.setValue(QStringLiteral("MODOREPASSELOCACAO"), QStringLiteral("(Escolha o modo do repasse da locação)"));
    // Must be set before the commissions are loaded, as must VIGENCIA and VALORLOCACAO: their base
    // is read back from this row.
    l.setValue(QStringLiteral("TIPOLOCACAO"), LocacaoTextos::TipoNormalMes);
    l.setValue(QStringLiteral("DIASCONCEDIDO"), configuracao(QStringLiteral("LOCACAODIASCONCEDIDO")).toInt());
    l.setValue(QStringLiteral("TIPOGARANTIA"), QStringLiteral("(Escolha um Tipo de Garantia)"));

    // Opened before ComissaoImovelCarregar, which appends to it without opening it.
    reabrir(ds.comissoes, QStringLiteral("locacao_id"), 0);
    reabrir(ds.taxas, QStringLiteral("imovel_id"), imovelId);
    ComissaoImovelCarregar(codigo, QStringLiteral("Captador"));
    ComissaoImovelCarregar(codigo, QStringLiteral("Indicador"));
    // A rent of 1000.00 with an average of 75 gives 750.00.
    l.setValue(QStringLiteral("VALOR1ALUGUEL"), QVariant::fromValue(Fracao::Porcentagem(media).Aplicar(aluguel)));
    for (ClientDataSet *d : {&ds.inquilinos, &ds.fiadores, &ds.beneficiarios, &ds.seguros})
        reabrir(*d, QStringLiteral("LOCACAO_ID"), 0);
    return true;
}

// Turns the server's collaborator rows into posted commission rows. It reads the contract's
// current row and appends to ds.comissoes, so both sets must be open; running it twice for one
// type adds the rows again.
void LocacaoCarga::ComissaoImovelCarregar(qint32 codigo, const QString &colaboradorTipo)
{
    ClientDataSet dados;
    dados.loadPacket(m_sm.Locacao().ComissaoDados(codigo, colaboradorTipo));
    ClientDataSet &corretores = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor"));
    if (!corretores.isActive())
        corretores.open();
    const ClientDataSet &l = ds.locacao;
    const Currency base = LocacaoComissao::Base(l.value(QStringLiteral("TIPOLOCACAO")).toString(), CampoValor(l, QStringLiteral("VALORLOCACAO")),
                                                l.value(QStringLiteral("VIGENCIA")).toInt());
    for (dados.first(); !dados.eof(); dados.next()) {
        const QVariant corretor = dados.value(QStringLiteral("CORRETOR_ID"));
        // The lookup must land on the broker, because the percent below is read from the row it
        // stops at; a collaborator without a broker, or not in the lookup, gets no commission.
        if (corretor.isNull() || !corretores.locate(QStringLiteral("ID"), {corretor}))
            continue;
        const double porcentagem = porcento(
            corretores.value(colaboradorTipo == QLatin1String("Indicador") ? QStringLiteral("COMISSAOINDICACAO") : QStringLiteral("COMISSAOCAPTACAO")));
        const Currency valor = Fracao::Porcentagem(porcentagem).Aplicar(base);
        ClientDataSet &c = ds.comissoes;
        c.append();
        c.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(QStringLiteral("locacao_comissaos"))));
        c.setValue(QStringLiteral("CORRETOR_ID"), corretor);
        c.setValue(QStringLiteral("PORCENTAGEM"), porcentagem);
        c.setValue(QStringLiteral("VALOR"), QVariant::fromValue(valor));
        // Proposed as one instalment of the whole amount, due today: at 10 percent of a base of
        // 1500.00, VALOR and PARCELAVALOR are both 150.00.
        c.setValue(QStringLiteral("PARCELAQUANTIDADE"), 1);
        c.setValue(QStringLiteral("PARCELAVALOR"), QVariant::fromValue(valor));
        c.setValue(QStringLiteral("PARCELA1VENCIMENTO"), Clock::today());
        c.setValue(QStringLiteral("COLABORADORTIPO"), colaboradorTipo);
        c.post();
    }
}

bool LocacaoCarga::ContratoAbrir(qint32 locacaoId)
{
    // The contract comes first because its IMOVEL_ID is the key for the property, the owners and
    // the fees; the other sets go by the contract id.
    reabrir(ds.locacao, QStringLiteral("ID"), locacaoId);
    const QVariant imovelId = ds.locacao.value(QStringLiteral("IMOVEL_ID"));
    ds.imovel.close();
    ds.imovel.setParam(QStringLiteral("CODIGO"), QVariant());
    ds.imovel.setParam(QStringLiteral("IMOVEL_ID"), imovelId);
    ds.imovel.open();
    if (CodigoMostrar)
        CodigoMostrar(ds.imovel.value(QStringLiteral("CODIGO")).toString());
    if (ContaBancariaHabilitar)
        ContaBancariaHabilitar();
    const bool quitada = ParcelaQuitada(locacaoId);
    // The lock is set both ways, so a contract without settled instalments frees the controls a
    // previous one had locked.
    if (BloquearControles)
        BloquearControles(quitada);
    reabrir(ds.proprietarios, QStringLiteral("IMOVEL_ID"), imovelId);
    reabrir(ds.contas, QStringLiteral("LOCACAO_ID"), locacaoId);
    for (ClientDataSet *d : {&ds.inquilinos, &ds.fiadores, &ds.beneficiarios, &ds.seguros, &ds.comissoes})
        reabrir(*d, QStringLiteral("LOCACAO_ID"), locacaoId);
    reabrir(ds.taxas, QStringLiteral("imovel_id"), imovelId);
    return quitada;
}

// Payables are asked about just when no receivable is settled, because && stops at the first
// false; one settled instalment on either side gives true.
bool LocacaoCarga::ParcelaQuitada(qint32 locacaoId)
{
    // The server answers true when none is settled.
    return !(m_sm.ContaReceberPagar().VerificarParcelasQuitadas(QStringLiteral("contarecebers"), QStringLiteral("locacao_id"), locacaoId)
             && m_sm.ContaReceberPagar().VerificarParcelasQuitadas(QStringLiteral("contapagars"), QStringLiteral("locacao_id"), locacaoId));
}

#include "client/rentals/administracao/ReajusteContrato.h"

#include "client/finance/IR.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <algorithm>

namespace {

DecimalExato valor(const ClientDataSet &ds, const QString &campo)
{
    return DecimalExato::deVariant(ds.value(campo));
}

bool aberta(const ClientDataSet &parcela)
{
    return parcela.value(QStringLiteral("OK")).toString() == Nao;
}

DecimalExato novoValor(const DecimalExato &v, const DecimalExato &fator, bool reajustar)
{
    return reajustar ? Reajuste::Reajustar(v, fator) : Reajuste::Desfazer(v, fator);
}

} // namespace

Reajuste::Contrato ReajusteContrato::ContratoDe(const ClientDataSet &contrato)
{
    Reajuste::Contrato c;
    c.TipoLocacao = contrato.value(QStringLiteral("TIPOLOCACAO")).toString();
    c.DataContrato = contrato.value(QStringLiteral("DATACONTRATO")).toDate();
    c.Vencto1Aluguel = contrato.value(QStringLiteral("VENCTO1ALUGUEL")).toDate();
    c.DiasConcedido = contrato.value(QStringLiteral("DIASCONCEDIDO")).toInt();
    c.ReajusteApos = contrato.value(QStringLiteral("REAJUSTEAPOS")).toInt();
    c.ReajusteAposProximo = contrato.value(QStringLiteral("REAJUSTEAPOSPROXIMO")).toInt();
    c.ReajusteProximo = contrato.value(QStringLiteral("REAJUSTEPROXIMO")).toDate();
    return c;
}

void ReajusteContrato::ContratoReajustar(ClientDataSet &contrato, const DecimalExato &percentual, const DecimalExato &novoAluguel,
                                         bool pularAtrasados, bool reajustarImovel)
{
    Reajuste::Contrato c = ContratoDe(contrato);
    if (pularAtrasados)
        c = Reajuste::AtrasadosPular(c, Clock::today());
    const DecimalExato fator = DecimalExato::deInteiro(1) + percentual.porcento();
    linhasAlterar(contrato, fator, Reajuste::PrimeiraParcelaReajustar(c), Sentido::Reajustar);
    if (reajustarImovel)
        m_sm.Locacao().ImovelValorAtualizar(novoAluguel.arredondado(2).texto(), contrato.value(QStringLiteral("IMOVEL_ID")).toInt());
    c = Reajuste::Avancar(c);
    contrato.edit();
    contrato.setValue(QStringLiteral("INDICEAPLICADO"), percentual.paraDouble());
    contrato.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"), QVariant::fromValue(novoAluguel.centavos()));
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), c.ReajusteAposProximo);
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), c.ReajusteProximo);
    contrato.setValue(QStringLiteral("REAJUSTECANCELAR"), Sim);
    contratoGravar(contrato);
}

void ReajusteContrato::ReajusteCancelar(ClientDataSet &contrato)
{
    const Reajuste::Contrato c = ContratoDe(contrato);
    const DecimalExato fator = Reajuste::FatorDoPercentual(contrato.value(QStringLiteral("INDICEAPLICADO")).toDouble());
    linhasAlterar(contrato, fator, Reajuste::PrimeiraParcelaCancelar(c), Sentido::Cancelar);
    const Reajuste::Contrato anterior = Reajuste::Recuar(c);
    contrato.edit();
    contrato.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"),
                      QVariant::fromValue(Reajuste::Desfazer(valor(contrato, QStringLiteral("VALORLOCACAOREAJUSTADO")), fator).centavos()));
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), anterior.ReajusteProximo);
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), anterior.ReajusteAposProximo);
    contrato.setValue(QStringLiteral("INDICEAPLICADO"), 0.0);
    contrato.setValue(QStringLiteral("REAJUSTECANCELAR"), Nao);
    contratoGravar(contrato);
}

bool ReajusteContrato::ReajusteDataAlterar(ClientDataSet &contrato, const QDate &novaData)
{
    const std::optional<Reajuste::Contrato> c = Reajuste::DataAlterar(ContratoDe(contrato), novaData);
    if (!c)
        return false;
    contrato.edit();
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), c->ReajusteAposProximo);
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), c->ReajusteProximo);
    contratoGravar(contrato);
    return true;
}

void ReajusteContrato::contratoGravar(ClientDataSet &contrato)
{
    contrato.post();
    if (contrato.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why
}

void ReajusteContrato::linhasAlterar(const ClientDataSet &contrato, const DecimalExato &fator, int primeira, Sentido sentido)
{
    m_impostoRemovido.clear();
    receberAlterar(contrato, fator, primeira, sentido);
    pagarAlterar(contrato, fator, primeira, sentido);
}

void ReajusteContrato::receberAlterar(const ClientDataSet &contrato, const DecimalExato &fator, int primeira, Sentido sentido)
{
    const qint32 locacao = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    const bool bonificacao = contrato.value(QStringLiteral("REAJUSTEBONIFICACAO")).toString() == Sim;
    TIR ir(m_sm, m_modulos);
    ClientDataSet documentos;
    documentos.loadPacket(m_sm.Locacao().AluguelBonificacao(locacao));
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        if (!documentos.isNull(QStringLiteral("LOCACAO_EVENTO_ID")) && !bonificacao)
            continue;
        const qint32 documento = documentos.value(QStringLiteral("ID")).toInt();
        ClientDataSet parcelas;
        parcelas.loadPacket(m_sm.Locacao().AluguelBonificacaoParcelas(documento));
        DecimalExato total;
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            DecimalExato v = valor(parcelas, QStringLiteral("VALORPARCELA"));
            const int numero = parcelas.value(QStringLiteral("PARCELA")).toInt();
            if (aberta(parcelas) && numero >= primeira) {
                if (!m_impostoRemovido.contains(numero)) {
                    ir.EventoExcluir(locacao, numero);
                    m_impostoRemovido.insert(numero);
                }
                v = novoValor(v, fator, sentido == Sentido::Reajustar);
                m_sm.Locacao().ContaReceberValorParcelaAtualizar(v.texto(), parcelas.value(QStringLiteral("ID")).toInt());
            }
            total = total + v;
        }
        m_sm.Locacao().FinanceiroAtualizarTotal(QStringLiteral("contarecebers"), total.texto(), documento);
    }
}

void ReajusteContrato::pagarAlterar(const ClientDataSet &contrato, const DecimalExato &fator, int primeira, Sentido sentido)
{
    const qint32 locacao = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    const bool bonificacao = contrato.value(QStringLiteral("REAJUSTEBONIFICACAO")).toString() == Sim;
    const bool impostoCalcular = contrato.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == Nao;
    const int repasseDias = contrato.value(QStringLiteral("REPASSE")).toInt();
    const int anoAtual = Clock::today().year();
    ClientDataSet documentos;
    documentos.loadPacket(m_sm.Locacao().AluguelBonificacaoBeneficiario(locacao));
    QSet<int> taxas; // instalment numbers whose fee lines follow the new values
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        const QVariant evento = documentos.value(QStringLiteral("LOCACAO_EVENTO_ID"));
        const bool deEvento = evento.isValid() && !evento.isNull();
        if (deEvento && evento.toInt() != 19 && !bonificacao)
            continue;
        const bool repasse = documentos.value(QStringLiteral("TIPODESPESA")).toString() == QLatin1String("REPASSE");
        const qint32 documento = documentos.value(QStringLiteral("ID")).toInt();
        ClientDataSet parcelas;
        parcelas.loadPacket(m_sm.Locacao().RepasseParcelas(documento));
        DecimalExato total;
        QList<std::pair<int, DecimalExato>> alteradas; // row and new value
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            DecimalExato v = valor(parcelas, QStringLiteral("VALORPARCELA"));
            const int numero = parcelas.value(QStringLiteral("PARCELA")).toInt();
            // A payout already released for payment keeps the value it was released with.
            const bool liberada = !deEvento && parcelas.value(QStringLiteral("REPASSELIBERADO")).toString() == Sim;
            if (aberta(parcelas) && numero >= primeira && !(sentido == Sentido::Cancelar && liberada)) {
                v = novoValor(v, fator, sentido == Sentido::Reajustar);
                m_sm.Locacao().ContaPagarValorParcelaAtualizar(v.texto(), parcelas.value(QStringLiteral("ID")).toInt());
                alteradas.append({parcelas.recNo(), v});
                taxas.insert(numero);
            }
            total = total + v;
        }
        if (!deEvento && repasse && total.zero())
            throw AppError(QStringLiteral("Não foi possível fazer o reajuste, pois foi\r\nadicionado manualmente parcelas neste contrato."));
        m_sm.Locacao().FinanceiroAtualizarTotal(QStringLiteral("contapagars"), total.texto(), documento);
        if (!repasse || !impostoCalcular)
            continue;
        for (const auto &[linha, novo] : std::as_const(alteradas)) {
            parcelas.setRecNo(linha);
            const QDate vencimento = parcelas.value(QStringLiteral("VENCIMENTO")).toDate();
            if (sentido == Sentido::Cancelar || vencimento.addDays(-repasseDias).year() == anoAtual)
                impostoRendaLancar(contrato, documentos, parcelas.value(QStringLiteral("PARCELA")).toInt(), vencimento, novo);
        }
    }
    // Each owner's fee line of an instalment once, after every payout of that number has its value.
    RepasseLiberacao repasses(m_sm, m_modulos);
    ClientDataSet &socios = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizaRepasse"));
    QList<qint32> numeros(taxas.cbegin(), taxas.cend());
    std::sort(numeros.begin(), numeros.end());
    if (!numeros.isEmpty())
        repasses.AtualizarTaxaAdministracao(locacao, numeros, socios);
}

void ReajusteContrato::impostoRendaLancar(const ClientDataSet &contrato, const ClientDataSet &documento, int numero, const QDate &vencimento,
                                          DecimalExato base)
{
    const qint32 locacao = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    TIR ir(m_sm, m_modulos);
    if (!m_impostoRemovido.contains(numero)) {
        ir.EventoExcluir(locacao, numero);
        m_impostoRemovido.insert(numero);
    }
    ir.LocacaoId = locacao;
    ir.ParcelaAtual = numero;
    ir.Documento = contrato.value(QStringLiteral("CONTRATONUMERO")).toString();
    ir.Vencimento = vencimento;
    ir.Quantidade = 1;
    ir.Participacao = documento.value(QStringLiteral("PORCENTAGEM")).toDouble();
    ir.BreveDescricaoComplemento =
        TImpostoRenda::Complemento(documento.value(QStringLiteral("CPFCNPJ")).toString(), documento.value(QStringLiteral("NOMERAZAO")).toString());
    if (contrato.value(QStringLiteral("IRRFCALCULARADM")).toString() == Sim)
        base = base - base * DecimalExato::deVariant(documento.value(QStringLiteral("TAXAADMINISTRACAO"))).porcento();
    ir.LancarEventoImpostoRenda(documento.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), base.paraCurrency());
}

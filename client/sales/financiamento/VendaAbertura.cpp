/*
 * Finds a property and starts a new sale from it. ImovelPorCodigo or ImovelPorId must first leave
 * a row in the property dataset; AbreImovel then checks it, appends the sale with its defaults,
 * opens the related tables and hands the brokers to ComissoesVenda. The property dataset is shared
 * and gets reopened along the way, so the values needed later are read from it beforehand. The
 * sale record is appended but not posted here.
 */
#include "client/sales/financiamento/VendaAbertura.h"

#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/sales/financiamento/VendaValidacao.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

QVariant nulo()
{
    // A null that still carries the integer type, unlike the untyped QVariant() passed for
    // COLABORADORTIPO.
    return QVariant(QMetaType::fromType<qint32>());
}

} // namespace

bool VendaAbertura::imovelAbrir(const QVariant &id, const QVariant &codigo, const QVariant &colaboradorTipo)
{
    ClientDataSet &imovel = *m_c.imovel;
    // Closed before the parameters change, so that opening it fetches the row for the new ones.
    imovel.close();
    ParametroDefinir(imovel, QStringLiteral("IMOVEL_ID"), id);
    ParametroDefinir(imovel, QStringLiteral("CODIGO"), codigo);
    ParametroDefinir(imovel, QStringLiteral("COLABORADORTIPO"), colaboradorTipo);
    imovel.open();
    return !imovel.isEmpty();
}

bool VendaAbertura::ImovelPorCodigo(int codigo)
{
    return imovelAbrir(nulo(), codigo, QVariant());
}

bool VendaAbertura::ImovelPorId(qint32 id)
{
    return imovelAbrir(id, nulo(), QVariant());
}

qint32 VendaAbertura::colaborador(const QString &tipo)
{
    // Read before imovelAbrir closes the dataset that holds it. The reopened row carries the
    // broker of the given type in CORRETOR_ID, and toInt turns a missing one into 0.
    const QVariant id = m_c.imovel->value(QStringLiteral("ID"));
    imovelAbrir(id, nulo(), tipo);
    return m_c.imovel->value(QStringLiteral("CORRETOR_ID")).toInt();
}

void VendaAbertura::AbreImovel(bool transferencia)
{
    // These are closed before the property is checked, so a refusal leaves none of the previous
    // sale's data open.
    for (ClientDataSet *ds : {m_c.venda, m_c.proprietarios, m_c.avalistas, m_c.compradores, m_c.comissoes, m_c.parcelamentos})
        ds->close();
    ClientDataSet &imovel = *m_c.imovel;
    if (!imovel.isActive() || imovel.isEmpty())
        throw SilentAbort();
    if (const QString recusa = ImovelVendaRecusa(imovel, transferencia); !recusa.isEmpty()) {
        imovel.close();
        MensagemInformacao(recusa);
        throw SilentAbort();
    }
    m_c.ExisteParcelasQuitadas = false;
    const qint32 imovelId = imovel.value(QStringLiteral("ID")).toInt();
    const QVariant valor = imovel.value(QStringLiteral("VALORVENDA"));

    ClientDataSet &venda = m_c.Venda();
    // A null ID asks for no stored sale; the record is the one appended next.
    ParametroDefinir(venda, QStringLiteral("ID"), nulo());
    venda.open();
    venda.append();
    venda.setValue(QStringLiteral("IMOVEL_ID"), imovelId);
    venda.setValue(QStringLiteral("VALORIMOVEL"), valor);
    venda.setValue(QStringLiteral("VALORVENDA"), valor);
    venda.setValue(QStringLiteral("SALDOPAGAR"), valor);
    venda.setValue(QStringLiteral("DATACONTRATO"), Clock::today());
    venda.setValue(QStringLiteral("CORRESPONDENCIACOMPRADOR"), QStringLiteral("Não"));
    venda.setValue(QStringLiteral("TARIFABANCARIA"), m_c.Configuracao(QStringLiteral("TARIFABANCARIA")));
    // Each pair is the sale's field and the setting that fills it: MULTA takes the value of
    // VENDAMULTA.
    static const char *const Padroes[][2] = {{"FINANCIAMENTOTAXAJUROS", "VENDATAXAJUROS"}, {"INDICEREAJUSTE_ID", "VENDA_INDICEREAJUSTE_ID"},
                                             {"REAJUSTEAPOS", "VENDAREAJUSTEAPOS"},        {"MULTA", "VENDAMULTA"},
                                             {"MULTAAPOS", "VENDAMULTAAPOS"},              {"JUROS", "VENDAJUROS"},
                                             {"JUROSAPOS", "VENDAJUROSAPOS"},              {"HONORARIO", "VENDAHONORARIO"},
                                             {"HONORARIOAPOS", "VENDAHONORARIOAPOS"}};
    for (const auto &p : Padroes)
        venda.setValue(QString::fromLatin1(p[0]), m_c.Configuracao(QString::fromLatin1(p[1])));
    venda.setValue(QStringLiteral("ENTRADAVALOR"), DinheiroValor(Currency()));
    venda.setValue(QStringLiteral("ENTRADAPARCELADO"), 0);
    venda.setValue(QStringLiteral("MODOFINANCIAMENTO"), ModosVenda::ModosFinanciamento().at(ModosVenda::Nenhum));
    venda.setValue(QStringLiteral("MODOREPASSEVENDA"), ModosVenda::ModosRepasse().at(ModosVenda::RepasseEscolher));

    m_c.Reabrir(*m_c.proprietarios, QStringLiteral("IMOVEL_ID"), imovelId);
    // The owners must be open by now, as the rate comes from their first row; without owners the
    // field is left empty.
    venda.setValue(QStringLiteral("TAXAVENDA"), m_c.proprietarios->isEmpty() ? QVariant() : m_c.proprietarios->value(QStringLiteral("TAXAVENDA")));
    m_c.Reabrir(*m_c.contas, QStringLiteral("VENDA_ID"), nulo());
    m_c.Reabrir(*m_c.comissoes, QStringLiteral("VENDA_ID"), 0);

    // Kept now because the two colaborador calls below replace the property row.
    const int codigo = imovel.value(QStringLiteral("CODIGO")).toInt();
    const QList<ComissoesVenda::Colaborador> colaboradores{{QStringLiteral("Captador"), colaborador(QStringLiteral("Captador"))},
                                                          {QStringLiteral("Indicador"), colaborador(QStringLiteral("Indicador"))}};
    // Brings the property row back without a broker type, as the searches by code and id open it.
    imovelAbrir(nulo(), codigo, QVariant());
    m_comissoes.ColaboradoresPreencher(colaboradores);
}

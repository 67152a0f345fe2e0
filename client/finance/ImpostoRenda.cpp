/*
 * Works out the base and the amount of the rent tax and prepares its posting. Incluir and
 * IncluirAluguel handle one instalment, Atualizar a whole year; each fills the instalment fields,
 * asks BaseCalcular for the owner's base and calls the virtual LancarEventoImpostoRenda. The
 * fields are the channel between these steps, so they must be set before the base is computed or
 * the event posted. Calcular turns a base into tax from the stored brackets, keeping the last
 * table loaded.
 */
#include "client/finance/ImpostoRenda.h"

#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

#include <QCoreApplication>

TImpostoRenda::TImpostoRenda(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos)
{
}

// Defined here because the header only forward-declares ClientDataSet, and destroying the
// unique_ptr needs the complete type.
TImpostoRenda::~TImpostoRenda() = default;

qint32 TImpostoRenda::IRTabelaId(const QDate &Data)
{
    return m_sm.IR().IRTabelaId(BrFormat::date(Data));
}

Currency TImpostoRenda::Calcular(Currency ValorParcela, const QDate &Data)
{
    const qint32 tabela = IRTabelaId(Data);
    if (tabela <= 0)
        return {};
    if (!m_aliquotas) {
        m_aliquotas = std::make_unique<ClientDataSet>();
        m_aliquotas->setProvider(&m_sm.dpcDMC(), QStringLiteral("dspImpostoRendaTabelaDet"));
    }
    // The brackets are fetched again only when the date leads to another table or the set was
    // closed, so many instalments under one table cost one load.
    if (m_aliquotasTabela != tabela || !m_aliquotas->isActive()) {
        m_aliquotas->close();
        m_aliquotas->setParam(QStringLiteral("IMPOSTORENDATABELA_ID"), tabela);
        m_aliquotas->open();
        // Recorded after the open succeeds, so a failed load is not taken for the cached table.
        m_aliquotasTabela = tabela;
    }
    for (m_aliquotas->first(); !m_aliquotas->eof(); m_aliquotas->next()) {
        // The lower limit is excluded and the upper included: a base of exactly 2000 falls in a
        // bracket 1000 to 2000, not in one 2000 to 3000, so adjoining brackets never both match.
        if (CampoValor(*m_aliquotas, QStringLiteral("BASEVALORDE")) < ValorParcela
            && ValorParcela <= CampoValor(*m_aliquotas, QStringLiteral("BASEVALORATE"))) {
            const DecimalExato aliquota = DecimalExato::deVariant(m_aliquotas->value(QStringLiteral("ALIQUOTA")));
            // With ALIQUOTA 15 and DEDUZIR 400, a base of 3000 gives 450 - 400 = 50.00. Rounding
            // comes after the subtraction; rounding the product first could shift the result by a
            // cent.
            return (DecimalExato::deCurrency(ValorParcela) * aliquota.porcento()
                    - DecimalExato::deCurrency(CampoValor(*m_aliquotas, QStringLiteral("DEDUZIR"))))
                .centavos();
        }
    }
    return {};
}

Currency TImpostoRenda::ParcelaTotalEventos(qint32 ChvLocacao, qint32 Parcela)
{
    // The share is read from Participacao, so that field must hold the right owner's percentage
    // before the call.
    return ValorServidorLer(m_sm.IR().ParcelaTotalEventos(ChvLocacao, Parcela, BrFormat::generalNumber(Participacao)));
}

bool TImpostoRenda::ExisteIR(qint32 ChvLocacao, qint32 Parcela)
{
    return m_sm.IR().ExisteIR(ChvLocacao, Parcela);
}

void TImpostoRenda::EventoExcluir(qint32 LocacaoId_, qint32 Parcela)
{
    m_sm.IR().EventoExcluir(LocacaoId_, Parcela);
}

QString TImpostoRenda::Complemento(const QString &cpfCnpj, const QString &nome)
{
    // The cut falls on the name: a 14-character document takes 18 characters with the blank and
    // the dash, leaving 22 for the name.
    return (QStringLiteral(" ") + cpfCnpj + QStringLiteral(" - ") + nome).left(40);
}

Currency TImpostoRenda::BaseCalcular(const ClientDataSet &proprietario, Currency ValorParcela, qint32 Parcela)
{
    // A 50 percent share of 2000 gives 1000; a stored fee of -100 added below makes the base 900.
    const DecimalExato parte = DecimalExato::deVariant(proprietario.value(QStringLiteral("PORCENTAGEM"))).porcento()
                               * DecimalExato::deCurrency(ValorParcela);
    Currency base = parte.paraCurrency();
    // The fee is left out only on an exact "Não"; an empty or null value includes it. The query
    // uses the LocacaoId field, not the row's, so the field must already be set.
    if (proprietario.value(QStringLiteral("IRRFCALCULARADM")).toString() != QStringLiteral("Não"))
        base += ValorServidorLer(m_sm.IR().TaxaAdmValor(proprietario.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), LocacaoId, Parcela));
    return base;
}

void TImpostoRenda::Incluir(const ClientDataSet &DataSet, const ClientDataSet &DataSetDet, const ClientDataSet &DataSetTemp)
{
    Currency valor = CampoValor(DataSetDet, QStringLiteral("VALORPARCELA"));
    // Not every instalment data set has DIFERENCA, so the field is looked up before it is read.
    if (DataSetDet.fieldIndex(QStringLiteral("DIFERENCA")) >= 0)
        valor += CampoValor(DataSetDet, QStringLiteral("DIFERENCA"));
    IncluirAluguel(DataSet.value(QStringLiteral("LOCACAO_ID")).toInt(), DataSetDet.value(QStringLiteral("PARCELA")).toInt(),
                   DataSetDet.value(QStringLiteral("VENCIMENTO")).toDate(), valor, DataSetTemp);
}

void TImpostoRenda::IncluirAluguel(qint32 Locacao, qint32 Parcela, const QDate &ParcelaVencimento, Currency Aluguel,
                                   const ClientDataSet &DataSetTemp)
{
    // All of this precedes the last call: its argument BaseCalcular reads LocacaoId, and the
    // posting reads the other fields.
    LocacaoId = Locacao;
    ParcelaAtual = Parcela;
    Documento = QString::number(LocacaoId);
    Vencimento = ParcelaVencimento;
    Quantidade = 1;
    Participacao = DataSetTemp.value(QStringLiteral("PORCENTAGEM")).toDouble();
    BreveDescricaoComplemento = Complemento(DataSetTemp.value(QStringLiteral("CPFCNPJ")).toString(),
                                            DataSetTemp.value(QStringLiteral("LookupNomeRazao")).toString());
    LancarEventoImpostoRenda(DataSetTemp.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), BaseCalcular(DataSetTemp, Aluguel, ParcelaAtual));
}

void TImpostoRenda::Atualizar(TImpostoRenda &IRRFComponente, const QDate &ParcelaVencimento, ClientDataSet &IRRFDataSet)
{
    // Closed and reopened so the rows are those of the requested year as the server holds them
    // now.
    IRRFDataSet.close();
    IRRFDataSet.setParam(QStringLiteral("ANO"), ParcelaVencimento.year());
    IRRFDataSet.open();
    if (IRRFDataSet.isEmpty() || IRTabelaId(ParcelaVencimento) <= 0)
        return;
    if (ProgressoMaximo)
        ProgressoMaximo(IRRFDataSet.recordCount());
    MensagemInformacao(QStringLiteral("Atenção! O Imposto de Renda será atualizado para as parcelas.\r\n"
                                      "Por favor, aguarde o termino para continuar..."));
    TransacaoServidorExecutar(m_sm.Conexao(), [&] {
        // Each pass positions by record number, counted from 1, so the loop does not depend on
        // where the previous posting left the cursor.
        for (int linha = 1; linha <= IRRFDataSet.recordCount(); ++linha) {
            IRRFDataSet.setRecNo(linha);
            // The facts go into IRRFComponente, which may be this same object; the base must be
            // asked of it too, since BaseCalcular reads its own LocacaoId.
            IRRFComponente.LocacaoId = IRRFDataSet.value(QStringLiteral("LOCACAO_ID")).toInt();
            IRRFComponente.ParcelaAtual = IRRFDataSet.value(QStringLiteral("PARCELA")).toInt();
            IRRFComponente.Documento = QString::number(IRRFComponente.LocacaoId);
            IRRFComponente.Vencimento = IRRFDataSet.value(QStringLiteral("VENCIMENTO")).toDate();
            IRRFComponente.Quantidade = 1;
            IRRFComponente.Participacao = IRRFDataSet.value(QStringLiteral("PORCENTAGEM")).toDouble();
            IRRFComponente.BreveDescricaoComplemento = Complemento(IRRFDataSet.value(QStringLiteral("PROPRIETARIOCPFCNPJ")).toString(),
                                                                   IRRFDataSet.value(QStringLiteral("PROPRIETARIONOMERAZAO")).toString());
            const Currency base = IRRFComponente.BaseCalcular(IRRFDataSet, CampoValor(IRRFDataSet, QStringLiteral("VALORPARCELA")),
                                                              IRRFComponente.ParcelaAtual);
            // An exception here leaves the loop and the transaction, so instalments already posted
            // in this run are not kept either.
            IRRFComponente.LancarEventoImpostoRenda(IRRFDataSet.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), base);
            if (ProgressoPosicao)
                ProgressoPosicao(linha);
            // Lets the progress repaint. Handlers dispatched here run while the transaction is
            // still open, so whatever they write on this connection would belong to it.
            QCoreApplication::processEvents();
        }
    });
}

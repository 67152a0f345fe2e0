/*
 * Books a renewed policy from two plain structs: ContratoDe collects the contract's side from the
 * client datasets, the caller fills an Apolice from its own row, and Renovar checks both and
 * writes. Parte is the one place where the premium is divided, so the tenant's event and the
 * insurer's instalments use the same figure. Renovar makes its checks before the transaction
 * opens. Inside it the caller's policy row goes first, then the tenant's event, then the payable's
 * header and, once that has an id, its instalments.
 */
#include "client/rentals/alteracoes/SeguroRenovacao.h"

#include "client/finance/AdicionarEvento.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QScopeGuard>

namespace SeguroRenovacao {

namespace {

// The same ID is looked up in cdsAdicionarEvento, given to the tenant's event and put on the
// insurer's payable, so both sides carry one event type.
constexpr qint32 EventoSeguro = 20;

} // namespace

const QString ParcelaIndisponivel = QStringLiteral("Atenção!\rA parcela selecionada está quitada ou não existe.\rSelecione outra parcela para continuar...");

Contrato ContratoDe(ModulosCliente &modulos)
{
    Contrato c;
    const ClientDataSet &adm = modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacao"));
    // With no contract selected the fields keep their defaults, and the zero LocacaoId is what
    // Renovar later refuses.
    if (adm.isActive() && !adm.isEmpty()) {
        c.LocacaoId = adm.value(QStringLiteral("LOCACAO_ID")).toInt();
        c.ContratoNumero = adm.value(QStringLiteral("CONTRATONUMERO")).toString();
        c.Vencto1Aluguel = adm.value(QStringLiteral("VENCTO1ALUGUEL")).toDate();
    }
    ClientDataSet &inquilinos = modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoInquilino"));
    // A row of another contract means the tenants were loaded for an earlier selection, so the
    // dataset is closed and reopened with this contract's ID as its parameter.
    if (!inquilinos.isActive() || (!inquilinos.isEmpty() && inquilinos.value(QStringLiteral("LOCACAO_ID")).toInt() != c.LocacaoId)) {
        inquilinos.close();
        inquilinos.setParam(QStringLiteral("LOCACAO_ID"), c.LocacaoId);
        inquilinos.open();
    }
    if (!inquilinos.isEmpty())
        c.InquilinoId = inquilinos.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt();
    ClientDataSet &configuracoes = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    c.PlanoContaId = configuracoes.value(QStringLiteral("LOCACAO_PLANOCONTA_ID")).toInt();
    c.DepartamentoId = configuracoes.value(QStringLiteral("LOCACAO_DEPARTAMENTO_ID")).toInt();
    return c;
}

Currency Parte(const Apolice &apolice)
{
    // The test on the count avoids a division by zero: the dialog's summary and Renovar may both
    // meet a policy whose number of parts is not typed yet.
    return apolice.ParcelaQuantidade > 0 ? (apolice.ValorSeguro / qint64(apolice.ParcelaQuantidade)).roundedToCents() : Currency();
}

ContaPagarGerada Seguradora(const Apolice &apolice, const Contrato &contrato)
{
    ContaPagarGerada conta;
    TContaPagar &c = conta.Cabecalho;
    c.FCadastroIdNome = QStringLiteral("OUTRO_ID");
    c.FCadastroId = apolice.OutroId;
    c.FLocacaoId = contrato.LocacaoId;
    c.FLocacaoEventoId = EventoSeguro;
    c.FParcelamentoId = 1;
    c.FPlanoContaId = contrato.PlanoContaId;
    c.FDepartamentoId = contrato.DepartamentoId;
    c.FDocumento = contrato.ContratoNumero + QStringLiteral(" - ") + apolice.Tipo;
    c.FDataEmissao = apolice.VigenciaDe;
    c.FDataCompetencia = apolice.VigenciaDe;
    c.FTipoDespesa = QStringLiteral("EVENTO");
    c.FValor = apolice.ValorSeguro;
    for (int i = 0; i < apolice.ParcelaQuantidade; ++i) {
        TContaPagarParcela p;
        // The first rent is month 0, so rent k falls k - 1 months later and k + i is one month
        // after the rent that carries part i. With a first rent due on 10 January and k = 3, rent
        // 3 is due on 10 March and the first instalment (i = 0) on 10 April.
        p.FVencimento = Dates::addMonths(contrato.Vencto1Aluguel, apolice.Parcela + i);
        p.FValorParcela = Parte(apolice);
        // Numbered from 1 within the payable, whatever rent the charge starts on.
        p.FParcela = i + 1;
        p.FEventoDescricao = apolice.Tipo;
        conta.Parcelas.append(p);
    }
    return conta;
}

// Reports just the first failing check, in the order insurer, amount, number of parts, starting
// rent.
QString Recusa(const Apolice &apolice)
{
    const QString verifique = QStringLiteral("\r\nPor favor, verifique para continuar...");
    if (apolice.OutroId <= 0)
        return QStringLiteral("Informe a seguradora.") + verifique;
    if (apolice.ValorSeguro <= Currency())
        return QStringLiteral("Informe o valor do seguro.") + verifique;
    if (apolice.ParcelaQuantidade <= 0)
        return QStringLiteral("Informe em quantas parcelas o seguro será cobrado.") + verifique;
    if (apolice.Parcela <= 0)
        return QStringLiteral("Informe a parcela do aluguel em que o seguro começa a ser cobrado.") + verifique;
    return {};
}

void Renovar(TSM &sm, ModulosCliente &modulos, const Apolice &apolice, const Contrato &contrato, const std::function<void()> &apoliceAplicar)
{
    if (contrato.LocacaoId <= 0 || contrato.InquilinoId <= 0) {
        MensagemInformacao(QStringLiteral("Escolha um contrato com inquilino para renovar o seguro."));
        throw SilentAbort();
    }
    // Settled before the server is asked anything: past this point the starting rent and the
    // number of parts are both positive.
    if (const QString recusa = Recusa(apolice); !recusa.isEmpty()) {
        MensagemInformacao(recusa);
        throw SilentAbort();
    }
    // The server gives the due date as text. Text that does not parse yields an invalid QDate,
    // which counts as a rent that does not exist, and AluguelPago is then not called.
    const QDate vencimento = QDate::fromString(sm.Locacao().AluguelVencimento(apolice.Parcela, contrato.LocacaoId), QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid() || sm.Locacao().AluguelPago(contrato.LocacaoId, apolice.Parcela)) {
        MensagemInformacao(ParcelaIndisponivel);
        throw SilentAbort();
    }
    ClientDataSet &tipos = modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!tipos.isActive())
        tipos.open();
    // Looked up ahead of the transaction, so a missing event type stops the renewal before
    // anything is written.
    if (!tipos.locate(QStringLiteral("ID"), {EventoSeguro}))
        throw AppError(QStringLiteral("O evento de seguro incêndio não está cadastrado ou está inativo."));

    const QString origem = AdicionarEvento::OrigemEvento;
    // OrigemEvento is static and shared with the event adder's screens, so its former value comes
    // back on every exit, exceptions included. The copy is declared before the guard because the
    // guard uses it by reference when it is destroyed.
    const auto restaurar = qScopeGuard([&] { AdicionarEvento::OrigemEvento = origem; });
    ExecutarEmTransacao(sm, [&] {
        apoliceAplicar();
        AdicionarEvento::OrigemEvento = QStringLiteral("LocacaoImovelSeguro");
        AdicionarEvento evento(sm, modulos);
        evento.ChvLocacao = contrato.LocacaoId;
        evento.ChvPrincipal = contrato.InquilinoId;
        evento.ChvEvento = EventoSeguro;
        evento.Parcela = apolice.Parcela;
        evento.Quantidade = apolice.ParcelaQuantidade;
        evento.Documento = contrato.ContratoNumero;
        evento.Valor = Parte(apolice);
        evento.Vencimento = vencimento;
        evento.LadoInquilino(QStringLiteral("Cobrar do inquilino"));
        evento.IncluirEvento(0, QString());

        ContaPagarGerada conta = Seguradora(apolice, contrato);
        // The id is drawn before the header is sent, because each instalment has to name it in
        // FContaPagarId.
        conta.Cabecalho.FId = qint32(sm.Utils().ObterId(QStringLiteral("contapagars")));
        sm.Locacao().SeguroIncendioGerarContaPagar(FinanceiroParaJson(conta.Cabecalho));
        for (TContaPagarParcela parcela : conta.Parcelas) {
            parcela.FContaPagarId = conta.Cabecalho.FId;
            sm.Locacao().SeguroIncendioGerarParcela(FinanceiroParaJson(parcela));
        }
    });
}

} // namespace SeguroRenovacao

/*
 * Posts the withheld tax of one instalment as two rental events, one for the tenant and one for
 * the owner, through a single AdicionarEvento. The facts come from the fields inherited from
 * TImpostoRenda, which must be filled before the call. Two pieces of shared state are borrowed on
 * the way: the current row of cdsAdicionarEvento and the static AdicionarEvento::OrigemEvento.
 */
#include "client/finance/IR.h"

#include "client/finance/AdicionarEvento.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

// ValorParcela is the base from BaseCalcular, not the tax itself. When the persons' types or the
// date do not qualify, it returns without posting and without an error.
void TIR::LancarEventoImpostoRenda(qint32 ChvProprietario, Currency ValorParcela)
{
    TSM &sm = ConexaoDataSnap();
    if (sm.IR().InquilinoTipoPessoa(LocacaoId) != QLatin1String("J") || sm.IR().ProprietarioTipoPessoa(ChvProprietario) != QLatin1String("F")
        || IRTabelaId(Vencimento) <= 0)
        return;
    ClientDataSet &eventos = Modulos().DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!eventos.isActive())
        eventos.open();
    // Kept so the event list, shared with other users of the module, can return to its row; it
    // stays invalid when the list is empty.
    const QVariant eventoAnterior = eventos.isEmpty() ? QVariant() : eventos.value(QStringLiteral("ID"));
    if (!eventos.locate(QStringLiteral("ID"), {18}))
        throw AppError(QStringLiteral("O evento 18 (imposto de renda) não está cadastrado ou está inativo."));
    const QString origem = AdicionarEvento::OrigemEvento;
    // A destructor does the restoring, so the static origin also comes back when a posting throws.
    struct Restaurar {
        const QString &origem;
        ~Restaurar() { AdicionarEvento::OrigemEvento = origem; }
    } restaurar{origem};

    AdicionarEvento adicionar(sm, Modulos());
    adicionar.ImpostoRenda = this;
    adicionar.ChvLocacao = LocacaoId;
    adicionar.Parcela = ParcelaAtual;
    adicionar.Documento = Documento;
    adicionar.Valor = ValorParcela;
    adicionar.Vencimento = Vencimento;
    adicionar.Quantidade = Quantidade;
    AdicionarEvento::OrigemEvento = QStringLiteral("LocacaoImovelImpostoRenda");
    TransacaoServidorExecutar(sm.Conexao(), [&] {
        // The first posting is the tenant's: a receivable classed under TIPORECEITA, with the
        // owner's document and name as complement.
        adicionar.ChvPrincipal = sm.IR().InquilinoId(LocacaoId);
        adicionar.FieldModoEvento = QStringLiteral("MODOEVENTOINQUILINO");
        adicionar.ValorModoEvento = QStringLiteral("Creditar o inquilino");
        adicionar.Tabela = QStringLiteral("contarecebers");
        adicionar.TipoFinanceiro = QStringLiteral("TIPORECEITA");
        adicionar.BreveDescricaoComplemento = BreveDescricaoComplemento;
        adicionar.IncluirEvento(0, QString());

        // The same object is reused for the owner's payable. Rental, instalment, due date and
        // value carry over, while each field that differs between the sides must be set again,
        // including the complement, which is emptied here.
        adicionar.ChvPrincipal = ChvProprietario;
        adicionar.FieldModoEvento = QStringLiteral("MODOEVENTOPROPRIETARIO");
        adicionar.ValorModoEvento = QStringLiteral("Repassar para o proprietário");
        adicionar.Tabela = QStringLiteral("contapagars");
        adicionar.TipoFinanceiro = QStringLiteral("TIPODESPESA");
        adicionar.BreveDescricaoComplemento.clear();
        adicionar.IncluirEvento(0, QString());
    });
    if (eventoAnterior.isValid())
        eventos.locate(QStringLiteral("ID"), {eventoAnterior});
}

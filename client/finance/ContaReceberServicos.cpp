/*
 * Reaches the receivable, payable, slip, receipt and payout forms by name only: each request
 * becomes a class name, an operation name and a list of QVariant arguments handed to Formularios
 * or FormulariosAbertos. The payout functions share the data set cdsCtaReceberAbrirEditarRepasse:
 * RepassesAbrir fills it and AbrirContaPagar reads its current row, so the first must have run
 * before the second. RepasseImprimir either chains those two or opens the payout statement,
 * depending on a setting. BoletoNumeroProteger stands apart and works directly on the instalment
 * row it is given.
 */
#include "client/finance/ContaReceberServicos.h"

#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/Textos.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/dataset/ClientDataSet.h"

namespace ContaReceberServicos {

namespace {

// Opens the form before running the operation, because the editor registers its operations only
// while it is open. The name is put together from class, dot and operation: "ExibirDadosPainel"
// becomes "TfrmContaReceber.ExibirDadosPainel", which must match the registered name exactly.
void executar(const char *operacao)
{
    Formularios::Abrir(Classe);
    FormulariosAbertos::Executar(Classe + QLatin1Char('.') + QLatin1String(operacao));
}

} // namespace

void AbrirParcelamento(ClientDataSet &DataSetCadastro, qint32 ChvPrincipal, qint32 ChvContaReceber, qint32 ChvContaReceberDet)
{
    // The data set travels as a QObject pointer, so the editor works on the caller's own object
    // and that object must stay alive while the pointer is in use.
    Formularios::AbrirExecutar(Classe, Classe + QStringLiteral(".AbrirParcelamento"),
                               {QVariant::fromValue<QObject *>(&DataSetCadastro), ChvPrincipal, ChvContaReceber, ChvContaReceberDet});
}

void ExibirDadosPainel()
{
    executar("ExibirDadosPainel");
}

void PainelDetalhesExpandir()
{
    executar("PainelDetalhesExpandir");
}

void GridExibeOcultaColunas()
{
    executar("GridExibeOcultaColunas");
}

void BoletoNumeroProteger(ClientDataSet &parcelas, bool ColunaDocumento, const std::function<void()> &focar)
{
    // Leaving by this path also skips focar; the focus is given back only when the check below has
    // really run.
    if (!ColunaDocumento || !parcelas.isActive() || parcelas.isEmpty())
        return;
    // Settles an edit still open on the row before the values are compared, since putting the
    // number back starts an edit of its own.
    parcelas.checkBrowseMode();
    const QString antigo = parcelas.oldValue(QStringLiteral("DOCUMENTOPARCELA")).toString();
    // The order of the tests decides who is asked: "12345" changed to "12346" brings up the
    // question, while "ABC" changed to anything passes silently because the old text has no digit.
    // Any answer other than Yes restores the old value.
    if (parcelas.value(QStringLiteral("DOCUMENTOPARCELA")).toString() != antigo && TextoContemNumero(antigo)
        && MensagemSimNao(QStringLiteral("O dado contido neste campo, pode ser um número de boleto. Caso altere este número, o Tavrel não "
                                         "localizará este boleto posteriormente.\r\nTem certeza que deseja continuar?"),
                          PromptIcon::Information, PromptButton::No)
               != PromptButton::Yes) {
        parcelas.edit();
        parcelas.setValue(QStringLiteral("DOCUMENTOPARCELA"), antigo);
        parcelas.post();
    }
    // Reached whether the change was kept or undone. The test is needed because calling an empty
    // std::function throws.
    if (focar)
        focar();
}

int RepassesAbrir(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Documento)
{
    TMelroSqlConstrutor &construtor = modulos.DMF().construtor(QStringLiteral("mscCtaReceberAbrirEditarRepasse"));
    ClientDataSet &repasses = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse"));
    TQuery &consulta = construtor.Querys().Items(0);
    // The rental takes precedence: when LOCACAO_ID is filled, the sale is not looked at, even if
    // VENDA_ID is filled too.
    const bool locacao = !Documento.isNull(QStringLiteral("LOCACAO_ID"));
    QStringList condicoes;
    if (locacao) {
        // Rows tied to a rental event are left out. A "DEPOSITO" document finds only deposit
        // payouts, any other kind finds REPASSE and BENEFICIARIO; the outer parentheses keep that
        // OR from breaking the AND conditions around it.
        condicoes << QStringLiteral("locacao_id = :locacao_id") << QStringLiteral("locacao_evento_id IS NULL")
                  << (Documento.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("DEPOSITO")
                          ? QStringLiteral("tipodespesa = 'DEPOSITO'")
                          : QStringLiteral("((tipodespesa = 'REPASSE') or  (tipodespesa = 'BENEFICIARIO'))"));
    } else {
        condicoes << QStringLiteral("venda_id = :venda_id") << QStringLiteral("tipodespesa = 'REPASSE'");
    }
    // Both dialects receive the same conditions, so the choice of server further down only picks
    // which statement is used. Clear drops the conditions left by an earlier call, which would
    // otherwise be joined to the new ones.
    for (TConditions *onde : {&consulta.Where_Firebird(), &consulta.Where_MySQL()}) {
        onde->Clear();
        for (const QString &condicao : std::as_const(condicoes))
            onde->Add(condicao, QStringLiteral("AND"));
    }
    repasses.close();
    // A rental call followed by a sale call would otherwise still carry LOCACAO_ID beside
    // VENDA_ID. The new parameter is set only after the SQL has been assigned.
    repasses.params().clear();
    if (sm.Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        construtor.SQLAtribuir_MySQL(-1);
    else
        construtor.SQLAtribuir_Firebird(-1);
    if (locacao)
        repasses.setParam(QStringLiteral("LOCACAO_ID"), Documento.value(QStringLiteral("LOCACAO_ID")).toInt());
    else
        repasses.setParam(QStringLiteral("VENDA_ID"), Documento.value(QStringLiteral("VENDA_ID")).toInt());
    repasses.open();
    return repasses.recordCount();
}

// Expects RepassesAbrir to have left the wanted payout as the current row. Query gives only the
// instalment's number; ParcelaId turns that number and the payable's id into the instalment id
// that the form is given.
void AbrirContaPagar(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Query)
{
    const ClientDataSet &repasse = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberAbrirEditarRepasse"));
    const qint32 contaPagar = repasse.value(QStringLiteral("CONTAPAGAR_ID")).toInt();
    Formularios::AbrirExecutar(QStringLiteral("TfrmContaPagar"), QStringLiteral("TfrmContaPagar.ContaPagarLocalizar"),
                               {QStringLiteral("PROPRIETARIO_ID"), repasse.value(QStringLiteral("PROPRIETARIO_ID")), contaPagar,
                                sm.ContaPagar().ParcelaId(Query.value(QStringLiteral("PARCELA")).toInt(), contaPagar)});
}

void BoletoImprimir(ClientDataSet &Parcelas, bool Previa, bool Carne, bool NovaData, const QString &Chave)
{
    // Stays an invalid QVariant unless a new date is asked for, and is passed on in that state.
    QVariant vencimento;
    if (NovaData) {
        // Both failures happen before the form is opened: a dismissed prompt ends in SilentAbort,
        // and text that does not parse raises an AppError quoting what was typed.
        const std::optional<QString> texto = Prompts::text(QStringLiteral("Insira a data de vencimento:"), BrFormat::date(Clock::today()));
        if (!texto)
            throw SilentAbort();
        const std::optional<QDate> data = BrFormat::parseDate(*texto);
        if (!data)
            throw AppError(QStringLiteral("'%1' não é uma data válida.").arg(*texto));
        vencimento = *data;
    }
    // The operation takes Carne before Previa, the reverse of this function's own parameters; both
    // are bool, so a swap would compile unnoticed.
    Formularios::AbrirExecutar(QStringLiteral("TfrmBoleto"), QStringLiteral("TfrmBoleto.BoletoImprimir"),
                               {QVariant::fromValue<QObject *>(&Parcelas), Chave, vencimento, Carne, Previa});
}

void ReciboImprimir(ClientDataSet &Parcelas, bool Previa, const QString &Chave)
{
    Formularios::AbrirExecutar(QStringLiteral("TfrmRecibo"), QStringLiteral("TfrmRecibo.ReciboImprimir"),
                               {QVariant::fromValue<QObject *>(&Parcelas), Chave, Previa});
}

void RepasseImprimir(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Documento, const ClientDataSet &Parcela,
                     const std::function<void()> &emailProprietario)
{
    ClientDataSet &configuracoes = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // Only the exact text "Sim" turns this on; an empty settings table counts as off.
    const bool quitar = !configuracoes.isEmpty() && configuracoes.value(QStringLiteral("REPASSEIMPRIMIRQUITAR")).toString() == QLatin1String("Sim");
    // Called once for each kind of contract. A document without the key column, or with it null,
    // is passed over; the column is checked first so that isNull is asked only about a field that
    // exists.
    const auto imprimir = [&](const QString &tipo, const QString &chave) {
        if (Documento.fieldIndex(chave) < 0 || Documento.isNull(chave))
            return;
        if (quitar) {
            // Goes on only when exactly one payout was found. With none, or with several to choose
            // from, nothing is opened.
            if (RepassesAbrir(sm, modulos, Documento) == 1) {
                // The payable must be open and placed on the payout before the menu operation
                // runs, as that operation receives no arguments.
                AbrirContaPagar(sm, modulos, Parcela);
                FormulariosAbertos::Executar(QStringLiteral("TfrmContaPagar.menuRepasseClick"));
            }
            return;
        }
        const QDate vencimento = Parcela.value(QStringLiteral("VENCIMENTO")).toDate();
        Formularios::AbrirExecutar(QStringLiteral("TfrmRepasse"), QStringLiteral("TfrmRepasse.ProcessarRepasse"),
                                   {tipo, Documento.value(QStringLiteral("TIPORECEITA")), Parcela.value(QStringLiteral("PARCELA")),
                                    Documento.value(chave), 0, vencimento});
        // Runs between processing and printing, so the e-mail step finds the statement's data
        // already in place.
        if (emailProprietario)
            emailProprietario();
        FormulariosAbertos::Executar(QStringLiteral("TfrmRepasse.Imprimir"));
    };
    // A document with only LOCACAO_ID does its work here and returns at once from the second call;
    // one with both keys goes through both, rental first.
    imprimir(QStringLiteral("Locacao"), QStringLiteral("LOCACAO_ID"));
    imprimir(QStringLiteral("Venda"), QStringLiteral("VENDA_ID"));
}

} // namespace ContaReceberServicos

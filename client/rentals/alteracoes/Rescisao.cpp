/*
 * Ends a rental in two steps. Preparar posts pending edits, asks, checks and returns a Plano;
 * Executar applies the contract row and then does the instalment work of the chosen mode. Executar
 * does not repeat the checks, so it needs a plan made by Preparar for the same current contract
 * row. The penalty lines go through AdicionarEvento, whose shared origin text is set for each side
 * and put back afterwards.
 */
#include "client/rentals/alteracoes/Rescisao.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/Financeiro.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/rentals/alteracoes/AluguelQuitado.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QScopeGuard>

namespace Rescisao {

const QString Proporcional = QStringLiteral("Calcular dias proporcionais");
const QString Apagar = QStringLiteral("Apagar parcelas em aberto");
const QString Manter = QStringLiteral("Manter todas as parcelas");
// ocupado picks kinds by their position in this list, so inserting or reordering entries changes
// which rescissions ask about publication.
const QStringList Tipos{QStringLiteral("Antecipada (Imóvel Ocupado)"),
                        QStringLiteral("Antecipada (Imóvel Desocupado)"),
                        QStringLiteral("Por Inadimplência (Imóvel Ocupado)"),
                        QStringLiteral("Por Inadimplência (Imóvel Desocupado)"),
                        QStringLiteral("Ação de Despejo (Imóvel Ocupado)"),
                        QStringLiteral("Ação de Despejo (Imóvel Desocupado)"),
                        QStringLiteral("Acordo Interno"),
                        QStringLiteral("Acordo Judicial")};
const QStringList Modos{Proporcional, Apagar, Manter};

namespace {

constexpr qint32 EventoMulta = 21;
// Compared as a whole with the contract's MODOREPASSELOCACAO, so the text must match it exactly.
const QString NaoAdministrada = QStringLiteral("Locação não administrada (será retido 1º aluguel)");

QString texto(const ClientDataSet &d, const char *campo)
{
    return d.value(QLatin1String(campo)).toString();
}

// Never returns, so the code after a check that calls it can rely on the checked condition.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

QString valorTexto(Currency v)
{
    return v.toBrText(2, false);
}

// Keeps the order of the server's rows, which matters because AluguelDaData takes the first rent
// that matches.
QList<RescisaoProporcional::Aluguel> alugueisAbertos(TSM &sm, qint32 locacao)
{
    ClientDataSet linhas;
    linhas.loadPacket(sm.Locacao().AluguelParcelas(locacao));
    QList<RescisaoProporcional::Aluguel> abertos;
    for (linhas.first(); !linhas.eof(); linhas.next())
        abertos.append({linhas.value(QStringLiteral("ID")).toInt(), linhas.value(QStringLiteral("PARCELA")).toInt(),
                        linhas.value(QStringLiteral("VENCIMENTO")).toDate(), linhas.value(QStringLiteral("PERIODOINICIO")).toDate(),
                        linhas.value(QStringLiteral("PERIODOFIM")).toDate(), CampoValor(linhas, QStringLiteral("VALORPARCELA"))});
    return abertos;
}

// Moves the shared data set's cursor to the penalty event's row, opening the set if needed. A
// missing event throws an AppError with its own text, unlike the refusals, which show a message
// and then throw SilentAbort.
ClientDataSet &eventoMulta(ModulosCliente &modulos)
{
    ClientDataSet &tipos = modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
    if (!tipos.isActive())
        tipos.open();
    if (!tipos.locate(QStringLiteral("ID"), {EventoMulta}))
        throw AppError(QStringLiteral("O evento de multa rescisória não está cadastrado ou está inativo."));
    return tipos;
}

qint32 inquilinoId(ModulosCliente &modulos, qint32 locacao)
{
    ClientDataSet &inquilinos = modulos.DMA().dataSet(QStringLiteral("cdsAdmLocacaoInquilino"));
    // Rows still loaded for another rental are replaced, so that rental's tenant is not charged
    // this one's penalty.
    if (!inquilinos.isActive() || (!inquilinos.isEmpty() && inquilinos.value(QStringLiteral("LOCACAO_ID")).toInt() != locacao)) {
        inquilinos.close();
        inquilinos.setParam(QStringLiteral("LOCACAO_ID"), locacao);
        inquilinos.open();
    }
    return inquilinos.isEmpty() ? 0 : inquilinos.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt();
}

// The last rent charged up to the date, the owners' payouts and bonus lines following it, their
// fees recomputed, the penalty on tenant and owners, and every open instalment after it deleted.
void proporcionalCalcular(TSM &sm, ModulosCliente &modulos, const ClientDataSet &contrato, const Plano &plano)
{
    // The dereference relies on Preparar, which refuses the Proporcional mode when no open rent
    // holds the date.
    const RescisaoProporcional::Aluguel &aluguel = *plano.AluguelProporcional;
    const qint32 L = plano.LocacaoId;
    const int n = aluguel.Parcela;
    // The amount for the days used: a rent of 900,00 with 15 days counted gives 450,00. It
    // replaces the tenant's instalment and is also what the owners' payouts are split from.
    const Currency v = RescisaoProporcional::Valor(aluguel, contrato.value(QStringLiteral("DATARESCISAO")).toDate());
    const Currency multa = CampoValor(contrato, QStringLiteral("RESCISAOMULTAVALOR"));

    eventoMulta(modulos);
    const QString origem = AdicionarEvento::OrigemEvento;
    // OrigemEvento is shared beyond this call and changes below for the tenant and for the owners;
    // the guard restores it even when a server call throws.
    const auto restaurar = qScopeGuard([&] { AdicionarEvento::OrigemEvento = origem; });
    AdicionarEvento evento(sm, modulos);
    evento.ChvLocacao = L;
    evento.ChvEvento = EventoMulta;
    evento.Parcela = n;
    evento.ParcelaInicial = 1;
    evento.Quantidade = 1;
    evento.Incremento = 30;
    evento.Documento = texto(contrato, "CONTRATONUMERO");
    evento.Vencimento = aluguel.Vencimento;
    // A penalty of 0,00 posts no lines of 0,00.
    if (multa > Currency()) {
        AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
        evento.ChvPrincipal = inquilinoId(modulos, L);
        evento.Valor = multa;
        evento.LadoInquilino(QStringLiteral("Cobrar do inquilino"));
        evento.IncluirEvento(0, QString());
    }

    sm.Locacao().ContaReceberValorParcelaAtualizar(valorTexto(v), aluguel.Id);
    sm.Locacao().BonificacaoCRAtualizarValor(valorTexto(v), L, n);

    ClientDataSet donos;
    donos.loadPacket(sm.Locacao().Proprietarios(L));
    QList<double> porcentagens;
    for (donos.first(); !donos.eof(); donos.next())
        porcentagens.append(donos.value(QStringLiteral("PORCENTAGEM")).toDouble());
    // Shares are matched to owners by index, so this list and the loop below must both walk donos
    // from its first row in the same order. With 450,00 and owners at 60 and 40 %, the payouts are
    // 270,00 and 180,00.
    const QList<Currency> repasses = RescisaoProporcional::Partes(v, porcentagens);
    const QList<Currency> multas = RescisaoProporcional::Partes(multa, porcentagens);
    const QString irrf = texto(contrato, "IRRFCALCULARMANUAL");
    RepasseLiberacao taxas(sm, modulos);
    int i = 0;
    for (donos.first(); !donos.eof(); donos.next(), ++i) {
        const qint32 dono = donos.value(QStringLiteral("PROPRIETARIO_ID")).toInt();
        const double taxa = donos.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble();
        sm.Locacao().ProprietarioRepasseValorAtualizar(valorTexto(repasses[i]), L, dono, n);
        // The owner's bonus line is his share of the tenant's discount.
        sm.Locacao().BonificacaoCPAtualizarValor(valorTexto(repasses[i]), L, dono, n);
        // A penalty line posted with the owner's fee and withholding setting redoes the fee itself.
        if (!(multas[i] > Currency() && taxa != 0 && !irrf.isEmpty()))
            taxas.RecalcularTaxaAdm(taxa, L, dono, n);
        // The same evento object served the tenant and the previous owner, so origin, key, value
        // and side are all set again before each posting. An owner whose share of the penalty is
        // 0,00 gets no line.
        if (multas[i] > Currency()) {
            AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Pagar");
            evento.ChvPrincipal = dono;
            evento.Valor = multas[i];
            evento.LadoProprietario(QStringLiteral("Repassar para o proprietário"));
            evento.IncluirEvento(taxa, irrf);
        }
    }
    sm.Locacao().DeletarAlugueisApartir(L, n);
}

// Every open instalment whose number was not paid in the rent receivable deleted; the rent closed at
// what was received, each payout at what was paid plus what is still released to its owner.
void parcelasAbertoApagar(TSM &sm, const Plano &plano)
{
    const qint32 r = plano.AluguelId;
    // Read before the deletions; this amount then becomes the receivable's closing total.
    const QString recebido = sm.Locacao().TotalAluguelRecebido(r);
    sm.Locacao().DeletarAluguelEmAberto(plano.LocacaoId, r);
    sm.Locacao().QuitarContaReceberAtualizarTotal(valorTexto(ValorServidorLer(recebido)), r);
    sm.Locacao().DeletarRepasseEmAberto(plano.LocacaoId, r);
    ClientDataSet repasses;
    // Loaded after the open payouts are deleted, so the loop works on what the server holds from
    // then on.
    repasses.loadPacket(sm.Locacao().RepasseChavePrimaria(plano.LocacaoId));
    for (repasses.first(); !repasses.eof(); repasses.next()) {
        const qint32 p = repasses.value(QStringLiteral("ID")).toInt();
        // With 300,00 paid and 200,00 released but still open, the payable's total becomes 500,00
        // and it is not closed; with nothing released it is closed at 300,00.
        const Currency a = ValorServidorLer(sm.Locacao().RepasseTotalQuitado(p));
        const Currency b = ValorServidorLer(sm.Locacao().RepasseLiberadoTotalEmAberto(p));
        if (b != Currency())
            sm.Locacao().ContaPagarAtualizarTotal(valorTexto(a + b), p);
        else
            sm.Locacao().QuitarContaPagarAtualizarTotal(valorTexto(a), p);
    }
}

// Positions 0, 2 and 4 are the kinds marked "(Imóvel Ocupado)"; a text outside the list counts as
// not occupied.
bool ocupado(const QString &tipo)
{
    return tipo == Tipos[0] || tipo == Tipos[2] || tipo == Tipos[4];
}

} // namespace

Plano Preparar(TSM &sm, ModulosCliente &modulos, ClientDataSet &contrato)
{
    if (!contrato.isActive() || contrato.isEmpty())
        throw SilentAbort();
    // Posts what is still being edited, so the checks read the final values. This comes before the
    // question, so the edits stay posted in the data set even after "Não".
    if (contrato.state() == ClientDataSet::State::Edit)
        contrato.post();
    if (MensagemSimNao(QStringLiteral("Confirma Rescisão de Contrato?\r\nATENÇÃO: Não será possível desfazer essa operação!")) != PromptButton::Yes)
        throw SilentAbort();

    Plano plano;
    plano.LocacaoId = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    // Trimmed so that padding around the stored text does not make it miss the entries of Modos.
    plano.Modo = texto(contrato, "RESCISAOPARCELASMODO").trimmed();
    // Only this one payout mode is exempt from having a paid rent; for every other value Verificar
    // refuses the rental when nothing has been received.
    plano.AluguelId = texto(contrato, "MODOREPASSELOCACAO") != NaoAdministrada ? AluguelQuitado::Verificar(sm, plano.LocacaoId)
                                                                              : AluguelQuitado::AluguelId(sm, plano.LocacaoId);
    const QString tipo = texto(contrato, "TIPORESCISAO");
    if (tipo.isEmpty())
        recusar(QStringLiteral("Escolha um 'Tipo de Rescisão' para continuar..."));
    const QString status = texto(contrato, "STATUS");
    if (status == QLatin1String("Liquidado"))
        recusar(QStringLiteral("Não foi possível fazer a rescisão deste contrato,\r\npois este se encontra 'Liquidado'."));
    if (!Modos.contains(plano.Modo))
        recusar(QStringLiteral("Não foi possível fazer a rescisão deste contrato,\r\npois não foi escolhido o modo de rescisão para as parcelas."));
    if (plano.Modo == Proporcional) {
        // Without an open rent holding the date every open rent would go: refused instead.
        plano.AluguelProporcional = RescisaoProporcional::AluguelDaData(alugueisAbertos(sm, plano.LocacaoId),
                                                                        contrato.value(QStringLiteral("DATARESCISAO")).toDate());
        if (!plano.AluguelProporcional)
            recusar(RescisaoProporcional::DataForaDosPeriodos);
        // Called for its check alone: without the penalty event the action stops here, before
        // Executar has written anything. The event must exist even when the penalty is 0,00.
        eventoMulta(modulos);
    }
    // A contract rescinded again frees its property only while it is the property's latest one.
    plano.ImovelLiberar = status != QLatin1String("Rescindido")
                          || plano.LocacaoId >= sm.Locacao().UltimoContratoId(contrato.value(QStringLiteral("IMOVEL_ID")).toInt());
    // Asked only when the property is being freed and the kind leaves it occupied. Otherwise
    // SiteDivulgar stays empty, which tells Executar to leave OCUPADO and SITEDIVULGAR as they
    // are.
    if (plano.ImovelLiberar && ocupado(tipo))
        plano.SiteDivulgar = MensagemSimNao(QStringLiteral("Este imóvel não será divulgado no site. Deseja divulga-lo?")) == PromptButton::Yes
                                 ? QStringLiteral("Sim")
                                 : QStringLiteral("Não");
    return plano;
}

void Executar(TSM &sm, ModulosCliente &modulos, ClientDataSet &contrato, const Plano &plano)
{
    contrato.edit();
    // A rental that is not the property's latest leaves these fields alone when rescinded again,
    // so it does not mark as available a property that a later contract may be using.
    if (plano.ImovelLiberar) {
        contrato.setValue(QStringLiteral("STATUSIMOVEL"), QStringLiteral("Disponível"));
        if (!plano.SiteDivulgar.isEmpty()) {
            contrato.setValue(QStringLiteral("OCUPADO"), QStringLiteral("Sim"));
            contrato.setValue(QStringLiteral("SITEDIVULGAR"), plano.SiteDivulgar);
        }
    }
    contrato.setValue(QStringLiteral("STATUS"), QStringLiteral("Rescindido"));
    contrato.post();
    // The contract row goes first, so a refused update stops the action before any instalment is
    // changed.
    if (contrato.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why
    // The updates that answer nothing travel with the next request that does.
    RemoteConnection::Batch lote(sm.Conexao());
    // Manter matches neither branch, so its instalments stay as they are and only the contract row
    // changes.
    if (plano.Modo == Proporcional)
        proporcionalCalcular(sm, modulos, contrato, plano);
    else if (plano.Modo == Apagar)
        parcelasAbertoApagar(sm, plano);
    // Sends the updates still queued, since no answering request may have followed the last of
    // them.
    lote.send();
}

} // namespace Rescisao

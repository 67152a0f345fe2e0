/*
 * Builds the two functions through which LocacaoCronogramaEnvio posts events and withholdings.
 * Each call makes a fresh AdicionarEvento or TIR, copies the request into it and starts its
 * posting. The functions hold references to sm and modulos, so both must outlive them. Posting an
 * event also moves the cursors of data sets shared with the rest of the client.
 */
#include "client/rentals/LocacaoEventos.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/IR.h"
#include "client/shell/ModulosCliente.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

LocacaoCronogramaEnvio::EventoLancar LocacaoEventos::Evento(TSM &sm, ModulosCliente &modulos)
{
    return [&sm, &modulos](const EventoPedido &e) {
        ClientDataSet &tipos = modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
        if (!tipos.isActive())
            tipos.open();
        // The cursor is left on the event type when the posting starts; an unknown id stops the
        // whole send by exception.
        if (!tipos.locate(QStringLiteral("ID"), {e.EventoId}))
            throw AppError(QStringLiteral("O evento %1 da locação não está cadastrado ou está inativo.").arg(e.EventoId));
        // The administration fee reads the owner's share from the wizard's owner rows.
        if (e.Tabela == QLatin1String("contapagars")) {
            ClientDataSet &donos = modulos.DMA().dataSet(QStringLiteral("cdsLocacaoProprietario"));
            // A closed owner set, or an owner missing from it, raises no error here, unlike a
            // missing event type.
            if (donos.isActive())
                donos.locate(QStringLiteral("PROPRIETARIO_ID"), {e.ChvPrincipal});
        }
        AdicionarEvento adicionar(sm, modulos);
        // A static member, shared by every AdicionarEvento and kept after this call, so each
        // request has to set it again.
        AdicionarEvento::OrigemEvento = e.OrigemEvento;
        adicionar.ChvLocacao = e.ChvLocacao;
        adicionar.ChvPrincipal = e.ChvPrincipal;
        adicionar.ChvEvento = e.EventoId;
        adicionar.Documento = e.Documento;
        adicionar.Parcela = e.Parcela;
        adicionar.ParcelaInicial = e.ParcelaInicial;
        adicionar.ParcelaInicialReiniciar = e.ParcelaInicial;
        adicionar.Valor = e.Valor;
        adicionar.Valor1Aluguel = e.Valor1Aluguel.value_or(Currency());
        adicionar.Vencimento = e.Vencimento;
        adicionar.Quantidade = e.Quantidade;
        // A request without an increment gets 30, just as one without a first rent value gets a
        // zero amount above.
        adicionar.Incremento = e.Incremento.value_or(30);
        adicionar.FieldModoEvento = e.FieldModoEvento;
        adicionar.ValorModoEvento = e.ValorModoEvento;
        adicionar.Tabela = e.Tabela;
        adicionar.TipoFinanceiro = e.TipoFinanceiro;
        adicionar.BreveDescricaoComplemento = e.BreveDescricaoComplemento;
        adicionar.IncluirEvento(0, QString());
    };
}

LocacaoCronogramaEnvio::ImpostoLancar LocacaoEventos::Imposto(TSM &sm, ModulosCliente &modulos)
{
    return [&sm, &modulos](const ImpostoPedido &p) {
        TIR ir(sm, modulos);
        ir.LocacaoId = p.LocacaoId;
        ir.ParcelaAtual = p.ParcelaAtual;
        // Each request covers the single instalment named in ParcelaAtual.
        ir.Quantidade = 1;
        ir.Documento = p.Documento;
        ir.Vencimento = p.Vencimento;
        ir.Participacao = p.Participacao;
        ir.BreveDescricaoComplemento = p.BreveDescricaoComplemento;
        ir.LancarEventoImpostoRenda(p.ProprietarioId, p.Valor);
    };
}

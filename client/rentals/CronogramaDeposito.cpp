// The deposit (the tenant's receivable and each owner's payable with the agency's fee on it) and the
// fire insurances (an event on the rents and the insurer's payable).
#include "client/rentals/CronogramaLocacao.h"

#include "client/rentals/LocacaoTextos.h"
#include "client/rentals/LocacaoValores.h"
#include "platform/core/Dates.h"

// The owners' payables are derived from the tenant's instalments, so those are complete before the
// owner loop starts. Gerar calls this for every rental type, and the cut date does not apply to
// it.
void CronogramaLocacao::DepositoGerar(CronogramaGerado &g) const
{
    if (m_c.TipoGarantia != LocacaoTextos::GarantiaDeposito
        || (m_c.DestinoDeposito != LocacaoTextos::DepositoReterHonorarios && m_c.DestinoDeposito != LocacaoTextos::DepositoNaoReterHonorarios))
        return;
    // An instalment count of 0 or less means a single payment, which also keeps the division below
    // valid.
    const int partes = qMax(1, m_c.ParcelamentoDeposito);
    const QString documento = m_c.ContratoNumero + QStringLiteral(" - Depósito");

    ContaReceberGerada deposito;
    deposito.Cabecalho = ReceberCabecalho(documento, QStringLiteral("DEPOSITO"), m_c.ValorDeposito);
    for (int k = 1; k <= partes; ++k) {
        TContaReceberParcela p;
        // The first instalment is due on the contract's start date. Each date is counted from that
        // start and not from the previous instalment, so a short month does not shift the later
        // ones.
        p.FVencimento = Dates::addMonths(m_c.DataVigorar, k - 1);
        p.FValorParcela = ParteIgual(m_c.ValorDeposito, partes, k);
        p.FParcela = k;
        deposito.Parcelas.append(p);
    }
    g.Deposito = deposito;

    // The tenant's receivable is already in g here; the other payout modes keep it and get no
    // owner payables.
    if (m_c.ModoRepasseLocacao != LocacaoTextos::ModoAdministrada)
        return;
    for (int j = 0; j < m_proprietarios.size(); ++j) {
        const LocacaoProprietarioDados &dono = m_proprietarios[j];
        ContaPagarGerada conta;
        conta.Cabecalho = PagarCabecalho(dono.ProprietarioId, documento, QStringLiteral("DEPOSITO"));
        for (const TContaReceberParcela &linha : deposito.Parcelas) {
            TContaPagarParcela p;
            p.FVencimento = linha.FVencimento;
            // Splitting line by line keeps each due date balanced: with shares adding up to 100 %,
            // the owners' parts of an instalment sum to exactly what the tenant pays on it.
            p.FValorParcela = ParteProprietario(linha.FValorParcela, j);
            p.FParcela = linha.FParcela;
            conta.Parcelas.append(p);
            // The header is the sum of the lines as split, so it cannot differ from them by a
            // cent.
            conta.Cabecalho.FValor += p.FValorParcela;
        }
        g.DepositosProprietarios.append(conta);

        if (m_c.DestinoDeposito == LocacaoTextos::DepositoReterHonorarios) {
            EventoPedido taxa = EventoProprietario(12, dono);
            // EventoProprietario presets the increment for recurring events; this fee is posted
            // once.
            taxa.Incremento.reset();
            taxa.Documento = documento;
            // The fee is taken on the whole deposit, not per instalment: 10 % fee, 50 % share and
            // a deposit of 2000 give 0.10 × 0.50 × 2000 = 100.
            taxa.Valor = (Fracao::Porcentagem(dono.TaxaAdministracao) * Fracao::Porcentagem(dono.Porcentagem)).Aplicar(m_c.ValorDeposito);
            taxa.Quantidade = 1;
            taxa.OrigemEvento = QStringLiteral("Deposito");
            g.DepositoTaxas.append(taxa);
        }
    }
}

// Each insurance yields two sides that must keep the same start and number of instalments: the
// tenant's event and the insurer's payable.
void CronogramaLocacao::SegurosGerar(CronogramaGerado &g) const
{
    for (const LocacaoSeguroDados &s : m_seguros) {
        // Refused by the rules before a save; a row without instalments has nothing to spread.
        if (s.ParcelaQuantidade < 1)
            continue;
        EventoPedido evento = EventoInquilino(20);
        evento.Parcela = s.Parcela;
        // The event carries one instalment's amount and Quantidade repeats it: 1200 in 12
        // instalments is 100 posted 12 times.
        evento.Valor = Fracao(1, s.ParcelaQuantidade).Aplicar(s.ValorSeguro);
        evento.Vencimento = Dates::addMonths(m_c.Vencto1Aluguel, s.Parcela);
        evento.Quantidade = s.ParcelaQuantidade;
        evento.OrigemEvento = QStringLiteral("LocacaoImovelSeguro");
        g.EventosInquilino.append(evento);

        ContaPagarGerada conta;
        conta.Cabecalho = PagarCabecalho(s.OutroId,
                                         m_c.ContratoNumero + QStringLiteral(" - ") + s.Tipo + QStringLiteral(" (") + s.NumeroApolice + QStringLiteral(")"),
                                         QStringLiteral("EVENTO"));
        // PagarCabecalho marks the person as an owner and dates the document by the contract. The
        // insurer's id belongs to another column and the policy's start replaces both dates, so
        // these lines must follow it.
        conta.Cabecalho.FCadastroIdNome = QStringLiteral("OUTRO_ID");
        conta.Cabecalho.FLocacaoEventoId = 20;
        conta.Cabecalho.FDataEmissao = s.VigenciaDe;
        conta.Cabecalho.FDataCompetencia = s.VigenciaDe;
        conta.Cabecalho.FValor = s.ValorSeguro;
        for (int k = 1; k <= s.ParcelaQuantidade; ++k) {
            TContaPagarParcela p;
            // With Parcela 1, three instalments and a first rent due on 10 March, the payables
            // fall on 10 April, 10 May and 10 June. The first one matches the event's due date
            // above.
            p.FVencimento = Dates::addMonths(m_c.Vencto1Aluguel, s.Parcela + k - 1);
            p.FValorParcela = ParteIgual(s.ValorSeguro, s.ParcelaQuantidade, k);
            p.FParcela = k;
            p.FEventoDescricao = s.Tipo;
            conta.Parcelas.append(p);
        }
        g.Seguradoras.append(conta);
    }
}

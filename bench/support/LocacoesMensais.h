#pragma once

#include "platform/data/Connection.h"
#include "server/core/EstatisticasIndices.h"

#include <QDate>
#include <QVariant>

// The rows of a month of rent for the document benchmarks, in one transaction: owner 1, tenant 1,
// and per rental i (1 to `quantidade`) property i with one owner share, the rental (fixed term,
// slip configuration `boletoConfiguracaoId`, null for none) and its rent receivable with
// instalment 2 due on 10/03/2026, all of id i.
inline void LocacoesMensaisCriar(Connection &c, int quantidade, const QVariant &boletoConfiguracaoId = {})
{
    c.begin();
    c.execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, cpfcnpj) VALUES (1, 'Ana Proprietária', '111.444.777-35')"));
    c.execute(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, cpfcnpj, endereco, numero, bairro, cep, cidade, uf) "
                             "VALUES (1, 501, 'Carla Inquilina', '529.982.247-25', 'Avenida Brasil', '1500', 'Jardim América', "
                             "'01430-000', 'São Paulo', 'SP')"));
    for (int i = 1; i <= quantidade; ++i) {
        const QVariantMap id{{QStringLiteral("id"), i}};
        c.execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, "
                                 "pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (:id, :id, "
                                 "1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', "
                                 "'Disponível')"),
                  id);
        c.execute(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (:id, :id, 1, 100)"), id);
        c.execute(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datacontratofinal, "
                                 "contratoindeterminado, valorlocacao, vencto1aluguel, vigencia, tipogarantia, status, multa, multaapos, "
                                 "juros, jurosapos, correspondenciainquilino, boleto_configuracao_id) VALUES (:id, :id, 1, :id, "
                                 "'2026-01-05', '2028-01-04', 'Não', 1500, '2026-02-10', 24, 'Fiador', 'Ativo', 2, 1, 0.033, 1, 'Sim', "
                                 ":configuracao)"),
                  {{QStringLiteral("id"), i}, {QStringLiteral("configuracao"), boletoConfiguracaoId}});
        c.execute(QStringLiteral("INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (:id, :id, 1)"), id);
        c.execute(QStringLiteral("INSERT INTO contarecebers (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                                 "locacao_id, inquilinocomprador_id, tiporeceita) VALUES (:id, 'ALUG', '2026-01-05', '2026-01-05', 1, "
                                 "1500, 'Pendente', :id, 1, 'LOCACAO')"),
                  id);
        c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, periodoinicio, "
                                 "periodofim, ok) VALUES (:id, :id, 2, 1500, '2026-03-10', '2026-02-10', '2026-03-09', 'Não')"),
                  id);
    }
    c.commit();
}

// The rest of each rental's schedule as the rental methods post it, so that the month is found
// among a whole contract's instalments as in an agency's database: for receivable i (1 to
// `quantidade`, as LocacoesMensaisCriar made it) instalments 1 and 3 to 24, due on the 10th of each
// month from 10/02/2026, all settled on their due date (no payer has rent overdue). Ids from
// `quantidade` + 1 on. One statement per instalment number, outside any timing.
inline void LocacoesCronogramasCompletar(Connection &c, int quantidade)
{
    c.begin();
    for (int parcela = 1; parcela <= 24; ++parcela) {
        if (parcela == 2)
            continue;
        const QDate vencimento = QDate(2026, 2, 10).addMonths(parcela - 1);
        const int faixa = parcela < 2 ? 0 : parcela - 2; // 0 to 22: the block of ids of this instalment number
        c.execute(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, periodoinicio, "
                                 "periodofim, ok, datarecto) SELECT id + :deslocamento, contareceber_id, :parcela, valorparcela, :vencimento, "
                                 ":inicio, :fim, 'Sim', :vencimento FROM contareceber_parcelas WHERE id <= :quantidade"),
                  {{QStringLiteral("deslocamento"), quantidade * (faixa + 1)},
                   {QStringLiteral("parcela"), parcela},
                   {QStringLiteral("vencimento"), vencimento},
                   {QStringLiteral("inicio"), vencimento.addMonths(-1)},
                   {QStringLiteral("fim"), vencimento.addDays(-1)},
                   {QStringLiteral("quantidade"), quantidade}});
    }
    c.commit();
}

// LocacoesCronogramasCompletar once in the process, the index statistics taken again after it, as
// an agency's would have been: for the benchmark registered last, as the rows stay.
inline void LocacoesCronogramasCompletos(Connection &c, int quantidade)
{
    static const bool completos = [&] {
        LocacoesCronogramasCompletar(c, quantidade);
        EstatisticasIndices::Atualizar(c);
        return true;
    }();
    (void)completos;
}

#pragma once

#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/PagadoresUniao.h"

#include <QHash>
#include <QList>
#include <future>

class Connection;

// The settings a slip job reads once.
struct BoletoConfiguracoes {
    QString NaoExibirNumeroAluguel, BloquearVencido, SiteBloquearVencido;
    bool SiteBloquearVencidoNulo = true;
    QString ExibirTarifaBancaria, NaoExibirDataContrato, NaoExibirHonorario, ExibirNumeroContrato, EmpresaCpfCnpj;
};

// What a slip job reads before it makes its slips: the slip configurations (by id), the rentals and
// sales (by contract id), the payers, the settings and, for the selected instalments, the month's
// lines of the rental ones, their documents and their receivables' highest instalment number.
struct BoletoLeitura {
    QHash<qint64, LinhaConsulta> configuracoes, locacoes, vendas;
    PagadoresUniao pagadores;
    BoletoConfiguracoes cfg;
    QHash<qint64, LinhasConsulta> eventos; // by instalment
    QHash<qint64, QString> documentos; // by instalment
    QHash<qint64, QString> ultimasParcelas; // by receivable
};

// The instalments a job selected, as the second half of its reads needs them.
struct BoletoSelecionadas {
    QList<qint64> parcelas, locacaoParcelas;
};
BoletoSelecionadas BoletoSelecionadasDe(const LinhasConsulta &selecao);

// The reads that need no selection begin at once, each on a connection of its own to the database
// of `conexao` (which gives the dialect); the instalments' reads begin when `selecionadas` comes.
// Outside any transaction, as each statement read before: each reads what is committed. A failed
// read (or a selection that never comes) fails the whole.
std::future<BoletoLeitura> BoletoLeituraIniciar(Connection &conexao, std::future<BoletoSelecionadas> selecionadas);

// The instalments' documents as they are now (trimmed) into `documentos`, and their receivables'
// highest instalment number into `ultimas` where it has none yet: one statement for both.
void BoletoDocumentosLer(Connection &conexao, const QList<qint64> &parcelas, QHash<qint64, QString> &documentos,
                         QHash<qint64, QString> &ultimas);

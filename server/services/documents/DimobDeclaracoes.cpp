#include "server/services/documents/DimobDeclaracoes.h"

#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/services/documents/LeituraAoLado.h"
#include "server/services/documents/LinhasPorFaixas.h"

#include <algorithm>

namespace {

const QString ImovelProprio = QStringLiteral("Imóvel próprio (administradora)");
const QString VendaAdministradaModo = QStringLiteral("Venda administrada pela imobiliária");

// The receivable instalments of the rentals (%1 the condition on their key) that meet %2, with
// whether their event counts for the declaration (compared by the database, in its collation).
const QString RecebiveisDasLocacoes = QStringLiteral(
    "SELECT contarecebers.locacao_id, contareceber_parcelas.id, contareceber_parcelas.parcela, contareceber_parcelas.valorparcela, "
    "COALESCE(contareceber_parcelas.multa, 0) + COALESCE(contareceber_parcelas.juros, 0) + COALESCE(contareceber_parcelas.atualizacaomonetaria, 0) "
    "+ COALESCE(contareceber_parcelas.diferenca, 0) AS mjad, contarecebers.locacao_evento_id, "
    "CASE WHEN locacao_eventos.eventosomardimob = 'Sim' THEN 1 ELSE 0 END AS somar "
    "FROM contarecebers LEFT JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id "
    "LEFT JOIN locacao_eventos ON locacao_eventos.id = contarecebers.locacao_evento_id "
    "WHERE %1 AND contareceber_parcelas.parcela IS NOT NULL AND %2");
const QString RecebiveisChave = QStringLiteral("contarecebers.locacao_id");
// The bonus granted to the tenant.
const qint64 EventoBonificacao = 2;

// The shares of the contracts' properties (%1 the condition on the contracts' key). The selection
// reads the contracts with their property, so the shares are joined to the contract's property id
// without reading the property again.
const QString PartilhasDasLocacoes = QStringLiteral(
    "SELECT locacaos.id AS locacao_id, imovel_partilhas.id AS partilha_id, imovel_partilhas.proprietario_id, nomerazao, "
    "COALESCE(cpfcnpj, '') AS cpfcnpj, porcentagem, modorepasselocacao, locacaos.garantiameses AS aluguelgarantidopor, "
    "locacaos.repassarbonificacao FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id "
    "INNER JOIN locacaos ON imovel_partilhas.imovel_id = locacaos.imovel_id WHERE %1");

// The payables of rentals or of sales (%1 the contract's column, %2 the condition on it, %3 more
// conditions), every owner's and every instalment's: each row's owner and instalment are picked here
// rather than in the statement, whose owner condition would make the database read all of an
// owner's payables for each instalment. The outer join (the WHERE keeps only matched rows) makes
// Firebird start from the contracts' payables.
const QString PagaveisDosContratos = QStringLiteral(
    "SELECT contapagars.%1 AS contrato, contapagar_parcelas.id, contapagar_parcelas.parcela, contapagars.proprietario_id, "
    "contapagars.tipodespesa, contapagars.locacao_evento_id, contapagar_parcelas.valorparcela, "
    "COALESCE(contapagar_parcelas.multa, 0) + COALESCE(contapagar_parcelas.juros, 0) + COALESCE(contapagar_parcelas.atualizacaomonetaria, 0) "
    "+ COALESCE(contapagar_parcelas.diferenca, 0) AS mjad, contapagar_parcelas.datapagto, contapagar_parcelas.ok, "
    "contapagar_parcelas.retencaohonorario FROM contapagars LEFT JOIN contapagar_parcelas ON contapagars.id = "
    "contapagar_parcelas.contapagar_id WHERE %2 AND contapagar_parcelas.parcela IS NOT NULL%3");

// The rental events the rows take from the owners' payables: the agency's fees (first rent,
// administration) as commission, and the income tax withheld.
const QList<qint64> EventosComissao{11, 12};
const QList<qint64> EventosImposto{18};

// Of a rental's payables, those its rows may use: those events' and the owners' payouts, which the
// rows know by a kind "REPASSE" with spaces around it or not: every payable of a kind holding it, and
// every one without an event (most payouts, spared the text comparison, which cost the database a
// sixth of the read). The payables of the other events (the owners' bills the agency pays) were
// read and never used.
QString SoDaLocacao()
{
    QStringList eventos;
    for (const qint64 evento : EventosComissao + EventosImposto)
        eventos << QString::number(evento);
    return QStringLiteral(" AND (contapagars.locacao_evento_id IS NULL OR contapagars.locacao_evento_id IN (%1)"
                          " OR contapagars.tipodespesa LIKE '%REPASSE%')")
        .arg(eventos.join(QStringLiteral(", ")));
}

const QString PartilhasDasVendas = QStringLiteral(
    "SELECT vendas.id AS venda_id, imovel_partilhas.id AS partilha_id, imovel_partilhas.proprietario_id, nomerazao, cpfcnpj, porcentagem "
    "FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id INNER JOIN vendas ON "
    "imovel_partilhas.imovel_id = vendas.imovel_id WHERE %1");

// The contract columns of the declaration rows: the property's, the tenant's and the sale's with
// its first buyer (the lowest id, the same on both databases); %1 the condition on the id. The
// development is joined (a sub-query per row cost a quarter of a selection).
const QString Imoveis = QStringLiteral(
    "SELECT i.id, %1 AS endereco, COALESCE(i.complemento, '') AS complemento, i.cidade, i.uf, COALESCE(i.cep, '') AS cep, i.tipo, "
    "i.valorvenda, empreendimentos.nome AS imovelempreendimento FROM imovels i LEFT JOIN empreendimentos ON empreendimentos.id = "
    "i.empreendimento_id WHERE %2");
const QString EnderecoFirebird = QStringLiteral("i.tipoendereco || ' ' || i.endereco || ', ' || i.numero");
const QString EnderecoMySql = QStringLiteral("CONCAT(i.tipoendereco, ' ', i.endereco, ', ', i.numero)");
const QString Inquilinos = QStringLiteral("SELECT id, nomerazao, COALESCE(cpfcnpj, '') AS cpfcnpj FROM inquilinocompradors WHERE %1");
const QString Vendas = QStringLiteral(
    "SELECT vendas.id, vendas.valorvenda, comprador.nomerazao, "
    "CASE WHEN comprador.id IS NULL THEN NULL ELSE COALESCE(comprador.cpfcnpj, '') END AS cpfcnpj FROM vendas "
    "LEFT JOIN inquilinocompradors comprador ON comprador.id = (SELECT MIN(inquilinocomprador_id) FROM venda_compradors "
    "WHERE venda_id = vendas.id) WHERE %1");

// The rows in the order of the id column. Sorted here: an ORDER BY on the key can lead Firebird to
// read the table in key order instead of the few rows asked for.
LinhasConsulta PorId(LinhasConsulta linhas, const LinhaConsulta::Coluna &id)
{
    std::vector<std::pair<qint64, std::size_t>> ordem;
    ordem.reserve(linhas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i)
        ordem.emplace_back(linhas[i].Inteiro(id), i);
    std::sort(ordem.begin(), ordem.end());
    LinhasConsulta ordenadas;
    ordenadas.reserve(linhas.size());
    for (const auto &[chave, i] : ordem)
        ordenadas.push_back(std::move(linhas[i]));
    return ordenadas;
}

bool Marcada(const LinhaConsulta &row, const LinhaConsulta::Coluna &coluna)
{
    return row.Inteiro(coluna) == 1;
}

std::optional<qint64> Chave(const LinhaConsulta &row, const LinhaConsulta::Coluna &coluna)
{
    return row.Nulo(coluna) ? std::nullopt : std::optional<qint64>(row.Inteiro(coluna));
}

QVariant Coluna(const LinhaConsulta &row, const LinhaConsulta::Coluna &coluna)
{
    return row.Nulo(coluna) ? QVariant() : row.Valor(coluna);
}

QVariant Texto(const LinhaConsulta &row, const LinhaConsulta::Coluna &coluna)
{
    return row.Nulo(coluna) ? QVariant() : QVariant(row.Texto(coluna).trimmed());
}

Currency Porcentagem(const Currency &valor, double porcentagem)
{
    return valor * (porcentagem / 100);
}

// The columns the job asks of its rows, each found by name once per statement rather than at
// every row (the names' lookups took a quarter of the time the job spent on its payables). A
// column keeps the place it found: one set per thread, as two sessions' jobs may run at once.
struct ColunasLidas {
    using C = LinhaConsulta::Coluna;
    // The selected rows.
    C tipoNegocio{QStringLiteral("TIPONEGOCIO")}, modoRepasseVenda{QStringLiteral("MODOREPASSEVENDA")},
        documento{QStringLiteral("DOCUMENTO")}, contrato{QStringLiteral("LOCACAO_ID")}, parcela{QStringLiteral("PARCELA")},
        tipoReceita{QStringLiteral("TIPORECEITA")}, chave{QStringLiteral("CHAVE")}, dataRecto{QStringLiteral("DATARECTO")},
        valor{QStringLiteral("VALOR")}, dataContrato{QStringLiteral("DATACONTRATO")},
        valorComissaoVenda{QStringLiteral("VALORCOMISSAOVENDA")}, inquilinoComprador{QStringLiteral("INQUILINOCOMPRADOR_ID")},
        mjad{QStringLiteral("MJAD")}, imovel{QStringLiteral("IMOVEL_ID")};
    // The contracts' properties, tenants and sales.
    C endereco{QStringLiteral("ENDERECO")}, complemento{QStringLiteral("COMPLEMENTO")}, cep{QStringLiteral("CEP")},
        cidade{QStringLiteral("CIDADE")}, uf{QStringLiteral("UF")}, tipo{QStringLiteral("TIPO")},
        empreendimento{QStringLiteral("IMOVELEMPREENDIMENTO")}, imovelValor{QStringLiteral("VALORVENDA")},
        inquilinoCpfCnpj{QStringLiteral("CPFCNPJ")}, inquilinoNome{QStringLiteral("NOMERAZAO")}, vendaValor{QStringLiteral("VALORVENDA")},
        compradorCpfCnpj{QStringLiteral("CPFCNPJ")}, compradorNome{QStringLiteral("NOMERAZAO")};
    // The owner shares.
    C partilha{QStringLiteral("PARTILHA_ID")}, partilhaLocacao{QStringLiteral("LOCACAO_ID")}, partilhaVenda{QStringLiteral("VENDA_ID")},
        proprietario{QStringLiteral("PROPRIETARIO_ID")}, proprietarioCpfCnpj{QStringLiteral("CPFCNPJ")},
        proprietarioNome{QStringLiteral("NOMERAZAO")}, porcentagem{QStringLiteral("PORCENTAGEM")},
        modoRepasseLocacao{QStringLiteral("MODOREPASSELOCACAO")}, aluguelGarantidoPor{QStringLiteral("ALUGUELGARANTIDOPOR")},
        repassarBonificacao{QStringLiteral("REPASSARBONIFICACAO")};
    // The payables and the receivables.
    C contaContrato{QStringLiteral("CONTRATO")}, contaLocacao{QStringLiteral("LOCACAO_ID")}, contaId{QStringLiteral("ID")},
        contaParcela{QStringLiteral("PARCELA")}, contaProprietario{QStringLiteral("PROPRIETARIO_ID")},
        contaEvento{QStringLiteral("LOCACAO_EVENTO_ID")}, tipoDespesa{QStringLiteral("TIPODESPESA")}, contaOk{QStringLiteral("OK")},
        valorParcela{QStringLiteral("VALORPARCELA")}, contaMjad{QStringLiteral("MJAD")},
        retencaoHonorario{QStringLiteral("RETENCAOHONORARIO")}, dataPagto{QStringLiteral("DATAPAGTO")}, somar{QStringLiteral("SOMAR")};
};

const ColunasLidas &Col()
{
    thread_local const ColunasLidas colunas;
    return colunas;
}

} // namespace

DimobDeclaracoes::DimobDeclaracoes(const QString &sessao, qint64 proprietarioId, Leitura leitura)
    : m_sessao(sessao), m_proprietarioId(proprietarioId), m_leitura(std::move(leitura))
{
}

int DimobDeclaracoes::Mes(const QDate &data)
{
    if (!data.isValid())
        throw AppError(QStringLiteral("Linha da declaração sem data."));
    return data.month() - 1;
}

bool DimobDeclaracoes::DeLocacao(const LinhaConsulta &row)
{
    return row.Texto(Col().tipoNegocio).trimmed() == QLatin1String("LOCACAO");
}

void DimobDeclaracoes::Incluir(const LinhaConsulta &row)
{
    if (DeLocacao(row))
        Locacao(row);
    else if (row.Texto(Col().modoRepasseVenda).trimmed() != VendaAdministradaModo)
        VendaNaoAdministrada(row);
    else
        VendaAdministrada(row);
}

DimobDeclaracoes::Declaracao &DimobDeclaracoes::Nova(const LinhaConsulta &partilha)
{
    Declaracao &d = m_linhas.emplace_back();
    d.cpfCnpj = Texto(partilha, Col().proprietarioCpfCnpj);
    d.nome = Texto(partilha, Col().proprietarioNome);
    return d;
}

DimobDeclaracoes::Declaracao &DimobDeclaracoes::Localizar(const LinhaConsulta &row, const LinhaConsulta &partilha)
{
    const qint64 proprietario = partilha.Inteiro(Col().proprietario);
    // A rental document and a sale contract number may coincide: the kind of business tells them apart.
    Declaracao *&d = m_porContrato[{DeLocacao(row), row.Texto(Col().documento), proprietario}];
    if (d)
        return *d;
    // The owner's columns once: every later row of the key names the same owner.
    d = &Nova(partilha);
    d->proprietario = proprietario;
    return *d;
}

const QStringList &DimobDeclaracoes::Colunas()
{
    static const QStringList colunas = [] {
        QStringList l{QStringLiteral("sessao"),
                      QStringLiteral("ok"),
                      QStringLiteral("proprietario_id"),
                      QStringLiteral("cpfcnpjproprietario"),
                      QStringLiteral("nomeproprietario"),
                      QStringLiteral("imovel_id"),
                      QStringLiteral("administracao_id"),
                      QStringLiteral("numerocontrato"),
                      QStringLiteral("datacontrato"),
                      QStringLiteral("endereco"),
                      QStringLiteral("cep"),
                      QStringLiteral("municipio"),
                      QStringLiteral("uf"),
                      QStringLiteral("tiponegocio"),
                      QStringLiteral("tipoimovel"),
                      QStringLiteral("imovelempreendimento"),
                      QStringLiteral("vendavalortotal"),
                      QStringLiteral("cpfcnpjinquilinocomprador"),
                      QStringLiteral("nomeinquilinocomprador")};
        for (int m = 1; m <= 12; ++m)
            l << QStringLiteral("valormes%1").arg(m) << QStringLiteral("valorcomissaomes%1").arg(m) << QStringLiteral("valorimposto%1").arg(m);
        return l;
    }();
    return colunas;
}

void DimobDeclaracoes::Comuns(QVariantList &l, const LinhaConsulta &row) const
{
    const ColunasLidas &n = Col();
    const LinhaConsulta imovel = m_leitura.imoveis.value(row.Inteiro(n.imovel));
    const bool locacao = DeLocacao(row);
    // A rental's tenant and its property's sale value; a sale's first buyer and its own value.
    const LinhaConsulta outro =
        locacao ? m_leitura.inquilinos.value(row.Inteiro(n.inquilinoComprador)) : m_leitura.vendas.value(row.Inteiro(n.contrato));
    const LinhaConsulta &deValor = locacao ? imovel : outro;
    const LinhaConsulta::Coluna &valor = locacao ? n.imovelValor : n.vendaValor;
    l << Coluna(row, n.imovel) << Coluna(row, n.contrato) << Texto(row, n.documento) << Coluna(row, n.dataContrato)
      << QVariant(imovel.Texto(n.endereco).trimmed() + QLatin1Char(' ') + imovel.Texto(n.complemento).trimmed()) << Texto(imovel, n.cep)
      << Texto(imovel, n.cidade) << Texto(imovel, n.uf) << Texto(row, n.tipoNegocio) << Texto(imovel, n.tipo)
      << Texto(imovel, n.empreendimento) << (deValor.Nulo(valor) ? QVariant() : QVariant::fromValue(deValor.Dinheiro(valor)))
      << Texto(outro, locacao ? n.inquilinoCpfCnpj : n.compradorCpfCnpj) << Texto(outro, locacao ? n.inquilinoNome : n.compradorNome);
}

void DimobDeclaracoes::ContratosLer(Connection &conexao, const LinhasConsulta &selecao, Leitura &leitura)
{
    const ColunasLidas &n = Col();
    QList<qint64> imoveis, inquilinos, vendas;
    for (const LinhaConsulta &row : selecao) {
        imoveis << row.Inteiro(n.imovel);
        (DeLocacao(row) ? inquilinos : vendas) << row.Inteiro(DeLocacao(row) ? n.inquilinoComprador : n.contrato);
    }
    const QString id = QStringLiteral("ID");
    leitura.imoveis = LinhasPorChave(
        LinhasPorFaixas(conexao, Imoveis.arg(conexao.kind() == DatabaseKind::MySQL ? EnderecoMySql : EnderecoFirebird, QStringLiteral("%1")),
                        QStringLiteral("i.id"), imoveis),
        id);
    leitura.inquilinos = LinhasPorChave(LinhasPorFaixas(conexao, Inquilinos, QStringLiteral("id"), inquilinos), id);
    leitura.vendas = LinhasPorChave(LinhasPorFaixas(conexao, Vendas, QStringLiteral("vendas.id"), vendas), id);
}

DimobDeclaracoes::Leitura DimobDeclaracoes::Ler(Connection &c, const LinhasConsulta &selecao)
{
    QList<qint64> locacoes, vendas;
    for (const LinhaConsulta &row : selecao)
        (DeLocacao(row) ? locacoes : vendas) << row.Inteiro(Col().contrato);
    // The reads share out over three connections, the one given and two beside it, as they need not
    // wait for one another: the rentals' payables, most of the rows, in two halves of the rentals,
    // and the shares, receivables and contracts' columns. One after the other they took twice as long.
    const QList<QList<qint64>> metades = ChavesEmPartes(locacoes, 2);
    const QList<qint64> primeiras = metades.value(0), ultimas = metades.value(1);
    Leitura lida;
    auto aoLado = LeituraAoLado(c.settings(), [&](Connection &conexao) {
        PartilhasLer(conexao, locacoes, vendas, lida);
        RecebiveisLer(conexao, locacoes, lida);
        ContratosLer(conexao, selecao, lida);
    });
    const QString soDaLocacao = SoDaLocacao();
    auto ultimosPagaveis = LeituraAoLado(c.settings(), [&ultimas, &soDaLocacao](Connection &leitura) {
        return PagaveisLer(leitura, QStringLiteral("locacao_id"), ultimas, soDaLocacao);
    });
    PagaveisGuardar(PagaveisLer(c, QStringLiteral("locacao_id"), primeiras, soDaLocacao), lida.pagaveisLocacao);
    PagaveisGuardar(PagaveisLer(c, QStringLiteral("venda_id"), vendas, {}), lida.pagaveisVenda);
    PagaveisGuardar(ultimosPagaveis.get(), lida.pagaveisLocacao);
    aoLado.get();
    return lida;
}

DimobDeclaracoes::PagaveisLidos DimobDeclaracoes::PagaveisLer(Connection &conexao, const QString &coluna, const QList<qint64> &contratos,
                                                              const QString &condicoes)
{
    const ColunasLidas &n = Col();
    const LinhasConsulta linhas = LinhasPorFaixas(conexao, PagaveisDosContratos.arg(coluna, QStringLiteral("%1"), condicoes),
                                                  QStringLiteral("contapagars.") + coluna, contratos);
    PagaveisLidos lidos;
    lidos.reserve(linhas.size());
    for (const LinhaConsulta &p : linhas)
        lidos.push_back({p.Inteiro(n.contaContrato), p.Inteiro(n.contaParcela),
                         {true, p.Inteiro(n.contaId), Chave(p, n.contaProprietario), Chave(p, n.contaEvento), p.Texto(n.tipoDespesa).trimmed(),
                          p.Texto(n.contaOk), p.Dinheiro(n.valorParcela), p.Dinheiro(n.contaMjad), p.Dinheiro(n.retencaoHonorario),
                          p.Data(n.dataPagto)}});
    std::sort(lidos.begin(), lidos.end(), [](const PagavelLido &a, const PagavelLido &b) { return a.pagavel.id < b.pagavel.id; });
    return lidos;
}

void DimobDeclaracoes::PagaveisGuardar(PagaveisLidos lidos, QHash<qint64, PagaveisPorParcela> &destino)
{
    for (PagavelLido &l : lidos)
        destino[l.contrato][l.parcela].push_back(std::move(l.pagavel));
}

const DimobDeclaracoes::Pagavel &DimobDeclaracoes::DoProprietario(const Pagaveis &pagaveis, qint64 proprietario, const QString &tipoDespesa)
{
    static const Pagavel nenhum;
    for (const Pagavel &p : pagaveis)
        if (p.proprietario == proprietario && p.tipoDespesa == tipoDespesa)
            return p;
    return nenhum;
}

Currency DimobDeclaracoes::EventosDoProprietario(const Pagaveis &pagaveis, qint64 proprietario, const QList<qint64> &eventos)
{
    // The fee on a deposit is retained only when the deposit's payout is settled: one never
    // received was never the agency's.
    Currency soma;
    for (const Pagavel &p : pagaveis)
        if (p.proprietario == proprietario && p.evento && eventos.contains(*p.evento)
            && (p.tipoDespesa != QLatin1String("DEPOSITO") || p.ok == QLatin1String("Sim")))
            soma += p.valor;
    return soma;
}

void DimobDeclaracoes::RecebiveisLer(Connection &conexao, const QList<qint64> &locacoes, Leitura &leitura)
{
    // The sums come from the instalments of events only, those counted for the declaration and the
    // bonus (the others, the tenants' bills, were read and never used); the plain rent instalments,
    // most of a rental's, give just the charges of an agency-owned property's rent, so only such a
    // rental's are read (the condition on the receivable spares the database the instalments of the
    // others).
    const ColunasLidas &n = Col();
    const QString eventos = QStringLiteral("contarecebers.locacao_evento_id IS NOT NULL AND (locacao_eventos.eventosomardimob = 'Sim'"
                                           " OR contarecebers.locacao_evento_id = %1)")
                                .arg(EventoBonificacao);
    for (const LinhaConsulta &r : LinhasPorFaixas(conexao, RecebiveisDasLocacoes.arg(QStringLiteral("%1"), eventos), RecebiveisChave, locacoes)) {
        Recebiveis &s = leitura.recebiveis[r.Inteiro(n.contaLocacao)][r.Inteiro(n.contaParcela)];
        const Currency valor = r.Dinheiro(n.valorParcela);
        if (Marcada(r, n.somar))
            s.somados += valor;
        if (r.Inteiro(n.contaEvento) == EventoBonificacao)
            s.bonificacao += valor;
    }
    QList<qint64> proprias;
    for (auto it = leitura.partilhasLocacao.cbegin(); it != leitura.partilhasLocacao.cend(); ++it)
        if (std::any_of(it->cbegin(), it->cend(), [&n](const LinhaConsulta &p) { return p.Texto(n.modoRepasseLocacao) == ImovelProprio; }))
            proprias << it.key();
    const QString aluguel = QStringLiteral("contarecebers.tiporeceita = 'LOCACAO'");
    for (const LinhaConsulta &r : PorId(LinhasPorFaixas(conexao, RecebiveisDasLocacoes.arg(QStringLiteral("%1"), aluguel), RecebiveisChave, proprias), n.contaId)) {
        Recebiveis &s = leitura.recebiveis[r.Inteiro(n.contaLocacao)][r.Inteiro(n.contaParcela)];
        if (!s.aluguel) {
            s.aluguel = true;
            s.aluguelEncargos = r.Dinheiro(n.contaMjad);
        }
    }
}

void DimobDeclaracoes::PartilhasLer(Connection &conexao, const QList<qint64> &locacoes, const QList<qint64> &vendas, Leitura &leitura)
{
    const ColunasLidas &n = Col();
    for (LinhaConsulta &p : PorId(LinhasPorFaixas(conexao, PartilhasDasLocacoes, QStringLiteral("locacaos.id"), locacoes), n.partilha))
        leitura.partilhasLocacao[p.Inteiro(n.partilhaLocacao)].push_back(std::move(p));
    for (LinhaConsulta &p : PorId(LinhasPorFaixas(conexao, PartilhasDasVendas, QStringLiteral("vendas.id"), vendas), n.partilha))
{
        const std::pair<qint64, qint64> chave{p.Inteiro(n.partilhaVenda), p.Inteiro(n.proprietario)};
        if (!leitura.partilhasVenda.contains(chave))
            leitura.partilhasVenda.insert(chave, std::move(p));
    }
}

const DimobDeclaracoes::Pagaveis &DimobDeclaracoes::DaParcela(const QHash<qint64, PagaveisPorParcela> &pagaveis, qint64 contrato,
                                                              qint64 parcela)
{
    static const Pagaveis nenhum;
    const auto doContrato = pagaveis.constFind(contrato);
    if (doContrato == pagaveis.cend())
        return nenhum;
    const auto daParcela = doContrato->constFind(parcela);
    return daParcela == doContrato->cend() ? nenhum : *daParcela;
}

LinhaConsulta DimobDeclaracoes::PartilhaVenda(const LinhaConsulta &row) const
{
    return m_leitura.partilhasVenda.value({row.Inteiro(Col().contrato), row.Inteiro(Col().inquilinoComprador)});
}

void DimobDeclaracoes::Locacao(const LinhaConsulta &row)
{
    const ColunasLidas &n = Col();
    const qint64 locacao = row.Inteiro(n.contrato);
    const qint64 parcela = row.Inteiro(n.parcela);
    const Recebiveis recebiveis = m_leitura.recebiveis.value(locacao).value(parcela);
    const Pagaveis &pagaveis = DaParcela(m_leitura.pagaveisLocacao, locacao, parcela);

    // A guaranteed-rent payout is its own owner's: the other shares have payouts of their own
    // (one that names no owner is no share's).
    qint64 doRepasse = 0;
    if (row.Texto(n.tipoReceita).trimmed() == QLatin1String("REPASSE")) {
        doRepasse = -1;
        const qint64 chave = row.Inteiro(n.chave);
        for (const Pagavel &p : pagaveis)
            if (p.id == chave && p.proprietario)
                doRepasse = *p.proprietario;
    }
    const QDate recebimento = row.Data(n.dataRecto);
    static const LinhasConsulta semPartilhas;
    const auto partilhas = m_leitura.partilhasLocacao.constFind(locacao);
    for (const LinhaConsulta &partilha : partilhas == m_leitura.partilhasLocacao.cend() ? semPartilhas : *partilhas) {
        const qint64 proprietario = partilha.Inteiro(n.proprietario);
        if ((m_proprietarioId > 0 && proprietario != m_proprietarioId) || (doRepasse != 0 && proprietario != doRepasse))
            continue;
        const double s = partilha.Real(n.porcentagem);
        Declaracao &d = Localizar(row, partilha);
        int m = Mes(recebimento);
        Currency b, encargos;
        if (partilha.Texto(n.modoRepasseLocacao) != ImovelProprio) {
            // The owner's rent payout of that instalment.
            const Pagavel &repasse = DoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE"));
            const QDate pagamento = repasse.pagamento;
            if (partilha.Inteiro(n.aluguelGarantidoPor) > 0 && repasse.ok == QLatin1String("Sim") && pagamento.isValid()
                && (!recebimento.isValid() || pagamento < recebimento))
                m = Mes(pagamento);
            encargos = repasse.encargos;
            b = repasse.valor;
            if (repasse.existe && partilha.Texto(n.repassarBonificacao) == Nao)
                b -= recebiveis.bonificacao;
        } else {
            encargos = recebiveis.aluguel ? Porcentagem(recebiveis.aluguelEncargos, s) : Currency();
            b = Porcentagem(row.Dinheiro(n.valor), s);
        }
        d.valor[m] += b + encargos + Porcentagem(recebiveis.somados, s);
        d.comissao[m] -= EventosDoProprietario(pagaveis, proprietario, EventosComissao);
        d.imposto[m] -= EventosDoProprietario(pagaveis, proprietario, EventosImposto);
        d.ultima = row;
    }
}

void DimobDeclaracoes::VendaNaoAdministrada(const LinhaConsulta &row)
{
    // The row names the owner but not his id: a sale the agency does not administer.
    Declaracao &d = Nova(PartilhaVenda(row));
    const int m = Mes(row.Data(Col().dataContrato));
    d.comissao[m] = row.Dinheiro(Col().valorComissaoVenda);
    d.valor[m] = row.Dinheiro(Col().valor);
    d.ultima = row;
}

void DimobDeclaracoes::VendaAdministrada(const LinhaConsulta &row)
{
    const ColunasLidas &n = Col();
    const qint64 venda = row.Inteiro(n.contrato);
    const qint64 proprietario = row.Inteiro(n.inquilinoComprador);
    const LinhaConsulta partilha = PartilhaVenda(row);
    Declaracao &d = Localizar(row, partilha);
    const int m = Mes(row.Data(n.dataRecto));
    const Pagaveis &pagaveis = DaParcela(m_leitura.pagaveisVenda, venda, row.Inteiro(n.parcela));
    const Currency encargosRepasse = DoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE")).encargos;
    const Currency encargos = row.Dinheiro(n.mjad);
    // Charges the payout did not pass on count as the agency's; compared in cents.
    const bool repassados = encargos.toCents() == encargosRepasse.toCents();
    d.valor[m] += Porcentagem(row.Dinheiro(n.valor), partilha.Real(n.porcentagem))
                  + (repassados ? encargosRepasse : encargos - encargosRepasse);
    // The fee retained from the owner's payout of a financing instalment, or of the down payment.
    const QString tipoReceita = row.Texto(n.tipoReceita).trimmed();
    const Currency k = -DoProprietario(pagaveis, proprietario, tipoReceita == QLatin1String("FINANCIAMENTO") ? QStringLiteral("REPASSE") : tipoReceita)
                            .retencao;
    d.comissao[m] += repassados ? k : k + (encargos - encargosRepasse);
    d.ultima = row;
}

std::vector<QVariantList> DimobDeclaracoes::Linhas() const
{
    const QVariant sessao(m_sessao), ok(QStringLiteral("Sim"));
    std::vector<QVariantList> linhas;
    linhas.reserve(m_linhas.size());
    for (const Declaracao &d : m_linhas) {
        QVariantList &l = linhas.emplace_back();
        l.reserve(Colunas().size());
        l << sessao << ok << d.proprietario << d.cpfCnpj << d.nome;
        Comuns(l, d.ultima);
        for (int m = 0; m < 12; ++m)
            l << QVariant::fromValue(d.valor[m].roundedToCents()) << QVariant::fromValue(d.comissao[m].roundedToCents())
              << QVariant::fromValue(d.imposto[m].roundedToCents());
    }
    return linhas;
}

DimobTotais DimobDeclaracoes::Totais() const
{
    DimobTotais t;
    for (const Declaracao &d : m_linhas)
        for (int m = 0; m < 12; ++m) {
            t.Valor += d.valor[m];
            t.Comissao += d.comissao[m];
            t.Imposto += d.imposto[m];
        }
    return t;
}

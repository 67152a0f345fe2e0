#include "server/services/documents/DimobDeclaracoes.h"

#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"

#include <algorithm>

namespace {

const QString ImovelProprio = QStringLiteral("Imóvel próprio (administradora)");
const QString VendaAdministradaModo = QStringLiteral("Venda administrada pela imobiliária");

// The receivable instalments of the rentals, with what the declaration asks of them: whether their
// event counts for it and whether they are rent (compared by the database, in its collation).
const QString RecebiveisDasLocacoes = QStringLiteral(
    "SELECT contarecebers.locacao_id, contareceber_parcelas.id, contareceber_parcelas.parcela, contareceber_parcelas.valorparcela, "
    "COALESCE(contareceber_parcelas.multa, 0) + COALESCE(contareceber_parcelas.juros, 0) + COALESCE(contareceber_parcelas.atualizacaomonetaria, 0) "
    "+ COALESCE(contareceber_parcelas.diferenca, 0) AS mjad, contarecebers.locacao_evento_id, "
    "CASE WHEN locacao_eventos.eventosomardimob = 'Sim' THEN 1 ELSE 0 END AS somar, "
    "CASE WHEN contarecebers.tiporeceita = 'LOCACAO' THEN 1 ELSE 0 END AS aluguel "
    "FROM contarecebers LEFT JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id "
    "LEFT JOIN locacao_eventos ON locacao_eventos.id = contarecebers.locacao_evento_id "
    "WHERE contarecebers.locacao_id IN (%1) AND contareceber_parcelas.parcela IS NOT NULL");

const QString PartilhasDasLocacoes = QStringLiteral(
    "SELECT locacaos.id AS locacao_id, imovel_partilhas.id AS partilha_id, imovel_partilhas.proprietario_id, nomerazao, "
    "COALESCE(cpfcnpj, '') AS cpfcnpj, porcentagem, modorepasselocacao, locacaos.garantiameses AS aluguelgarantidopor, "
    "locacaos.repassarbonificacao FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id "
    "INNER JOIN imovels ON imovel_partilhas.imovel_id = imovels.id INNER JOIN locacaos ON imovels.id = locacaos.imovel_id "
    "WHERE locacaos.id IN (%1)");

// The payables of rentals or of sales, every owner's and every instalment's: each row's owner and
// instalment are picked here rather than in the statement, whose owner condition would make the
// database read all of an owner's payables for each instalment. The outer join (the WHERE keeps
// only matched rows) makes Firebird start from the contracts' payables.
const QString PagaveisDosContratos = QStringLiteral(
    "SELECT contapagars.%1 AS contrato, contapagar_parcelas.id, contapagar_parcelas.parcela, contapagars.proprietario_id, "
    "contapagars.tipodespesa, contapagars.locacao_evento_id, contapagar_parcelas.valorparcela, "
    "COALESCE(contapagar_parcelas.multa, 0) + COALESCE(contapagar_parcelas.juros, 0) + COALESCE(contapagar_parcelas.atualizacaomonetaria, 0) "
    "+ COALESCE(contapagar_parcelas.diferenca, 0) AS mjad, contapagar_parcelas.datapagto, contapagar_parcelas.ok, "
    "contapagar_parcelas.retencaohonorario FROM contapagars LEFT JOIN contapagar_parcelas ON contapagars.id = "
    "contapagar_parcelas.contapagar_id WHERE contapagars.%1 IN (%2) AND contapagar_parcelas.parcela IS NOT NULL");

const QString PartilhasDasVendas = QStringLiteral(
    "SELECT vendas.id AS venda_id, imovel_partilhas.id AS partilha_id, imovel_partilhas.proprietario_id, nomerazao, cpfcnpj, porcentagem "
    "FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = imovel_partilhas.proprietario_id INNER JOIN imovels ON "
    "imovel_partilhas.imovel_id = imovels.id INNER JOIN vendas ON imovels.id = vendas.imovel_id WHERE vendas.id IN (%1)");

// The rows in the order of the id column. Sorted here: an ORDER BY on the key can lead Firebird to
// read the table in key order instead of the few rows asked for.
LinhasConsulta PorId(LinhasConsulta linhas, const QString &id)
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

bool Marcada(const LinhaConsulta &row, const QString &coluna)
{
    return row.Inteiro(coluna) == 1;
}

std::optional<qint64> Chave(const LinhaConsulta &row, const QString &coluna)
{
    return row.Nulo(coluna) ? std::nullopt : std::optional<qint64>(row.Inteiro(coluna));
}

QVariant Coluna(const LinhaConsulta &row, const QString &coluna)
{
    return row.Nulo(coluna) ? QVariant() : row.Valor(coluna);
}

QVariant Texto(const LinhaConsulta &row, const QString &coluna)
{
    return row.Nulo(coluna) ? QVariant() : QVariant(row.Texto(coluna).trimmed());
}

Currency Porcentagem(const Currency &valor, double porcentagem)
{
    return valor * (porcentagem / 100);
}

} // namespace

DimobDeclaracoes::DimobDeclaracoes(Connection &conexao, const QString &sessao, qint64 proprietarioId)
    : c(conexao), m_sessao(sessao), m_proprietarioId(proprietarioId)
{
}

int DimobDeclaracoes::Mes(const QDate &data)
{
    if (!data.isValid())
        throw AppError(QStringLiteral("Linha da declaração sem data."));
    return data.month() - 1;
}

void DimobDeclaracoes::Incluir(const LinhaConsulta &row)
{
    if (row.Texto(QStringLiteral("TIPONEGOCIO")).trimmed() == QLatin1String("LOCACAO"))
        Locacao(row);
    else if (row.Texto(QStringLiteral("MODOREPASSEVENDA")).trimmed() != VendaAdministradaModo)
        VendaNaoAdministrada(row);
    else
        VendaAdministrada(row);
}

DimobDeclaracoes::Declaracao &DimobDeclaracoes::Nova()
{
    Declaracao &d = m_linhas.emplace_back();
    d.colunas.insert(QStringLiteral("sessao"), m_sessao);
    d.colunas.insert(QStringLiteral("ok"), QStringLiteral("Sim"));
    return d;
}

DimobDeclaracoes::Declaracao &DimobDeclaracoes::Localizar(const LinhaConsulta &row, const LinhaConsulta &partilha)
{
    const qint64 proprietario = partilha.Inteiro(QStringLiteral("PROPRIETARIO_ID"));
    // A rental document and a sale contract number may coincide: the kind of business tells them apart.
    const QString chave = row.Texto(QStringLiteral("TIPONEGOCIO")).trimmed() + QLatin1Char('\x1f')
                          + row.Texto(QStringLiteral("DOCUMENTO")) + QLatin1Char('\x1f') + QString::number(proprietario);
    Declaracao *&d = m_porContrato[chave];
    if (d)
        return *d;
    // The owner's columns once: every later row of the key names the same owner.
    d = &Nova();
    d->colunas.insert(QStringLiteral("proprietario_id"), proprietario);
    d->colunas.insert(QStringLiteral("cpfcnpjproprietario"), Texto(partilha, QStringLiteral("CPFCNPJ")));
    d->colunas.insert(QStringLiteral("nomeproprietario"), Texto(partilha, QStringLiteral("NOMERAZAO")));
    return *d;
}

void DimobDeclaracoes::Comuns(QVariantMap &l, const LinhaConsulta &row)
{
    l.insert(QStringLiteral("imovel_id"), Coluna(row, QStringLiteral("IMOVEL_ID")));
    l.insert(QStringLiteral("administracao_id"), Coluna(row, QStringLiteral("LOCACAO_ID")));
    l.insert(QStringLiteral("numerocontrato"), Texto(row, QStringLiteral("DOCUMENTO")));
    l.insert(QStringLiteral("datacontrato"), Coluna(row, QStringLiteral("DATACONTRATO")));
    l.insert(QStringLiteral("endereco"), QVariant(row.Texto(QStringLiteral("ENDERECO")).trimmed() + QLatin1Char(' ')
                                                  + row.Texto(QStringLiteral("COMPLEMENTO")).trimmed()));
    l.insert(QStringLiteral("cep"), Texto(row, QStringLiteral("CEP")));
    l.insert(QStringLiteral("municipio"), Texto(row, QStringLiteral("CIDADE")));
    l.insert(QStringLiteral("uf"), Texto(row, QStringLiteral("UF")));
    l.insert(QStringLiteral("tiponegocio"), Texto(row, QStringLiteral("TIPONEGOCIO")));
    l.insert(QStringLiteral("tipoimovel"), Texto(row, QStringLiteral("TIPO")));
    l.insert(QStringLiteral("imovelempreendimento"), Texto(row, QStringLiteral("IMOVELEMPREENDIMENTO")));
    l.insert(QStringLiteral("vendavalortotal"),
             row.Nulo(QStringLiteral("VENDAVALOR")) ? QVariant() : QVariant::fromValue(row.Dinheiro(QStringLiteral("VENDAVALOR"))));
    l.insert(QStringLiteral("cpfcnpjinquilinocomprador"), Texto(row, QStringLiteral("CPFCNPJ")));
    l.insert(QStringLiteral("nomeinquilinocomprador"), Texto(row, QStringLiteral("NOMERAZAO")));
}

void DimobDeclaracoes::Ler(const LinhasConsulta &selecao)
{
    QList<qint64> locacoes, vendas;
    for (const LinhaConsulta &row : selecao)
        (row.Texto(QStringLiteral("TIPONEGOCIO")).trimmed() == QLatin1String("LOCACAO") ? locacoes : vendas)
            << row.Inteiro(QStringLiteral("LOCACAO_ID"));
    PagaveisLer(QStringLiteral("locacao_id"), locacoes, m_pagaveisLocacao);
    PagaveisLer(QStringLiteral("venda_id"), vendas, m_pagaveisVenda);
    RecebiveisLer(locacoes);
    PartilhasLer(locacoes, vendas);
}

void DimobDeclaracoes::PagaveisLer(const QString &coluna, const QList<qint64> &contratos, QHash<qint64, PagaveisPorParcela> &destino)
{
    const LinhasConsulta linhas = LinhasPorChaves(c, PagaveisDosContratos.arg(coluna, QStringLiteral("%1")), contratos);
    std::vector<std::pair<std::pair<qint64, qint64>, Pagavel>> lidos;
    lidos.reserve(linhas.size());
    for (const LinhaConsulta &p : linhas)
        lidos.push_back({{p.Inteiro(QStringLiteral("CONTRATO")), p.Inteiro(QStringLiteral("PARCELA"))},
                         {true, p.Inteiro(QStringLiteral("ID")), Chave(p, QStringLiteral("PROPRIETARIO_ID")),
                          Chave(p, QStringLiteral("LOCACAO_EVENTO_ID")), p.Texto(QStringLiteral("TIPODESPESA")).trimmed(),
                          p.Texto(QStringLiteral("OK")), p.Dinheiro(QStringLiteral("VALORPARCELA")), p.Dinheiro(QStringLiteral("MJAD")),
                          p.Dinheiro(QStringLiteral("RETENCAOHONORARIO")), p.Data(QStringLiteral("DATAPAGTO"))}});
    std::sort(lidos.begin(), lidos.end(), [](const auto &a, const auto &b) { return a.second.id < b.second.id; });
    for (auto &[onde, pagavel] : lidos)
        destino[onde.first][onde.second].push_back(std::move(pagavel));
}

const DimobDeclaracoes::Pagavel &DimobDeclaracoes::DoProprietario(const Pagaveis &pagaveis, qint64 proprietario, const QString &tipoDespesa)
{
    static const Pagavel nenhum;
    for (const Pagavel &p : pagaveis)
        if (p.proprietario == proprietario && p.tipoDespesa == tipoDespesa)
            return p;
    return nenhum;
}

Currency DimobDeclaracoes::EventosDoProprietario(const Pagaveis &pagaveis, qint64 proprietario, std::initializer_list<qint64> eventos)
{
    // The fee on a deposit is retained only when the deposit's payout is settled: one never
    // received was never the agency's.
    Currency soma;
    for (const Pagavel &p : pagaveis)
        if (p.proprietario == proprietario && p.evento && std::find(eventos.begin(), eventos.end(), *p.evento) != eventos.end()
            && (p.tipoDespesa != QLatin1String("DEPOSITO") || p.ok == QLatin1String("Sim")))
            soma += p.valor;
    return soma;
}

void DimobDeclaracoes::RecebiveisLer(const QList<qint64> &locacoes)
{
    for (const LinhaConsulta &r : PorId(LinhasPorChaves(c, RecebiveisDasLocacoes, locacoes), QStringLiteral("ID"))) {
        Recebiveis &s = m_recebiveis[r.Inteiro(QStringLiteral("LOCACAO_ID"))][r.Inteiro(QStringLiteral("PARCELA"))];
        const Currency valor = r.Dinheiro(QStringLiteral("VALORPARCELA"));
        if (Marcada(r, QStringLiteral("SOMAR")))
            s.somados += valor;
        if (!r.Nulo(QStringLiteral("LOCACAO_EVENTO_ID")) && r.Inteiro(QStringLiteral("LOCACAO_EVENTO_ID")) == 2)
            s.bonificacao += valor;
        if (Marcada(r, QStringLiteral("ALUGUEL")) && !s.aluguel) {
            s.aluguel = true;
            s.aluguelEncargos = r.Dinheiro(QStringLiteral("MJAD"));
        }
    }
}

void DimobDeclaracoes::PartilhasLer(const QList<qint64> &locacoes, const QList<qint64> &vendas)
{
    const QString partilha = QStringLiteral("PARTILHA_ID");
    for (LinhaConsulta &p : PorId(LinhasPorChaves(c, PartilhasDasLocacoes, locacoes), partilha))
        m_partilhasLocacao[p.Inteiro(QStringLiteral("LOCACAO_ID"))].push_back(std::move(p));
    for (LinhaConsulta &p : PorId(LinhasPorChaves(c, PartilhasDasVendas, vendas), partilha))
{
        const std::pair<qint64, qint64> chave{p.Inteiro(QStringLiteral("VENDA_ID")), p.Inteiro(QStringLiteral("PROPRIETARIO_ID"))};
        if (!m_partilhasVenda.contains(chave))
            m_partilhasVenda.insert(chave, std::move(p));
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
    return m_partilhasVenda.value({row.Inteiro(QStringLiteral("LOCACAO_ID")), row.Inteiro(QStringLiteral("INQUILINOCOMPRADOR_ID"))});
}

void DimobDeclaracoes::Locacao(const LinhaConsulta &row)
{
    const qint64 locacao = row.Inteiro(QStringLiteral("LOCACAO_ID"));
    const qint64 parcela = row.Inteiro(QStringLiteral("PARCELA"));
    const Recebiveis recebiveis = m_recebiveis.value(locacao).value(parcela);
    const Pagaveis &pagaveis = DaParcela(m_pagaveisLocacao, locacao, parcela);

    // A guaranteed-rent payout is its own owner's: the other shares have payouts of their own
    // (one that names no owner is no share's).
    qint64 doRepasse = 0;
    if (row.Texto(QStringLiteral("TIPORECEITA")).trimmed() == QLatin1String("REPASSE")) {
        doRepasse = -1;
        const qint64 chave = row.Inteiro(QStringLiteral("CHAVE"));
        for (const Pagavel &p : pagaveis)
            if (p.id == chave && p.proprietario)
                doRepasse = *p.proprietario;
    }
    const QDate recebimento = row.Data(QStringLiteral("DATARECTO"));
    static const LinhasConsulta semPartilhas;
    const auto partilhas = m_partilhasLocacao.constFind(locacao);
    for (const LinhaConsulta &partilha : partilhas == m_partilhasLocacao.cend() ? semPartilhas : *partilhas) {
        const qint64 proprietario = partilha.Inteiro(QStringLiteral("PROPRIETARIO_ID"));
        if ((m_proprietarioId > 0 && proprietario != m_proprietarioId) || (doRepasse != 0 && proprietario != doRepasse))
            continue;
        const double s = partilha.Real(QStringLiteral("PORCENTAGEM"));
        Declaracao &d = Localizar(row, partilha);
        int m = Mes(recebimento);
        Currency b, encargos;
        if (partilha.Texto(QStringLiteral("MODOREPASSELOCACAO")) != ImovelProprio) {
            // The owner's rent payout of that instalment.
            const Pagavel &repasse = DoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE"));
            const QDate pagamento = repasse.pagamento;
            if (partilha.Inteiro(QStringLiteral("ALUGUELGARANTIDOPOR")) > 0 && repasse.ok == QLatin1String("Sim") && pagamento.isValid()
                && (!recebimento.isValid() || pagamento < recebimento))
                m = Mes(pagamento);
            encargos = repasse.encargos;
            b = repasse.valor;
            if (repasse.existe && partilha.Texto(QStringLiteral("REPASSARBONIFICACAO")) == Nao)
                b -= recebiveis.bonificacao;
        } else {
            encargos = recebiveis.aluguel ? Porcentagem(recebiveis.aluguelEncargos, s) : Currency();
            b = Porcentagem(row.Dinheiro(QStringLiteral("VALOR")), s);
        }
        d.valor[m] += b + encargos + Porcentagem(recebiveis.somados, s);
        d.comissao[m] -= EventosDoProprietario(pagaveis, proprietario, {11, 12});
        d.imposto[m] -= EventosDoProprietario(pagaveis, proprietario, {18});
        d.ultima = row;
    }
}

void DimobDeclaracoes::VendaNaoAdministrada(const LinhaConsulta &row)
{
    const LinhaConsulta partilha = PartilhaVenda(row);
    Declaracao &d = Nova();
    const int m = Mes(row.Data(QStringLiteral("DATACONTRATO")));
    d.comissao[m] = row.Dinheiro(QStringLiteral("VALORCOMISSAOVENDA"));
    d.valor[m] = row.Dinheiro(QStringLiteral("VALOR"));
    // The row names the owner but not his id: a sale the agency does not administer.
    d.colunas.insert(QStringLiteral("cpfcnpjproprietario"), Texto(partilha, QStringLiteral("CPFCNPJ")));
    d.colunas.insert(QStringLiteral("nomeproprietario"), Texto(partilha, QStringLiteral("NOMERAZAO")));
    d.ultima = row;
}

void DimobDeclaracoes::VendaAdministrada(const LinhaConsulta &row)
{
    const qint64 venda = row.Inteiro(QStringLiteral("LOCACAO_ID"));
    const qint64 proprietario = row.Inteiro(QStringLiteral("INQUILINOCOMPRADOR_ID"));
    const LinhaConsulta partilha = PartilhaVenda(row);
    Declaracao &d = Localizar(row, partilha);
    const int m = Mes(row.Data(QStringLiteral("DATARECTO")));
    const Pagaveis &pagaveis = DaParcela(m_pagaveisVenda, venda, row.Inteiro(QStringLiteral("PARCELA")));
    const Currency encargosRepasse = DoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE")).encargos;
    const Currency encargos = row.Dinheiro(QStringLiteral("MJAD"));
    // Charges the payout did not pass on count as the agency's; compared in cents.
    const bool repassados = encargos.toCents() == encargosRepasse.toCents();
    d.valor[m] += Porcentagem(row.Dinheiro(QStringLiteral("VALOR")), partilha.Real(QStringLiteral("PORCENTAGEM")))
                  + (repassados ? encargosRepasse : encargos - encargosRepasse);
    // The fee retained from the owner's payout of a financing instalment, or of the down payment.
    const QString tipoReceita = row.Texto(QStringLiteral("TIPORECEITA")).trimmed();
    const Currency k = -DoProprietario(pagaveis, proprietario, tipoReceita == QLatin1String("FINANCIAMENTO") ? QStringLiteral("REPASSE") : tipoReceita)
                            .retencao;
    d.comissao[m] += repassados ? k : k + (encargos - encargosRepasse);
    d.ultima = row;
}

std::vector<QVariantMap> DimobDeclaracoes::Linhas() const
{
    std::vector<QVariantMap> linhas;
    linhas.reserve(m_linhas.size());
    for (const Declaracao &d : m_linhas) {
        QVariantMap l = d.colunas;
        Comuns(l, d.ultima);
        for (int m = 0; m < 12; ++m) {
            const QString n = QString::number(m + 1);
            l.insert(QStringLiteral("valormes") + n, QVariant::fromValue(d.valor[m].roundedToCents()));
            l.insert(QStringLiteral("valorcomissaomes") + n, QVariant::fromValue(d.comissao[m].roundedToCents()));
            l.insert(QStringLiteral("valorimposto") + n, QVariant::fromValue(d.imposto[m].roundedToCents()));
        }
        linhas.push_back(std::move(l));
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

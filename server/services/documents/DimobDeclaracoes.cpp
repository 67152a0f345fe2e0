#include "server/services/documents/DimobDeclaracoes.h"

#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"

#include <algorithm>

namespace {

const QString ImovelProprio = QStringLiteral("Imóvel próprio (administradora)");
const QString VendaAdministradaModo = QStringLiteral("Venda administrada pela imobiliária");

// By instalment number, the rental's receivable instalments whose event counts for the declaration
// (a join: an IN over the rental's receivables would read every instalment of the agency; the
// outer joins, whose WHERE keeps only matched rows, make Firebird start from the rental's receivables).
const QString EventosSomados = QStringLiteral(
    "SELECT contareceber_parcelas.parcela, SUM(contareceber_parcelas.valorparcela) AS valorparcela FROM contarecebers LEFT JOIN "
    "contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id LEFT JOIN locacao_eventos ON locacao_eventos.id = "
    "contarecebers.locacao_evento_id WHERE contarecebers.locacao_id = :locacao_id AND locacao_eventos.eventosomardimob = 'Sim' "
    "GROUP BY contareceber_parcelas.parcela");

const QString Partilhas = QStringLiteral(
    "SELECT imovel_partilhas.proprietario_id, nomerazao, COALESCE(cpfcnpj, '') AS cpfcnpj, porcentagem, modorepasselocacao, "
    "locacaos.garantiameses AS aluguelgarantidopor, locacaos.repassarbonificacao FROM proprietarios INNER JOIN imovel_partilhas ON proprietarios.id = "
    "imovel_partilhas.proprietario_id INNER JOIN imovels ON imovel_partilhas.imovel_id = imovels.id INNER JOIN locacaos ON "
    "imovels.id = locacaos.imovel_id WHERE locacaos.id = :locacao_id");

// The payables of a rental or a sale, every owner's and every instalment's: each row's owner and
// instalment are picked here rather than in the statement, whose owner condition would make the
// database read all of an owner's payables for each instalment. The outer join (the WHERE keeps
// only matched rows) makes Firebird start from the contract's payables.
const QString PagaveisDoContrato = QStringLiteral(
    "SELECT contapagar_parcelas.id, contapagar_parcelas.parcela, contapagars.proprietario_id, contapagars.tipodespesa, "
    "contapagars.locacao_evento_id, contapagar_parcelas.valorparcela, "
    "COALESCE(contapagar_parcelas.multa, 0) + COALESCE(contapagar_parcelas.juros, 0) + COALESCE(contapagar_parcelas.atualizacaomonetaria, 0) "
    "+ COALESCE(contapagar_parcelas.diferenca, 0) AS mjad, contapagar_parcelas.datapagto, contapagar_parcelas.ok, "
    "contapagar_parcelas.retencaohonorario FROM contapagars LEFT JOIN contapagar_parcelas ON contapagars.id = "
    "contapagar_parcelas.contapagar_id WHERE contapagars.%1 = :contrato AND contapagar_parcelas.parcela IS NOT NULL");

const QString Bonificacao = QStringLiteral(
    "SELECT SUM(valorparcela) AS valorparcela FROM contarecebers INNER JOIN contareceber_parcelas ON contarecebers.id = "
    "contareceber_parcelas.contareceber_id WHERE locacao_evento_id = 2 AND locacao_id = :locacao_id AND parcela = :parcela");

const QString AluguelDoMes = QStringLiteral(
    "SELECT COALESCE(multa, 0) + COALESCE(juros, 0) + COALESCE(atualizacaomonetaria, 0) + COALESCE(diferenca, 0) AS mjad, "
    "valorparcela, contareceber_parcelas.id FROM contarecebers INNER JOIN contareceber_parcelas ON contarecebers.id = contareceber_parcelas.contareceber_id "
    "WHERE locacao_id = :locacao_id AND tiporeceita = 'LOCACAO' AND parcela = :parcela");

const QString RepasseProprietario = QStringLiteral(
    "SELECT contapagars.proprietario_id FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = "
    "contapagar_parcelas.contapagar_id WHERE contapagar_parcelas.id = :id");

const QString PartilhaVenda = QStringLiteral(
    "SELECT imovel_partilhas.proprietario_id, nomerazao, cpfcnpj, porcentagem FROM proprietarios INNER JOIN imovel_partilhas ON "
    "proprietarios.id = imovel_partilhas.proprietario_id INNER JOIN imovels ON imovel_partilhas.imovel_id = imovels.id INNER JOIN "
    "vendas ON imovels.id = vendas.imovel_id WHERE vendas.id = :venda_id AND imovel_partilhas.proprietario_id = :proprietario_id");

// The rows in the order of their ids. Sorted here: an ORDER BY on the key can lead Firebird to read
// the table in key order instead of the few rows asked for.
LinhasConsulta PorId(LinhasConsulta linhas)
{
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaConsulta &a, const LinhaConsulta &b) { return a.Inteiro(QStringLiteral("ID")) < b.Inteiro(QStringLiteral("ID")); });
    return linhas;
}

// The first of the owner's payables of that kind ("REPASSE", "ENTRADA"); none: an empty row.
LinhaConsulta PagavelDoProprietario(const LinhasConsulta &pagaveis, qint64 proprietario, const QString &tipoDespesa)
{
    for (const LinhaConsulta &p : pagaveis)
        if (p.Inteiro(QStringLiteral("PROPRIETARIO_ID")) == proprietario && p.Texto(QStringLiteral("TIPODESPESA")).trimmed() == tipoDespesa)
            return p;
    return {};
}

// The sum of the owner's payables of the rental events given.
Currency EventosDoProprietario(const LinhasConsulta &pagaveis, qint64 proprietario, std::initializer_list<qint64> eventos)
{
    Currency soma;
    for (const LinhaConsulta &p : pagaveis)
        if (p.Inteiro(QStringLiteral("PROPRIETARIO_ID")) == proprietario && !p.Nulo(QStringLiteral("LOCACAO_EVENTO_ID"))
            && std::find(eventos.begin(), eventos.end(), p.Inteiro(QStringLiteral("LOCACAO_EVENTO_ID"))) != eventos.end())
            soma += p.Dinheiro(QStringLiteral("VALORPARCELA"));
    return soma;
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

Currency DimobDeclaracoes::Valor(const QString &sql, const QVariantMap &parametros)
{
    Reader r = c.query(sql, parametros);
    if (!r.next() || r.value(0).isNull())
        return {};
    return r.currency(r.fieldName(0));
}

LinhaConsulta DimobDeclaracoes::Primeira(const QString &sql, const QVariantMap &parametros)
{
    LinhasConsulta linhas = LinhasLer(c, sql, parametros);
    return linhas.empty() ? LinhaConsulta() : std::move(linhas.front());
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
    if (!d)
        d = &Nova();
    d->colunas.insert(QStringLiteral("proprietario_id"), proprietario);
    d->colunas.insert(QStringLiteral("cpfcnpjproprietario"), Texto(partilha, QStringLiteral("CPFCNPJ")));
    d->colunas.insert(QStringLiteral("nomeproprietario"), Texto(partilha, QStringLiteral("NOMERAZAO")));
    return *d;
}

void DimobDeclaracoes::Comuns(Declaracao &d, const LinhaConsulta &row)
{
    QVariantMap &l = d.colunas;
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

const LinhasConsulta &DimobDeclaracoes::PartilhasLocacao(qint64 locacao, qint64 doRepasse)
{
    const std::pair<qint64, qint64> chave{locacao, doRepasse};
    auto it = m_partilhas.find(chave);
    if (it != m_partilhas.end())
        return it->second;
    QString sql = Partilhas;
    QVariantMap filtro{{QStringLiteral("locacao_id"), locacao}};
    if (m_proprietarioId > 0) {
        sql += QStringLiteral(" AND proprietarios.id = :proprietario_id");
        filtro.insert(QStringLiteral("proprietario_id"), m_proprietarioId);
    }
    if (doRepasse != 0) {
        sql += QStringLiteral(" AND proprietarios.id = :repasse_proprietario_id");
        filtro.insert(QStringLiteral("repasse_proprietario_id"), doRepasse);
    }
    return m_partilhas.emplace(chave, LinhasLer(c, sql, filtro)).first->second;
}

DimobDeclaracoes::DoContrato &DimobDeclaracoes::Contrato(const QString &coluna, qint64 id)
{
    if (m_contrato.coluna == coluna && m_contrato.id == id)
        return m_contrato;
    m_contrato = {coluna, id, {}, {}};
    const QVariantMap chave{{QStringLiteral("contrato"), id}};
    for (LinhaConsulta &p : PorId(LinhasLer(c, PagaveisDoContrato.arg(coluna), chave)))
        m_contrato.pagaveis[p.Inteiro(QStringLiteral("PARCELA"))].push_back(std::move(p));
    if (coluna == QLatin1String("locacao_id")) {
        Reader r = c.query(EventosSomados, {{QStringLiteral("locacao_id"), id}});
        while (r.next())
            if (!r.value(0).isNull() && !r.value(1).isNull())
                m_contrato.eventos.insert(r.value(0).toLongLong(), r.currency(r.fieldName(1)));
    }
    return m_contrato;
}

void DimobDeclaracoes::Locacao(const LinhaConsulta &row)
{
    const qint64 locacao = row.Inteiro(QStringLiteral("LOCACAO_ID"));
    const qint64 parcela = row.Inteiro(QStringLiteral("PARCELA"));
    const QVariantMap chave{{QStringLiteral("locacao_id"), locacao}, {QStringLiteral("parcela"), parcela}};
    const Currency somados = Contrato(QStringLiteral("locacao_id"), locacao).eventos.value(parcela);

    // A guaranteed-rent payout is its own owner's: the other shares have payouts of their own
    // (one that names no owner is no share's).
    qint64 doRepasse = 0;
    if (row.Texto(QStringLiteral("TIPORECEITA")).trimmed() == QLatin1String("REPASSE")) {
        const LinhaConsulta repasse = Primeira(RepasseProprietario, {{QStringLiteral("id"), row.Inteiro(QStringLiteral("CHAVE"))}});
        doRepasse = repasse.Nulo(QStringLiteral("PROPRIETARIO_ID")) ? -1 : repasse.Inteiro(QStringLiteral("PROPRIETARIO_ID"));
    }
    const QDate recebimento = row.Data(QStringLiteral("DATARECTO"));
    const LinhasConsulta &pagaveis = Contrato(QStringLiteral("locacao_id"), locacao).pagaveis[parcela];
    for (const LinhaConsulta &partilha : PartilhasLocacao(locacao, doRepasse)) {
        const double s = partilha.Real(QStringLiteral("PORCENTAGEM"));
        const qint64 proprietario = partilha.Inteiro(QStringLiteral("PROPRIETARIO_ID"));
        Declaracao &d = Localizar(row, partilha);
        int m = Mes(recebimento);
        Currency b, encargos;
        if (partilha.Texto(QStringLiteral("MODOREPASSELOCACAO")) != ImovelProprio) {
            // The owner's rent payout of that instalment.
            const LinhaConsulta repasse = PagavelDoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE"));
            const QDate pagamento = repasse.Data(QStringLiteral("DATAPAGTO"));
            if (partilha.Inteiro(QStringLiteral("ALUGUELGARANTIDOPOR")) > 0 && repasse.Texto(QStringLiteral("OK")) == QLatin1String("Sim")
                && pagamento.isValid() && (!recebimento.isValid() || pagamento < recebimento))
                m = Mes(pagamento);
            encargos = repasse.Dinheiro(QStringLiteral("MJAD"));
            b = repasse.Dinheiro(QStringLiteral("VALORPARCELA"));
            if (repasse.Existe() && partilha.Texto(QStringLiteral("REPASSARBONIFICACAO")) == Nao)
                b -= Valor(Bonificacao, chave);
        } else {
            const LinhasConsulta aluguel = PorId(LinhasLer(c, AluguelDoMes, chave));
            encargos = aluguel.empty() ? Currency() : Porcentagem(aluguel.front().Dinheiro(QStringLiteral("MJAD")), s);
            b = Porcentagem(row.Dinheiro(QStringLiteral("VALOR")), s);
        }
        d.valor[m] += b + encargos + Porcentagem(somados, s);
        d.comissao[m] -= EventosDoProprietario(pagaveis, proprietario, {11, 12});
        d.imposto[m] -= EventosDoProprietario(pagaveis, proprietario, {18});
        Comuns(d, row);
    }
}

void DimobDeclaracoes::VendaNaoAdministrada(const LinhaConsulta &row)
{
    const LinhaConsulta partilha =
        Primeira(PartilhaVenda, {{QStringLiteral("venda_id"), row.Inteiro(QStringLiteral("LOCACAO_ID"))},
                                 {QStringLiteral("proprietario_id"), row.Inteiro(QStringLiteral("INQUILINOCOMPRADOR_ID"))}});
    Declaracao &d = Nova();
    const int m = Mes(row.Data(QStringLiteral("DATACONTRATO")));
    d.comissao[m] = row.Dinheiro(QStringLiteral("VALORCOMISSAOVENDA"));
    d.valor[m] = row.Dinheiro(QStringLiteral("VALOR"));
    // The row names the owner but not his id: a sale the agency does not administer.
    d.colunas.insert(QStringLiteral("cpfcnpjproprietario"), Texto(partilha, QStringLiteral("CPFCNPJ")));
    d.colunas.insert(QStringLiteral("nomeproprietario"), Texto(partilha, QStringLiteral("NOMERAZAO")));
    Comuns(d, row);
}

void DimobDeclaracoes::VendaAdministrada(const LinhaConsulta &row)
{
    const qint64 venda = row.Inteiro(QStringLiteral("LOCACAO_ID"));
    const qint64 proprietario = row.Inteiro(QStringLiteral("INQUILINOCOMPRADOR_ID"));
    const LinhaConsulta partilha =
        Primeira(PartilhaVenda, {{QStringLiteral("venda_id"), venda}, {QStringLiteral("proprietario_id"), proprietario}});
    Declaracao &d = Localizar(row, partilha);
    const int m = Mes(row.Data(QStringLiteral("DATARECTO")));
    const LinhasConsulta &pagaveis = Contrato(QStringLiteral("venda_id"), venda).pagaveis[row.Inteiro(QStringLiteral("PARCELA"))];
    const Currency encargosRepasse = PagavelDoProprietario(pagaveis, proprietario, QStringLiteral("REPASSE")).Dinheiro(QStringLiteral("MJAD"));
    const Currency encargos = row.Dinheiro(QStringLiteral("MJAD"));
    // Charges the payout did not pass on count as the agency's; compared in cents.
    const bool repassados = encargos.toCents() == encargosRepasse.toCents();
    d.valor[m] += Porcentagem(row.Dinheiro(QStringLiteral("VALOR")), partilha.Real(QStringLiteral("PORCENTAGEM")))
                  + (repassados ? encargosRepasse : encargos - encargosRepasse);
    // The fee retained from the owner's payout of a financing instalment, or of the down payment.
    const QString tipoReceita = row.Texto(QStringLiteral("TIPORECEITA")).trimmed();
    const Currency k = -PagavelDoProprietario(pagaveis, proprietario, tipoReceita == QLatin1String("FINANCIAMENTO") ? QStringLiteral("REPASSE") : tipoReceita)
                            .Dinheiro(QStringLiteral("RETENCAOHONORARIO"));
    d.comissao[m] += repassados ? k : k + (encargos - encargosRepasse);
    Comuns(d, row);
}

std::vector<QVariantMap> DimobDeclaracoes::Linhas() const
{
    std::vector<QVariantMap> linhas;
    linhas.reserve(m_linhas.size());
    for (const Declaracao &d : m_linhas) {
        QVariantMap l = d.colunas;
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

#include "server/services/documents/ReciboJob.h"

#include "common/DinheiroExtenso.h"
#include "common/Endereco.h"
#include "common/Extenso.h"
#include "common/LinhasTexto.h"
#include "common/TextoCriptografar.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "server/services/documents/EncargosParcela.h"

#include <QMutex>

#include <atomic>
#include <future>
#include <optional>

namespace {

// The widest note the receipt keeps (its column's width); a longer note is cut there rather than
// failing the whole job.
constexpr int NotaLargura = 3000;

// The columns of the parts of a row's address, in EnderecoMontar's order.
using EnderecoColunas = std::vector<LinhaConsulta::Coluna>;

EnderecoColunas EnderecoColunasNomear()
{
    EnderecoColunas colunas;
    for (int parte = 1; parte <= 7; ++parte)
        colunas.emplace_back(EnderecoParte(parte));
    return colunas;
}

QString Endereco(const LinhaConsulta &linha, const EnderecoColunas &colunas, int ultima, int primeira)
{
    return EnderecoMontar([&](int parte) { return linha.Texto(colunas[std::size_t(parte - 1)]); }, ultima, primeira);
}

// "Rua das Flores, 10 - Fundos": the street line of a row's address.
QString Rua(const LinhaConsulta &linha, const EnderecoColunas &colunas)
{
    return Endereco(linha, colunas, 3, 1);
}

// "80010-000 - Centro - Curitiba - PR"
QString CepBairroCidadeEstado(const LinhaConsulta &linha, const EnderecoColunas &colunas)
{
    return Endereco(linha, colunas, 7, 4);
}

// The value under `chave` in the job's reads, or an empty one; by reference: the composing threads
// share the reads, and a copy would change a row's shared counters from all of them at once.
template <typename Valor>
const Valor &Achado(const QHash<qint64, Valor> &lidos, qint64 chave)
{
    static const Valor vazio;
    const auto achado = lidos.constFind(chave);
    return achado == lidos.cend() ? vazio : *achado;
}

// The place of each column in ReciboJob::Colunas.
namespace Campo {
enum {
    Sessao,
    Autenticacao,
    ContaReceberParcelaId,
    Vencimento,
    AnotacaoId,
    AnotacaoAssunto,
    AnotacaoDescricao,
    ProprietarioId,
    ProprietarioNome,
    ProprietarioCpfCnpj,
    Assinatura,
    EmpresaEnderecoCompleto,
    Resumo,
    Descricao,
    DescricaoValor,
    Valor,
    Documento,
    NomeRazao,
    CpfCnpj,
    RuaNumeroComplemento,
    CepBairroCidadeEstado,
    ValorExtenso,
    RecebimentoData,
    Quantidade
};
} // namespace Campo

} // namespace

const QStringList ReciboJob::Colunas{
    QStringLiteral("sessao"), QStringLiteral("autenticacao"), QStringLiteral("contareceber_parcela_id"), QStringLiteral("vencimento"),
    QStringLiteral("anotacao_id"), QStringLiteral("anotacaoassunto"), QStringLiteral("anotacaodescricao"),
    QStringLiteral("proprietario_id"), QStringLiteral("proprietarionome"), QStringLiteral("proprietariocpfcnpj"),
    QStringLiteral("assinatura"), QStringLiteral("empresaenderecocompleto"), QStringLiteral("resumo"), QStringLiteral("descricao"),
    QStringLiteral("descricaovalor"), QStringLiteral("valor"), QStringLiteral("documento"), QStringLiteral("nomerazao"),
    QStringLiteral("cpfcnpj"), QStringLiteral("ruanumerocomplemento"), QStringLiteral("cepbairrocidadeestado"),
    QStringLiteral("valorextenso"), QStringLiteral("recebimentodata")};

// The columns each receipt asks of its rows, found by name once per statement rather than per
// receipt (the lookups by name cost a month's job a good part of its composing).
struct ReciboJob::Nomes {
    using Coluna = LinhaConsulta::Coluna;
    // Of the selected instalment.
    Coluna parcelaId{QStringLiteral("CONTARECEBER_PARCELA_ID")}, contaReceberId{QStringLiteral("CONTARECEBER_ID")},
        locacaoId{QStringLiteral("LOCACAO_ID")}, vendaId{QStringLiteral("VENDA_ID")}, vencimento{QStringLiteral("VENCIMENTO")},
        anotacaoId{QStringLiteral("ANOTACAO_ID")}, anotacaoAssunto{QStringLiteral("ANOTACAO_ASSUNTO")},
        anotacaoDescricao{QStringLiteral("ANOTACAO_DESCRICAO")}, ultimaParcela{QStringLiteral("ULTIMAPARCELA")},
        valorParcela{QStringLiteral("VALORPARCELA")}, tipoReceita{QStringLiteral("TIPORECEITA")}, parcela{QStringLiteral("PARCELA")},
        periodoInicio{QStringLiteral("PERIODOINICIO")}, periodoFim{QStringLiteral("PERIODOFIM")}, dataRecto{QStringLiteral("DATARECTO")};
    // Of its month's lines.
    Coluna linhaEvento{QStringLiteral("LOCACAO_EVENTO_ID")}, linhaTipoReceita{QStringLiteral("TIPORECEITA")},
        linhaEventoDescricao{QStringLiteral("EVENTODESCRICAO")}, linhaParcela{QStringLiteral("PARCELA")},
        linhaValorParcela{QStringLiteral("VALORPARCELA")};
    // Of its contract (a rental's or a sale's, each its own statement).
    Coluna proprietarioId{QStringLiteral("PROPRIETARIO_ID")}, tipoEndereco{QStringLiteral("TIPOENDERECO")},
        dataContrato{QStringLiteral("DATACONTRATO")}, dataContratoFinal{QStringLiteral("DATACONTRATOFINAL")},
        contratoIndeterminado{QStringLiteral("CONTRATOINDETERMINADO")},
        correspondenciaInquilino{QStringLiteral("CORRESPONDENCIAINQUILINO")},
        correspondenciaComprador{QStringLiteral("CORRESPONDENCIACOMPRADOR")}, renegociado{QStringLiteral("RENEGOCIADO")},
        financiamentoParcelado{QStringLiteral("FINANCIAMENTOPARCELADO")};
    // Of its payer and of its owner.
    Coluna pagadorDocumento{QStringLiteral("DOCUMENTO")}, pagadorNome{QStringLiteral("NOMERAZAO")},
        pagadorCpfCnpj{QStringLiteral("CPFCNPJ")}, proprietarioNome{QStringLiteral("NOMERAZAO")},
        proprietarioCpfCnpj{QStringLiteral("CPFCNPJ")};
    // The addresses of the payer and of the contract's property.
    EnderecoColunas pagadorEndereco = EnderecoColunasNomear(), contratoEndereco = EnderecoColunasNomear();
};

ReciboJob::~ReciboJob() = default;

ReciboJob::ReciboJob(const QString &sessao, const ReciboLeitura &lido)
    : sessao(sessao), col(std::make_unique<Nomes>()), lido(lido), hoje(Clock::today())
{
    const CampoTextoLer empresa = lido.configuracoes.CamposTexto();
    empresaEndereco = EnderecoMontar(empresa, QStringLiteral("EMPRESA"), 3, 1) + QStringLiteral(" - ")
                      + EnderecoMontar(empresa, QStringLiteral("EMPRESA"), 7, 5);
    aluguelSemNumero = Configuracao("BOLETONAOEXIBIRNUMEROALUGUEL") != QStringLiteral("Não");
    comDataContrato = Configuracao("RECIBONAOEXIBIRDATACONTRATO") == QStringLiteral("Não");
    dataEmBranco = Configuracao("RECIBOPREENCHERDATA") == QLatin1String("Sim");
    empresaCidade = Configuracao("EMPRESACIDADE");
}

QString ReciboJob::Configuracao(const char *nome) const
{
    return lido.configuracoes.Texto(QString::fromLatin1(nome));
}

QString ReciboJob::Data(const LinhaConsulta &linha, const LinhaConsulta::Coluna &coluna)
{
    return textos.Data(linha.Data(coluna));
}

void ReciboJob::LinhasLocacao(const LinhaConsulta &row, const QString &n, const LinhaConsulta &locacao)
{
    const LinhasConsulta &linhas = Achado(lido.linhasMes, row.Inteiro(col->parcelaId));
    const QString parcela = row.Texto(col->parcela);
    const QString periodo = QStringLiteral(" ref.: ") + Data(row, col->periodoInicio) + QStringLiteral(" à ")
                            + Data(row, col->periodoFim);
    for (const LinhaConsulta &linha : linhas) {
        const bool evento = !linha.Nulo(col->linhaEvento);
        const QString tipoLinha = linha.Texto(col->linhaTipoReceita);
        // A line of any other kind without an event adds to the total without a line of its own.
        std::optional<QString> texto;
        if (evento)
            texto = linha.Texto(col->linhaEventoDescricao);
        else if (tipoLinha == QLatin1String("DEPOSITO"))
            texto = QStringLiteral("Depósito ") + linha.Texto(col->linhaParcela) + QLatin1Char('/') + n;
        else if (tipoLinha == QLatin1String("LOCACAO")) {
            if (aluguelSemNumero)
                texto = QStringLiteral("Aluguel") + periodo;
            else if (locacao.Texto(col->contratoIndeterminado) == QLatin1String("Sim"))
                texto = QStringLiteral("Aluguel ") + parcela + QStringLiteral("/Indeterminado") + periodo;
            else
                texto = QStringLiteral("Aluguel ") + parcela + QLatin1Char('/') + n + periodo;
        }
        const Currency valor = linha.Dinheiro(col->linhaValorParcela);
        if (texto) {
            descricao << *texto;
            valores << textos.Moeda(valor);
        }
        total += valor;
    }
}

void ReciboJob::LinhasVenda(const LinhaConsulta &row, const QString &n, const LinhaConsulta &venda)
{
    const QString tipo = row.Texto(col->tipoReceita);
    const QString parcela = row.Texto(col->parcela);
    QString texto;
    if (tipo == QLatin1String("FINANCIAMENTO"))
        texto = QStringLiteral("Parcela ") + parcela + QLatin1Char('/')
                + (venda.Texto(col->renegociado) != QLatin1String("Sim") ? venda.Texto(col->financiamentoParcelado) : n);
    else if (tipo == QLatin1String("ENTRADA"))
        texto = QStringLiteral("Entrada ") + parcela + QLatin1Char('/') + n;
    else if (tipo == QLatin1String("COMISSAO"))
        texto = QStringLiteral("Comissão ") + parcela + QLatin1Char('/') + n;
    else
        return;
    descricao << texto;
    valores << textos.Moeda(row.Dinheiro(col->valorParcela));
    total = row.Dinheiro(col->valorParcela);
}

// The owner's name and documents when the settings show the owner and the contract has one, else
// the agency's name and CRECI.
QString ReciboJob::Assinatura(const QVariant &proprietarioId)
{
    // The same text for every receipt of an owner (and for every receipt without one).
    const qint64 chave = proprietarioId.isValid() ? proprietarioId.toLongLong() : SemProprietario;
    return Lembrado(assinaturas, chave, [&] { return AssinaturaMontar(proprietarioId); });
}

QString ReciboJob::AssinaturaMontar(const QVariant &proprietarioId)
{
    QStringList linhas;
    if (Configuracao("EXIBEPROPRIETARIORECIBO") != QStringLiteral("Não") && proprietarioId.isValid()) {
        const LinhaConsulta &p = Achado(lido.proprietarios, proprietarioId.toLongLong());
        const QString rg = p.Texto(QStringLiteral("RGIE")), cpfCnpj = p.Texto(QStringLiteral("CPFCNPJ"));
        linhas << p.Texto(QStringLiteral("NOMERAZAO"));
        const QString tfj = p.Texto(QStringLiteral("TFJ"));
        if (tfj == QLatin1String("F")) {
            if (!rg.isEmpty() && !cpfCnpj.isEmpty())
                linhas << QStringLiteral("RG: ") + rg + QStringLiteral(" - CPF: ") + cpfCnpj;
            else {
                if (!rg.isEmpty())
                    linhas << QStringLiteral("RG: ") + rg;
                if (!cpfCnpj.isEmpty())
                    linhas << QStringLiteral("CPF: ") + cpfCnpj;
            }
        } else if (tfj == QLatin1String("J") && !cpfCnpj.isEmpty())
            linhas << QStringLiteral("CNPJ: ") + cpfCnpj;
    } else {
        linhas << Configuracao("EMPRESANOMERAZAO");
        const QString creci = Configuracao("EMPRESACRECI");
        if (!creci.isEmpty())
            linhas << QStringLiteral("CRECI: ") + creci;
    }
    return LinhasTexto(linhas);
}

// "Campinas, 05 de Março de 2016" on the date received (today when not received), or the blanks to
// fill it in by hand.
QString ReciboJob::RecebimentoData(const LinhaConsulta &row)
{
    if (dataEmBranco)
        return empresaCidade + QStringLiteral(", ______ de ______________________ de ") + QString::number(hoje.year());
    const QDate recebido = row.Data(col->dataRecto);
    const QDate data = recebido.isValid() ? recebido : hoje;
    // A month's receipts share a few dates: each is written out once.
    return Lembrado(datasExtenso, data, [&] {
        TExtenso extenso;
        extenso.setExibirDiaExtensoData(true);
        return extenso.DataExtenso(empresaCidade, data);
    });
}

QString ReciboJob::ValorExtenso(const Currency &valor)
{
    // Rents repeat their amounts: each amount is written out once.
    return Lembrado(valoresExtenso, valor.raw(), [&] { return QStringLiteral("(") + DinheiroExtenso(valor) + QStringLiteral(")"); });
}

QVariantList ReciboJob::Recibo(const LinhaConsulta &row)
{
    descricao.clear();
    valores.clear();
    total = Currency();
    const qint64 parcelaId = row.Inteiro(col->parcelaId);
    const qint64 contaReceberId = row.Inteiro(col->contaReceberId);
    // A receivable without a person keeps its contract's lines; its payer columns stay empty.
    const LinhaConsulta &pessoa = lido.pagadores.Pagador(contaReceberId);
    const bool locacao = !row.Nulo(col->locacaoId);
    const bool venda = !locacao && !row.Nulo(col->vendaId);
    static const LinhaConsulta semContrato;
    const LinhaConsulta &contrato = locacao ? Achado(lido.locacoes, row.Inteiro(col->locacaoId))
                                    : venda ? Achado(lido.vendas, row.Inteiro(col->vendaId))
                                            : semContrato;

    QVariantList r(Campo::Quantidade);
    r[Campo::Sessao] = sessao;
    r[Campo::Autenticacao] = TextoCriptografar(QString::number(parcelaId), true);
    r[Campo::ContaReceberParcelaId] = parcelaId;
    r[Campo::Vencimento] = row.Data(col->vencimento);
    if (!row.Nulo(col->anotacaoId)) {
        r[Campo::AnotacaoId] = row.Inteiro(col->anotacaoId);
        r[Campo::AnotacaoAssunto] = row.Texto(col->anotacaoAssunto);
        r[Campo::AnotacaoDescricao] = row.Texto(col->anotacaoDescricao).left(NotaLargura);
    }

    // The owner: of the contract's first owner share.
    QVariant proprietarioId;
    if (contrato.Existe() && !contrato.Nulo(col->proprietarioId)) {
        proprietarioId = contrato.Inteiro(col->proprietarioId);
        const LinhaConsulta &p = Achado(lido.proprietarios, proprietarioId.toLongLong());
        r[Campo::ProprietarioId] = proprietarioId;
        r[Campo::ProprietarioNome] = p.Texto(col->proprietarioNome);
        r[Campo::ProprietarioCpfCnpj] = p.Texto(col->proprietarioCpfCnpj);
    }
    r[Campo::Assinatura] = Assinatura(proprietarioId);

    // The number of the receivable's instalment due last: the "n" of "3/n".
    const QString n = row.Texto(col->ultimaParcela);
    if (locacao)
        LinhasLocacao(row, n, contrato);
    else if (venda)
        LinhasVenda(row, n, contrato);
    else
        total = row.Dinheiro(col->valorParcela);
    total += EncargosAcrescentar(row, descricao, valores);

    QStringList resumo;
    const QString imovel = contrato.Texto(col->tipoEndereco) + QLatin1Char(' ') + Rua(contrato, col->contratoEndereco);
    if (locacao) {
        if (comDataContrato)
            resumo << QStringLiteral("Contrato de Aluguel de: ") + Data(contrato, col->dataContrato) + QStringLiteral(" à ")
                          + (contrato.Texto(col->contratoIndeterminado) != QStringLiteral("Não")
                                 ? QStringLiteral("Indeterminado")
                                 : Data(contrato, col->dataContratoFinal));
        resumo << (row.Texto(col->tipoReceita) != QLatin1String("DEPOSITO") ? QStringLiteral("Ref. ao imóvel sito. na ")
                                                                             : QStringLiteral("Depósito garantia, ref. ao imóvel sito. na "))
                      + imovel;
    } else if (venda) {
        resumo << QStringLiteral("Contrato de Venda expedido em: ") + Data(contrato, col->dataContrato)
               << QStringLiteral("Ref. ao imóvel sito. na ") + imovel;
    }

    // The payer's address, or the property's when the contract sends no mail to the payer.
    const QString correspondencia =
        contrato.Texto(locacao ? col->correspondenciaInquilino : col->correspondenciaComprador);
    const bool enderecoImovel = (locacao || venda) && correspondencia == QStringLiteral("Não");
    r[Campo::EmpresaEnderecoCompleto] = empresaEndereco;
    r[Campo::Resumo] = LinhasTexto(resumo);
    r[Campo::Descricao] = LinhasTexto(descricao);
    r[Campo::DescricaoValor] = LinhasTexto(valores);
    r[Campo::Valor] = QVariant::fromValue(total);
    r[Campo::Documento] = pessoa.Texto(col->pagadorDocumento);
    r[Campo::NomeRazao] = pessoa.Texto(col->pagadorNome);
    r[Campo::CpfCnpj] = pessoa.Texto(col->pagadorCpfCnpj);
    r[Campo::RuaNumeroComplemento] = enderecoImovel ? imovel : Rua(pessoa, col->pagadorEndereco);
    r[Campo::CepBairroCidadeEstado] = enderecoImovel ? CepBairroCidadeEstado(contrato, col->contratoEndereco)
                                                     : CepBairroCidadeEstado(pessoa, col->pagadorEndereco);
    r[Campo::ValorExtenso] = ValorExtenso(total);
    r[Campo::RecebimentoData] = RecebimentoData(row);
    return r;
}

void ReciboJobCompor(const QString &sessao, const ReciboLeitura &lido, const LinhasConsulta &selecao, std::size_t threads,
                     std::size_t porParte, const std::function<void(int)> &feito, LinhasEmPartes &saida)
{
    const std::size_t total = selecao.size();
    const std::size_t quantas = (total + porParte - 1) / porParte;
    saida.Prever(total);
    // Guards the parts made and not yet handed over, how many have been, the count done and the
    // first failure.
    QMutex trava;
    std::vector<std::optional<std::vector<QVariantList>>> feitas(quantas);
    std::size_t entregues = 0;
    int feitos = 0;
    std::exception_ptr erro;
    std::atomic<std::size_t> proxima{0};
    std::atomic<bool> parar{false};
    const auto compor = [&] {
        try {
            ReciboJob job(sessao, lido);
            for (std::size_t k = proxima++; k < quantas && !parar; k = proxima++) {
                std::vector<QVariantList> parte;
                parte.reserve(porParte);
                for (std::size_t i = k * porParte; i < std::min(total, (k + 1) * porParte); ++i) {
                    parte.push_back(job.Recibo(selecao[i]));
                    QMutexLocker contagem(&trava);
                    feito(++feitos);
                }
                QMutexLocker entrega(&trava);
                feitas[k] = std::move(parte);
                for (; entregues < quantas && feitas[entregues]; ++entregues)
                    saida.Entregar({ReciboJob::Colunas, *std::exchange(feitas[entregues], std::nullopt)});
            }
        } catch (...) {
            parar = true;
            QMutexLocker primeiro(&trava);
            if (!erro)
                erro = std::current_exception();
        }
    };
    std::vector<std::future<void>> outras;
    for (std::size_t t = 1; t < std::min(threads, quantas); ++t)
        outras.push_back(std::async(std::launch::async, compor));
    compor();
    for (std::future<void> &outra : outras)
        outra.get();
    if (erro)
        std::rethrow_exception(erro);
    saida.Concluir();
}

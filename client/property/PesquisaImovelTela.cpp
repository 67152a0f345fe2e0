/*
 * Turns the state of the property search, passed in as plain values, into what the form has to
 * show, and keeps nothing between calls. Layout translates the chosen item into a prompt, a match
 * mode and the source of the value list, whose lines ListaValores then splits. A click on the
 * option list goes through OpcoesAplicar, which ends in OpcoesAcesso, so a click cannot undo what
 * the user's access fixes. The colour functions return an invalid QColor where no rule applies.
 */
#include "client/property/PesquisaImovelTela.h"

#include "client/property/PesquisaImovelSql.h"
#include "common/SimNao.h"

namespace PesquisaImovelTela {

// Starts from the ItemLayout defaults and sets only what differs, so an item that reaches no list
// branch keeps Lista::Limpar. The period flags must be set before the list is chosen, because the
// last list condition reads them.
ItemLayout Layout(int procurarPor, bool mysql)
{
    using namespace ProcurarPor;
    ItemLayout l;
    if (procurarPor == Disponibilidade || procurarPor == DataCaptacao) {
        l.periodo = true;
        l.periodoMesAtual = true;
        l.temporada = procurarPor == Disponibilidade;
        l.aviso = QStringLiteral("Pesquisar no período de: ");
    } else if (procurarPor == Endereco) {
        l.numero = true;
        l.aviso = QStringLiteral("Digite o nome do logradouro, sem o prefixo (rua, av...)");
    } else {
        l.aviso = procurarPor == UltimaAlteracao ? QStringLiteral("Imóveis sem alteração até (dd/mm/aaaa):")
                                                 : QStringLiteral("Digite o texto ou  palavra que deseja procurar:");
    }
    l.bairros = procurarPor == Bairro;

    if (procurarPor == Empreendimento) {
        l.modo = 0;
        l.lista = ItemLayout::Lista::Carregar;
        l.listaCampo = QStringLiteral("nome");
        l.listaTabela = QStringLiteral("empreendimentos");
    } else if (procurarPor == VeiculoComunicacao) {
        // The match mode stays unset in this branch, so the mode already on the screen remains.
        l.lista = ItemLayout::Lista::Carregar;
        l.listaCampo = QStringLiteral("nome");
        l.listaTabela = QStringLiteral("veiculocomunicacaos");
    } else {
        l.modo = procurarPor == Codigo ? 0 : 1;
        if (procurarPor == Captador || procurarPor == Indicador || procurarPor == ColocadorPlaca) {
            l.lista = ItemLayout::Lista::Carregar;
            l.listaCampo = QStringLiteral("nomerazao");
            // Codigo, the two period items, TerminoContrato and UltimaAlteracao get no list. The
            // remaining items list values of the same column their text criterion compares, which
            // is why the database dialect is needed here.
            l.listaTabela = QStringLiteral("corretors");
        } else if (procurarPor != Codigo && !l.periodo && procurarPor != TerminoContrato && procurarPor != UltimaAlteracao) {
            // The address list is long: it is read once and kept.
            l.lista = procurarPor == Endereco ? ItemLayout::Lista::CarregarSeVazia : ItemLayout::Lista::Carregar;
            l.listaCampo = PesquisaImovelSql::Coluna(procurarPor, mysql);
            l.listaTabela = QStringLiteral("imovels");
        }
    }
    if (procurarPor == Exclusividade)
        l.texto = Sim;
    return l;
}

QStringList ListaValores(const QString &campo, const QString &linhas)
{
    QStringList lista;
    // The first 12 characters are exactly "imovels.pais", so a longer expression that starts with
    // that column matches too, in any letter case.
    if (campo.left(12).toLower() == QLatin1String("imovels.pais"))
        lista.append(PesquisaImovelSql::Exterior);
    for (const QString &linha : linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lista.append(linha);
    return lista;
}

// The slash is added when the next digit arrives, not after the second one: "12" and a 3 give
// "12/3", and "12/05" and a 2 give "12/05/2". The digit always goes to the end of the text,
// wherever the caret stood.
Digitacao DataDigitar(const QString &texto, QChar tecla, bool apagar)
{
    if (apagar)
        return {Digitacao::Normal, {}};
    if (!tecla.isDigit() || texto.size() >= 10)
        return {Digitacao::Descartar, {}};
    QString novo = texto;
    if (novo.size() == 2 || novo.size() == 5)
        novo += QLatin1Char('/');
    return {Digitacao::Substituir, novo + tecla};
}

namespace {

bool somenteVenda(const QString &acesso)
{
    // The accented text is a QStringLiteral because QLatin1String would read its UTF-8 bytes as
    // separate characters and never match.
    return acesso == QLatin1String("Vendas") || acesso == QStringLiteral("Somente disponíveis (Vendas)");
}

bool somenteLocacao(const QString &acesso)
{
    return acesso == QStringLiteral("Locação") || acesso == QStringLiteral("Somente disponíveis (Locação)");
}

bool somenteDisponiveis(const QString &acesso)
{
    return acesso.startsWith(QStringLiteral("Somente disponíveis ("));
}

} // namespace

// Venda and Locação exclude each other: access "Locação" sets SomenteLocacao and clears
// SomenteVenda. An access text that matches no rule returns the options as they came. The list is
// indexed directly, so it must reach at least the positions written here.
QList<bool> OpcoesAcesso(QList<bool> opcoes, const QString &acesso)
{
    using namespace OpcaoPesquisa;
    if (somenteVenda(acesso) || somenteLocacao(acesso)) {
        opcoes[SomenteVenda] = somenteVenda(acesso);
        opcoes[SomenteLocacao] = somenteLocacao(acesso);
    }
    if (somenteDisponiveis(acesso))
        opcoes[Disponivel] = true;
    return opcoes;
}

OpcoesRegra OpcoesAplicar(QList<bool> opcoes, int clicada, bool performance, bool temPendente, const QString &acesso)
{
    using namespace OpcaoPesquisa;
    OpcoesRegra r;
    if (performance) {
        opcoes[FixarResultado] = true;
        if (clicada == FixarResultado)
            r.mensagem = QStringLiteral("Não é possível desmarcar a opção de 'Fixar resultado'.\rA opção 'Alta performance' no "
                                        "'Cadastro de Imóvel', está selecionada no 'Administrador'.");
    }
    if (temPendente) {
        // Only ticking clears the opposite option; unticking Disponivel or PendenteAprovacao
        // leaves the others as they are.
        if (clicada == Disponivel && opcoes[Disponivel])
            opcoes[PendenteAprovacao] = false;
        if (clicada == PendenteAprovacao && opcoes[PendenteAprovacao])
            opcoes[Disponivel] = opcoes[Reservado] = false;
    }
    // Runs after the click rules so that access has the last word: with "Somente disponíveis
    // (Vendas)", a tick on PendenteAprovacao clears Disponivel above and this call sets it again.
    r.opcoes = OpcoesAcesso(opcoes, acesso);
    const bool vendaLocacao = clicada == SomenteVenda || clicada == SomenteLocacao;
    if (vendaLocacao && somenteVenda(acesso))
        r.mensagem = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis de Venda.");
    if (vendaLocacao && somenteLocacao(acesso))
        r.mensagem = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis de Locação.");
    if (clicada == Disponivel && somenteDisponiveis(acesso))
        r.mensagem = QStringLiteral("Não é possível alterar esta opção, pois você somente possui acesso a imóveis disponíveis.");
    return r;
}

QColor CorVenda(const QString &sinalizacao)
{
    if (sinalizacao == QLatin1String("Impedido"))
        return QColor(0xFF, 0x00, 0x00);
    if (sinalizacao == QStringLiteral("Com Restrição"))
        return QColor(0x93, 0x93, 0x00);
    if (sinalizacao == QLatin1String("Liberado"))
        return QColor(0x00, 0x80, 0x00);
    return {};
}

QColor CorLocacao(const QString &fiador, const QString &opcaoSf, const QString &deposito)
{
    // Counts how many of the three guarantees are Sim; which ones does not matter. One gives red,
    // two olive, three green, and none falls to the invalid colour.
    switch (int(fiador == Sim) + int(opcaoSf == Sim) + int(deposito == Sim)) {
    case 1: return QColor(0xFF, 0x00, 0x00);
    case 2: return QColor(0x93, 0x93, 0x00);
    case 3: return QColor(0x00, 0x80, 0x00);
    default: return {};
    }
}

QColor CorFundo(const QString &status)
{
    return status == QLatin1String("Pendente") ? QColor(0xCC, 0xAA, 0xBC) : QColor();
}

int CalendariosQuantidade(int alturaGrade, int alturaCalendario)
{
    if (alturaCalendario <= 0)
        return 1;
    int quantidade = 1;
    // Each further calendar takes 5 pixels less than its height. With a grid of 500 and calendars
    // of 160, the rest goes 340, 185, 30, which gives 3 calendars. The limit on quantidade stops
    // the count at 13 and also ends the loop for heights of 5 or less, where the rest would never
    // shrink.
    for (int resto = alturaGrade - alturaCalendario; resto >= alturaCalendario && quantidade <= 12; resto += 5 - alturaCalendario)
        ++quantidade;
    return quantidade;
}

} // namespace PesquisaImovelTela

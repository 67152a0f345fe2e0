/*
 * Decides which agenda pages appear, reads and writes the agenda's values in the user's JSON
 * settings, and works out which person field each list row carries. It keeps no state: TfrmAgenda
 * passes in the rights, settings text, date or list and stores what comes back. Unreadable
 * settings give defaults and are not overwritten.
 */
#include "client/agenda/AgendaRegras.h"

#include "common/ConfiguracaoJson.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"

#include <QVariantMap>

namespace AgendaRegras {

namespace {

QString valor(const QString &configuracoes, const QString &chave)
{
    try {
        return JsonValorObter(configuracoes, chave, Caminho());
    } catch (const AppError &) {
        return {}; // no such value, or no settings
    }
}

} // namespace

QList<Pagina> PaginasVisiveis(const std::function<QString(const QString &tela)> &consulta)
{
    // Only an explicit "Não" refuses.
    const auto negada = [&](const char *tela) { return consulta(QString::fromUtf8(tela)) == Nao; };
    QList<Pagina> paginas;
    // Either right is enough: "Não" for the open accounts with "Sim" for the full screen still
    // shows the page.
    if (!(negada("Contas a Receber em aberto") && negada("Contas a Receber")))
        paginas.append(Pagina::ContaReceber);
    if (!(negada("Contas a Pagar em aberto") && negada("Contas a Pagar")))
        paginas.append(Pagina::ContaPagar);
    const bool locacao = !negada("Administração de Locação");
    if (locacao)
        paginas.append(Pagina::ReajusteLocacao);
    if (!negada("Administração de Venda"))
        paginas.append(Pagina::ReajusteVenda);
    // Shares the rental right but is added last, to match the tab order.
    if (locacao)
        paginas.append(Pagina::ContratoLiquidar);
    return paginas;
}

const QStringList &Caminho()
{
    static const QStringList caminho{QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Agenda")};
    return caminho;
}

int PosicaoLer(const QString &configuracoes, int paginas)
{
    bool numero = false;
    const int posicao = valor(configuracoes, QStringLiteral("Posicao")).toInt(&numero);
    // With three pages, "2" is kept while "3", "-1" and "x" give 0.
    return numero && posicao >= 0 && posicao < paginas ? posicao : 0;
}

bool ExibirLer(const QString &configuracoes)
{
    return valor(configuracoes, QStringLiteral("Exibir")) == Sim;
}

QString ValorGravar(const QString &configuracoes, const QString &chave, const QString &valorNovo)
{
    Json::Value objeto;
    try {
        objeto = Json::parseObject(configuracoes);
    } catch (const AppError &) {
        return configuracoes; // settings that are no JSON object stay as they are
    }
    // On failure the original text is returned, not a fresh dump of it.
    if (!JsonValorDefinir(objeto, Caminho(), chave, valorNovo))
        return configuracoes;
    return Json::dump(objeto);
}

Periodo PeriodoContratos(const QDate &hoje)
{
    return {hoje, hoje.addDays(15)};
}

QString PessoaCampo(const ClientDataSet &lista, int linha)
{
    QVariantMap registro;
    for (int f = 0; f < lista.fieldCount(); ++f)
        registro.insert(lista.field(f).name(), lista.valueAt(linha, f));
    return ChaveEstrangeiraNome(CadastroTabelaObter(registro));
}

QString NomeCadastroId(const ClientDataSet &lista)
{
    QStringList campos;
    // Repeated fields are kept, so line n belongs to row n; a closed list gives an empty text.
    for (int linha = 0; lista.isActive() && linha < lista.recordCount(); ++linha)
        campos.append(PessoaCampo(lista, linha));
    return campos.join(QStringLiteral("\r\n"));
}

} // namespace AgendaRegras

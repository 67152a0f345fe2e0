/*
 * Translates the choices of the inbox screen into SQL conditions and their parameter values.
 * Restringir may change the chosen screen, so it has to run before CondicoesMontar reads the same
 * Selecao; Parametros then supplies the values for the names used in those conditions. Choices are
 * compared by their visible text or by their position in the item lists, so texts, list order and
 * enums must change together.
 */
#include "client/people/central/AnotacoesFiltro.h"

#include "common/MelroSqlConstrutor.h"

#include <QDateTime>

namespace AnotacoesFiltro {

namespace {

// The screen items and the key whose presence puts a note under each.
struct TelaChave {
    const char *tela;
    const char *chave;
};
// A row here adds both an item to TelaItens and its IS NOT NULL condition. ChavesAtendimento is a
// separate list and needs the new key too, or notes with that key would still count as
// "Atendimento".
const TelaChave TelasChaves[] = {
    {"Imóvel", "imovel_id"},
    {"Pré Cadastro", "precadastro_id"},
    {"Proprietário", "proprietario_id"},
    {"Inquilino & Comprador", "inquilinocomprador_id"},
    {"Outros", "outro_id"},
    {"Fiador & Avalista", "fiadoravalista_id"},
    {"Corretor", "corretor_id"},
    {"Contratos de Locação", "locacao_id"},
    {"Contratos de Venda", "venda_id"},
    {"Contas", "contacorrente_id"},
    {"Contas - Lançamentos", "contacorrente_lancamento_id"},
    {"Contas a Pagar", "contapagar_id"},
    {"Contas a Receber", "contareceber_id"},
};
// A service note ("Atendimento") is attached to none of them, in this order.
const char *const ChavesAtendimento[] = {"proprietario_id", "precadastro_id", "inquilinocomprador_id", "outro_id", "fiadoravalista_id",
                                         "corretor_id", "imovel_id", "locacao_id", "venda_id", "contacorrente_id",
                                         "contacorrente_lancamento_id", "contapagar_id", "contareceber_id"};

// Adds the same text to both dialects, which keeps the two statements equal. The connector joins
// the condition to those added before it.
void adicionar(TQuery &q, const QString &condicao, const QString &conector = QStringLiteral("AND"))
{
    q.Where_Firebird().Add(condicao, conector);
    q.Where_MySQL().Add(condicao, conector);
}

} // namespace

const QStringList &StatusItens()
{
    static const QStringList itens{"(Todos)", "Pendente", "Em andamento", "Resolvido"};
    return itens;
}

const QStringList &OcorrenciaItens()
{
    static const QStringList itens{"(Todas)",     "Anotação",   "Ligação",        "Reclamação",    "Sugestão", "Vendas",
                                   "Locação",     "Jurídico",   "Controle de pastas", "Financiamento", "Manutenção",
                                   "Ouvidoria",   "Administração", "Financeiro",  "Visita",        "Seguro Incêndio"};
    return itens;
}

const QStringList &TelaItens()
{
    // Built once, on the first call, from the two fixed items and the labels of TelasChaves.
    static const QStringList itens = [] {
        QStringList lista{"(Todos)", "Atendimento"};
        for (const TelaChave &t : TelasChaves)
            lista.append(QString::fromUtf8(t.tela));
        return lista;
    }();
    return itens;
}

const QStringList &ExibirItens()
{
    // The positions are the values of Exibir: "Do dia" stands at index 5, which is DoDia.
    static const QStringList itens{"(Todos os períodos)", "30 dias (posteriores)", "7 dias (posteriores)",
                                   "Amanhã",              "(Definir período)",     "Do dia",
                                   "Ontem",               "7 dias (anteriores)",   "30 dias (anteriores)"};
    return itens;
}

// One's own lists and users without a broker pass unchanged. Otherwise the caller's selection
// itself is altered, so the screen's box has to be brought in line with it when a message comes
// back.
QString Restringir(Selecao &selecao, const Usuario &usuario)
{
    if (!usuario.corretor || selecao.ler < OutroUsuario)
        return {};
    QString mensagem;
    if (selecao.tela == QLatin1String("(Todos)"))
        mensagem = QStringLiteral("Você não possui permissão para visualizar todas as anotações deste usuário. Filtre por cadastro.");
    else if (selecao.tela == QStringLiteral("Pré Cadastro"))
        mensagem = QStringLiteral("Você não possui permissão para visualizar as anotações de Pré-Cadastro deste usuário.");
    if (!mensagem.isEmpty())
        selecao.tela = QStringLiteral("Atendimento");
    return mensagem;
}

void CondicoesMontar(TMelroSqlConstrutor &construtor, const Selecao &s, const Usuario &usuario)
{
    // The builder must already hold a query. Clearing both clauses first keeps a second call from
    // stacking its conditions on those of the first.
    TQuery &q = construtor.Querys().Items(0);
    q.Where_Firebird().Clear();
    q.Where_MySQL().Clear();
    // Both tables have a status: the one shown and changed is the note's.
    adicionar(q, QStringLiteral("anotacaos.status like :STATUS"));
    adicionar(q, QStringLiteral("ocorrencia like :OCORRENCIA"));
    adicionar(q, QStringLiteral("lido like :lido"));
    // On another user's notes, a reader who is no administrator gets just those not marked
    // private.
    if (s.ler > Separador && !usuario.administrador)
        adicionar(q, QStringLiteral("privado = 'Não'"));
    adicionar(q, QStringLiteral("anotacao_enviados.usuario_id = :usuariopara_id"));
    adicionar(q, QStringLiteral("(dataemitiraviso BETWEEN :datainicial AND :datafinal)"));
    // Today's list of one's own notes also holds every unread one whose warning date has passed,
    // whatever its status and occurrence: AND binds before OR, so this term stands against the chain
    // before it and the screen's conditions after it still hold for it.
    if (s.exibir == DoDia && s.ler == Minhas)
        adicionar(q,
                  QStringLiteral("(LIDO = 'Não' AND dataemitiraviso <= :datafinal AND anotacao_enviados.usuario_id = :usuariopara_id)"),
                  QStringLiteral("OR"));
    if (s.tela == QLatin1String("Atendimento")) {
        // A service note is recognised by the absence of the thirteen keys, so each one has to be
        // null.
        for (const char *chave : ChavesAtendimento)
            adicionar(q, QStringLiteral("%1 IS NULL").arg(QLatin1String(chave)));
        return;
    }
    for (const TelaChave &t : TelasChaves)
        if (s.tela == QString::fromUtf8(t.tela))
            adicionar(q, QStringLiteral("%1 IS NOT NULL").arg(QLatin1String(t.chave)));
}

// Both dates start as today, which is already the answer for DoDia in the default branch. Periods
// include both ends: with today the 10th, Posteriores7 runs from the 10th to the 17th and
// Anteriores7 from the 3rd to the 10th.
QVariantMap Parametros(const Selecao &s, const Usuario &usuario, const QDate &hoje)
{
    QDate inicial = hoje, final_ = hoje;
    switch (s.exibir) {
    case TodosPeriodos:
        // The statement keeps its BETWEEN for this choice too, so very wide bounds stand in for no
        // limit.
        inicial = QDate(1899, 12, 30);
        final_ = hoje.addDays(99999);
        break;
    case Posteriores30:
        final_ = hoje.addDays(30);
        break;
    case Posteriores7:
        final_ = hoje.addDays(7);
        break;
    case Amanha:
        inicial = final_ = hoje.addDays(1);
        break;
    case DefinirPeriodo:
        // Taken as they come: BETWEEN finds nothing when the first date is later than the last.
        inicial = s.inicial;
        final_ = s.final_;
        break;
    case Ontem:
        inicial = final_ = hoje.addDays(-1);
        break;
    case Anteriores7:
        inicial = hoje.addDays(-7);
        break;
    case Anteriores30:
        inicial = hoje.addDays(-30);
        break;
    default:
        break;
    }
    // The conditions use LIKE, so "%" accepts any text, though not a null column; a chosen item
    // has no wildcard and matches just itself.
    const auto ouTodos = [](const QString &item, const char *todos) { return item == QLatin1String(todos) ? QStringLiteral("%") : item; };
    // Stays "%" for Minhas and for another user, whose notes come read and unread alike.
    QString lido = QStringLiteral("%");
    if (s.ler == NaoLidas)
        lido = QStringLiteral("Não");
    else if (s.ler == Lidas)
        lido = QStringLiteral("Sim");
    // The separator, position 3, is below OutroUsuario and so still means the user's own id. The
    // last day runs to its final millisecond, so a note with a time on that day is included.
    return {{QStringLiteral("STATUS"), ouTodos(s.status, "(Todos)")},
            {QStringLiteral("OCORRENCIA"), ouTodos(s.ocorrencia, "(Todas)")},
            {QStringLiteral("LIDO"), lido},
            {QStringLiteral("USUARIOPARA_ID"), s.ler < OutroUsuario ? QVariant(usuario.id) : s.outroUsuarioId},
            {QStringLiteral("DATAINICIAL"), QDateTime(inicial, QTime(0, 0))},
            {QStringLiteral("DATAFINAL"), QDateTime(final_, QTime(23, 59, 59, 999))}};
}

} // namespace AnotacoesFiltro

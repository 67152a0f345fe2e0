/*
 * Seeds one working day's rows, runs two pollers for a single cycle so that the main window reacts
 * to them, and pictures the result in timed steps. The rows must be in place before the pollers
 * run, and the steps follow once control is back in the event loop. The due dates are offsets from
 * today, so the same items are overdue, due or near their end on whatever day it runs.
 * CapturasPassos, the runner of those steps, also serves the help captures.
 */
#include "tests/client/shell/CapturasAvisos.h"

#include "client/shell/AlertaMensagem.h"
#include "client/shell/AvisosPrincipal.h"
#include "client/shell/Globais.h"
#include "client/shell/Notificacoes.h"
#include "client/shell/PollerContexto.h"
#include "client/shell/Pollers.h"
#include "client/shell/Principal.h"
#include "client/shell/ProgramaCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>

namespace {

QString data(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// The day's rows: colleagues online, a note due now, two chats under way, what falls due.
void linhasInserir(TSM &sm, qint32 usuario)
{
    const QDate hoje = QDate::currentDate();
    // In a Qt date format two single quotes stand for one literal quote, so the text comes out
    // already quoted, as in '2026-03-05 08:02:11'. The templates below therefore put no quotes
    // around it.
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("''yyyy-MM-dd hh:mm:ss''"));
    QStringList sql{
        "INSERT INTO usuarios (id, login, senha, nome, inativo, administrador, mensagempadrao) VALUES (901, 'JOSE', 'x', 'José Carlos Lima', 'Não', 'Não', 'Não')",
        "INSERT INTO usuarios (id, login, senha, nome, inativo, administrador, mensagempadrao) VALUES (902, 'ANA', 'x', 'Ana Beatriz Prado', 'Não', 'Não', 'Não')",
        "INSERT INTO usuarios (id, login, senha, nome, inativo, administrador, mensagempadrao) VALUES (903, 'PEDRO', 'x', 'Pedro Henrique Alves', 'Não', 'Não', 'Não')",
    };
    const char *aplicacoes[] = {"Desktop", "Web", "Desktop"};
    const char *horas[] = {"08:02:11", "09:15:40", "10:31:05"};
    // Login times are fixed hours of today, while fila_datahora takes the present moment. The
    // queue positions run from 2 to 4.
    for (int i = 0; i < 3; ++i)
        sql << QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, fila_datahora, status, aplicacao, fila_ordem) "
                              "VALUES (%1, %2, '%3 %4', %5, 'ONLINE', '%6', %7)")
                   .arg(9901 + i)
                   .arg(901 + i)
                   .arg(hoje.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(horas[i]), agora, QString::fromLatin1(aplicacoes[i]))
                   .arg(i + 2);
    // The note is written by colleague 901 with the present moment as its alert time, and the
    // second row addresses it, unread, to the user who is logged in.
    sql << QStringLiteral("INSERT INTO anotacaos (id, assunto, descricao, dataemitiraviso, usuario_id, privado) VALUES (9801, "
                          "'Vistoria do apartamento 302', 'Levar as chaves e o laudo de entrada. A inquilina chega às 14h.', %1, 901, 'Não')")
               .arg(agora)
        << QStringLiteral("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido) VALUES (9801, 9801, %1, 'Não')").arg(usuario);
    const struct {
        int sala, outro;
        QStringList conversa; // alternating: the colleague, then the user
    } salas[] = {
        {9701, 901, {"Bom dia! O contrato do 302 já foi assinado?", "Bom dia, José. Assinado ontem, falta só a vistoria.",
                     "Ótimo. Posso marcar para hoje às 14h?\nA inquilina já confirmou.", "Pode sim, eu levo as chaves."}},
        {9702, 903, {"Chegou um contato do site interessado na casa da Rua das Acácias.", "Passe para mim, eu ligo ainda hoje."}},
    };
    // Counts on across both rooms, giving 9601 to 9604 and then 9605 and 9606. All messages share
    // one datahora, so only the rising id tells their order.
    int mensagem = 9601;
    for (const auto &s : salas) {
        sql << QStringLiteral("INSERT INTO batepapo_salas (id) VALUES (%1)").arg(s.sala)
            << QStringLiteral("INSERT INTO batepapo_sala_usuarios (id, batepapo_sala_id, usuario_id, status) VALUES (%1, %2, %3, 'Ativa')")
                   .arg(s.sala * 10)
                   .arg(s.sala)
                   .arg(s.outro)
            << QStringLiteral("INSERT INTO batepapo_sala_usuarios (id, batepapo_sala_id, usuario_id, status) VALUES (%1, %2, %3, 'Novo')")
                   .arg(s.sala * 10 + 1)
                   .arg(s.sala)
                   .arg(usuario);
        for (int i = 0; i < s.conversa.size(); ++i) {
            // A copy, because replace() changes the string in place and the table is const.
            // Doubling single quotes keeps an apostrophe from ending the SQL text. Message and
            // time go in through one arg() call, so a %5 inside a message would not be taken for
            // the placeholder.
            QString texto = s.conversa[i];
            sql << QStringLiteral("INSERT INTO batepapos (id, usuario_id, batepapo_sala_id, mensagem, datahora) VALUES (%1, %2, %3, '%4', %5)")
                       .arg(mensagem++)
                       .arg(i % 2 == 0 ? s.outro : usuario)
                       .arg(s.sala)
                       .arg(texto.replace(QLatin1Char('\''), QStringLiteral("''")), agora);
        }
    }
    // What falls due: tenants, owners' suppliers, receivables and payables, contracts to readjust or end.
    const char *pessoas[] = {"Carlos Eduardo Martins", "Beatriz Helena Souza", "Construtora Horizonte Ltda", "Fernanda Ribeiro Costa",
                             "Gustavo Almeida Pires", "Helena Marques Dias"};
    for (int i = 0; i < 6; ++i)
        sql << QStringLiteral("INSERT INTO inquilinocompradors (id, nomerazao, codigo, inativo, tfj) VALUES (%1, '%2', %3, 'Não', 'F')")
                   .arg(9501 + i)
                   .arg(QString::fromUtf8(pessoas[i]))
                   .arg(120 + i);
    sql << QStringLiteral("INSERT INTO outros (id, nomerazao, codigo, inativo) VALUES (9501, 'Companhia de Energia do Paraná', 40, 'Não')")
        << QStringLiteral("INSERT INTO outros (id, nomerazao, codigo, inativo) VALUES (9502, 'Condomínio Edifício Solar', 41, 'Não')");
    // `dias` counts from today: the first four are overdue, by 32 to 3 days, and the last two fall
    // due today.
    const struct {
        int dias;
        double valor;
        const char *documento;
    } receber[] = {{-32, 1850.00, "ALUGUEL 02/2026"}, {-18, 2300.50, "ALUGUEL 02/2026"}, {-9, 960.00, "CONDOMÍNIO 02/2026"},
                   {-3, 12500.00, "PARCELA 7/48"},    {0, 1850.00, "ALUGUEL 03/2026"},   {0, 3100.00, "ALUGUEL 03/2026"}};
    // Each receivable has a single instalment with the same id and amount, owed by the person with
    // that id too. The issue date, 40 days back, lies before the earliest due date, 32 days back.
    // The 'f' format with two digits writes 1850 as 1850.00.
    for (int i = 0; i < 6; ++i)
        sql << QStringLiteral("INSERT INTO contarecebers (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, "
                              "inquilinocomprador_id) VALUES (%1, '%2', %3, %3, 1, %4, 'Pendente', %5)")
                   .arg(9501 + i)
                   .arg(QString::fromUtf8(receber[i].documento), data(hoje.addDays(-40)))
                   .arg(receber[i].valor, 0, 'f', 2)
                   .arg(9501 + i)
            << QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, ok) "
                              "VALUES (%1, %1, 1, %2, %3, 'Não')")
                   .arg(9501 + i)
                   .arg(receber[i].valor, 0, 'f', 2)
                   .arg(data(hoje.addDays(receber[i].dias)));
    const struct {
        int outro, dias;
        double valor;
        const char *documento;
    } pagar[] = {{9501, -6, 412.37, "FATURA 0226-8841"}, {9502, -1, 780.00, "TAXA CONDOMÍNIO 02/2026"}, {9501, 0, 389.90, "FATURA 0326-1120"}};
    // Built like the receivables, but `outro` names the creditor, because two of the three bills
    // belong to 9501.
    for (int i = 0; i < 3; ++i)
        sql << QStringLiteral("INSERT INTO contapagars (id, documento, dataemissao, datacompetencia, parcelamento_id, valor, status, outro_id) "
                              "VALUES (%1, '%2', %3, %3, 1, %4, 'Pendente', %5)")
                   .arg(9501 + i)
                   .arg(QString::fromUtf8(pagar[i].documento), data(hoje.addDays(-30)))
                   .arg(pagar[i].valor, 0, 'f', 2)
                   .arg(pagar[i].outro)
            << QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, ok, repasseliberado) "
                              "VALUES (%1, %1, 1, %2, %3, 'Não', 'Não')")
                   .arg(9501 + i)
                   .arg(pagar[i].valor, 0, 'f', 2)
                   .arg(data(hoje.addDays(pagar[i].dias)));
    const struct {
        const char *endereco, *numero, *complemento;
    } imoveis[] = {{"Rua das Acácias", "145", ""}, {"Avenida Sete de Setembro", "2310", "Apto 302"}, {"Rua XV de Novembro", "880", "Sala 12"},
                   {"Rua Padre Anchieta", "1020", "Casa 2"}};
    for (int i = 0; i < 4; ++i)
        sql << QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade, "
                              "uf, pais, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status) VALUES (%1, %2, 1, "
                              "'%3', '%4', '%5', '%6', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não', 'Locado')")
                   .arg(9501 + i)
                   .arg(1040 + i)
                   .arg(i == 1 ? QStringLiteral("Av.") : QStringLiteral("Rua"), QString::fromUtf8(imoveis[i].endereco),
                        QString::fromUtf8(imoveis[i].numero), QString::fromUtf8(imoveis[i].complemento));
    // `reajuste` and `fim` are days from today. Each lease is close in one respect only: 9501 and
    // 9502 are readjusted in 4 and 11 days but end much later, while 9503 and 9504 end in 6 and 13
    // days with the readjustment far off. 9501 has two tenants, which is why the tenants form a
    // list.
    const struct {
        int imovel, contrato, reajuste, fim;
        QList<int> inquilinos;
    } locacoes[] = {{9501, 2201, 4, 400, {9501, 9502}}, {9502, 2214, 11, 700, {9504}}, {9503, 2230, 90, 6, {9503}}, {9504, 2241, 200, 13, {9506}}};
    // The link rows need a counter of their own: four leases have five tenants, so the ids run
    // from 9501 to 9505.
    int ligacao = 9501;
    for (const auto &l : locacoes) {
        sql << QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, valorlocacao, vencto1aluguel, "
                              "vigencia, tipogarantia, aluguelgarantido, status, reajusteproximo, datacontratofinal) VALUES (%1, %1, 1, %2, %3, "
                              "1850, %3, 30, 'Fiador', 'Não', 'Ativo', %4, %5)")
                   .arg(l.imovel)
                   .arg(l.contrato)
                   .arg(data(hoje.addYears(-1)), data(hoje.addDays(l.reajuste)), data(hoje.addDays(l.fim)));
        for (const int inquilino : l.inquilinos)
            sql << QStringLiteral("INSERT INTO locacao_inquilinos (id, inquilinocomprador_id, locacao_id) VALUES (%1, %2, %3)")
                       .arg(ligacao++)
                       .arg(inquilino)
                       .arg(l.imovel);
    }
    // The one sale has its readjustment 8 days ahead and its end 8 years ahead. Its buyer, 9505,
    // is the only one of the six people who is no tenant in the leases above.
    sql << QStringLiteral("INSERT INTO vendas (id, imovel_id, indicereajuste_id, contratonumero, valorvenda, datacontrato, status, reajusteproximo, "
                          "datacontratofinal, descricaoimovel) VALUES (9501, 9502, 1, 3107, 480000, %1, 'Ativo', %2, %3, 'Apartamento')")
               .arg(data(hoje.addYears(-2)), data(hoje.addDays(8)), data(hoje.addYears(8)))
        << QStringLiteral("INSERT INTO venda_compradors (id, inquilinocomprador_id, venda_id) VALUES (9501, 9505, 9501)");
    // The statements run in the order they were added, which puts people and properties before the
    // accounts and contracts that refer to them. as_const keeps the loop from detaching the list.
    for (const QString &comando : std::as_const(sql))
        sm.Utils().ExecutarQuery(comando);
}

} // namespace

// Takes the first step off its copy of the list, waits that step's pause, runs it and calls itself
// with the rest. The next pause starts only when a step has returned, so steps do not overlap
// however long one takes. The call itself returns at once and needs a running event loop. An empty
// list ends the chain silently, so a caller who wants to know about the end makes that its last
// step.
void CapturasPassos(QList<std::pair<int, std::function<void()>>> lista)
{
    if (lista.isEmpty())
        return;
    auto [pausa, passo] = lista.takeFirst();
    QTimer::singleShot(pausa, qApp, [passo, lista] {
        passo();
        CapturasPassos(lista);
    });
}

void CapturasAvisos(TfrmPrincipal &principal, ProgramaCliente &programa,
                    const std::function<void(QWidget &janela, const QString &arquivo)> &capturar, std::function<void()> fim)
{
    TSM &sm = *programa.Sm();
    linhasInserir(sm, Globais().UsuarioId);
    AvisosPrincipal &avisos = principal.avisos();
    const PollerContexto contexto = PollerContexto::DoLogin(sm, true, false, 0);
    // One cycle of the pollers that fill the list, raise the alert and open the chats.
    TThreadListBoxUsuarios lista(sm, contexto, std::chrono::hours(1), avisos, avisos);
    // The cycle is called directly, so its results are there when the call returns. An interval of
    // one hour leaves no room for a second cycle during the pictures. Both pollers are locals and
    // are gone before the first step runs.
    lista.cicloExecutar();
    TThreadVerificarMensagens mensagens(sm, contexto, std::chrono::hours(1), avisos, avisos);
    mensagens.cicloExecutar();
    CapturasPassos({
        {1500, [&principal, capturar] {
             const QList<QMdiSubWindow *> chats = principal.area().subWindowList();
             // Lays the chats out 540 pixels apart and 60 lower each time, at (40, 30) and (580,
             // 90), so that both can be seen.
             for (int i = 0; i < chats.size(); ++i)
                 chats[i]->move(40 + i * 540, 30 + i * 60);
             capturar(principal, QStringLiteral("principal-avisos.png"));
         }},
        {100, [&principal, &avisos, capturar] {
             for (QMdiSubWindow *chat : principal.area().subWindowList())
                 chat->close();
             // The counters are given by hand for the picture, not counted from the seeded rows.
             avisos.ContadoresExibir(3, 2);
             avisos.NotificacaoMostrar();
             // Half of 330 by 202 is taken off the centre, which centres a window of that size
             // over the main one. The picture waits for the next step, so the window has time to
             // paint.
             avisos.notificacoes().move(principal.geometry().center() - QPoint(165, 101));
         }},
        {400, [&avisos, capturar] {
             capturar(avisos.notificacoes(), QStringLiteral("notificacoes.png"));
             avisos.notificacoes().hide();
             for (QWidget *alerta : avisos.alertas())
                 alerta->close();
         }},
        {200, [&principal] { principal.acao(QStringLiteral("alAgenda"))->trigger(); }},
        {500, [&principal, capturar] {
             // The tabs are looked up by object name once the agenda has had half a second to
             // open. If none are found the pointer is null and the loop is skipped, so the chain
             // still reaches `fim`. Pages count from 0 and file names from 1.
             auto *paginas = principal.findChild<QTabWidget *>(QStringLiteral("PageControl"));
             for (int i = 0; paginas && i < paginas->count(); ++i) {
                 paginas->setCurrentIndex(i);
                 capturar(principal, QStringLiteral("agenda-%1.png").arg(i + 1));
             }
         }},
        {100, fim},
    });
}

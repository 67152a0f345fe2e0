/*
 * Builds a logged-in client session on a test server and drives the report form with its dialogs
 * answered in code. SetUp fills the database first, then connects, logs in and creates the client
 * modules; the form itself comes only with runner. Finished reports, previewed or printed, gather
 * in exibidos, and textos flattens one of them for comparison. The helpers that change the user's
 * row or rights write to the database and then reopen the client data set, so that the session
 * works with the new values.
 */
#include "tests/client/reports/RelatoriosTeste.h"

#include "server/core/ModelosPadrao.h"

#include "client/shell/Globais.h"
#include "platform/core/Errors.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/ui/ActionGuard.h"
#include "schema/IdSource.h"
#include "server/core/ModelosPadrao.h"
#include "platform/report/DialogKeys.h"
#include "platform/report/TemplateFile.h"
#include "server/shared/TLogin.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <iostream>

// Pages and items are walked in their stored order, so the result can be compared with an ordered
// list. Items of another kind are passed over, and a report without text gives an empty list.
QStringList textos(const report::PreparedReport &relatorio)
{
    QStringList saida;
    for (const report::PreparedPage &pagina : relatorio.pages)
        for (const report::PreparedItem &item : pagina.items)
            if (item.kind == report::PreparedItem::Kind::Text)
                saida.append(item.text());
    return saida;
}

void RelatoriosTeste::SetUp()
{
    ServicoTeste::SetUp();
    // A skip raised in the base SetUp ends only that function, so this one has to stop by itself.
    if (IsSkipped())
        return;
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    Globais().UsuarioId = 1;
    inserir("usuario_telas", {{"id", 15}, {"nome", "Proprietário"}});
    inserir("usuario_telas", {{"id", 33}, {"nome", "Dimob"}});
    inserir("usuario_telas", {{"id", 40}, {"nome", "Relatórios"}});
    inserir("relatorios", {{"id", 1}, {"usuario_tela_id", 15}, {"relatorio_id", 0}, {"nome", "Cadastros"}, {"icone", 0},
                           {"permitiralteracao", "Sim"}});
    modeloInserir(2, 1, "Lista", lista("Lista", "SELECT nomerazao FROM proprietarios ORDER BY nomerazao"));
    modeloInserir(3, 1, "Etiquetas", lista("Etiquetas", "SELECT nomerazao FROM outros ORDER BY nomerazao"));
    // modulos is still null here, so only the UPDATE runs and no data set is reopened.
    usuarioDefinir("Sim", "Não");
    // The server checks screen rights too: the user may see and print what these screens hold
    // (rows of its own ids, past the ones the server gives on connecting; 31, the bank accounts, whose
    // entries a statement template prints).
    inserir("usuario_telas", {{"id", 50}, {"nome", "Departamentos"}});
    inserir("usuario_telas", {{"id", 5}, {"nome", "Outros"}});
    for (const int tela : {5, 15, 31, 33, 40, 50})
        inserir("usuario_permissaos", {{"id", 900 + tela}, {"usuario_tela_id", tela}, {"usuario_id", 1}, {"consulta", "Sim"},
                                       {"inclusao", "Sim"}, {"alteracao", "Sim"}, {"exclusao", "Sim"}, {"relatorio", "Sim"}});
    // The rows above came with their ids: new templates take theirs past them.
    const QString fonte = IdSource::name(QStringLiteral("relatorios"), tipo());
    // Generated ids must stay clear of the fixed ones above, the highest being 950 (900 + 50).
    // SETVAL is called in a SELECT and returns a row, hence query; ALTER SEQUENCE returns none,
    // hence execute.
    if (tipo() == DatabaseKind::MySQL)
        banco().query(QStringLiteral("SELECT SETVAL(%1, 1000)").arg(fonte));
    else
        banco().execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1000").arg(fonte));

    TSM::Parametros p;
    p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    // The library's rows are the test's own: the standard templates the server added on connecting go.
    banco().execute(QStringLiteral("DELETE FROM relatorios WHERE relatorio_id IN (SELECT id FROM relatorios WHERE nome = :pasta)"),
                    {{"pasta", ModelosPadrao::Pasta}});
    // The folder goes last, because the statement before finds its templates through the folder's
    // id.
    banco().execute(QStringLiteral("DELETE FROM relatorios WHERE nome = :pasta"), {{"pasta", ModelosPadrao::Pasta}});
}

void RelatoriosTeste::TearDown()
{
    // The order is the reverse of creation: the form was built on the session and the modules, and
    // the modules on the session's connection. Resetting an empty pointer does nothing, so this
    // also works after a skipped SetUp.
    formulario.reset();
    modulos.reset();
    sm.reset();
    ServicoTeste::TearDown();
}

// Leaving out corretor passes a null variant, so a broker set by an earlier call is cleared.
void RelatoriosTeste::usuarioDefinir(const QString &criarAlterar, const QString &administrador, const QVariant &corretor)
{
    banco().execute(QStringLiteral("UPDATE usuarios SET relatoriocriaralterar = :c, administrador = :a,"
                                   " administradorliberarfuncao = 'Não', corretor_id = :corretor WHERE id = 1"),
                    {{"c", criarAlterar}, {"a", administrador}, {"corretor", corretor}});
    if (!modulos)
        return;
    // Closing and opening reads the row again; the cursor is then put back on user 1.
    ClientDataSet &usuario = modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
    usuario.close();
    usuario.open();
    usuario.locate(QStringLiteral("ID"), {1});
}

// Needs the modules, so it can be called only after SetUp has created them. A list shorter than
// five leaves the remaining rights as empty strings.
void RelatoriosTeste::direitos(const QString &tela, const QStringList &valores)
{
    const QVariant telaId = valor(QStringLiteral("SELECT id FROM usuario_telas WHERE nome = :n"), {{"n", tela}});
    // The row the server gave the user for that screen is replaced; ids continue after the server's.
    banco().execute(QStringLiteral("DELETE FROM usuario_permissaos WHERE usuario_tela_id = :t AND usuario_id = 1"), {{"t", telaId}});
    // Taken after the delete: if the highest id left is 940 the new row gets 941, and an empty
    // table gives 1.
    const int id = valor(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM usuario_permissaos")).toInt();
    inserir("usuario_permissaos", {{"id", id}, {"usuario_tela_id", telaId}, {"usuario_id", 1},
                                   {"consulta", valores.value(0)}, {"inclusao", valores.value(1)}, {"alteracao", valores.value(2)},
                                   {"exclusao", valores.value(3)}, {"relatorio", valores.value(4)}});
    ClientDataSet &permissoes = modulos->DMO().dataSet(QStringLiteral("cdsUsuarioPermissao"));
    permissoes.close();
    // The parameters are set while the data set is closed, so that opening it reads the rows of
    // user 1.
    permissoes.setParam(QStringLiteral("usuario_id"), 1);
    permissoes.setParam(QStringLiteral("usuario_grupo_id"), 0);
    permissoes.open();
}

// The caller picks the id: it must be unused and should stay below 1000, where the generated ids
// begin.
void RelatoriosTeste::modeloInserir(int id, int pasta, const QString &nome, const report::ReportTemplate &modelo, int tela)
{
    inserir("relatorios", {{"id", id}, {"usuario_tela_id", tela}, {"relatorio_id", pasta}, {"nome", nome}, {"nomearquivo", nome},
                           {"icone", 1}, {"permitiralteracao", "Sim"}, {"arquivo", report::writeTemplate(modelo)}});
}

report::ReportTemplate RelatoriosTeste::lista(const QString &nome, const QString &sql)
{
    // The name "Pessoas" ties three places together: the source, the data band's source and the
    // text [Pessoas.NOMERAZAO]. The query passed in must therefore return a column nomerazao.
    report::ReportTemplate t;
    t.name = nome;
    report::DataSource fonte;
    fonte.name = QStringLiteral("Pessoas");
    fonte.sql = sql;
    t.sources.append(fonte);
    report::Band titulo;
    titulo.type = report::BandType::ReportTitle;
    titulo.name = QStringLiteral("Titulo");
    report::ReportObject cabecalho;
    cabecalho.name = QStringLiteral("lblTitulo");
    cabecalho.text = QStringLiteral("[NomeRelatorio]");
    cabecalho.width = 150;
    titulo.objects.append(cabecalho);
    t.bands.append(titulo);
    report::Band dados;
    dados.type = report::BandType::MasterData;
    dados.name = QStringLiteral("Dados");
    dados.source = QStringLiteral("Pessoas");
    dados.height = 6;
    report::ReportObject nomeObj;
    nomeObj.name = QStringLiteral("txtNome");
    nomeObj.text = QStringLiteral("[Pessoas.NOMERAZAO]");
    nomeObj.width = 120;
    dados.objects.append(nomeObj);
    t.bands.append(dados);
    return t;
}

QByteArray RelatoriosTeste::arquivo(int id)
{
    return valor(QStringLiteral("SELECT arquivo FROM relatorios WHERE id = :id"), {{"id", id}}).toByteArray();
}

// Only the first column is kept, in the order the query returns its rows.
QStringList RelatoriosTeste::valores(const QString &sql)
{
    QStringList saida;
    Reader r = banco().query(sql);
    while (r.next())
        saida.append(r.value(0).toString());
    return saida;
}

// A second call replaces the form, so a reference from an earlier call must no longer be used. The
// handlers are set before show, so none of the form's own dialogs can appear first.
TfrmRelatorio &RelatoriosTeste::runner(const QString &tela)
{
    ClientDataSet &usuario = modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
    if (!usuario.isActive())
        usuario.open();
    usuario.locate(QStringLiteral("ID"), {1});
    formulario = std::make_unique<TfrmRelatorio>(*sm, *modulos);
    formulario->setRelatorioTela(tela);
    TRelatorio &r = formulario->Relatorio;
    // Preview and print append to the same list, which keeps growing within a test; the two cannot
    // be told apart there.
    r.Exibir = [this](const report::PreparedReport &relatorio, bool) { exibidos.append(relatorio); };
    r.Imprimir = [this](const report::PreparedReport &relatorio) { exibidos.append(relatorio); };
    r.Dialogo = [](const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados) {
        if (modelo.dialog.enabled) // every record offered is ticked
            dados.setVariable(modelo.dialog.variable, report::dialogKeys(modelo.dialog, registros));
        return true;
    };
    // An empty name stands for a file dialog closed without a choice; a test that needs a file
    // replaces the handler.
    r.ArquivoEscolher = [] { return QString(); };
    r.ArquivoSalvarEscolher = [](const QString &) { return QString(); };
    r.Desenhar = [](report::ReportTemplate &, const report::ReportData &) { return false; };
    formulario->show();
    return *formulario;
}

bool RelatoriosTeste::executar(const std::function<void()> &acao)
{
    // Counting the texts beforehand limits the printed ones to those this action raised.
    const qsizetype antes = prompts->texts().size();
    const bool terminou = ActionGuard::run(acao);
    if (!terminou) // what stopped it, for a failure's report
        std::cerr << "executar: " << prompts->texts().mid(antes).join(" | ").toStdString() << std::endl;
    return terminou;
}


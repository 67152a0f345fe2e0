/*
 * Drives the users screen: the user and group lists, the rights per screen, saving, deleting and
 * the log query. The first tab stands for users and another one for groups, and pagina steers
 * Novo, Salvar, Excluir and ConfigurarPagina by it. The selected list entry positions its dataset
 * and reopens DataSetUsuarioPermissao for that one owner. Salvar runs SalvarUsuario or SalvarGrupo
 * in a transaction, and a new entry gets its rights rows from gravarNovo. The form shares one
 * error translator, which tradutorEm points at the dataset about to be sent.
 */
#include "client/users/ModuloUsuario.h"

#include "client/forms/Exception.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/ConfiguracaoJson.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/Processos.h"
#include "common/Senhas.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/rpc/client/ServerMethodCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>

namespace {

const QString ID = QStringLiteral("ID");
// The nested objects to walk down to the one holding Nome; ConfiguracoesPadrao has to keep the
// same nesting.
const QStringList CaminhoTema{QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Tema")};

// Nothing to act on: the message, and the action ends.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemAtencao(mensagem);
    throw SilentAbort();
}

// Refused rows were told by the translator; the transaction around the save must not commit.
void aplicar(ClientDataSet &dataSet)
{
    if (dataSet.applyUpdates(0) > 0)
        throw SilentAbort();
}

} // namespace

// The settings Novo gives a new user. The theme entry must stay in it, because
// VerificarModificarUsuario reads the theme before it shows the panel.
const QString TUsuario::ConfiguracoesPadrao = QStringLiteral(
    "{\"Aplicacao\":{\"Windows\":{\"Atualizacao\":{\"Exibir\":\"Não\"},\"LoginAutomatico\":{\"NumeroIdentificacao\":\"\"},"
    "\"Agenda\":{\"Exibir\":\"Sim\",\"Posicao\":\"0\"},\"MultaJuros\":{\"CalcularAoAbrir\":\"Sim\"},\"Tema\":{\"Nome\":\"Whidbey\"},"
    "\"ClienteArea\":{\"Administrador\":\"Não\"},\"AcessoExterno\":{\"Bloquear\":\"Não\"}},\"Web\":{}}}");

// The rights columns of one permission row. They are in upper case because GradePreencher looks up
// the column name after upper-casing it.
const QStringList TUsuario::Direitos{QStringLiteral("CONSULTA"), QStringLiteral("INCLUSAO"), QStringLiteral("ALTERACAO"),
                                     QStringLiteral("EXCLUSAO"), QStringLiteral("RELATORIO")};

// Reiniciar is a replaceable function, set here to restart the application. The log query joins
// with INNER JOIN, so an entry whose user row no longer exists is not listed.
TUsuario::TUsuario()
    : Reiniciar([] { AplicacaoReiniciar(); })
{
    TQuery &q = QscUsuarioLog.Querys().Add();
    q.Select_Firebird() = q.Select_MySQL() = {QStringLiteral("SELECT usuario_logs.id, usuario_logs.usuario_id, ocorrencia, registro, tela"),
                                              QStringLiteral(", datahora, login")};
    q.From_Firebird() = q.From_MySQL() = {QStringLiteral("FROM usuario_logs INNER JOIN usuarios"),
                                          QStringLiteral("ON usuario_logs.usuario_id = usuarios.id")};
    QscUsuarioLog.OrderBy_Firebird() = QscUsuarioLog.OrderBy_MySQL() = {QStringLiteral("ORDER BY login, datahora, tela")};
}

int TUsuario::pagina() const
{
    // Without a pager the screen behaves as if the users page were showing.
    return OfficePager ? OfficePager->currentIndex() : 0;
}

// Must be called before a different dataset is sent, or a refusal would be handled against the
// previous one. The save methods end by pointing it back at the users dataset.
void TUsuario::tradutorEm(ClientDataSet &dataSet)
{
    if (!Exception)
        return;
    Exception->DataSetTela = &dataSet;
    Exception->Carregar();
}

// True enables the first two tabs and the log choosers, false disables them; LogAtualizar passes
// false before its query and true afterwards.
void TUsuario::BloquearPagina(bool Desbloqueia)
{
    if (OfficePager) {
        OfficePager->setTabEnabled(0, Desbloqueia);
        OfficePager->setTabEnabled(1, Desbloqueia);
    }
    for (QComboBox *combo : {ComboBoxOcorrencia.data(), ComboBoxTela.data(), ComboBoxUsuario.data()})
        if (combo)
            combo->setEnabled(Desbloqueia);
}

QString TUsuario::temaNome() const
{
    const QString json = DataSetUsuario->value(QStringLiteral("CONFIGURACOES")).toString();
    return JsonValorObter(json, QStringLiteral("Nome"), CaminhoTema);
}

void TUsuario::VerificarModificarUsuario()
{
    // A row made by Novo has no ID until it is saved, so it is refused here as well as a closed
    // dataset.
    if (!DataSetUsuario->isActive() || DataSetUsuario->isNull(ID))
        recusar(QStringLiteral("Por favor, selecione um usuário, para modificar os dados."));
    const QString tema = temaNome(); // a settings text without the theme stops here, with the reader's message
    if (PanelUsuario)
        PanelUsuario->show();
    // findText gives -1 for a theme that is not in the list, which leaves the chooser with nothing
    // selected.
    if (ComboBoxTema)
        ComboBoxTema->setCurrentIndex(ComboBoxTema->findText(tema));
}

void TUsuario::VerificarModificarGrupo()
{
    if (!DataSetUsuarioGrupo->isActive() || DataSetUsuarioGrupo->isNull(ID))
        recusar(QStringLiteral("Por favor, selecione um grupo, para modificar os dados."));
    if (PanelGrupo)
        PanelGrupo->show();
    if (EditGrupo)
        EditGrupo->setFocus();
}

// Exactly one of the two parameters carries the key and the other is null, so the rows belong to a
// user or to a group. For example, taGrupo with 4 sets USUARIO_ID to null and USUARIO_GRUPO_ID to
// 4. The set is reopened, so rights edits not yet applied should be sent or cancelled before the
// call.
void TUsuario::AbrirPermissao(TUsuarioTipo Tipo, const QVariant &Chave)
{
    ClientDataSet &p = *DataSetUsuarioPermissao;
    p.close();
    const bool usuario = Tipo == TUsuarioTipo::taUsuario;
    p.setParam(QStringLiteral("USUARIO_ID"), usuario ? Chave : QVariant());
    p.setParam(QStringLiteral("USUARIO_GRUPO_ID"), usuario ? QVariant() : Chave);
    p.open();
}

void TUsuario::AbrirPermissaoUsuario()
{
    QListWidgetItem *item = ListaUsuario && DataSetUsuario->isActive() ? ListaUsuario->currentItem() : nullptr;
    // The locate is part of the test because it moves the users dataset to the selected login,
    // which the lines below read. When it fails, the rights are closed so that the grid does not
    // go on showing another user's.
    if (!item || !DataSetUsuario->locate(QStringLiteral("LOGIN"), {item->text()}, {.caseInsensitive = true, .partialKey = true})) {
        DataSetUsuarioPermissao->close();
        if (PanelBloquearDadosUsuario)
            PanelBloquearDadosUsuario->hide();
        return;
    }
    const QVariant grupo = DataSetUsuario->value(QStringLiteral("USUARIO_GRUPO_ID"));
    if (PanelBloquearDadosUsuario) {
        // A null group and a number below 1 both mean that the user belongs to no group, so the
        // notice is hidden.
        if (grupo.isNull() || grupo.toInt() < 1) {
            PanelBloquearDadosUsuario->hide();
        } else {
            const QVariant nome = DataSetUsuarioGrupo->lookup(ID, {grupo}, QStringLiteral("NOME"));
            if (LabelNomeGrupo)
                LabelNomeGrupo->setText(QStringLiteral("Este usuário está ligado ao grupo ") + nome.toString() + QStringLiteral(". "));
            PanelBloquearDadosUsuario->show();
        }
    }
    AbrirPermissao(TUsuarioTipo::taUsuario, DataSetUsuario->value(ID));
}

void TUsuario::AbrirPermissaoGrupo()
{
    QListWidgetItem *item = ListaGrupo && DataSetUsuarioGrupo->isActive() ? ListaGrupo->currentItem() : nullptr;
    if (!item || !DataSetUsuarioGrupo->locate(QStringLiteral("NOME"), {item->text()}, {.caseInsensitive = true, .partialKey = true})) {
        DataSetUsuarioPermissao->close();
        return;
    }
    AbrirPermissao(TUsuarioTipo::taGrupo, DataSetUsuarioGrupo->value(ID));
}

bool TUsuario::ValidarSenha(const QString &Senha)
{
    // Without the leading :: the method would call itself without end.
    return ::ValidarSenha(Senha);
}

void TUsuario::Novo()
{
    if (pagina() == 0) {
        ClientDataSet &u = *DataSetUsuario;
        // Settles an edit still open on the current row before a new one is appended.
        u.checkBrowseMode();
        u.append();
        u.setValue(QStringLiteral("CONFIGURACOES"), ConfiguracoesPadrao);
        for (const char *campo : {"ADMINISTRADOR", "ADMINISTRADORLIBERARFUNCAO", "INATIVO", "RELATORIOCRIARALTERAR"})
            u.setValue(QString::fromLatin1(campo), Nao);
        u.post(); // the panel's widgets show a record once it is posted
        // A password left over from the user edited before would otherwise be saved as the new
        // user's.
        if (EditSenha)
            EditSenha->clear();
        if (PanelUsuario)
            PanelUsuario->show();
    } else {
        ClientDataSet &g = *DataSetUsuarioGrupo;
        g.checkBrowseMode();
        g.append();
        g.setValue(QStringLiteral("NOME"), QString());
        g.post();
        if (PanelGrupo)
            PanelGrupo->show();
    }
    // The new entry has no key yet, so it has no rights to show; gravarNovo opens them once the
    // entry is saved.
    DataSetUsuarioPermissao->close();
}

// Gives an invalid value when nobody's row is loaded, which reiniciarSeLogado takes as no match.
QVariant TUsuario::logado(const QString &campo) const
{
    if (!DataSetUsuarioLogado || !DataSetUsuarioLogado->isActive() || DataSetUsuarioLogado->isEmpty())
        return {};
    return DataSetUsuarioLogado->value(campo);
}

// Restarts only when the saved record is the logged-in user's own or that user's group. With user
// 5 of group 2 logged in, saving user 5 or group 2 restarts, while saving user 6 or group 3
// returns early.
void TUsuario::reiniciarSeLogado(bool grupo, const QVariant &id)
{
    const QVariant meu = logado(grupo ? QStringLiteral("USUARIO_GRUPO_ID") : ID);
    if (meu.isNull() || id.isNull() || meu.toInt() != id.toInt())
        return;
    MensagemInformacao(QStringLiteral("O ") + MensagemTitulo() + QStringLiteral(" será reiniciado para ")
                       + QStringLiteral("que as alterações sejam visualizadas."));
    Reiniciar();
}

void TUsuario::Salvar()
{
    const PromptButton resposta = GravacaoPerguntar();
    if (resposta == PromptButton::Cancel)
        throw SilentAbort();
    const bool usuarios = pagina() == 0;
    if (resposta == PromptButton::Yes) {
        // The refusals inside leave by an exception, so the lines after this one run only for a
        // completed save, and a failed one never restarts the program.
        ExecutarEmTransacao(*ConexaoBD, [this, usuarios] { usuarios ? SalvarUsuario() : SalvarGrupo(); });
        if (EditSenha)
            EditSenha->clear();
        reiniciarSeLogado(!usuarios, (usuarios ? DataSetUsuario : DataSetUsuarioGrupo)->value(ID));
        // The list shows what was saved (a new entry included), still selected.
        ConfigurarPagina();
    } else {
        // "Não" drops what was typed on this page, the rights included, so a later save cannot send it.
        (usuarios ? DataSetUsuario : DataSetUsuarioGrupo)->cancelUpdates();
        if (DataSetUsuarioPermissao->isActive())
            DataSetUsuarioPermissao->cancelUpdates();
        if (EditSenha)
            EditSenha->clear();
        // Reopens the rights for whichever entry the list has selected, since the cancelled row
        // may have been a new one that is now gone.
        usuarios ? AbrirPermissaoUsuario() : AbrirPermissaoGrupo();
    }
    // Reading or filling the rights may leave the cursor at the end, so the grid is brought back
    // to its first row.
    if (DataSetUsuarioPermissao->isActive())
        DataSetUsuarioPermissao->first();
}

// Creates one rights row per screen for a new user or group. permissoes has to be
// DataSetUsuarioPermissao itself, because AbrirPermissao reopens that member and the loops then
// read the parameter.
void TUsuario::gravarNovo(ClientDataSet &permissoes, const QString &coluna, qint32 chave, const QString &valorDireitos)
{
    AbrirPermissao(coluna == QLatin1String("USUARIO_ID") ? TUsuarioTipo::taUsuario : TUsuarioTipo::taGrupo, chave);
    DataSetUsuarioTela->close();
    DataSetUsuarioTela->open();
    // Rows the server already gave this key are kept: one row per screen, never two.
    QSet<int> existentes;
    for (permissoes.first(); !permissoes.eof(); permissoes.next())
        existentes.insert(permissoes.value(QStringLiteral("USUARIO_TELA_ID")).toInt());
    // With screens 1, 2 and 3 and a row already present for 2, rows are added for 1 and 3.
    for (DataSetUsuarioTela->first(); !DataSetUsuarioTela->eof(); DataSetUsuarioTela->next()) {
        const int tela = DataSetUsuarioTela->value(ID).toInt();
        if (existentes.contains(tela))
            continue;
        permissoes.append();
        permissoes.setValue(coluna, chave);
        permissoes.setValue(QStringLiteral("USUARIO_TELA_ID"), tela);
        permissoes.post();
    }
    tradutorEm(permissoes);
    aplicar(permissoes);
    // The rows take the database's rights ("Não"); an administrator's are all granted.
    AbrirPermissao(coluna == QLatin1String("USUARIO_ID") ? TUsuarioTipo::taUsuario : TUsuarioTipo::taGrupo, chave);
    // Nothing more to send: the reopened rows already hold this value. Another value needs the
    // second pass below, which writes it into each right of each row and applies the set again.
    if (valorDireitos == Nao)
        return;
    for (permissoes.first(); !permissoes.eof(); permissoes.next()) {
        permissoes.edit();
        for (const QString &direito : Direitos)
            permissoes.setValue(direito, valorDireitos);
        permissoes.post();
    }
    aplicar(permissoes);
}

void TUsuario::SalvarUsuario()
{
    ClientDataSet &u = *DataSetUsuario;
    tradutorEm(u);
    // Posting first settles what the panel has typed; the edit after it opens the row again for
    // the password and the ID set below.
    if (u.state() != ClientDataSet::State::Browse)
        u.post();
    u.edit();
    // A null ID marks a row that has not been saved yet, and it decides the checks and the path
    // taken below. It is read before the ID is assigned.
    const bool novo = u.isNull(ID);
    const QString senha = EditSenha ? EditSenha->text() : QString();
    // Only a typed password is judged: the stored one never comes to the client.
    if ((novo || !senha.isEmpty()) && !ValidarSenha(senha))
        recusar(SenhaFracaMensagem());
    const QString login = u.value(QStringLiteral("LOGIN")).toString().trimmed();
    if (login.isEmpty())
        recusar(QStringLiteral("Informe o login do usuário."));
    if (novo) {
        // Only a new login is checked on the server. Parameter 0 takes the login and parameter 1
        // brings back whether it exists.
        ServerMethodCommand existe(ConexaoBD->Conexao(), QStringLiteral("TServidorUsuario.UsuarioExisteServidor"));
        existe.setParam(0, login);
        existe.execute();
        if (existe.param<bool>(1))
            recusar(QStringLiteral("O login escolhido já existe.\n\rVerifique para continuar..."));
    }
    // An empty box means that the password was not changed, so SENHA is left out of the update.
    if (!senha.isEmpty())
        u.setValue(QStringLiteral("SENHA"), senha);

    if (!novo) {
        u.post();
        aplicar(u);
    } else {
        // Fetched after the checks, so a refused login or password does not use up a number.
        const qint32 id = qint32(ConexaoBD->Utils().ObterId(QStringLiteral("usuarios")));
        u.setValue(ID, id);
        Json::Value configuracoes = Json::parseObject(u.value(QStringLiteral("CONFIGURACOES")).toString());
        // A blank theme name is replaced inside the parsed settings, so the other settings are
        // written back with it.
        if (JsonValorObter(u.value(QStringLiteral("CONFIGURACOES")).toString(), QStringLiteral("Nome"), CaminhoTema).isEmpty()) {
            JsonValorDefinir(configuracoes, CaminhoTema, QStringLiteral("Nome"), QStringLiteral("Whidbey"));
            u.setValue(QStringLiteral("CONFIGURACOES"), Json::dump(configuracoes));
        }
        // Runs with the ID assigned and the row still in edit, so the handler can change fields
        // before they are posted.
        if (OnBeforeGravarUsuario)
            OnBeforeGravarUsuario(*this);
        u.post();
        // The user goes to the server before gravarNovo sends rights rows that carry its ID.
        aplicar(u);
        const bool administrador = u.value(QStringLiteral("ADMINISTRADOR")).toString() == Sim;
        gravarNovo(*DataSetUsuarioPermissao, QStringLiteral("USUARIO_ID"), id, administrador ? Sim : Nao);
    }
    // The typed password leaves the client's memory: the row comes back as the server keeps it.
    const QVariant id = u.value(ID);
    u.refresh();
    // The refresh may move the cursor; Salvar and ConfigurarPagina read the current ID afterwards,
    // so the saved user has to be current again.
    u.locate(ID, {id});

    // Sends the rights changed in the grid, within the same transaction as the user, so either
    // both are kept or neither is.
    tradutorEm(*DataSetUsuarioPermissao);
    if (DataSetUsuarioPermissao->isActive())
        aplicar(*DataSetUsuarioPermissao);
    DataSetUsuarioTela->close();
    DataSetUsuarioTela->open();
    tradutorEm(u);
}

void TUsuario::SalvarGrupo()
{
    ClientDataSet &g = *DataSetUsuarioGrupo;
    tradutorEm(g);
    g.checkBrowseMode();
    // A new group is created with a blank name, so saving it without typing one is stopped here,
    // before anything is sent.
    if (g.value(QStringLiteral("NOME")).toString().trimmed().isEmpty())
        recusar(QStringLiteral("Informe o nome do grupo."));
    QVariant id = g.value(ID);
    if (!id.isNull()) {
        aplicar(g);
    } else {
        id = qint32(ConexaoBD->Utils().ObterId(QStringLiteral("usuario_grupos")));
        g.edit();
        g.setValue(ID, id);
        g.post();
        aplicar(g);
        // The ID is applied with the group first, then the rights rows refer to it. Nao makes
        // gravarNovo stop after adding them, so a group starts with no rights granted.
        gravarNovo(*DataSetUsuarioPermissao, QStringLiteral("USUARIO_GRUPO_ID"), id.toInt(), Nao);
    }
    g.locate(ID, {id});
    tradutorEm(*DataSetUsuarioPermissao);
    if (DataSetUsuarioPermissao->isActive())
        aplicar(*DataSetUsuarioPermissao);
    tradutorEm(*DataSetUsuario);
}

// Works on the dataset of the page showing. A refused deletion is undone before the abort, so the
// row returns to the client and the list is left as it was.
void TUsuario::Excluir()
{
    ClientDataSet &ds = pagina() == 0 ? *DataSetUsuario : *DataSetUsuarioGrupo;
    if (!ds.isActive() || ds.isEmpty())
        return;
    tradutorEm(ds);
    if (ds.isNull(ID)) {
        ds.cancelUpdates(); // a row never saved only leaves the client
    } else {
        ds.deleteRecord();
        if (ds.applyUpdates(0) > 0) {
            ds.cancelUpdates();
            throw SilentAbort();
        }
    }
    tradutorEm(*DataSetUsuario);
    ConfigurarPagina();
}

// The server decides whether the screen may be left. False comes with a message telling the user
// that an administrator has to exist first.
bool TUsuario::VerificarSair()
{
    ServerMethodCommand sair(ConexaoBD->Conexao(), QStringLiteral("TServidorUsuario.VerificarSairServidor"));
    sair.execute();
    if (sair.param<bool>(0))
        return true;
    MensagemAtencao(QStringLiteral("ATENÇÃO: nenhum usuário cadastrado, possui a opção de acesso ao administrador.\r\n"
                                   "Por favor, cadastre um usuário com acesso ao administrador para sair desta tela."));
    return false;
}

void TUsuario::ConfigurarPagina()
{
    const bool usuarios = pagina() == 0;
    ClientDataSet &ds = usuarios ? *DataSetUsuario : *DataSetUsuarioGrupo;
    QListWidget *lista = usuarios ? ListaUsuario.data() : ListaGrupo.data();
    // Taken before the close, which loses the cursor. It is null for an empty set or an unsaved
    // row, and then the first line is selected.
    const QVariant id = ds.isActive() && !ds.isEmpty() ? ds.value(ID) : QVariant();
    ds.close();
    if (usuarios) {
        // The provider lists the active users; "Exibir Inativos" reads them all.
        const bool inativos = CheckBoxExibirInativo && CheckBoxExibirInativo->isChecked();
        ds.setCommandText(inativos ? QStringLiteral("SELECT * FROM usuarios ORDER BY login")
                                   : QStringLiteral("SELECT * FROM usuarios WHERE inativo = 'Não' ORDER BY login"));
    }
    ds.open();
    if (lista) {
        // Clearing and adding entries would otherwise signal selection changes to the form while
        // the list is half filled; the rights are opened once, at the end.
        const QSignalBlocker quieto(lista);
        lista->clear();
        const QString campo = usuarios ? QStringLiteral("LOGIN") : QStringLiteral("NOME");
        for (ds.first(); !ds.eof(); ds.next())
            lista->addItem(new QListWidgetItem(usuarios ? ImageUsuario : ImageGrupo, ds.value(campo).toString()));
    }
    // The record that was current stays selected (a new one included); the first when it is gone.
    int linha = 0;
    // Filling the list leaves the dataset at its end, so this locate also moves it back to the
    // record. When the list no longer includes the record, as with a user just made inactive,
    // linha stays 0.
    if (!id.isNull() && ds.locate(ID, {id}) && lista) {
        const QString texto = ds.value(usuarios ? QStringLiteral("LOGIN") : QStringLiteral("NOME")).toString();
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == texto)
                linha = i;
    }
    if (lista && lista->count() > 0) {
        const QSignalBlocker quieto(lista);
        lista->setCurrentRow(linha);
    }
    // The blocked signals announce no selection, so the rights and the dataset position are
    // brought in line with the selected entry by hand.
    usuarios ? AbrirPermissaoUsuario() : AbrirPermissaoGrupo();
}

// Flips one right of the current row: "Sim" becomes "Não", and another value, null included,
// becomes "Sim". Names outside Direitos are ignored, so other columns of the grid cannot be
// changed this way. The change stays in the client until Salvar sends it.
void TUsuario::GradePreencher(const QString &Campo)
{
    ClientDataSet &p = *DataSetUsuarioPermissao;
    if (!p.isActive() || p.isEmpty() || !Direitos.contains(Campo.toUpper()))
        return;
    p.edit();
    p.setValue(Campo, p.value(Campo).toString() == Sim ? Nao : Sim);
    p.post();
}

bool TUsuario::ConfigurarPermissoesGrade(int Key, Qt::KeyboardModifiers Shift)
{
    ClientDataSet &p = *DataSetUsuarioPermissao;
    // Reports the key as handled without touching the row.
    if (Key == Qt::Key_Delete && (Shift & Qt::ControlModifier))
        return true;
    if (Key != Qt::Key_Space || !p.isActive() || p.isEmpty())
        return false;
    // EXCLUSAO alone decides the new value for the whole row. With CONSULTA "Sim" and EXCLUSAO
    // "Não", the first space sets all five rights to "Sim" and the next one sets them all to
    // "Não".
    const QString valor = p.value(QStringLiteral("EXCLUSAO")).toString() == Sim ? Nao : Sim;
    p.edit();
    for (const QString &direito : Direitos)
        p.setValue(direito, valor);
    p.post();
    return true;
}

void TUsuario::LogSalvar()
{
    if (!DataSetConfiguracao || !DataSetAlterado(*DataSetConfiguracao))
        return;
    // A destructor does this so that the translator goes back to the users dataset even when the
    // save below throws.
    struct Voltar {
        TUsuario &u;
        ~Voltar()
        {
            if (u.DataSetUsuario)
                u.tradutorEm(*u.DataSetUsuario);
        }
    } voltar{*this};
    tradutorEm(*DataSetConfiguracao);
    if (DataSetConfiguracao->applyUpdates(0) > 0)
        throw SilentAbort();
}

// Builds the log query from the filters in use. Each filter appears twice under the same test, as
// a condition before the statement is assigned and as a parameter after it; the two have to stay
// paired, or the query would run with a parameter missing or left over.
void TUsuario::LogAtualizar(const QString &Usuario, const QString &Ocorrencia, const QString &Tela, const QString &Registro)
{
    if (PanelProgresso)
        PanelProgresso->show();
    BloquearPagina(false);
    // Whatever happens to the query, the page is handed back to the user.
    struct Liberar {
        TUsuario &u;
        ~Liberar()
        {
            if (u.PanelProgresso)
                u.PanelProgresso->hide();
            u.BloquearPagina(true);
        }
    } liberar{*this};

    ClientDataSet &log = *DataSetUsuarioLog;
    TQuery &q = QscUsuarioLog.Querys().Items(0);
    q.Where_Firebird().Clear();
    q.Where_MySQL().Clear();
    log.close();
    const auto condicao = [&q](const QString &texto) {
        q.Where_Firebird().Add(texto, QStringLiteral("AND"));
        q.Where_MySQL().Add(texto, QStringLiteral("AND"));
    };
    const bool usuario = Usuario != QLatin1String("(Todos)") && !Usuario.isEmpty();
    const bool tela = Tela != QLatin1String("(Todas)");
    const bool ocorrencia = Ocorrencia != QLatin1String("(Todas)");
    if (usuario)
        condicao(QStringLiteral("usuario_id = :usuario_id"));
    if (tela)
        condicao(QStringLiteral("tela = :tela"));
    if (ocorrencia)
        condicao(QStringLiteral("ocorrencia = :ocorrencia"));
    if (!Registro.isEmpty())
        condicao(QStringLiteral("UPPER(registro) LIKE UPPER(:registro)"));

    // Drops the parameters of the previous search, whose filters may differ from this one's.
    log.params().clear();
    QscUsuarioLog.setDataSet(&log);
    if (ConexaoBD->Utils().ServidorBancoDados() == QLatin1String("MySQL"))
        QscUsuarioLog.SQLAtribuir_MySQL(0);
    else
        QscUsuarioLog.SQLAtribuir_Firebird(0);
    if (usuario) {
        ServerMethodCommand id(ConexaoBD->Conexao(), QStringLiteral("TServidorUsuario.UsuarioIdServidor"));
        // The chooser's text is cut at the first comma and space: "login1, Vendas" sends "login1",
        // and a text without them is sent whole. The server answers with the ID in parameter 1.
        id.setParam(0, Usuario.section(QStringLiteral(", "), 0, 0));
        id.execute();
        log.setParam(QStringLiteral("USUARIO_ID"), id.param<qint32>(1));
    }
    if (tela)
        log.setParam(QStringLiteral("TELA"), Tela);
    if (ocorrencia)
        log.setParam(QStringLiteral("OCORRENCIA"), Ocorrencia);
    // The % goes at the end only, so the search matches the start of the text: "casa" finds "Casa
    // 12" but not "A casa", with upper and lower case treated alike by the condition above.
    if (!Registro.isEmpty())
        log.setParam(QStringLiteral("REGISTRO"), Registro + QLatin1Char('%'));
    log.open();
}

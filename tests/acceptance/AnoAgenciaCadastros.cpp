/*
 * Plays the opening stages of the agency's year through the client's own windows: first logins,
 * registers, accounts, set-up, a lead and two properties. A stage runs the client or a session of
 * it, queues each prompt's answer ahead of the click that asks for it, types into the fields,
 * saves, and in most stages then reads the agency's database to compare what was stored. Stages
 * share nothing in memory but the agency, its prompt script and its calendar; what one leaves for
 * the next is in the database. Order therefore matters: combos are chosen by the text of entries
 * typed earlier, and the lead has to be there before the flat it should match.
 */
#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/ConsultasTexto.h"
#include "tests/support/JanelasTeste.h"

#include "client/admin/Parametrizacao.h"
#include "client/areas/AreasCliente.h"
#include "client/finance/contas/ContaCorrente.h"
#include "client/finance/contas/ListaContaCorrente.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/finance/slips/BoletoBancario.h"
#include "client/people/Departamento.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaEndereco.h"
#include "client/people/PreCadastro.h"
#include "client/people/RegistroPessoa.h"
#include "client/people/central/CentralRelacionamento.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/property/PesquisaImovel.h"
#include "client/property/registros/ImovelCaracteristica.h"
#include "client/property/registros/ImovelSubTipo.h"
#include "client/property/registros/Municipio.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "client/shell/Login.h"
#include "client/shell/SenhaAlterar.h"
#include "client/users/Usuario.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_BoletoBancario.h"
#include "ui_CentralRelacionamento.h"
#include "ui_ContaCorrente.h"
#include "ui_Departamento.h"
#include "ui_Imovel.h"
#include "ui_ImovelCaracteristica.h"
#include "ui_ImovelPaginaMultimidia.h"
#include "ui_ImovelSubTipo.h"
#include "ui_IndiceReajuste.h"
#include "ui_ListaContaCorrente.h"
#include "ui_Municipio.h"
#include "ui_Login.h"
#include "ui_Parametrizacao.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PessoaEndereco.h"
#include "ui_PlanoConta.h"
#include "ui_PreCadastro.h"
#include "ui_SenhaAlterar.h"
#include "ui_Usuario.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QTest>

// Runs two clients in turn: the first user's, which sets up the agency and creates the attendant,
// then the attendant's own. The login and main window handlers are registered before executar(),
// because the windows they wait for open only inside that run. The second client depends on the
// login and rights saved by the first.
void AnoAgencia::primeiroAcesso()
{
    // The calendar moves before any client starts, since the logins about to be recorded are
    // compared with 2026-01-05 further down.
    calendario.irPara(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    {
        // The enclosing braces end this client's life before the database is read and before the
        // second client is built.
        ProgramaCliente programa(inst.opcoes());
        AreasClienteRegistrar(programa);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("torvanell"), QStringLiteral("1234")); });
        QuandoAparecer<TfrmSenhaAlterar>([](TfrmSenhaAlterar &troca) {
            troca.controles().txtSenhaNova->setText(SenhaAgencia);
            troca.controles().txtSenhaConfirmacao->setText(SenhaAgencia);
            troca.controles().botoes->button(QDialogButtonBox::Ok)->click();
        });
        // Runs inside executar(), so capturing the locals by reference is sound: they outlive the
        // run. The closing of the main window at the end of the lambda is what lets the run
        // return.
        AposPrimeiraPintura([&](TfrmPrincipal &principal) {
            // The set-up wizard: the agency's kind and name, then "Concluir".
            TfrmParametrizacao *assistente = administrativoAbrir<TfrmParametrizacao>(principal, "alParametrizacao", "TfrmParametrizacao");
            // A missing window is recorded with EXPECT and skipped with a plain if, so the rest of
            // the script still reaches principal.close(). An ASSERT would return from the lambda
            // at once and leave the client open. The prompts' texts are added to the message
            // because a refusal shown to the user usually tells why a window did not open.
            EXPECT_NE(assistente, nullptr) << prompts.texts().join(u'|').toStdString();
            if (assistente) {
                Ui::TfrmParametrizacao &p = assistente->controles();
                p.ckbImobiliaria->setChecked(true);
                // Goes forward page by page as a user would, without relying on how many pages
                // come before this one. The test of btnAvancar ends the loop if the page is never
                // reached.
                while (p.pcParametrizacao->currentWidget() != p.Empresa && p.btnAvancar->isEnabled())
                    p.btnAvancar->click();
                p.ckbTFJ->setChecked(true);
                // Each field left as at the keyboard: its value goes into the settings' record.
                digitar(p.txtNomeRazao, QStringLiteral("Imobiliária Horizonte Ltda"));
                digitar(p.txtCPFCNPJ, QStringLiteral("11.222.333/0001-81"));
                digitar(p.txtCPFDimob, QStringLiteral("935.411.347-80")); // who answers for the yearly declaration
                digitar(p.txtEndereco, QStringLiteral("Rua XV de Novembro"));
                digitar(p.txtNumero, QStringLiteral("1250"));
                digitar(p.txtBairro, QStringLiteral("Centro"));
                digitar(p.txtCidade, QStringLiteral("Curitiba"));
                escolher(p.cbUF, QStringLiteral("PR"));
                // Queued before the click: the question is asked and answered while click() is
                // still running, so an answer added afterwards would come too late.
                prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
                p.btnConcluir->click();
            }

            // The attendant: a new user with every right on the owners' register only.
            TfrmUsuario *usuarios = administrativoAbrir<TfrmUsuario>(principal, "alUsuariosGrupos", "TfrmUsuario");
            EXPECT_NE(usuarios, nullptr) << prompts.texts().join(u'|').toStdString();
            if (usuarios) {
                // Leaving a field writes it into the record, as with a user at the keyboard.
                QApplication::setActiveWindow(&principal);
                Ui::TfrmUsuario &u = usuarios->ui();
                QTest::mouseClick(u.btnNovo, Qt::LeftButton);
                digitar(u.edtLogin, QStringLiteral("ana"));
                digitar(u.edtSenha, QStringLiteral("atende2026"));
                digitar(u.edtNome, QStringLiteral("Ana Paula Rocha"));
                prompts.enqueue(PromptButton::Yes);
                QTest::mouseClick(u.btnGravar, Qt::LeftButton);
                // The login was typed as "ana" but is listed, and stored, as "ANA". MatchExactly
                // compares case too, so a search for the typed form would find nothing.
                const QList<QListWidgetItem *> ana = u.lstUsuario->findItems(QStringLiteral("ANA"), Qt::MatchExactly);
                EXPECT_EQ(ana.size(), 1);
                if (!ana.isEmpty())
                    u.lstUsuario->setCurrentItem(ana.first());
                DataGrid &grade = *u.grdPermissaoUsuario;
                ClientDataSet &direitos = *grade.dataSet();
                // Finds the right by its name rather than by a fixed row, so new entries in the
                // list do not disturb the script. The record number is also used as the grid's
                // row, which holds as long as the grid shows the records in the data set's own
                // order.
                for (int linha = 0; linha < direitos.recordCount(); ++linha)
                    if (direitos.valueAt(linha, direitos.fieldIndex(QStringLiteral("NOME"))).toString() == QStringLiteral("Proprietário")) {
                        grade.setFocus();
                        // The space key acts on the grid's current cell, so the row is made
                        // current first. The column is asked from the grid by field name, because
                        // a field's index in the data set need not be its column on screen.
                        grade.setCurrentIndex(grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("NOME"))));
                        QTest::keyClick(&grade, Qt::Key_Space);
                    }
                // A second save with an answer of its own: the first one stored the user, this one
                // stores the right just ticked.
                prompts.enqueue(PromptButton::Yes);
                QTest::mouseClick(u.btnGravar, Qt::LeftButton);
            }
            prompts.enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
            principal.close();
        });
        EXPECT_EQ(executar(programa), 0) << prompts.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")),
              QStringLiteral("Imobiliária Horizonte Ltda"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nome FROM usuarios WHERE login = 'ANA'")), QStringLiteral("Ana Paula Rocha"));
    // The first ten characters are the yyyy-mm-dd part, so the comparison holds whether or not the
    // date comes back with a time after it.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(MAX(datahora) AS DATE) FROM usuario_logados")).left(10),
              QStringLiteral("2026-01-05"))
        << "the server follows the agency's calendar";

    // The attendant's own start: the owners' register is hers, the finance screens are not.
    bool proprietarios = false, receber = true, pagar = true, contas = true, centralLeadsTravada = false;
    // The prompt log runs on across both clients, so its length is noted here and only the texts
    // after it are judged as the attendant's. Each flag declared above starts at the opposite of
    // its expected value: if her main window never appeared, all the checks on them would fail
    // instead of passing by default.
    const qsizetype antesDela = prompts.texts().size();
    {
        ProgramaCliente programa(inst.opcoes());
        AreasClienteRegistrar(programa);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("ANA"), QStringLiteral("atende2026")); });
        AposPrimeiraPintura([&](TfrmPrincipal &principal) {
            proprietarios = principal.acao(QStringLiteral("alProprietario"))->isEnabled();
            receber = principal.acao(QStringLiteral("alContasReceberLancamentos"))->isEnabled();
            pagar = principal.acao(QStringLiteral("alContasPagarLancamentos"))->isEnabled();
            contas = principal.acao(QStringLiteral("alContasCorrentes"))->isEnabled();
            // Her relationship centre opens by itself with her first day's agenda: the leads' page
            // is locked (she may not consult leads).
            QMdiSubWindow *central = MdiWindows::find(principal.area(), QStringLiteral("TfrmCentralRelacionamento"));
            // Null is carried through: with no such window, or one of another class, centro is
            // null, the flag stays false and the check after the run fails without a null pointer
            // being followed.
            auto *centro = central ? qobject_cast<TfrmCentralRelacionamento *>(central->widget()) : nullptr;
            centralLeadsTravada = centro && !centro->ui().tsPreCadastro->isEnabled();
            prompts.enqueue(PromptButton::Yes);
            principal.close();
        });
        EXPECT_EQ(executar(programa), 0) << prompts.texts().join(u'|').toStdString();
    }
    // Compares the whole list, not just its last entry: a refusal shown at any moment of her
    // session would add a second text and fail the check.
    EXPECT_EQ(prompts.texts().mid(antesDela), QStringList{QStringLiteral("Deseja sair do Tavrel?")})
        << "her start shows her what she may see, and no refusal";
    EXPECT_TRUE(proprietarios);
    EXPECT_TRUE(centralLeadsTravada);
    EXPECT_FALSE(receber);
    EXPECT_FALSE(pagar);
    EXPECT_FALSE(contas);
}

namespace {

// A person typed into the register the main menu's action opens, saved with "Gravar"; the code the
// server gave comes back.
struct Pessoa {
    // UTF-8 text, converted with fromUtf8 where it is typed; read as Latin-1, the accents of "Rua
    // Voluntários da Pátria" would come out as pairs of wrong characters. The pointers are to
    // string literals, which live as long as the program.
    const char *nome, *documento, *email, *cep, *endereco, *numero, *bairro;
};

// Works for any register built on RegistroPessoa, since the heading, general data and address
// parts are shared between them. It returns an empty text when the window does not open, which the
// caller's check on the codes reports. The window is not closed here, so a second person for the
// same register may meet it still open on the first.
QString pessoaGravar(TfrmPrincipal &principal, ScriptedPrompts &prompts, const char *acao, const char *classe, const Pessoa &p)
{
    auto *registro = janelaAbrir<RegistroPessoa>(principal, acao, classe);
    if (!registro)
        return {};
    Ui::PessoaCabecalho &c = registro->cabecalho().ui();
    // "Novo" is pressed only from Browse. In any other state the register is already on a record
    // being entered, and the person can be typed straight into it.
    if (registro->dados().state() == ClientDataSet::State::Browse)
        QTest::mouseClick(c.btnNovo, Qt::LeftButton);
    digitar(c.txtNome, QString::fromUtf8(p.nome));
    // The click lands 6 pixels from the left edge, on the box itself. The default is the widget's
    // centre, which in a wide check box can fall beyond its label, where Qt does not toggle it.
    if (QString::fromUtf8(p.documento).contains(u'/')) // a company's CNPJ
        QTest::mouseClick(c.ckbPessoaJuridica, Qt::LeftButton, {}, QPoint(6, c.ckbPessoaJuridica->height() / 2));
    // Precondition: the register holds a general data part and an address part, because the result
    // of findChild is used at once, here and for the address.
    Ui::PessoaDadosGerais &g = registro->findChild<PessoaDadosGerais *>()->ui();
    digitar(g.edtCPFCNPJ, QString::fromUtf8(p.documento));
    digitar(g.edtEmail1, QString::fromUtf8(p.email));
    Ui::PessoaEndereco &e = registro->findChild<PessoaEndereco *>()->ui();
    digitar(e.edtEndereco, QString::fromUtf8(p.endereco));
    digitar(e.edtNumero, QString::fromUtf8(p.numero));
    digitar(e.edtBairro, QString::fromUtf8(p.bairro));
    prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    QTest::mouseClick(c.btnGravar, Qt::LeftButton);
    // Read from the register's own record after the save, so it also shows that the server's code
    // came back to the window.
    return registro->dados().value(QStringLiteral("CODIGO")).toString();
}

} // namespace

// The names saved here are keys for later stages: owners are searched by first name when a
// property is entered. The codes are gathered inside the session and judged after it, so one
// failed save does not stop the people after it from being entered.
void AnoAgencia::pessoas()
{
    ScriptedPrompts &prompts = inst.prompts();
    QStringList codigos;
    sessao([&](TfrmPrincipal &principal) {
        // Since C++17 the left side of << is evaluated before the right, so the people are saved
        // in the order written: Carla before Rui, and each prompt answer is queued for its own
        // save.
        codigos << pessoaGravar(principal, prompts, "alProprietario", "TfrmProprietario",
                                {"Carla Mendes", "529.982.247-25", "carla@exemplo.com.br", "80010-010", "Rua XV de Novembro", "100", "Centro"})
                << pessoaGravar(principal, prompts, "alProprietario", "TfrmProprietario",
                                {"Rui Prado", "111.444.777-35", "rui@exemplo.com.br", "80010-010", "Rua XV de Novembro", "200", "Centro"})
                << pessoaGravar(principal, prompts, "alIC", "TfrmInquilinoComprador",
                                {"Bruno Lima", "390.533.447-05", "bruno@exemplo.com.br", "80020-000", "Rua Marechal Deodoro", "50", "Centro"})
                << pessoaGravar(principal, prompts, "alFiadorAvalista", "TfrmFiador",
                                {"Davi Rocha", "987.654.321-00", "davi@exemplo.com.br", "80030-000", "Avenida Batel", "1500", "Batel"})
                << pessoaGravar(principal, prompts, "alCorretor", "TfrmCorretor",
                                {"Elisa Prado", "123.456.789-09", "elisa@horizonte.com.br", "80010-010", "Rua XV de Novembro", "1250", "Centro"})
                << pessoaGravar(principal, prompts, "alOutros", "TfrmOutros",
                                {"Seguradora Araucária S.A.", "11.444.777/0001-61", "apolices@araucaria.com.br", "80060-000", "Rua Voluntários da Pátria", "400", "Centro"})
                // The agency's accountant, who answers for its tax files.
                << pessoaGravar(principal, prompts, "alOutros", "TfrmOutros",
                                {"Marta Contábil", "246.813.579-28", "marta@contabil.com.br", "80010-010", "Rua XV de Novembro", "300", "Centro"});
    });
    // Judges only the codes that were collected; the queries that follow also cover a session in
    // which nobody was saved.
    for (const QString &codigo : std::as_const(codigos))
        EXPECT_FALSE(codigo.isEmpty()) << "every person saved got the server's code: " << codigos.join(u',').toStdString() << " "
                                       << prompts.texts().join(u'|').toStdString();
    // Documents are stored with their punctuation, so the query has to use the same form as was
    // typed, dots and dash included.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM proprietarios WHERE cpfcnpj IN ('529.982.247-25', '111.444.777-35')")),
              QStringLiteral("2"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM inquilinocompradors WHERE email1 = 'bruno@exemplo.com.br'")),
              QStringLiteral("Bruno Lima"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM fiadoravalistas")), QStringLiteral("Davi Rocha"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM corretors WHERE nomerazao = 'Elisa Prado'")), QStringLiteral("Elisa Prado"));
}

// Reads without changing anything. The same expected line is compared twice, with the cells the
// grid shows and with the row in the database, so a difference between display and storage would
// show up in one of the two checks.
void AnoAgencia::municipios()
{
    // The agency's town is on the list its database came with, both codes filled: it looks, and
    // types nothing.
    QString visto;
    sessao([&](TfrmPrincipal &principal) {
        auto *registro = janelaAbrir<TfrmMunicipio>(principal, "alMunicipios", "TfrmMunicipio");
        if (!registro)
            return;
        Ui::TfrmMunicipio &m = registro->ui();
        // No button follows the typing: the search moves the grid's current row as the keys
        // arrive, and that row is the one read next.
        QTest::keyClicks(m.edtLocalizar, QStringLiteral("Curitiba"));
        const QModelIndex atual = m.grdMunicipio->currentIndex();
        QStringList celulas;
        // Cells are picked by field name, so the result does not depend on the order of the grid's
        // columns. If the window does not open, the text stays empty and the comparison after the
        // session fails.
        for (const char *campo : {"NOME", "UF", "CODIGO", "CODIGONOVO"})
            celulas << atual.siblingAtColumn(m.grdMunicipio->colunaDoCampo(QString::fromLatin1(campo))).data().toString();
        visto = celulas.join(u' ');
        fechar(registro, QStringLiteral("municipios"));
    });
    EXPECT_EQ(visto, QStringLiteral("Curitiba PR 7535 4106902")) << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT nome, uf, codigo, codigonovo FROM municipios WHERE nome = 'Curitiba'")),
              QStringLiteral("Curitiba PR 7535 4106902"));
}

// The order inside the session matters: the account window offers banks and currencies from their
// registers, so "Banco Bradesco S.A.", "Itaú Unibanco S.A." and "R$" must be saved before an
// account can choose them.
void AnoAgencia::contasBancarias()
{
    ScriptedPrompts &prompts = inst.prompts();
    // Rows of a list register (banks, currencies): "Novo", the cells typed, "Gravar".
    const auto linhasGravar = [&prompts](TfrmListaContaCorrente *lista, const QList<QStringList> &linhas, const QStringList &campos) {
        if (!lista)
            return;
        // Each row is saved on its own, with one answer queued per save. The values pair with the
        // field names by position, so a row needs at least as many values as there are fields:
        // "237" goes to NUMERO and "Banco Bradesco S.A." to NOME.
        for (const QStringList &linha : linhas) {
            QTest::mouseClick(lista->ui().btnNovo, Qt::LeftButton);
            for (int i = 0; i < campos.size(); ++i)
                celulaDigitar(*lista->ui().grade, campos[i], linha[i]);
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(lista->ui().btnGravar, Qt::LeftButton);
        }
        // The same steps serve more than one window, so the name passed on closing is the window's
        // own object name.
        fechar(lista, lista->objectName());
    };
    sessao([&](TfrmPrincipal &principal) {
        linhasGravar(janelaAbrir<TfrmListaContaCorrente>(principal, "alBancos", "TfrmBanco"),
                     {{"237", "Banco Bradesco S.A."}, {"341", "Itaú Unibanco S.A."}}, {"NUMERO", "NOME"});
        linhasGravar(janelaAbrir<TfrmListaContaCorrente>(principal, "alMoeda", "TfrmMoeda"), {{"Real", "R$"}}, {"DESCRICAO", "SIGLA"});

        auto *contas = janelaAbrir<TfrmContaCorrente>(principal, "alContasCorrentes", "TfrmContaCorrente");
        if (!contas)
            return;
        Ui::TfrmContaCorrente &c = contas->ui();
        struct Conta {
            const char *numero, *agencia, *banco;
        };
        // Bank names repeat exactly what was typed into the banks' register, as the combo is
        // chosen by text. The branch is text as well, which keeps the leading zero of "0567".
        const Conta novas[] = {{"12345-6", "1234", "Banco Bradesco S.A."}, {"98765-4", "0567", "Itaú Unibanco S.A."}};
        for (const Conta &conta : novas) {
            // The first element is recognised by its address, which works only because the loop
            // takes a reference; with a copy the addresses would never match and "Novo" would be
            // pressed for the first account too.
            if (&conta != novas) // with no account yet the window opens on a new one
                QTest::mouseClick(c.btnNovo, Qt::LeftButton);
            digitar(c.txtConta, QString::fromUtf8(conta.numero));
            digitar(c.txtAgencia, QString::fromUtf8(conta.agencia));
            digitar(c.txtDataAbertura, QStringLiteral("05/01/2026"));
            escolher(c.cbBanco, QString::fromUtf8(conta.banco));
            escolher(c.cbMoeda, QStringLiteral("R$"));
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(c.btnGravar, Qt::LeftButton);
        }
        fechar(contas, QStringLiteral("contas-correntes"));

        // Each account's slip set-up, behind the administrator's credentials.
        auto *boletos = administrativoAbrir<TfrmBoletoBancario>(principal, "alConfigurarBoleto", "TfrmBoletoBancario");
        if (!boletos)
            return;
        // Fields hand over their value when focus leaves them, and Qt gives keyboard focus only
        // inside the active window, so the main window is made active before typing starts.
        QApplication::setActiveWindow(&principal);
        Ui::TfrmBoletoBancario &b = boletos->ui();
        struct Configuracao {
            // These are the accounts entered above with number and check digit apart: "12345-6"
            // becomes conta "12345" and digitoConta "6", "98765-4" becomes "98765" and "4". An
            // empty digitoAgencia or codigo belongs to a bank whose field may be disabled, and is
            // typed only if it is enabled.
            const char *apelido, *banco, *carteira, *agencia, *digitoAgencia, *conta, *digitoConta, *codigo;
        };
        const Configuracao configuracoes[] = {{"Bradesco", "237", "09", "1234", "5", "12345", "6", "4271593"},
                                              {"Itaú", "341", "109", "0567", "", "98765", "4", ""}};
        for (const Configuracao &c : configuracoes) {
            if (&c != configuracoes)
                QTest::mouseClick(b.btnNovo, Qt::LeftButton);
            digitar(b.txtApelido, QString::fromUtf8(c.apelido));
            // Matched by its beginning because an entry's text starts with the bank's number and
            // may go on after it. With no match findText gives -1, which the check below reports
            // together with the number.
            const int banco = b.cbNumeroBanco->findText(QString::fromLatin1(c.banco), Qt::MatchStartsWith);
            EXPECT_GE(banco, 0) << c.banco;
            b.cbNumeroBanco->setCurrentIndex(banco);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // it is emitted by hand to run what a real choice would run. This comes before the
            // fields below are tested with isEnabled, so that they are asked for the chosen bank.
            emit b.cbNumeroBanco->activated(banco);
            escolher(b.cbCarteira, QString::fromLatin1(c.carteira));
            digitar(b.txtNomeCedente, QStringLiteral("Imobiliária Horizonte Ltda"));
            digitar(b.txtCedenteCpfCnpj, QStringLiteral("11.222.333/0001-81"));
            digitar(b.txtAgencia, QString::fromLatin1(c.agencia));
            // A disabled field is passed over, as it would be for a user at the keyboard.
            if (b.txtAgenciaDigito->isEnabled())
                digitar(b.txtAgenciaDigito, QString::fromLatin1(c.digitoAgencia));
            digitar(b.txtContaCorrente, QString::fromLatin1(c.conta));
            digitar(b.txtContaCorrenteDigito, QString::fromLatin1(c.digitoConta));
            if (b.txtCodigoCedente->isEnabled())
                digitar(b.txtCodigoCedente, QString::fromLatin1(c.codigo));
            digitar(b.txtNossoNumero, QStringLiteral("0"));
            // The remittance's options: the agency prints its slips; the interest goes as the
            // contract's rate, which the bank's file turns into the amount a day.
            b.pcOpcoes->setCurrentWidget(b.tabRemessa);
            if (b.cboEmissaoBoleto->isEnabled())
                escolher(b.cboEmissaoBoleto, QStringLiteral("Envio e impressão do boleto feito pelo Cliente"));
            escolher(b.cboMultaJurosValorTipo, QStringLiteral("Porcentagem"));
            b.pcOpcoes->setCurrentWidget(b.tabBoleto);
            prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
            QTest::mouseClick(b.btnGravar, Qt::LeftButton);
        }
        fechar(boletos, QStringLiteral("configurar-boleto"));
    });
    // Counts an account only when it is joined to its own bank and has a currency, so 2 means both
    // pairings are right; two accounts with their banks swapped would give 0.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM contacorrentes c JOIN bancos b ON b.id = c.banco_id "
                                                 "JOIN moedas m ON m.id = c.moeda_id WHERE (c.conta = '12345-6' AND b.numero = '237') "
                                                 "OR (c.conta = '98765-4' AND b.numero = '341')")),
              QStringLiteral("2"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE historico = 'Saldo de Abertura'")),
              QStringLiteral("2"))
        << "each account opens with its opening entry";
    // The cells of a row are joined by a space and the rows by a semicolon, so an empty cell shows
    // as two spaces in a row. Bradesco's line carries 2 for who issues the slip, while Itaú's has
    // nothing between "0567" and "Porcentagem".
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT numerobanco, carteira, agencia, remessaboletoemissao, remessajurosmultavalortipo "
                                                  "FROM boleto_configuracaos ORDER BY numerobanco")),
              QStringLiteral("237 09 1234 2 Porcentagem;341 109 0567  Porcentagem"))
        << prompts.texts().join(u'|').toStdString();
}

// The wizard comes last because its rental page can offer only what the registers already hold.
// Each window is guarded by its own if, so one that fails to open does not hide the results of the
// others.
void AnoAgencia::planoContas()
{
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        if (auto *plano = janelaAbrir<TfrmPlanoConta>(principal, "alPlanoContas", "TfrmPlanoConta")) {
            Ui::TfrmPlanoConta &p = plano->ui();
            // F8 a root, F5 a child of the current item: the code and description typed, "OK".
            const auto conta = [&](Qt::Key tecla, const QString &codigo, const QString &descricao) {
                p.DBTreeView->setFocus();
                QTest::keyClick(p.DBTreeView, tecla);
                digitar(p.txtCodigo, codigo);
                digitar(p.txtDescricao, descricao);
                QTest::mouseClick(p.btnOk, Qt::LeftButton);
            };
            // The order builds the tree: F5 hangs the new entry under the current item, which is
            // the root just saved. So 1.01 must follow 1 and 2.01 must follow 2; with both roots
            // entered first, 1.01 would land under 2.
            conta(Qt::Key_F8, QStringLiteral("1"), QStringLiteral("Receitas"));
            conta(Qt::Key_F5, QStringLiteral("1.01"), QStringLiteral("Aluguéis"));
            conta(Qt::Key_F8, QStringLiteral("2"), QStringLiteral("Despesas"));
            conta(Qt::Key_F5, QStringLiteral("2.01"), QStringLiteral("Comissões"));
            fechar(plano, QStringLiteral("plano-contas"));
        }
        if (auto *departamentos = janelaAbrir<TfrmDepartamento>(principal, "alDepartamentos", "TfrmDepartamento")) {
            Ui::TfrmDepartamento &d = departamentos->ui();
            if (d.grdDepartamento->dataSet()->state() == ClientDataSet::State::Browse)
                QTest::mouseClick(d.btnNovo, Qt::LeftButton);
            celulaDigitar(*d.grdDepartamento, QStringLiteral("CODIGO"), QStringLiteral("LOC"));
            celulaDigitar(*d.grdDepartamento, QStringLiteral("DESCRICAO"), QStringLiteral("Locação"));
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(d.btnGravar, Qt::LeftButton);
            fechar(departamentos, QStringLiteral("departamentos"));
        }
        if (auto *indices = janelaAbrir<TfrmIndiceReajuste>(principal, "alIndicesReajustes", "TfrmIndiceReajuste")) {
            Ui::TfrmIndiceReajuste &i = indices->ui();
            // "Novo" is needed only when the name field is empty and locked, that is, when no
            // record is open for typing. If the window opened on a new record the field is enabled
            // and the click is skipped.
            if (indices->findChild<QWidget *>()->isVisible() && i.edtNome->text().isEmpty() && !i.edtNome->isEnabled())
                QTest::mouseClick(i.btnNovo, Qt::LeftButton);
            digitar(i.edtNomeAbreviado, QStringLiteral("IGP-M"));
            digitar(i.edtNome, QStringLiteral("Índice Geral de Preços - Mercado"));
            digitar(i.edtInstitutoPublicador, QStringLiteral("FGV"));
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(i.btnGravar, Qt::LeftButton);
            fechar(indices, QStringLiteral("indices"));
        }
        // The set-up wizard again: its rental page takes the accounts, the department and the index.
        if (auto *assistente = administrativoAbrir<TfrmParametrizacao>(principal, "alParametrizacao", "TfrmParametrizacao")) {
            Ui::TfrmParametrizacao &p = assistente->controles();
            while (p.pcParametrizacao->currentWidget() != p.Locacao && p.btnAvancar->isEnabled())
                p.btnAvancar->click();
            // The combo lists the index by its full name, while the query after the session reads
            // its short name, "IGP-M"; both belong to the one record saved above.
            escolher(p.cbLocacaoIndice, QStringLiteral("Índice Geral de Preços - Mercado"));
            escolher(p.cbLocacaoDepartamento, QStringLiteral("Locação"));
            escolher(p.cbLocacaoPlanoConta, QStringLiteral("Aluguéis"));
            escolher(p.cbLocacaoComissaoPlanoConta, QStringLiteral("Comissões"));
            // Late rents: a 10 % fine and 0,033 % a day, adjusted every 12 months.
            digitar(p.txtLocacaomulta, QStringLiteral("10"));
            // Typed with a decimal comma, as the client expects; the database gives it back with a
            // point, 0.033.
            digitar(p.txtLocacaojuros, QStringLiteral("0,033"));
            digitar(p.txtLocacaoreajusteapos, QStringLiteral("12"));
            // Taken before "Concluir", while the filled page is still on screen.
            capturaSalvar(*assistente, QStringLiteral("ano-parametrizacao-locacao"));
            prompts.enqueue(PromptButton::Yes);
            p.btnConcluir->click();
        }
    });
    // The joins are inner, so a single reference left unset in the settings would give no row at
    // all, and the comparison would fail against an empty text.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT r.descricao, c.descricao, d.descricao, i.nomeabreviado "
                                                 "FROM parametrizacaos p JOIN planocontas r ON r.id = p.locacao_planoconta_id "
                                                 "JOIN planocontas c ON c.id = p.locacao_comissao_planoconta_id "
                                                 "JOIN departamentos d ON d.id = p.locacao_departamento_id "
                                                 "JOIN indicereajustes i ON i.id = p.locacao_indicereajuste_id")),
              QStringLiteral("Aluguéis Comissões Locação IGP-M"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT locacaomulta, locacaojuros, locacaoreajusteapos FROM parametrizacaos")),
              QStringLiteral("10.00 0.033 12"))
        << prompts.texts().join(u'|').toStdString();
}


namespace {

// The property's owner added through the person search; the share is asked as text and answered.
void proprietarioInserir(TfrmImovel &janela, ScriptedPrompts &prompts, const QString &nome, const QString &porcentagem)
{
    // The choice in the person search and the share are both prepared before the click, since the
    // button asks for them one after the other while the click is still being handled. A first
    // name is enough to search by: "Carla" brings up Carla Mendes.
    pesquisaEscolher(nome);
    prompts.enqueueText(porcentagem);
    QTest::mouseClick(janela.ui().btnProprietarioInserir, Qt::LeftButton);
}

// A flat in the centre of Curitiba, its street and number typed as staff do, city and neighbourhood
// typed too.
void enderecoDigitar(Ui::TfrmImovel &u, const QString &endereco, const QString &numero)
{
    escolher(u.cbxTipoEndereco, QStringLiteral("Rua"));
    digitar(u.txtEndereco, endereco);
    digitar(u.txtNumero, numero);
    // City and neighbourhood are typed into the combo's own line edit, so they need not be in its
    // list; the state, type and sub-type are chosen from theirs.
    digitar(u.cbxCidade->lineEdit(), QStringLiteral("Curitiba"));
    escolher(u.cbxUF, QStringLiteral("PR"));
    digitar(u.cbxBairro->lineEdit(), QStringLiteral("Centro"));
    escolher(u.cbxTipo, QStringLiteral("Apartamento"));
    // This sub-type exists only once imovel() has registered it under "Apartamento", so a property
    // can be entered this way only from that stage on.
    escolher(u.cbxSubtipo, QStringLiteral("Apartamento Padrão"));
}

} // namespace

// Needs the sub-type and the owner Rui Prado from earlier stages. It moves no calendar, so the
// property is entered at whatever moment the caller has set.
void AnoAgencia::imovelAVenda()
{
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        auto *imovel = janelaAbrir<TfrmImovel>(principal, "alImovel", "TfrmImovel");
        if (!imovel)
            return;
        Ui::TfrmImovel &u = imovel->ui();
        // With a property already in the register the window need not open on a new record; typing
        // without this click would then alter the existing one.
        if (imovel->imovel().state() != ClientDataSet::State::Insert)
            QTest::mouseClick(u.btnNovo, Qt::LeftButton);
        enderecoDigitar(u, QStringLiteral("Marechal Deodoro"), QStringLiteral("630"));
        digitar(u.txtValorVenda, QStringLiteral("240.000,00"));
        digitar(u.txtDormitorio, QStringLiteral("3"));
        proprietarioInserir(*imovel, prompts, QStringLiteral("Rui"), QStringLiteral("100"));
        // The leads the new flat may interest are shown; none is called today.
        QuandoAparecer<TfrmPesquisaPreCadastro>([](TfrmPesquisaPreCadastro &leads) { leads.reject(); });
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        fechar(imovel, QStringLiteral("imovel-venda"));
    });
}

// Has to run before imovel(): it expects the search to find no property, and the profile saved
// here is what the new flat is matched against there.
void AnoAgencia::interessado()
{
    calendario.irPara(QDateTime(QDate(2026, 2, 2), QTime(8, 30)));
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        auto *lead = janelaAbrir<TfrmPreCadastro>(principal, "alPreCadastro", "TfrmPreCadastro");
        if (!lead)
            return;
        if (lead->dados().state() == ClientDataSet::State::Browse)
            QTest::mouseClick(lead->cabecalho().ui().btnNovo, Qt::LeftButton);
        digitar(lead->cabecalho().ui().txtNome, QStringLiteral("Fernanda Alves"));
        // A new lead starts on its first profile.
        Ui::TfrmPreCadastro &p = lead->ui();
        escolher(p.cbxInteresse, QStringLiteral("Alugar"));
        escolher(p.cbxTipoImovel, QStringLiteral("Apartamento"));
        digitar(p.edtValorInicial, QStringLiteral("2.000,00"));
        digitar(p.edtValorFinal, QStringLiteral("3.000,00"));
        digitar(p.edtDormitorio, QStringLiteral("2"));
        // Saved, the profile is matched against the agency's properties: none yet.
        qsizetype imoveis = -1;
        // Prepared before the save that opens this window. The count starts at -1, so the check
        // after the click tells a window that never appeared (-1) from one that opened and found
        // nothing (0). The window is rejected to let the click return, and only then is the count
        // read.
        QuandoAparecer<TfrmPesquisaImovel>([&imoveis](TfrmPesquisaImovel &pesquisa) {
            imoveis = pesquisa.Resultado().isActive() ? pesquisa.Resultado().recordCount() : 0;
            pesquisa.reject();
        });
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(p.btnPerfilOk, Qt::LeftButton);
        EXPECT_EQ(imoveis, 0);
        fechar(lead, QStringLiteral("pre-cadastro"));
    });
    // The amounts show the conversion on the way to the database: "2.000,00" as typed is stored as
    // 2000.00.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT l.nomerazao, p.interessado, p.tipoimovel, p.valorinicial, p.valorfinal FROM precadastros l "
                                                  "JOIN precadastro_perfils p ON p.precadastro_id = l.id")),
              QStringLiteral("Fernanda Alves Alugar Apartamento 2000.00 3000.00"))
        << prompts.texts().join(u'|').toStdString();
}

// Runs from the registers to the property: the sub-type and the feature are saved first because
// the property's window offers them from there. The property is then saved twice, once with its
// data and owners, which brings up the matching leads, and once more with its photos.
void AnoAgencia::imovel()
{
    calendario.irPara(QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        if (auto *subtipos = janelaAbrir<TfrmImovelSubTipo>(principal, "alSubtipoImovel", "TfrmImovelSubTipo")) {
            QTest::mouseClick(subtipos->ui().btnNovo, Qt::LeftButton);
            escolher(subtipos->ui().cboTipo, QStringLiteral("Apartamento"));
            digitar(subtipos->ui().edtSubtipo, QStringLiteral("Apartamento Padrão"));
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(subtipos->ui().btnGravar, Qt::LeftButton);
            fechar(subtipos, QStringLiteral("subtipos"));
        }
        if (auto *caracteristicas = janelaAbrir<TfrmImovelCaracteristica>(principal, "alCaracteristicaImovel", "TfrmImovelCaracteristica")) {
            Ui::TfrmImovelCaracteristica &c = caracteristicas->ui();
            QTest::mouseClick(c.btnNovo, Qt::LeftButton);
            digitar(c.edtNome, QStringLiteral("Piscina"));
            escolher(c.cboReferente, QStringLiteral("Áreas Comuns"));
            // Ties the feature to flats; the property entered below is one, and its page is
            // expected to offer the feature.
            c.ckbTipoApartamento->click();
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(c.btnGravar, Qt::LeftButton);
            fechar(caracteristicas, QStringLiteral("caracteristicas"));
        }

        auto *imovel = janelaAbrir<TfrmImovel>(principal, "alImovel", "TfrmImovel");
        if (!imovel)
            return;
        Ui::TfrmImovel &u = imovel->ui();
        if (imovel->imovel().state() != ClientDataSet::State::Insert) // an empty register opens on a new record
            QTest::mouseClick(u.btnNovo, Qt::LeftButton);
        enderecoDigitar(u, QStringLiteral("Comendador Araújo"), QStringLiteral("310"));
        digitar(u.txtValorLocacao, QStringLiteral("2.500,00"));
        digitar(u.txtDormitorio, QStringLiteral("2"));
        // The feature ticked on the "Aspectos" page.
        u.pagImovel->setCurrentIndex(TfrmImovel::Aspectos);
        // The box is looked up by its label, because it comes from the features' register and not
        // from the window's fixed layout. If it is not there the pointer stays null, the check
        // reports it and the click is skipped.
        QCheckBox *piscina = nullptr;
        for (QCheckBox *caixa : u.pagImovel->widget(TfrmImovel::Aspectos)->findChildren<QCheckBox *>())
            if (caixa->text() == QStringLiteral("Piscina"))
                piscina = caixa;
        EXPECT_NE(piscina, nullptr) << "a feature of the catalogue offered on the page: " << prompts.texts().join(u'|').toStdString();
        if (piscina)
            QTest::mouseClick(piscina, Qt::LeftButton, {}, QPoint(6, piscina->height() / 2));
        QTest::mouseClick(u.btnConcluirCaracteristicas, Qt::LeftButton);
        u.pagImovel->setCurrentIndex(TfrmImovel::Principal);
        // The two shares make up the whole, 60 + 40 = 100, each typed in answer to its own
        // question.
        proprietarioInserir(*imovel, prompts, QStringLiteral("Carla"), QStringLiteral("60"));
        proprietarioInserir(*imovel, prompts, QStringLiteral("Rui"), QStringLiteral("40"));
        // A new property brings up the leads whose profile it meets.
        QStringList interessados;
        // The names are copied into the list while the window is open, since its result should not
        // be relied on once it is closed. The isActive test in the loop's condition keeps an
        // inactive result from being read.
        QuandoAparecer<TfrmPesquisaPreCadastro>([&interessados](TfrmPesquisaPreCadastro &leads) {
            ClientDataSet &r = leads.Resultado();
            for (int linha = 0; r.isActive() && linha < r.recordCount(); ++linha)
                interessados << r.valueAt(linha, r.fieldIndex(QStringLiteral("NOMERAZAO"))).toString();
            leads.reject();
        });
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        // Fernanda's profile fits on every point entered: a flat to rent, 2 bedrooms, and 2.500,00
        // between 2.000,00 and 3.000,00. An exact list also fails if the window never appeared or
        // if a lead was shown twice.
        EXPECT_EQ(interessados, QStringList{QStringLiteral("Fernanda Alves")});

        // Three photos from the file dialog onto the gallery, saved with the property.
        QStringList fotos;
        // The pictures are plain colours drawn on the spot and written to the agency's folder, so
        // the run needs no image files of its own.
        for (const auto &[nome, cor] : {std::pair{"fachada", QColor(180, 90, 60)}, {"sala", QColor(200, 190, 160)}, {"cozinha", QColor(90, 140, 90)}}) {
            QImage foto(1200, 900, QImage::Format_RGB32);
            foto.fill(cor);
            fotos << QDir(inst.pasta()).filePath(QString::fromLatin1(nome) + QStringLiteral(".jpg"));
            foto.save(fotos.last(), "JPG");
        }
        u.pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
        // Stands in for the file dialog, which a script could not operate. The list is captured by
        // value, so the function holds its own copy, and it is reset right after the click so that
        // no later use of the gallery receives these three files.
        ImovelPaginaMultimidia::ArquivosEscolher = [fotos](QWidget *) { return fotos; };
        QTest::mouseClick(imovel->PaginaMultimidia().ui().btnFotoAdicionar, Qt::LeftButton);
        ImovelPaginaMultimidia::ArquivosEscolher = nullptr;
        prompts.enqueue(PromptButton::Yes);
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        fechar(imovel, QStringLiteral("imovel"));
    });
    // There is no filter, so this expects a single property in the database; a second one would
    // add another row after a semicolon. That is why the flat for sale is entered in a later
    // stage.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT i.endereco, i.numero, s.subtipo, i.valorlocacao, i.bairro, i.cidade, i.uf "
                                                 "FROM imovels i JOIN imovel_subtipos s ON s.id = i.imovel_subtipo_id")),
              QStringLiteral("Comendador Araújo 310 Apartamento Padrão 2500.00 Centro Curitiba PR"))
        << prompts.texts().join(u'|').toStdString();
    // Sorted by share, so the expected line does not depend on the order in which the rows were
    // stored.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT p.nomerazao, ip.porcentagem FROM imovel_partilhas ip "
                                                  "JOIN proprietarios p ON p.id = ip.proprietario_id ORDER BY ip.porcentagem DESC")),
              QStringLiteral("Carla Mendes 60.00;Rui Prado 40.00"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT o.nome FROM imovel_caracteristicas c JOIN imovel_caracteristica_opcaos o "
                                                 "ON o.id = c.imovel_caracteristica_opcao_id")),
              QStringLiteral("Piscina"));
    // One position for each photo, counted from 1 without gaps; a photo that was not saved would
    // shorten the list.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT posicao FROM imovel_multimidias ORDER BY posicao")),
              QStringLiteral("1;2;3"))
        << prompts.texts().join(u'|').toStdString();
}

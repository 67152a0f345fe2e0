// A new agency's first year through the desktop client's windows, on the real programs: the client
// starts its local server (the TavrelServidor binary, embedded Firebird, a database made for the
// run), every area's forms are registered as the Tavrel program registers them, and a staff member's
// actions are replayed on the windows (menus, buttons, typing, grids), prompts answered by script.
// Nothing is written to the database behind the client's back. Both processes follow one clock file,
// so the year is the same on every day the run is made.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"

#include "client/admin/Parametrizacao.h"
#include "client/componentes/DBEditNumero.h"
#include "client/areas/AreasCliente.h"
#include "client/shell/Login.h"
#include "client/shell/Principal.h"
#include "client/shell/SenhaAlterar.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaEndereco.h"
#include "client/people/RegistroPessoa.h"
#include "client/users/Usuario.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MdiWindows.h"
#include "ui_Login.h"
#include "ui_Parametrizacao.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PessoaEndereco.h"
#include "ui_SenhaAlterar.h"
#include "ui_Usuario.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Senha = QStringLiteral("horizonte2024");

// The agency's calendar: both the client and the server it starts follow this file.
class Calendario {
public:
    explicit Calendario(const QString &pasta) : m_arquivo(pasta + QStringLiteral("/relogio"))
    {
        qputenv("TAVREL_RELOGIO", m_arquivo.toLocal8Bit());
        Clock::follow(m_arquivo);
    }
    ~Calendario()
    {
        Clock::follow(QString());
        qunsetenv("TAVREL_RELOGIO");
    }
    void irPara(const QDateTime &momento) const { ASSERT_TRUE(Clock::writeFile(m_arquivo, momento)); }

private:
    QString m_arquivo;
};

void entrar(TfrmLogin &login, const QString &usuario, const QString &senha)
{
    login.controles().txtUsuario->clear();
    QTest::keyClicks(login.controles().txtUsuario, usuario);
    login.controles().txtSenha->setText(senha);
    login.controles().btnOk->click();
}

void digitar(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->clear();
    QTest::keyClicks(campo, texto);
    campo->clearFocus();
}

// Runs the work once the main window's first paint and its tasks are done.
void AposPrimeiraPintura(std::function<void(TfrmPrincipal &)> trabalho)
{
    QuandoAparecer<TfrmPrincipal>([trabalho](TfrmPrincipal &principal) {
        if (principal.PrimeiraPinturaFeita()) {
            trabalho(principal);
            return;
        }
        QObject::connect(&principal, &TfrmPrincipal::primeiraPinturaConcluida, &principal,
                         [trabalho, &principal] { QTimer::singleShot(0, &principal, [trabalho, &principal] { trabalho(principal); }); },
                         Qt::SingleShotConnection);
    });
}

// An administrator's form from the main menu: the credentials asked first, then the child window.
template <class Formulario>
Formulario *administrativoAbrir(TfrmPrincipal &principal, const char *acao, const char *classe)
{
    QuandoAparecer<TfrmLogin>([](TfrmLogin &prompt) { entrar(prompt, QStringLiteral("TORVANELL"), Senha); });
    principal.acao(QString::fromLatin1(acao))->trigger();
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QString::fromLatin1(classe));
    return janela ? qobject_cast<Formulario *>(janela->widget()) : nullptr;
}

QString texto(Connection &banco, const QString &sql)
{
    Reader r = banco.query(sql);
    return r.next() ? r.value(0).toString() : QString();
}

// A person typed into the register the main menu's action opens, saved with "Gravar"; the code the
// server gave comes back.
struct Pessoa {
    const char *nome, *documento, *email, *cep, *endereco, *numero, *bairro;
};

QString pessoaGravar(TfrmPrincipal &principal, ScriptedPrompts &prompts, const char *acao, const char *classe, const Pessoa &p)
{
    principal.acao(QString::fromLatin1(acao))->trigger();
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QString::fromLatin1(classe));
    auto *registro = janela ? qobject_cast<RegistroPessoa *>(janela->widget()) : nullptr;
    if (!registro) {
        ADD_FAILURE() << classe << " não abriu";
        return {};
    }
    QApplication::setActiveWindow(&principal);
    Ui::PessoaCabecalho &c = registro->cabecalho().ui();
    if (registro->dados().state() == ClientDataSet::State::Browse)
        QTest::mouseClick(c.btnNovo, Qt::LeftButton);
    digitar(c.txtNome, QString::fromUtf8(p.nome));
    Ui::PessoaDadosGerais &g = registro->findChild<PessoaDadosGerais *>()->ui();
    digitar(g.edtCPFCNPJ, QString::fromUtf8(p.documento));
    digitar(g.edtEmail1, QString::fromUtf8(p.email));
    Ui::PessoaEndereco &e = registro->findChild<PessoaEndereco *>()->ui();
    digitar(e.edtEndereco, QString::fromUtf8(p.endereco));
    digitar(e.edtNumero, QString::fromUtf8(p.numero));
    digitar(e.edtBairro, QString::fromUtf8(p.bairro));
    prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    QTest::mouseClick(c.btnGravar, Qt::LeftButton);
    return registro->dados().value(QStringLiteral("CODIGO")).toString();
}

class AnoAgenciaTest : public ::testing::Test {
protected:
    // January: the first user's first start, the agency's set-up, an attendant who sees the
    // registers and none of the finance screens.
    void primeiroAcesso();
    // January still: the people of the year entered in their registers.
    void pessoas();
    // The main window of a session of the first user, for a stage's work.
    void sessao(const std::function<void(TfrmPrincipal &)> &trabalho);

    InstalacaoLocal inst; // a script that loses its way closes the windows and fails
    Calendario calendario{inst.pasta()};
};

void AnoAgenciaTest::primeiroAcesso()
{
    calendario.irPara(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    {
        ProgramaCliente programa(inst.opcoes());
        AreasClienteRegistrar(programa);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("torvanell"), QStringLiteral("1234")); });
        QuandoAparecer<TfrmSenhaAlterar>([](TfrmSenhaAlterar &troca) {
            troca.controles().txtSenhaNova->setText(Senha);
            troca.controles().txtSenhaConfirmacao->setText(Senha);
            troca.controles().botoes->button(QDialogButtonBox::Ok)->click();
        });
        AposPrimeiraPintura([&](TfrmPrincipal &principal) {
            // The set-up wizard: the agency's kind and name, then "Concluir".
            TfrmParametrizacao *assistente = administrativoAbrir<TfrmParametrizacao>(principal, "alParametrizacao", "TfrmParametrizacao");
            EXPECT_NE(assistente, nullptr) << prompts.texts().join(u'|').toStdString();
            if (assistente) {
                Ui::TfrmParametrizacao &p = assistente->controles();
                p.ckbImobiliaria->setChecked(true);
                while (p.pcParametrizacao->currentWidget() != p.Empresa && p.btnAvancar->isEnabled())
                    p.btnAvancar->click();
                p.ckbTFJ->setChecked(true);
                p.txtNomeRazao->setText(QStringLiteral("Imobiliária Horizonte Ltda"));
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
                const QList<QListWidgetItem *> ana = u.lstUsuario->findItems(QStringLiteral("ANA"), Qt::MatchExactly);
                EXPECT_EQ(ana.size(), 1);
                if (!ana.isEmpty())
                    u.lstUsuario->setCurrentItem(ana.first());
                DataGrid &grade = *u.grdPermissaoUsuario;
                ClientDataSet &direitos = *grade.dataSet();
                for (int linha = 0; linha < direitos.recordCount(); ++linha)
                    if (direitos.valueAt(linha, direitos.fieldIndex(QStringLiteral("NOME"))).toString() == QStringLiteral("Proprietário")) {
                        grade.setFocus();
                        grade.setCurrentIndex(grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("NOME"))));
                        QTest::keyClick(&grade, Qt::Key_Space);
                    }
                prompts.enqueue(PromptButton::Yes);
                QTest::mouseClick(u.btnGravar, Qt::LeftButton);
            }
            prompts.enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
            principal.close();
        });
        EXPECT_EQ(programa.Executar(), 0) << prompts.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")),
              QStringLiteral("Imobiliária Horizonte Ltda"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nome FROM usuarios WHERE login = 'ANA'")), QStringLiteral("Ana Paula Rocha"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(MAX(datahora) AS DATE) FROM usuario_logados")).left(10),
              QStringLiteral("2026-01-05"))
        << "the server follows the agency's calendar";

    // The attendant's own start: the owners' register is hers, the finance screens are not.
    bool proprietarios = false, receber = true, pagar = true, contas = true;
    {
        ProgramaCliente programa(inst.opcoes());
        AreasClienteRegistrar(programa);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("ANA"), QStringLiteral("atende2026")); });
        AposPrimeiraPintura([&](TfrmPrincipal &principal) {
            proprietarios = principal.acao(QStringLiteral("alProprietario"))->isEnabled();
            receber = principal.acao(QStringLiteral("alContasReceberLancamentos"))->isEnabled();
            pagar = principal.acao(QStringLiteral("alContasPagarLancamentos"))->isEnabled();
            contas = principal.acao(QStringLiteral("alContasCorrentes"))->isEnabled();
            prompts.enqueue(PromptButton::Yes);
            principal.close();
        });
        EXPECT_EQ(programa.Executar(), 0) << prompts.texts().join(u'|').toStdString();
    }
    EXPECT_TRUE(proprietarios);
    EXPECT_FALSE(receber);
    EXPECT_FALSE(pagar);
    EXPECT_FALSE(contas);
}

void AnoAgenciaTest::sessao(const std::function<void(TfrmPrincipal &)> &trabalho)
{
    ScriptedPrompts &prompts = inst.prompts();
    ProgramaCliente programa(inst.opcoes());
    AreasClienteRegistrar(programa);
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("TORVANELL"), Senha); });
    AposPrimeiraPintura([&](TfrmPrincipal &principal) {
        trabalho(principal);
        prompts.enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
        principal.close();
    });
    EXPECT_EQ(programa.Executar(), 0) << prompts.texts().join(u'|').toStdString();
}

void AnoAgenciaTest::pessoas()
{
    ScriptedPrompts &prompts = inst.prompts();
    QStringList codigos;
    sessao([&](TfrmPrincipal &principal) {
        codigos << pessoaGravar(principal, prompts, "alProprietario", "TfrmProprietario",
                                {"Carla Mendes", "529.982.247-25", "carla@exemplo.com.br", "80010-010", "Rua XV de Novembro", "100", "Centro"})
                << pessoaGravar(principal, prompts, "alProprietario", "TfrmProprietario",
                                {"Rui Prado", "111.444.777-35", "rui@exemplo.com.br", "80010-010", "Rua XV de Novembro", "200", "Centro"})
                << pessoaGravar(principal, prompts, "alIC", "TfrmInquilinoComprador",
                                {"Bruno Lima", "390.533.447-05", "bruno@exemplo.com.br", "80020-000", "Rua Marechal Deodoro", "50", "Centro"})
                << pessoaGravar(principal, prompts, "alFiadorAvalista", "TfrmFiador",
                                {"Davi Rocha", "987.654.321-00", "davi@exemplo.com.br", "80030-000", "Avenida Batel", "1500", "Batel"})
                << pessoaGravar(principal, prompts, "alCorretor", "TfrmCorretor",
                                {"Elisa Prado", "123.456.789-09", "elisa@horizonte.com.br", "80010-010", "Rua XV de Novembro", "1250", "Centro"});
    });
    for (const QString &codigo : std::as_const(codigos))
        EXPECT_FALSE(codigo.isEmpty()) << "every person saved got the server's code: " << codigos.join(u',').toStdString() << " "
                                       << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM proprietarios WHERE cpfcnpj IN ('529.982.247-25', '111.444.777-35')")),
              QStringLiteral("2"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM inquilinocompradors WHERE email1 = 'bruno@exemplo.com.br'")),
              QStringLiteral("Bruno Lima"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM fiadoravalistas")), QStringLiteral("Davi Rocha"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nomerazao FROM corretors WHERE nomerazao = 'Elisa Prado'")), QStringLiteral("Elisa Prado"));
}

// The year, stage by stage; each stage checks what a user would see before the next begins.
TEST_F(AnoAgenciaTest, AYearAtANewAgency)
{
    primeiroAcesso();
    ASSERT_FALSE(HasFailure());
    pessoas();
}

} // namespace

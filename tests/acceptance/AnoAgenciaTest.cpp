// A new agency's first year through the desktop client's windows, on the real programs: the client
// starts its local server (the TavrelServidor binary, embedded Firebird, a database made for the
// run), every area's forms are registered as the Tavrel program registers them, and a staff member's
// actions are replayed on the windows (menus, buttons, typing, grids), prompts answered by script.
// Nothing is written to the database behind the client's back. Both processes follow one clock file,
// so the year is the same on every day the run is made.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"

#include "client/admin/Parametrizacao.h"
#include "client/areas/AreasCliente.h"
#include "client/shell/Login.h"
#include "client/shell/Principal.h"
#include "client/shell/SenhaAlterar.h"
#include "client/users/Usuario.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MdiWindows.h"
#include "ui_Login.h"
#include "ui_Parametrizacao.h"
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

class AnoAgenciaTest : public ::testing::Test {
protected:
    // January: the first user's first start, the agency's set-up, an attendant who sees the
    // registers and none of the finance screens.
    void primeiroAcesso();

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

// The year, stage by stage; each stage checks what a user would see before the next begins.
TEST_F(AnoAgenciaTest, AYearAtANewAgency)
{
    primeiroAcesso();
}

} // namespace

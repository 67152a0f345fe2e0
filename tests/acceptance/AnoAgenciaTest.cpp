// A new agency's first year through the desktop client's windows, on the real programs: the client
// starts its local server (the TavrelServidor binary, embedded Firebird, a database made for the
// run), every area's forms are registered as the Tavrel program registers them, and a staff member's
// actions are replayed on the windows (menus, buttons, typing, grids), prompts answered by script.
// Nothing is written to the database behind the client's back. Both processes follow one clock file,
// so the year is the same on every day the run is made.
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TextoTeste.h"

#include "client/admin/Parametrizacao.h"
#include "client/dialogos/PesquisaPadrao.h"
#include "client/finance/contas/ContaCorrente.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "client/people/Departamento.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/people/central/CentralRelacionamento.h"
#include "client/people/PreCadastro.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/property/PesquisaImovel.h"
#include "client/property/registros/ImovelCaracteristica.h"
#include "client/property/registros/ImovelSubTipo.h"
#include "client/rentals/LocacaoImovel.h"
#include "client/finance/contas/ListaContaCorrente.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/documents/Recibo.h"
#include "client/documents/Repasse.h"
#include "client/finance/fluxo/FluxoCaixaGrafico.h"
#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "client/finance/slips/Boleto.h"
#include "client/finance/taxfiles/Dimob.h"
#include "client/finance/slips/BoletoBancario.h"
#include "client/finance/slips/ContaBoleto.h"
#include "client/reports/Relatorio.h"
#include "platform/report/ui/ReportPreview.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/support/RetornoCnab400.h"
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
#include "ui_ArquivoRetorno.h"
#include "ui_Boleto.h"
#include "ui_FluxoCaixa.h"
#include "ui_Dimob.h"
#include "ui_Recibo.h"
#include "ui_Repasse.h"
#include "ui_PagamentoAberto.h"
#include "ui_RecebimentoAberto.h"
#include "ui_BoletoBancario.h"
#include "ui_Relatorio.h"
#include "ui_CentralRelacionamento.h"
#include "ui_ContaCorrente.h"
#include "ui_IndiceReajuste.h"
#include "ui_Departamento.h"
#include "ui_PlanoConta.h"
#include "ui_Imovel.h"
#include "ui_ImovelCaracteristica.h"
#include "ui_ImovelPaginaMultimidia.h"
#include "ui_ImovelSubTipo.h"
#include "ui_LocacaoImovel.h"
#include "ui_PesquisaPadrao.h"
#include "ui_PreCadastro.h"
#include "ui_ListaContaCorrente.h"
#include "ui_Login.h"
#include "ui_Parametrizacao.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PessoaEndereco.h"
#include "ui_SenhaAlterar.h"
#include "ui_Usuario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QCryptographicHash>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QFileDialog>
#include <QFileInfo>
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

// Key presses carrying each character, accented ones included (QTest's key names stop at ASCII).
void teclar(QWidget *campo, const QString &texto)
{
    for (const QChar letra : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(letra), Qt::NoModifier);
}

void digitar(QLineEdit *campo, const QString &texto)
{
    // Leaving a field writes it into the record only in the active window, as at the desk.
    QApplication::setActiveWindow(campo->window());
    campo->setFocus();
    campo->clear();
    teclar(campo, texto);
    campo->clearFocus();
}

// The editor a grid's cell opens for the user (a line or a drop-down list), or a failure. The row
// is the current one unless given.
template <class Editor>
Editor *celulaAbrir(DataGrid &grade, const QString &campo, int linha)
{
    const QModelIndex celula = grade.model()->index(linha < 0 ? grade.currentIndex().row() : linha, grade.colunaDoCampo(campo));
    grade.setFocus();
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    Editor *editor = nullptr;
    for (Editor *aberto : grade.viewport()->findChildren<Editor *>())
        if (aberto->isVisible())
            editor = aberto;
    if (!editor)
        ADD_FAILURE() << campo.toStdString() << ": a célula não abriu para edição";
    return editor;
}

// Types into a grid's cell as a user does: the cell's editor opened, the text typed, Enter.
void celulaDigitar(DataGrid &grade, const QString &campo, const QString &texto, int linha = -1)
{
    if (QLineEdit *editor = celulaAbrir<QLineEdit>(grade, campo, linha)) {
        editor->selectAll();
        teclar(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

// Picks the entry a user reads in a drop-down box.
void escolher(QComboBox *caixa, const QString &entrada)
{
    const int indice = caixa->findText(entrada);
    QStringList itens;
    for (int i = 0; i < caixa->count(); ++i)
        itens << caixa->itemText(i);
    EXPECT_GE(indice, 0) << entrada.toStdString() << " não está na lista: " << itens.join(u'|').toStdString();
    caixa->setFocus();
    caixa->setCurrentIndex(indice);
    emit caixa->activated(indice); // what the box reports when the user picks
    caixa->clearFocus();
}

// A click on a grid's cell, where the user points.
void celulaClicar(DataGrid &grade, const QString &campo, int linha)
{
    const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo(campo));
    grade.setFocus(); // an editor still open elsewhere closes first
    grade.setCurrentIndex(grade.model()->index(linha, 0)); // the row chosen first, as the user's eye goes
    grade.scrollTo(celula);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
}

// Picks an entry in the drop-down a grid's cell opens for editing.
void celulaEscolher(DataGrid &grade, const QString &campo, const QString &entrada, int linha)
{
    if (QComboBox *caixa = celulaAbrir<QComboBox>(grade, campo, linha)) {
        escolher(caixa, entrada);
        QTest::keyClick(caixa, Qt::Key_Return);
    }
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

// A window closed when its work is done; under a display with TAVREL_CAPTURAS set, its picture with
// the year's data is kept first (build/acceptance: make acceptance-screenshots).
void fechar(QWidget *janela, const QString &nome)
{
    capturaSalvar(*janela, QStringLiteral("ano-") + nome);
    janela->close();
}

// A staff member's form from the main menu.
template <class Formulario>
Formulario *janelaAbrir(TfrmPrincipal &principal, const char *acao, const char *classe)
{
    principal.acao(QString::fromLatin1(acao))->trigger();
    QMdiSubWindow *janela = MdiWindows::find(principal.area(), QString::fromLatin1(classe));
    auto *formulario = janela ? qobject_cast<Formulario *>(janela->widget()) : nullptr;
    if (!formulario)
        ADD_FAILURE() << classe << " não abriu";
    QApplication::setActiveWindow(&principal);
    return formulario;
}

// Every row of the tables, in key order, reduced to one digest: what the year's money must leave as it was.
QByteArray tabelasAssinatura(Connection &banco, const QStringList &tabelas)
{
    QCryptographicHash assinatura(QCryptographicHash::Sha256);
    for (const QString &tabela : tabelas) {
        Reader r = banco.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(tabela));
        while (r.next())
            for (int coluna = 0; coluna < r.fieldCount(); ++coluna)
                assinatura.addData((r.value(coluna).toString() + u'\x1f').toUtf8());
        assinatura.addData(QByteArrayLiteral("\x1e"));
    }
    return assinatura.result().toHex();
}

QString texto(Connection &banco, const QString &sql)
{
    Reader r = banco.query(sql);
    return r.next() ? r.value(0).toString() : QString();
}

// The preview a report opens: its pages' text read as pdftotext reads their PDF, then closed.
void previaLer(QString &texto)
{
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, &texto] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *previa = w->isVisible() && qobject_cast<QDialog *>(w)
                               ? w->findChild<report::ReportPreview *>(QStringLiteral("previa"), Qt::FindDirectChildrenOnly)
                               : nullptr;
            if (!previa)
                continue;
            vigia->stop();
            vigia->deleteLater();
            QTimer::singleShot(0, w, [w, previa, &texto] {
                texto = PdfTexto(previa->report());
                w->close();
            });
            return;
        }
    });
    vigia->start(20);
}

// The report list a window's "Imprimir" opens: the template picked by its name, "Visualizar", the
// preview read, "Sair".
void relatorioVisualizar(const QString &modelo, QString &texto)
{
    QuandoAparecer<TfrmRelatorio>([modelo, &texto](TfrmRelatorio &lista) {
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(lista.ui().tvwModelo); *it && !item; ++it)
            if ((*it)->text(0) == modelo)
                item = *it;
        EXPECT_NE(item, nullptr) << modelo.toStdString() << " não está na lista de relatórios";
        if (item) {
            lista.ui().tvwModelo->setCurrentItem(item);
            previaLer(texto);
            QTest::mouseClick(lista.ui().btnVisualizar, Qt::LeftButton);
        }
        QTest::mouseClick(lista.ui().btnSair, Qt::LeftButton);
    });
}

// The file dialog a button opens, answered with the file's place.
void arquivoEscolher(const QString &caminho)
{
    QuandoAparecer<QFileDialog>([caminho](QFileDialog &dialogo) {
        // The whole path typed into the file name box, as a user may.
        if (auto *nome = dialogo.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nome->setText(caminho);
        else
            ADD_FAILURE() << "a caixa do nome do arquivo não está no diálogo";
        QMetaObject::invokeMethod(&dialogo, "accept"); // the dialog's "Abrir" / "Salvar"
    });
}

// A title of the remittance as the bank reads it (bank 237's 400-column layout): our number with its
// digit, the slip's document number, due date and face value.
struct TituloRemessa {
    QString nossoNumero, documento;
    QDate vencimento;
    qint64 valor = 0; // cents
};

QList<TituloRemessa> remessaLer(const QString &caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QList<TituloRemessa> titulos;
    for (const QByteArray &linha : arquivo.readAll().split('\n')) {
        if (!linha.startsWith('1'))
            continue;
        const QString r = QString::fromLatin1(linha);
        titulos.append({r.mid(70, 12), r.mid(110, 10).trimmed(), QDate::fromString(r.mid(120, 6), QStringLiteral("ddMMyy")).addYears(100),
                        r.mid(126, 13).toLongLong()});
    }
    return titulos;
}

// What the bank sends back for the remittance's titles: each paid on its date with the charges
// given (fine and interest, in cents), or left out when not paid. The assignor's fields are the
// agency's account at the bank (agency 1234, account 12345-6, wallet 09).
QString retornoDoBanco(const QString &pasta, const QString &nome, const QDate &gravacao,
                       const QList<std::tuple<TituloRemessa, QDate, qint64>> &pagos)
{
    QList<TituloRetorno> titulos;
    for (const auto &[titulo, pagamento, encargos] : pagos)
        titulos.append({titulo.nossoNumero.left(11), QStringLiteral("06"), pagamento, titulo.valor, 0, encargos, titulo.valor + encargos});
    QHash<QString, QString> documentos;
    for (const auto &[titulo, pagamento, encargos] : pagos)
        documentos.insert(titulo.nossoNumero.left(11), titulo.documento);
    const QByteArray conteudo = RetornoCnab400(QStringLiteral("237BRADESCO"), QStringLiteral("IMOBILIARIA HORIZONTE LTDA"), gravacao, titulos,
                                               [documentos](const TituloRetorno &t) {
                                                   return QList<std::pair<int, QString>>{
                                                       {22, QStringLiteral("009")}, {25, QStringLiteral("01234")}, {30, QStringLiteral("0012345")},
                                                       {37, QStringLiteral("6")}, {71, t.numero}, {117, documentos.value(t.numero).leftJustified(10)},
                                                       {296, t.pagamento.addDays(1).toString(QStringLiteral("ddMMyy"))}};
                                               });
    const QString caminho = QDir(pasta).filePath(nome);
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(conteudo);
    return caminho;
}

// A person typed into the register the main menu's action opens, saved with "Gravar"; the code the
// server gave comes back.
struct Pessoa {
    const char *nome, *documento, *email, *cep, *endereco, *numero, *bairro;
};

QString pessoaGravar(TfrmPrincipal &principal, ScriptedPrompts &prompts, const char *acao, const char *classe, const Pessoa &p)
{
    auto *registro = janelaAbrir<RegistroPessoa>(principal, acao, classe);
    if (!registro)
        return {};
    Ui::PessoaCabecalho &c = registro->cabecalho().ui();
    if (registro->dados().state() == ClientDataSet::State::Browse)
        QTest::mouseClick(c.btnNovo, Qt::LeftButton);
    digitar(c.txtNome, QString::fromUtf8(p.nome));
    if (QString::fromUtf8(p.documento).contains(u'/')) // a company's CNPJ
        QTest::mouseClick(c.ckbPessoaJuridica, Qt::LeftButton, {}, QPoint(6, c.ckbPessoaJuridica->height() / 2));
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
    // The property form's web pages run without their browser engine here, as in the form's own
    // tests: the engine does not shut down cleanly on the offscreen platform.
    void SetUp() override { ImovelNavegador::SemMotor = true; }

    // January: the first user's first start, the agency's set-up, an attendant who sees the
    // registers and none of the finance screens.
    void primeiroAcesso();
    // January still: the people of the year entered in their registers.
    void pessoas();
    // January still: the banks, the currency and the agency's two accounts, at banks 237 and 341.
    void contasBancarias();
    // January still: the chart of accounts, a department and the adjustment index, then the set-up
    // wizard's rental page pointed at them.
    void planoContas();
    // February: a lead looking for a two-bedroom flat to rent between R$ 2.000 and R$ 3.000.
    void interessado();
    // February: the property's registers (a sub-type, a feature) and the flat itself, owned 60/40.
    void imovel();
    // February: the flat let to Bruno Lima for 12 months through the wizard, rent due on the 10th.
    void locacao();
    // A month's slips: the job for the month's instalments at the account of bank 237, the slips'
    // text as printed, the remittance file for the bank. Returns the file.
    QString boletosDoMes(const QDate &mes);
    // The bank's return file imported in the open receivables' window; the settled count it shows.
    // The owners' payouts of the month paid from the account at bank 237, in the open payables' window.
    void repassesPagar(const QDate &pagamento);
    // The month's receipts (by the day they were received) and the owners' payout statements, printed;
    // their texts as read from the previews.
    std::pair<QString, QString> documentosDoMes(const QDate &mes);
    // Year end: the declaration of the year's rents processed and written; the window's totals and the
    // file's lines.
    std::pair<QStringList, QStringList> declaracaoAnual();
    // With `tolerancia` the box that settles titles whose late charges differ from the list's is ticked.
    QString retornoImportar(const QString &arquivo, bool tolerancia = false);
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
                // Each field left as at the keyboard: its value goes into the settings' record.
                digitar(p.txtNomeRazao, QStringLiteral("Imobiliária Horizonte Ltda"));
                digitar(p.txtCPFCNPJ, QStringLiteral("11.222.333/0001-81"));
                digitar(p.txtCPFDimob, QStringLiteral("935.411.347-80")); // who answers for the yearly declaration
                digitar(p.txtEndereco, QStringLiteral("Rua XV de Novembro"));
                digitar(p.txtNumero, QStringLiteral("1250"));
                digitar(p.txtBairro, QStringLiteral("Centro"));
                digitar(p.txtCidade, QStringLiteral("Curitiba"));
                escolher(p.cbUF, QStringLiteral("PR"));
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
              QStringLiteral("Imobiliária Horizonte Ltda"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT nome FROM usuarios WHERE login = 'ANA'")), QStringLiteral("Ana Paula Rocha"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(MAX(datahora) AS DATE) FROM usuario_logados")).left(10),
              QStringLiteral("2026-01-05"))
        << "the server follows the agency's calendar";

    // The attendant's own start: the owners' register is hers, the finance screens are not.
    bool proprietarios = false, receber = true, pagar = true, contas = true, centralLeadsTravada = false;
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
            auto *centro = central ? qobject_cast<TfrmCentralRelacionamento *>(central->widget()) : nullptr;
            centralLeadsTravada = centro && !centro->ui().tsPreCadastro->isEnabled();
            prompts.enqueue(PromptButton::Yes);
            principal.close();
        });
        EXPECT_EQ(programa.Executar(), 0) << prompts.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(prompts.texts().mid(antesDela), QStringList{QStringLiteral("Deseja sair do Tavrel?")})
        << "her start shows her what she may see, and no refusal";
    EXPECT_TRUE(proprietarios);
    EXPECT_TRUE(centralLeadsTravada);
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
                                {"Elisa Prado", "123.456.789-09", "elisa@horizonte.com.br", "80010-010", "Rua XV de Novembro", "1250", "Centro"})
                << pessoaGravar(principal, prompts, "alOutros", "TfrmOutros",
                                {"Seguradora Araucária S.A.", "11.444.777/0001-61", "apolices@araucaria.com.br", "80060-000", "Rua Voluntários da Pátria", "400", "Centro"});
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

void AnoAgenciaTest::contasBancarias()
{
    ScriptedPrompts &prompts = inst.prompts();
    // Rows of a list register (banks, currencies): "Novo", the cells typed, "Gravar".
    const auto linhasGravar = [&prompts](TfrmListaContaCorrente *lista, const QList<QStringList> &linhas, const QStringList &campos) {
        if (!lista)
            return;
        for (const QStringList &linha : linhas) {
            QTest::mouseClick(lista->ui().btnNovo, Qt::LeftButton);
            for (int i = 0; i < campos.size(); ++i)
                celulaDigitar(*lista->ui().grade, campos[i], linha[i]);
            prompts.enqueue(PromptButton::Yes);
            QTest::mouseClick(lista->ui().btnGravar, Qt::LeftButton);
        }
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
        const Conta novas[] = {{"12345-6", "1234", "Banco Bradesco S.A."}, {"98765-4", "0567", "Itaú Unibanco S.A."}};
        for (const Conta &conta : novas) {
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
        QApplication::setActiveWindow(&principal);
        Ui::TfrmBoletoBancario &b = boletos->ui();
        struct Configuracao {
            const char *apelido, *banco, *carteira, *agencia, *digitoAgencia, *conta, *digitoConta, *codigo;
        };
        const Configuracao configuracoes[] = {{"Bradesco", "237", "09", "1234", "5", "12345", "6", "4271593"},
                                              {"Itaú", "341", "109", "0567", "", "98765", "4", ""}};
        for (const Configuracao &c : configuracoes) {
            if (&c != configuracoes)
                QTest::mouseClick(b.btnNovo, Qt::LeftButton);
            digitar(b.txtApelido, QString::fromUtf8(c.apelido));
            const int banco = b.cbNumeroBanco->findText(QString::fromLatin1(c.banco), Qt::MatchStartsWith);
            EXPECT_GE(banco, 0) << c.banco;
            b.cbNumeroBanco->setCurrentIndex(banco);
            emit b.cbNumeroBanco->activated(banco);
            escolher(b.cbCarteira, QString::fromLatin1(c.carteira));
            digitar(b.txtNomeCedente, QStringLiteral("Imobiliária Horizonte Ltda"));
            digitar(b.txtCedenteCpfCnpj, QStringLiteral("11.222.333/0001-81"));
            digitar(b.txtAgencia, QString::fromLatin1(c.agencia));
            if (b.txtAgenciaDigito->isEnabled())
                digitar(b.txtAgenciaDigito, QString::fromLatin1(c.digitoAgencia));
            digitar(b.txtContaCorrente, QString::fromLatin1(c.conta));
            digitar(b.txtContaCorrenteDigito, QString::fromLatin1(c.digitoConta));
            if (b.txtCodigoCedente->isEnabled())
                digitar(b.txtCodigoCedente, QString::fromLatin1(c.codigo));
            digitar(b.txtNossoNumero, QStringLiteral("0"));
            prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
            QTest::mouseClick(b.btnGravar, Qt::LeftButton);
        }
        fechar(boletos, QStringLiteral("configurar-boleto"));
    });
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM contacorrentes c JOIN bancos b ON b.id = c.banco_id "
                                                 "JOIN moedas m ON m.id = c.moeda_id WHERE (c.conta = '12345-6' AND b.numero = '237') "
                                                 "OR (c.conta = '98765-4' AND b.numero = '341')")),
              QStringLiteral("2"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE historico = 'Saldo de Abertura'")),
              QStringLiteral("2"))
        << "each account opens with its opening entry";
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(numerobanco || '/' || carteira || '/' || agencia, ';') FROM "
                                                 "(SELECT * FROM boleto_configuracaos ORDER BY numerobanco)")),
              QStringLiteral("237/09/1234;341/109/0567"))
        << prompts.texts().join(u'|').toStdString();
}

void AnoAgenciaTest::planoContas()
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
            escolher(p.cbLocacaoIndice, QStringLiteral("Índice Geral de Preços - Mercado"));
            escolher(p.cbLocacaoDepartamento, QStringLiteral("Locação"));
            escolher(p.cbLocacaoPlanoConta, QStringLiteral("Aluguéis"));
            escolher(p.cbLocacaoComissaoPlanoConta, QStringLiteral("Comissões"));
            // Late rents: a 10 % fine and 0,033 % a day, adjusted every 12 months.
            digitar(p.txtLocacaomulta, QStringLiteral("10"));
            digitar(p.txtLocacaojuros, QStringLiteral("0,033"));
            digitar(p.txtLocacaoreajusteapos, QStringLiteral("12"));
            capturaSalvar(*assistente, QStringLiteral("ano-parametrizacao-locacao"));
            prompts.enqueue(PromptButton::Yes);
            p.btnConcluir->click();
        }
    });
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT r.descricao || '/' || c.descricao || '/' || d.descricao || '/' || i.nomeabreviado "
                                                 "FROM parametrizacaos p JOIN planocontas r ON r.id = p.locacao_planoconta_id "
                                                 "JOIN planocontas c ON c.id = p.locacao_comissao_planoconta_id "
                                                 "JOIN departamentos d ON d.id = p.locacao_departamento_id "
                                                 "JOIN indicereajustes i ON i.id = p.locacao_indicereajuste_id")),
              QStringLiteral("Aluguéis/Comissões/Locação/IGP-M"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(locacaomulta AS NUMERIC(6,3)) || ' ' || CAST(locacaojuros AS NUMERIC(6,3)) || ' ' || locacaoreajusteapos "
                                                 "FROM parametrizacaos")),
              QStringLiteral("10.000 0.033 12"))
        << prompts.texts().join(u'|').toStdString();
}

// The person search a button opens: the name typed, "Pesquisar", the one row found double clicked.
void pesquisaEscolher(const QString &nome)
{
    QuandoAparecer<TfrmPesquisaPadrao>([nome](TfrmPesquisaPadrao &pesquisa) {
        digitar(pesquisa.ui().txtBusca, nome);
        QTest::mouseClick(pesquisa.ui().btnPesquisar, Qt::LeftButton);
        DataGrid &resultado = *pesquisa.ui().DbGridResultado;
        EXPECT_EQ(resultado.model()->rowCount(), 1) << nome.toStdString();
        if (resultado.model()->rowCount() == 0) {
            pesquisa.reject();
            return;
        }
        const QModelIndex linha = resultado.model()->index(0, 0);
        resultado.setCurrentIndex(linha);
        emit resultado.doubleClicked(linha);
    });
}

// The property's owner added through the person search; the share is asked as text and answered.
void proprietarioInserir(TfrmImovel &janela, ScriptedPrompts &prompts, const QString &nome, const QString &porcentagem)
{
    pesquisaEscolher(nome);
    prompts.enqueueText(porcentagem);
    QTest::mouseClick(janela.ui().btnProprietarioInserir, Qt::LeftButton);
}

void AnoAgenciaTest::interessado()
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
        QuandoAparecer<TfrmPesquisaImovel>([&imoveis](TfrmPesquisaImovel &pesquisa) {
            imoveis = pesquisa.Resultado().isActive() ? pesquisa.Resultado().recordCount() : 0;
            pesquisa.reject();
        });
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(p.btnPerfilOk, Qt::LeftButton);
        EXPECT_EQ(imoveis, 0);
        fechar(lead, QStringLiteral("pre-cadastro"));
    });
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT l.nomerazao || ' ' || p.interessado || ' ' || p.tipoimovel || ' ' || "
                                                 "CAST(p.valorinicial AS INTEGER) || '-' || CAST(p.valorfinal AS INTEGER) FROM precadastros l "
                                                 "JOIN precadastro_perfils p ON p.precadastro_id = l.id")),
              QStringLiteral("Fernanda Alves Alugar Apartamento 2000-3000"))
        << prompts.texts().join(u'|').toStdString();
}

void AnoAgenciaTest::imovel()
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
        escolher(u.cbxTipoEndereco, QStringLiteral("Rua"));
        digitar(u.txtEndereco, QStringLiteral("Comendador Araújo"));
        digitar(u.txtNumero, QStringLiteral("310"));
        // No city list in a new agency's database: city and neighbourhood are typed.
        digitar(u.cbxCidade->lineEdit(), QStringLiteral("Curitiba"));
        escolher(u.cbxUF, QStringLiteral("PR"));
        digitar(u.cbxBairro->lineEdit(), QStringLiteral("Centro"));
        escolher(u.cbxTipo, QStringLiteral("Apartamento"));
        escolher(u.cbxSubtipo, QStringLiteral("Apartamento Padrão"));
        digitar(u.txtValorLocacao, QStringLiteral("2.500,00"));
        digitar(u.txtDormitorio, QStringLiteral("2"));
        // The feature ticked on the "Aspectos" page.
        u.pagImovel->setCurrentIndex(TfrmImovel::Aspectos);
        QCheckBox *piscina = nullptr;
        for (QCheckBox *caixa : u.pagImovel->widget(TfrmImovel::Aspectos)->findChildren<QCheckBox *>())
            if (caixa->text() == QStringLiteral("Piscina"))
                piscina = caixa;
        EXPECT_NE(piscina, nullptr) << "a feature of the catalogue offered on the page: " << prompts.texts().join(u'|').toStdString();
        if (piscina)
            QTest::mouseClick(piscina, Qt::LeftButton, {}, QPoint(6, piscina->height() / 2));
        QTest::mouseClick(u.btnConcluirCaracteristicas, Qt::LeftButton);
        u.pagImovel->setCurrentIndex(TfrmImovel::Principal);
        proprietarioInserir(*imovel, prompts, QStringLiteral("Carla"), QStringLiteral("60"));
        proprietarioInserir(*imovel, prompts, QStringLiteral("Rui"), QStringLiteral("40"));
        // A new property brings up the leads whose profile it meets.
        QStringList interessados;
        QuandoAparecer<TfrmPesquisaPreCadastro>([&interessados](TfrmPesquisaPreCadastro &leads) {
            ClientDataSet &r = leads.Resultado();
            for (int linha = 0; r.isActive() && linha < r.recordCount(); ++linha)
                interessados << r.valueAt(linha, r.fieldIndex(QStringLiteral("NOMERAZAO"))).toString();
            leads.reject();
        });
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        EXPECT_EQ(interessados, QStringList{QStringLiteral("Fernanda Alves")});

        // Three photos from the file dialog onto the gallery, saved with the property.
        QStringList fotos;
        for (const auto &[nome, cor] : {std::pair{"fachada", QColor(180, 90, 60)}, {"sala", QColor(200, 190, 160)}, {"cozinha", QColor(90, 140, 90)}}) {
            QImage foto(1200, 900, QImage::Format_RGB32);
            foto.fill(cor);
            fotos << QDir(inst.pasta()).filePath(QString::fromLatin1(nome) + QStringLiteral(".jpg"));
            foto.save(fotos.last(), "JPG");
        }
        u.pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
        ImovelPaginaMultimidia::ArquivosEscolher = [fotos](QWidget *) { return fotos; };
        QTest::mouseClick(imovel->PaginaMultimidia().ui().btnFotoAdicionar, Qt::LeftButton);
        ImovelPaginaMultimidia::ArquivosEscolher = nullptr;
        prompts.enqueue(PromptButton::Yes);
        QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        fechar(imovel, QStringLiteral("imovel"));
    });
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT i.endereco || ' ' || i.numero || ' ' ||  s.subtipo || ' ' || CAST(i.valorlocacao AS NUMERIC(12,2)) || ' ' || i.bairro || ' ' || i.cidade || '/' || i.uf "
                                                 "FROM imovels i JOIN imovel_subtipos s ON s.id = i.imovel_subtipo_id")),
              QStringLiteral("Comendador Araújo 310 Apartamento Padrão 2500.00 Centro Curitiba/PR"))
        << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(p.nomerazao || '=' || CAST(ip.porcentagem AS INTEGER), ';') FROM "
                                                 "(SELECT * FROM imovel_partilhas ORDER BY porcentagem DESC) ip "
                                                 "JOIN proprietarios p ON p.id = ip.proprietario_id")),
              QStringLiteral("Carla Mendes=60;Rui Prado=40"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT o.nome FROM imovel_caracteristicas c JOIN imovel_caracteristica_opcaos o "
                                                 "ON o.id = c.imovel_caracteristica_opcao_id")),
              QStringLiteral("Piscina"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(posicao, ',') FROM (SELECT posicao FROM imovel_multimidias ORDER BY posicao)")),
              QStringLiteral("1,2,3"))
        << prompts.texts().join(u'|').toStdString();
}

void AnoAgenciaTest::locacao()
{
    calendario.irPara(QDateTime(QDate(2026, 2, 11), QTime(10, 0)));
    ScriptedPrompts &prompts = inst.prompts();
    const QString codigo = texto(inst.banco(), QStringLiteral("SELECT codigo FROM imovels"));
    sessao([&](TfrmPrincipal &principal) {
        auto *assistente = janelaAbrir<TfrmLocacaoImovel>(principal, "alLocarImovel", "TfrmLocacaoImovel");
        if (!assistente)
            return;
        Ui::TfrmLocacaoImovel &w = assistente->ui();
        const auto passo = [&](const QString &nome) {
            capturaSalvar(*assistente, QStringLiteral("ano-locacao-") + nome);
            QTest::mouseClick(w.btnAvancar, Qt::LeftButton);
        };
        // Step 1: the property by its code, the tenant from the person search.
        digitar(w.edtCodigo, codigo);
        EXPECT_EQ(w.edtEndereco->text(), QStringLiteral("Rua Comendador Araújo")) << prompts.texts().join(u'|').toStdString();
        pesquisaEscolher(QStringLiteral("Bruno"));
        QTest::mouseClick(w.btnInquilino, Qt::LeftButton);
        passo(QStringLiteral("1-cadastro"));
        // Step 2: 12 months from 11/02/2026, the first rent due on 10/03 (within the first month).
        digitar(w.edtDataContrato, QStringLiteral("11/02/2026"));
        digitar(w.edtDataVigorar, QStringLiteral("11/02/2026"));
        digitar(w.edtVencto1Aluguel, QStringLiteral("10/03/2026"));
        digitar(w.edtVigencia, QStringLiteral("12"));
        EXPECT_EQ(w.edtValorLocacao->text(), QStringLiteral("2.500,00"));
        passo(QStringLiteral("2-condicoes"));
        passo(QStringLiteral("3-encargos"));
        // Step 4: a deposit of one rent, passed on to the owners less the fee.
        escolher(w.cbxTipoGarantia, QStringLiteral("Depósito"));
        digitar(w.edtValorDeposito, QStringLiteral("2.500,00"));
        // The rents collected by slips of the account at bank 237.
        escolher(w.cbxCarteira, QStringLiteral("Bradesco"));
        escolher(w.cbxParcelamentoDeposito, QStringLiteral("1"));
        escolher(w.cbxDestinoDeposito, QStringLiteral("Repassar e reter honorários de administração"));
        passo(QStringLiteral("4-garantia"));
        // Step 5: the fire insurance, 480,00 in 4.
        pesquisaEscolher(QStringLiteral("Seguradora"));
        QTest::mouseClick(w.btnSeguroAdicionar, Qt::LeftButton);
        digitar(w.edtSeguroApolice, QStringLiteral("INC-2026-0042"));
        digitar(w.edtSeguroTipo, QStringLiteral("Incêndio"));
        digitar(w.edtSeguroDe, QStringLiteral("11/02/2026"));
        digitar(w.edtSeguroAte, QStringLiteral("10/02/2027"));
        digitar(w.edtSeguroSegurado, QStringLiteral("300.000,00"));
        digitar(w.edtSeguroValor, QStringLiteral("480,00"));
        digitar(w.edtSeguroParcelas, QStringLiteral("4"));
        QTest::mouseClick(w.btnSeguroOk, Qt::LeftButton);
        passo(QStringLiteral("5-beneficiarios"));
        // Step 6: administered by the agency at a 10 % fee; Elisa's commission of 1.250,00, paid on 15/03.
        escolher(w.cbxModoRepasse, QStringLiteral("Locação administrada pela imobiliária"));
        // With two owners each one's fee is typed in the panel the label opens.
        QTest::mouseClick(w.lblTaxaAdmPainel, Qt::LeftButton);
        DataGrid &taxas = *w.gridLocacaoTaxaAdm;
        for (int linha = 0; linha < taxas.model()->rowCount(); ++linha)
            celulaDigitar(taxas, QStringLiteral("TAXAADMINISTRACAO"), QStringLiteral("10"), linha);
        QTest::mouseClick(w.btnTaxaAdmOk, Qt::LeftButton);
        QTest::mouseClick(w.btnComissaoIncluir, Qt::LeftButton);
        QuandoAparecer<TfrmLogin>([](TfrmLogin &prompt) { entrar(prompt, QStringLiteral("TORVANELL"), Senha); });
        QTest::mouseClick(w.btnAlterar, Qt::LeftButton);
        escolher(w.cbxColaborador, QStringLiteral("Elisa Prado"));
        escolher(w.cbxColaboradorTipo, QStringLiteral("Corretor"));
        digitar(w.edtComissaoValor, QStringLiteral("1.250,00"));
        digitar(w.edtComissaoParcelas, QStringLiteral("1"));
        digitar(w.edtComissaoVencimento, QStringLiteral("15/03/2026"));
        QTest::mouseClick(w.btnComissaoOk, Qt::LeftButton);
        capturaSalvar(*assistente, QStringLiteral("ano-locacao-6-taxas"));
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(w.btnConcluir, Qt::LeftButton);
        if (QMdiSubWindow *adm = MdiWindows::find(principal.area(), QStringLiteral("TfrmAdministracaoLocacao")))
            fechar(adm->widget(), QStringLiteral("administracao-locacao"));
    });
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Locação gravada com sucesso."))) << prompts.texts().join(u'|').toStdString();
    // The tenant's schedule, computed by hand: the deposit on the start date, 12 rents of 2.500,00 on
    // the 10th from March, the insurance's 480,00 in 4 with rents 2 to 5.
    QStringList receber{QStringLiteral("2026-02-11=2500.00")};
    for (int mes = 0; mes < 12; ++mes) {
        const QDate vencimento = QDate(2026, 3, 10).addMonths(mes);
        receber << vencimento.toString(Qt::ISODate) + QStringLiteral("=2500.00");
        if (mes >= 1 && mes <= 4)
            receber << vencimento.toString(Qt::ISODate) + QStringLiteral("=120.00");
    }
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(p.vencimento || '=' || CAST(p.valorparcela AS NUMERIC(12,2)), ';') FROM "
                                                 "(SELECT cp.* FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                 "WHERE c.locacao_id IS NOT NULL ORDER BY cp.vencimento, cp.id) p")),
              receber.join(u';'))
        << prompts.texts().join(u'|').toStdString();
    // What the agency owes, person by person: each owner's deposit share and its 10 % fee, 12 rent
    // shares and 12 fees of 10 % (and the first rent's fee line, 0,00); Elisa's commission; the
    // insurer's 4 instalments.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(nome || ' ' || n || '=' || CAST(total AS NUMERIC(12,2)), ';') FROM (SELECT COALESCE(pr.nomerazao, o.nomerazao, co.nomerazao) AS nome, "
                                                 "COUNT(*) AS n, SUM(p.valorparcela) AS total FROM contapagar_parcelas p "
                                                 "JOIN contapagars c ON c.id = p.contapagar_id LEFT JOIN proprietarios pr ON pr.id = c.proprietario_id "
                                                 "LEFT JOIN outros o ON o.id = c.outro_id LEFT JOIN corretors co ON co.id = c.corretor_id "
                                                 "GROUP BY 1 ORDER BY 1)")),
              QStringLiteral("Carla Mendes 27=17550.00;Elisa Prado 1=1250.00;Rui Prado 27=11700.00;Seguradora Araucária S.A. 4=480.00"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(CAST(p.valorparcela AS NUMERIC(12,2)), ';') FROM contapagar_parcelas p "
                                                 "JOIN contapagars c ON c.id = p.contapagar_id WHERE c.locacao_evento_id = 12 AND p.vencimento = '2026-03-10' "
                                                 "AND c.tipodespesa = 'EVENTO'")),
              QStringLiteral("-150.00;-100.00"))
        << "the first rent's fee is 10 % of each owner's share, whatever the deposit retained";
}

QString AnoAgenciaTest::boletosDoMes(const QDate &mes)
{
    ScriptedPrompts &prompts = inst.prompts();
    const QString remessa = QDir(inst.pasta()).filePath(QStringLiteral("remessa-%1.rem").arg(mes.toString(QStringLiteral("yyyy-MM"))));
    QString impresso;
    sessao([&](TfrmPrincipal &principal) {
        auto *boletos = janelaAbrir<TfrmBoleto>(principal, "alRelBoletoBancario", "TfrmBoleto");
        if (!boletos)
            return;
        Ui::TfrmBoleto &b = boletos->ui();
        digitar(b.txtDataInicial, mes.toString(QStringLiteral("dd/MM/yyyy")));
        digitar(b.txtDataFinal, QDate(mes.year(), mes.month(), mes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
        // Two slip accounts: the job asks which one.
        QuandoAparecer<TfrmContaBoleto>([](TfrmContaBoleto &conta) {
            escolher(conta.cbConta, QStringLiteral("Bradesco"));
            conta.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QTest::mouseClick(b.btnProcessar, Qt::LeftButton);
        relatorioVisualizar(QStringLiteral("Boleto"), impresso);
        QTest::mouseClick(b.btnImprimir, Qt::LeftButton);
        arquivoEscolher(remessa);
        QTest::mouseClick(b.btnRemessa, Qt::LeftButton);
        fechar(boletos, QStringLiteral("boletos-") + mes.toString(QStringLiteral("MM")));
    });
    const QString vencimento = QDate(mes.year(), mes.month(), 10).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Bruno Lima")) && impresso.contains(vencimento) && impresso.contains(QStringLiteral("2.500,00")))
        << impresso.toStdString() << prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(remessa)) << prompts.texts().join(u'|').toStdString();
    return remessa;
}

QString AnoAgenciaTest::retornoImportar(const QString &arquivo, bool tolerancia)
{
    ScriptedPrompts &prompts = inst.prompts();
    QString baixados;
    sessao([&](TfrmPrincipal &principal) {
        auto *abertos = janelaAbrir<TfrmRecebimentoAberto>(principal, "alContasReceberLancamentosAberto", "TfrmRecebimentoAberto");
        if (!abertos)
            return;
        QTest::mouseClick(abertos->ui().btnArquivoRetorno, Qt::LeftButton);
        auto *retorno = abertos->findChild<TfrmArquivoRetorno *>();
        if (!retorno) {
            ADD_FAILURE() << "o painel do arquivo de retorno não abriu";
            return;
        }
        arquivoEscolher(arquivo);
        QTest::mouseClick(retorno->ui().btnLocalizar, Qt::LeftButton);
        EXPECT_TRUE(retorno->ui().cbConta->currentText().contains(QStringLiteral("12345-6"))) << retorno->ui().cbConta->currentText().toStdString();
        if (tolerancia)
            retorno->ui().chkTolerancia->setChecked(true);
        prompts.enqueue(PromptButton::Yes);
        QTest::mouseClick(retorno->ui().btnProcessar, Qt::LeftButton);
        baixados = retorno->ui().lblBaixados->text();
        // The refused titles' reasons, as the second tab lists them.
        const QAbstractItemModel &recusados = *retorno->ui().gradeRecusados->model();
        for (int linha = 0; linha < recusados.rowCount(); ++linha)
            for (int coluna = 0; coluna < recusados.columnCount(); ++coluna)
                baixados += u'|' + recusados.index(linha, coluna).data().toString();
        fechar(abertos, QStringLiteral("retorno-") + QFileInfo(arquivo).baseName());
    });
    return baixados;
}

void AnoAgenciaTest::repassesPagar(const QDate &pagamento)
{
    ScriptedPrompts &prompts = inst.prompts();
    sessao([&](TfrmPrincipal &principal) {
        auto *abertos = janelaAbrir<TfrmPagamentoAberto>(principal, "alContasPagarLancamentosAberto", "TfrmPagamentoAberto");
        if (!abertos)
            return;
        QTest::mouseClick(abertos->ui().btnFiltrar, Qt::LeftButton);
        DataGrid &grade = *abertos->ui().DBgridPagamentos;
        ClientDataSet &lista = *grade.dataSet();
        // The owners' rows of the month: ticked, the date, "TED", cash, the account; then "Gravar".
        const QString dia = pagamento.toString(QStringLiteral("dd/MM/yyyy"));
        for (int linha = 0; linha < lista.recordCount(); ++linha) {
            const QDate vencimento = lista.valueAt(linha, lista.fieldIndex(QStringLiteral("VENCIMENTO"))).toDate();
            const QString nome = lista.valueAt(linha, lista.fieldIndex(QStringLiteral("NOMERAZAO"))).toString();
            const bool dono = nome == QStringLiteral("Carla Mendes") || nome == QStringLiteral("Rui Prado");
            if (!dono || vencimento.month() != pagamento.month() || vencimento.year() != pagamento.year()
                || lista.valueAt(linha, lista.fieldIndex(QStringLiteral("DOCUMENTO"))).toString().contains(QStringLiteral("Depósito")))
                continue;
            celulaClicar(grade, QStringLiteral("OK"), linha);
            celulaDigitar(grade, QStringLiteral("DATAPAGTO"), dia, linha);
            celulaDigitar(grade, QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("TED"), linha);
            celulaEscolher(grade, QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"), linha);
            celulaEscolher(grade, QStringLiteral("LookupContaCorrente"), QStringLiteral("12345-6"), linha);
        }
        prompts.enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        QTest::mouseClick(abertos->ui().btnGravar, Qt::LeftButton);
        fechar(abertos, QStringLiteral("pagar-") + pagamento.toString(QStringLiteral("MM")));
    });
}

std::pair<QString, QString> AnoAgenciaTest::documentosDoMes(const QDate &mes)
{
    const QString inicio = mes.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = QDate(mes.year(), mes.month(), mes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    QString recibos, demonstrativos;
    sessao([&](TfrmPrincipal &principal) {
        if (auto *recibo = janelaAbrir<TfrmRecibo>(principal, "alRelRecibo", "TfrmRecibo")) {
            Ui::TfrmRecibo &r = recibo->ui();
            QTest::mouseClick(r.rbDataRecebimento, Qt::LeftButton);
            digitar(r.edtDataInicial, inicio);
            digitar(r.edtDataFinal, fim);
            QTest::mouseClick(r.btnProcessar, Qt::LeftButton);
            relatorioVisualizar(QStringLiteral("Recibo"), recibos);
            QTest::mouseClick(r.btnImprimir, Qt::LeftButton);
            fechar(recibo, QStringLiteral("recibos-") + mes.toString(QStringLiteral("MM")));
        }
        if (auto *repasse = janelaAbrir<TfrmRepasse>(principal, "alRelRepasse", "TfrmRepasse")) {
            Ui::TfrmRepasse &r = repasse->ui();
            digitar(r.txtDataInicial, inicio);
            digitar(r.txtDataFinal, fim);
            escolher(r.ckbProcessarRepasse, QStringLiteral("Liberados (quitado)")); // the month's payouts, paid
            QTest::mouseClick(r.btnProcessar, Qt::LeftButton);
            relatorioVisualizar(QStringLiteral("Demonstrativo de Repasse"), demonstrativos);
            QTest::mouseClick(r.btnImprimir, Qt::LeftButton);
            fechar(repasse, QStringLiteral("repasses-") + mes.toString(QStringLiteral("MM")));
        }
    });
    return {recibos.simplified(), demonstrativos.simplified()};
}

std::pair<QStringList, QStringList> AnoAgenciaTest::declaracaoAnual()
{
    ScriptedPrompts &prompts = inst.prompts();
    const QString caminho = QDir(inst.pasta()).filePath(QStringLiteral("Dimob.txt"));
    QStringList totais;
    sessao([&](TfrmPrincipal &principal) {
        auto *dimob = janelaAbrir<TfrmDimob>(principal, "alDimob", "TfrmDimob");
        if (!dimob)
            return;
        Ui::TfrmDimob &d = dimob->ui();
        digitar(d.txtDataInicial, QStringLiteral("01/01/2026"));
        digitar(d.txtDataFinal, QStringLiteral("31/12/2026"));
        QTest::mouseClick(d.btnProcessar, Qt::LeftButton);
        totais << d.lblTotalRegistros->text() << d.lblValorTotal->text() << d.lblValorTotalComissao->text();
        arquivoEscolher(caminho);
        QTest::mouseClick(d.btnDimobGerar, Qt::LeftButton);
        fechar(dimob, QStringLiteral("dimob"));
    });
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {totais, {}};
    return {totais, QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)};
}

// The year, stage by stage; each stage checks what a user would see before the next begins.
TEST_F(AnoAgenciaTest, AYearAtANewAgency)
{
    primeiroAcesso();
    ASSERT_FALSE(HasFailure());
    pessoas();
    contasBancarias();
    planoContas();
    interessado();
    imovel();
    locacao();
    // The registers, the property and the contract as the year's money finds them.
    const QStringList intocadas{QStringLiteral("proprietarios"), QStringLiteral("inquilinocompradors"), QStringLiteral("fiadoravalistas"),
                                QStringLiteral("corretors"), QStringLiteral("outros"), QStringLiteral("bancos"), QStringLiteral("moedas"),
                                QStringLiteral("planocontas"), QStringLiteral("departamentos"), QStringLiteral("indicereajustes"),
                                QStringLiteral("imovels"), QStringLiteral("imovel_partilhas"), QStringLiteral("locacaos")};
    const QByteArray assinatura = tabelasAssinatura(inst.banco(), intocadas);
    calendario.irPara(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QList<TituloRemessa> marco = remessaLer(boletosDoMes(QDate(2026, 3, 1)));
    ASSERT_EQ(marco.size(), 1);
    EXPECT_EQ(marco[0].valor, 262000) << "the rent and the insurance's first part, numbered with it";
    EXPECT_EQ(marco[0].vencimento, QDate(2026, 3, 10));
    // March's rent paid on its due date.
    calendario.irPara(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
    const QString retornoMarco = retornoDoBanco(inst.pasta(), QStringLiteral("CB110301.RET"), QDate(2026, 3, 11), {{marco[0], QDate(2026, 3, 10), 0}});
    EXPECT_EQ(retornoImportar(retornoMarco), QStringLiteral("Títulos baixados: 1"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT cp.ok || ' ' || cp.datarecto FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                 "WHERE c.locacao_id IS NOT NULL AND cp.vencimento = '2026-03-10'")),
              QStringLiteral("Sim 2026-03-11"));
    // The owners paid on the 12th: their 60 % and 40 % of the rent less the 10 % fee.
    repassesPagar(QDate(2026, 3, 12));
    const QString extrato = QStringLiteral("SELECT LIST(x, ';') FROM (SELECT l.data || ' ' || l.historico || ' ' || CAST(l.valor AS NUMERIC(12,2)) AS x "
                                           "FROM contacorrente_lancamentos l JOIN contacorrentes c ON c.id = l.contacorrente_id "
                                           "WHERE c.conta = '12345-6' AND l.valor <> 0 ORDER BY l.id)");
    EXPECT_EQ(texto(inst.banco(), extrato), QStringLiteral("2026-03-11 Recto. Bruno Lima 1/1 2620.00;2026-03-12 Pagto. Rui Prado 1/1 -900.00;"
                                                           "2026-03-12 Pagto. Carla Mendes 1/1 -1350.00"))
        << inst.prompts().texts().join(u'|').toStdString();

    // April's slip paid ten days late with the bank's charges (the 10 % fine and 0,033 % a day on the
    // rent): they differ from the list's, counted to the day of the import, so the agency ticks the box
    // that takes the bank's and books the whole charge as fine. May's slip is never paid.
    calendario.irPara(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    const QList<TituloRemessa> abril = remessaLer(boletosDoMes(QDate(2026, 4, 1)));
    ASSERT_EQ(abril.size(), 1);
    calendario.irPara(QDateTime(QDate(2026, 4, 22), QTime(9, 0)));
    const QString retornoAbril = retornoDoBanco(inst.pasta(), QStringLiteral("CB210401.RET"), QDate(2026, 4, 21), {{abril[0], QDate(2026, 4, 20), 25000 + 825}});
    EXPECT_EQ(retornoImportar(retornoAbril, true), QStringLiteral("Títulos baixados: 1"));
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT LIST(c.tiporeceita || ' ' || cp.ok || ' ' || cp.datarecto || ' ' || CAST(COALESCE(cp.multa, 0) AS NUMERIC(12,2)) || ' ' || "
                                                 "CAST(COALESCE(cp.juros, 0) AS NUMERIC(12,2)), ';') FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                 "WHERE c.locacao_id IS NOT NULL AND cp.parcela = 2")),
              QStringLiteral("LOCACAO Sim 2026-04-21 258.25 0.00;EVENTO Sim 2026-04-21 0.00 0.00"));
    const auto [reciboMarco, repasseMarco] = documentosDoMes(QDate(2026, 3, 1));
    EXPECT_TRUE(reciboMarco.contains(QStringLiteral("Bruno Lima")) && reciboMarco.contains(QStringLiteral("2.620,00"))) << reciboMarco.toStdString();
    EXPECT_TRUE(repasseMarco.contains(QStringLiteral("Carla Mendes")) && repasseMarco.contains(QStringLiteral("1.350,00"))
                && repasseMarco.contains(QStringLiteral("Rui Prado")) && repasseMarco.contains(QStringLiteral("900,00")))
        << repasseMarco.toStdString();

    // The fine goes to the owners with the rent, 60/40, without fee (the contract does not charge it).
    repassesPagar(QDate(2026, 4, 22));
    EXPECT_EQ(texto(inst.banco(), extrato).section(u';', 3),
              QStringLiteral("2026-04-21 Recto. Bruno Lima 1/2 2878.25;2026-04-22 Pagto. Rui Prado 1/2 -1003.30;2026-04-22 Pagto. Carla Mendes 1/2 -1504.95"));
    const QString lancamentos = QStringLiteral("SELECT COUNT(*) || ' ' || CAST(SUM(valor) AS NUMERIC(12,2)) FROM contacorrente_lancamentos");
    const QString antes = texto(inst.banco(), lancamentos);
    // The same file brought in again settles nothing more.
    retornoImportar(retornoAbril);
    EXPECT_EQ(texto(inst.banco(), lancamentos), antes) << "a return imported twice books its money once";
    calendario.irPara(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    EXPECT_EQ(remessaLer(boletosDoMes(QDate(2026, 5, 1))).size(), 1);

    calendario.irPara(QDateTime(QDate(2027, 1, 15), QTime(9, 0)));
    // The year's declaration: one row per owner of the contract, the rents received in the year (two,
    // with April's fine). A new agency's database has no municipality table, so the file is refused
    // with the reason and nothing is written.
    const auto [totais, dimob] = declaracaoAnual();
    EXPECT_EQ(totais.mid(0, 2), (QStringList{QStringLiteral("2"), QStringLiteral("5.258,25")}));
    EXPECT_TRUE(dimob.isEmpty());
    // The year's realised cash flow in its window, with its chart, and printed from the report list.
    QString fluxoImpresso;
    qsizetype diasNoGrafico = 0;
    sessao([&](TfrmPrincipal &principal) {
        auto *fluxo = janelaAbrir<TfrmFluxoCaixa>(principal, "alFluxoCaixa", "TfrmFluxoCaixa");
        if (!fluxo)
            return;
        Ui::TfrmFluxoCaixa &f = fluxo->ui();
        // The account at bank 237 ticked into the flow in the accounts' panel, "Voltar".
        QTest::mouseClick(f.btnContas, Qt::LeftButton);
        DataGrid &contas = *f.DbGridContas;
        ClientDataSet &lista = *contas.dataSet();
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            if (lista.valueAt(linha, lista.fieldIndex(QStringLiteral("CONTA"))).toString() == QStringLiteral("12345-6")
                && lista.valueAt(linha, lista.fieldIndex(contas.marcacao())).toString() != QStringLiteral("Sim"))
                celulaClicar(contas, contas.marcacao(), linha);
        QTest::mouseClick(f.btnVoltar, Qt::LeftButton);
        QTest::mouseClick(f.rbRealizado, Qt::LeftButton);
        f.txtDataInicial->setDate(QDate(2026, 1, 1));
        f.txtDataFinal->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(f.btnProcessar, Qt::LeftButton);
        diasNoGrafico = f.grafico->Dias().size();
        relatorioVisualizar(QStringLiteral("Fluxo de Caixa"), fluxoImpresso);
        QTest::mouseClick(f.btnImprimir, Qt::LeftButton);
        fechar(fluxo, QStringLiteral("fluxo-caixa"));
    });
    fluxoImpresso = fluxoImpresso.simplified();
    EXPECT_GT(diasNoGrafico, 0) << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(fluxoImpresso.contains(QStringLiteral("2.878,25")) && fluxoImpresso.contains(QStringLiteral("1.504,95")))
        << fluxoImpresso.toStdString();
    // The year checked to the cent. The account at bank 237: two receipts less four payouts, its
    // balance the sum of its entries.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(c.saldo AS NUMERIC(12,2)) || ' ' || CAST((SELECT SUM(valor) FROM contacorrente_lancamentos l "
                                                 "WHERE l.contacorrente_id = c.id) AS NUMERIC(12,2)) FROM contacorrentes c WHERE c.conta = '12345-6'")),
              QStringLiteral("740.00 740.00"));
    // Each owner paid his share of the rents and April's fine received (5.258,25) less 10 % of the rents.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT CAST(-SUM(CASE WHEN historico LIKE 'Pagto. Carla Mendes%' THEN valor END) AS NUMERIC(12,2)) || ' ' || "
                                                 "CAST(-SUM(CASE WHEN historico LIKE 'Pagto. Rui Prado%' THEN valor END) AS NUMERIC(12,2)) FROM contacorrente_lancamentos")),
              QStringLiteral("2854.95 1903.30"));
    // The tenant still owes the deposit, May's slip and everything after it: 10 rents and two insurance parts.
    EXPECT_EQ(texto(inst.banco(), QStringLiteral("SELECT COUNT(*) || ' ' || CAST(SUM(cp.valorparcela) AS NUMERIC(12,2)) FROM contareceber_parcelas cp "
                                                 "JOIN contarecebers c ON c.id = cp.contareceber_id WHERE c.inquilinocomprador_id IS NOT NULL AND cp.ok = 'Não'")),
              QStringLiteral("13 27740.00"));
    EXPECT_EQ(tabelasAssinatura(inst.banco(), intocadas), assinatura) << "the year's money changed no register, property or contract row";
    EXPECT_TRUE(inst.prompts().texts().contains(
        QStringLiteral("O município \"Curitiba - PR\" não foi encontrado na tabela de municípios.\rVerifique para continuar...")));
}

} // namespace

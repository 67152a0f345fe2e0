/*
 * Builds the database rows, login session and windows that the receivable tests share. SetUp
 * writes the rental data first and then has entrar log in, so the session's data modules start on
 * rows that are already there. The helper methods write straight to the database under test, while
 * editar opens the windows on demand and keeps them for later calls. The windows are constructed
 * from the session and the modules, so TearDown takes everything apart in the opposite order.
 */
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "platform/ui/DataGrid.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/shared/TLogin.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QTest>

// GoogleTest picks this overload up by its name, so a failed comparison of amounts prints them as
// readable text.
void PrintTo(const Currency &valor, std::ostream *saida)
{
    *saida << valor.toBrText(4).toStdString();
}

void ReceberTeste::SetUp()
{
    aplicacaoJanelas();
    LocacaoTeste::SetUp();
    // A skip in the base SetUp only returns from that function; without this check the lines below
    // would run with no database.
    if (IsSkipped())
        return;
    relogio = std::make_unique<FixedClock>(Hoje);
    GlobaisLimpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    locacaoCriar({{"modorepasselocacao", "Locação administrada pela imobiliária"}, {"repassedatafixa", "Não"}, {"repassarmultajuros", "Sim"},
                  {"garantiameses", 0}});
    banco().execute(QStringLiteral("UPDATE proprietarios SET repasse = 5, tfj = 'F'"));
    contaCorrenteCriar(1, {{"saldo", 1000}});
    entrar();
}

bool ReceberTeste::aluguelPreparar()
{
    // Named with its class to bypass virtual dispatch: a derived SetUp calls aluguelPreparar, and
    // a plain SetUp() would call that derived one again without end.
    ReceberTeste::SetUp();
    if (IsSkipped())
        return false;
    inquilinoVincular();
    cronogramaInserir();
    return true;
}

void ReceberTeste::entrar()
{
    // The modules are built on sm's connection, so they go first. Windows hold on to both objects,
    // so log in again only before editar has opened any.
    modulos.reset();
    sm.reset();
    TSM::Parametros p;
    p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    const TLogin::Acesso acesso = TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    LoginPassos::Concluir(*sm, *modulos, acesso, QStringLiteral("MARIA"), false, 0);
    modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")).open(); // as the program's start does
}

void ReceberTeste::TearDown()
{
    editor.reset();
    aberto.reset();
    QApplication::closeAllWindows();
    // Deferred deletions wait for an event loop that does not run here; this carries them out
    // while the session and modules still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modulos.reset();
    sm.reset();
    relogio.reset();
    LocacaoTeste::TearDown();
}

void ReceberTeste::inquilinoVincular(qint32 inquilino)
{
    inserir("locacao_inquilinos", {{"id", 1}, {"locacao_id", Locacao}, {"inquilinocomprador_id", inquilino}});
}

void ReceberTeste::configurar(const QVariantMap &campos)
{
    // A column name cannot be a bound parameter, so the key goes into the SQL text and only the
    // value is bound. There is no WHERE: every row is changed.
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET %1 = :v").arg(it.key()), {{QStringLiteral("v"), it.value()}});
    ClientDataSet &configuracoes = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    configuracoes.close();
    configuracoes.open();
}

void ReceberTeste::taxaAdministracaoCriar(qint32 documento, qint32 proprietario, double valor)
{
    documentoCriar("contapagars", documento, {{"locacao_id", Locacao}, {"locacao_evento_id", 12}, {"proprietario_id", proprietario},
                                              {"tipodespesa", "EVENTO"}});
    // Instalment ids are the document times 100 plus the number: document 50 gets 5001 to 5012.
    for (int i = 1; i <= 12; ++i)
        parcelaCriar("contapagar_parcelas", documento * 100 + i, documento, {{"parcela", i}, {"valorparcela", valor}, {"vencimento", vencimento(i)}});
}

void ReceberTeste::eventoCriar(qint32 documento, qint32 evento, int parcela, double valor, const QString &tipoReceita)
{
    documentoCriar("contarecebers", documento, {{"locacao_id", Locacao}, {"locacao_evento_id", evento}, {"inquilinocomprador_id", 3},
                                                {"tiporeceita", tipoReceita}});
    parcelaCriar("contareceber_parcelas", documento * 100 + parcela, documento,
                 {{"parcela", parcela}, {"valorparcela", valor}, {"vencimento", vencimento(parcela)}});
    // The shares are fixed here, not read from the rental. eventoCriar(96, 2, 2, -50) makes
    // receivable instalment 9602, then payables 101 and 102 with instalments 10102 (-30) and 10202
    // (-20). Documents 96 and 97 would both claim payable 102, so consecutive numbers must not be
    // used together.
    for (const auto &[proprietario, parte] : {std::pair{5, 0.6}, std::pair{6, 0.4}}) {
        const qint32 pagar = documento + proprietario;
        documentoCriar("contapagars", pagar, {{"locacao_id", Locacao}, {"locacao_evento_id", evento}, {"proprietario_id", proprietario},
                                              {"tipodespesa", tipoReceita}});
        parcelaCriar("contapagar_parcelas", pagar * 100 + parcela, pagar,
                     {{"parcela", parcela}, {"valorparcela", valor * parte}, {"vencimento", vencimento(parcela)}});
    }
}

void ReceberTeste::eventoTipoCriar(qint32 id, const QString &codigo, const QString &nome, bool administrado, const QString &inquilino,
                                   const QString &proprietario)
{
    inserir("locacao_eventos", {{"id", id}, {"codigo", codigo}, {"nome", nome}, {"brevedescricao", nome},
                                {"pagamentoadministrado", administrado ? "Sim" : "Não"}, {"cobraradministracaomensal", "Não"},
                                {"inativo", "Não"}, {"modoeventoinquilino", inquilino}, {"modoeventoproprietario", proprietario}});
}

void ReceberTeste::tabelaImpostoCriar(qint32 id, const QDate &de, const QDate &ate)
{
    inserir("impostorendatabelas", {{"id", id}, {"anocalendario", de.year()}, {"anoexercicio", de.year() + 1}, {"validode", de}, {"validoate", ate}});
    // Each row holds lower limit, upper limit, rate and deduction. The deduction keeps the tax
    // continuous where brackets meet: 7.5 % of 1903.98 is 142.80.
    const double faixas[][4] = {{0, 1903.98, 0, 0},          {1903.98, 2826.65, 7.5, 142.80}, {2826.65, 3751.05, 15, 354.80},
                                {3751.05, 4664.68, 22.5, 636.13}, {4664.68, 999999999, 27.5, 869.36}};
    int n = 0;
    for (const auto &f : faixas)
        inserir("impostorendatabela_aliquotas", {{"id", id * 10 + ++n}, {"impostorendatabela_id", id}, {"basevalorde", f[0]},
                                                 {"basevalorate", f[1]}, {"aliquota", f[2]}, {"deduzir", f[3]}});
}

TfrmContaReceber &ReceberTeste::editar(int parcela, qint32 documento, qint32 instalmento)
{
    if (instalmento == 0)
        instalmento = 100 + parcela;
    if (!aberto) {
        aberto = std::make_unique<TfrmRecebimentoAberto>(*sm, *modulos);
        aberto->show();
        aberto->activateWindow();
        esperar();
    }
    ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
    // On a real display the list opens once its window is active, which comes when the display says.
    const bool aberta = QTest::qWaitFor([&] { return lista.isActive(); }, 5000);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(aberta && !lista.isEmpty()) << textosDesde(0).join(" | ").toStdString();
    if (!editor) {
        editor = std::make_unique<TfrmContaReceber>(*sm, *modulos);
        // The unique_ptr owns the editor; if closing deleted it too, the later reset would delete
        // it twice.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->resize(1280, 720);
        editor->show();
        esperar();
    }
    editor->AbrirParcelamento(lista, 3, documento, instalmento);
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceberDet").value("ID").toInt(), instalmento);
    return *editor;
}

QString ReceberTeste::valorEventoClicar(DataGrid &grade, const ClientDataSet &linhas)
{
    grade.setSomenteLeitura("VALORPARCELA", false);
    const qsizetype antes = prompts->texts().size();
    // recNo counts from 1 and model rows from 0, so record 3 is row 2. The grid must show the
    // records in the dataset's order.
    const QModelIndex celula = grade.model()->index(linhas.recNo() - 1, grade.colunaDoCampo("VALORPARCELA"));
    grade.setCurrentIndex(celula);
    emit grade.clicked(celula);
    return textosDesde(antes).join(" | ");
}

void ReceberTeste::esperar()
{
    // Handling one event may post others, hence several rounds. They wait for no condition; what
    // depends on time needs qWaitFor, as in editar.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

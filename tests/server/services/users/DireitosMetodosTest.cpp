// The rights every remote method declares where it is registered, asked before it runs: a user
// without the screen's right is refused with the gate's message and nothing changes; with it the
// method runs. Over TCP and over REST, on both databases.
#include "common/TelasSistema.h"
#include "platform/core/BrFormat.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/Direito.h"
#include "server/core/DireitosProvider.h"
#include "server/core/MetodosAntesLogin.h"
#include "server/core/TelasProviders.h"
#include "server/core/TscAutenticacao.h"
#include "server/services/AreasServidor.h"
#include "tests/server/services/users/DireitosTeste.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/support/LinhasFinanceiras.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Every method of every class, with what it declared.
TEST(DireitosMetodos, EveryRemoteMethodDeclaresARightOfAKnownScreenOrWhyItNeedsNone)
{
    // The registry is filled by the server's own registration function, so a class added there is
    // checked here without touching this test; no database is needed.
    ServerClassRegistry registro;
    registrarClassesServidor(registro);
    QSet<QString> telas;
    for (const TelasSistema::Tela &t : TelasSistema::Todas())
        telas.insert(t.nome);
    // The faults are gathered and reported together at the end, so one run lists them for the
    // whole registry.
    QStringList faltas;
    for (const QString &classe : registro.classNames()) {
        const ServerClassRegistry::ClassEntry &entrada = registro.requireClass(classe);
        for (auto it = entrada.methods.cbegin(); it != entrada.methods.cend(); ++it) {
            const QString metodo = classe + QLatin1Char('.') + it.key();
            // The cast gives null both for a method without a requirement and for a requirement of
            // another type; either counts as not declared.
            const auto *direito = dynamic_cast<const Direito *>(it->requirement.get());
            if (!direito) {
                faltas << metodo + QStringLiteral(": não declara o direito que exige");
                // The checks below read the declaration, which is null here.
                continue;
            }
            // Each screen named must exist, since a misspelt one could not match a right that a
            // user holds.
            for (const Direito::Alternativa &a : direito->alternativas())
                if (!telas.contains(a.tela))
                    faltas << metodo + QStringLiteral(": tela desconhecida \"%1\"").arg(a.tela);
            // Before the login no user's rights exist to ask.
            if (MetodoAntesLoginPermitido(metodo) && direito->tipo() != Direito::Tipo::Livre)
                faltas << metodo + QStringLiteral(": chamado antes do login, mas exige um direito");
            // Asked with both values of the flag, so a method that the customer area may call in
            // either case counts.
            const bool clienteArea = TscAutenticacao::ClienteAreaMetodoPermitido(metodo, false)
                                     || TscAutenticacao::ClienteAreaMetodoPermitido(metodo, true);
            // Compares two booleans, so it catches both directions: a method open to the customer
            // area but not declared for it, and one declared for it but not open.
            if (clienteArea != (direito->tipo() == Direito::Tipo::AreaCliente))
                faltas << metodo + QStringLiteral(": a área do cliente e a declaração não concordam");
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

const QString Aceita = QStringLiteral("(aceita)");

bool recusaDoPortao(const QString &mensagem)
{
    // Only the opening words are compared, because what follows names the screen or the right. A
    // method's own complaint does not match, so a call that passes the gate and then fails does
    // not count as refused by it.
    return mensagem.startsWith(QStringLiteral("Você não tem permissão para '")) || mensagem.startsWith(QStringLiteral("Não há permissão para '"));
}

// JOSE (2) works, neither administrator nor broker; ANA (3) is an administrator.
class DireitosMetodosTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        // As the base may have skipped the test, the rows below are not inserted without a
        // prepared database.
        if (IsSkipped())
            return;
        joseEAnaCriar();
        Connection &b = banco();
        contaCorrenteCriar(b, 1);
        lancamentoCriar(b, 1, 1);
        // Receivables: 1 to delete, 2 a sale's, 3 a rental's with an open rent, 4 open, to be kept open.
        for (qint32 id : {1, 2, 3, 4}) {
            // Receivable 3 alone is tied to rental 1 here. Each receivable gets one open
            // instalment with the same id as itself.
            documentoCriar(b, QStringLiteral("contarecebers"), id, {{"locacao_id", id == 3 ? QVariant(1) : QVariant()}});
            parcelaCriar(b, QStringLiteral("contareceber_parcelas"), id, id, {{"ok", "Não"}});
        }
        // Receivable 5 belongs to the same rental but also to its event 5, which is the pair that
        // ExcluirParcelasTodas is given.
        documentoCriar(b, QStringLiteral("contarecebers"), 5, {{"locacao_id", 1}, {"locacao_evento_id", 5}});
        parcelaCriar(b, QStringLiteral("contareceber_parcelas"), 5, 5, {{"ok", "Não"}, {"parcela", 1}});
        documentoCriar(b, QStringLiteral("contapagars"), 2);
        parcelaCriar(b, QStringLiteral("contapagar_parcelas"), 2, 2, {{"ok", "Não"}});
        inserir(QStringLiteral("locacao_anexos"), {{"id", 1}, {"locacao_id", 1}, {"descricao", "Contrato"}, {"extensao", "PDF"}});
        inserir(QStringLiteral("venda_anexos"), {{"id", 1}, {"venda_id", 1}, {"descricao", "Escritura"}, {"extensao", "PDF"}});
        // Lies in the district that BairroAtualizar renames, and is also the property that
        // ImovelFotoExiste is asked about.
        imovelCriar(11, {{"bairro", "Centro"}, {"cidade", "Curitiba"}, {"uf", "PR"}});
    }

    // Every right of JOSE on every screen ("*"), or one of them.
    void todosDireitos(const char *valor, const char *coluna = "*")
    {
        // "*" stands for the five rights columns; otherwise the one named is changed.
        const QStringList colunas = QString::fromLatin1(coluna) == QLatin1String("*")
                                        ? QStringList{"consulta", "inclusao", "alteracao", "exclusao", "relatorio"}
                                        : QStringList{QString::fromLatin1(coluna)};
        // A column name cannot be a bound parameter, so it is put into the text, while the value
        // is bound. The update touches existing rows of user 2 and adds none.
        for (const QString &c : colunas)
            banco().execute(QStringLiteral("UPDATE usuario_permissaos SET %1 = :valor WHERE usuario_id = 2").arg(c),
                            {{QStringLiteral("valor"), QString::fromUtf8(valor)}});
    }

    struct Caso {
        const char *metodo;
        QCborArray entradas;
        // Null for a method whose effect is not followed; such a case is checked for the gate's
        // answer alone.
        const char *estado = nullptr; // what a write changes, read straight from the database
    };
    // Writes of money and attachments, then one method of each further class. The rental event's
    // instalments go before the rental's open rents, which would take them too.
    static QList<Caso> casos()
    {
        // The list runs in order over the same data, so the deleting cases have documents of their
        // own: receivables 1 and 2, the instalment of 5, then that of 3. Receivable 4 is left for
        // InformacaoDocumento, which comes later.
        return {
            {"TServidorContaReceberPagar.ExcluirContaReceber", {QStringLiteral("id"), 1}, "SELECT COUNT(*) FROM contarecebers WHERE id = 1"},
            {"TServidorVenda.ContaReceberDeletar", {2}, "SELECT COUNT(*) FROM contarecebers WHERE id = 2"},
            {"TServidorVenda.ContaPagarDeletar", {2}, "SELECT COUNT(*) FROM contapagars WHERE id = 2"},
            {"TServidorContaReceberPagar.LancamentoExcluir", {1}, "SELECT COUNT(*) FROM contacorrente_lancamentos"},
            {"TServidorLocacao.AnexoExcluir", {1}, "SELECT COUNT(*) FROM locacao_anexos"},
            {"TServidorVenda.AnexoExcluir", {1}, "SELECT COUNT(*) FROM venda_anexos"},
            {"TServidorEventoLocacao.ExcluirParcelasTodas", {1, 5, QStringLiteral("contarecebers")},
             "SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 5"},
            {"TServidorLocacao.DeletarAluguelEmAberto", {1, 3}, "SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 3"},
            {"TServidorIR.EventoExcluir", {1, 1}},
            {"TServidorFluxoCaixa.Excluir", {}},
            {"TServidorContaReceber.InformacaoDocumento", {4}},
            {"TServidorContaPagar.ParcelaId", {1, 2}},
            {"TServidorContaCorrente.SenhaConferir", {1, QStringLiteral("")}},
            {"TServidorContaCorrenteLancamento.SaldoAnterior", {1, QStringLiteral("01/01/2026")}},
            {"TServidorAtualizarRecebimento.InformacaoVendaParcelamento", {1}},
            {"TServidorReajusteLocacao.LinhasReajustar", {1, QStringLiteral("1"), 1, true, false, false, 0}},
            {"TServidorRelatorioBoleto.ProcessamentoStatus", {}},
            {"TServidorRelatorioRecibo.ProcessamentoStatus", {}},
            {"TServidorRelatorioRepasse.ProcessamentoStatus", {}},
            {"TServidorRelatorioDimob.ProcessamentoStatus", {}},
            {"TServidorCadastro.ExisteCPFCNPJ", {QStringLiteral("outros"), QStringLiteral("111.444.777-35")}},
            {"TServidorCorretor.Corretores", {}},
            {"TServidorImovel.Caracteristicas", {QStringLiteral("Casa")}},
            {"TServidorPreCadastro.Interesses", {}},
            {"TServidorBairro.BairroAtualizar", {QStringLiteral("Centro Novo"), QStringLiteral("Centro"), QStringLiteral("Curitiba"), QStringLiteral("PR")},
             "SELECT COUNT(*) FROM imovels WHERE bairro = 'Centro'"},
            {"TServidorRedes.ImovelFotoExiste", {QString(), 11}},
        };
    }

    // Takes one reading for each case and an empty string where there is nothing to read, so
    // position i of two snapshots is the same case.
    QStringList estados(const QList<Caso> &lista)
    {
        QStringList e;
        for (const Caso &c : lista)
            e << (c.estado ? valor(QString::fromLatin1(c.estado)).toString() : QString());
        return e;
    }
};

TEST_P(DireitosMetodosTest, AUserWithoutTheRightIsRefusedBeforeTheMethodRunsAndWithItTheMethodRuns)
{
    const QList<Caso> lista = casos();
    const QStringList antes = estados(lista);
    todosDireitos("Não");
    // The login comes after the rights are set, here and after the later change, so the result
    // does not depend on when a session reads them.
    auto jose = logar(QStringLiteral("JOSE"));
    for (const Caso &caso : lista) {
        const QString r = recusa([&] { jose->call(QString::fromLatin1(caso.metodo), caso.entradas); });
        EXPECT_TRUE(recusaDoPortao(r)) << caso.metodo << ": " << r.toStdString();
    }
    EXPECT_EQ(estados(lista), antes) << "a refused call changes nothing";

    todosDireitos("Sim");
    jose = logar(QStringLiteral("JOSE"));
    // Asks only that the gate lets the call through: the method may still fail for its own
    // reasons. The writes are checked by their effect below.
    for (const Caso &caso : lista)
        EXPECT_FALSE(recusaDoPortao(recusa([&] { jose->call(QString::fromLatin1(caso.metodo), caso.entradas); })))
            << caso.metodo;
    const QStringList depois = estados(lista);
    // For example, the count of receivable 1 was 1 before and must now differ, which shows that
    // the method really ran.
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].estado) {
            EXPECT_NE(depois[i], antes[i]) << lista[i].metodo << " ran";
        }
}

// Where several screens call a method, any one of their rights suffices; without any, the refusal
// names the first.
TEST_P(DireitosMetodosTest, EitherScreenThatCallsAMethodLetsItRun)
{
    todosDireitos("Não");
    const QString excluir = QStringLiteral("TServidorContaReceberPagar.ExcluirContaReceber");
    auto jose = logar(QStringLiteral("JOSE"));
    // The message speaks of 'exclusão', the right asked on the first screen; the second screen
    // would let the call through with ALTERACAO.
    EXPECT_EQ(erro(*jose, excluir, QStringLiteral("id"), qint32(1)), QStringLiteral("Não há permissão para 'exclusão' de registros!"));
    struct Tela {
        const QString &nome;
        const char *coluna;
        // Each round deletes a receivable of its own, 1 and then 4, so the second does not look
        // for one already gone.
        qint32 documento;
    } telas[] = {{TelasSistema::ContasReceberAberto, "EXCLUSAO", 1}, {TelasSistema::AdministracaoLocacao, "ALTERACAO", 4}};
    for (const Tela &t : telas) {
        SCOPED_TRACE(t.nome.toStdString());
        usuarioDireitos(2, t.nome, QString::fromLatin1(t.coluna), "Sim");
        jose = logar(QStringLiteral("JOSE"));
        // An empty string means that the call was accepted.
        EXPECT_EQ(erro(*jose, excluir, QStringLiteral("id"), t.documento), QString());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE id = :id", {{"id", t.documento}}).toInt(), 0);
        // Takes the right back, so the second round passes on the second screen alone.
        usuarioDireitos(2, t.nome, "*", "Não");
    }
}

// The administrator's work: refused to others whatever their screens, open to an administrator and
// to a session an administrator authorised; a customer's documents only to a customer-area session.
TEST_P(DireitosMetodosTest, AdministratorsWorkAndTheCustomerAreasDocumentsAreTheirsAlone)
{
    todosDireitos("Sim");
    const QString sair = QStringLiteral("TServidorUsuario.VerificarSairServidor");
    const QString SoAdministradores = QStringLiteral("Somente 'Usuários Administradores' podem executar esta operação.");
    auto jose = logar(QStringLiteral("JOSE"));
    // JOSE has the rights on the screens at this point, so the refusal can only come from his not
    // being an administrator.
    EXPECT_EQ(erro(*jose, sair), SoAdministradores);
    EXPECT_EQ(erro(*jose, QStringLiteral("TServidorContaCorrente.CriarContaCorrente"), QStringLiteral("PIX")), SoAdministradores);
    // The account from SetUp and no other: the refused call created nothing.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrentes").toInt(), 1);
    EXPECT_EQ(erro(*logar(QStringLiteral("ANA")), sair), QString());
    // ANA authorises JOSE's open connection for "Administrador", and the same session then gets
    // past the refusal it met above, without a new login.
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha, QStringLiteral("Administrador"));
    EXPECT_EQ(erro(*jose, sair), QString());
    // Rights on the screens and an administrator's authorisation together still do not open a
    // customer-area method to a desktop session.
    EXPECT_EQ(erro(*jose, QStringLiteral("TServidorClienteArea.ReciboProcessar"), QString(), QStringLiteral("s1"), QStringLiteral("012026"),
                   qint32(1), qint32(1)),
              QStringLiteral("Este método atende somente a área do cliente."));
}

// The REST bridge answers to the same declarations: a method refused with 403 and the gate's
// message (GET calls it as named, POST the pollers' "update" methods), nothing changed.
TEST_P(DireitosMetodosTest, OverRestTheSameRightsHold)
{
    todosDireitos("Não");
    // Set up after the rights are taken away; a new client is made below once they are given back.
    HttpTestClient rest = restDe(QStringLiteral("JOSE"));
    const struct {
        QByteArray metodo; // GET: "/datasnap/rest/<Classe>/<Metodo>/<parametros>"; POST: "<Classe>/<Metodo>" and the parameters
        QByteArray parametros;
        const char *estado;
    } casos[] = {
        {"TServidorContaReceberPagar/ExcluirContaReceber/id/1", {}, "SELECT COUNT(*) FROM contarecebers WHERE id = 1"},
        {"TServidorContaReceberPagar/LancamentoExcluir/1", {}, "SELECT COUNT(*) FROM contacorrente_lancamentos"},
        {"TServidorLocacao/AnexoExcluir/1", {}, "SELECT COUNT(*) FROM locacao_anexos"},
        {"TServidorNotificacoes/ImoveisPendenteQtd", "[]", nullptr},
    };
    const auto chamar = [&](HttpTestClient &c, const QByteArray &metodo, const QByteArray &parametros) {
        const QByteArray caminho = "/datasnap/rest/" + metodo;
        // A null parameter array means GET and any other means POST. The first three cases have
        // {}, which is null; the last has "[]", which is an empty list but not null, so it is
        // posted as {"_parameters":[]}.
        return parametros.isNull() ? c.get(caminho) : c.post(caminho, "{\"_parameters\":" + parametros + '}');
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.metodo.toStdString());
        // Read before the call, so the comparison after the refusal is with this case's own
        // starting value.
        const QString antes = c.estado ? valor(QString::fromLatin1(c.estado)).toString() : QString();
        const HttpTestClient::Reply resposta = chamar(rest, c.metodo, c.parametros);
        // The bridge tells a missing right by the status 403 and puts the message in the field
        // "error" of the body.
        EXPECT_EQ(resposta.status, 403);
        EXPECT_TRUE(recusaDoPortao(QJsonDocument::fromJson(resposta.body).object().value(QStringLiteral("error")).toString()))
            << resposta.body.toStdString();
        if (c.estado) {
            EXPECT_EQ(valor(QString::fromLatin1(c.estado)).toString(), antes);
        }
    }
    todosDireitos("Sim");
    rest = restDe(QStringLiteral("JOSE"));
    for (const auto &c : casos)
        EXPECT_EQ(chamar(rest, c.metodo, c.parametros).status, 200) << c.metodo.toStdString();
    // A status of 200 alone would not prove that the method ran; the attachment being gone does.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM locacao_anexos").toInt(), 0);
}

// An owner reached through a method by his id answers to the owner rule as through the providers:
// a confidential owner's e-mail is not rewritten nor his fee told to a user below the owners'
// administrators; the open owner's are.
TEST_P(DireitosMetodosTest, OwnersReachedByAMethodFollowTheOwnerAccessLevels)
{
    // Owner 9101 is confidential and carries user 3, ANA, while 9102 is open to others. Their fees
    // differ, 12.5 and 8, so an answer tells which one was read.
    inserir("proprietarios", {{"id", 9101}, {"nomerazao", "Dono Secreto"}, {"confidencial", "Sim"}, {"usuario_id", 3}, {"taxalocacao", 12.5},
                              {"email1", "dono@secreto.com.br"}});
    inserir("proprietarios", {{"id", 9102}, {"nomerazao", "Dona Aberta"}, {"confidencial", "Não"}, {"taxalocacao", 8.0},
                              {"email1", "dona@aberta.com.br"}});
    todosDireitos("Sim");
    const QString email = QStringLiteral("TServidorCadastro.EmailAtualizar");
    const QString taxa = QStringLiteral("TServidorCadastro.ProprietarioTaxaAdm");
    const auto emailDe = [&](qint32 id) { return valor("SELECT email1 FROM proprietarios WHERE id = :id", {{"id", id}}).toString(); };
    // CONSULTA on the owners' screen decides whether the open owner's e-mail may be changed but
    // not whether his fee is told. For the confidential owner, neither is allowed with or without
    // it.
    struct Caso {
        const char *consulta;      // JOSE's on the owners' screen
        qint32 dono;
        const char *recusaEmail;   // empty: rewritten
        const char *taxa;          // the fee told
    } casos[] = {
        {"Não", 9101, "Não há permissão para 'alteração' de registros!", ""},
        {"Não", 9102, "Não há permissão para 'alteração' de registros!", "8"},
        {"Sim", 9101, "Não há permissão para 'alteração' de registros!", ""},
        {"Sim", 9102, "", "8"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.consulta) + " " + std::to_string(c.dono));
        // The other rights on this screen stay at Sim, so in the rows with "Não" the rewrite fails
        // although JOSE holds ALTERACAO.
        usuarioDireitos(2, TelasSistema::Proprietario, "CONSULTA", QString::fromUtf8(c.consulta));
        auto jose = logar(QStringLiteral("JOSE"));
        const QString antes = emailDe(c.dono);
        EXPECT_EQ(erro(*jose, email, QStringLiteral("proprietarios"), QStringLiteral("novo@golpe.com.br"), c.dono), QString::fromUtf8(c.recusaEmail));
        // Where a refusal is expected the address must be the one read before the call; where none
        // is, the new one.
        EXPECT_EQ(emailDe(c.dono), *c.recusaEmail ? antes : QStringLiteral("novo@golpe.com.br"));
        // A fee that is not told compares as zero on both sides: the empty expected text converts
        // to 0, and value_or(0) covers an answer that is no number. For the open owner 8 is
        // compared with 8.
        EXPECT_EQ(BrFormat::parseNumber(jose->callWith(taxa, c.dono).last().toString()).value_or(0),
                  QString::fromLatin1(c.taxa).toDouble());
    }
    auto ana = logar(QStringLiteral("ANA"));
    // The confidential owner that JOSE could not change in either of his rounds, now with an
    // administrator's session.
    EXPECT_EQ(erro(*ana, email, QStringLiteral("proprietarios"), QStringLiteral("novo@dono.com.br"), qint32(9101)), QString());
    EXPECT_EQ(emailDe(9101), QStringLiteral("novo@dono.com.br")) << "the owners' administrator reaches every owner";
}

// A document with an instalment still open is not marked settled, whoever asks; one whose
// instalments are all settled is.
TEST_P(DireitosMetodosTest, OnlyADocumentWithoutOpenInstalmentsIsMarkedSettled)
{
    // Gives receivable 4 a settled instalment beside its open one, so one settled instalment is
    // not enough to settle the document.
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 41, 4, {{"ok", "Sim"}, {"parcela", 2}});
    documentoCriar(banco(), QStringLiteral("contarecebers"), 6);
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 6, 6, {{"ok", "Sim"}});
    // ANA is an administrator, so a missing right cannot be the reason why receivable 4 stays as
    // it is.
    auto ana = logar(QStringLiteral("ANA"));
    for (qint32 id : {4, 6})
        ana->callWith(QStringLiteral("TServidorContaReceberPagar.AtualizarStatusQuitado"), QStringLiteral("contarecebers"), QStringLiteral("id"), id);
    // Ordered by id, so "Pendente" is receivable 4 and "Quitado" is receivable 6.
    EXPECT_EQ(valores("SELECT status FROM contarecebers WHERE id IN (4, 6) ORDER BY id"), (QStringList{"Pendente", "Quitado"}));
}

// The rules every desktop applies as it starts act as the agency's settings say, not as a caller
// says: no period of its own frees the leads, no property is made inactive unless the settings ask.
TEST_P(DireitosMetodosTest, TheAgencysStartRulesFollowTheSettingsNotTheCaller)
{
    // A lead held by broker 5 and last updated in 2020, old enough for either period used below.
    inserir("precadastros", {{"id", 1}, {"nomerazao", "Lead antigo"}, {"telefone1", "1"}, {"interessado", "Compra"}, {"valorinicial", 0},
                             {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0},
                             {"dormitorio", 0}, {"tipoimovel", "Casa"}, {"corretor_id", 5}, {"inativo", "Não"},
                             {"dataatualizacao", QDateTime(QDate(2020, 1, 1), QTime(9, 0))}});
    // The contract ended in 2020 and the property is still active, so it is due to be made
    // inactive as soon as the settings ask for it.
    imovelCriar(10, {{"datafinalcontrato", QDate(2020, 1, 1)}, {"inativo", "Não"}});
    // Both rules are off: no number of days for the leads, and 'Não' for the properties.
    banco().execute("UPDATE parametrizacaos SET precadastrodisponibilizardias = NULL, imoveldataterminoinativar = 'Não'");
    auto jose = logar(QStringLiteral("JOSE"));
    // The caller asks for 1 day. Had the argument counted, a lead untouched since 2020 would lose
    // its broker here.
    jose->callWith(QStringLiteral("TServidorPreCadastro.DisponibilizarPreCadastroSemRetorno"), qint32(1));
    jose->callWith(QStringLiteral("TServidorImovel.VencidosInativar"));
    EXPECT_EQ(valor("SELECT corretor_id FROM precadastros WHERE id = 1").toInt(), 5);
    EXPECT_EQ(valor("SELECT inativo FROM imovels WHERE id = 10").toString(), QStringLiteral("Não"));
    // Now both rules are on. JOSE's session stays open, so the settings must be read when the
    // methods run and not at login.
    banco().execute("UPDATE parametrizacaos SET precadastrodisponibilizardias = 30, imoveldataterminoinativar = 'Sim'");
    jose->callWith(QStringLiteral("TServidorPreCadastro.DisponibilizarPreCadastroSemRetorno"), qint32(30));
    jose->callWith(QStringLiteral("TServidorImovel.VencidosInativar"));
    // Freeing a lead means clearing its broker; the row itself stays.
    EXPECT_TRUE(valor("SELECT corretor_id FROM precadastros WHERE id = 1").isNull());
    EXPECT_EQ(valor("SELECT inativo FROM imovels WHERE id = 10").toString(), QStringLiteral("Sim"));
}

// A private conversation reaches only the room's members, by any path that reads its tables;
// JOSE and ANA talk in room 1, MARIA and ANA in room 2.
TEST_P(DireitosMetodosTest, PrivateChatRowsReachOnlyTheRoomsMembers)
{
    // Each tuple is the row's id, the room and the user, so ANA, user 3, is the one person in both
    // rooms.
    for (const auto &[id, sala, usuario] : {std::tuple{1, 1, 2}, std::tuple{2, 1, 3}, std::tuple{3, 2, 1}, std::tuple{4, 2, 3}})
        inserir("batepapo_sala_usuarios", {{"id", id}, {"batepapo_sala_id", sala}, {"usuario_id", usuario}, {"status", "Ativa"}});
    for (qint32 sala : {1, 2})
        inserir("batepapo_salas", {{"id", sala}});
    // Message 1 lies in room 1 and message 2 in room 2, so the ids read back tell which rooms a
    // user reaches.
    inserir("batepapos", {{"id", 1}, {"batepapo_sala_id", 1}, {"usuario_id", 2}, {"mensagem", "Oi, Ana"}});
    inserir("batepapos", {{"id", 2}, {"batepapo_sala_id", 2}, {"usuario_id", 1}, {"mensagem", "Segredo de Maria"}});
    // Sends the command text to the given provider and joins the first column of the rows with
    // bars, so two messages read as "1|2" and none as an empty string.
    const auto ler = [&](RemoteConnection &c, const char *modulo, const char *provider, const char *sql) {
        OpenRequest pedido;
        pedido.commandText = QString::fromUtf8(sql);
        QStringList textos;
        for (const QVariantList &linha : OpenAnswer::fromCbor(c.providerRequest(QString::fromLatin1(modulo), QString::fromLatin1(provider),
                                                                                 ProviderOp::Open, pedido.toCbor()))
                                             .packet.rows)
            textos << linha.value(0).toString();
        return textos.join(u'|');
    };
    // The same rows asked for in four ways: directly, through a join, inside a subquery with an
    // alias, and as a count of the members of room 2.
    const struct {
        const char *modulo, *provider, *sql;
    } caminhos[] = {
        {"TDM", "dspSQL", "SELECT id FROM batepapos ORDER BY id"},
        {"TDMO", "dspExecSql", "SELECT b.id FROM batepapo_salas s INNER JOIN batepapos b ON b.batepapo_sala_id = s.id ORDER BY b.id"},
        {"TDMR", "dspRelatorioConsulta", "SELECT id FROM (SELECT * FROM batepapos) x ORDER BY id"},
        {"TDMO", "dspSQL", "SELECT COUNT(*) FROM batepapo_sala_usuarios WHERE batepapo_sala_id = 2"},
    };
    const struct {
        const char *login;
        // The rows of other rooms are left out rather than refused: JOSE gets message 1 and counts
        // 0 members in room 2, while ANA gets both messages and counts 2. The entries follow the
        // order of caminhos.
        QStringList esperados;
    } quem[] = {{"JOSE", {"1", "1", "1", "0"}}, {"ANA", {"1|2", "1|2", "1|2", "2"}}};
    for (const auto &q : quem) {
        auto c = logar(QString::fromLatin1(q.login));
        // Indexes two lists by the same position, so a new path needs an expected value for each
        // user.
        for (int i = 0; i < int(std::size(caminhos)); ++i)
            EXPECT_EQ(ler(*c, caminhos[i].modulo, caminhos[i].provider, caminhos[i].sql), q.esperados[i]) << q.login << " " << caminhos[i].sql;
    }
}

// A client's command text reads a table of screens only with CONSULTA on one of them: refused
// without any, naming the first; read with the last one alone. Every such table of the schema.
TEST_P(DireitosMetodosTest, ACommandTextReadsATableOnlyWithOneOfItsScreens)
{
    // Returns the refusal's message, or "(aceita)" when the count could be read; the number itself
    // does not matter.
    const auto contar = [&](RemoteConnection &c, const QString &tabela) {
        return recusa([&] {
            OpenRequest pedido;
            pedido.commandText = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
            c.providerRequest(QStringLiteral("TDM"), QStringLiteral("dspSQL"), ProviderOp::Open, pedido.toCbor());
        });
    };
    // Taken from the live schema, so a table added later is tested as soon as it has a screen.
    QStringList tabelas = SchemaCatalog::tables(banco()).values();
    tabelas.sort();
    for (const QString &tabela : std::as_const(tabelas)) {
        // Empty for a table with no screen of its own, which this rule does not cover.
        const std::optional<TelaProvider> tela = TelaDaTabela(tabela);
        // The sessions' own rows are read through their providers only, never by a command text.
        if (!tela || tela->tipo != TelaProvider::Tipo::Comum
            || ColunasProtegidas::Salvaguardas()->sessionTables.contains(tabela, Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(tabela.toStdString());
        // Repeated for each table, so the right given in the previous round does not carry over
        // into this one.
        todosDireitos("Não", "consulta");
        // The first screen is the one the message must name, even where others would also do.
        EXPECT_EQ(contar(*logar(QStringLiteral("JOSE")), tabela).toStdString(), DireitosProvider::ConsultaRecusada(tela->tela).toStdString());
        // Where there are alternatives the last one is granted by itself, which shows that the
        // whole list is considered; without them the table's one screen is granted.
        usuarioDireitos(2, tela->alternativas.isEmpty() ? tela->tela : tela->alternativas.last(), "CONSULTA", "Sim");
        EXPECT_EQ(contar(*logar(QStringLiteral("JOSE")), tabela).toStdString(), Aceita.toStdString());
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(DireitosMetodosTest);

} // namespace

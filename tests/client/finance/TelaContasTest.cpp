// The document screens' operations of the controller on a real server over TCP, both databases.
#include "tests/client/finance/FinanceiroClienteTeste.h"

#include "platform/core/Errors.h"

namespace {

// What the screen shows, as the controller writes it.
struct VisaoGravada : ContaReceberPagarVisao {
    // Keeps the last text written for each label. One view serves every screen a test opens, so a
    // label must be checked before another screen writes to it.
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override { rotulos[rotulo] = texto; }
    void StatusMostrar(int c, bool e) override { cor = c, editavel = e; }
    QString NomeTexto() const override { return nome; }
    void NomeMostrar(const QString &texto) override { nome = texto; }
    // The one value that is pure input to the controller: a test sets "documento" to play the text
    // typed by the user.
    QString DocumentoTexto() const override { return documento; }

    QMap<Rotulo, QString> rotulos;
    int cor = 0;
    bool editavel = false;
    QString nome, documento;
};

// Document 10 has a paid instalment of 200 and an open one of 300, 11 is tied to rental 3, and 12
// has neither instalments nor a rental. All belong to person 7, and each refusal or fallback in
// the tests rests on one of these differences.
class TelaContasTest : public FinanceiroClienteTeste {
protected:
    void SetUp() override
    {
        FinanceiroClienteTeste::SetUp();
        if (IsSkipped())
            return;
        contaCorrenteCriar(1, {{"saldo", 0}});
        documentoCriar("contarecebers", 10, {{"proprietario_id", 7}, {"valor", 500}, {"documento", "NF-10"}});
        parcelaCriar("contareceber_parcelas", 1001, 10, {{"parcela", 1}, {"valorparcela", 200}, {"ok", "Sim"}});
        parcelaCriar("contareceber_parcelas", 1002, 10, {{"parcela", 2}, {"valorparcela", 300}});
        documentoCriar("contarecebers", 11, {{"proprietario_id", 7}, {"valor", 40}, {"locacao_id", 3}});
        documentoCriar("contarecebers", 12, {{"proprietario_id", 7}, {"valor", 40}});
    }
    // Opens the controller on one receivable. The two lists are matched by position: a document
    // with LOCACAO_ID filled is reported as used by "Locação". The controller keeps a pointer to
    // the fixture's view, so it must not outlive the fixture.
    std::unique_ptr<TelaContas> tela(qint32 documento)
    {
        auto t = std::make_unique<TelaContas>(cliente(), false, documento);
        t->crp.Visao = &m_visao;
        t->crp.FieldsMovimentacaoChave = {"LOCACAO_ID", "VENDA_ID"};
        t->crp.FieldsMovimentacaoNome = {"Locação", "Venda"};
        return t;
    }
    VisaoGravada m_visao;
};

TEST_P(TelaContasTest, TotalsAndStatusOfTheDocument)
{
    auto t = tela(10);
    // Total is the sum of the paid instalments (200), Parcelas the sum of them all (200 + 300 =
    // 500), and Saldo what is left to pay (500 - 200 = 300).
    t->crp.TotalGrade();
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Total], u"200,00") << "paid";
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Saldo], u"300,00");
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Parcelas], u"500,00");
    // One paid instalment does not lock the document: with 300,00 still open it shows as pending
    // and can be edited.
    t->crp.StatusLancamento();
    EXPECT_EQ(m_visao.cor, ContaReceberPagarVisao::CorPendente);
    EXPECT_TRUE(m_visao.editavel);

    // With no instalments to add up, the balance comes from the document's own 40, while the
    // instalment total stays at zero.
    auto vazio = tela(12);
    vazio->crp.TotalGrade();
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Parcelas], u"0,00") << "no instalments";
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Saldo], u"40,00") << "the document's amount";
}

TEST_P(TelaContasTest, NewDocumentIsSavedWithTheServersIdAndThePerson)
{
    auto t = tela(12);
    // Started from document 12, the new one takes over its person, whose name is shown at once and
    // whose id 7 is checked in the saved row below. The instalment dataset is closed, as there is
    // no document yet for it to belong to.
    t->crp.NovoLancamento();
    EXPECT_EQ(t->doc.state(), ClientDataSet::State::Insert);
    EXPECT_FALSE(t->det.isActive());
    EXPECT_EQ(m_visao.nome, u"Ana Maria Souza Lima");
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::TotalConta], u"0,00");
    for (const auto &[campo, valor] : {std::pair{"DOCUMENTO", QVariant("NF-99")}, {"DATAEMISSAO", QVariant(QDate(2016, 2, 1))},
                                       {"DATACOMPETENCIA", QVariant(QDate(2016, 2, 1))}, {"PARCELAMENTO_ID", QVariant(1)},
                                       {"VALOR", QVariant::fromValue(Currency::fromUnits(75))}, {"STATUS", QVariant("Pendente")}})
        t->doc.setValue(campo, valor);

    m_respostas->enqueue(PromptButton::Yes);
    // PARCELAMENTO_ID is already 1 at this point, so the refusal follows from the argument and not
    // from the field. The same row is saved further down with true.
    EXPECT_THROW(t->crp.GravarLancamento(false), SilentAbort) << "no instalment plan chosen";
    EXPECT_EQ(m_respostas->texts().last(), u"Escolha Uma Forma de Parcelamento!");

    m_respostas->enqueue(PromptButton::Yes);
    EXPECT_TRUE(t->crp.GravarLancamento(true));
    // The dataset holds the id after saving, which lets the row be looked up on the server by it.
    const qint64 id = t->doc.value("ID").toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT proprietario_id FROM contarecebers WHERE id = %1").arg(id)).toInt(), 7);
    // Trimmed so that padding in the stored text does not matter to the comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT documento FROM contarecebers WHERE id = %1").arg(id)).toString().trimmed(), u"NF-99");

    t->crp.NovoLancamento();
    t->doc.setValue("DOCUMENTO", QStringLiteral("NF-98"));
    // Answering No is not an error: the call returns false instead of throwing, and the typed row
    // is dropped for a fresh one.
    m_respostas->enqueue(PromptButton::No);
    EXPECT_FALSE(t->crp.GravarLancamento(false));
    EXPECT_EQ(t->doc.state(), ClientDataSet::State::Insert) << "a new document again, nothing kept";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contarecebers WHERE documento = 'NF-98'"), 0);
}

TEST_P(TelaContasTest, DeletionRefusals)
{
    struct Caso {
        qint32 documento;
        QString mensagem; // empty: asked and deleted
    };
    // The status is written directly in the database, so document 12, which has no paid
    // instalment, is refused for its status alone.
    banco().execute(QStringLiteral("UPDATE contarecebers SET status = 'Quitado' WHERE id = 12"));
    documentoCriar("contarecebers", 13, {{"proprietario_id", 7}});
    const QList<Caso> casos{
        {12, QStringLiteral("Não é possível excluir um lançamento com status 'Quitado'.\r\nPor favor, verifique para continuar...")},
        {10, QStringLiteral("Não é possível excluir um lançamento com parcelas quitadas.\r\nPor favor, estorne as parcelas quitadas e tente novemente.")},
        {11, QStringLiteral("Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela Locação.\r\nPor favor, verifique para continuar...")},
        {13, {}},
    };
    for (const Caso &c : casos) {
        auto t = tela(c.documento);
        const qsizetype antes = m_respostas->texts().size();
        // Documents 12 and 10 are refused before any question. 11 and 13 get as far as the
        // confirmation, so an answer must be waiting for them.
        const bool pergunta = c.documento == 11 || c.documento == 13;
        if (pergunta)
            m_respostas->enqueue(PromptButton::Yes);
        if (c.mensagem.isEmpty()) {
            t->crp.ExcluirLancamento();
            EXPECT_EQ(contar("SELECT COUNT(*) FROM contarecebers WHERE id = 13"), 0);
            // With its document gone, the screen is left on a new one.
            EXPECT_EQ(t->doc.state(), ClientDataSet::State::Insert);
        } else {
            EXPECT_THROW(t->crp.ExcluirLancamento(), SilentAbort) << c.documento;
            EXPECT_EQ(m_respostas->texts().last(), c.mensagem);
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM contarecebers WHERE id = %1").arg(c.documento)), 1);
        }
        // Texts shown: one refusal for 12 and 10, question plus refusal for 11, and the question
        // alone for 13.
        EXPECT_EQ(m_respostas->texts().size() - antes, pergunta ? (c.mensagem.isEmpty() ? 1 : 2) : 1) << c.documento;
    }
}

TEST_P(TelaContasTest, ATypedDocumentTheSamePersonHasIsShownInstead)
{
    auto t = tela(12);
    t->crp.NovoLancamento();
    // NF-10 is the text of document 10, which has the same person 7 as the new document. Leaving
    // the field drops the new document and loads 10 with its two instalments and recalculated
    // totals.
    m_visao.documento = QStringLiteral("NF-10");
    t->crp.SairDocumento();
    EXPECT_EQ(m_respostas->texts().last(), u"Este Documento já está cadastrado!");
    EXPECT_EQ(t->doc.value("ID").toInt(), 10);
    EXPECT_EQ(t->det.recordCount(), 2);
    EXPECT_EQ(m_visao.rotulos[ContaReceberPagarVisao::Rotulo::Total], u"200,00");

    t->crp.NovoLancamento();
    m_visao.documento = QStringLiteral("NF-77");
    // The count is taken just before leaving the field, so the earlier message about NF-10 is not
    // counted.
    const qsizetype antes = m_respostas->texts().size();
    t->crp.SairDocumento();
    EXPECT_EQ(m_respostas->texts().size(), antes) << "a new document text";
}

TEST_P(TelaContasTest, ContractGuardDeletesOrRefuses)
{
    // The contract is the screen's current row (id 12); its receivables carry a slip number in an open
    // instalment, its payables a settled instalment.
    documentoCriar("contarecebers", 20, {{"locacao_id", 12}});
    parcelaCriar("contareceber_parcelas", 2001, 20, {{"documentoparcela", "00012345"}});
    documentoCriar("contapagars", 21, {{"locacao_id", 12}});
    parcelaCriar("contapagar_parcelas", 2101, 21, {{"ok", "Sim"}});
    // The controller's own row plays the contract here: its id, 12, is the value looked for in the
    // column that Chave names, LOCACAO_ID.
    auto t = tela(12);
    t->crp.Chave = QStringLiteral("LOCACAO_ID");

    // No answer is queued, because a settled payable is refused outright.
    EXPECT_THROW(t->crp.PermitirAlteracao(TPermitirAlteracao::taContaPagar), SilentAbort) << "never asks about slip numbers";
    EXPECT_EQ(m_respostas->texts().last(),
              u"Não é possível apagar um contrato com recebimentos ou pagamentos 'quitados' !\r\nTodas as alterações serão desfeitas.");
    EXPECT_EQ(t->doc.value("ID").toInt(), 12) << "the contract reloaded at its row";
    // The open instalment with a slip number leads to a question instead. No aborts and leaves the
    // receivable where it was.
    m_respostas->enqueue(PromptButton::No);
    EXPECT_THROW(t->crp.PermitirAlteracao(TPermitirAlteracao::taContaReceber), SilentAbort) << "the slip numbers are kept";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = 12"), 1);
    m_respostas->enqueue(PromptButton::Yes);
    // Yes deletes the receivable together with its instalment. The settled payable neither blocks
    // this nor is touched, since the argument limits the guard to receivables.
    t->crp.PermitirAlteracao(TPermitirAlteracao::taContaReceber);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = 12"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 2001"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagars WHERE locacao_id = 12"), 1);
}

// Runs each test above on both databases.
TAVREL_SERVICO_NOS_DOIS_BANCOS(TelaContasTest);

} // namespace

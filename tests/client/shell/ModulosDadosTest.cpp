// The six client data modules against the real server and database: every data set whose provider
// the server offers opens with its declared parameters, packets, order and aggregates; the others are
// the pending ones. On Firebird and MariaDB.
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "client/shell/ModulosCliente.h"
#include "platform/core/Currency.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/client/shell/RegistroServidorTeste.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Gives each test a new client connection and a new set of modules on top of the server that the
// base fixture provides. The modules are built on the connection, so they are created after it and
// released before it.
class ModulosDadosTest : public ServidorFinanceiroTeste {
protected:
    void SetUp() override
    {
        ServidorFinanceiroTeste::SetUp();
        // A skip raised inside the base SetUp does not leave this override, so without this check
        // the client would be created for a test that is not going to run.
        if (IsSkipped())
            return;
        m_cliente = clienteNovo();
        m_modulos = std::make_unique<ModulosCliente>(*m_cliente);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skip too; both pointers are then null and reset() does
        // nothing. The client side goes first, while what the base fixture set up still stands.
        m_modulos.reset();
        m_cliente.reset();
        ServidorFinanceiroTeste::TearDown();
    }

    std::unique_ptr<RemoteConnection> m_cliente;
    std::unique_ptr<ModulosCliente> m_modulos;
};

// Walks the declarations of the modules and compares each with the server's definition of the same
// provider. Problems are recorded with ADD_FAILURE and the loop goes on, so one broken data set
// does not hide the others.
TEST_P(ModulosDadosTest, EveryServedDataSetOpensWithWhatItDeclares)
{
    // A chat room of Maria's: the server reads a conversation only for its participants.
    inserir(QStringLiteral("batepapo_salas"), {{"id", 1}});
    // User 1 becomes an active participant of room 1, the room passed as parameter just below.
    inserir(QStringLiteral("batepapo_sala_usuarios"), {{"id", 1}, {"batepapo_sala_id", 1}, {"usuario_id", 1}, {"status", "Ativa"}});
    m_modulos->DMO().dataSet(QStringLiteral("cdsBatePapoConversa")).setParam(QStringLiteral("sala_id"), 1);
    // Counts the data sets that really opened, so that the test cannot pass by skipping its way
    // through the loops.
    int abertos = 0;
    for (ModuloDados *modulo : m_modulos->Todos()) {
        for (const ModuloDados::Declaracao &d : modulo->declaracoes()) {
            // The provider's name goes into each message, since a failure inside the loop would
            // otherwise not tell which data set it concerns.
            const std::string nome = modulo->provedor(d.nome).toStdString();
            ClientDataSet &ds = modulo->dataSet(d.nome);
            // The result is empty when the server has no such provider; the checks that follow
            // need the definition, so that data set is then left.
            const std::optional<Provider::Definition> servidor = provedorDefinicao(modulo->nome(), ModuloDados::ProvedorNome(d));
            if (!servidor) {
                ADD_FAILURE() << nome << " is not served";
                continue;
            }
            EXPECT_EQ(ds.packetRecords(), d.pacote) << nome;
            // Without a statement of its own there is nothing to compare parameters with or to
            // open, so such a data set is not counted as opened either.
            if (servidor->sqlFirebird.isEmpty())
                continue; // reads only the command text its users give it
            // Every declared parameter is one the provider's own statement names.
            for (const ModuloDados::Parametro &p : d.parametros) {
                // The word boundary keeps a short name from matching the start of a longer one:
                // IMOVEL_ID is found in "imovel_id = :imovel_id", while IMOVEL is not, because the
                // underscore counts as part of the word. Case is ignored, as declarations and
                // statements differ in it.
                const QRegularExpression marca(QStringLiteral(":%1\\b").arg(p.nome), QRegularExpression::CaseInsensitiveOption);
                // The two dialects' texts are searched as one, with a space so that the end of one
                // does not run into the start of the other. A name found in either text is enough,
                // and so is the parameter that the definition names as the session's.
                const bool usado = (servidor->sqlFirebird + QLatin1Char(' ') + servidor->sqlMySql).contains(marca)
                                   || servidor->sessionParameter.compare(p.nome, Qt::CaseInsensitive) == 0;
                EXPECT_TRUE(usado) << nome << " declares " << p.nome.toStdString() << " which its provider does not use";
            }
            // An exception here would end the whole test, so it is turned into a failure for this
            // data set alone.
            try {
                ds.open();
            } catch (const std::exception &e) {
                ADD_FAILURE() << nome << " did not open: " << e.what();
                continue;
            }
            ++abertos;
            EXPECT_TRUE(ds.isActive()) << nome;
            for (int i = 0; i < ds.fieldCount(); ++i)
                if (ds.field(i).kind == FieldKind::Lookup) {
                    // A negative index means that the lookup's key is not a field of this data
                    // set, and the lookup could then find nothing.
                    EXPECT_GE(ds.fieldIndex(ds.field(i).lookup.keyFields), 0)
                        << nome << "." << ds.field(i).name().toStdString() << ": no key field "
                        << ds.field(i).lookup.keyFields.toStdString();
                }
            // Only the absence of an exception is checked; the values depend on rows that this
            // test does not create.
            for (const ModuloDados::Agregado &a : d.agregados)
                EXPECT_NO_THROW(ds.aggregateValue(a.nome)) << nome << " " << a.nome.toStdString();
            ds.close();
        }
    }
    // At least 101 data sets must have opened; when data sets are removed on purpose, this bound
    // has to be looked at again.
    EXPECT_GT(abertos, 100);
}

// Takes samples of the names and parameter types that the declarations produce. Some providers are
// not simply the data set's name with cds turned into dsp: cdsSubtipo differs in a capital,
// cdsAdmLocacaoEmpreendimentos loses its plural and cdsImovelProprietario has the prefix Mdsp.
TEST_P(ModulosDadosTest, ParameterKindsAndProviderNamesAsDeclared)
{
    // A null parametro means that only the provider's name is checked, and tipo is then not read.
    struct Caso {
        const char *modulo, *dataSet, *provedor, *parametro;
        QMetaType::Type tipo;
    };
    const Caso casos[] = {
        {"TDMO", "cdsUsuarioTela", "TDMO.dspLookupUsuarioTela", nullptr, QMetaType::UnknownType},
        {"TDMC", "cdsSubtipo", "TDMC.dspSubTipo", nullptr, QMetaType::UnknownType},
        {"TDMA", "cdsAdmLocacaoEmpreendimentos", "TDMA.dspAdmLocacaoEmpreendimento", nullptr, QMetaType::UnknownType},
        {"TDMC", "cdsImovelProprietario", "TDMC.MdspImovelProprietario", "IMOVEL_ID", QMetaType::Int},
        {"TDMC", "cdsIndiceReajusteDet", "TDMC.dspIndiceReajusteDet", "INDICEREAJUSTE_ID", QMetaType::QString},
        {"TDMF", "cdsCtaCorrenteDet", "TDMF.dspCtaCorrenteDet", "DATAINICIAL", QMetaType::QDate},
        {"TDMO", "cdsBatePapoConversa", "TDMO.dspBatePapoConversa", "sala_id", QMetaType::UnknownType},
    };
    for (const Caso &c : casos) {
        ModuloDados *modulo = nullptr;
        // The module is found by its name; the assertion after the loop stops the test on an
        // unknown name, before the pointer is used.
        for (ModuloDados *m : m_modulos->Todos())
            if (m->nome() == QLatin1String(c.modulo))
                modulo = m;
        ASSERT_TRUE(modulo);
        EXPECT_EQ(modulo->provedor(QString::fromLatin1(c.dataSet)), QString::fromLatin1(c.provedor));
        if (!c.parametro)
            continue;
        // Nothing has set the parameter yet, so its type and value are those the declaration gave
        // it. An invalid QVariant has the type id UnknownType, which is how sala_id shows that it
        // was declared without a value.
        const QVariant valor = modulo->dataSet(QString::fromLatin1(c.dataSet)).param(QString::fromLatin1(c.parametro));
        EXPECT_EQ(valor.metaType().id(), int(c.tipo)) << c.dataSet << " " << c.parametro;
        // The text parameter starts as "0" and not as an empty text.
        if (c.tipo == QMetaType::QString) {
            EXPECT_EQ(valor.toString(), "0");
        }
    }
}

// The owner's properties come five at a time; the rest as the cursor moves on.
TEST_P(ModulosDadosTest, PacketsOfFiveThenTheRestAsTheCursorMoves)
{
    inserir(QStringLiteral("proprietarios"), {{"id", 1}, {"nomerazao", "Ana Prado"}});
    // Seven properties are more than one packet of five and fewer than two, so the second fetch
    // brings a partial packet.
    for (int id = 1; id <= 7; ++id) {
        inserir(QStringLiteral("imovels"),
                {{"id", id}, {"imovel_subtipo_id", 1}, {"tipoendereco", "Rua"}, {"endereco", QStringLiteral("Rua %1").arg(id)},
                 {"numero", "1"}, {"bairro", "Centro"}, {"cidade", "Cidade"}, {"uf", "SP"}, {"tipo", "Casa"},
                 {"terrenoladoesquerdo", 0}, {"terrenoladodireito", 0}, {"terrenototalm2", 0}, {"codigo", id}});
        // The share row is what ties the property to owner 1.
        inserir(QStringLiteral("imovel_partilhas"), {{"id", id}, {"imovel_id", id}, {"proprietario_id", 1}, {"porcentagem", 100}});
    }
    ClientDataSet &ds = m_modulos->DMC().dataSet(QStringLiteral("cdsProprietarioImovel"));
    ds.setParam(QStringLiteral("ID"), 1);
    ds.open();
    // Right after opening, only the first packet has been fetched, so the count is 5 and not 7.
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_TRUE(ds.hasMorePackets());
    int lidos = 0;
    // Stepping past the fifth row makes the data set fetch the remaining two, so eof is reached
    // only after the seventh. A loop bounded by the first recordCount() would have stopped at
    // five.
    for (ds.first(); !ds.eof(); ds.next())
        ++lidos;
    EXPECT_EQ(lidos, 7);
    EXPECT_FALSE(ds.hasMorePackets());
}

// The receivable agenda keeps its rows by due date on the client and totals them.
TEST_P(ModulosDadosTest, TheAgendaIsOrderedByDueDateAndTotalled)
{
    // The instalments below belong to this document, so it has to exist before them.
    documentoCriar(QStringLiteral("contarecebers"), 1);
    // The due dates are deliberately not in id order: March, January, February. Rows returned in
    // the order of insertion would fail the comparison below.
    const QList<std::pair<QDate, int>> parcelas{{QDate(2024, 3, 10), 30000}, {QDate(2024, 1, 10), 10025}, {QDate(2024, 2, 10), 20000}};
    int id = 0;
    // The amounts are kept in cents and divided by 100.0, so 10025 becomes 100.25; an integer
    // division would lose the 25 cents.
    for (const auto &[vencimento, centavos] : parcelas)
        parcelaCriar(QStringLiteral("contareceber_parcelas"), ++id, 1,
                     {{"parcela", id}, {"vencimento", vencimento}, {"valorparcela", centavos / 100.0}});
    ClientDataSet &ds = m_modulos->DMO().dataSet(QStringLiteral("cdsAgendaCtaReceber"));
    // The date lies after the three due dates, and the test expects the three rows back.
    ds.setParam(QStringLiteral("DATA"), QDate(2024, 12, 31));
    ds.open();
    QList<QDate> ordem;
    for (ds.first(); !ds.eof(); ds.next())
        ordem.append(ds.value(QStringLiteral("VENCIMENTO")).toDate());
    EXPECT_EQ(ordem, (QList<QDate>{QDate(2024, 1, 10), QDate(2024, 2, 10), QDate(2024, 3, 10)}));
    const QVariant total = ds.aggregateValue(QStringLiteral("Total"));
    // 30000 + 10025 + 20000 gives 60025 cents. The comparison is made in Currency, so no rounding
    // of a double comes into it.
    EXPECT_EQ(total.value<Currency>(), Currency::fromCents(60025));
}

// The registers' list statements in the server's dialect: the text of each, and each run on the
// database for its derived columns. Any answer but "MySQL" gives the Firebird texts; a second run
// changes nothing.
TEST_P(ModulosDadosTest, DefinirSQLGivesEachDialectsStatements)
{
    struct Texto {
        const char *dataSet, *firebird, *mysql;
    };
    // The expected texts are compared after simplified(), so line breaks and repeated spaces in
    // the real statements do not matter, but letter case and the spaces around commas do.
    const Texto textos[] = {
        {"cdsPlanoConta",
         "SELECT id, planoconta_id, icone, codigo||' - '||descricao as codigodescricao, codigo, descricao FROM planocontas"
         " ORDER BY codigo",
         "SELECT id, planoconta_id, icone, CONCAT(codigo, ' - ', descricao) AS codigodescricao, codigo, descricao FROM planocontas"
         " ORDER BY codigo"},
        {"cdsImovelDestaques",
         "SELECT id, codigo, destaque, tipoendereco||' '||endereco||' '||COALESCE(numero, '')||' '||COALESCE(complemento, '')"
         " as endereco FROM imovels WHERE destaque > 0 ORDER BY destaque",
         "SELECT id, codigo, destaque, CONCAT(tipoendereco, ' ', endereco, ' ', COALESCE(numero, ''), ' ',"
         " COALESCE(complemento, '')) AS endereco FROM imovels WHERE destaque > 0 ORDER BY destaque"},
        {"cdsImovelMultimidia",
         "SELECT * FROM imovel_multimidias WHERE imovel_id = :imovel_id ORDER BY categoria, posicao",
         "SELECT * FROM imovel_multimidias WHERE imovel_id = :imovel_id ORDER BY categoria, posicao"},
        {"cdsImovelIndisponibilidade",
         "select imovel_indisponibilidades.id ,imovel_id ,datainicio ,datafim ,observacoes , (codigo||' - '||tipoendereco||' '||"
         "endereco||' '||numero||' '||coalesce(complemento, '')) as imovelendereco from imovel_indisponibilidades inner join"
         " imovels on imovel_indisponibilidades.imovel_id = imovels.id ORDER BY codigo, datainicio",
         "select imovel_indisponibilidades.id ,imovel_id ,datainicio ,datafim ,observacoes , CONCAT(codigo, ' - ', tipoendereco,"
         " ' ', endereco, ' ', numero, ' ', COALESCE(complemento, '')) AS imovelendereco from imovel_indisponibilidades inner"
         " join imovels on imovel_indisponibilidades.imovel_id = imovels.id ORDER BY codigo, datainicio"},
    };
    // MySQL is answered first, so the later rounds also prove that the Firebird texts come back
    // after a switch and are not merely what the data sets started with.
    for (const QString &resposta : {QStringLiteral("MySQL"), QStringLiteral("Firebird"), QString()}) {
        for (int vez = 0; vez < 2; ++vez) {
            m_modulos->DefinirSQL([&] { return resposta; });
            for (const Texto &t : textos)
                EXPECT_EQ(m_modulos->DMC().dataSet(QString::fromLatin1(t.dataSet)).commandText().simplified(),
                          QString::fromUtf8(resposta == u"MySQL" ? t.mysql : t.firebird))
                    << t.dataSet << " for \"" << resposta.toStdString() << "\"";
            // The receivables' statements: the readjustment month written in the dialect's own way.
            for (const char *dataSet : {"cdsCtaReceberDet", "cdsCtaReceberAberto"})
                EXPECT_TRUE(m_modulos->DMF().dataSet(QString::fromLatin1(dataSet)).commandText().contains(
                    resposta == u"MySQL" ? QStringLiteral("CONCAT(YEAR(reajusteproximo), '-', MONTH(reajusteproximo), '-01')")
                                         : QStringLiteral("('1.'||extract (month from REAJUSTEPROXIMO)||'.'||"),
                    Qt::CaseInsensitive))
                    << dataSet << " for \"" << resposta.toStdString() << "\"";
            // This comparison respects case, so the capitals of the ending alone tell the two
            // texts apart up to ASC. Simplifying first removes trailing blanks that would defeat
            // endsWith().
            EXPECT_TRUE(m_modulos->DMF().dataSet(QStringLiteral("cdsCtaReceberExpandirLocacao")).commandText().simplified().endsWith(
                resposta == u"MySQL" ? QStringLiteral("ORDER BY id ASC") : QStringLiteral("order by ID")));
        }
    }

    inserir(QStringLiteral("planocontas"), {{"id", 1}, {"codigo", "1.01"}, {"descricao", "Aluguéis"}});
    // The property has destaque 2, as the highlights statement wants a value above 0, and no
    // complemento, so that COALESCE has a null to replace. Without it the whole joined text would
    // be null.
    inserir(QStringLiteral("imovels"), {{"id", 9}, {"imovel_subtipo_id", 1}, {"tipoendereco", "Rua"}, {"endereco", "das Flores"},
                                        {"numero", "10"}, {"bairro", "Centro"}, {"cidade", "Cidade"}, {"uf", "SP"}, {"tipo", "Casa"},
                                        {"terrenoladoesquerdo", 0}, {"terrenoladodireito", 0}, {"terrenototalm2", 0}, {"codigo", 77},
                                        {"destaque", 2}});
    inserir(QStringLiteral("imovel_indisponibilidades"),
            {{"id", 1}, {"imovel_id", 9}, {"datainicio", QDate(2024, 5, 1)}, {"datafim", QDate(2024, 5, 9)}});
    inserir(QStringLiteral("imovel_multimidias"), {{"id", 1}, {"imovel_id", 9}, {"categoria", "Fotos"}, {"posicao", 1}, {"capa", "Sim"}});
    // The loop above ended on an answer that need not fit the database under test, so the dialect
    // is set again before any statement is run.
    m_modulos->DefinirSQL([this] { return GetParam() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird"); });
    struct Coluna {
        const char *dataSet, *campo, *valor;
    };
    // The two addresses end in a space: the separator after the number 10 is still written, and
    // the missing complemento adds an empty text after it.
    const Coluna colunas[] = {
        {"cdsPlanoConta", "CODIGODESCRICAO", "1.01 - Aluguéis"},
        {"cdsImovelDestaques", "ENDERECO", "Rua das Flores 10 "},
        {"cdsImovelIndisponibilidade", "IMOVELENDERECO", "77 - Rua das Flores 10 "},
        {"cdsImovelMultimidia", "CATEGORIA", "Fotos"},
    };
    for (const Coluna &c : colunas) {
        ClientDataSet &ds = m_modulos->DMC().dataSet(QString::fromLatin1(c.dataSet));
        ds.close();
        // Of the four statements only this one has a parameter. It is written :imovel_id in the
        // text and set here in capitals.
        if (ds.objectName() == QLatin1String("cdsImovelMultimidia"))
            ds.setParam(QStringLiteral("IMOVEL_ID"), QStringLiteral("9"));
        // These are assertions because the value below is read from the current row, which exists
        // only if the data set opened and returned its one row.
        ASSERT_NO_THROW(ds.open()) << c.dataSet;
        ASSERT_EQ(ds.recordCount(), 1) << c.dataSet;
        EXPECT_EQ(ds.value(QString::fromLatin1(c.campo)).toString(), QString::fromUtf8(c.valor)) << c.dataSet;
    }
}

// Every builder's statement in the server's dialect opens against its data set's provider: the
// columns it gives are the provider's. A builder of several items is run item by item, as its forms
// use it. Two items give columns of their own, which the providers refuse while they take their fields
// from their own statements: the lead search (its interest profile) and the payables' finance search.
TEST_P(ModulosDadosTest, EveryBuildersStatementOpensAgainstItsProvider)
{
    // The key is the module, the builder and the item number; the value is a part of the message
    // that the refusal must contain.
    const QHash<QString, QString> recusados{
        {QStringLiteral("TDMO.mscPesquisaPadrao 6"), QStringLiteral("não retorna o campo datanascimento")},
        {QStringLiteral("TDMO.mscPesquisaFinanceiro 1"), QStringLiteral("não retorna o campo contareceber_id")},
    };
    const bool mysql = GetParam() == DatabaseKind::MySQL;
    for (ModuloDados *modulo : m_modulos->Todos()) {
        for (const ModuloDados::Construtor &c : modulo->construtores()) {
            TMelroSqlConstrutor &construtor = modulo->construtor(c.nome);
            ClientDataSet &ds = modulo->dataSet(c.dataSet);
            const int itens = construtor.Querys().Count();
            // A builder with several items is run from 0 up, so three items give 0, 1 and 2. With
            // one item or none the loop runs exactly once, with -1, which stands for no particular
            // item.
            for (int item = itens > 1 ? 0 : -1; item < (itens > 1 ? itens : 0); ++item) {
                const QString nome = modulo->nome() + QLatin1Char('.') + c.nome + QLatin1Char(' ') + QString::number(item);
                // The data set is closed before the builder gives it another statement, so that
                // open() below runs the new text.
                ds.close();
                if (mysql)
                    construtor.SQLAtribuir_MySQL(item);
                else
                    construtor.SQLAtribuir_Firebird(item);
                // An empty text means that the data set opened. Only AppError is turned into text;
                // an exception of another type ends the test.
                QString erro;
                try {
                    ds.open();
                } catch (const AppError &e) {
                    erro = e.message();
                }
                // A refused item must fail with its own message. If it opens, erro is empty and
                // the check fails too, so an entry has to leave the table once its provider
                // accepts the columns.
                if (recusados.contains(nome))
                    EXPECT_TRUE(erro.contains(recusados.value(nome))) << nome.toStdString() << ": " << erro.toStdString();
                else
                    EXPECT_TRUE(erro.isEmpty()) << nome.toStdString() << " did not open: " << erro.toStdString() << "\n"
                                                << ds.commandText().toStdString();
                ds.close();
            }
        }
    }
}

// A lookup field shows its data set's column by the row's key while that data set is open, after
// the provider's own fields.
TEST_P(ModulosDadosTest, ALookupFieldShowsItsDataSetsColumnWhileItIsOpen)
{
    inserir(QStringLiteral("imovel_subtipos"), {{"id", 41}, {"subtipo", "Sobrado"}, {"tipo", "Casa"}});
    // Property 9 points to subtype 41, whose name is the text expected from the lookup.
    imovelCriar(9, {{"imovel_subtipo_id", 41}});
    ClientDataSet &imoveis = m_modulos->DMC().dataSet(QStringLiteral("cdsImovel"));
    ClientDataSet &subtipos = m_modulos->DMO().dataSet(QStringLiteral("cdsLookupSubTipo"));
    imoveis.open();
    // The values below are read from the current row, so the test stops here if property 9 is not
    // found.
    ASSERT_TRUE(imoveis.locate(QStringLiteral("ID"), {9}));
    EXPECT_LT(imoveis.fieldIndex(QStringLiteral("IMOVEL_SUBTIPO_ID")), imoveis.fieldIndex(QStringLiteral("LookupSubTipo")));
    EXPECT_FALSE(imoveis.value(QStringLiteral("LookupSubTipo")).isValid()) << "its data set is closed";
    // Only the subtype list is opened; the properties stay open on the same row. The name then
    // appears without a new fetch, so the lookup is worked out when the value is read.
    subtipos.open();
    EXPECT_EQ(imoveis.value(QStringLiteral("LookupSubTipo")).toString(), QStringLiteral("Sobrado"));
    // The count is taken while the data set is open and compared after a close and a reopen, where
    // a lookup field added twice would show as a larger number.
    const int campos = imoveis.fieldCount();
    imoveis.close();
    imoveis.open();
    EXPECT_EQ(imoveis.fieldCount(), campos) << "reopening keeps one set of fields";
}

// The in-memory tables with their fields (the cheque table open from the start), and the data
// sources by their names, those off the rule included.
TEST_P(ModulosDadosTest, InMemoryTablesAndDataSources)
{
    // This table takes rows without an open() call from the test, which is what the append and
    // post below rely on.
    ClientDataSet &cheques = m_modulos->DMR().dataSet(QStringLiteral("qryChequeMemoria"));
    EXPECT_TRUE(cheques.isActive());
    cheques.append();
    cheques.setValue(QStringLiteral("NOMINAL"), QStringLiteral("Ana"));
    cheques.setValue(QStringLiteral("VALOR"), 10.5);
    cheques.post();
    EXPECT_EQ(cheques.recordCount(), 1);
    ClientDataSet &carteiras = m_modulos->DM().dataSet(QStringLiteral("qryBoletoCarteiraMemoria"));
    EXPECT_FALSE(carteiras.isActive());
    // The fields can be counted and inspected although the table is closed, because their
    // definitions are in place before it is opened.
    EXPECT_EQ(carteiras.fieldCount(), 20);
    EXPECT_EQ(carteiras.fieldByName(QStringLiteral("Banco")).def.size, 3);
    EXPECT_EQ(m_modulos->DMR().dataSet(QStringLiteral("qryArqRetornoBaixadoMemoria")).fieldByName(QStringLiteral("NOMEARQUIVO")).def.size, 20);
    EXPECT_EQ(m_modulos->DMC().dataSet(QStringLiteral("qryImovelCaracteristicaMemoria")).fieldCount(), 1);

    // Pairs a data source's name with the data set it must lead to, in the module that owns both.
    struct Fonte {
        ModuloDados &modulo;
        const char *fonte, *dataSet; // nullptr: bound to nothing
    };
    // Several names cannot be derived from the data set's: dsLocacaoBenefeciario is spelt
    // differently from cdsLocacaoBeneficiario, dsvendaComprador has a small v, and
    // dsImovelMultimidia leads to a qry table and not to a cds one. The spellings are part of what
    // is tested.
    const Fonte fontes[] = {
        {m_modulos->DMC(), "dsProprietario", "cdsProprietario"},
        {m_modulos->DMA(), "dsvendaComprador", "cdsVendaComprador"},
        {m_modulos->DMA(), "dsLocacaoBenefeciario", "cdsLocacaoBeneficiario"},
        {m_modulos->DMC(), "dsImovelMultimidia", "qryImovelMultimidia"},
        {m_modulos->DMR(), "dsChequeMemoria", "qryChequeMemoria"},
        {m_modulos->DMR(), "dsDimobOutros", nullptr},
    };
    for (const Fonte &f : fontes) {
        // The addresses are compared, so the source must give the module's own data set and not an
        // equal one.
        ClientDataSet *ds = f.modulo.fonteDados(QString::fromLatin1(f.fonte));
        if (!f.dataSet)
            EXPECT_EQ(ds, nullptr) << f.fonte;
        else
            EXPECT_EQ(ds, &f.modulo.dataSet(QString::fromLatin1(f.dataSet))) << f.fonte;
    }
    // An unknown name throws, unlike a known source bound to nothing, which gives null; callers
    // can tell the two cases apart.
    EXPECT_THROW(m_modulos->DMC().fonteDados(QStringLiteral("dsInexistente")), AppError);
}

// The derived columns of the receivable statements on both databases: the counterpart is the person
// of the first key set (a broker before an owner), a document of no contract has slip configuration
// 0 and is not readjusted.
TEST_P(ModulosDadosTest, TheReceivableStatementsDeriveCounterpartSlipConfigurationAndReadjustment)
{
    inserir(QStringLiteral("corretors"), {{"id", 5}, {"nomerazao", "Dora Lima"}});
    inserir(QStringLiteral("proprietarios"), {{"id", 6}, {"nomerazao", "Ana Prado"}});
    // Document 1 has both keys set and document 2 only the owner, so the first shows which key
    // wins and the second shows the fallback.
    documentoCriar(QStringLiteral("contarecebers"), 1, {{"corretor_id", 5}, {"proprietario_id", 6}});
    documentoCriar(QStringLiteral("contarecebers"), 2, {{"proprietario_id", 6}});
    // The instalments fall on 10 and 20 March, inside the interval from 1 to 31 March given to the
    // open receivables below.
    parcelaCriar(QStringLiteral("contareceber_parcelas"), 11, 1, {{"vencimento", QDate(2024, 3, 10)}});
    parcelaCriar(QStringLiteral("contareceber_parcelas"), 12, 2, {{"vencimento", QDate(2024, 3, 20)}});
    // The dialect is set before the data sets are opened, because their statements differ between
    // the two databases.
    m_modulos->DefinirSQL([this] { return GetParam() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird"); });

    ClientDataSet &abertos = m_modulos->DMF().dataSet(QStringLiteral("cdsCtaReceberAberto"));
    abertos.setParam(QStringLiteral("DATAINICIAL"), QDate(2024, 3, 1));
    abertos.setParam(QStringLiteral("DATAFINAL"), QDate(2024, 3, 31));
    abertos.open();
    QStringList nomes;
    for (abertos.first(); !abertos.eof(); abertos.next()) {
        nomes.append(abertos.value(QStringLiteral("NOMERAZAO")).toString());
        // Neither document was given a contract, so both rows must show the defaults and not an
        // empty REAJUSTAR.
        EXPECT_EQ(abertos.value(QStringLiteral("BOLETO_CONFIGURACAO_ID")).toInt(), 0);
        EXPECT_EQ(abertos.value(QStringLiteral("REAJUSTAR")).toString(), QStringLiteral("Não"));
    }
    // The order counts as well: instalment 11, due first, gives the broker Dora Lima, and
    // instalment 12 gives the owner Ana Prado.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Dora Lima"), QStringLiteral("Ana Prado")}));

    ClientDataSet &detalhe = m_modulos->DMF().dataSet(QStringLiteral("cdsCtaReceberDet"));
    detalhe.setParam(QStringLiteral("CONTARECEBER_ID"), 1);
    detalhe.open();
    // Document 1 has only instalment 11, so a second row would mean that the parameter did not
    // limit the result.
    ASSERT_EQ(detalhe.recordCount(), 1);
    EXPECT_EQ(detalhe.value(QStringLiteral("BOLETO_CONFIGURACAO_ID")).toInt(), 0);
    EXPECT_EQ(detalhe.value(QStringLiteral("REAJUSTAR")).toString(), QStringLiteral("Não"));

    // The finance search gets its statement from a builder; item 0 is used here, while item 1 is
    // the one the provider is expected to refuse in the builders' test.
    TMelroSqlConstrutor &financeiro = m_modulos->DMO().construtor(QStringLiteral("mscPesquisaFinanceiro"));
    if (GetParam() == DatabaseKind::MySQL)
        financeiro.SQLAtribuir_MySQL(0);
    else
        financeiro.SQLAtribuir_Firebird(0);
    ClientDataSet &pesquisa = m_modulos->DMO().dataSet(QStringLiteral("cdsPesquisaFinanceiro"));
    pesquisa.open();
    // The row is found by the instalment's id, so this check does not depend on the order or
    // number of rows in the search.
    ASSERT_TRUE(pesquisa.locate(QStringLiteral("CONTARECEBER_PARCELA_ID"), {11}));
    EXPECT_EQ(pesquisa.value(QStringLiteral("NOMERAZAO")).toString(), QStringLiteral("Dora Lima"));
}

// TEST_P only describes the tests; this line instantiates them for the database kinds that
// GetParam() returns.
TAVREL_ON_BOTH_DATABASES(ModulosDadosTest);

} // namespace

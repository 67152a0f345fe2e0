// The lead search on a real server over TCP, on both databases: the text items and their match
// modes, one row per profile, what a broker is shown, a property's values as the profile sought, and
// opening a site lead nobody had seen from the notification of new site leads.
#include "tests/client/people/PessoasTeste.h"

#include "ui_PesquisaPreCadastro.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/people/PreCadastro.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QTest>

namespace {

using C = PesquisaPreCadastroCriterios;

class PesquisaPreCadastroTest : public PessoasTeste {
protected:
    void SetUp() override
    {
        PessoasTeste::SetUp();
        inserir("corretors", {{"id", 7}, {"codigo", 7}, {"nomerazao", "Carla Nunes"}, {"corretor", "Sim"}, {"inativo", "Não"}});
        inserir("corretors", {{"id", 8}, {"codigo", 8}, {"nomerazao", "Bruno Dias"}, {"corretor", "Sim"}, {"inativo", "Não"}});
        // Ana: two profiles. Beto: none, inactive. Caio: from the site, not seen yet, Bruno's.
        // Davi: from the site, seen, Carla's.
        leadInserir({{"id", 40}, {"codigo", 40}, {"nomerazao", "Ana Lima"}, {"email1", "ana@exemplo.com.br"}, {"telefone1", "(41) 3333-1111"},
              {"cidade", "Curitiba"}, {"corretor_id", 7}, {"origem", "Interna"}});
        perfil(41, 40, "Comprar", "Casa", 300000, 450000, 3, 2);
        perfil(42, 40, "Alugar", "Apartamento", 1500, 2500, 2, 1);
        leadInserir({{"id", 50}, {"codigo", 50}, {"nomerazao", "Beto Reis"}, {"email2", "beto@exemplo.com.br"}, {"inativo", "Sim"},
              {"cidade", "Curitiba"}, {"origem", "Interna"}});
        leadInserir({{"id", 60}, {"codigo", 60}, {"nomerazao", "Caio Melo"}, {"telefone2", "(41) 98888-2222"}, {"cidade", "Curitiba"},
              {"corretor_id", 8}, {"origem", "Site"}, {"status", "Pendente"}});
        perfil(61, 60, "Comprar", "Apartamento", 200000, 350000, 2, 1);
        leadInserir({{"id", 70}, {"codigo", 70}, {"nomerazao", "Davi Souza"}, {"cidade", "São José dos Pinhais"}, {"corretor_id", 7},
              {"origem", "Site"}, {"status", "Visualizado"}});
    }
    void TearDown() override
    {
        m_formulario.reset();
        Formularios::AbridorDefinir({});
        Formularios::Remover("TfrmPreCadastro");
        PessoasTeste::TearDown();
    }
    void perfil(int id, int lead, const char *interesse, const char *tipo, double de, double ate, int dormitorios, int vagas)
    {
        inserir("precadastro_perfils", {{"id", id}, {"precadastro_id", lead}, {"interessado", interesse}, {"tipoimovel", tipo},
                                        {"valorinicial", de}, {"valorfinal", ate}, {"dormitorio", dormitorios}, {"suite", 0},
                                        {"vaga", vagas}, {"areainicial", 0}, {"areafinal", 0}, {"areautilinicial", 0},
                                        {"areautilfinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0}});
    }
    void conectarCorretorBruno()
    {
        usuarioCriar(20, "BRUNO", false, 0, 8);
        banco().execute("UPDATE usuarios SET administradorliberarfuncao = 'Não' WHERE id = 20");
        telasCompletar();
        usuarioDireitos(20, "Pré-Cadastro", "CONSULTA", "Sim");
        conectar("BRUNO", Senha);
    }
    TfrmPesquisaPreCadastro &abrir()
    {
        // Kept between uses, as the program keeps it.
        m_formulario = std::make_unique<TfrmPesquisaPreCadastro>(*sm, *modulos);
        m_formulario->resize(1000, 680);
        m_formulario->show();
        QApplication::processEvents();
        return *m_formulario;
    }
    void pesquisar(TfrmPesquisaPreCadastro &f)
    {
        const qsizetype marca = prompts->texts().size();
        QTest::mouseClick(f.ui().btnPesquisar, Qt::LeftButton);
        EXPECT_EQ(mensagensDesde(marca), QStringList());
    }
    // The result's codes in their order.
    static QStringList codigos(const ClientDataSet &r)
    {
        QStringList lista;
        const int campo = r.fieldIndex("CODIGO");
        for (int i = 0; i < r.recordCount(); ++i)
            lista.append(r.valueAt(i, campo).toString());
        return lista;
    }
    static QStringList ordenados(QStringList lista)
    {
        lista.sort();
        return lista;
    }
    // The grid's columns by their fields.
    static QStringList campos(const TfrmPesquisaPreCadastro &f)
    {
        QStringList lista;
        for (const QString &coluna : f.ui().DbGridResultado->colunas())
            lista.append(coluna.section('=', 0, 0));
        return lista;
    }
    std::unique_ptr<TfrmPesquisaPreCadastro> m_formulario;
    QString status(int id)
    {
        Reader r = banco().query("SELECT status FROM precadastros WHERE id = :id", {{"id", id}});
        return r.next() ? r.value(0).toString() : QStringLiteral("(sem linha)");
    }
};

// Each text item searches its own columns in the mode chosen; inactive leads only when asked; a lead
// is listed once per profile and once without one.
TEST_P(PesquisaPreCadastroTest, TextItemsAndModesFindTheirLeadsOneRowPerProfile)
{
    conectarMaria();
    TfrmPesquisaPreCadastro &f = abrir();
    struct Caso {
        int item;
        int modo;
        const char *texto;
        bool inativos;
        QStringList codigos;
    };
    const Caso casos[] = {
        {C::Nome, C::Comecado, "Ana", false, {"40", "40"}},
        {C::Nome, C::Comecado, "Lima", false, {}},
        {C::Nome, C::QualquerParte, "Lima", false, {"40", "40"}},
        {C::Nome, C::Exato, "Caio Melo", false, {"60"}},
        {C::Email, C::QualquerParte, "beto@", false, {}},
        {C::Email, C::QualquerParte, "beto@", true, {"50"}}, // the second e-mail, an inactive lead
        {C::Telefone, C::Comecado, "(41) 98888", false, {"60"}},
        {C::Cidade, C::Exato, "Curitiba", true, {"40", "40", "50", "60"}},
        {C::Nome, C::QualquerParte, "' OR 1=1 --", true, {}}, // typed text is text
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(caso.item).arg(caso.modo).arg(caso.texto).toStdString());
        f.ProcurarPorDefinir(caso.item);
        f.ui().rgPesquisar->findChildren<QRadioButton *>().at(caso.modo)->setChecked(true);
        f.ui().txtBusca->setText(caso.texto);
        f.ui().ckbMostrarInativo->setChecked(caso.inativos);
        pesquisar(f);
        EXPECT_EQ(ordenados(codigos(f.Resultado())), caso.codigos);
        EXPECT_EQ(f.ui().lblRegistros->text(), QStringLiteral("%1 registros").arg(caso.codigos.size()));
    }

    // The administrator sees names and contacts; the pending site lead is painted; money as money.
    f.ProcurarPorDefinir(C::Cidade);
    f.ui().txtBusca->setText("Curitiba");
    pesquisar(f);
    EXPECT_TRUE(campos(f).contains("NOMERAZAO"));
    EXPECT_TRUE(campos(f).contains("EMAIL1"));
    QAbstractItemModel &modelo = *f.ui().DbGridResultado->model();
    const int colunaValor = f.ui().DbGridResultado->colunaDoCampo("VALORFINAL");
    QStringList valores;
    for (int linha = 0; linha < modelo.rowCount(); ++linha) {
        const bool pendente = f.Resultado().valueAt(linha, f.Resultado().fieldIndex("STATUS")).toString() == "Pendente";
        EXPECT_EQ(modelo.index(linha, 0).data(Qt::BackgroundRole).isValid(), pendente) << linha;
        valores.append(modelo.index(linha, colunaValor).data().toString());
    }
    EXPECT_TRUE(valores.contains("450.000,00")) << valores.join(" ").toStdString();
    EXPECT_TRUE(valores.contains("2.500,00")) << valores.join(" ").toStdString();
    capturar(f, "pesquisa-precadastro", {1000, 680});

    // "Limpar Pesquisa" starts over.
    QTest::mouseClick(f.ui().btnLimparPesquisa, Qt::LeftButton);
    EXPECT_FALSE(f.Resultado().isActive());
    EXPECT_EQ(f.ui().lblRegistros->text(), "0 registros");
    EXPECT_EQ(f.ProcurarPor(), int(C::Nome));
    EXPECT_TRUE(f.ui().rbPesquisar2->isChecked());
    EXPECT_EQ(Globais().PesquisaPreCadastroTela, "PreCadastro");
}

// A broker is not shown names or contacts, finds no site lead still waiting by its text, and by
// origin sees only his own leads of that origin.
TEST_P(PesquisaPreCadastroTest, ABrokerSeesNoContactsNoPendingLeadAndOnlyHisOwnByOrigin)
{
    conectarCorretorBruno();
    TfrmPesquisaPreCadastro &f = abrir();
    EXPECT_EQ(f.ProcurarItens(), int(C::ProcurarItens().size())) << "a broker keeps \"Origem do Contato\"";
    f.ProcurarPorDefinir(C::Cidade);
    f.ui().txtBusca->setText("Curitiba");
    pesquisar(f);
    EXPECT_EQ(ordenados(codigos(f.Resultado())), QStringList({"40", "40"})) << "Caio is still waiting";
    for (const char *campo : {"NOMERAZAO", "TELEFONE1", "EMAIL1", "ENDERECO", "CPFCNPJ"})
        EXPECT_FALSE(campos(f).contains(campo)) << campo;
    EXPECT_TRUE(campos(f).contains("CORRETORNOME"));
    EXPECT_TRUE(f.Resultado().value("NOMERAZAO").toString().isEmpty()) << "not on the wire either";

    f.ProcurarPorDefinir(C::Origem);
    EXPECT_TRUE(f.ui().txtBusca->isHidden());
    EXPECT_FALSE(f.ui().cboOrigem->isHidden());
    EXPECT_FALSE(f.ui().rgPesquisar->isEnabled());
    f.ui().cboOrigem->setCurrentText("Site");
    pesquisar(f);
    EXPECT_EQ(codigos(f.Resultado()), QStringList({"60"})) << "Davi is Carla's";
    f.close();
}

// The property form hands its values: the search looks for the profiles that accept that property.
TEST_P(PesquisaPreCadastroTest, APropertysValuesFindTheProfilesThatAcceptIt)
{
    conectarMaria();
    TfrmPesquisaPreCadastro &f = abrir();
    f.hide();
    const QVariantMap casa{{"locacao", false},   {"venda", true},       {"tipo", "Casa"},     {"construida", 180},
                           {"dormitorio", 3},    {"suite", 1},          {"vaga", 2},          {"valorVenda", 420000},
                           {"valorLocacao", 0},  {"terreno", 300},      {"areaUtil", 150},    {"bairro", ""},
                           {"opcao", 10}};
    QStringList achados;
    bool comprar = false, alugar = true;
    dialogoAtender<TfrmPesquisaPreCadastro>([&](TfrmPesquisaPreCadastro &d) {
        achados = codigos(d.Resultado());
        for (int i = 0; i < d.ui().ckbInteresses->count(); ++i) {
            const QListWidgetItem *item = d.ui().ckbInteresses->item(i);
            if (item->text() == "Comprar")
                comprar = item->checkState() == Qt::Checked;
            if (item->text() == "Alugar")
                alugar = item->checkState() == Qt::Checked;
        }
    });
    FormulariosAbertos::Executar("TfrmPesquisaPreCadastro.ImovelInteressado", {casa});
    EXPECT_EQ(achados, QStringList({"40"})) << "Ana's house profile, not her flat to rent nor Caio's flat";
    EXPECT_TRUE(comprar);
    EXPECT_FALSE(alugar);
    EXPECT_EQ(f.ProcurarPor(), int(C::Perfil));
    EXPECT_EQ(Globais().PesquisaPreCadastroTela, "ImovelInteressado");
    EXPECT_EQ(prompts->texts(), QStringList());
    f.close();
}

// The notification of new site leads lists them; opening the one nobody had seen marks it seen on the
// server and shows it in the lead form.
TEST_P(PesquisaPreCadastroTest, OpeningAPendingSiteLeadMarksItSeenAndShowsItInTheLeadForm)
{
    conectarMaria();
    auto *leadForm = new TfrmPreCadastro(*sm, *modulos);
    leadForm->setAttribute(Qt::WA_DeleteOnClose);
    Formularios::Registrar("TfrmPreCadastro", [leadForm] { return leadForm; });
    Formularios::AbridorDefinir([leadForm](const QString &classe) -> QWidget * {
        return classe == QLatin1String("TfrmPreCadastro") ? leadForm : nullptr;
    });
    TfrmPesquisaPreCadastro &f = abrir();
    FormulariosAbertos::Executar("TfrmPesquisaPreCadastro.NotificacoesPesquisar", {});
    EXPECT_EQ(Globais().PesquisaPreCadastroTela, "PreCadastroNotificacoes");
    EXPECT_EQ(f.ProcurarPor(), int(C::Origem));
    EXPECT_EQ(codigos(f.Resultado()), QStringList({"60", "70"})) << "ordered by origin and status";
    ASSERT_TRUE(f.Resultado().locate("CODIGO", {60}));

    const qsizetype marca = prompts->texts().size();
    EXPECT_TRUE(ActionGuard::run([&] { f.DbGridResultadoDblClick(); }));
    EXPECT_EQ(mensagensDesde(marca), QStringList());
    EXPECT_EQ(status(60), "Visualizado");
    EXPECT_EQ(leadForm->dados().value("ID").toInt(), 60);
    EXPECT_FALSE(f.isVisible());

    // Without a row nothing happens.
    f.Resultado().close();
    ActionGuard::run([&] { f.DbGridResultadoDblClick(); });
    EXPECT_EQ(mensagensDesde(marca), QStringList());
    leadForm->close();
    f.close();
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PesquisaPreCadastroTest);

} // namespace

/*
 * Drives the property search form the way a user would, against a real server. Rows are written
 * straight into the server's database through banco(), entrar opens a client session as a chosen
 * user, and formulario shows the form over that session. Results are read back from the client
 * dataset cdsPesquisaImovel, not from the grid. entrar fills sm and modulos, which formulario and
 * ids dereference, so a case must log in before it searches.
 */
#include "tests/client/property/PesquisaImovelTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "server/core/TelasBanco.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_PesquisaImovel.h"

#include <QRadioButton>
#include <QTest>

void PesquisaImovelTeste::SetUp()
{
    aplicacaoJanelas();
    SKIP_WITHOUT_MYSQL(tipo());
    servidor = std::make_unique<ServidorAgenciaTeste>(tipo());
    UsuarioTesteCriar(banco(), 1, QStringLiteral("MARIA"), Senha);
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1"));
    TelasBanco::Completar(banco());
    GlobaisLimpar();
    RedesConta().Limpar();
    Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
    Globais().ContaNuvem = tipo() == DatabaseKind::MySQL ? ServidorAgenciaTeste::Conta : QString();
    // Subtype 1 is the one imovel() gives its rows by default, so it has to exist before a case
    // adds a property.
    inserir(QStringLiteral("imovel_subtipos"), {{"id", 1}, {"subtipo", "Sobrado"}, {"tipo", "Casa"}});
}

void PesquisaImovelTeste::TearDown()
{
    // The form was built from *sm and *modulos, so it goes before them, and the server goes last,
    // after its client. Resetting an empty pointer does nothing, so this also suits a case that
    // never logged in.
    janela.reset();
    modulos.reset();
    sm.reset();
    servidor.reset();
    GlobaisLimpar();
    RedesConta().Limpar();
}

void PesquisaImovelTeste::usuario(qint32 id, const QString &login, bool administrador, qint32 corretor)
{
    UsuarioTesteCriar(banco(), id, login, Senha);
    // A corretor of 0 or less is bound as a null QVariant, which stores NULL instead of a broker
    // id.
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = :adm, corretor_id = :corretor WHERE id = :id"),
                    {{"adm", administrador ? QStringLiteral("Sim") : QStringLiteral("Não")},
                     {"corretor", corretor > 0 ? QVariant(corretor) : QVariant()},
                     {"id", id}});
    TelasBanco::Completar(banco());
    // An UPDATE only changes permission rows that already exist, so it has to come after
    // Completar.
    banco().execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = 'Sim', inclusao = 'Sim', alteracao = 'Sim', exclusao = 'Sim', "
                                   "relatorio = 'Sim' WHERE usuario_id = :id"),
                    {{"id", id}});
}

void PesquisaImovelTeste::entrar(const QString &login)
{
    // Drops the form of the previous session before sm and modulos are replaced; the next
    // formulario() builds a new one.
    janela.reset();
    SessaoClienteEntrar(sm, modulos, servidor->container().portaTcp(), ServidorAgenciaTeste::Conta, login, Senha, servidor->destino());
}

void PesquisaImovelTeste::inserir(const QString &tabela, const QVariantMap &valores)
{
    QStringList colunas, parametros;
    // Columns and placeholders are built in the same pass, so they stay paired: keys id and nome
    // give "(id, nome) VALUES (:id, :nome)". Names go into the SQL as text and only the values are
    // bound.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        parametros << QLatin1Char(':') + it.key();
    }
    banco().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(", "), parametros.join(", ")), valores);
}

void PesquisaImovelTeste::imovel(qint32 id, const QVariantMap &valores)
{
    QVariantMap linha{{"id", id},
                      {"codigo", id},
                      {"imovel_subtipo_id", 1},
                      {"tipoendereco", "Rua"},
                      {"endereco", "das Flores"},
                      {"numero", "10"},
                      {"bairro", "Centro"},
                      {"cidade", "Curitiba"},
                      {"uf", "PR"},
                      {"pais", "Brasil"},
                      {"tipo", "Casa"},
                      {"terrenoladoesquerdo", 10.0},
                      {"terrenoladodireito", 10.0},
                      {"terrenototalm2", 100.0},
                      {"inativo", QStringLiteral("Não")},
                      {"temporada", QStringLiteral("Não")},
                      {"status", QStringLiteral("Disponível")}};
    // Inserting a map overwrites equal keys, so {"bairro", "Batel"} replaces "Centro" and leaves
    // the other defaults alone.
    linha.insert(valores);
    inserir(QStringLiteral("imovels"), linha);
}

void PesquisaImovelTeste::configuracao(const QString &campo, const QString &valor)
{
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET %1 = :valor").arg(campo), {{"valor", valor}});
}

TfrmPesquisaImovel &PesquisaImovelTeste::formulario()
{
    if (!janela) {
        janela = std::make_unique<TfrmPesquisaImovel>(*sm, *modulos);
        janela->show();
    }
    return *janela;
}

void PesquisaImovelTeste::procurar(int item, const QString &texto, int modo)
{
    Ui::TfrmPesquisaImovel &ui = formulario().ui();
    ui.lbProcurarPor->setCurrentRow(item);
    // Set after the row, because choosing an item sets its own match mode and would undo an
    // earlier choice.
    if (modo >= 0)
        janela->findChild<QRadioButton *>(QStringLiteral("rbPesquisar") + QString::number(modo))->setChecked(true);
    // A null text keeps what the item put there, while an empty but non-null one clears the box.
    if (!texto.isNull())
        ui.ComboBoxPesquisa->setEditText(texto);
}

QList<qint32> PesquisaImovelTeste::pesquisar()
{
    QTest::mouseClick(formulario().ui().btnPesquisar, Qt::LeftButton);
    return ids();
}

QList<qint32> PesquisaImovelTeste::ids()
{
    ClientDataSet &r = modulos->DMO().dataSet(QStringLiteral("cdsPesquisaImovel"));
    QList<qint32> lista;
    // A dataset that is not open gives the same empty list as a search without matches.
    if (!r.isActive())
        return lista;
    for (int i = 0; i < r.recordCount(); ++i)
        lista << r.valueAt(i, r.fieldIndex(QStringLiteral("IMOVEL_ID"))).toInt();
    return lista;
}

QList<qint32> PesquisaImovelTeste::ordenados(QList<qint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

void PesquisaImovelTeste::escolher(qint32 imovelId)
{
    DataGrid &grade = *formulario().ui().DbGridResultado;
    const int linha = int(ids().indexOf(imovelId));
    // A missing id gives row -1 and fails here, but ASSERT leaves only this helper; the calling
    // test goes on.
    ASSERT_GE(linha, 0) << imovelId;
    const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("ENDERECO")));
    grade.setCurrentIndex(celula);
    emit grade.doubleClicked(celula);
}

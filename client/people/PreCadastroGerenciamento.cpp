// The lead form's follow-up page: the leads with their profiles by interest, registration period,
// time without return and broker; a double click opens the lead.
#include "client/people/PreCadastro.h"

#include "ui_PreCadastro.h"
#include "client/people/GerenciamentoFiltro.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <utility>

// The combo boxes are wired to activated, which Qt emits for a user's choice and not when code
// changes the index. Refilling the broker list therefore starts no query through these
// connections.
void TfrmPreCadastro::gerenciamentoLigar()
{
    const auto filtrar = [this] { acao([this] { GerenciamentoFiltrar(); }); };
    for (QComboBox *lista : {m_ui->cbxGerInteresse, m_ui->cboCadastradosEm, m_ui->cboSemRetorno, m_ui->cbxGerCorretor})
        connect(lista, &QComboBox::activated, this, filtrar);
    connect(m_ui->ckbExibirInativos, &QCheckBox::clicked, this, filtrar);
    connect(m_ui->btnPeriodoOk, &QAbstractButton::clicked, this, [this] {
        acao([this] {
            // Set before filtering, because GerenciamentoFiltrar would otherwise find "Definir
            // período" still chosen and show the panel again instead of running the query.
            m_periodoDefinido = true;
            m_ui->pnPeriodo->hide();
            GerenciamentoFiltrar();
        });
    });
    connect(m_ui->btnPeriodoCancelar, &QAbstractButton::clicked, this, [this] { m_ui->pnPeriodo->hide(); });
    connect(m_ui->grdGerenciamento, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { GerenciamentoAbrir(); }); });
    // Each arrival on the page rebuilds the broker list and runs the query again, so the list
    // follows changes made to leads on the other pages.
    connect(m_ui->paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (m_ui->paginas->widget(pagina) == m_ui->pgGerenciamento)
            acao([this] { GerenciamentoMostrar(); });
    });
    m_ui->pnPeriodo->hide();
}

ClientDataSet &TfrmPreCadastro::gerenciamento() const
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastroGerenciamento"));
}

// Showing the page: the broker list (the user's own name for a plain user, else every active broker).
void TfrmPreCadastro::GerenciamentoMostrar()
{
    ClientDataSet &corretores = m_modulos.DMC().dataSet(QStringLiteral("cdsPreCadastroCorretor"));
    QStringList nomes;
    // Names and ids are filled by the same loop and must stay parallel: the filter gets only the
    // position of the chosen item and this id list, never the name.
    m_corretores.clear();
    const int id = corretores.fieldIndex(QStringLiteral("ID"));
    const int nome = corretores.fieldIndex(QStringLiteral("NOMERAZAO"));
    for (int linha = 0; linha < corretores.recordCount(); ++linha) {
        nomes.append(corretores.valueAt(linha, nome).toString());
        m_corretores.append(corretores.valueAt(linha, id).toInt());
    }
    const QStringList itens =
        GerenciamentoFiltro::CorretorItens(usuario(), m_permissoes.usuario().value(QStringLiteral("NOME")).toString(), nomes);
    // The list is emptied and refilled with signals off, and the choice goes back to the first
    // item. The single query comes from the explicit call at the end.
    const QSignalBlocker bloqueio(m_ui->cbxGerCorretor);
    m_ui->cbxGerCorretor->clear();
    m_ui->cbxGerCorretor->addItems(itens);
    m_ui->cbxGerCorretor->setCurrentIndex(0);
    GerenciamentoFiltrar();
}

void TfrmPreCadastro::GerenciamentoFiltrar()
{
    ClientDataSet &lista = gerenciamento();
    // Closed before the period check, so a filter that stops to ask for dates leaves no rows of
    // the former filter on screen.
    lista.close();
    GerenciamentoFiltro filtro;
    filtro.Interesse = m_ui->cbxGerInteresse->currentText();
    filtro.CorretorItem = m_ui->cbxGerCorretor->currentIndex();
    filtro.ArrayCorretor = m_corretores;
    filtro.ExibirInativos = m_ui->ckbExibirInativos->isChecked();
    filtro.Cadastrados = m_ui->cboCadastradosEm->currentText();
    filtro.SemRetorno = m_ui->cboSemRetorno->currentText();
    // "Definir período" asks for its dates on the panel; the list waits for its OK.
    const QString definir = QStringLiteral("Definir período");
    // The flag lets one query through. Choosing "Definir período" finds it false: the panel opens
    // and the method aborts. OK sets it to true, exchange returns that and resets it, and the
    // query runs. A later change of another filter asks for the dates again, starting from today.
    if ((filtro.Cadastrados == definir || filtro.SemRetorno == definir) && !std::exchange(m_periodoDefinido, false)) {
        m_ui->edtPeriodoInicial->setDate(Clock::today());
        m_ui->edtPeriodoFinal->setDate(Clock::today());
        m_ui->pnPeriodo->show();
        throw SilentAbort();
    }
    // One panel serves both conditions: if both boxes say "Definir período", registration and
    // return share the same two dates.
    filtro.CadastradoInicial = filtro.RetornoInicial = m_ui->edtPeriodoInicial->date();
    filtro.CadastradoFinal = filtro.RetornoFinal = m_ui->edtPeriodoFinal->date();
    const DatabaseKind tipo = Globais().BancoDadosTipo == QStringLiteral("MySQL") ? DatabaseKind::MySQL : DatabaseKind::Firebird;
    // The SQL and its parameters come from the same filter. Parameters of the previous query are
    // cleared in between, as a condition dropped now would leave its own behind.
    lista.setCommandText(filtro.Sql(usuario(), tipo));
    lista.params().clear();
    const QVariantMap parametros = filtro.Parametros(Clock::today());
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        lista.setParam(it.key(), it.value());
    lista.setIndexFieldNames(QStringLiteral("DATAATUALIZACAO;INTERESSADO"));
    lista.open();
}

void TfrmPreCadastro::GerenciamentoAbrir()
{
    ClientDataSet &lista = gerenciamento();
    // The id is copied first, since the steps below reopen other data sets; a closed list gives 0
    // and nothing happens.
    const qint32 id = lista.isActive() ? lista.value(QStringLiteral("ID")).toInt() : 0;
    if (id <= 0)
        return;
    // The order matters: the edit in course is dropped, then RedeDeixar puts the data sets back on
    // the agency's connection, and only then is the id looked up. Without that, an agency id would
    // be searched in a partner network's database.
    dados().cancel();
    RedeDeixar();
    AbrirUnicoPreCadastro(id);
    nomeMostrar();
    depoisExibir();
    Cadastro.ExisteAnotacao();
    Utils.LogUsuario(QStringLiteral("Consulta"));
    m_ui->paginas->setCurrentWidget(m_ui->pgDadosPrincipais);
}

/*
 * Runs the contract search dialog, shared by a sale and a rental variant. Controls are read into a
 * filter, PesquisaContratoSql::Montar turns it into conditions and picks a query, and the result
 * is opened in a data set fetched by name from the client modules and shown in the grid. A double
 * click passes the row's contract to another window by operation name; accept then leads to done,
 * which closes the data set and clears the mode. The opener therefore has to set the mode before
 * each showing.
 */
#include "client/documents/PesquisaContrato.h"

#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_PesquisaContrato.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>

using PesquisaContratoSql::Tipo;

TfrmPesquisaContrato::TfrmPesquisaContrato(ModulosCliente &modulos, Tipo tipo, const QString &resultado, QWidget *parent)
    : QDialog(parent), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmPesquisaContrato>()), m_tipo(tipo), m_resultado(resultado)
{
    m_ui->setupUi(this);
    m_ui->lblSubtitulo->setText(tipo == Tipo::Venda ? QStringLiteral("Imóveis vendidos") : QStringLiteral("Imóveis locados"));
    m_ui->lblValor->setText(tipo == Tipo::Venda ? QStringLiteral("Valor de Venda: ") : QStringLiteral("Valor de Locação: "));
    for (QWidget *w : {static_cast<QWidget *>(m_ui->lblPeriodo), static_cast<QWidget *>(m_ui->lblPeriodoDe),
                       static_cast<QWidget *>(m_ui->dtpPeriodoDe), static_cast<QWidget *>(m_ui->lblPeriodoAte),
                       static_cast<QWidget *>(m_ui->dtpPeriodoAte)})
        w->setVisible(tipo == Tipo::Locacao);
    for (DbNumberEdit *e : {m_ui->txtValorMin, m_ui->txtValorMax})
        e->setCasas(2);
    // A radio button's id in the group is its index in Itens, the number Filtro hands on as
    // Procurar. The buttons fill columns of seven: item 8 goes to row 8 % 7 = 1 of column 8 / 7 =
    // 1.
    m_procurar = new QButtonGroup(this);
    const QStringList itens = PesquisaContratoSql::Itens(tipo);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], m_ui->rgProcurar);
        r->setChecked(i == 0);
        m_procurar->addButton(r, i);
        m_ui->lyProcurar->addWidget(r, i % 7, i / 7);
    }
    connect(m_procurar, &QButtonGroup::idClicked, this, [this] { rgProcurarClick(); });
    // SELECT and FROM are set up once here, since ConsultasDefinir appends to the builder; later
    // searches replace just the conditions. Builder and grid get the same data set.
    PesquisaContratoSql::ConsultasDefinir(SqlConstrutor, tipo);
    SqlConstrutor.setDataSet(&Resultado());
    m_ui->DbGridResultado->setDataSet(&Resultado());
    m_ui->DbGridResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Handlers that may throw, such as a search refused by Montar, run through acao, because Qt
    // does not support exceptions leaving a slot.
    connect(m_ui->btnPesquisar, &QPushButton::clicked, this, [this] { acao([this] { btnPesquisarClick(); }); });
    connect(m_ui->txtBusca, &QLineEdit::returnPressed, this, [this] { acao([this] { btnPesquisarClick(); }); });
    connect(m_ui->btnExpandirRecolher, &QToolButton::clicked, this, [this] { btnExpandirRecolherClick(); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->DbGridResultado, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { DbGridResultadoDblClick(); }); });
    connect(m_ui->DbGridResultado, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            if (Resultado().isActive())
                DataSetOrdenar(Resultado(), campo);
        });
    });
    // The columns the user wants to see.
    auto *colunas = new QMenu(m_ui->btnColunas);
    m_ui->btnColunas->setMenu(colunas);
    // Rebuilt on each opening so the check marks follow the grid's present state. In an entry such
    // as VAGA=Vagas the part before the sign finds the column and the part after it names the
    // action; a field without a column is skipped.
    connect(colunas, &QMenu::aboutToShow, this, [this, colunas] {
        colunas->clear();
        DataGrid &g = *m_ui->DbGridResultado;
        for (const QString &coluna : g.colunas()) {
            const int c = g.colunaDoCampo(coluna.section(QLatin1Char('='), 0, 0));
            if (c < 0)
                continue;
            QAction *a = colunas->addAction(coluna.section(QLatin1Char('='), 1));
            a->setCheckable(true);
            a->setChecked(!g.isColumnHidden(c));
            // Connected after setChecked, so giving the action its initial mark does not fire
            // toggled and touch the column.
            connect(a, &QAction::toggled, &g, [&g, c](bool ver) { g.setColumnHidden(c, !ver); });
        }
    });
}

TfrmPesquisaContrato::~TfrmPesquisaContrato() = default;

ClientDataSet &TfrmPesquisaContrato::Resultado() const
{
    return m_modulos.DMO().dataSet(m_resultado);
}

bool TfrmPesquisaContrato::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

void TfrmPesquisaContrato::colunasDefinir(const QStringList &colunas)
{
    m_ui->DbGridResultado->setColunas(colunas);
}

QVariant TfrmPesquisaContrato::valor(const char *campo) const
{
    return Resultado().isActive() && !Resultado().isEmpty() ? Resultado().value(QString::fromLatin1(campo)) : QVariant();
}

void TfrmPesquisaContrato::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    // The constructor's setChecked does not emit idClicked, so the tabs and the number field are
    // matched to the first item here, once; later showings keep the user's choice.
    rgProcurarClick();
}

PesquisaContratoFiltro TfrmPesquisaContrato::Filtro() const
{
    PesquisaContratoFiltro f;
    const auto inteiro = [](const DbNumberEdit *e) { return qint64(std::llround(e->valor().toDouble())); };
    f.Busca = m_ui->txtBusca->text();
    // isVisible is also false while the dialog itself is hidden, so the number counts just when
    // the address item is chosen and the window is showing; a number typed earlier under that item
    // is dropped.
    f.Numero = m_ui->txtNumero->isVisible() ? m_ui->txtNumero->text() : QString();
    f.Pesquisar = m_ui->rbComecado->isChecked()    ? PesquisaContratoFiltro::Modo::ComecadoPor
                  : m_ui->rbQualquer->isChecked() ? PesquisaContratoFiltro::Modo::QualquerParte
                                                   : PesquisaContratoFiltro::Modo::Exato;
    f.Procurar = m_procurar->checkedId();
    // The result indexes Montar's status table: 1 Ativo, 2 Rescindido, 3 Liquidado, and 0 when
    // none of them is chosen. The two orders have to stay the same.
    f.Preferencia = m_ui->rbAtivo->isChecked() ? 1 : m_ui->rbRescindido->isChecked() ? 2 : m_ui->rbLiquidado->isChecked() ? 3 : 0;
    f.ValorMin = inteiro(m_ui->txtValorMin);
    f.ValorMax = inteiro(m_ui->txtValorMax);
    f.Dormitorios = inteiro(m_ui->txtDormitorios);
    f.Suites = inteiro(m_ui->txtSuites);
    f.Vagas = inteiro(m_ui->txtVagas);
    f.Banheiros = inteiro(m_ui->txtBanheiros);
    f.ConstruidaMin = inteiro(m_ui->txtConstruidaMin);
    f.ConstruidaMax = inteiro(m_ui->txtConstruidaMax);
    f.TotalMin = inteiro(m_ui->txtTotalMin);
    f.TotalMax = inteiro(m_ui->txtTotalMax);
    // The check box caption itself is the value compared with imovels.tipo, so rewording a caption
    // in the form changes what the search finds.
    for (QCheckBox *c : {m_ui->ckbApartamento, m_ui->ckbCasa, m_ui->ckbTerreno, m_ui->ckbRural, m_ui->ckbFlat, m_ui->ckbComercial})
        if (c->isChecked())
            f.Tipos.append(c->text());
    if (m_tipo == Tipo::Locacao) {
        f.PeriodoDe = m_ui->dtpPeriodoDe->valor().toDate();
        f.PeriodoAte = m_ui->dtpPeriodoAte->valor().toDate();
    }
    return f;
}

void TfrmPesquisaContrato::btnPesquisarClick()
{
    QVariantMap parametros;
    // Montar comes before close: when it refuses the filter it throws, and the previous result
    // stays open in the grid. Its return value says which of the builder's three queries suits the
    // chosen item.
    const int consulta = PesquisaContratoSql::Montar(SqlConstrutor, m_tipo, Filtro(), parametros);
    ClientDataSet &r = Resultado();
    r.close();
    r.params() = parametros;
    if (Globais().BancoDadosTipo == QLatin1String("MySQL"))
        SqlConstrutor.SQLAtribuir_MySQL(consulta);
    else
        SqlConstrutor.SQLAtribuir_Firebird(consulta);
    r.open();
    m_ui->DbGridResultado->resizeColumnsToContents();
    m_ui->lblRegistros->setText(QString::number(r.recordCount()) + QStringLiteral(" registros"));
}

// Fits the controls to the chosen item. The advanced item (7 for a sale, 10 for a rental) enables
// tabs 1 and 2; the address item (3 or 6) shows the number field, and the search text's minimum
// width drops from 419 to 345.
void TfrmPesquisaContrato::rgProcurarClick()
{
    const int item = m_procurar->checkedId();
    const bool avancado = item == PesquisaContratoSql::ItemAvancado(m_tipo);
    m_ui->pgcOpcoes->setTabEnabled(1, avancado);
    m_ui->pgcOpcoes->setTabEnabled(2, avancado);
    const bool endereco = item == PesquisaContratoSql::ItemEndereco(m_tipo);
    m_ui->lblNumero->setVisible(endereco);
    m_ui->txtNumero->setVisible(endereco);
    m_ui->txtBusca->setMinimumWidth(endereco ? 345 : 419);
}

void TfrmPesquisaContrato::btnExpandirRecolherClick()
{
    m_expandido = !m_expandido;
    m_ui->pnlFiltros->setVisible(!m_expandido);
    m_ui->btnExpandirRecolher->setToolTip(m_expandido ? QStringLiteral("Recolher Pesquisa") : QStringLiteral("Expandir Pesquisa"));
    QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent, the screen's free area takes the main window's place. In a 1280 by 800
    // window the expanded dialog becomes 1200 by 650; collapsed, it returns to 760 by 611. Both
    // are centred in the area.
    const QRect area = principal ? principal->geometry() : screen()->availableGeometry();
    const QSize tamanho = m_expandido ? QSize(area.width() - 80, area.height() - 150) : QSize(760, 611);
    resize(tamanho);
    move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
}

// QDialog routes both accept and reject through here, so whatever is needed from the current row
// has to be read before closing.
void TfrmPesquisaContrato::done(int resultado)
{
    Resultado().close();
    m_modo.clear();
    QDialog::done(resultado);
}

TfrmPesquisaImovelVenda::TfrmPesquisaImovelVenda(TSM &, ModulosCliente &modulos, QWidget *parent)
    : TfrmPesquisaContrato(modulos, Tipo::Venda, QStringLiteral("cdsPesquisaVenda"), parent)
{
    // Field names have to match the columns selected in PesquisaContratoSql. LookupSubTipo is the
    // exception, as the queries select IMOVEL_SUBTIPO_ID. NOMERAZAO comes with the owner and buyer
    // queries but not with the general one.
    colunasDefinir({QStringLiteral("CONTRATONUMERO=Contrato"), QStringLiteral("DATACONTRATO=Início Contrato"),
                    QStringLiteral("DATACONTRATOFINAL=Término Contrato"), QStringLiteral("VALORVENDA=Valor de Venda"),
                    QStringLiteral("ENDERECO=Endereço"), QStringLiteral("COMPLEMENTO=Complemento"), QStringLiteral("CODIGO=Código"),
                    QStringLiteral("TIPO=Tipo de Imóvel"), QStringLiteral("LookupSubTipo=Subtipo"), QStringLiteral("BAIRRO=Bairro"),
                    QStringLiteral("CEP=CEP"), QStringLiteral("CIDADE=Cidade"), QStringLiteral("UF=UF"),
                    QStringLiteral("DESCRICAOIMOVEL=Descrição do Imóvel"), QStringLiteral("GUIA=Pag. no Guia"),
                    QStringLiteral("CHAVESQUADRO=Chaves no quadro"), QStringLiteral("VALORCONDOMINIO=Valor do Condomínio"),
                    QStringLiteral("DORMITORIO=Dormitórios"), QStringLiteral("BANHEIRO=Banheiros"), QStringLiteral("SUITE=Suítes"),
                    QStringLiteral("VAGA=Vagas"), QStringLiteral("TERRENOTOTALM2=Total em m²"), QStringLiteral("CONSTRUIDA=Área Construída"),
                    QStringLiteral("STATUS=Status"), QStringLiteral("NOMERAZAO=Nome/Razão Social")});
}

void TfrmPesquisaImovelVenda::DbGridResultadoDblClick()
{
    if (!Resultado().isActive() || Resultado().isEmpty())
        return;
    // A mode other than the two tested here leaves the dialog open. The arguments are read from
    // the row before accept, which closes the data set through done.
    if (m_modo == QLatin1String("AdminContratos")) {
        const QString status = valor("STATUS").toString();
        const int item = status == QLatin1String("Liquidado") ? 13 : status == QLatin1String("Rescindido") ? 15 : 1;
        FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoVenda.ContratoLocalizar"), {item, valor("VENDA_ID")});
        accept();
    } else if (m_modo == QLatin1String("NotaPromissoria")) {
        const QString contrato = valor("CONTRATONUMERO").toString() + QStringLiteral(" - ") + valor("ENDERECO").toString()
                                 + QStringLiteral(", ") + valor("NUMERO").toString();
        FormulariosAbertos::Executar(QStringLiteral("TfrmNotaPromissoria.ContratoDefinir"), {valor("VENDA_ID"), contrato});
        accept();
    }
}

TfrmPesquisaImovelLocacao::TfrmPesquisaImovelLocacao(TSM &, ModulosCliente &modulos, QWidget *parent)
    : TfrmPesquisaContrato(modulos, Tipo::Locacao, QStringLiteral("cdsPesquisaLocacao"), parent)
{
    colunasDefinir({QStringLiteral("CONTRATONUMERO=Contrato"), QStringLiteral("ENDERECO=Endereço"), QStringLiteral("COMPLEMENTO=Complemento"),
                    QStringLiteral("EMPREENDIMENTO_NOME=Empreendimento"), QStringLiteral("BAIRRO=Bairro"), QStringLiteral("CIDADE=Cidade"),
                    QStringLiteral("UF=UF"), QStringLiteral("CEP=CEP"), QStringLiteral("DATACONTRATO=Início Contrato"),
                    QStringLiteral("DATACONTRATOFINAL=Término Contrato"), QStringLiteral("VALORLOCACAO=Valor da Locação"),
                    QStringLiteral("TIPOGARANTIA=Garantia"), QStringLiteral("DESCRICAOGARANTIA=Descrição da Garantia"),
                    QStringLiteral("NUMEROMORADORES=Nº Moradores"), QStringLiteral("FINALIDADELOCACAO=Finalidade"),
                    QStringLiteral("TIPO=Tipo de Imóvel"), QStringLiteral("lookupSubTipo=Subtipo"), QStringLiteral("CODIGO=Código"),
                    QStringLiteral("GUIA=Pag. no Guia"), QStringLiteral("CHAVESQUADRO=Chaves no quadro"),
                    QStringLiteral("VALORCONDOMINIO=Valor do Condomínio"), QStringLiteral("DORMITORIO=Dormitórios"),
                    QStringLiteral("BANHEIRO=Banheiros"), QStringLiteral("SUITE=Suítes"), QStringLiteral("VAGA=Vagas"),
                    QStringLiteral("TERRENOTOTALM2=Total em m²"), QStringLiteral("CONSTRUIDA=Área Construída"), QStringLiteral("STATUS=Status")});
}

// Here accept stands outside the condition, so a double click closes the dialog whatever the mode;
// with AdminContratos and a row, the hand-over comes first, while the row can still be read.
void TfrmPesquisaImovelLocacao::DbGridResultadoDblClick()
{
    if (m_modo == QLatin1String("AdminContratos") && Resultado().isActive() && !Resultado().isEmpty()) {
        const QString status = valor("STATUS").toString();
        const int item = status == QLatin1String("Liquidado") ? 10 : status == QLatin1String("Rescindido") ? 21 : 1;
        FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoLocacao.ContratoLocalizar"), {item, valor("LOCACAO_ID")});
    }
    accept();
}

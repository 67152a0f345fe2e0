#include "client/property/ImovelPaginaAnuncios.h"

#include "client/property/Imovel.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_ImovelPaginaAnuncios.h"

#include <QDate>
#include <QHeaderView>
#include <QMenu>
#include <QToolTip>

using namespace ImovelAnuncios;

namespace {

// The user's partner networks: the ones the main window loaded for the account.
QList<Rede> redesDaConta()
{
    QList<Rede> redes;
    const QString todas = RedesConta().GetTodasRedes();
    for (const QString &nome : todas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        redes.append({RedesConta().GetRede(nome).Id, nome});
    return redes;
}

} // namespace

ImovelPaginaAnuncios::ImovelPaginaAnuncios(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_form(form), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImovelAnuncios>())
{
    m_ui->setupUi(this);
    m_ui->grdAnuncios->setDataSet(&anuncios());
    m_ui->grdAnuncios->horizontalHeader()->setStretchLastSection(true);
    // A network's advertisement shows the network's name where a channel shows its own.
    m_ui->grdAnuncios->setAparencia([this](int linha, const QString &campo, int papel) -> QVariant {
        const int rede = anuncios().fieldIndex(QStringLiteral("REDE_ID"));
        if (papel != Qt::DisplayRole || rede < 0 || campo.compare(QLatin1String("veiculocomunicacao_nome"), Qt::CaseInsensitive) != 0)
            return {};
        const QVariant id = anuncios().valueAt(linha, rede);
        if (id.isNull())
            return {};
        for (const Rede &r : RedesDoUsuario ? RedesDoUsuario() : redesDaConta())
            if (r.id == id.toInt())
                return r.nome;
        return {};
    });
    m_ui->pnlAnuncio->hide();
    m_ui->lblAnuncioTituloDica->hide();
    m_ui->pnlAnuncioAviso->hide();
    ActionGuard::connect(m_ui->btnAnuncioNovo, [this] { Novo(); });
    ActionGuard::connect(m_ui->btnAnuncioEditar, [this] { Editar(); });
    ActionGuard::connect(m_ui->btnAnuncioExcluir, [this] { Excluir(); });
    ActionGuard::connect(m_ui->btnAnuncioOk, [this] { Confirmar(); });
    ActionGuard::connect(m_ui->btnAnuncioCancelar, [this] { Cancelar(); });
    ActionGuard::connect(m_ui->btnAnuncioAvisoFechar, [this] { m_ui->pnlAnuncioAviso->hide(); });
    connect(m_ui->grdAnuncios, &QAbstractItemView::doubleClicked, this, [this] { ActionGuard::run([this] { Editar(); }); });
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Inserir anúncio"));
    menu->addAction(QStringLiteral("Apagar anúncio"), this, [this] {
        ActionGuard::run([this] {
            m_form.Utils().VerificaPermissao(QStringLiteral("Alteração"));
            if (anuncios().isActive() && !anuncios().isEmpty() && !anuncios().isNull(QStringLiteral("ID"))
                && ExclusaoConfirmar() == PromptButton::Yes)
                anuncios().deleteRecord();
        });
    });
    menu->addAction(QStringLiteral("Apagar Todos os anúncios"), this, [this] { ActionGuard::run([this] { ExcluirTodos(); }); });
    m_ui->grdAnuncios->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->grdAnuncios, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &p) { menu->popup(m_ui->grdAnuncios->viewport()->mapToGlobal(p)); });
    connect(m_ui->cbxAnuncioVeiculo, &QComboBox::activated, this, [this] { ActionGuard::run([this] { VeiculoEscolhido(); }); });
    m_ui->txtAnuncioValor->setToolTip(QStringLiteral("Utilize este campo caso deseje que o valor do imóvel anunciado, \r\nseja diferente do valor "
                                                     "cadastrado. Recomendamos que este campo \r\nseja utilizado com cautela!"));
}

ImovelPaginaAnuncios::~ImovelPaginaAnuncios() = default;

ClientDataSet &ImovelPaginaAnuncios::anuncios()
{
    return m_form.Gravacao().anuncios;
}

void ImovelPaginaAnuncios::Mostrar()
{
    if (anuncios().isActive())
        return;
    listar();
    anuncios().setParam(QStringLiteral("IMOVEL_ID"), m_form.imovel().value(QStringLiteral("ID")).toInt());
    anuncios().open();
    if (!m_binder)
        m_binder = std::make_unique<DataBinder>(m_ui->pnlAnuncio, anuncios());
    if (anuncios().fieldIndex(QStringLiteral("VALOR")) >= 0)
        anuncios().fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    m_ui->grdAnuncios->setDataSet(&anuncios());
}

void ImovelPaginaAnuncios::listar()
{
    const DataPacket pacote = m_sm.VeiculoComunicacao().VeiculosComunicacao();
    QList<Canal> canais;
    const int id = pacote.fieldIndex(QStringLiteral("id")), nome = pacote.fieldIndex(QStringLiteral("nome")),
              tipo = pacote.fieldIndex(QStringLiteral("tipo"));
    for (const QVariantList &linha : pacote.rows)
        canais.append({linha.value(id).toInt(), linha.value(nome).toString(), linha.value(tipo).toString()});
    m_linhas = VeiculosComunicacaoListar(RedesDoUsuario ? RedesDoUsuario() : redesDaConta(), canais);
    m_ui->cbxAnuncioVeiculo->clear();
    m_ui->cbxAnuncioVeiculo->addItem(Nenhum, QString());
    for (const Linha &l : std::as_const(m_linhas))
        m_ui->cbxAnuncioVeiculo->addItem(l.texto, l.entrada);
}

void ImovelPaginaAnuncios::editando(bool sim)
{
    for (QWidget *w : {static_cast<QWidget *>(m_ui->grdAnuncios), static_cast<QWidget *>(m_ui->btnAnuncioNovo),
                       static_cast<QWidget *>(m_ui->btnAnuncioEditar), static_cast<QWidget *>(m_ui->btnAnuncioExcluir)})
        w->setEnabled(!sim);
    m_ui->pnlAnuncio->setVisible(sim);
}

void ImovelPaginaAnuncios::Novo()
{
    m_form.Utils().VerificaPermissao(QStringLiteral("Alteração"));
    Mostrar();
    editando(true);
    anuncios().append();
    anuncios().setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovel_anuncios")));
    anuncios().setValue(QStringLiteral("IMOVEL_ID"), m_form.imovel().value(QStringLiteral("ID")));
    m_binder->recarregar();
    m_ui->cbxAnuncioVeiculo->setCurrentIndex(0);
    m_ui->cbxAnuncioTipo->clear();
    m_ui->cbxAnuncioTipo->setEnabled(false);
    m_ui->txtAnuncioData->setFocus();
}

void ImovelPaginaAnuncios::Editar()
{
    Mostrar();
    if (anuncios().isEmpty())
        return;
    anuncios().edit();
    m_binder->recarregar();
    editando(true);
    const QVariant rede = anuncios().value(QStringLiteral("REDE_ID"));
    QString procurada;
    if (!rede.isNull() && rede.toInt() > 0)
        procurada = QStringLiteral("redes;%1").arg(rede.toInt());
    int indice = 0;
    for (int i = 1; i < m_ui->cbxAnuncioVeiculo->count(); ++i) {
        const Entrada e = EntradaLer(m_ui->cbxAnuncioVeiculo->itemData(i).toString());
        if (procurada.isEmpty() ? (!e.cabecalho && e.tipo != QLatin1String("redes")
                                   && e.id == anuncios().value(QStringLiteral("VEICULOCOMUNICACAO_ID")).toInt())
                                : m_ui->cbxAnuncioVeiculo->itemData(i).toString() == procurada)
            indice = i;
    }
    m_ui->cbxAnuncioVeiculo->setCurrentIndex(indice);
    tiposListar(EntradaLer(m_ui->cbxAnuncioVeiculo->currentData().toString()));
    m_ui->cbxAnuncioTipo->setCurrentText(anuncios().value(QStringLiteral("TIPO")).toString());
}

void ImovelPaginaAnuncios::VeiculoEscolhido()
{
    QComboBox &combo = *m_ui->cbxAnuncioVeiculo;
    if (Cabecalho(combo.currentText()))
        combo.setCurrentIndex(0);
    tiposListar(EntradaLer(combo.currentData().toString()));
    if (anuncios().state() != ClientDataSet::State::Browse)
        anuncios().setValue(QStringLiteral("VEICULOCOMUNICACAO_NOME"), combo.currentIndex() > 0 ? QVariant(combo.currentText()) : QVariant());
}

void ImovelPaginaAnuncios::tiposListar(const Entrada &entrada)
{
    QComboBox &tipos = *m_ui->cbxAnuncioTipo;
    const QString atual = tipos.currentText();
    tipos.clear();
    m_ui->lblAnuncioTituloDica->hide();
    m_ui->pnlAnuncioAviso->hide();
    const bool nenhum = entrada.tipo.isEmpty() && entrada.id == 0;
    const TipoLista lista = TipoListaDe(entrada);
    const bool rede = lista == TipoLista::Rede;
    for (QWidget *w : {static_cast<QWidget *>(m_ui->txtAnuncioTitulo), static_cast<QWidget *>(m_ui->txtAnuncioValor),
                       static_cast<QWidget *>(m_ui->txtAnuncioDescricao)})
        w->setEnabled(!rede);
    tipos.setEnabled(!rede && !nenhum && lista != TipoLista::PortalSemCanal);
    if (lista == TipoLista::Portal) {
        tipos.setEditable(false);
        tipos.addItem(Nenhum);
        for (const QString &t : m_sm.VeiculoComunicacao().VeiculoComunicacaoDefinicoes(entrada.id).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            tipos.addItem(t);
        m_ui->lblAnuncioTituloDica->show();
        m_ui->pnlAnuncioAviso->setVisible(m_ui->txtAnuncioDescricao->toPlainText().trimmed().isEmpty());
    } else if (lista == TipoLista::Livre && !nenhum) {
        tipos.setEditable(true);
        tipos.addItems(m_sm.Imovel().AnuncioTipos().split(QLatin1Char(';'), Qt::SkipEmptyParts));
        tipos.setCurrentText(atual);
    }
}

void ImovelPaginaAnuncios::Confirmar()
{
    ClientDataSet &ds = anuncios();
    const Confirmacao c = ImovelAnuncios::Confirmar(m_ui->cbxAnuncioVeiculo->currentIndex() > 0 ? m_ui->cbxAnuncioVeiculo->currentText() : QString(),
                                                    m_ui->cbxAnuncioVeiculo->currentData().toString(), m_ui->cbxAnuncioTipo->currentText());
    if (c.cancelar) {
        Cancelar();
        return;
    }
    m_binder->enviar();
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    ds.setValue(QStringLiteral("REDE_ID"), c.redeId);
    if (c.veiculoComunicacaoId.isValid())
        ds.setValue(QStringLiteral("VEICULOCOMUNICACAO_ID"), c.veiculoComunicacaoId);
    ds.setValue(QStringLiteral("VEICULOCOMUNICACAO_NOME"), m_ui->cbxAnuncioVeiculo->currentText());
    ds.setValue(QStringLiteral("TIPO"), c.tipo);
    ds.post();
    editando(false);
}

void ImovelPaginaAnuncios::Cancelar()
{
    if (anuncios().isActive() && anuncios().state() != ClientDataSet::State::Browse)
        anuncios().cancel();
    editando(false);
}

void ImovelPaginaAnuncios::Excluir()
{
    if (!anuncios().isActive() || anuncios().isEmpty())
        return;
    if (MensagemSimNao(QStringLiteral("Deseja realmente apagar este anúncio?"), PromptIcon::Information) == PromptButton::Yes)
        anuncios().deleteRecord();
}

void ImovelPaginaAnuncios::ExcluirTodos()
{
    m_form.Utils().VerificaPermissao(QStringLiteral("Alteração"));
    if (!anuncios().isActive() || anuncios().isEmpty() || ExclusaoConfirmar() != PromptButton::Yes)
        return;
    while (!anuncios().isEmpty())
        anuncios().deleteRecord();
}

#include "client/property/ImovelPaginaGeral.h"

#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelResumo.h"
#include "client/property/ImovelTerreno.h"
#include "client/property/ImovelValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Imovel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

ClientField campoMemoria(const QString &nome, FieldType tipo, int tamanho = 0)
{
    return ClientField::data(nome, tipo, tamanho);
}

} // namespace

ImovelPaginaGeral::ImovelPaginaGeral(TfrmImovel &form, TSM &sm, ModulosCliente &modulos)
    : m_form(form), m_sm(sm), m_modulos(modulos)
{
}

ImovelPaginaGeral::~ImovelPaginaGeral() = default;

ImovelNavegador &ImovelPaginaGeral::Resumo()
{
    if (!m_resumo) {
        m_resumo = new ImovelNavegador(m_form.ui().pnlResumo);
        m_form.ui().pnlResumo->layout()->addWidget(m_resumo);
    }
    return *m_resumo;
}

void ImovelPaginaGeral::TerrenoAreaCalcular(bool calcular)
{
    Ui::TfrmImovel &ui = m_form.ui();
    if (ui.pagImovel->currentIndex() != TfrmImovel::Aspectos)
        return;
    const ImovelTerreno::Disposicao d = ImovelTerreno::DisposicaoDaForma(ui.cbxTipoArea->currentText());
    const bool lados = !d.raio;
    for (QWidget *w : {static_cast<QWidget *>(ui.txtLadoEsquerdo), static_cast<QWidget *>(ui.txtLadoDireito),
                       static_cast<QWidget *>(ui.txtFrente), static_cast<QWidget *>(ui.txtFundos), static_cast<QWidget *>(ui.lblLadoEsquerdo),
                       static_cast<QWidget *>(ui.lblLadoDireito), static_cast<QWidget *>(ui.lblFrente), static_cast<QWidget *>(ui.lblFundos)})
        w->setVisible(lados);
    ui.txtRaio->setVisible(d.raio);
    ui.lblRaio->setVisible(d.raio);
    ui.txtLadoEsquerdo->setEnabled(d.esquerdo);
    ui.txtLadoDireito->setEnabled(d.direito);
    ui.txtFrente->setEnabled(d.frente);
    ui.txtFundos->setEnabled(d.fundos);
    ui.txtTerrenoTotal->setReadOnly(!d.totalDigitado);
    ui.lblLadoEsquerdo->setText(d.legendaEsquerdo);
    ui.lblLadoDireito->setText(d.legendaDireito);
    ui.lblFrente->setText(d.legendaFrente);
    ClientDataSet &imovel = m_form.imovel();
    if (!calcular || !imovel.isActive() || imovel.isEmpty())
        return;
    ImovelTerreno::Calcular(imovel);
}

void ImovelPaginaGeral::ValorM2Calcular()
{
    ImovelValores::ValorM2Calcular(m_form.imovel());
}

void ImovelPaginaGeral::Mostrar()
{
    Ui::TfrmImovel &ui = m_form.ui();
    ClientDataSet &imovel = m_form.imovel();
    // The first property of an agency is a record being inserted into an empty list: it has a page too.
    if (!imovel.isActive() || (imovel.isEmpty() && imovel.state() != ClientDataSet::State::Insert))
        return;
    ui.lblConstruida->setText(ImovelValores::AreaLegenda(imovel.value(QStringLiteral("TIPO")).toString()) + QLatin1Char(':'));
    ClientDataSet &selecoes = m_form.Gravacao().caracteristicas;
    const bool temId = !imovel.isNull(QStringLiteral("ID"));
    const bool semTipo = imovel.value(QStringLiteral("TIPO")).toString().isEmpty();
    const QString aviso = QStringLiteral("É necessário selecionar o tipo de imóvel primeiro.\r\nPor favor, verifique para continuar...");
    if (temId || selecoes.isActive()) {
        if (semTipo) {
            MensagemInformacao(aviso);
            m_form.PaginaMostrar(TfrmImovel::Principal);
            ui.cbxTipo->setFocus();
            throw SilentAbort();
        }
        if (temId && !m_aberto && selecoes.changeCount() == 0 && !m_form.Gravacao().caracteristicasRefeitas) {
            selecoes.close();
            selecoes.setParam(QStringLiteral("IMOVEL_ID"), imovel.value(QStringLiteral("ID")));
            selecoes.open();
        } else if (!temId && !m_aberto) {
            Alterar();
        }
    } else if (semTipo) {
        MensagemInformacao(aviso);
        m_form.PaginaMostrar(TfrmImovel::Principal);
    } else if (!m_aberto) {
        CaracteristicasMontar();
    }
    TerrenoAreaCalcular(false);
    if (imovel.value(QStringLiteral("ID")).toInt() > 0)
        ResumoMostrar();
}

void ImovelPaginaGeral::ResumoMostrar()
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    ImovelResumo::Opcoes opcoes;
    opcoes.siteDominio = configuracoes.value(QStringLiteral("SITEDOMINIO")).toString();
    opcoes.exibirEndereco = configuracoes.value(QStringLiteral("IMOVELEXIBIRENDERECO")).toString() == Sim;
    Resumo().PaginaMostrar(ImovelResumo::ImovelResumoHtmlGerar(m_form.imovel(), m_form.Gravacao().caracteristicas, opcoes));
}

void ImovelPaginaGeral::paginasLiberar(bool liberar)
{
    Ui::TfrmImovel &ui = m_form.ui();
    for (int p : {TfrmImovel::Principal, TfrmImovel::Multimidia, TfrmImovel::Documentacao, TfrmImovel::Anuncios, TfrmImovel::Preview})
        ui.pagImovel->setTabEnabled(p, liberar);
    for (QWidget *b : {ui.btnEnviarLink, ui.btnClonar, ui.btnInteressados, ui.btnImprimirContratos, ui.btnAnotacao, ui.btnImprimir,
                       ui.btnPesquisar, ui.btnNovo, ui.btnGravar, ui.btnExcluir})
        b->setEnabled(liberar);
    ui.btnAlterarCaracteristicas->setEnabled(liberar);
    ui.btnConcluirCaracteristicas->setEnabled(!liberar);
}

void ImovelPaginaGeral::painelLimpar()
{
    qDeleteAll(m_form.ui().pnlCaracteristicas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_caixas.clear();
    m_descricoes.clear();
}

QCheckBox *ImovelPaginaGeral::caixa(int entrada) const
{
    return m_caixas.value(entrada - 1);
}

QLineEdit *ImovelPaginaGeral::descricao(int entrada) const
{
    return m_descricoes.value(entrada - 1);
}

void ImovelPaginaGeral::CaracteristicasMontar()
{
    Ui::TfrmImovel &ui = m_form.ui();
    ClientDataSet &imovel = m_form.imovel();
    const QString tipo = imovel.value(QStringLiteral("TIPO")).toString();
    const DataPacket catalogo = m_sm.Imovel().Caracteristicas(tipo);
    painelLimpar();
    m_aberto = true;
    ui.scrCaracteristicas->show();
    ui.pnlResumo->hide();
    paginasLiberar(false);
    ui.pnlAreaPrivativa->setVisible(tipo != QLatin1String("Terreno") && tipo != QLatin1String("Box"));

    // The panel's memory: three fields per catalogue entry, one row.
    ClientDataSet &memoria = m_modulos.DMC().dataSet(QStringLiteral("qryImovelCaracteristicaMemoria"));
    memoria.close();
    memoria.clearFields();
    const int id = catalogo.fieldIndex(QStringLiteral("id")), nome = catalogo.fieldIndex(QStringLiteral("nome")),
              grupo = catalogo.fieldIndex(QStringLiteral("referente")), atribuir = catalogo.fieldIndex(QStringLiteral("atribuirdescricao"));
    QStringList grupos, nomes;
    for (int i = 0; i < catalogo.rows.size(); ++i) {
        const QString n = QString::number(i + 1);
        memoria.addField(campoMemoria(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID") + n, FieldType::Integer));
        memoria.addField(campoMemoria(QStringLiteral("VALOR") + n, FieldType::String, 3));
        memoria.addField(campoMemoria(QStringLiteral("DESCRICAO") + n, FieldType::String, 20));
        grupos.append(catalogo.rows[i].value(grupo).toString());
        nomes.append(catalogo.rows[i].value(nome).toString());
    }
    memoria.createDataSet();
    memoria.append();

    QWidget *painel = ui.pnlCaracteristicas;
    int numeroTitulo = 1, altura = 0;
    for (const CaracteristicaLugar &l : CaracteristicasDispor(grupos, nomes, 5)) {
        if (l.titulo) {
            auto *titulo = new QLabel(l.texto, painel);
            titulo->setObjectName(QStringLiteral("lblTituloCaracteristica%1").arg(numeroTitulo++));
            titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #2E2E2E;"));
            titulo->move(l.x, l.y);
            titulo->adjustSize();
            titulo->show();
            continue;
        }
        const int b = l.entrada;
        const QVariantList &linha = catalogo.rows[b - 1];
        const bool comDescricao = linha.value(atribuir).toString() == Sim;
        auto *caixa = new QCheckBox(l.texto, painel);
        caixa->setObjectName(QStringLiteral("ckbCaracteristica%1").arg(b));
        // Beside the description button the box keeps the room before it; alone it takes the column.
        caixa->setGeometry(l.x, l.y, comDescricao ? 123 : 153, 17);
        caixa->setToolTip(l.texto);
        caixa->show();
        m_caixas.append(caixa);
        const QString n = QString::number(b);
        memoria.setValue(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID") + n, linha.value(id));
        memoria.setValue(QStringLiteral("VALOR") + n, Nao);
        connect(caixa, &QCheckBox::toggled, this, [&memoria, n](bool marcada) {
            if (memoria.isActive())
                memoria.setValue(QStringLiteral("VALOR") + n, marcada ? Sim : Nao);
        });
        QLineEdit *texto = nullptr;
        if (comDescricao) {
            texto = new QLineEdit(painel);
            texto->setObjectName(QStringLiteral("txtCaracteristica%1").arg(b));
            texto->setGeometry(l.x, l.y, 123, 20);
            texto->setMaxLength(20);
            texto->hide();
            connect(texto, &QLineEdit::textChanged, this, [&memoria, n](const QString &t) {
                if (memoria.isActive())
                    memoria.setValue(QStringLiteral("DESCRICAO") + n, t.isEmpty() ? QVariant() : QVariant(t));
            });
            auto *botao = new QToolButton(painel);
            botao->setObjectName(QStringLiteral("btnCaracteristica%1").arg(b));
            botao->setGeometry(l.x + 125, l.y, 20, 20);
            botao->setText(QStringLiteral("…"));
            botao->setToolTip(QStringLiteral("Descrição da característica"));
            botao->show();
            connect(botao, &QToolButton::clicked, this, [caixa, texto] {
                if (texto->isVisible()) {
                    texto->hide();
                    caixa->show();
                } else {
                    caixa->hide();
                    texto->show();
                    texto->setFocus();
                }
            });
        }
        m_descricoes.append(texto);
        altura = std::max(altura, l.y + 24);
    }
    painel->setMinimumSize(630, altura + 8);
    TerrenoAreaCalcular(false);
}

void ImovelPaginaGeral::Alterar()
{
    CaracteristicasMontar();
    ClientDataSet &selecoes = m_form.Gravacao().caracteristicas;
    ClientDataSet &memoria = m_modulos.DMC().dataSet(QStringLiteral("qryImovelCaracteristicaMemoria"));
    if (!selecoes.isActive())
        return;
    for (selecoes.first(); !selecoes.eof(); selecoes.next()) {
        const QVariant opcao = selecoes.value(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID"));
        for (int i = 1; i <= m_caixas.size(); ++i) {
            if (memoria.value(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID") + QString::number(i)) != opcao)
                continue;
            m_caixas[i - 1]->setChecked(true);
            if (QLineEdit *t = m_descricoes.value(i - 1))
                t->setText(selecoes.value(QStringLiteral("DESCRICAO")).toString());
            else
                memoria.setValue(QStringLiteral("DESCRICAO") + QString::number(i), selecoes.value(QStringLiteral("DESCRICAO")));
        }
    }
}

void ImovelPaginaGeral::Concluir()
{
    ClientDataSet &selecoes = m_form.Gravacao().caracteristicas;
    ClientDataSet &memoria = m_modulos.DMC().dataSet(QStringLiteral("qryImovelCaracteristicaMemoria"));
    // The selections start again from what is ticked; the stored ones go with the save, in its
    // transaction (a cancelled save keeps them).
    selecoes.close();
    selecoes.setParam(QStringLiteral("IMOVEL_ID"), -1);
    selecoes.open();
    for (int i = 1; i <= m_caixas.size(); ++i) {
        const QString n = QString::number(i);
        if (memoria.value(QStringLiteral("VALOR") + n).toString() != Sim)
            continue;
        selecoes.append();
        selecoes.setValue(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID"), memoria.value(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID") + n));
        selecoes.setValue(QStringLiteral("DESCRICAO"), memoria.value(QStringLiteral("DESCRICAO") + n));
        selecoes.post();
    }
    m_form.Gravacao().caracteristicasRefeitas = true;
    painelLimpar();
    memoria.close();
    m_aberto = false;
    Ui::TfrmImovel &ui = m_form.ui();
    ui.scrCaracteristicas->hide();
    ui.pnlResumo->show();
    paginasLiberar(true);
    ui.pnlAreaPrivativa->show();
    m_form.ConfimarGravar(true);
    ClientDataSet &imovel = m_form.imovel();
    if (!imovel.isNull(QStringLiteral("ID"))) {
        selecoes.close();
        selecoes.setParam(QStringLiteral("IMOVEL_ID"), imovel.value(QStringLiteral("ID")));
        selecoes.open();
    }
    Mostrar();
}

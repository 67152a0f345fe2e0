// The lead form's interest profiles: the summary, the editor (selection and edit pages) and the
// choice of a profile for the properties search.
#include "client/people/PreCadastro.h"

#include "ui_PreCadastro.h"
#include "client/people/PerfilResumo.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString ID = QStringLiteral("ID");
const QString INTERESSADO = QStringLiteral("INTERESSADO");
const QString TIPOIMOVEL = QStringLiteral("TIPOIMOVEL");

} // namespace

void TfrmPreCadastro::perfisLigar()
{
    const auto botao = [this](QAbstractButton *b, void (TfrmPreCadastro::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(m_ui->btnPerfisEditar, &TfrmPreCadastro::PerfisEditar);
    botao(m_ui->btnPerfilAdicionar, &TfrmPreCadastro::PerfilAdicionar);
    botao(m_ui->btnPerfilEditar, &TfrmPreCadastro::PerfilEditar);
    botao(m_ui->btnPerfilExcluir, &TfrmPreCadastro::PerfilExcluir);
    botao(m_ui->btnPerfilCancelar, &TfrmPreCadastro::PerfilCancelar);
    botao(m_ui->btnPerfilOk, &TfrmPreCadastro::PerfilOk);
    connect(m_ui->grdPerfis, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { PerfilEditar(); }); });
    // A profile without a type gets "(Nenhum)" once its interest is chosen.
    connect(m_ui->cbxInteresse, &QComboBox::activated, this, [this] {
        acao([this] {
            if (perfis().isActive() && perfis().state() != ClientDataSet::State::Browse && perfis().isNull(TIPOIMOVEL))
                perfis().setValue(TIPOIMOVEL, QStringLiteral("(Nenhum)"));
        });
    });
    // The neighbourhood picker answers names only (not the city and state a profile keeps), and the
    // property search takes no profile as its input yet.
    for (QWidget *pendente : {static_cast<QWidget *>(m_ui->lblBairros), static_cast<QWidget *>(m_ui->btnLocalizarImoveis)}) {
        pendente->setEnabled(false);
        pendente->setToolTip(DisponivelEmBreve);
    }
}

void TfrmPreCadastro::DataSetPerfilAbrir()
{
    ClientDataSet &p = perfis();
    p.close();
    p.setParam(QStringLiteral("precadastro_id"), dados().isActive() ? dados().value(ID) : QVariant());
    p.open();
}

QStringList TfrmPreCadastro::Interesses(TSM &sm)
{
    QStringList lista{QStringLiteral("Alugar"), QStringLiteral("Comprar")};
    const DataPacket guardados = sm.PreCadastro().Interesses();
    const int coluna = guardados.fieldIndex(INTERESSADO);
    for (const QVariantList &linha : guardados.rows) {
        const QString interesse = linha.value(coluna).toString();
        if (!interesse.trimmed().isEmpty() && !lista.contains(interesse))
            lista.append(interesse);
    }
    return lista;
}

void TfrmPreCadastro::ListaInteressePreencher()
{
    const QStringList lista = Interesses(m_sm);
    const QSignalBlocker bloqueio(m_ui->cbxInteresse);
    const QVariant atual = m_ui->cbxInteresse->valor();
    m_ui->cbxInteresse->clear();
    m_ui->cbxInteresse->addItems(lista);
    m_ui->cbxInteresse->setValor(atual);
}

void TfrmPreCadastro::perfilNovo()
{
    ClientDataSet &p = perfis();
    p.append();
    p.setValue(ID, m_sm.Utils().ObterId(QStringLiteral("precadastro_perfils")));
    if (!dados().isNull(ID))
        p.setValue(QStringLiteral("PRECADASTRO_ID"), dados().value(ID));
    p.setValue(INTERESSADO, QStringLiteral("Alugar"));
    filaAcessoAplicar();
}

PerfilInteresse TfrmPreCadastro::perfilAtual() const
{
    return PerfilResumo::PerfilDe([this](const QString &campo) { return perfis().value(campo); }, {});
}

void TfrmPreCadastro::PerfilHtmlGerar(qint32 PreCadastroId)
{
    const DataPacket lidos = m_sm.PreCadastro().Perfis(PreCadastroId);
    QList<PerfilInteresse> lista;
    const int id = lidos.fieldIndex(ID);
    for (const QVariantList &linha : lidos.rows) {
        QList<std::optional<QString>> nomes;
        const QString bairrosTexto = m_sm.PreCadastro().PerfilBairros(linha.value(id).toInt());
        for (const QString &nome : bairrosTexto.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            nomes.append(nome);
        lista.append(PerfilResumo::PerfilDe([&](const QString &campo) { return linha.value(lidos.fieldIndex(campo)); }, nomes));
    }
    m_ui->txtPerfilResumo->setHtml(lidos.rows.isEmpty() ? QString() : PerfilResumo::Html(lista));
}

void TfrmPreCadastro::PerfisEditar()
{
    if (m_ui->stkPerfis->currentWidget() == m_ui->pgPerfilSelecao || m_ui->stkPerfis->currentWidget() == m_ui->pgPerfilEdicao) {
        m_ui->stkPerfis->setCurrentWidget(m_ui->pgResumo);
        return;
    }
    if (!DataSetAlterado(perfis()))
        DataSetPerfilAbrir();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
}

void TfrmPreCadastro::PerfilAdicionar()
{
    perfis().checkBrowseMode();
    perfilNovo();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilEdicao);
}

void TfrmPreCadastro::PerfilEditar()
{
    if (!perfis().isActive() || perfis().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe perfil para ser editado."));
        throw SilentAbort();
    }
    perfis().edit();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilEdicao);
}

void TfrmPreCadastro::PerfilCancelar()
{
    if (perfis().isActive())
        perfis().cancel();
    m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
}

// OK saves the lead with its profiles, after the profile's checks; nothing changed: back to the list.
void TfrmPreCadastro::PerfilOk()
{
    focoLimpar();
    ClientDataSet &p = perfis();
    if (!DataSetAlterado(p) && !(bairros().isActive() && DataSetAlterado(bairros()))) {
        p.cancel();
        m_ui->stkPerfis->setCurrentWidget(m_ui->pgPerfilSelecao);
        return;
    }
    const QString erro = PreCadastroRegras::PerfilValidar(perfilAtual());
    if (!erro.isEmpty()) {
        MensagemInformacao(erro);
        if (erro.contains(QStringLiteral("'Interesse'")) && m_ui->cbxInteresse->isEnabled())
            m_ui->cbxInteresse->setFocus();
        throw SilentAbort();
    }
    Gravar();
}

void TfrmPreCadastro::PerfilExcluir()
{
    if (!perfis().isActive() || perfis().isEmpty()) {
        MensagemInformacao(QStringLiteral("Não existe perfil para ser excluído."));
        throw SilentAbort();
    }
    if (MensagemSimNao(QStringLiteral("Deseja realmente excluir este perfil?"), PromptIcon::Information) == PromptButton::Yes)
        perfis().deleteRecord();
}

// The operations other forms reach the wizard by: what the property search, the data module's
// handlers and the rental administration ask of it while it is open.
#include "client/rentals/LocacaoImovel.h"

#include "client/rentals/LocacaoConjuntos.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "ui_LocacaoImovel.h"

#include <QScopeGuard>

void TfrmLocacaoImovel::operacoesRegistrar()
{
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.AbreImovel"), [this] {
        acao([this] { AbreImovel(m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel"))); });
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.ContratoAbrir"), [this](const QVariantList &a) -> QVariant {
        ContratoAbrir(a.value(0).toInt());
        return m_gravacao.ExisteParcelasQuitadas;
    });
    // The owner row moved: its accounts are the ones the selection box lists.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.ContaBancariaExibir"), [this] {
        if (m_ui->pnlContas->isVisible())
            ContasProprietarioFiltrar();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.GridTaxaAdmLocacaoAtualizar"), [this] { GridTaxaAdmLocacaoAtualizar(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.BloquearControles"), [this](const QVariantList &a) -> QVariant {
        BloquearControles(a.value(0).toBool());
        return {};
    });
    // The administration's "Novo" and its renewal: the save of a renewal runs inside the
    // administration's own server transaction (a nested one joins it), so freeing the old contract's
    // property and the new contract are written together or not at all.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.ContratoNovo"), [this] { acao([this] { ContratoNovo(); }); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoCarregar"), [this](const QVariantList &a) -> QVariant {
        bool carregado = false;
        acao([&] { carregado = LocacaoRenovacaoCarregar(a.value(0).toInt(), a.value(1).toMap(), a.value(2).toList()); });
        return carregado;
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.LocacaoRenovacaoDescartar"), [this] { LocacaoRenovacaoDescartar(); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmLocacaoImovel.Gravar"), [this](const QVariantList &a) -> QVariant { return Gravar(a.value(0).toDate()); });
}

void TfrmLocacaoImovel::ContratoNovo()
{
    LocacaoGravacao::LocacaoRenovacao = false;
    for (ClientDataSet *d : m_gravacao.ds.todos())
        d->close();
    m_gravacao.ExisteParcelasQuitadas = false;
    m_ui->edtCodigo->clear();
    BloquearControles(false);
    m_binder->recarregar();
    PaginaMostrar(Principal);
}

bool TfrmLocacaoImovel::LocacaoRenovacaoCarregar(qint32 imovelId, const QVariantMap &colunas, const QVariantList &pessoas)
{
    ContratoNovo();
    if (!m_carga.RenovacaoCarregar(imovelId, colunas, pessoas))
        return false;
    LocacaoGravacao::LocacaoRenovacao = true;
    m_binder->recarregar();
    PaginaMostrar(Principal);
    return true;
}

void TfrmLocacaoImovel::LocacaoRenovacaoDescartar()
{
    LocacaoGravacao::LocacaoRenovacao = false;
    if (locacao().isActive())
        locacao().cancelUpdates();
    m_fechando = true;
    close();
}

bool TfrmLocacaoImovel::Gravar(const QDate &trocaProprietarioApartir)
{
    if (trocaProprietarioApartir.isValid())
        m_gravacao.TrocaProprietarioApartir = trocaProprietarioApartir;
    const auto fim = qScopeGuard([this] { m_gravacao.TrocaProprietarioApartir.reset(); });
    bool gravado = false;
    acao([this, &gravado] {
        enviar();
        // The property as the caller's transaction left it (a renewal has just freed it), so that
        // the save marks it rented again.
        if (m_gravacao.ds.imovel.isActive()) {
            m_gravacao.ds.imovel.close();
            m_gravacao.ds.imovel.open();
        }
        m_gravacao.Gravar();
        gravado = true;
    });
    if (!gravado)
        return false;
    LocacaoGravacao::LocacaoRenovacao = false;
    m_fechando = true;
    close();
    return true;
}

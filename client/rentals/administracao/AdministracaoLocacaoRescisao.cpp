#include "client/rentals/administracao/AdministracaoLocacao.h"

#include "client/rentals/alteracoes/Rescisao.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "ui_AdministracaoLocacao.h"

// The "Rescisão" page: its lists, the penalty enabled only for the pro-rata mode, and the rescission
// as one server transaction after its questions.

void TfrmAdministracaoLocacao::RescisaoPaginaPreparar()
{
    Ui::TfrmAdministracaoLocacao &u = *m_ui;
    u.cboTipoRescisao->addItems(Rescisao::Tipos);
    u.cboRescisaoParcelasModo->addItems(Rescisao::Modos);
    for (QComboBox *lista : {u.cboTipoRescisao, u.cboRescisaoParcelasModo})
        lista->setCurrentIndex(-1);
    connect(u.cboRescisaoParcelasModo, &QComboBox::activated, this, [this] { RescisaoMultaHabilitar(); });
    connect(u.btnRescindir, &QPushButton::clicked, this, [this] { acao([this] { btnRescindirClick(); }); });
}

void TfrmAdministracaoLocacao::RescisaoMultaHabilitar()
{
    m_ui->edtRescisaoMultaValor->setEnabled(m_ui->cboRescisaoParcelasModo->currentText() == Rescisao::Proporcional);
}

void TfrmAdministracaoLocacao::btnRescindirClick()
{
    UtilsLocacao.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    // What the page shows, typed or chosen, goes into the row first.
    m_binder->enviarDentro(m_ui->pageRescisao);
    ClientDataSet &c = contratos();
    const Rescisao::Plano plano = Rescisao::Preparar(m_sm, m_modulos, c);
    contratoOperar([&] { Rescisao::Executar(m_sm, m_modulos, c, plano); }, plano.LocacaoId);
}

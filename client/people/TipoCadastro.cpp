/*
 * Asks which of four person registers to open, checks the user's right to it and opens its form.
 * Each radio button goes with its own TUtils, which carries the screen name for the check, and
 * with the class name Formularios opens.
 */
#include "client/people/TipoCadastro.h"

#include "ui_TipoCadastro.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "platform/ui/ActionGuard.h"

TfrmTipoCadastro::TfrmTipoCadastro(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmTipoCadastro>())
{
    m_ui->setupUi(this);
    // Screen names are read as UTF-8 because "Proprietário" has an accent.
    const auto portao = [&](TUtils &utils, const char *tela) {
        utils.Tela = QString::fromUtf8(tela);
        utils.FieldLog = QStringLiteral("CODIGO");
        utils.Ligar(modulos.DMO(), sm);
    };
    portao(UtilsInquilinoComprador, "Inquilino e Comprador");
    portao(UtilsCorretor, "Corretor");
    portao(UtilsOutros, "Outros");
    portao(UtilsProprietario, "Proprietário");
    connect(m_ui->btnOk, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { Confirmar(); }); });
    connect(m_ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTipoCadastro::~TfrmTipoCadastro() = default;

// With no option checked the loop ends without effect and the dialog stays open.
void TfrmTipoCadastro::Confirmar()
{
    struct Escolha {
        QRadioButton *opcao;
        TUtils *utils;
        const char *classe;
    };
    const Escolha escolhas[] = {
        {m_ui->rbInquilinoComprador, &UtilsInquilinoComprador, "TfrmInquilinoComprador"},
        {m_ui->rbCorretor, &UtilsCorretor, "TfrmCorretor"},
        {m_ui->rbOutros, &UtilsOutros, "TfrmOutros"},
        {m_ui->rbProprietario, &UtilsProprietario, "TfrmProprietario"},
    };
    for (const Escolha &e : escolhas) {
        if (!e.opcao->isChecked())
            continue;
        // No result is tested, so a refusal can stop the opening only by throwing; accept() is
        // then not reached and the choice stays on screen.
        e.utils->VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::Abrir(QString::fromLatin1(e.classe));
        accept();
        return;
    }
}

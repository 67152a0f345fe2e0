/*
 * Builds the panel of documents and contacts and fills its fixed choices.
 */
#include "client/people/PessoaDadosGerais.h"

#include "ui_PessoaDadosGerais.h"
#include "client/people/PessoaListas.h"

PessoaDadosGerais::PessoaDadosGerais(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PessoaDadosGerais>())
{
    m_ui->setupUi(this);
    // The three phone boxes share one list, so a type has the same position in each.
    for (QComboBox *tipo : {m_ui->cbxTipoTelefone1, m_ui->cbxTipoTelefone2, m_ui->cbxTipoTelefone3})
        tipo->addItems(PessoaListas::TiposTelefone());
    m_ui->cbxEstadoCivil->addItems(PessoaListas::EstadosCivis());
    m_ui->cbxNacionalidade->addItems(PessoaListas::Nacionalidades());
}

PessoaDadosGerais::~PessoaDadosGerais() = default;

/*
 * Builds the employer panel; the state box is filled after setupUi, which creates it.
 */
#include "client/people/PessoaComercial.h"

#include "ui_PessoaComercial.h"
#include "client/people/PessoaListas.h"

PessoaComercial::PessoaComercial(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PessoaComercial>())
{
    m_ui->setupUi(this);
    m_ui->cbxUF->addItems(PessoaListas::Ufs());
}

PessoaComercial::~PessoaComercial() = default;

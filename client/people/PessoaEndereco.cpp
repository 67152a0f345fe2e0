/*
 * Builds the address panel and fills its state box, which exists only once setupUi has run.
 */
#include "client/people/PessoaEndereco.h"

#include "ui_PessoaEndereco.h"
#include "client/people/PessoaListas.h"

PessoaEndereco::PessoaEndereco(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PessoaEndereco>())
{
    m_ui->setupUi(this);
    m_ui->cbxUF->addItems(PessoaListas::Ufs());
}

PessoaEndereco::~PessoaEndereco() = default;

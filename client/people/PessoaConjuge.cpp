/*
 * Builds the spouse panel and fills its nationality and state boxes from the same lists the other
 * panels use.
 */
#include "client/people/PessoaConjuge.h"

#include "ui_PessoaConjuge.h"
#include "client/people/PessoaListas.h"

PessoaConjuge::PessoaConjuge(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PessoaConjuge>())
{
    m_ui->setupUi(this);
    m_ui->cbxConjugeNacionalidade->addItems(PessoaListas::Nacionalidades());
    m_ui->cbxUFConjuge->addItems(PessoaListas::Ufs());
}

PessoaConjuge::~PessoaConjuge() = default;

/*
 * Builds the head's Designer form and keeps it for the widget's life.
 */
#include "client/people/PessoaCabecalho.h"

#include "ui_PessoaCabecalho.h"

PessoaCabecalho::PessoaCabecalho(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PessoaCabecalho>())
{
    m_ui->setupUi(this);
}

PessoaCabecalho::~PessoaCabecalho() = default;

/*
 * Builds the bank account widgets from the Designer form and adds no behaviour itself.
 */
#include "client/people/ContasBancariasLinha.h"

#include "ui_ContasBancariasLinha.h"

ContasBancariasLinha::ContasBancariasLinha(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::ContasBancariasLinha>())
{
    m_ui->setupUi(this);
}

ContasBancariasLinha::~ContasBancariasLinha() = default;
